// The whole text's scroll bar on a real X server (ctest runs this suite under
// xvfb-run): its arrows, track and thumb are painted, from the program
// folder's pictures or, without them, as plain faces with arrow signs; the
// thumb dragged by the real mouse scrolls the text. Screenshots are kept in
// build/artifacts/scroll-*.png.
#include <filesystem>

#include <QTest>

#include "layout/scroll_pictures.h"
#include "platform/system/files.h"
#include "seen_text.h"
#include "window_fixture.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;

class ScrollWindow : public ProgramWindow {
 protected:
  void OpenLongLesson() {
    ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
    ASSERT_GT(w->reading.AllWordMainPicture.Height(), w->reading.AllWordTextPicture.Height()) << "nothing to scroll";
  }
  QRect InWindow(const platform::ui::Control& c) {
    QWidget* widget = host->widgetOf(c);
    if (widget == nullptr || !widget->isVisible()) return {};
    return SeenRect(widget, host->widgetOf(w->Form1));
  }
  // Each part is shown, seen whole, and holds marks of its own on the
  // canvas's background: the arrows, the thumb's edges and grip, the
  // track's edge.
  void ExpectBarPainted() {
    auto& l = w->layout;
    QWidget* window = host->widgetOf(w->Form1);
    const QImage shot = WindowShot(window);
    const QColor page = shot.pixelColor(InWindow(w->reading.AllWordTextPicture).topLeft() + QPoint(5, 5));
    const std::pair<const platform::ui::Control*, const char*> parts[] = {
        {&l.AllWordUpCommand, "up button"}, {&l.AllWordDownCommand, "down button"},
        {&w->reading.AllWordMoveImage, "thumb"}};
    for (const auto& [part, name] : parts) {
      const QRect seen = InWindow(*part);
      ASSERT_FALSE(seen.isEmpty()) << name << " is not seen";
      EXPECT_GE(seen.width(), host->px(240) - 1) << name;
      // The middle of a button holds its arrow: dark on its face.
      if (part != &w->reading.AllWordMoveImage) {
        const QRect middle(seen.center() - QPoint(3, 3), QSize(7, 7));
        EXPECT_GE(InkIn(shot, middle, shot.pixelColor(seen.topLeft() + QPoint(2, 2))), 4) << name << " has no arrow";
      }
      // Every part stands out from the page it lies on.
      int differs = 0;
      for (int y = seen.top(); y <= seen.bottom(); ++y)
        for (int x = seen.left(); x <= seen.right(); ++x) differs += shot.pixelColor(x, y) != page;
      EXPECT_GE(differs, seen.width() * seen.height() / 2) << name << " is blank";
    }
    // The track runs between the buttons, a strip of its own colour.
    const QRect up = InWindow(l.AllWordUpCommand), down = InWindow(l.AllWordDownCommand);
    const QRect thumb = InWindow(w->reading.AllWordMoveImage);
    const int below = std::max(up.bottom(), thumb.bottom()) + 3;
    ASSERT_LT(below, down.top()) << "no track between the thumb and the down button";
    EXPECT_NE(shot.pixelColor(up.center().x(), below), page) << "the track is not painted";
  }
  // The real mouse drags the thumb down by `pixels`.
  void DragThumb(int pixels) {
    QWidget* thumb = host->widgetOf(w->reading.AllWordMoveImage);
    ASSERT_NE(thumb, nullptr);
    const QPoint from = thumb->rect().center();
    QTest::mousePress(thumb, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
      QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, pixels * step / 4)),
                       thumb->mapToGlobal(QPointF(from + QPoint(0, pixels * step / 4))), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QApplication::sendEvent(thumb, &move);
      Pump(30);
    }
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, from + QPoint(0, pixels));
    Pump(200);
  }
};

TEST_F(ScrollWindow, TheBarShowsItsPartsAndItsThumbDragsTheText) {
  ASSERT_NO_FATAL_FAILURE(OpenLongLesson());
  auto& rd = w->reading;
  rd.AllWordMainPicture.setTop(0);
  rd.SetAllThumb();
  Pump(200);
  ASSERT_NO_FATAL_FAILURE(ExpectBarPainted());
  KeepScreenshot("scroll-bar-top.png");
  const double thumbTop = rd.AllWordMoveImage.Top();
  ASSERT_NO_FATAL_FAILURE(DragThumb(120));
  EXPECT_GT(rd.AllWordMoveImage.Top(), thumbTop) << "the thumb did not follow the mouse";
  EXPECT_LT(rd.AllWordMainPicture.Top(), 0) << "the text did not scroll";
  ASSERT_NO_FATAL_FAILURE(ExpectBarPainted());
  KeepScreenshot("scroll-bar-dragged.png");
}

// A program folder without the bar's pictures still shows a bar to drag.
TEST_F(ScrollWindow, WithoutItsPicturesTheBarIsDrawnPlain) {
  // The pictures are put aside for this test and back after it.
  std::vector<std::pair<fs::path, fs::path>> moved;
  for (const char16_t* p : {layout::kScrollUpPicture, layout::kScrollDownPicture, layout::kScrollThumbPicture,
                            layout::kScrollTrackPicture, layout::kScrollPlainPicture}) {
    const fs::path file = platform::sys::ResolvePath(p);
    moved.emplace_back(file, file.string() + ".aside");
    fs::rename(moved.back().first, moved.back().second);
  }
  struct PutBack {
    std::vector<std::pair<fs::path, fs::path>>& files;
    ~PutBack() {
      for (auto& [file, aside] : files) fs::rename(aside, file);
    }
  } putBack{moved};
  // A window made now, on the folder without them.
  w.reset();
  w = std::make_unique<app::MainWindow>();
  qthost::SetUpMainWindow(w->Form1);
  w->startup.Form_Load();
  Pump(1500);
  ASSERT_NO_FATAL_FAILURE(OpenLongLesson());
  EXPECT_EQ(w->layout.AllWordUpCommand.Caption(), u"▲");
  ASSERT_NO_FATAL_FAILURE(ExpectBarPainted());
  KeepScreenshot("scroll-bar-plain.png");
  const double thumbTop = w->reading.AllWordMoveImage.Top();
  ASSERT_NO_FATAL_FAILURE(DragThumb(100));
  EXPECT_GT(w->reading.AllWordMoveImage.Top(), thumbTop);
  EXPECT_LT(w->reading.AllWordMainPicture.Top(), 0);
}

}  // namespace
}  // namespace programtest

namespace programtest {
namespace {

// The window's bottom band runs along the whole foot of the normal window,
// under the screens' panels: no stretch of the window's bare grey shows in
// it between the course tree and the bottom-right corner.
TEST_F(ProgramWindow, TheBottomBandRunsUnderTheScreensToTheCorner) {
  w->screens.TabImage_Click(2);
  Pump(400);
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  const QImage shot = WindowShot(window);
  const QColor bare = window->palette().color(QPalette::Window);
  const int y = window->height() - host->px(405) / 2;  // the middle of the band
  int bareRun = 0, longest = 0;
  for (int x = host->px(240); x < window->width() - host->px(375); ++x) {
    bareRun = shot.pixelColor(x, y) == bare ? bareRun + 1 : 0;
    longest = std::max(longest, bareRun);
  }
  EXPECT_LT(longest, 20) << "the band breaks off into the window's grey";
  KeepScreenshot("bottom-band.png");
}

}  // namespace
}  // namespace programtest
