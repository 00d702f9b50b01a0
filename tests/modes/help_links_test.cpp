// The settings gears and the other menu openers with a place of their own,
// the caption labels' actions (shortcut-key lists, masks, tip links, help
// page, mail link) and the lesson-end tip that hides itself.
#include <algorithm>

#include "platform/system/program_folder.h"
#include "screens_fixture.h"

namespace modes {
namespace {

using platform::Str;
using testing::ScreensFixture;

class HelpLinksTest : public ScreensFixture {
 protected:
  platform::ui::Label& L1(int i) { return sc().L1(i); }
  const sim::PopupCall& LastPopup() { return host.popups.back(); }
  void Click(int i) { w->captionLinks.Label1_Click(i); }
};

TEST_F(HelpLinksTest, EachGearOpensItsScreensMenuAtThePointer) {
  OpenLesson(false, 1);
  const Str menus[10] = {u"OrderSet",   u"ClickSet", u"SenModeSet",         u"WriteSet",     u"AllModeSet",
                         u"PenModeSet", u"BackSet",  u"CurrentWordModeSet", u"VideoModeSet", u"RecordSet"};
  for (int n = 0; n <= 9; ++n) {
    w->screens.Image10.Ensure(n).RaiseClick();
    ASSERT_EQ(host.popups.size(), static_cast<size_t>(n + 1));
    EXPECT_EQ(LastPopup().menu->Name(), menus[n]);
    EXPECT_EQ(LastPopup().form, &w->Form1);
    EXPECT_EQ(LastPopup().at, std::nullopt);  // at the pointer
  }
  w->menuWindow.Image10_Click(10);
  EXPECT_EQ(host.popups.size(), 10u);
}

TEST_F(HelpLinksTest, GearFourWordsTheKeySentenceItemByTheCurrentSentence) {
  OpenLesson(false, 1);
  auto& first = w->reading.AllWordTextLabel[w->SenWordOffset + 1];
  auto& item = w->menuWindow.Item(u"SetKeySen");
  bool shown = false;
  host.onPopupMenu = [&](const sim::PopupCall& call) {
    shown = call.menu->Items().front() == &item && item.Visible();
    return nullptr;
  };
  first.setBackStyle(platform::ui::BackStyle::Transparent);
  w->menuWindow.Image10_Click(4);
  EXPECT_TRUE(shown);
  EXPECT_EQ(item.Caption(), u"将当前句设为重点句");
  first.setBackStyle(platform::ui::BackStyle::Opaque);  // a key sentence
  w->menuWindow.Image10_Click(4);
  EXPECT_EQ(item.Caption(), u"取消当前句为重点句");
}

TEST_F(HelpLinksTest, TheClozeHintsOpenJustBelowTheButtonOrTheBox) {
  OpenLesson(false, 9);
  auto& panel = w->drills.CurrentWordModePicture;
  auto& button = w->drills.Command7.Ensure(1);
  auto& box = w->drills.CurrentWordWriteText;
  button.Move(600, 900, 500, 300);
  box.Move(2000, 1500, 1200, 360);
  const double d = w->DpiRatio;
  w->drills.Command7.on().MouseUp(1, 1, 0, 0, 0);  // the left button gives a hint instead
  EXPECT_TRUE(host.popups.empty());
  w->drills.Command7.on().MouseUp(1, 2, 0, 0, 0);
  ASSERT_EQ(host.popups.size(), 1u);
  EXPECT_EQ(LastPopup().menu->Name(), u"WordCueMenu");
  EXPECT_EQ(LastPopup().at, (platform::ui::Point{600 + panel.Left(), 900 + 300 + panel.Top() + 30 * d}));
  box.on().MouseUp(-1, 2, 0, 0, 0);
  ASSERT_EQ(host.popups.size(), 2u);
  EXPECT_EQ(LastPopup().at, (platform::ui::Point{2000 + panel.Left(), 1500 + 360 + panel.Top() + 30 * d}));
}

TEST_F(HelpLinksTest, TheMoreLabelsShowTheirKeyListsWholeAndPause) {
  OpenLesson(false, 4);
  struct Case {
    int label, testMode;
    char list;
    size_t lines;
    Str first, last;
  };
  const Case cases[] = {
      {74, 0, 'A', 15, u"F6：单词词义、字母、读音等顺序提示（连续按下）", u"鼠标按住“提示”按钮：提示整条句子"},
      {74, 1, 'B', 11, u"F6：单词词义、字母、读音等顺序提示（连续按下）", u"鼠标按住“提示”按钮：提示整条句子"},
      {85, 0, 'C', 9, u"F7或方向键左：删除当前单词", u"鼠标点击单词提示文本：查词并朗读"},
      {109, 0, 'D', 14, u"鼠标点击隐藏的英文单词：指定需要拼写的单词，右键点击可提示",
       u"鼠标点击拼写框：自动拼写当前单词，右键点击可提示"},
      {155, 0, 'E', 12, u"回车键：检查句子（错误处自动选中）", u"鼠标点击隐藏状态的中文：显示中文句子"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    w->WriteReadCount = 3;
    w->SenReadCount = 3;
    w->repeat.SenPlayCommand_Click();
    host.advance(300);
    ASSERT_TRUE(Playing());
    w->WriteTestMode = c.testMode;
    const size_t before = host.messageBoxes.size();
    Click(c.label);
    ASSERT_EQ(host.messageBoxes.size(), before + 1);
    const auto& box = host.messageBoxes.back();
    EXPECT_EQ(box.title, u"更多快捷键");
    EXPECT_EQ(box.text, KeyList(c.list));
    EXPECT_FALSE(Playing());  // paused before the box, and it stays so
    // CR LF between lines, none after the last.
    size_t lines = 1;
    for (size_t p = box.text.find(u"\r\n"); p != Str::npos; p = box.text.find(u"\r\n", p + 2)) ++lines;
    EXPECT_EQ(lines, c.lines);
    EXPECT_TRUE(box.text.starts_with(c.first + u"\r\n"));
    EXPECT_TRUE(box.text.ends_with(u"\r\n" + c.last));
  }
  EXPECT_NE(KeyList('A').find(u"\r\nF12：重做当前句子\r\nPageUp或方向键上：上一句\r\n"), Str::npos);
  EXPECT_NE(KeyList('D').find(u"\r\nCtrl+F9：常速朗读-慢速朗读切换\r\n"), Str::npos);
}

// Each screen's "更多" is the label its screen shows: clicked there, it opens
// the screen's key list.
TEST_F(HelpLinksTest, EachScreensMoreLabelIsClickedWhereItShows) {
  OpenLesson(false, 4);
  w->WriteTestMode = 0;
  const std::pair<int, char> screens[] = {{4, 'A'}, {9, 'C'}, {11, 'D'}, {7, 'E'}};
  for (auto [mode, list] : screens) {
    SCOPED_TRACE(mode);
    w->screens.TabImage_Click(mode);
    platform::ui::Label* more = nullptr;
    for (platform::ui::Control* c : w->Form1.AllControls())
      if (auto* l = dynamic_cast<platform::ui::Label*>(c);
          l != nullptr && l->Caption().starts_with(u"更多") && l->Parent() == sc().Panel(mode) && l->Visible())
        more = l;
    ASSERT_NE(more, nullptr) << "the screen shows no 更多";
    ASSERT_TRUE(host.click(*more));
    ASSERT_FALSE(host.messageBoxes.empty());
    EXPECT_EQ(host.messageBoxes.back().text, KeyList(list));
    host.messageBoxes.clear();
  }
}

TEST_F(HelpLinksTest, ChineseMasksUncoverAndPairsAlternate) {
  OpenLesson(false, 11);
  L1(117).setVisible(true);
  L1(116).setVisible(false);
  // Each click on the label then visible: mask, text, mask.
  for (int k = 0; k < 3; ++k) Click(L1(117).Visible() ? 117 : 116);
  EXPECT_TRUE(L1(116).Visible());
  EXPECT_FALSE(L1(117).Visible());
  for (auto [text, mask] : {std::pair{118, 119}, std::pair{120, 121}}) {
    L1(text).setVisible(true);
    L1(mask).setVisible(false);
    Click(text);
    EXPECT_FALSE(L1(text).Visible());
    EXPECT_TRUE(L1(mask).Visible());
  }
  // Sentence study's mask: the note placeholder only beside an empty note.
  for (const Str& note : {Str(), Str(u"a note")}) {
    w->reading.SenNoteText.setText(note);
    L1(114).setVisible(true);
    w->reading.SenChineseLabel.setVisible(false);
    Click(114);
    EXPECT_FALSE(L1(114).Visible());
    EXPECT_TRUE(w->reading.SenChineseLabel.Visible());
    EXPECT_TRUE(w->reading.SenNoteText.Visible());
    EXPECT_EQ(w->reading.NoneNotePicture.Visible(), note.empty());
  }
  // The meaning of the word-sentence link: twice from hidden is hidden again.
  auto& meaning = L1(144);
  meaning.setForeColor(platform::ui::RGB(240, 240, 240));
  meaning.setCaption(w->MaskText);
  w->words.card.WordChineseTextLabel.setCaption(u"n. 书");
  Click(144);
  EXPECT_EQ(meaning.ForeColor(), platform::ui::RGB(0, 0, 0));
  EXPECT_EQ(meaning.Caption(), u"n. 书");
  Click(144);
  EXPECT_EQ(meaning.ForeColor(), platform::ui::RGB(240, 240, 240));
  EXPECT_EQ(meaning.Caption(), w->MaskText);
}

TEST_F(HelpLinksTest, HelpPageAndMailGoToTheDesktopOpenerAsAddresses) {
  OpenLesson(false, 2);
  Click(168);
  ASSERT_EQ(host.shellOpened.size(), 1u);
  EXPECT_EQ(host.shellOpened[0], platform::sys::AppPath() + u"\\word.htm");
  struct Case {
    Str address, opened;
  };
  const Case cases[] = {
      {u"support@tawei.example", u"mailto:support@tawei.example"},
      // What would add recipients, headers or a body is part of the address.
      {u"a b?cc=x@evil.example&body=hi@tawei.example", u"mailto:a%20b%3Fcc%3Dx%40evil.example%26body%3Dhi@tawei.example"},
      {u"学习@tawei.example", u"mailto:%E5%AD%A6%E4%B9%A0@tawei.example"},
  };
  for (const Case& c : cases) {
    w->SupportMailAddress = c.address;
    w->captionLinks.mailLabel.RaiseClick();
    EXPECT_EQ(host.shellOpened.back(), c.opened);
  }
  // No mail program: nothing to see, nothing fails.
  host.shellOpenResult = false;
  const size_t boxes = host.messageBoxes.size();
  w->captionLinks.mailLabel.RaiseClick();
  EXPECT_EQ(host.messageBoxes.size(), boxes);
}

TEST_F(HelpLinksTest, TheLastSentenceLinkGoesBackToTheFirstSentence) {
  OpenLesson(false, 2);
  w->lessons.SenNextCommand_Click();
  w->lessons.SenNextCommand_Click();
  ASSERT_EQ(w->CurrentSenIndex, 3);
  Click(128);
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

class LastSenTipTest : public ScreensFixture {
 protected:
  platform::ui::PictureBox& Tip() { return sc().LastSenTip(); }
  void Hover() { w->reading.SenBegainCommand.on().MouseMove(-1, 0, 0, 0, 0); }
  void MoveOverScreen() { w->reading.SenModePicture.on().MouseMove(-1, 0, 0, 0, 0); }
};

TEST_F(LastSenTipTest, TheTipHidesItself1500msAfterTheHover) {
  OpenLesson(false, 2);
  Hover();
  EXPECT_TRUE(Tip().Visible());
  host.advance(700);
  MoveOverScreen();  // counting down: the timer decides
  host.advance(799);
  EXPECT_TRUE(Tip().Visible());
  host.advance(1);
  EXPECT_FALSE(Tip().Visible());
}

TEST_F(LastSenTipTest, APointerOnTheLinkHoldsTheTipUntilItMovesOverTheScreen) {
  OpenLesson(false, 2);
  Hover();
  sc().Label1.on().MouseMove(128, 0, 0, 0, 0);
  host.advance(5000);
  EXPECT_TRUE(Tip().Visible());
  w->drills.OrderLabel.on().MouseMove(1, 0, 0, 0, 0);  // any screen's hide rule
  EXPECT_FALSE(Tip().Visible());
  // Only the lesson-end element of a button bar shows it.
  w->dictation.BackModeCommand.on().MouseMove(2, 0, 0, 0, 0);
  w->drills.OrderModeCommand.on().MouseMove(1, 0, 0, 0, 0);
  EXPECT_FALSE(Tip().Visible());
  w->dictation.BackModeCommand.on().MouseMove(0, 0, 0, 0, 0);
  EXPECT_TRUE(Tip().Visible());
}

// The tip stands in the window, where the screens' panels lie: however it
// shows (a hover on the screen's lesson-end button, the last sentence
// shown, the cloze's last key word), it is in front of the screen shown,
// and its text's row is as high as its font makes it, inside the tip.
TEST_F(LastSenTipTest, TheTipShowsInFrontOfEveryScreenWithItsTextWhole) {
  auto& dc = w->dictation;
  auto& dr = w->drills;
  struct Screen {
    int mode;
    platform::ui::Control* button;  // its lesson-end button
    int element;                    // the button's index in its array, or -1
  };
  const Screen screens[] = {
      {2, &w->reading.SenBegainCommand, -1}, {4, &dc.WriteCommand[0], 0},        {6, &dr.VoiceModeCommand[0], 0},
      {7, &dc.WriteModeCommand[3], 3},       {8, &dr.WordBegainCommand, -1},      {9, &dr.Command6, -1},
      {10, &dr.OrderModeCommand[0], 0},      {11, &dc.BackModeCommand[0], 0},
  };
  // Which of two children of the window is painted over the other.
  auto inFront = [this](const platform::ui::Control& upper, const platform::ui::Control& lower) {
    const auto& kids = w->Form1.Children();
    const platform::ui::Control* window = &w->Form1;
    auto at = [&kids, window](const platform::ui::Control& c) {
      const platform::ui::Control* p = &c;
      while (p->Parent() != nullptr && p->Parent() != window) p = p->Parent();
      return std::find(kids.begin(), kids.end(), p) - kids.begin();
    };
    return at(upper) < at(lower);
  };
  OpenLesson(false, 2);
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.mode);
    w->ModeIndex = s.mode;
    sc().ModeSelect();
    // Another panel brought up meanwhile, as the layouts do.
    sc().Panel(s.mode)->ZOrder(0);
    Tip().setVisible(false);
    s.button->on().MouseMove(s.element, 0, 0, 0, 0);
    ASSERT_TRUE(Tip().Visible());
    EXPECT_TRUE(inFront(Tip(), *sc().Panel(s.mode)));
    // The last sentence shown on the screen shows the tip by itself.
    sc().Panel(s.mode)->ZOrder(0);
    Tip().setVisible(false);
    w->CurrentSenIndex = 5;
    ls().ShowSentence();
    if (s.mode == 9) continue;  // the cloze shows it at its last key word
    ASSERT_TRUE(Tip().Visible());
    EXPECT_TRUE(inFront(Tip(), *sc().Panel(s.mode)));
  }
  const platform::ui::Label& text = w->tips.LastSenLink;
  const auto need = host.MeasureText(text.font(), text.Caption(), 0);
  EXPECT_GE(text.Height(), need.height);
  EXPECT_GE(text.Width(), need.width);
  EXPECT_LE(text.Top() + text.Height(), Tip().Height());
  EXPECT_LE(text.Left() + text.Width(), Tip().Width());
  // The link word stands on the blank, after "点击" as the text's font sets it.
  const platform::ui::Label& here = w->tips.LastSenHereLink;
  EXPECT_DOUBLE_EQ(here.Left(), text.Left() + host.MeasureText(text.font(), u"点击", 0).width);
  EXPECT_DOUBLE_EQ(here.Top(), text.Top());
}

// With the lesson's end going back to the first sentence the hover still
// shows the tip, but above the window, out of sight; on again, it stands
// where the learner sees it.
TEST_F(LastSenTipTest, WithTheLessonEndGoingBackTheTipShowsOutOfSight) {
  OpenLesson(false, 2);
  for (const bool next : {false, true}) {
    SCOPED_TRACE(next ? "next lesson" : "first sentence");
    w->lessons.AutoNextLesson.setChecked(!next);
    w->lessons.AutoNextLesson_Click();
    Tip().setVisible(false);
    Hover();
    EXPECT_TRUE(Tip().Visible());
    EXPECT_EQ(Tip().Top() >= 0, next);
  }
}

TEST_F(LastSenTipTest, MovingOverSentenceStudyHidesTheABTip) {
  OpenLesson(false, 2);
  w->abRepeat.ABReadTip.setVisible(true);
  MoveOverScreen();
  EXPECT_FALSE(w->abRepeat.ABReadTip.Visible());
}

}  // namespace
}  // namespace modes
