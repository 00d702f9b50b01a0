// The backup engine's video widget in a display window that reaches past
// the area holding it, as the video screen's display does when two rows of
// subtitles shrink the video area: the widget fills the display, and the
// window it draws through is cut to the part of the display the area lets
// through, following the area as it grows and shrinks.
#include <QRegion>
#include <QVideoWidget>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "qtmedia/video_fit.h"

namespace {

TEST(VideoFitTest, TheVideoIsCutWhereItsDisplaysAreaEnds) {
  QWidget window;
  window.resize(600, 400);
  QWidget area(&window);  // the video area
  area.setGeometry(10, 10, 500, 290);
  QWidget display(&area);  // 400 x 300: 10 below the area's foot
  display.setGeometry(50, 0, 400, 300);
  window.show();
  QWindow* drawsIn = nullptr;
  QVideoWidget* video = qtmedia::NewVideoWidget(&display, &drawsIn);
  ASSERT_NE(drawsIn, nullptr) << "the video widget draws through no window of its own";
  qtmedia::VideoFit fit(video, drawsIn);
  fit.Attach();
  video->show();
  EXPECT_EQ(video->geometry(), display.rect());
  EXPECT_EQ(qtmedia::VideoFit::SeenPart(display), QRect(0, 0, 400, 290));
  EXPECT_EQ(drawsIn->mask(), QRegion(0, 0, 400, 290));

  struct Step {
    QRect area;
    QRegion mask;  // empty: not cut
    bool shown;
  };
  const Step steps[] = {
      {{10, 10, 500, 340}, QRegion(), true},               // grown round it: whole
      {{10, 10, 500, 200}, QRegion(0, 0, 400, 200), true},  // shrunk: cut again, at the new foot
      {{10, 10, 40, 200}, QRegion(), false},                // nothing of it in the area: hidden
      {{10, 10, 500, 290}, QRegion(0, 0, 400, 290), true},  // back in sight
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("area " + std::to_string(s.area.width()) + " x " + std::to_string(s.area.height()));
    area.setGeometry(s.area);
    EXPECT_EQ(video->isVisible(), s.shown);
    if (s.shown) {
      EXPECT_EQ(drawsIn->mask(), s.mask);
    }
    EXPECT_EQ(video->geometry(), display.rect()) << "the picture keeps its display's size";
  }
}

}  // namespace
