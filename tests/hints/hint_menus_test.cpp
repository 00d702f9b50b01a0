// The hint items of the dictation menus, the automatic hints they switch,
// the rows of the popup clicked, and word-order dictation's hint button.
#include "hints_fixture.h"

namespace hints {
namespace {

using testing::HintsFixture;
namespace key = platform::ui::key;

class HintMenusTest : public HintsFixture {
 protected:
  platform::ui::Menu& AutoSwitch() { return w->settingsMenus.OpenAutoCue; }
};

TEST_F(HintMenusTest, AnOrderPickedInEitherMenuChecksBothAndRestacksAnOpenPopup) {
  OpenOn(4, Lesson());
  Press(key::F1);
  ASSERT_TRUE(Popup().Visible());
  hn().BackOrderNum[1].Pick();
  EXPECT_EQ(w->CueOrderMode, 2);
  EXPECT_TRUE(hn().CueOrderNum[1].Checked());
  EXPECT_FALSE(hn().CueOrderNum[0].Checked());
  EXPECT_TRUE(hn().BackOrderNum[1].Checked());
  EXPECT_FALSE(hn().BackOrderNum[0].Checked());
  EXPECT_EQ(hn().CueOrderPicture[kReadingRow].Top(), 60);
  EXPECT_EQ(hn().CueOrderPicture[kMeaningRow].Top(), 1320);
  EXPECT_EQ(Row(kMeaningRow), Meaning());  // the given row stays given
  hn().CueOrderNum[0].Pick();
  EXPECT_EQ(w->CueOrderMode, 1);
  EXPECT_TRUE(hn().BackOrderNum[0].Checked());
  EXPECT_FALSE(hn().BackOrderNum[1].Checked());
  EXPECT_EQ(hn().CueOrderPicture[kMeaningRow].Top(), 60);
}

TEST_F(HintMenusTest, TheAutomaticHintsFillTheCheckedKindsAtEachNewBlankAndReadAfter250Ms) {
  auto& m = w->settingsMenus;
  m.CueFrist.setChecked(true);
  m.CueRead.setChecked(true);
  OpenOn(4, Lesson());
  AutoSwitch().Pick();
  EXPECT_EQ(AutoSwitch().Caption(), u"关闭自动提示");
  EXPECT_EQ(w->AutoCueMode, 1);
  EXPECT_TRUE(m.CueOption.Visible());
  host.advance(10);
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kLettersRow), u"c");
  EXPECT_EQ(Row(kReadingRow), u"复读");
  EXPECT_EQ(Row(kMeaningRow), u"(F1)");
  EXPECT_EQ(HeardWord(), u"");  // not yet
  host.advance(250);
  EXPECT_EQ(w->engine.WordPlayer()->URL(), u"\\Word\\c\\cat.wav");
  Type(u"cat ");
  host.advance(20);
  EXPECT_EQ(Row(kLettersRow), u"i");  // one letter again at the new blank
  EXPECT_EQ(Score(), u"100");
  AutoSwitch().Pick();
  EXPECT_EQ(AutoSwitch().Caption(), u"开启自动提示");
  EXPECT_FALSE(Popup().Visible());
  EXPECT_FALSE(m.CueOption.Visible());
}

TEST_F(HintMenusTest, UncheckingAKindPutsItsRowBackAndCheckingItGivesItNow) {
  auto& m = w->settingsMenus;
  OpenOn(4, Lesson());
  Press(key::F1);
  m.CueFrist.Pick();
  EXPECT_TRUE(m.CueFrist.Checked());
  EXPECT_EQ(Row(kLettersRow), u"c");
  m.CueFrist.Pick();
  EXPECT_FALSE(m.CueFrist.Checked());
  EXPECT_EQ(Row(kLettersRow), u"(F2)");
  EXPECT_EQ(hn().CueFristLabel.Top(), 135);
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  m.CueFrist.Pick();
  EXPECT_EQ(Row(kLettersRow), u"ca");
}

TEST_F(HintMenusTest, RowClicksGiveTheirKindAndCostOnlyInTestMode) {
  for (bool test : {false, true}) {
    SCOPED_TRACE(test);
    OpenOn(4, Lesson(), 1, test);
    host.rightClick(dc().WriteWordText);  // opens the popup at rest
    ASSERT_TRUE(Popup().Visible());
    EXPECT_EQ(Row(kMeaningRow), u"(F1)");
    host.click(hn().WordCueImage[kMeaningRow], 50, 50);
    EXPECT_EQ(Row(kMeaningRow), Meaning());
    for (int n = 0; n < 4; ++n) host.click(hn().WordCueImage[kLettersRow], 50, 50);
    EXPECT_EQ(Row(kLettersRow), u"c");  // 1, 2, 3, then 1 letter again
    EXPECT_EQ(Score(), test ? u"85" : u"100");
    // The label's own click: exactly the first letter, the count kept.
    host.click(hn().CueFristLabel);
    host.click(hn().WordCueImage[kLettersRow], 50, 50);
    EXPECT_EQ(Row(kLettersRow), u"ca");
    // The word row: the first left click shows the word, the second writes
    // it in practice and does nothing in test mode.
    host.click(hn().WordCueImage[kWordRow], 50, 50);
    EXPECT_EQ(Row(kWordRow), u"cat");
    EXPECT_EQ(w->FinishTrigger, 9);
    host.click(hn().WordCueImage[kWordRow], 50, 50);
    EXPECT_EQ(w->WriteWordIndex, test ? 1 : 3);
  }
}

TEST_F(HintMenusTest, TheHintButtonHeldShowsTheSentenceAndItsReleaseGivesAStep) {
  OpenOn(4, Lesson());
  platform::ui::Button& hint = dc().WriteCommand[7];
  host.mouseDown(hint, 1, 0, 10, 10);
  host.advance(300);
  platform::ui::TextBox& whole = w->drills.Text1[2];
  EXPECT_TRUE(whole.Visible());
  EXPECT_EQ(whole.Text(), u"cat");
  EXPECT_EQ(Score(), u"30");
  host.mouseUp(hint, 1, 0, 10, 10);
  EXPECT_FALSE(whole.Visible());
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(Row(kMeaningRow), Meaning());
  // The button's own small hint on top of the step, in practice too.
  EXPECT_EQ(Score(), u"27");
  EXPECT_EQ(w->FinishTrigger, 3);
  // A short click gives the next step and no sentence.
  host.click(hint);
  EXPECT_EQ(Row(kLettersRow), u"c");
  EXPECT_EQ(Score(), u"24");
}

}  // namespace
}  // namespace hints
