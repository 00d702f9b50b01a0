// The window's keys as the learner presses and holds them: the speed switch
// and its Ctrl flag, held arrows on word-order dictation, Space and PgDn at a
// finished or last sentence, and F5 at a finished sentence.
#include "hints_fixture.h"
#include "lesson/course_files.h"
#include "platform/system/files.h"

namespace hints {
namespace {

using testing::HintsFixture;
namespace key = platform::ui::key;

class KeyboardTest : public HintsFixture {
 protected:
  // Every blank of the first sentence typed.
  void FillSentence() {
    for (const char16_t* word : {u"cat ", u"is ", u"here."}) Type(word);
    ASSERT_TRUE(SentenceDone());
  }
  bool Slow(const platform::ui::ControlArray<platform::ui::Menu>& group) {
    return group[1].Checked() && !group[0].Checked();
  }
};

TEST_F(KeyboardTest, CtrlHeldOverTwoF9PressesSwitchesTheSpeedOnceAndReadsTwice) {
  w->SenReadCount = 1;
  OpenOn(2, Lesson());
  auto* player = w->engine.MainPlayer();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->Rate(), 1.0);
  Down(key::Control);
  Down(key::F9);
  Up(key::F9);
  EXPECT_EQ(player->Rate(), 0.5);
  for (auto* group : w->speed.Groups()) EXPECT_TRUE(Slow(*group));
  EXPECT_EQ(w->speed.PlayRateIndex, 0);  // the remembered index stays
  // Ctrl is still down, but the release of F9 cleared its flag.
  Down(key::F9);
  Up(key::F9);
  Up(key::Control);
  EXPECT_EQ(player->Rate(), 0.5);
  EXPECT_EQ(player->playState(), platform::media::PlayState::Playing);
  // A fresh Ctrl+F9 goes back to normal speed.
  Down(key::Control);
  Press(key::F9);
  Up(key::Control);
  EXPECT_EQ(player->Rate(), 1.0);
  EXPECT_TRUE(w->speed.SenSpeedSet[0].Checked());
}

TEST_F(KeyboardTest, AHeldRightFillsOneBlankARepeatThenStopsAndAFreshPressGoesOn) {
  OpenOn(4, Lesson());
  Press(key::Shift);  // some key was released before
  for (int repeat = 0; repeat < 6; ++repeat) Down(key::Right);
  EXPECT_TRUE(SentenceDone());
  EXPECT_EQ(w->CurrentSenIndex, 1);  // the repeats after the last blank do nothing
  EXPECT_EQ(w->FinishTrigger, 4);
  Up(key::Right);
  Press(key::Right);
  EXPECT_EQ(w->CurrentSenIndex, 2);
}

TEST_F(KeyboardTest, RightCannotLeaveAFinishedSentenceBeforeAnyKeyWasReleased) {
  OpenOn(4, Lesson());
  for (int repeat = 0; repeat < 4; ++repeat) Down(key::Right);
  ASSERT_TRUE(SentenceDone());
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

TEST_F(KeyboardTest, ARepeatedLeftDoesNotRestartTheAutomaticHintsUntilItsRelease) {
  w->settingsMenus.CueChinese.setChecked(true);
  OpenOn(4, Lesson());
  host.pick(w->settingsMenus.OpenAutoCue);  // on
  FillSentence();
  Popup().setVisible(false);
  Down(key::Left);  // back to the last word: the hints come for it
  host.advance(30);
  ASSERT_TRUE(Popup().Visible());
  EXPECT_EQ(w->WriteWordIndex, 5);
  Down(key::Left);  // a repeat: one word further back, the popup closed
  EXPECT_EQ(w->WriteWordIndex, 3);
  host.advance(30);
  EXPECT_FALSE(Popup().Visible());
  Up(key::Left);
  host.advance(30);
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  EXPECT_EQ(w->words.card.WordEnglishTextLabel.Caption(), u"is");
}

TEST_F(KeyboardTest, SpaceAtAFinishedSentenceRedoesItOnlyInTestModeBelowThePassMark) {
  struct Case {
    bool test;
    int sentence;  // where Space leads
  };
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.test);
    OpenOn(4, Lesson(), 1, c.test, /*pass=*/80);
    host.advance(200);  // the focus timer of the opening has run
    Press(key::F5);  // 15 off
    Press(key::F1);  // 3 off: 82
    Press(key::F4);  // 79, below the pass mark
    Press(key::F5);
    FillSentence();
    Press(key::Space);
    EXPECT_EQ(w->CurrentSenIndex, c.sentence);
    EXPECT_FALSE(SentenceDone());
    EXPECT_EQ(Score(), u"100");
    EXPECT_EQ(w->WriteWordIndex, 1);
    EXPECT_EQ(dc().Timer18.Enabled(), !c.test);
  }
}

