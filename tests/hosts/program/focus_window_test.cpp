// The keyboard focus on the dictation screens of a real X server: after
// every button of the bar, a pick in the screen's settings menu (popped up
// by its gear and picked with the mouse, a submenu's item too) and a click
// on the dictation tab, the screen's typing box has the focus, and a letter
// typed then goes into it. Free spelling's display never keeps the focus.
#include <QMenu>

#include <cstdlib>
#include <functional>
#include <vector>

#include "dictation_fixture.h"

namespace programtest {
namespace {

using platform::ui::Control;

class FocusWindow : public DictationWindow {
 protected:
  QWidget* Window() { return host->widgetOf(w->Form1); }
  const Control& TypingBox() {
    auto& dc = w->dictation;
    return w->ModeIndex == 7 ? static_cast<const Control&>(dc.WriteText)
           : w->ModeIndex == 11 ? static_cast<const Control&>(dc.BackText)
                                : static_cast<const Control&>(dc.WriteWordText);
  }
  // The typing box of the screen has the focus, and a typed letter goes
  // into it.
  void ExpectTypingBoxFocused(const std::string& after) {
    SCOPED_TRACE("after " + after);
    const Control& box = TypingBox();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, host->widgetOf(box)) << "the focus is on "
                                          << (focus ? focus->objectName().toStdString() : std::string("nothing"));
    const platform::Str before = box.Caption();
    QTest::keyClick(focus, Qt::Key_Q);
    Pump(100);
    EXPECT_EQ(box.Caption(), before + u"q") << "the letter did not go into the box";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    Pump(100);
  }
  // The menu that pops up next is walked as a learner walks it: each item
  // of `path` but the last opens its submenu, the last is clicked.
  void PickInNextMenu(std::vector<QString> path) {
    QTimer::singleShot(300, [this, path] { PickStep(path, 0); });
  }
  void PickStep(std::vector<QString> path, size_t k) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      ADD_FAILURE() << "no menu is up for \"" << path[k].toStdString() << "\"";
      return;
    }
    QAction* item = nullptr;
    for (QAction* a : menu->actions())
      if (a->isVisible() && a->text().contains(path[k])) item = a;
    if (item == nullptr) {
      ADD_FAILURE() << "the menu has no item \"" << path[k].toStdString() << "\"";
      menu->close();
      return;
    }
    const QPoint at = menu->actionGeometry(item).center();
    if (k + 1 == path.size()) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, at);
      return;
    }
    QTest::mouseMove(menu, at);
    menu->setActiveAction(item);
    QTimer::singleShot(400, [this, path, k] { PickStep(path, k + 1); });
  }
  void PickWithGear(int gear, std::vector<QString> path) {
    PickInNextMenu(std::move(path));
    Click(w->screens.Image10[gear]);
    Pump(1300);  // the deferred focus of a style change comes after a second
  }
};

