// Every tab of the real window, clicked as a learner clicks it, on a real X
// server (ctest runs this suite under xvfb-run with the xcb platform): the
// tab's screen comes up with its panel alone, and the whole-text settings
// gear opens its popup menu. A screenshot of each screen is kept for people
// to look at (build/artifacts/screen-N.png), not compared. The window has
// no system frame and a drag of its header band moves it.
#include <algorithm>
#include <vector>

#include <QCursor>
#include <QMenu>

#include "lesson/book_table.h"
#include "window_fixture.h"
#include "x_pointer.h"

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
    EXPECT_EQ(SeenAt(window->mapToGlobal(bw->geometry().center())), bw);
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

// A tab's caption lies inside its click area: a click in the middle of each
// caption shown, where the X server hands it, reaches the tab and brings up
// its screen, the video tab's included (a lesson with video is opened from
// the course tree so that it shows).
TEST_F(TabsWindow, EveryTabTakesAClickOnItsCaption) {
  const platform::Str course(lesson::BuiltInBooks()[0].name);
  ASSERT_TRUE(lesson::IsVideoLesson(course, 1));
  w->lessons.TreeView1.Select(static_cast<int>(*lesson::LessonToNode(course, 1)));
  w->lessons.TreeView1_NodeClick();
  Pump(800);
  // Caption label, and the screens its click may lead to.
  const struct {
    int caption;
    std::vector<int> modes;
  } kTabs[] = {{17, {1}}, {18, {3}}, {21, {2}}, {54, {10}}, {40, {8}},
               {22, {6}}, {47, {9}}, {15, {4, 7, 11}}, {44, {5}}};
  for (const auto& t : kTabs) {
    SCOPED_TRACE("caption Label1(" + std::to_string(t.caption) + ")");
    QWidget* caption = host->widgetOf(w->screens.L1(t.caption));
    ASSERT_TRUE(caption != nullptr && caption->isVisible()) << "not shown";
    // From a screen the caption does not lead to.
    w->screens.TabImage_Click(t.modes.front() == 1 ? 2 : 1);
    Pump(300);
    const QPoint middle = caption->mapToGlobal(caption->rect().center());
    QWidget* reached = ReachedAt(middle);
    ASSERT_NE(reached, nullptr);
    const platform::ui::Control* c = host->controlOf(reached);
    EXPECT_TRUE(c != nullptr && c->Name() == u"TabImage")
        << "the click reaches " << reached->objectName().toStdString() << ", not the tab";
    QTest::mouseClick(reached, Qt::LeftButton, {}, reached->mapFromGlobal(middle));
    Pump(500);
    EXPECT_NE(std::find(t.modes.begin(), t.modes.end(), w->ModeIndex), t.modes.end())
        << "the click on \"" << platform::ToUtf8(w->screens.L1(t.caption).Caption()) << "\" left screen "
        << w->ModeIndex;
    if (t.caption == 44) KeepScreenshot("tab-video-caption-clicked.png");
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
