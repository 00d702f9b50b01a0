// The sentence recall screen: words covered and uncovered by clicks, the
// double click, the bar, the background and the Chinese.
#include "drills_fixture.h"

namespace drills::testing {
namespace {

const platform::ui::Color kGrey = platform::ui::RGB(240, 240, 240);

class RecallTest : public DrillsFixture {
 protected:
  // "Tom has a ball." then "Next one."; the Chinese covered.
  void OpenRecall() {
    Write(1, {Sen(u"Tom has a ball."), Sen(u"Next one.", u"下一句", u"2", u"3")});
    w->ModeIndex = 8;
    w->ClickChineseCheck = 0;
    Open(1);
    w->screens.ModeSelect();
  }
  platform::ui::Label& word(int k) { return dr().ClickWordLabel[k]; }
  bool covered(int k) { return word(k).ForeColor() == word(k).BackColor() && word(k).BackColor() == kGrey; }
  int coveredCount() {
    int n = 0;
    for (int k = 1; k <= w->SenWordCount; ++k) n += covered(k) ? 1 : 0;
    return n;
  }
  static constexpr int kTom = 1, kHas = 3, kA = 5, kBall = 7, kStop = 8;
};

TEST_F(RecallTest, ANewSentenceCoversItsWordsOnlyAndAClickTogglesOne) {
  OpenRecall();
  EXPECT_EQ(coveredCount(), 4);
  EXPECT_FALSE(covered(kStop));
  EXPECT_TRUE(dr().ClickWordLine[kTom].Visible());
  host.sounds().clear();
  host.click(word(kHas));
  EXPECT_FALSE(covered(kHas));
  EXPECT_EQ(word(kHas).ForeColor(), platform::ui::kBlack);
  EXPECT_FALSE(dr().ClickWordLine[kHas].Visible());
  EXPECT_EQ(host.sounds().paths().size(), 2u);
  EXPECT_EQ(lastSound(), u"MouUp.wav");
  EXPECT_EQ(currentWord(), u"has");  // the clicked word is the hints' word
  host.click(word(kHas));
  EXPECT_TRUE(covered(kHas));
}

TEST_F(RecallTest, ADoubleClickShowsTheSentenceAndOnAFullyShownOneCoversItAgain) {
  OpenRecall();
  host.click(word(kTom));  // one word shown, three covered
  host.doubleClick(word(kHas));
  EXPECT_TRUE(covered(kHas));  // the two releases toggled it twice
  host.advance(199);
  EXPECT_EQ(coveredCount(), 3);
  host.advance(1);
  EXPECT_EQ(coveredCount(), 0);
  EXPECT_EQ(word(kHas).BackColor(), platform::ui::kWhite);

  host.doubleClick(word(kA));
  host.advance(200);
  EXPECT_EQ(coveredCount(), 4);  // everything covered again

  // A right release cancels the pending show.
  host.doubleClick(word(kA));
  host.rightClick(word(kBall));
  host.advance(300);
  EXPECT_EQ(coveredCount(), 4);
  EXPECT_TRUE(w->hints.WordCuePicture.Visible());
}

TEST_F(RecallTest, ShowAllTwiceGoesOnAndTheBackgroundGoesOnOnlyWhenNothingIsCovered) {
  OpenRecall();
  ls().AutoNextLesson.setChecked(false);
  host.click(dr().ClickWordModePicture);
  EXPECT_EQ(w->CurrentSenIndex, 1);  // words still covered
  host.click(dr().ClickWordModeCommand[2]);  // "全显"
  EXPECT_EQ(coveredCount(), 0);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  host.click(dr().ClickWordModeCommand[2]);
  EXPECT_EQ(w->CurrentSenIndex, 2);

  for (int k = 1; k <= w->SenWordCount; ++k)
    if (covered(k)) host.click(word(k));
  host.rightClick(word(1));  // the hint popup open: a background click only closes it
  host.click(dr().ClickWordModePicture);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(w->hints.WordCuePicture.Visible());
  host.click(dr().ClickWordModePicture);
  EXPECT_EQ(w->CurrentSenIndex, 1);  // the last sentence goes back to the first
}

TEST_F(RecallTest, TheChineseButtonShowsThenGoesOnAndTheSettingMovesReset) {
  OpenRecall();
  ASSERT_EQ(w->ClickChineseCheck, 0);
  EXPECT_FALSE(dr().ClickWordChineseLabel.Visible());
  EXPECT_TRUE(dr().RecallChineseMask.Visible());
  host.click(dr().ClickWordModeCommand[3]);  // "中文"
  EXPECT_TRUE(dr().ClickWordChineseLabel.Visible());
  EXPECT_FALSE(dr().RecallChineseMask.Visible());
  host.click(dr().ClickWordModeCommand[3]);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(dr().ClickWordChineseLabel.Visible());

  host.pick(dr().ClickSetChinese);
  EXPECT_EQ(dr().ClickSetChinese.Caption(), u"隐藏中文");
  EXPECT_TRUE(dr().ClickWordChineseLabel.Visible());
  EXPECT_EQ(dr().WordRestCommand.Left(), 5115);
  host.pick(dr().ClickSetChinese);
  EXPECT_EQ(dr().ClickSetChinese.Caption(), u"显示中文");
  EXPECT_EQ(dr().WordRestCommand.Left(), 6390);
}

TEST_F(RecallTest, ResetCoversEveryWordAgainAndTheFirstSentencesBackButtonOnlyTells) {
  OpenRecall();
  host.click(dr().ClickWordModeCommand[2]);
  host.click(dr().WordRestCommand);
  EXPECT_EQ(coveredCount(), 4);
  EXPECT_FALSE(covered(kStop));
  EXPECT_TRUE(dr().ClickWordModeCommand[1].Visible());
  host.click(dr().ClickWordModeCommand[1]);
  EXPECT_TRUE(w->screens.FirstSenNotice().Visible());
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

TEST_F(RecallTest, RightClicksOpenTheHintPopupUnderTheWordAndStepThroughItsHintsToTheWord) {
  WriteBytes(u"\\Word\\b\\ball.wav", "wav");
  host.setMediaLength(u"\\Word\\b\\ball.wav", 0.5);
  OpenRecall();
  w->Form1.Move(0, 0, 12090, 8550);  // room for the popup right of every word
  hints::Hints& hn = w->hints;
  auto rightClick = [&](int k) {
    host.mouseDown(word(k), 2, 0, 10, 10);
    host.mouseUp(word(k), 2, 0, 10, 10);
  };
  auto atRest = [&] {
    for (int row = 1; row <= 5; ++row)
      if (hn.RowLabel(row).Caption() != hints::Hints::RestCaption(row)) return false;
    return true;
  };
  rightClick(kBall);
  ASSERT_TRUE(hn.WordCuePicture.Visible());
  EXPECT_TRUE(atRest());
  EXPECT_EQ(hn.WordCuePicture.Left(), word(kBall).Left() + 3050);
  EXPECT_EQ(hn.WordCuePicture.Top(), word(kBall).Top() + word(kBall).Height() + 1045);

  // The same word again: one hint more at each click, in the hint order.
  rightClick(kBall);
  EXPECT_EQ(hn.RowLabel(hints::kMeaningRow).Caption(), w->words.card.WordChineseTextLabel.Caption());
  EXPECT_EQ(hn.RowLabel(hints::kLettersRow).Caption(), u"(F2)");
  rightClick(kBall);
  EXPECT_EQ(hn.RowLabel(hints::kLettersRow).Caption(), u"b");

  // Another word opens it afresh, at rest, under that word.
  rightClick(kHas);
  EXPECT_TRUE(hn.WordCuePicture.Visible());
  EXPECT_TRUE(atRest());
  EXPECT_EQ(hn.WordCuePicture.Left(), word(kHas).Left() + 3050);

  // Through every hint of "ball": after the whole word it stands uncovered.
  rightClick(kBall);
  for (int n = 1; n <= 5; ++n) rightClick(kBall);
  EXPECT_EQ(hn.RowLabel(hints::kWordRow).Caption(), u"ball");
  EXPECT_TRUE(covered(kBall));
  rightClick(kBall);
  EXPECT_FALSE(hn.WordCuePicture.Visible());
  EXPECT_FALSE(covered(kBall));
  EXPECT_TRUE(covered(kHas));
}

}  // namespace
}  // namespace drills::testing
