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

#include <cstdlib>
#include <optional>
#include <string>

#include "../event_loop.h"
#include "x_pointer.h"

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

// The X server shows at the middle of `w`'s rectangle `w` itself or one of
// its children: nothing of the window, nor a window of its own, lies over
// it there.
inline bool SeenAtItsMiddle(QWidget& w) { return SeenThere(&w, OnScreen(w).center()); }

// The share of the pixels the widget paints itself (its own picture, the
// toolkit's: text strokes and opaque ground, not what it lets through)
// that `screen` (the root window's picture) shows the same where the
// widget lies: 1 when the X server shows the widget as it paints it,
// nothing over it; the share left where another window lies over it. With
// `back`, only the pixels it paints far from that colour count: the
// strokes of its text, which nothing of the window is meant to cover.
inline double ShownAsPainted(const QImage& screen, QWidget& w, std::optional<QColor> back = std::nullopt) {
  constexpr int kSame = 60, kInk = 150;  // summed differences of the three channels
  const auto apart = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  const QImage own = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QPoint at = w.mapToGlobal(QPoint(0, 0));
  int painted = 0, same = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) {
      const QRgb p = own.pixel(x, y);
      if (qAlpha(p) != 255 || !screen.rect().contains(at + QPoint(x, y))) continue;
      if (back && apart(p, back->rgb()) <= kInk) continue;
      ++painted;
      if (apart(p, screen.pixel(at + QPoint(x, y))) <= kSame) ++same;
    }
  return painted == 0 ? 0 : static_cast<double>(same) / painted;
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
