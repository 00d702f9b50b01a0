// The dictation screens' buttons and mouse actions: the read buttons and
// their speed menu, the lesson-end tip, releases of either mouse button, the
// first-use tip after a fill or a delete, the blank's word made ready for
// the hints, and the settings menus, focus and covers the screens' own
// mouse actions give.
#include <algorithm>
#include <iterator>

#include "dictation_fixture.h"
#include "platform/media/media_player.h"

namespace dictation {
namespace {

using lesson::testing::Sen;
using platform::ui::Button;
using testing::DictationFixture;

constexpr int kRight = 2;

class BarAndMouseTest : public DictationFixture {
 protected:
  // Word tokens at 1, 3, 5 and 7; the second sentence starts at 3 s.
  std::vector<Sen> Lesson() { return {{u"The cat is here.", u"猫在这里。"}, {u"It is a dog.", u"是狗。", u"3", u"4"}}; }
  platform::media::MediaPlayer& Player() { return *w->engine.MainPlayer(); }
  bool Popped(const Str& menu) { return !host.popups.empty() && host.popups.back().menu->Name() == menu; }
  platform::ui::Control* Focused() { return w->Form1.ActiveControl(); }
  PictureBox& LastSenTip() { return w->screens.LastSenTip(); }
  platform::ui::Timer& TipHideTimer() { return dc().Timer25[7]; }
};

TEST_F(BarAndMouseTest, EitherReadButtonReplaysTheSentenceAndARightPressOpensTheSpeedMenu) {
  for (int screen : {4, 7}) {
    SCOPED_TRACE(screen);
    OpenOn(screen, Lesson(), 2);
    Button& read = screen == 4 ? dc().WriteCommand[3] : dc().WriteModeCommand[0];
    PictureBox& panel = screen == 4 ? dc().WriteWordModePicture : dc().WriteModePicture;
    platform::ui::Control& box = screen == 4 ? static_cast<platform::ui::Control&>(dc().WriteWordText)
                                             : dc().WriteText;
    Player().Pause();
    Player().setCurrentPosition(100);
    host.advance(0);
    host.focus(panel);
    ASSERT_TRUE(host.click(read));
    EXPECT_EQ(Player().playState(), platform::media::PlayState::Playing);
    EXPECT_DOUBLE_EQ(Player().CurrentPosition(), 3.0);  // from the sentence's start
    EXPECT_EQ(Focused(), &box);

    const size_t popups = host.popups.size();
    host.mouseDown(read, kRight, 0, 1, 1);
    ASSERT_EQ(host.popups.size(), popups + 1);
    EXPECT_TRUE(Popped(u"RightMenu"));
    host.mouseUp(read, kRight, 0, 1, 1);
    // The backup engine has no speed menu.
    w->engineChoice.Option3.setValue(true);
    host.mouseDown(read, kRight, 0, 1, 1);
    EXPECT_EQ(host.popups.size(), popups + 1);
    host.mouseUp(read, kRight, 0, 1, 1);
    w->engineChoice.Option3.setValue(false);
  }
}

TEST_F(BarAndMouseTest, HoveringEitherLessonEndButtonShowsTheTipForItsTime) {
  for (int screen : {4, 7}) {
    SCOPED_TRACE(screen);
    OpenOn(screen, Lesson(), 2);  // the last sentence: the lesson-end buttons show
    host.advance(1500);           // the tip the last sentence showed has gone
    ASSERT_FALSE(LastSenTip().Visible());
    Button& other = screen == 4 ? dc().WriteCommand[3] : dc().WriteModeCommand[0];
    host.mouseMove(other, 0, 0, 1, 1);
    EXPECT_FALSE(LastSenTip().Visible());
    Button& end = screen == 4 ? dc().WriteCommand[0] : dc().WriteModeCommand[3];
    ASSERT_TRUE(host.mouseMove(end, 0, 0, 1, 1));
    EXPECT_TRUE(LastSenTip().Visible());
    host.advance(1499);
    EXPECT_TRUE(LastSenTip().Visible());
    host.advance(1);
    EXPECT_FALSE(LastSenTip().Visible());
  }
}

TEST_F(BarAndMouseTest, MovingOverTheWordOrderScreenHidesAHeldTipAndTheHintTip) {
  w->StartCount = 0;
  OpenOn(4, Lesson(), 2);
  host.advance(1500);
  for (platform::ui::Control* over : {static_cast<platform::ui::Control*>(&dc().WriteWordModePicture),
                                      static_cast<platform::ui::Control*>(&dc().WriteWordLabel[2])}) {
    host.mouseMove(dc().WriteCommand[0], 0, 0, 1, 1);
    host.mouseMove(*over, 0, 0, 1, 1);
    EXPECT_TRUE(LastSenTip().Visible()) << "still counting down";
    host.mouseMove(L1(128), 0, 0, 1, 1);  // the pointer on the tip holds it
    host.advance(2000);
    ASSERT_TRUE(LastSenTip().Visible());
    host.mouseMove(*over, 0, 0, 1, 1);
    EXPECT_FALSE(LastSenTip().Visible());
  }
  host.click(dc().WriteCommand[7]);
  ASSERT_TRUE(P7(32).Visible());  // HintClickTip
  host.mouseMove(dc().WriteWordModePicture, 0, 0, 1, 1);
  EXPECT_FALSE(P7(32).Visible());
}

TEST_F(BarAndMouseTest, FillDeleteAndResetActOnARightReleaseToo) {
  OpenOn(4, Lesson());
  host.rightClick(dc().WriteCommand[5]);
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_EQ(dc().WriteWordLabel[1].ForeColor(), platform::ui::kBlack);
  host.rightClick(dc().WriteCommand[6]);
  EXPECT_EQ(w->WriteWordIndex, 1);
  Type(u"thx");
  ASSERT_EQ(dc().SenFractionLabel.Caption(), u"90");
  host.rightClick(dc().WriteCommand[8]);
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");
  EXPECT_EQ(dc().WriteWordText.Text(), u"");
  // The finished sentence's "填写" goes on 150 ms after any press.
  for (int k = 0; k < 4; ++k) host.click(dc().WriteCommand[5]);
  ASSERT_TRUE(dc().WriteCommand[4].Visible());
  host.rightClick(dc().WriteCommand[4]);
  host.advance(150);
  EXPECT_EQ(w->CurrentSenIndex, 2);

  OpenOn(7, Lesson());
  host.rightClick(dc().WriteModeCommand[5]);
  EXPECT_EQ(dc().WriteText.Text(), u"T");
  host.rightClick(dc().WriteModeCommand[5]);
  host.rightClick(dc().WriteModeCommand[4]);
  EXPECT_EQ(dc().WriteText.Text(), u"T");
}

TEST_F(BarAndMouseTest, TheWordClickTipShowsAfterAFillOrADeleteWhileTheLearnerIsNew) {
  PictureBox& tip = P7(33);  // WordClickHintTip
  for (int starts : {0, 4, 5}) {
    SCOPED_TRACE(starts);
    w->StartCount = starts;
    OpenOn(4, Lesson());
    ASSERT_FALSE(tip.Visible());
    const bool seen = starts < 5;
    for (int button : {5, 6}) {
      host.click(dc().WriteCommand[button]);
      EXPECT_TRUE(tip.Visible());
      EXPECT_EQ(tip.Top() == P7(5).Top(), seen);
      EXPECT_EQ(tip.Top() == -880 * w->DpiRatio, !seen);
    }
    Type(u"t");  // typing hides it
    EXPECT_FALSE(tip.Visible());
  }
}

TEST_F(BarAndMouseTest, TheBlanksWordIsReadyForHintsAndLookUp300msAfterASentenceIsShown) {
  w->AutoCueMode = 0;
  OpenOn(4, Lesson());
  host.click(dc().WriteCommand[2]);
  ASSERT_EQ(w->CurrentSenIndex, 2);
  // Something settled another word meanwhile (a key word of the word screens).
  w->CueWordIndex = 7;
  w->LookupWord = u"dog";
  host.advance(300);
  EXPECT_EQ(w->CueWordIndex, 1);
  EXPECT_EQ(w->SenWordIndex, 1);
  EXPECT_EQ(w->LookupWord, u"it");
}

TEST_F(BarAndMouseTest, PressesOnTheScreensOpenTheirSettingsMenusAndFocusTheAnswerBox) {
  OpenOn(4, Lesson());
  auto& panel = dc().WriteWordModePicture;
  host.focus(panel);
  host.mouseDown(panel, 1, 0, 10, 10);
  EXPECT_EQ(Focused(), &dc().WriteWordText);
  const size_t popups = host.popups.size();
  host.mouseDown(panel, kRight, 0, 10, 10);
  ASSERT_EQ(host.popups.size(), popups + 1);
  EXPECT_TRUE(Popped(u"WriteSet"));

  OpenOn(7, Lesson());
  w->words.WordPicture.setVisible(true);
  host.mouseDown(dc().WriteText, 1, 0, 10, 10);
  EXPECT_FALSE(w->words.WordPicture.Visible());
  EXPECT_EQ(host.popups.size(), popups + 1);
  w->words.WordPicture.setVisible(true);
  host.mouseDown(dc().WriteText, kRight, 0, 10, 10);
  ASSERT_EQ(host.popups.size(), popups + 2);
  EXPECT_TRUE(Popped(u"PenModeSet"));
  EXPECT_FALSE(w->words.WordPicture.Visible());
}

TEST_F(BarAndMouseTest, AClickOnTheUncoveredChineseCoversItAgain) {
  w->WordChineseCheck = 0;
  OpenOn(4, Lesson());
  Label& mask = L1(115);  // WriteChineseMask
  ASSERT_TRUE(mask.Visible());
  host.click(mask);
  ASSERT_TRUE(dc().WriteWordChineseLabel.Visible());
  host.click(dc().WriteWordChineseLabel);
  EXPECT_FALSE(dc().WriteWordChineseLabel.Visible());
  EXPECT_TRUE(mask.Visible());
}

// Word-order dictation's bar in its stacking order, first on top: 8, 9, 3,
// 7, 0, 4, 5, 6, 2, 1. In a test "提示" covers "删除" and "重置" both "填写".
TEST_F(BarAndMouseTest, TheWordOrderBarLiesInItsStackingOrder) {
  OpenOn(4, Lesson());
  const auto& siblings = dc().WriteCommand[0].Parent()->Children();
  auto front = [&](int i) {
    return std::find(siblings.begin(), siblings.end(), &dc().WriteCommand[i]) - siblings.begin();
  };
  const int kStack[] = {8, 9, 3, 7, 0, 4, 5, 6, 2, 1};
  for (size_t k = 1; k < std::size(kStack); ++k)
    EXPECT_LT(front(kStack[k - 1]), front(kStack[k])) << kStack[k - 1] << " not over " << kStack[k];
}

// Free spelling's previous-sentence button and its display leave the focus
// in the typing box.
TEST_F(BarAndMouseTest, FreeSpellingsBackButtonAndDisplayHandTheFocusToTheTypingBox) {
  OpenOn(7, Lesson(), 2);
  host.focus(dc().WriteModePicture);
  ASSERT_TRUE(host.click(dc().WriteSenBackCommand));
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(Focused(), &dc().WriteText);
  host.focus(dc().RichTextBox2);
  EXPECT_EQ(Focused(), &dc().WriteText);
}

}  // namespace
}  // namespace dictation