TEST_F(KeyboardTest, PgDnAtTheLastSentenceTakesTheLessonEnd) {
  for (int mode : {2, 4, 7}) {
    SCOPED_TRACE(mode);
    ls().AutoNextLesson.setChecked(false);  // the lesson end goes back to sentence 1
    OpenOn(mode, Lesson(), 3);
    Press(key::PageDown);
    EXPECT_EQ(w->CurrentSenIndex, 1);
  }
}

TEST_F(KeyboardTest, F5TwiceOnWordOrderDictationShowsTheWordThenWritesIt) {
  OpenOn(4, Lesson());
  Press(key::F5);
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kWordRow), u"cat");
  EXPECT_EQ(Score(), u"85");
  EXPECT_EQ(w->FinishTrigger, 8);
  Press(key::F5);
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_FALSE(Popup().Visible());
  EXPECT_EQ(Score(), u"85");
}

TEST_F(KeyboardTest, F5AtAFinishedSentenceGoesOnAndGivesTheNextSentencesFirstWord) {
  OpenOn(4, Lesson());
  FillSentence();
  Press(key::F5);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(Row(kWordRow), u"dog");
  EXPECT_EQ(Score(), u"85");
}

TEST_F(KeyboardTest, InTestModeF5AndF6AtAFinishedSentenceStay) {
  OpenOn(4, Lesson(), 1, /*test=*/true);
  FillSentence();
  Press(key::F6);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  Press(key::F5);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(Row(kWordRow), u"here");  // the last blank's word, charged
  EXPECT_EQ(Score(), u"85");
}

TEST_F(KeyboardTest, TheKeysOfAHiddenSentenceRevealCloseItAfterTheirOwnAction) {
  OpenOn(4, Lesson());
  Press(key::F10);
  platform::ui::TextBox& whole = w->drills.Text1[2];
  ASSERT_TRUE(whole.Visible());
  EXPECT_EQ(whole.Text(), u"cat");
  EXPECT_EQ(Score(), u"30");  // the whole sentence of 3 words: 70
  Press(key::F11);
  Press(key::F9);
  EXPECT_TRUE(whole.Visible());
  Press(key::Right);
  EXPECT_FALSE(whole.Visible());
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_TRUE(dc().WriteWordText.Visible());
}

TEST_F(KeyboardTest, TheModifierFlagsFollowKeyEventsNotTheKeyboard) {
  OpenOn(2, Lesson());
  Down(key::Control);
  EXPECT_TRUE(w->CtrlDown && w->SenSetWord && w->AllSetWord);
  Down(key::Shift);
  EXPECT_TRUE(w->ShiftDown);
  Up(key::Shift);  // Ctrl is still held, its flags are gone
  EXPECT_FALSE(w->CtrlDown || w->SenSetWord || w->AllSetWord || w->ShiftDown);
}

// The word card's meaning open in its editor, as a learner opens it: the
// card of the first word (written first where the screen hides the words),
// then a click on the meaning. A letter typed then hides the card on the
// dictation screens, and nothing of it reaches the editor or the
// dictionary; where the card stays (sentence study), the letter is the
// meaning typed, saved when the editor is left.
TEST_F(KeyboardTest, ALetterThatHidesTheCardIsNeitherTypedIntoItsMeaningNorSaved) {
  const Str dict = u"\\lib.dll";
  const struct {
    int mode;
    bool hides;
  } cases[] = {{4, true}, {11, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string before = platform::sys::ReadFileBytes(dict);
    OpenOn(c.mode, Lesson());
    auto& card = w->words.card;
    if (c.mode == 4) {
      Type(u"cat ");
      host.rightClick(dc().WriteWordLabel[1]);
    } else if (c.mode == 11) {
      Type(u"cat ");
      host.click(dc().BackLabel[1]);
    } else {
      host.click(w->reading.SenWordLabel[1]);
    }
    ASSERT_TRUE(card.WordPicture.IsShown()) << "no card";
    ASSERT_EQ(Meaning(), u"n. 猫");
    host.click(card.WordChineseTextLabel);
    ASSERT_TRUE(card.Text4.HasFocus());
    Press('X');
    EXPECT_EQ(card.WordPicture.Visible(), !c.hides);
    EXPECT_EQ(card.Text4.Text(), c.hides ? u"n. 猫" : u"x");
    // The editor is left: a click on the page takes the focus.
    platform::ui::TextBox& page = c.mode == 4 ? dc().WriteWordText : c.mode == 11 ? dc().BackText
                                                                                   : w->reading.SenNoteText;
    host.focus(page);
    EXPECT_FALSE(card.Text4.Visible());
    if (c.hides) {
      EXPECT_EQ(platform::sys::ReadFileBytes(dict), before) << "the dictionary was written";
      EXPECT_EQ(Meaning(), u"n. 猫");
    } else {
      EXPECT_NE(platform::sys::ReadFileBytes(dict).find("$cat[k"), std::string::npos);
      EXPECT_EQ(w->DictText.text().substr(0, 10), u"$cat[kæt]x");
      EXPECT_EQ(Meaning(), u"x");
    }
  }
}

}  // namespace
}  // namespace hints