// The bars of the three dictation screens, button by button, at the first,
// a middle and the last sentence (the stand-ins included); then free
// spelling's display given the focus.
TEST_F(FocusWindow, EveryDictationButtonAndFreeSpellingsDisplayLeaveTheFocusInTheTypingBox) {
  auto& dc = w->dictation;
  auto& c = dc.WriteCommand;
  auto& b = dc.BackModeCommand;
  struct Press {
    int sentence;  // 0: the last
    const Control& button;
    const char* what;
  };
  const struct {
    int mode, style;
    std::vector<Press> presses;
  } kBars[] = {
      {7, 1, {{2, dc.WriteSenBackCommand, "上一句"}, {1, dc.WriteModeCommand[2], "上一句 at the first sentence"},
              {1, dc.WriteSenNextCommand, "下一句"}, {2, dc.WriteModeCommand[0], "朗读"},
              {2, dc.WriteModeCommand[1], "重置"}, {2, dc.WriteModeCommand[4], "删除"},
              {2, dc.WriteModeCommand[5], "填写"}, {0, dc.WriteModeCommand[3], "下一课 at the last sentence"}}},
      {4, 2, {{2, c[1], "上一句"}, {1, c[9], "上一句 at the first sentence"}, {1, c[2], "下一句"},
              {2, c[3], "朗读"}, {2, c[5], "填写"}, {-2, c[6], "删除"}, {2, c[7], "提示"}, {2, c[8], "重置"},
              {0, c[0], "下一课 at the last sentence"}}},
      {11, 5, {{2, b[1], "上一句"}, {1, b[6], "上一句 at the first sentence"}, {1, b[2], "下一句"},
               {2, b[3], "朗读"}, {2, b[4], "提示"}, {2, b[5], "重置"}, {0, b[0], "下一课 at the last sentence"}}},
  };
  for (const auto& bar : kBars) {
    Show(bar.mode, bar.style);
    ASSERT_EQ(w->ModeIndex, bar.mode);
    for (const Press& p : bar.presses) {
      SCOPED_TRACE("screen " + std::to_string(bar.mode));
      // -2: sentence 2 with its first word filled, so that 删除 can act.
      w->CurrentSenIndex = p.sentence == 0 ? w->AllSenCount : std::abs(p.sentence);
      w->lessons.ShowSentence();
      if (p.sentence < 0) dc.WritWordNext();
      Pump(200);
      // The focus somewhere else first: the course tree.
      host->widgetOf(w->lessons.TreeView1)->setFocus();
      Pump(50);
      ASSERT_TRUE(p.button.IsShown()) << p.what;
      Click(p.button);
      Pump(400);
      w->hints.WordCuePicture.setVisible(false);
      ExpectTypingBoxFocused(p.what);
    }
  }
  // Free spelling's display passes the focus on to the typing box.
  Show(7, 1);
  QWidget* display = host->widgetOf(dc.RichTextBox2);
  ASSERT_NE(display, nullptr);
  display->setFocus(Qt::TabFocusReason);
  Pump(200);
  ExpectTypingBoxFocused("the display took the focus");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The settings menus of the three dictation screens: a mode, a style and a
// submenu's item picked with the mouse, one after another, each on the
// screen the pick before left.
TEST_F(FocusWindow, EveryDictationMenuPickLeavesTheFocusInTheTypingBox) {
  constexpr int kWordOrderGear = 3, kSpellingGear = 5, kReverseGear = 6;
  Show(11, 5);
  ASSERT_EQ(w->ModeIndex, 11);
  const struct {
    int gear;
    std::vector<QString> path;
    int screen, test;  // where the pick leaves the learner; test -1: either mode
    const char* what;
  } kPicks[] = {
      {kReverseGear, {QStringLiteral("听写模式"), QStringLiteral("测试模式")}, 11, 1, "reverse dictation's 测试模式"},
      {kReverseGear, {QStringLiteral("听写模式"), QStringLiteral("练习模式")}, 11, 0, "reverse dictation's 练习模式"},
      {kReverseGear, {QStringLiteral("朗读次数"), QStringLiteral("3")}, 11, -1, "reverse dictation's 朗读次数"},
      {kReverseGear, {QStringLiteral("单词顺序听写")}, 4, -1, "the pick of word-order dictation"},
      {kWordOrderGear, {QStringLiteral("听写模式"), QStringLiteral("测试模式")}, 4, 1, "word-order dictation's 测试模式"},
      {kWordOrderGear, {QStringLiteral("听写模式"), QStringLiteral("练习模式")}, 4, 0, "word-order dictation's 练习模式"},
      {kWordOrderGear, {QStringLiteral("句子自由拼写")}, 7, -1, "the pick of free spelling"},
      {kSpellingGear, {QStringLiteral("朗读次数"), QStringLiteral("3")}, 7, -1, "free spelling's 朗读次数"},
      {kSpellingGear, {QStringLiteral("听出哪词写哪词")}, 11, -1, "the pick of reverse dictation"},
  };
  for (const auto& p : kPicks) {
    PickWithGear(p.gear, p.path);
    ASSERT_EQ(w->ModeIndex, p.screen) << p.what;
    if (p.test >= 0) {
      ASSERT_EQ(w->WriteTestMode, p.test) << p.what;
    }
    ExpectTypingBoxFocused(p.what);
  }
  // The dictation tab, clicked from the whole text.
  Click(w->screens.TabImage[1]);
  Pump(400);
  Click(w->screens.TabImage[11]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 11);
  ExpectTypingBoxFocused("the dictation tab");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
