/*
 * Asks the X server for its key map in one call and collects the answer in a later one. ask()
 * stores the request's sequence number, down() polls for that reply and copies its bit map into
 * keys_, and drop() makes xcb discard a reply still owed. An error reply counts as an answer with
 * no key down.
 */
#include "qt/key_state.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>

namespace qthost {

namespace {

// The toolkit's own connection to the X server; null off X.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

void ServerKeys::ask() {
  drop();
  xcb_connection_t* c = Connection();
  if (c == nullptr) return;
  sequence_ = xcb_query_keymap(c).sequence;
  // Without the flush the request could sit in xcb's buffer, and polling would find no reply.
  xcb_flush(c);
  asked_ = true;
}

std::optional<bool> ServerKeys::down(quint32 code) {
  if (asked_ && !answered_) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
      asked_ = false;
      return false;
    }
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(c, sequence_, &reply, &error) == 0) return std::nullopt;
    answered_ = true;
    std::memset(keys_, 0, sizeof keys_);
    if (reply != nullptr)
      std::memcpy(keys_, static_cast<xcb_query_keymap_reply_t*>(reply)->keys, sizeof keys_);
    std::free(reply);
    std::free(error);
  }
  if (!answered_ || code > 255) return false;
  // Code 38 is bit 6 of byte 4.
  return ((keys_[code / 8] >> (code % 8)) & 1) != 0;
}

void ServerKeys::drop() {
  if (asked_ && !answered_)
    if (xcb_connection_t* c = Connection()) xcb_discard_reply(c, sequence_);
  asked_ = answered_ = false;
}

}  // namespace qthost
