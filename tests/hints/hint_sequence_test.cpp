// The hint popup on word-order dictation and sentence recall: one kind by
// its key, the sequence by F6 in either order, what each costs, the width
// that only grows until a reset, and the word the recall keys work on.
#include "hints_fixture.h"

namespace hints {
namespace {

using testing::HintsFixture;
namespace key = platform::ui::key;

class HintSequenceTest : public HintsFixture {};

TEST_F(HintSequenceTest, TheLetterKeyShowsOneLetterMoreAndWrapsPastTheWordsEnd) {
  OpenOn(4, Lesson());
  ASSERT_EQ(w->WriteWordIndex, 1);
  const Str expected[] = {u"c", u"ca", u"cat", u"c"};
  for (const Str& letters : expected) {
    Press(key::F2);
    EXPECT_EQ(Row(kLettersRow), letters);
  }
  EXPECT_TRUE(Popup().Visible());
  // Every letter hint costs, in practice as well: 3 a time for 3 words.
  EXPECT_EQ(Score(), u"88");
  EXPECT_EQ(SmallHints(), u"4");
}

TEST_F(HintSequenceTest, SixF6PressesGiveTheFiveRowsInOrderOneThenWriteTheWord) {
  OpenOn(4, Lesson());
  Press(key::F6);
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  EXPECT_EQ(Row(kLettersRow), u"(F2)");
  Press(key::F6);
  EXPECT_EQ(Row(kLettersRow), u"c");
  Press(key::F6);
  EXPECT_EQ(Row(kReadingRow), u"复读");
  EXPECT_EQ(HeardWord(), u"\\Word\\c\\cat.wav");
  Press(key::F6);
  EXPECT_EQ(Row(kPhoneticRow), Pron());
  EXPECT_EQ(Score(), u"100");  // the small steps are free in practice
  Press(key::F6);
  EXPECT_EQ(Row(kWordRow), u"cat");
  EXPECT_EQ(Score(), u"85");  // the whole word is not
  EXPECT_EQ(WordHints(), u"1");
  EXPECT_EQ(w->WriteWordIndex, 1);
  Press(key::F6);
  EXPECT_EQ(w->WriteWordIndex, 3);
  EXPECT_FALSE(dc().WriteWordLine[1].Visible());
  EXPECT_EQ(dc().WriteWordLabel[1].ForeColor(), platform::ui::kBlack);
  EXPECT_EQ(hn().HintWordCount, 1);
  EXPECT_FALSE(Popup().Visible());
}

TEST_F(HintSequenceTest, OrderTwoSkipsTheRowsAlreadyGiven) {
  w->CueOrderMode = 2;
  hn().WriteCueOrder();
  OpenOn(4, Lesson());
  // The reading stands on top in order 2, the meaning fourth.
  EXPECT_LT(hn().CueOrderPicture[kReadingRow].Top(), hn().CueOrderPicture[kLettersRow].Top());
  EXPECT_GT(hn().CueOrderPicture[kMeaningRow].Top(), hn().CueOrderPicture[kPhoneticRow].Top());
  Press(key::F3);
  EXPECT_EQ(Row(kReadingRow), u"复读");
  Press(key::F6);
  EXPECT_EQ(Row(kLettersRow), u"c");
  EXPECT_EQ(Row(kPhoneticRow), u"(F4)");
  Press(key::F6);
  EXPECT_EQ(Row(kPhoneticRow), Pron());
  EXPECT_EQ(Row(kMeaningRow), u"(F1)");
  Press(key::F6);
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  Press(key::F6);
  EXPECT_EQ(Row(kWordRow), u"cat");
}

TEST_F(HintSequenceTest, WithEveryRowGivenTheFirstF6FinishesTheWord) {
  OpenOn(4, Lesson());
  for (int n = 1; n <= 5; ++n) Press(key::F1 + n - 1);
  EXPECT_EQ(w->WriteWordIndex, 1);
  Press(key::F6);
  EXPECT_EQ(w->WriteWordIndex, 3);
}

TEST_F(HintSequenceTest, InTestModeTheFinishingStepWritesNothingAndEverySmallStepCosts) {
  OpenOn(4, Lesson(), 1, /*test=*/true);
  P7(32).setVisible(true);  // the hint button's first-use tip
  for (int n = 1; n <= 5; ++n) Press(key::F6);
  // Four small steps at 3 and the whole word at 15.
  EXPECT_EQ(Score(), u"73");
  EXPECT_EQ(SmallHints(), u"4");
  Press(key::F6);
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_TRUE(dc().WriteWordLine[1].Visible());
  EXPECT_EQ(hn().HintWordCount, 1);
  EXPECT_FALSE(P7(32).Visible());
  EXPECT_EQ(Score(), u"73");
}

TEST_F(HintSequenceTest, ThePopupWidensToALongMeaningAndNarrowsOnlyAtTheNextBlank) {
  OpenOn(4, {{u"elephant is here."}});
  EXPECT_EQ(Popup().Width(), 1860);
  Press(key::F1);
  const double wide = Popup().Width();
  EXPECT_GT(wide, 1860);
  const Label& meaning = hn().CueChineseLabel;
  EXPECT_EQ(hn().CueOrderPicture[1].Width(), meaning.Left() + meaning.Width() + 185);
  EXPECT_EQ(wide, 525 + meaning.Left() + meaning.Width() + 185 + 15);
  // Shorter hints after it leave the width alone.
  Press(key::F2);
  Press(key::F5);
  EXPECT_EQ(Popup().Width(), wide);
  EXPECT_EQ(hn().Shape1.Width(), wide);
  Press(key::F5);  // the word is written: the next blank resets the popup
  EXPECT_EQ(Popup().Width(), 1860);
  EXPECT_EQ(Row(kMeaningRow), u"(F1)");
}

TEST_F(HintSequenceTest, APopupPastTheRightEdgeMovesBackInside) {
  OpenOn(4, Lesson());
  w->Form1.setWidth(4000);
  Press(key::F1);
  EXPECT_EQ(Popup().Left() + Popup().Width(), 4000 - 180);
}

TEST_F(HintSequenceTest, AnOrderThatIsNeitherOneNorTwoGivesTheFirstOrder) {
  w->CueOrderMode = 2;
  hn().WriteCueOrder();
  w->CueOrderMode = 7;  // as a settings file of another kind may hold
  hn().WriteCueOrder();
  EXPECT_EQ(hn().CueOrderPicture[kMeaningRow].Top(), 60);
  EXPECT_EQ(hn().CueOrderPicture[kReadingRow].Top(), 900);
  OpenOn(4, Lesson());
  Press(key::F6);
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  for (int row : {kLettersRow, kReadingRow, kPhoneticRow, kWordRow})
    EXPECT_EQ(Row(row), Hints::RestCaption(row)) << row;
  EXPECT_TRUE(hn().CueOrderNum[0].Checked());
}

// Sentence recall: the word is the one last clicked; the keys cost nothing.
class RecallHintsTest : public HintsFixture {
 protected:
  void OpenRecall(int word) {
    Write(1, Lesson());
    w->ModeIndex = 8;
    Open(1);
    w->screens.ModeSelect();
    w->CueWordIndex = word;
  }
};

TEST_F(RecallHintsTest, TheMeaningKeyFillsAClosedPopupWithoutOpeningItAndTheLetterKeyOpensIt) {
  OpenRecall(1);
  Press(key::F1);
  EXPECT_FALSE(Popup().Visible());
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  Press(key::F2);
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  EXPECT_EQ(Row(kLettersRow), u"c");
  EXPECT_EQ(Score(), u"100");
}

TEST_F(RecallHintsTest, F5TwiceShowsTheWordThenUncoversItInTheSentence) {
  OpenRecall(3);
  Press(key::F5);
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kWordRow), u"is");
  EXPECT_EQ(Score(), u"100");
  host.sounds().clear();
  Press(key::F5);
  EXPECT_FALSE(Popup().Visible());
  EXPECT_EQ(LastSound(), SoundPath(u"MouUp.wav"));
  EXPECT_EQ(w->drills.ClickWordLabel[3].ForeColor(), platform::ui::kBlack);
  EXPECT_FALSE(w->drills.ClickWordLine[3].Visible());
}

