// Reverse dictation: the heard words typed in any order, the word-by-word
// check, confirming, the sentence banner, the test-mode score, and the
// screen's mouse, target moves and hint button.
#include <functional>

#include "dictation/results_text.h"
#include "dictation_fixture.h"
#include "lesson/lesson_text.h"

namespace dictation {
namespace {

using lesson::testing::Sen;
using platform::ui::RGB;
using testing::DictationFixture;

constexpr platform::ui::Color kGrey = RGB(240, 240, 240);

class ReverseTest : public DictationFixture {
 protected:
  // Tokens: I 1, went 3, to 5, the 7, dog 9, "." 10.
  std::vector<Sen> Lesson() { return {{u"I went to the dog."}, {u"Help he said."}}; }
  platform::ui::Label& Back(int i) { return dc().BackLabel[i]; }
  bool Hidden(int i) { return Back(i).BackColor() == kGrey; }
  Str Box() { return dc().BackText.Text(); }
  Str SenBanner() { return L1(64).Caption(); }
  bool WordDone() { return P7(6).Visible(); }
};

TEST_F(ReverseTest, AWordIsAcceptedByItsPrintedFormInAnyCaseAndConfirmedWithSpace) {
  OpenOn(11, Lesson());
  EXPECT_EQ(w->BackWordIndex, 1);
  Type(u"THE");
  EXPECT_EQ(w->BackWordIndex, 7);
  EXPECT_TRUE(WordDone());
  EXPECT_TRUE(Hidden(7));
  Type(u" ");
  EXPECT_FALSE(Hidden(7));
  EXPECT_EQ(Back(7).ForeColor(), platform::ui::kBlack);
  EXPECT_EQ(Box(), u"");
  EXPECT_FALSE(dc().BackWordPointer.Visible());
  EXPECT_EQ(w->BackWordIndex, 1);  // back to the first blank
  EXPECT_TRUE(Played(u"WordRight.wav"));
  // The head word is not the word: "go" is not "went", and the target stays.
  Type(u"go");
  EXPECT_FALSE(WordDone());
  EXPECT_EQ(Box(), u"go");
  EXPECT_EQ(w->BackWordIndex, 1);
}

TEST_F(ReverseTest, TheTargetFollowsTheLettersAndAWholeWordWins) {
  OpenOn(11, Lesson(), 2);  // Help 1, he 3, said 5
  Type(u"hel");
  EXPECT_EQ(w->BackWordIndex, 1);
  EXPECT_FALSE(WordDone());
  dc().BackText.setText(u"");
  Type(u"he");
  EXPECT_EQ(w->BackWordIndex, 3);
  EXPECT_TRUE(WordDone());
}

TEST_F(ReverseTest, AWrongWordIsCountedAtItsEndCharacterOnly) {
  OpenOn(11, Lesson());
  Type(u"d");
  ASSERT_EQ(w->BackWordIndex, 9);
  Type(u"go ");
  EXPECT_EQ(Box(), u"dgo");
  EXPECT_EQ(dc().BackText.SelStart(), 1);
  EXPECT_EQ(dc().BackText.SelLength(), 2);
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"1");
  EXPECT_EQ(w->wnt, 1);
  EXPECT_TRUE(Played(u"Wrong.wav"));
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");  // practice: counted, not charged

  dc().BackText.setText(u"");
  Type(u"do ");  // shorter than the word: left alone
  EXPECT_EQ(Box(), u"do ");
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"1");

  dc().BackText.setText(u"");
  Type(u" ");  // a leading space never stays
  EXPECT_EQ(Box(), u"");
}

TEST_F(ReverseTest, TheLastWordShowsTheSentenceBannerOfHowItWasDone) {
  OpenOn(11, Lesson());
  Type(u"i went to the dog ");
  EXPECT_TRUE(P7(2).Visible());
  EXPECT_EQ(SenBanner(), u"句子拼写完成，请按空格键进入下一句，或按F12键重做");
  EXPECT_EQ(w->BackWordIndex, w->SenWordCount + 1);

  OpenOn(11, Lesson(), 2);
  ls().AutoNextLesson.setChecked(true);
  Type(u"help he said ");
  EXPECT_EQ(SenBanner(), u"句子拼写完成，当前句为最后一句，按空格键将进入下一课，按F12键可以重做");
}

