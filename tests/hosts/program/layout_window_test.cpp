// Free spelling's two switches in the real window, judged from the window's
// pixels on the X server: each shows its box and takes its clicks.
// Screenshot: build/artifacts/free-spelling-switches.png.
#include "screen_check.h"
#include "screen_pixels.h"
#include "window_fixture.h"

namespace programtest {
namespace {

constexpr int kFreeSpelling = 7;

class LayoutWindow : public ProgramWindow {
 protected:
  void FreeSpelling() {
    w->WriteMode = 1;  // the dictation style that leads to free spelling
    Click(w->screens.TabImage[kFreeSpelling]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, kFreeSpelling);
  }
};

// Each switch shows its box, 13 pixels square, in the margin before the
// first row of the line it keeps shown, uncovered and inside the window;
// a real click on it ticks the box (the picture darkens with the tick) and
// keeps the line shown, and a second click takes the tick away.
TEST_F(LayoutWindow, FreeSpellingsSwitchesShowTheirBoxesBeforeTheirLinesAndTakeClicks) {
  ASSERT_NO_FATAL_FAILURE(FreeSpelling());
  auto& dc = w->dictation;
  KeepScreenshot("free-spelling-switches.png");
  QWidget* window = host->widgetOf(w->Form1);
  struct Case {
    const char* name;
    platform::ui::Image* check;
    const platform::ui::Label* line;
    app::Setting app::MainWindow::*setting;
  } cases[] = {
      {"English", &dc.EnglishCheckImage, &dc.WriteSenEnglishLabel, &app::MainWindow::WriteEnglishCheck},
      {"Chinese", &dc.ChineseCheckImage, &dc.WriteSenChineseLabel, &app::MainWindow::WriteChineseCheck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* box = host->widgetOf(*c.check);
    QWidget* line = host->widgetOf(*c.line);
    ASSERT_TRUE(box != nullptr && box->isVisible()) << "the switch has no widget in sight";
    ASSERT_TRUE(line != nullptr && line->isVisible());
    EXPECT_EQ(box->size(), QSize(13, 13));
    const QRect at = pixels::OnScreen(*box);
    EXPECT_TRUE(pixels::OnScreen(*window).contains(at)) << "the switch lies past the window's edge";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*box)) << "another control lies over the switch";
    const QRect text = pixels::OnScreen(*line);
    EXPECT_LT(at.right(), text.left()) << "the switch lies over its line";
    EXPECT_TRUE(at.center().y() > text.top() && at.center().y() < text.top() + 60)
        << "the switch stands apart from its line's first row";
    const QPoint middle = box->mapTo(window, box->rect().center());
    const bool before = (w.get()->*c.setting) != 0;
    int ink[3] = {};
    for (int k = 0; k < 3; ++k) {
      if (k > 0) {
        ClickInWindow(middle);
        Pump(400);
        EXPECT_EQ((w.get()->*c.setting) != 0, before != (k == 1)) << "click " << k << " on the switch";
      }
      ink[k] = pixels::Ink(GrabWindow(*host, w->Form1), QRect(box->mapTo(window, QPoint(0, 0)), box->size()));
    }
    // The box's frame at least, on every side; the tick adds its strokes.
    EXPECT_GE(std::min(ink[0], ink[1]), 40) << "the switch shows no box";
    EXPECT_NE(ink[0], ink[1]) << "the click left the switch's picture as it was";
    EXPECT_EQ(ink[0], ink[2]) << "the second click did not bring the first picture back";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
