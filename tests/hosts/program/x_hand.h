#pragma once
// A learner's hand on the X server itself: keys pressed, typed and held,
// and a mouse button held on a point, through the server's test input
// (xdotool without a window: the events the server makes for a real
// keyboard and mouse, not events handed to one window). The keys go to the
// window with the server's focus; a held key is repeated by the server at
// its own delay and rate, as it repeats a real one.
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdlib>

namespace programtest::hand {

// False when the server's test input cannot be had (no xdotool).
inline bool Xdotool(const QStringList& args) {
  static const QString exe = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  return !exe.isEmpty() && QProcess::execute(exe, args) == 0;
}

// Keys by their X names ("Right", "F8", "Return", "a").
inline bool KeyDown(const QString& key) { return Xdotool({QStringLiteral("keydown"), key}); }
inline bool KeyUp(const QString& key) { return Xdotool({QStringLiteral("keyup"), key}); }
inline bool Key(const QString& key) { return Xdotool({QStringLiteral("key"), key}); }
// Each character down and up, `delayMs` apart; capitals with Shift.
inline bool Type(const QString& text, int delayMs) {
  return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}
// The left button pressed at `global` (screen pixels), and released.
inline bool MouseDown(QPoint global) {
  return Xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                  QStringLiteral("mousedown"), QStringLiteral("1")});
}
inline bool MouseUp() { return Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}); }

// The server's key repeat switched on, as `xset r on` does; true when the
// server then says it repeats.
inline bool AutoRepeatOn() {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  bool on = false;
  if (xcb_connection_has_error(c) == 0) {
    const uint32_t mode = XCB_AUTO_REPEAT_MODE_ON;
    xcb_change_keyboard_control(c, XCB_KB_AUTO_REPEAT_MODE, &mode);
    if (xcb_get_keyboard_control_reply_t* r = xcb_get_keyboard_control_reply(c, xcb_get_keyboard_control(c), nullptr)) {
      on = r->global_auto_repeat == XCB_AUTO_REPEAT_MODE_ON;
      std::free(r);
    }
  }
  xcb_disconnect(c);
  return on;
}

}  // namespace programtest::hand