TEST_F(ReverseTest, NothingIsAcceptedPastTheLastWord) {
  // The second sentence is shorter: the labels after its last token keep
  // the first sentence's captions and its grey.
  OpenOn(11, {{u"Aa bb cc dd ee."}, {u"Go."}});
  ASSERT_TRUE(host.click(dc().BackModeCommand[2]));
  ASSERT_EQ(w->CurrentSenIndex, 2);
  ASSERT_EQ(Back(3).Caption(), u"bb");
  Type(u"go ");
  ASSERT_TRUE(P7(2).Visible());
  host.sounds().clear();
  Type(u"bb");
  EXPECT_FALSE(WordDone());
  Type(u" ");
  EXPECT_FALSE(Played(u"WordRight.wav"));
  EXPECT_EQ(w->BackWordIndex, w->SenWordCount + 1);
}

TEST_F(ReverseTest, ResetBlanksTheSentenceAndTheScoreAgain) {
  OpenOn(11, Lesson());
  Type(u"i went ");
  Type(u"xxx ");
  ASSERT_FALSE(Hidden(1));
  host.click(dc().BackModeCommand[5]);
  for (int i : {1, 3, 5, 7, 9}) EXPECT_TRUE(Hidden(i)) << i;
  EXPECT_EQ(Back(10).BackColor(), w->screens.ModeShape[8].FillColor());
  EXPECT_EQ(dc().WrongCountLabel.Caption(), u"0");
  EXPECT_EQ(w->BackWordIndex, 1);
  EXPECT_FALSE(w->BackSpecified);
}

TEST_F(ReverseTest, TheBoxClickRevealsThenConfirmsInPracticeAndIsRefusedInTest) {
  OpenOn(11, Lesson());
  host.click(dc().BackText);
  EXPECT_EQ(Box(), u"I");
  EXPECT_TRUE(WordDone());
  host.click(dc().BackText);
  EXPECT_FALSE(Hidden(1));
  EXPECT_EQ(w->FinishTrigger, 6);

  OpenOn(11, Lesson(), 1, true);
  host.click(dc().BackText);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"测试模式下请使用键盘进行输入");
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(Box(), u"");
  EXPECT_TRUE(Hidden(1));
}

TEST_F(ReverseTest, AClickOnABlankMakesItTheTargetAndTheArrowsMoveIt) {
  OpenOn(11, Lesson());
  host.click(Back(5));
  EXPECT_TRUE(w->BackSpecified);
  EXPECT_EQ(w->BackWordIndex, 5);
  EXPECT_EQ(dc().BackInputLabel.Caption(), u"在此输入指定的单词：");
  // In the specified way typing does not move the target.
  Type(u"do");
  EXPECT_EQ(w->BackWordIndex, 5);
  dc().OrderPointNext();
  EXPECT_EQ(w->BackWordIndex, 7);
  dc().OrderPointBack();
  dc().OrderPointBack();
  EXPECT_EQ(w->BackWordIndex, 3);
  // With the pointer hidden a move only shows it.
  dc().BackWordPointer.setVisible(false);
  dc().OrderPointBack();
  EXPECT_EQ(w->BackWordIndex, 3);
  EXPECT_TRUE(dc().BackWordPointer.Visible());
}

// The target's mark is the window's small panel 24, a green square of 60 by
// 60 in the screen's page, centred under the target word just below it; the
// arrow keys move it with the target, and a hint key shows it.
TEST_F(ReverseTest, TheTargetsMarkIsAGreenSquareUnderItsWord) {
  OpenOn(11, Lesson());
  const double d = w->DpiRatio;
  auto& mark = dc().BackWordPointer;
  EXPECT_EQ(&mark, &P7(24));
  EXPECT_EQ(mark.Parent(), &dc().BackModePicture);
  EXPECT_EQ(mark.BackColor(), RGB(60, 204, 60));
  EXPECT_DOUBLE_EQ(mark.Width(), 60 * d);
  EXPECT_DOUBLE_EQ(mark.Height(), 60 * d);
  auto under = [&](int i) {
    const platform::ui::Label& l = Back(i);
    return mark.IsShown() && mark.Left() == l.Left() + l.Width() / 2 - 30 * d &&
           mark.Top() == l.Top() + l.Height() + 15 * d;
  };
  constexpr int kRight = 39, kLeft = 37, kF1 = 112;
  host.pressKey(w->Form1, kRight);  // shows it at the first blank
  EXPECT_TRUE(under(1));
  host.pressKey(w->Form1, kRight);
  EXPECT_EQ(w->BackWordIndex, 3);
  EXPECT_TRUE(under(3));
  host.pressKey(w->Form1, kRight);
  EXPECT_TRUE(under(5));
  host.pressKey(w->Form1, kLeft);
  EXPECT_TRUE(under(3));
  mark.setVisible(false);
  host.pressKey(w->Form1, kF1);
  EXPECT_TRUE(under(3));
}

