#pragma once
// Pixel checks of a real window's screenshot: where a control's widget lies
// on the screen, whether it shows dark strokes (its text), whether a region
// is one flat colour (nothing readable in it), and whether the control is
// the one seen at a point (no sibling over it).
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <string>

#include "../event_loop.h"

namespace programtest::pixels {

// The widget's rectangle in screen coordinates.
inline QRect OnScreen(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }

// Pixels in r darker than mid-grey: the strokes of a text in black or a
// dark colour.
inline int Ink(const QImage& shot, const QRect& r) {
  int n = 0;
  const QRect in = r.intersected(shot.rect());
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 128) ++n;
  return n;
}

// How many pixels of r differ from `colour`.
inline int Differing(const QImage& shot, const QRect& r, QRgb colour) {
  int n = 0;
  const QRect in = r.intersected(shot.rect());
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) ++n;
  return n;
}

inline std::string Hex(QRgb c) { return QColor(c).name().toStdString(); }

// The widget seen at the middle of `w`'s rectangle is `w` itself or one of
// its children: nothing of the window lies over it there.
inline bool SeenAtItsMiddle(QWidget& w) {
  QWidget* top = w.window();
  const QPoint mid = top->mapFromGlobal(OnScreen(w).center());
  QWidget* seen = top->childAt(mid);
  return seen != nullptr && (seen == &w || w.isAncestorOf(seen));
}

// The screen's picture once `drawn(picture)` holds of it: a window is
// painted a while after it shows, later on a busy machine. The last picture
// taken when it never holds within `timeoutMs`, for the checks to fail on.
template <class Drawn>
QImage ScreenOnceDrawn(const QWidget& w, Drawn drawn, int timeoutMs = 5000) {
  QImage picture;
  hosttest::WaitFor([&] {
    picture = w.screen()->grabWindow(0).toImage();
    return drawn(picture);
  }, timeoutMs);
  return picture;
}

}  // namespace programtest::pixels
