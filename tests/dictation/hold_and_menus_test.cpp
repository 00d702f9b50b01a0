// Hold-to-repeat of the fill and delete buttons, the settings menus of the
// dictation screens, and the Ctrl and Shift marks on written words.
#include "dictation_fixture.h"
#include "lesson/lesson_text.h"

namespace dictation {
namespace {

using lesson::testing::Sen;
using testing::DictationFixture;

// Drives buttons and menus through the simulated host, with its clock stepped by hand, and reads
// the outcome from controls, timers and shared window state. Each test opens a lesson on screen 4,
// 7 or 11 first, because that sets the mode and test flags and empties the sound list; typing,
// presses and menu picks follow. Hold tests press and release separately so that time can pass in
// between. On the word-order screen WriteWordIndex tells which word is current, and it moves by
// two since the spaces take the even indexes.
class HoldAndMenusTest : public DictationFixture {
 protected:
  // Word tokens at 1, 3, 5 and 7.
  std::vector<Sen> Lesson() { return {{u"The cat is here."}, {u"It is a dog."}}; }
  app::SettingsMenus& m() { return w->settingsMenus; }
};

// Covers both ways the button steps: a release before 300 ms makes the single step, while a longer
// hold steps on a timer. The index tells them apart, going 1 to 3 on the release and then standing
// still for 500 ms.
TEST_F(HoldAndMenusTest, AClickOfFillMakesOneStepAndAHoldRepeatsEvery50ms) {
  OpenOn(4, Lesson());
  auto& fill = dc().WriteCommand[5];
  host.mouseDown(fill, 1, 0, 1, 1);
  host.advance(299);
  EXPECT_EQ(w->WriteWordIndex, 1);
  host.mouseUp(fill, 1, 0, 1, 1);
  EXPECT_EQ(w->WriteWordIndex, 3);  // the release's step
  host.advance(500);
  EXPECT_EQ(w->WriteWordIndex, 3);

  // This press is never released, so the repeat has to end by itself. The 300 ms mark only arms
  // it: steps come at 350 ms (3 to 5) and 400 ms (5 to 7), and the next one reveals the last word.
  host.mouseDown(fill, 1, 0, 1, 1);
  host.advance(300);
  EXPECT_EQ(w->WriteWordIndex, 3);
  host.advance(50);
  EXPECT_EQ(w->WriteWordIndex, 5);
  host.advance(50);
  EXPECT_EQ(w->WriteWordIndex, 7);
  host.advance(500);  // the last word revealed: the button gives way and the repeat ends
  EXPECT_TRUE(P7(5).Visible());
  EXPECT_FALSE(fill.Enabled());
  EXPECT_FALSE(dc().Timer15.Enabled());
  EXPECT_FALSE(w->NavKeyDown);
}

// Typing three words, each closed by a space, brings the index to 7. Three steps of two lead back
// to 1, and the fourth 50 ms period shows that the index does not drop below the first word.
TEST_F(HoldAndMenusTest, HoldingDeleteStepsBackToTheFirstWordThenStartsTheHints) {
  OpenOn(4, Lesson());
  Type(u"the cat is ");
  auto& del = dc().WriteCommand[6];
  host.mouseDown(del, 1, 0, 1, 1);
  host.advance(300 + 50 * 4);
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_FALSE(del.Enabled());
  EXPECT_FALSE(dc().Timer17.Enabled());
  EXPECT_EQ(w->wnt, 0);
}

// Runs in practice and in test mode, as the sentence costs the same in both: the score falls from
// 100 to 30.
TEST_F(HoldAndMenusTest, TheHintButtonHeld300msShowsTheSentenceUntilItsRelease) {
  for (bool test : {false, true}) {
    SCOPED_TRACE(test ? "test" : "practice");
    OpenOn(4, Lesson(), 1, test);
    Type(u"the ");
    auto& hint = dc().WriteCommand[7];
    platform::ui::TextBox& whole = w->drills.Text1[2];
    host.mouseDown(hint, 1, 0, 1, 1);
    host.advance(299);
    EXPECT_FALSE(whole.Visible());
    EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");
    host.advance(1);
    EXPECT_TRUE(whole.Visible());
    EXPECT_EQ(whole.Text(), u"cat");  // the current blank's word
    EXPECT_FALSE(dc().WriteWordText.Visible());
    // An open blank is hidden by drawing its text in its background colour, so comparing the two
    // colours tells whether it shows. Label 5 is "is", which has not been typed yet.
    EXPECT_NE(dc().WriteWordLabel[5].ForeColor(), dc().WriteWordLabel[5].BackColor()) << "open blanks show";
    EXPECT_EQ(dc().SenFractionLabel.Caption(), u"30");  // the whole sentence's cost
    EXPECT_FALSE(dc().Timer25[0].Enabled());
    host.advance(1000);  // fired once only
    EXPECT_EQ(dc().SenFractionLabel.Caption(), u"30");
    host.mouseUp(hint, 1, 0, 1, 1);
    EXPECT_FALSE(whole.Visible());
    EXPECT_TRUE(dc().WriteWordText.Visible());
    EXPECT_EQ(w->Form1.ActiveControl(), &dc().WriteWordText);
    EXPECT_EQ(dc().WriteWordLabel[5].ForeColor(), dc().WriteWordLabel[5].BackColor()) << "open blanks hidden again";
    // A click shorter than the hold shows no sentence.
    host.mouseDown(hint, 1, 0, 1, 1);
    host.advance(100);
    host.mouseUp(hint, 1, 0, 1, 1);
    // Waits well past the 300 ms threshold, so a hold timer left running by the early release
    // would show the sentence here.
    host.advance(500);
    EXPECT_FALSE(whole.Visible());
    EXPECT_FALSE(dc().Timer25[0].Enabled());
  }
}

TEST_F(HoldAndMenusTest, FreeSpellingFillRepeatsEvery30msUntilReleased) {
  OpenOn(7, Lesson());
  auto& fill = dc().WriteModeCommand[5];
  host.mouseDown(fill, 1, 0, 1, 1);
  // Three 30 ms periods after the threshold give three characters. The 20 periods that follow
  // exceed the 13 characters still to come, so the text must stop growing at its full 16.
  host.advance(300 + 30 * 3);
  EXPECT_EQ(dc().WriteText.Text(), u"The");
  host.advance(30 * 20);  // past the sentence's end it keeps going, doing nothing new
  EXPECT_EQ(dc().WriteText.Text(), u"The cat is here.");
  host.mouseUp(fill, 1, 0, 1, 1);
  EXPECT_FALSE(dc().Timer25[15].Enabled());
  auto& del = dc().WriteModeCommand[4];
  host.mouseDown(del, 1, 0, 1, 1);
  host.advance(300 + 30 * 2);
  host.mouseUp(del, 1, 0, 1, 1);
  // Three characters are gone, 16 down to 13, though the hold lasts only two repeat periods; the
  // press and release account for the third.
  EXPECT_EQ(dc().WriteText.Text(), u"The cat is he");
}

TEST_F(HoldAndMenusTest, TestModeFromEitherMenuSetsBothAndRestartsTheSentence) {
  OpenOn(4, Lesson());
  Type(u"thx");
  // The wrong letter must have cost points first, otherwise the 100 expected after the switch
  // would not prove a restart.
  ASSERT_EQ(dc().SenFractionLabel.Caption(), u"90");
  ASSERT_TRUE(host.pick(m().BackTestSet[1]));
  EXPECT_EQ(w->WriteTestMode, 1);
  for (auto* group : {&m().PenStudySet, &m().BackTestSet}) {
    EXPECT_TRUE((*group)[1].Checked());
    EXPECT_FALSE((*group)[0].Checked());
  }
  for (platform::ui::Menu* item : {&m().WriteSet0, &m().WriteSet6, &m().LookResults, &m().SetBackPass})
    EXPECT_TRUE(item->Visible());
  EXPECT_FALSE(m().OpenAutoCue.Visible());
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_TRUE(P7(27).Visible());

  // Goes back to practice through the other menu, so each menu is shown to update its twin.
  ASSERT_TRUE(host.pick(m().PenStudySet[0]));
  EXPECT_EQ(w->WriteTestMode, 0);
  EXPECT_TRUE(m().BackTestSet[0].Checked());
  for (platform::ui::Menu* item : {&m().WriteSet0, &m().LookTip, &m().LookBackResults})
    EXPECT_FALSE(item->Visible());
  EXPECT_FALSE(P7(35).Visible());
  EXPECT_FALSE(P7(42).Visible());
}

TEST_F(HoldAndMenusTest, APassMarkPickedInOneMenuIsTheOnlyOneCheckedInBoth) {
  OpenOn(4, Lesson());
  ASSERT_TRUE(host.pick(m().PenStudySet[1]));  // the pass marks are the test's
  ASSERT_TRUE(host.pick(m().WriteFraSet[2]));
  EXPECT_EQ(w->SetFraction, 80);
  // Compares all five marks in both menus, so a check left on an earlier choice in either one
  // fails too.
  for (auto* group : {&m().WriteFraSet, &m().SetPass})
    for (int k = 0; k <= 4; ++k) EXPECT_EQ((*group)[k].Checked(), k == 2) << k;
}

TEST_F(HoldAndMenusTest, TheScoringRulesAndTheResultsItems) {
  OpenOn(11, Lesson());
  // Test mode comes first because the scoring and results items are hidden in practice.
  ASSERT_TRUE(host.pick(m().BackTestSet[1]));
  ASSERT_TRUE(host.pick(m().LookTip));
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"评分标准");
  EXPECT_TRUE(host.messageBoxes[0].text.starts_with(u"听写中使用词义、音标等提示一次扣除1-3分"));
  ASSERT_TRUE(host.pick(m().LookBackResults));
  EXPECT_TRUE(dc().ResultsPicture.Visible());
}

// Parked, the banner lies wholly above the typing box's frame, 23 twips
// clear of it.
TEST_F(HoldAndMenusTest, ReadWordAfterSpellingMovesReverseDictationsBanner) {
  OpenOn(11, Lesson());
  // The starting check state is read, not assumed, so both expectations depend on it: checked
  // means parked, unchecked means a top of 535 scaled twips. Picking twice covers both directions
  // and ends where it began.
  const bool was = m().BackReadWord.Checked();
  const double parked = -(P7(6).Height() + 23 * w->DpiRatio);
  host.pick(m().BackReadWord);
  EXPECT_EQ(m().BackReadWord.Checked(), !was);
  EXPECT_DOUBLE_EQ(P7(6).Top(), was ? 535 * w->DpiRatio : parked);
  host.pick(m().BackReadWord);
  EXPECT_DOUBLE_EQ(P7(6).Top(), was ? parked : 535 * w->DpiRatio);
  EXPECT_LT(parked + P7(6).Height(), 0.0);
}

TEST_F(HoldAndMenusTest, TheShowAndHideItemsOfTheChineseAndEnglish) {
  OpenOn(7, Lesson());
  // Set after the lesson is open, so the first pick turns the English on and the second masks it
  // again, with an underscore for each letter and the spaces and full stop kept.
  w->WriteEnglishCheck = 0;
  host.pick(dc().SetEnglishText);
  EXPECT_EQ(dc().RichTextBox2.Text(), u"The cat is here.");
  EXPECT_EQ(dc().RichTextBox2.font().name, u"Arial");
  EXPECT_EQ(dc().SetEnglishText.Caption(), u"隐藏英文");
  host.pick(dc().SetEnglishText);
  EXPECT_EQ(dc().RichTextBox2.Text(), u"___ ___ __ ____.");

  w->BackChineseCheck = 1;
  host.pick(dc().BackSetChinese);
  EXPECT_FALSE(L1(116).Visible());
  EXPECT_TRUE(L1(117).Visible());
  // The caption names what the next pick will do, not the present state.
  EXPECT_EQ(dc().BackSetChinese.Caption(), u"显示中文");
}

TEST_F(HoldAndMenusTest, CtrlAndShiftMarkAWrittenWord) {
  OpenOn(4, Lesson());
  Type(u"the ");
  int imports = 0;
  // Replaces the notebook action with a counter. The lambda refers to a local variable, so it must
  // not be called after this test body ends.
  w->reading.SetNote = [&] { ++imports; };
  // A blank answers nothing.
  host.rightClick(dc().WriteWordLabel[3]);
  // Only "the" has been written, so label 3, "cat", is still a blank and its click must leave the
  // record without a mark.
  EXPECT_EQ(lesson::RecordField(Record(1), 1).find(u"◆"), Str::npos);
  // Ctrl with the right button: the key-word mark.
  w->SenSetWord = w->CtrlDown = true;
  host.rightClick(dc().WriteWordLabel[1]);
  EXPECT_NE(Record(1).find(u"The$the$◆"), Str::npos);
  EXPECT_TRUE(w->words.WordPicture.Visible());
  // Shift with the left button: the sentence into the notebook.
  w->SenSetWord = w->CtrlDown = false;
  w->ShiftDown = true;
  host.click(dc().WriteWordLabel[1]);
  // Exactly one call also shows that neither right click before it reached the notebook.
  EXPECT_EQ(imports, 1);
}

}  // namespace
}  // namespace dictation
