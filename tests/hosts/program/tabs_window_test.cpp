// Every tab of the real window, clicked as a learner clicks it, on a real X
// server (ctest runs this suite under xvfb-run with the xcb platform): the
// tab's screen comes up with its panel alone, and the whole-text settings
// gear opens its popup menu. A screenshot of each screen is kept for people
// to look at (build/artifacts/screen-N.png), not compared. The window has
// no system frame and a drag of its header band moves it.
#include <QCursor>
#include <QMenu>

#include "window_fixture.h"

namespace programtest {
namespace {

class TabsWindow : public ProgramWindow {};

TEST_F(TabsWindow, EveryShownTabBringsUpItsScreenAndTheGearOpensItsMenu) {
  auto& tabs = w->screens.TabImage;
  int clicked = 0;
  for (int tab = 1; tab <= 11; ++tab) {
    if (!tabs.Exists(tab)) continue;
    QWidget* widget = host->widgetOf(tabs[tab]);
    if (widget == nullptr || !widget->isVisible()) continue;  // the video tab of an audio lesson, a style's tab
    Click(tabs[tab]);
    Pump(400);
    ++clicked;
    SCOPED_TRACE("tab " + std::to_string(tab));
    EXPECT_GE(w->ModeIndex, 1);
    EXPECT_LE(w->ModeIndex, 11);
    // Only the shown screen's panel is up, and it is really on the screen.
    for (int mode = 1; mode <= 11; ++mode) {
      const platform::ui::PictureBox* panel = w->screens.Panel(mode);
      if (panel == nullptr) continue;
      const QWidget* pw = host->widgetOf(*panel);
      EXPECT_EQ(pw != nullptr && pw->isVisible(), panel == w->screens.Panel(w->ModeIndex)) << "panel " << mode;
    }
    KeepScreenshot("screen-" + std::to_string(w->ModeIndex) + ".png");
  }
  EXPECT_GE(clicked, 8) << "too few tabs are shown";

  // Back on the whole text, its gear's menu pops up at the pointer; the menu
  // is closed again without a pick.
  Click(tabs[1]);
  Pump(300);
  ASSERT_EQ(w->ModeIndex, 1);
  bool popped = false;
  QTimer::singleShot(300, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      popped = !menu->actions().isEmpty();
      menu->close();
    }
  });
  // The gear is clicked where the layout put it, on the whole text's panel.
  QWidget* gear = host->widgetOf(w->screens.Image10[4]);
  ASSERT_NE(gear, nullptr);
  EXPECT_TRUE(gear->isVisible());
  EXPECT_EQ(gear->parentWidget(), host->widgetOf(w->reading.AllWordModePicture));
  Click(w->screens.Image10[4]);
  EXPECT_TRUE(popped) << "the whole text's settings menu did not pop up";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(TabsWindow, TheFramelessWindowIsDraggedByItsHeaderBand) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  // The title buttons stand inside the window at its right edge.
  for (const platform::ui::Control* b : {static_cast<platform::ui::Control*>(&w->layout.MaxCommand),
                                         static_cast<platform::ui::Control*>(&w->layout.MiniCommand)}) {
    QWidget* bw = host->widgetOf(*b);
    ASSERT_NE(bw, nullptr);
    EXPECT_TRUE(bw->isVisible());
    EXPECT_TRUE(window->rect().contains(bw->geometry()));
    // Nothing of the header band lies over them.
    EXPECT_EQ(window->childAt(bw->geometry().center()), bw);
  }
  QWidget* band = host->widgetOf(w->layout.FaceImage[0]);
  ASSERT_NE(band, nullptr);
  const QPoint before = window->pos();
  const double left = w->Form1.Left(), top = w->Form1.Top();
  const QPoint press(band->width() / 2, 20);
  QTest::mousePress(band, Qt::LeftButton, {}, press);
  QTest::mouseMove(band, press + QPoint(-60, 40));
  Pump(100);
  QTest::mouseRelease(band, Qt::LeftButton, {}, band->mapFromGlobal(QCursor::pos()));
  Pump(200);
  EXPECT_EQ(window->pos(), before + QPoint(-60, 40));
  EXPECT_NEAR(w->Form1.Left(), left - host->twips(60), host->twips(1));
  EXPECT_NEAR(w->Form1.Top(), top + host->twips(40), host->twips(1));
  KeepScreenshot("window-dragged.png");
}

}  // namespace
}  // namespace programtest