TEST_F(RecallHintsTest, AWordIndexTheSentenceLacksGetsNoHint) {
  // The index of a word of a longer sentence, or of a space.
  for (int index : {9, 2, 0}) {
    SCOPED_TRACE(index);
    OpenRecall(index);
    const double width = Popup().Width();
    for (int n = 1; n <= 5; ++n) Press(key::F1 + n - 1);
    EXPECT_FALSE(Popup().Visible());
    EXPECT_EQ(Row(kMeaningRow), u"(F1)");
    EXPECT_EQ(Popup().Width(), width);
  }
}

}  // namespace
}  // namespace hints

namespace hints {
namespace {

// Reverse dictation: the target blank's word, the popup by the typing box.
class ReverseHintsTest : public testing::HintsFixture {
 protected:
  void OpenReverse(bool test = false) {
    Write(1, Lesson());
    w->WriteTestMode = test ? 1 : 0;
    w->WriteMode = 5;
    w->ModeIndex = 11;
    Open(1);
    host.sounds().clear();
  }
  Label& Blank(int i) { return dc().BackLabel[i]; }
};

TEST_F(ReverseHintsTest, F5TwiceShowsTheWordInItsBlankThenAcceptsIt) {
  OpenReverse();
  ASSERT_EQ(w->BackWordIndex, 1);
  Press(key::F5);
  EXPECT_EQ(Row(kWordRow), u"cat");
  EXPECT_EQ(Blank(1).ForeColor(), platform::ui::kBlack);
  EXPECT_EQ(Popup().Left(), P7(3).Left() + 5200);
  EXPECT_EQ(Score(), u"85");
  Press(key::F5);
  EXPECT_EQ(Blank(1).BackColor(), platform::ui::kWhite);
  EXPECT_EQ(w->BackWordIndex, 3);
  EXPECT_EQ(LastSound(), SoundPath(u"WordRight.wav"));
}

TEST_F(ReverseHintsTest, SmallHintKeysCostInPracticeAndTheReadingLeavesTheWidth) {
  OpenReverse();
  Press(key::F3);
  EXPECT_EQ(Popup().Width(), 1860);
  EXPECT_EQ(Row(kReadingRow), u"复读");
  Press(key::F1);
  Press(key::F4);
  EXPECT_EQ(Score(), u"91");
  EXPECT_EQ(SmallHints(), u"3");
  EXPECT_TRUE(dc().BackWordPointer.Visible());
}

TEST_F(ReverseHintsTest, InTestModeF6AtAFinishedSentenceGoesOnAndAfterAllRowsChangesNothing) {
  OpenReverse(/*test=*/true);
  for (int n = 1; n <= 5; ++n) Press(key::F1 + n - 1);
  const Str score = Score();
  Press(key::F6);
  Press(key::F6);
  EXPECT_EQ(w->BackWordIndex, 1);
  EXPECT_EQ(Score(), score);
  P7(2).setVisible(true);  // the sentence is done
  Press(key::F6);
  EXPECT_EQ(w->CurrentSenIndex, 2);
}

}  // namespace
}  // namespace hints
