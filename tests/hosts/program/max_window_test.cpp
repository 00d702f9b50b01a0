// The real window maximised by its own title button on a real X server
// (ctest runs this suite under xvfb-run with the xcb platform): it covers
// the screen's available area, the shown screen's panel stretches inside
// it, a screenshot of a few screens maximised is kept for people to look at
// (build/artifacts/maximised-N.png, not compared), and the restore button
// brings back the normal window's size.
#include <cstdlib>

#include "window_fixture.h"

namespace programtest {
namespace {

class MaxWindow : public ProgramWindow {};

TEST_F(MaxWindow, TitleButtonsMaximiseOverTheAvailableAreaAndRestore) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  const QRect screen = window->screen()->geometry();
  const QRect available = window->screen()->availableGeometry();
  ASSERT_TRUE(host->widgetOf(w->layout.MaxCommand)->isVisible());
  Click(w->layout.MaxCommand);
  Pump(500);
  EXPECT_EQ(w->WindowMaxState, u"1");
  const QRect max = window->geometry();
  EXPECT_EQ(max.topLeft(), screen.topLeft());
  EXPECT_EQ(max.width(), screen.width());
  // Off 96 dpi the layout adds 15 twips, one pixel at most.
  EXPECT_LE(std::abs(max.bottom() - available.bottom()), 1);
  // Each screen tried stands inside the maximised window and is wider than
  // the normal window's screens.
  auto& tabs = w->screens.TabImage;
  for (int tab : {2, 1, 3, 4}) {
    if (!tabs.Exists(tab) || host->widgetOf(tabs[tab]) == nullptr || !host->widgetOf(tabs[tab])->isVisible()) continue;
    Click(tabs[tab]);
    Pump(400);
    SCOPED_TRACE("screen " + std::to_string(w->ModeIndex));
    const platform::ui::PictureBox* panel = w->screens.Panel(w->ModeIndex);
    ASSERT_NE(panel, nullptr);
    const QWidget* pw = host->widgetOf(*panel);
    ASSERT_NE(pw, nullptr);
    EXPECT_TRUE(pw->isVisible());
    const QRect inWindow(pw->mapTo(window, QPoint(0, 0)), pw->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), max.size()).contains(inWindow));
    EXPECT_GT(pw->width(), host->px(9075));
    KeepScreenshot("maximised-" + std::to_string(w->ModeIndex) + ".png");
  }
  ASSERT_TRUE(host->widgetOf(w->layout.NormalCommand)->isVisible());
  Click(w->layout.NormalCommand);
  Pump(500);
  EXPECT_EQ(w->WindowMaxState, u"0");
  EXPECT_EQ(window->width(), host->px(12090));
  EXPECT_EQ(window->height(), host->px(8550));
  EXPECT_TRUE(host->widgetOf(w->layout.MaxCommand)->isVisible());
}

}  // namespace
}  // namespace programtest