// The keys that end or give up a target hide its mark; Backspace in an
// empty box shows it again only where the learner chose the target.
TEST_F(ReverseTest, TheKeysHideTheMarkWhereTheyEndTheTarget) {
  constexpr int kBack = 8, kSpace = 32, kF5 = 116;
  struct Case {
    const char* what;
    std::function<void()> act;
    bool shown;
  };
  const Case cases[] = {
      {"a right word, then Backspace: the word is typed again",
       [&] {
         Type(u"the");
         ASSERT_TRUE(WordDone());
         host.pressKey(w->Form1, kBack);
         EXPECT_EQ(Box(), u"");
       },
       false},
      {"Backspace in the empty box of a chosen target",
       [&] {
         host.click(Back(5));
         host.pressKey(w->Form1, kBack);
       },
       true},
      {"Backspace in the empty box of a target the typing follows",
       [&] {
         host.pressKey(w->Form1, 39);  // Right shows the mark
         dc().BackToRest();
         host.pressKey(w->Form1, kBack);
       },
       false},
      {"F5 twice: the word is shown, then taken",
       [&] {
         host.pressKey(w->Form1, kF5);
         host.pressKey(w->Form1, kF5);
       },
       false},
      {"the sentence done, then Space",
       [&] {
         Type(u"i went to the dog ");
         ASSERT_TRUE(P7(2).Visible());
         host.pressKey(w->Form1, kSpace);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOn(11, Lesson());
    c.act();
    EXPECT_EQ(dc().BackWordPointer.Visible(), c.shown);
  }
}

TEST_F(ReverseTest, RightClicksOpenTheHintPopupAtRestUnderTheBlank) {
  OpenOn(11, Lesson());
  auto& popup = w->hints.WordCuePicture;
  host.rightClick(Back(3));
  EXPECT_TRUE(popup.Visible());
  EXPECT_EQ(w->BackWordIndex, 3);
  EXPECT_EQ(w->CueStep, 0);
  host.rightClick(Back(3));  // the same blank again: the next step
  EXPECT_EQ(w->CueStep, 1);
  host.rightClick(Back(5));  // another: afresh under it
  EXPECT_EQ(w->CueStep, 0);
  EXPECT_EQ(w->BackWordIndex, 5);
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");  // opening charges nothing
}

TEST_F(ReverseTest, HoldingTheHintButtonPeeksUntilTheNextWordIsConfirmed) {
  OpenOn(11, Lesson());
  auto& hint = dc().BackModeCommand[4];
  host.mouseDown(hint, 1, 0, 1, 1);
  host.advance(250);
  host.mouseUp(hint, 1, 0, 1, 1);
  host.advance(100);
  EXPECT_EQ(Back(9).ForeColor(), kGrey);  // released in time: no peek
  EXPECT_EQ(dc().NextCueCountLabel.Caption(), u"1");  // the button's own extra charge
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"97");

  host.mouseDown(hint, 1, 0, 1, 1);
  host.advance(300);
  host.mouseUp(hint, 1, 0, 1, 1);
  EXPECT_EQ(Back(9).ForeColor(), platform::ui::kBlack);
  Type(u"i ");
  EXPECT_EQ(Back(9).ForeColor(), kGrey);
}

// The test mode: the wrong-word charge by sentence length, the pass mark and
// what a pass writes.
TEST_F(ReverseTest, AWrongWordCostsBySentenceLengthInTestModeOnly) {
  const std::pair<int, Str> cases[] = {{5, u"90"}, {6, u"95"}, {10, u"95"}, {11, u"97"}};
  for (const auto& [words, score] : cases) {
    Str english;
    for (int k = 0; k < words; ++k) english += Str(k ? u" " : u"") + u"w" + Str(1, static_cast<char16_t>(u'a' + k));
    OpenOn(11, {{english + u"."}, {u"Go."}}, 1, true);
    Type(u"xx,");
    EXPECT_EQ(dc().SenFractionLabel.Caption(), score) << words;
    EXPECT_EQ(dc().WrongCountLabel.Caption(), u"1") << words;
  }
}

TEST_F(ReverseTest, AScoreAtThePassMarkPassesAndBelowItFails) {
  OpenOn(11, Lesson(), 1, true, 90);
  Type(u"xx,");
  Type(u"i went to the dog ");
  EXPECT_EQ(SenBanner(), u"您的本句得分为90分，恭喜您已完成本句听写，请按空格键进入下一句");
  EXPECT_TRUE(P7(42).Visible());
  EXPECT_TRUE(lesson::IsPassed(Record(1)));
  EXPECT_TRUE(LessonFile().find(Record(1)) != Str::npos);
  EXPECT_EQ(L1(27).Caption(), u"1 / 2");

  OpenOn(11, Lesson(), 2, true, 100);
  Type(u"xxxx,");  // as long as "Help"
  Type(u"help he said ");
  EXPECT_EQ(SenBanner(), u"您的本句得分为90分，低于设定的过关分数100分，您未能过关，请按空格键重做当前句子");
  EXPECT_TRUE(Played(u"SenWrong.wav"));
  EXPECT_FALSE(lesson::IsPassed(Record(2)));
}

// The score the charges leave is decided against the pass mark, with no
// floor: wrong words and hints together, and whole-sentence reveals past 0.
TEST_F(ReverseTest, TheScoreTheChargesLeaveIsDecidedAgainstThePassMark) {
  namespace key = platform::ui::key;
  struct Case {
    const char* why;
    int wrongs;
    std::vector<int> keys;  // hint keys pressed before the words are typed
    int pass;
    Str banner;
  };
  const Case cases[] = {
      {"two wrong words and a small hint on five words", 2, {key::F1}, 80,
       u"您的本句得分为77分，低于设定的过关分数80分，您未能过关，请按空格键重做当前句子"},
      {"two whole-sentence reveals", 0, {key::F10, key::F10}, 60,
       u"您的本句得分为-40分，低于设定的过关分数60分，您未能过关，请按空格键重做当前句子"},
      {"a small hint, at the pass mark", 0, {key::F1}, 97,
       u"您的本句得分为97分，恭喜您已完成本句听写，请按空格键进入下一句"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    OpenOn(11, Lesson(), 1, true, c.pass);
    for (int k = 0; k < c.wrongs; ++k) {
      Type(u"xx,");
      dc().BackText.setText(u"");
    }
    for (int k : c.keys) host.pressKey(w->Form1, k);
    w->hints.WordCuePicture.setVisible(false);
    host.focus(dc().BackText);
    Type(u"i went to the dog ");
    EXPECT_EQ(SenBanner(), c.banner);
    EXPECT_EQ(lesson::IsPassed(Record(1)), c.banner.find(u"恭喜") != Str::npos);
  }
}

TEST_F(ReverseTest, APassedSentenceIsNotScoredAgain) {
  std::vector<Sen> lesson = Lesson();
  lesson[0].done = u"1";
  OpenOn(11, lesson, 1, true);
  const Str before = LessonFile();
  Type(u"xx,");
  Type(u"i went to the dog ");
  EXPECT_EQ(SenBanner(), u"句子拼写完成，请按空格键进入下一句，或按F12键重做");
  EXPECT_EQ(LessonFile(), before);
}

TEST_F(ReverseTest, TheLastPassStarsTheLessonAndOpensTheResults) {
  std::vector<Sen> lesson = Lesson();
  lesson[1].done = u"1";
  OpenOn(11, lesson, 1, true);
  const Str title = L1(7).Caption();
  const Str results = u"^☆" + title + u"0^☆" + title + u"^";
  WriteData(lesson::ResultsFilePath(Course()), results);
  w->ResultsText = results;
  Type(u"i went to the dog ");
  EXPECT_EQ(SenBanner(), u"您的本句得分为100分，恭喜您已完成本课听写");
  EXPECT_EQ(ReadData(lesson::ResultsFilePath(Course())), u"^☆" + title + u"0^★" + title + u"^");
  EXPECT_TRUE(dc().ResultsPicture.Visible());
}

// Finished as it is shown, and scored; the sentence's own steps then hide
// the banner that finishing it showed.
TEST_F(ReverseTest, ASentenceWithoutWordsPassesWhenShownWithoutEndlessRepeatsAndItsBannerEndsHidden) {
  OpenOn(11, {{u"Go."}, {u"123 456."}}, 2, true);
  EXPECT_FALSE(P7(2).Visible());
  EXPECT_FALSE(P7(6).Visible());
  EXPECT_TRUE(lesson::IsPassed(Record(2)));
  EXPECT_EQ(w->CurrentSenIndex, 2);
}

}  // namespace
}  // namespace dictation
