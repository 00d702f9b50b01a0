// Trips through the mini window on a real X server, driven as a learner
// drives them (presses that the window system side of the toolkit delivers
// to whatever lies on top at that place), judged from the screen's own
// pixels: the main window stays one window and, after five trips, what the
// screen shows equals what the widgets paint afresh; the mini window's
// English line shows the current sentence alone; its close button closes
// it. Screenshots are kept in build/artifacts/.
#include <QApplication>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTreeWidget>
#include <QWindow>

#include <filesystem>
#include <string>

#include "lesson/book_table.h"
#include "modal_steps.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kWholeText = 1;
constexpr int kSentenceStudy = 2;
constexpr int kVideo = 5;
constexpr int kMini = 12;
// A video lesson whose sentences run long, short, long: what a shorter
// sentence does not cover of a longer one shows if it is left unpainted.
constexpr platform::StrView kVideoCourse = u"英语情景短片一";

class MiniTrips : public ProgramWindow {
 protected:
  void SetUp() override {
    // A caret that blinks would differ between two looks at the same state.
    flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    ProgramWindow::SetUp();
  }
  void TearDown() override {
    ProgramWindow::TearDown();
    QApplication::setCursorFlashTime(flashTime);
  }

  QWidget* Window() { return host->widgetOf(w->Form1); }

  // A press and release where the learner points at `widget`: delivered to
  // the window, which gives it to whatever lies on top there.
  void ClickOnScreen(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible());
    QWidget* top = widget->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
  }
  void ClickOnScreen(const platform::ui::Control& c) { ClickOnScreen(host->widgetOf(c)); }

  void Enter() {
    ClickOnScreen(w->reading.MiniLabel);
    Pump(500);
    ASSERT_EQ(w->ModeIndex, kMini) << "the mini label did not lead into the mini window";
  }
  void LeaveByMenu() {
    w->reading.MiniExit.RaiseClick();
    Pump(500);
    ASSERT_NE(w->ModeIndex, kMini);
  }
  void Open(platform::StrView course, int lesson) {
    w->LessonNodeIndex = *lesson::LessonToNode(course, lesson);
    w->lessons.TreeView1.Select(static_cast<int>(w->LessonNodeIndex));
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
    Pump(500);
  }
  // A click on the tree's item right below the selected one.
  void ClickNextLessonInTree() {
    auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* next = tree->itemBelow(tree->currentItem());
    ASSERT_NE(next, nullptr);
    const QPoint at = tree->viewport()->mapTo(Window(), tree->visualItemRect(next).center());
    QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, at);
    Pump(800);
  }

  // What the screen shows where `widget` is, against what the widget paints
  // when asked now; places where another of the program's windows lies over
  // it (the player windows) are left out. The differing pixels are counted
  // and, when there are any, kept red on grey in artifacts/<name>-diff.png.
  int DifferingFromFreshPaint(QWidget* widget, const std::string& name) {
    const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QRegion covered;
    for (QWidget* other : QApplication::topLevelWidgets())
      if (other != widget->window() && other->isVisible() && !other->isMinimized())
        covered += other->frameGeometry().translated(-global.topLeft());
    const QImage seen = widget->screen()
                            ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (seen.size() != fresh.size()) {
      ADD_FAILURE() << name << ": the screen shows " << seen.width() << "x" << seen.height() << ", the widget is "
                    << fresh.width() << "x" << fresh.height();
      return -1;
    }
    QImage diff = seen.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < seen.height(); ++y)
      for (int x = 0; x < seen.width(); ++x)
        if (seen.pixel(x, y) != fresh.pixel(x, y) && !covered.contains(QPoint(x, y))) {
          ++n;
          diff.setPixel(x, y, qRgb(255, 0, 0));
        }
    // A run that finds none leaves no differences of an earlier run behind.
    const std::filesystem::path kept = std::filesystem::path(TAWEI_ARTIFACT_DIR) / (name + "-diff.png");
    if (n > 0)
      diff.save(QString::fromStdString(kept.string()), "PNG");
    else
      std::filesystem::remove(kept);
    return n;
  }
  // The same, given a moment when it differs: a paint that a timer's change
  // just asked for may not have reached the screen yet, while pixels that
  // the window system was never given stay as they are.
  int DifferingOnceSettled(QWidget* widget, const std::string& name) {
    int n = DifferingFromFreshPaint(widget, name);
    for (int again = 0; again < 3 && n != 0; ++again) {
      Pump(300);
      n = DifferingFromFreshPaint(widget, name);
    }
    return n;
  }
  void ExpectScreenAsPaintedAfresh(const std::string& name) {
    EXPECT_EQ(DifferingOnceSettled(Window(), name), 0)
        << name << ": the screen keeps pixels that the window no longer paints (artifacts/" << name << "-diff.png)";
    KeepScreenshot(name + ".png");
  }

  int flashTime = 0;
};

