#pragma once
// Keys as the X server hands them to the program: for each key a KeyPress
// and a KeyRelease event sent to the window, with the key's code from the
// server's own keyboard map. The toolkit gives them to whatever has the
// focus when it reads them, as it does a learner's keys. A symbol that
// needs Shift (a capital, "?") comes as a learner types it: Shift down, the
// key down and up with Shift held, Shift up.
#include <xcb/xcb.h>

#include <cstdlib>
#include <map>

#include "../event_loop.h"

namespace programtest {

namespace xkey {
constexpr xcb_keysym_t kBackSpace = 0xff08, kReturn = 0xff0d, kPageUp = 0xff55, kPageDown = 0xff56,
                       kF1 = 0xffbe, kShift = 0xffe1;
}  // namespace xkey

class XKeyboard {
 public:
  XKeyboard() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) != 0) return;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    root_ = xcb_setup_roots_iterator(setup).data->root;
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (r == nullptr) return;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
    // The first column: the symbol a key gives without Shift; the second,
    // with it (for a symbol no key gives unshifted).
    for (int k = count - 1; k >= 0; --k)
      if (const xcb_keysym_t s = syms[k * r->keysyms_per_keycode]; s != 0) codes_[s] = {static_cast<uint8_t>(first + k), false};
    if (r->keysyms_per_keycode >= 2)
      for (int k = count - 1; k >= 0; --k)
        if (const xcb_keysym_t s = syms[k * r->keysyms_per_keycode + 1]; s != 0 && codes_.count(s) == 0)
          codes_[s] = {static_cast<uint8_t>(first + k), true};
    std::free(r);
  }
  ~XKeyboard() { xcb_disconnect(c_); }
  XKeyboard(const XKeyboard&) = delete;
  XKeyboard& operator=(const XKeyboard&) = delete;

  bool ok() const { return xcb_connection_has_error(c_) == 0 && !codes_.empty(); }
  bool Has(xcb_keysym_t sym) const { return codes_.count(sym) != 0; }

  // One key down and up on `window`, `paceMs` in all: the toolkit's loop
  // runs while the key is down and after it comes up.
  void Press(xcb_window_t window, xcb_keysym_t sym, int paceMs) {
    const bool shift = codes_.at(sym).shift;
    const uint16_t state = shift ? XCB_MOD_MASK_SHIFT : 0;
    if (shift) {
      Send(window, XCB_KEY_PRESS, xkey::kShift, 0);
      hosttest::Pump(paceMs / 4);
    }
    Send(window, XCB_KEY_PRESS, sym, state);
    hosttest::Pump(paceMs / 4);
    Send(window, XCB_KEY_RELEASE, sym, state);
    if (shift) {
      hosttest::Pump(paceMs / 4);
      Send(window, XCB_KEY_RELEASE, xkey::kShift, state);
    }
    hosttest::Pump(paceMs - paceMs / 4);
  }

 private:
  struct Code {
    uint8_t key;
    bool shift;
  };
  void Send(xcb_window_t window, uint8_t type, xcb_keysym_t sym, uint16_t state) {
    xcb_key_press_event_t e{};
    e.response_type = type;
    e.detail = codes_.at(sym).key;
    e.state = state;
    e.time = XCB_CURRENT_TIME;
    e.root = root_;
    e.event = window;
    e.child = XCB_WINDOW_NONE;
    e.same_screen = 1;
    const uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
    xcb_send_event(c_, 0, window, mask, reinterpret_cast<const char*>(&e));
    xcb_flush(c_);
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  std::map<xcb_keysym_t, Code> codes_;
};

}  // namespace programtest
