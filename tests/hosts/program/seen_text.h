#pragma once
// What a learner sees of one control on the real screen: the control's widget
// is shown whole inside the window (no panel clips it, the window's edge does
// not cut it), the X server shows nothing over it, and its text is painted:
// the screen shows the text's strokes as the label paints them, and the
// screenshot under the text holds enough pixels far from the back colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "qt/qt_host.h"
#include "screen_pixels.h"
#include "x_pointer.h"

namespace programtest {

// The part of the widget that its panels and the window let through, in the
// window's coordinates.
inline QRect SeenRect(const QWidget* widget, const QWidget* window) {
  QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return seen & window->rect();
}

// Pixels of `area` (window coordinates) in the window's screenshot whose
// colour lies far from `back`: the strokes of a text, an arrow or a grip.
inline int InkIn(const QImage& shot, const QRect& area, QColor back) {
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!shot.rect().contains(x, y)) continue;
      const QColor c = shot.pixelColor(x, y);
      if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 150)
        ++ink;
    }
  return ink;
}

// The window as it is on the screen, in the window's coordinates.
inline QImage WindowShot(QWidget* window) {
  return window->screen()->grabWindow(0, window->mapToGlobal(QPoint(0, 0)).x(),
                                      window->mapToGlobal(QPoint(0, 0)).y(), window->width(), window->height())
      .toImage();
}

// The widget of `c` is seen whole and uncovered; `text` (the label that holds
// the caption, or the control itself) shows at least `minInk` pixels of ink
// on the control's back colour `back`.
inline void ExpectSeenWithText(qthost::QtHost& host, const platform::ui::Control& c, const platform::ui::Control& text,
                               QWidget* window, QColor back, const std::string& what, int minInk = 40) {
  SCOPED_TRACE(what);
  QWidget* box = host.widgetOf(c);
  QWidget* label = host.widgetOf(text);
  ASSERT_NE(box, nullptr) << "no widget";
  ASSERT_NE(label, nullptr) << "no widget for its text";
  ASSERT_TRUE(box->isVisible() && label->isVisible()) << "not shown";
  const QRect whole(box->mapTo(window, QPoint(0, 0)), box->size());
  EXPECT_EQ(SeenRect(box, window), whole) << "cut off: only part of it is seen";
  const QRect textRect(label->mapTo(window, QPoint(0, 0)), label->size());
  EXPECT_TRUE(whole.contains(textRect)) << "its text runs past it";
  // The X server shows the text's strokes as the label paints them: a
  // window of another (a video's) over them shows its own pixels there,
  // and takes far more of them than the edge of a neighbour's picture
  // that touches the last letter.
  constexpr double kPainted = 0.95;
  const auto asPainted = [&](const QImage& s) { return pixels::ShownAsPainted(s, *label, back); };
  const QImage screen = pixels::ScreenOnceDrawn(*window, [&](const QImage& s) { return asPainted(s) >= kPainted; });
  EXPECT_GE(asPainted(screen), kPainted) << "the screen does not show its text as it paints it";
  // Nothing lies over the text: the middle and the four inner corners.
  const QRect inner = textRect.adjusted(2, 2, -2, -2);
  for (const QPoint p : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
    QWidget* top = SeenAt(window->mapToGlobal(p));
    EXPECT_TRUE(top == label || top == box || box->isAncestorOf(top))
        << "covered at " << p.x() << "," << p.y() << " by " << (top ? top->metaObject()->className() : "nothing");
  }
  EXPECT_GE(InkIn(WindowShot(window), textRect, back), minInk) << "its text is not painted";
}

}  // namespace programtest
