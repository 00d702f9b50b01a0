// Every tab of the real window, clicked as a learner clicks it, on a real X
// server (ctest runs this suite under xvfb-run with the xcb platform): the
// tab's screen comes up with its panel alone, and the whole-text settings
// gear opens its popup menu. A screenshot of each screen is kept for people
// to look at (build/artifacts/screen-N.png), not compared.
#include <QMenu>
#include <QTest>

#include "program_window.h"

namespace programtest {
namespace {

class TabsWindow : public ProgramWindow {
 protected:
  void Click(const platform::ui::Control& c) {
    QWidget* widget = host->widgetOf(c);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
};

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
  w->menuWindow.Image10_Click(4);
  EXPECT_TRUE(popped) << "the whole text's settings menu did not pop up";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
