#pragma once
// Which widget a real click at a point of the screen reaches, as the X
// server decides it: the pointer is moved there and the server is asked for
// the deepest of its windows at that point (SeenAt asks without moving the
// pointer: what the learner sees there). Widgets with a window of
// their own on the server lie over the ones the toolkit paints, whatever the
// toolkit's order of siblings says; inside that window the toolkit finds the
// painted widget under the point itself.
#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

#include "../event_loop.h"

namespace programtest {

// The widget whose window the X server knows by `id`. A window the toolkit
// made again (a tool tip's) has a new id that the widget's own record may
// not know yet.
inline QWidget* WidgetOfWindow(WId id) {
  if (QWidget* w = QWidget::find(id)) return w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() != nullptr && top->windowHandle()->winId() == id) return top;
  return nullptr;
}

// The widget the X server shows at `global`, the pointer left where it is:
// the deepest of its windows there, and inside it the widget the toolkit
// paints at the point.
inline QWidget* SeenAt(QPoint global) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) {
    xcb_disconnect(c);
    return nullptr;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_window_t window = root;
  QWidget* deepest = nullptr;
  for (;;) {
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(
        c,
        xcb_translate_coordinates(c, root, window, static_cast<int16_t>(global.x()),
                                  static_cast<int16_t>(global.y())),
        nullptr);
    const xcb_window_t child = r != nullptr ? r->child : xcb_window_t{XCB_WINDOW_NONE};
    std::free(r);
    if (child == XCB_WINDOW_NONE) break;
    window = child;
    if (QWidget* w = WidgetOfWindow(static_cast<WId>(window))) deepest = w;
  }
  xcb_disconnect(c);
  if (deepest == nullptr) return nullptr;
  QWidget* painted = deepest->childAt(deepest->mapFromGlobal(global));
  return painted != nullptr ? painted : deepest;
}

// What a click at `global` reaches: the pointer moved there first.
inline QWidget* ReachedAt(QPoint global) {
  QCursor::setPos(global);
  hosttest::Pump(60);
  return SeenAt(global);
}

}  // namespace programtest
