#pragma once
// Which widget a real click at a point of the screen reaches, as the X
// server decides it: the pointer is moved there and the server is asked for
// the deepest of its windows under the pointer. Widgets with a window of
// their own on the server lie over the ones the toolkit paints, whatever the
// toolkit's order of siblings says; inside that window the toolkit finds the
// painted widget under the point itself.
#include <QCursor>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

#include "../event_loop.h"

namespace programtest {

inline QWidget* ReachedAt(QPoint global) {
  QCursor::setPos(global);
  hosttest::Pump(60);
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    xcb_disconnect(c);
    return nullptr;
  }
  xcb_window_t window = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  QWidget* deepest = nullptr;
  for (;;) {
    xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
    const xcb_window_t child = r != nullptr ? r->child : xcb_window_t{XCB_WINDOW_NONE};
    std::free(r);
    if (child == XCB_WINDOW_NONE) break;
    window = child;
    if (QWidget* w = QWidget::find(static_cast<WId>(window))) deepest = w;
  }
  xcb_disconnect(c);
  if (deepest == nullptr) return nullptr;
  QWidget* painted = deepest->childAt(deepest->mapFromGlobal(global));
  return painted != nullptr ? painted : deepest;
}

}  // namespace programtest