// The check: five trips through the mini window from a video lesson,
// the screens between them changed; afterwards the course tree, the screens
// and their subtitles paint as they change, on the same X window.
TEST_F(MiniTrips, MainWindowPaintsAsItChangesAfterFiveTrips) {
  QWidget* window = Window();
  ASSERT_NE(window, nullptr);
  Open(kVideoCourse, 1);
  w->screens.TabImage_Click(kVideo);
  Pump(800);
  const WId id = window->winId();
  for (int trip = 1; trip <= 5; ++trip) {
    SCOPED_TRACE("trip " + std::to_string(trip));
    Enter();
    Pump(800);
    LeaveByMenu();
    EXPECT_EQ(window->winId(), id) << "the main window is another X window";
    // The next trip starts from another screen and another sentence.
    w->screens.TabImage_Click(trip % 2 == 1 ? kSentenceStudy : kVideo);
    Pump(300);
    w->lessons.SenNextCommand_Click();
    Pump(300);
  }
  ExpectScreenAsPaintedAfresh("mini-trips-5");
  // The learner picks the next lesson in the tree: its highlight moves.
  ClickNextLessonInTree();
  EXPECT_EQ(w->LessonNodeIndex, *lesson::LessonToNode(kVideoCourse, 2));
  ExpectScreenAsPaintedAfresh("mini-trips-5-tree");
  for (int mode : {kWholeText, kSentenceStudy, kVideo, kSentenceStudy}) {
    w->screens.TabImage_Click(mode);
    Pump(500);
    ExpectScreenAsPaintedAfresh("mini-trips-5-screen-" + std::to_string(mode));
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Sentence after sentence of the video lesson, long and short: the English
// line holds the current sentence, the same one as the Chinese line, and
// shows nothing else (nothing left of a longer sentence before it).
TEST_F(MiniTrips, EnglishLineShowsTheCurrentSentenceAlone) {
  Open(kVideoCourse, 1);
  Enter();
  auto& rd = w->reading;
  auto* box = qobject_cast<QPlainTextEdit*>(host->widgetOf(rd.Text3));
  ASSERT_NE(box, nullptr);
  for (int s = 1; s <= w->AllSenCount; ++s) {
    SCOPED_TRACE("sentence " + std::to_string(s));
    if (s > 1) rd.MiniNext.RaiseClick();
    Pump(400);
    ASSERT_EQ(w->CurrentSenIndex, s);
    EXPECT_EQ(box->toPlainText().toStdU16String(), rd.MiniEnglishTextLabel.Caption());
    EXPECT_EQ(rd.MiniChineseTextLabel.Caption(), rd.SenChineseLabel.Caption());
    EXPECT_EQ(DifferingOnceSettled(Window(), "mini-english-" + std::to_string(s)), 0)
        << "the mini window shows pixels that it no longer paints";
    KeepScreenshot("mini-english-" + std::to_string(s) + ".png");
  }
}

// The title bar's buttons lie on top of the drag strip: a press on the ×
// closes the mini window, one on the − minimises it, and the menu icon is
// the icon's own.
TEST_F(MiniTrips, TitleBarButtonsReactToPresses) {
  Enter();
  auto& rd = w->reading;
  QWidget* window = Window();
  for (const platform::ui::Control* c :
       std::initializer_list<const platform::ui::Control*>{&rd.MiniCloseButton, &rd.MiniMinimizeButton,
                                                           &rd.MiniMenuIcon}) {
    QWidget* widget = host->widgetOf(*c);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(SeenAt(widget->mapToGlobal(widget->rect().center())), widget)
        << platform::ToUtf8(c->Name()) << " is covered where the learner presses it";
  }
  ClickOnScreen(rd.MiniMinimizeButton);
  Pump(300);
  EXPECT_EQ(w->Form1.windowState(), platform::ui::WindowState::Minimized) << "the − did not react";
  w->Form1.setWindowState(platform::ui::WindowState::Normal);
  Pump(300);
  ASSERT_EQ(w->ModeIndex, kMini);
  ClickOnScreen(rd.MiniCloseButton);
  Pump(500);
  EXPECT_EQ(w->ModeIndex, kSentenceStudy) << "the × did not react";
  EXPECT_GT(window->width(), 700);
  KeepScreenshot("mini-closed-by-its-x.png");
}

// The menu icon brings the mini window's menu up at every press: after a
// menu closed unpicked, and after an item was picked. Each press shows one
// menu, and none is left up once the learner has closed it.
TEST_F(MiniTrips, TheMenuIconOpensItsMenuAtEveryPress) {
  Enter();
  auto& rd = w->reading;
  // Every menu that comes up is counted; the learner closes it with Escape
  // unless the step picks an item.
  int menus = 0;
  bool pickNext = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || menu->property("seen").toBool()) return;
    menu->setProperty("seen", true);
    ++menus;
    if (menus == 1) KeepScreenshot("mini-menu.png");
    if (pickNext) {
      pickNext = false;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(MenuItem(*menu, QStringLiteral("下一句"))).center());
    } else {
      QTest::keyClick(menu, Qt::Key_Escape);
    }
  });
  closer.start(50);
  auto press = [&](const char* what) {
    SCOPED_TRACE(what);
    menus = 0;
    ClickOnScreen(rd.MiniMenuIcon);
    Pump(500);
    EXPECT_EQ(menus, 1) << "menus that came up";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu is still up";
  };
  press("first press");
  press("after a menu closed unpicked");
  press("again");
  const int sentence = w->CurrentSenIndex;
  pickNext = true;
  press("picking 下一句");
  EXPECT_EQ(w->CurrentSenIndex, sentence + 1) << "the pick did not reach its item";
  press("after an item was picked");
  closer.stop();
}

}  // namespace
}  // namespace programtest
