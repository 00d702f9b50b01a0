// The test mode of word-order dictation: the score against the pass mark,
// the passed flag in the lesson file, the progress, the lesson's star and
// the faults around them (endless skipping, unescaped notes, failed writes).
#include "dictation/results_text.h"
#include "lesson/lesson_text.h"
#include "dictation_fixture.h"

namespace dictation {
namespace {

using testing::DictationFixture;
using lesson::testing::Sen;

class SentenceScoreTest : public DictationFixture {
 protected:
  // The dictation tab clicked, showing as the tab of the style `mode` (the
  // style's own pick shows it so).
  bool ClickDictationTab(int mode) {
    for (int style : {4, 7, 11}) w->screens.TabImage[style].setVisible(style == mode);
    w->WriteMode = mode == 4 ? 2 : mode == 11 ? 5 : 1;
    return host.click(w->screens.TabImage[mode]);
  }
  std::vector<Sen> Lesson() { return {{u"The cat is here."}, {u"It is a dog."}}; }
  // Types the first sentence with `wrongs` wrong words on the way.
  void TypeFirst(int wrongs) {
    for (int k = 0; k < wrongs; ++k) Type(u"xxx\b");  // full length and wrong: one count
    Type(u"the cat is here ");
  }
};

TEST_F(SentenceScoreTest, AScoreAtThePassMarkPassesAndIsWritten) {
  OpenOn(4, Lesson(), 1, true, 80);
  TypeFirst(2);
  EXPECT_EQ(Banner(), u"您的本句得分为80分，恭喜您已完成本句听写，请按空格键进入下一句");
  EXPECT_EQ(w->S4, u"1");
  EXPECT_TRUE(P7(35).Visible());
  EXPECT_TRUE(lesson::IsPassed(Record(1)));
  EXPECT_TRUE(LessonFile().find(Record(1)) != Str::npos);
  EXPECT_EQ(ls().WriteCountLabel.Caption(), u"1");
  EXPECT_EQ(L1(27).Caption(), u"1 / 2");
  EXPECT_FALSE(dc().ResultsPicture.Visible());  // another sentence is still to pass
}

TEST_F(SentenceScoreTest, ABelowMarkScoreFailsWritesNothingAndSpaceStartsAgain) {
  OpenOn(4, Lesson(), 1, true, 80);
  const Str before = LessonFile();
  TypeFirst(3);
  EXPECT_EQ(Banner(), u"您的本句得分为70分，低于设定的过关分数80分，您未能过关，请按空格键重做当前句子");
  EXPECT_TRUE(Played(u"SenWrong.wav"));
  EXPECT_EQ(w->S4, u"");
  EXPECT_EQ(LessonFile(), before);
  dc().WriteSpaceOnBanner();
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_EQ(dc().SenFractionLabel.Caption(), u"100");
}

TEST_F(SentenceScoreTest, ThePassedNoteIsStoredWithoutTheRecordsSeparators) {
  OpenOn(4, Lesson(), 1, true, 60);
  w->reading.SenNoteText.setText(u"a#b*c^d$e~f\r\ng");
  TypeFirst(0);
  EXPECT_EQ(lesson::RecordField(Record(1), 5), u"a＃b＊c＾d＄e～f g");
  EXPECT_EQ(lesson::RecordField(Record(1), 6), u"1");
  // The lesson still reads back as two sentences.
  EXPECT_EQ(lesson::RecordField(Record(1), 3), u"1.5");
  EXPECT_EQ(ls().SenCountLabel.Caption(), u"2");
}

TEST_F(SentenceScoreTest, TheLastPassStarsTheLessonAndOpensTheResults) {
  std::vector<Sen> lesson = Lesson();
  lesson[1].done = u"1";
  OpenOn(4, lesson, 1, true, 80);
  const Str titleNow = L1(7).Caption();
  ASSERT_FALSE(titleNow.empty());
  // Another lesson's title begins with this one's.
  WriteData(lesson::ResultsFilePath(Course()), u"^☆" + titleNow + u"0^☆" + titleNow + u"^x^");
  w->ResultsText = u"^☆" + titleNow + u"0^☆" + titleNow + u"^x^";
  TypeFirst(0);
  EXPECT_EQ(Banner(), u"您的本句得分为100分，恭喜您已完成本课听写");
  EXPECT_EQ(ReadData(lesson::ResultsFilePath(Course())), u"^☆" + titleNow + u"0^★" + titleNow + u"^x^");
  EXPECT_TRUE(dc().ResultsPicture.Visible());
  EXPECT_EQ(L1(27).Caption(), u"2 / 2");
}

TEST_F(SentenceScoreTest, APassedSentenceIsNeverScoredAgain) {
  std::vector<Sen> lesson = Lesson();
  lesson[0].done = u"1";
  OpenOn(4, lesson, 1, true, 80);
  const Str file = LessonFile();
  TypeFirst(3);  // would fail if it were scored
  EXPECT_EQ(w->CurrentSenIndex, 2);  // on to the next sentence
  EXPECT_EQ(LessonFile(), file);
  EXPECT_FALSE(Played(u"SenWrong.wav"));
}

TEST_F(SentenceScoreTest, APassedLastSentenceFinishedAgainIsShownAfresh) {
  std::vector<Sen> lesson = Lesson();
  lesson[1].done = u"1";
  OpenOn(4, lesson, 2, true, 80);
  const Str file = LessonFile();
  Type(u"it is a dog ");
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(P7(5).Visible());
  EXPECT_TRUE(dc().WriteWordText.Visible());
  EXPECT_EQ(w->WriteWordIndex, 1);
  EXPECT_EQ(LessonFile(), file);
}

TEST_F(SentenceScoreTest, APassedSentenceWithoutWordsIsSkippedButTheLastOneStaysPut) {
  // In the middle of a lesson the next sentence follows at once.
  OpenOn(4, {{u"123", u"数字", u"1", u"2", u"", u"1"}, {u"The cat."}}, 1, true, 80);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(P7(5).Visible());
  EXPECT_EQ(w->WriteWordIndex, 1);
  // The last sentence has no letter word and passed before: showing it
  // finishes it at once, and the skip would show it again without end.
  OpenOn(4, {{u"The cat."}, {u"123 ...", u"数字", u"3", u"4", u"", u"1"}}, 2, true, 80);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(P7(5).Visible());
}

// In a test a sentence without words passes as soon as it is shown, on
// whichever screen: on either dictation screen as it shows it, and when it
// was shown on another screen, as the learner comes to the dictation
// screen. Being the lesson's last sentence to pass, it finishes the lesson
// there, and its banner says so.
TEST_F(SentenceScoreTest, ASentenceWithoutWordsPassesOnEitherDictationScreenOrWhenItsTabIsClicked) {
  const std::vector<Sen> lesson = {{u"123", u"数字", u"1", u"2"}, {u"The cat.", u"猫", u"3", u"4", u"", u"1"}};
  struct Screen {
    const char* name;
    int mode;
    int banner, bannerText, passedMark;  // Picture7, Label1, Picture7 elements
  };
  const Screen screens[] = {{"word order", 4, 5, 72, 35}, {"reverse dictation", 11, 2, 64, 42}};
  for (const Screen& sc : screens) {
    SCOPED_TRACE(sc.name);
    OpenOn(sc.mode, lesson, 1, true, 80);
    EXPECT_EQ(lesson::RecordField(Record(1), 6), u"1");
    EXPECT_EQ(lesson::RecordField(LessonFile().substr(1), 6), u"1");

    // Shown on sentence study, it waits for the dictation tab.
    OpenOn(2, lesson, 1, true, 80);
    EXPECT_EQ(lesson::RecordField(Record(1), 6), u"");
    const Str title = L1(7).Caption();
    w->ResultsText = u"^☆" + title + u"^";
    ASSERT_TRUE(ClickDictationTab(sc.mode));
    EXPECT_EQ(w->ModeIndex, sc.mode);
    EXPECT_EQ(w->CurrentSenIndex, 1);
    EXPECT_EQ(lesson::RecordField(LessonFile().substr(1), 6), u"1");
    EXPECT_TRUE(P7(sc.banner).Visible());
    EXPECT_EQ(L1(sc.bannerText).Caption(), u"您的本句得分为100分，恭喜您已完成本课听写");
    EXPECT_TRUE(P7(sc.passedMark).Visible());
    EXPECT_EQ(L1(27).Caption(), u"2 / 2");
    EXPECT_NE(ReadData(lesson::ResultsFilePath(Course())).find(u"★" + title), Str::npos);
    EXPECT_TRUE(dc().ResultsPicture.Visible());
    // Coming again changes nothing.
    host.sounds().clear();
    w->screens.ModeSelect();
    EXPECT_TRUE(host.sounds().paths().empty());
  }
}

// Only a test decides, and only a sentence not passed before; a sentence
// with words waits for its words, on the screen itself.
TEST_F(SentenceScoreTest, ComingToADictationScreenDecidesNothingElse) {
  struct Case {
    const char* why;
    int mode;
    bool test;
    std::vector<Sen> lesson;
  };
  const Case cases[] = {
      {"word order, practice", 4, false, {{u"123", u"数字", u"1", u"2"}, {u"Go."}}},
      {"reverse dictation, practice", 11, false, {{u"123", u"数字", u"1", u"2"}, {u"Go."}}},
      {"word order, a sentence with words", 4, true, {{u"The cat."}, {u"Go."}}},
      {"reverse dictation, a sentence with words", 11, true, {{u"The cat."}, {u"Go."}}},
      {"reverse dictation, passed before", 11, true, {{u"123", u"数字", u"1", u"2", u"", u"1"}, {u"Go."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    OpenOn(2, c.lesson, 1, c.test, 80);
    const Str file = LessonFile();
    host.sounds().clear();
    ASSERT_TRUE(ClickDictationTab(c.mode));
    ASSERT_EQ(w->ModeIndex, c.mode);
    EXPECT_EQ(w->CurrentSenIndex, 1);
    EXPECT_EQ(LessonFile(), file);
    EXPECT_FALSE(P7(2).Visible());  // reverse dictation's banner
    EXPECT_FALSE(Played(u"SenWrong.wav"));
  }
}

// A pass mark no score reaches: the sentence without words fails as the
// learner comes to reverse dictation, says so once, and Space tries it
// again.
TEST_F(SentenceScoreTest, AWordlessSentenceFailedOnComingToReverseDictationIsToldOnceAndTriedAgain) {
  OpenOn(2, {{u"123", u"数字", u"1", u"2"}, {u"Go."}}, 1, true, 120);
  host.sounds().clear();
  ASSERT_TRUE(ClickDictationTab(11));
  ASSERT_EQ(w->ModeIndex, 11);
  EXPECT_TRUE(P7(2).Visible());
  EXPECT_EQ(L1(64).Caption(),
            u"您的本句得分为100分，低于设定的过关分数120分，您未能过关，请按空格键重做当前句子");
  EXPECT_EQ(lesson::RecordField(Record(1), 6), u"");
  host.sounds().clear();
  w->screens.ModeSelect();  // coming again while the banner stands
  EXPECT_FALSE(Played(u"SenWrong.wav"));
  host.pressKey(w->Form1, platform::ui::key::Space);
  EXPECT_TRUE(Played(u"SenWrong.wav"));
  EXPECT_TRUE(P7(2).Visible());
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

TEST_F(SentenceScoreTest, AFailedLessonWriteKeepsThePassInMemoryWithOneMessage) {
  OpenOn(4, Lesson(), 1, true, 80);
  RemoveFolder(u"\\Book\\" + Course());
  TypeFirst(0);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(w->S4, u"1");
  EXPECT_TRUE(lesson::IsPassed(Record(1)));
  EXPECT_EQ(ls().WriteCountLabel.Caption(), u"1");
}

TEST_F(SentenceScoreTest, AFailedResultsWriteKeepsTheOldFileAndSaysSoOnce) {
  std::vector<Sen> lesson = Lesson();
  lesson[1].done = u"1";
  OpenOn(4, lesson, 1, true, 80);
  const Str title = L1(7).Caption();
  w->ResultsText = u"^☆" + title + u"^";
  RemoveFolder(u"\\SETTING\\Results");
  TypeFirst(0);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_FALSE(Exists(lesson::ResultsFilePath(Course())));
  EXPECT_EQ(w->ResultsText, u"^★" + title + u"^");  // kept in memory
  EXPECT_TRUE(lesson::IsPassed(ReadData(lesson::LessonFilePath(Course(), 1))));
}

TEST(StarLesson, OnlyTheWholeEntryOfTheTitleIsStarred) {
  struct Case {
    const char16_t *results, *title, *expected;
  };
  const Case cases[] = {
      {u"^☆A^★B^x^", u"A", u"^★A^★B^x^"},
      {u"^☆Unit 10^☆Unit 1^", u"Unit 1", u"^☆Unit 10^★Unit 1^"},
      {u"^☆Unit 10^", u"Unit 1", u"^☆Unit 10^"},
      {u"^★A^", u"A", u"^★A^"},
      {u"", u"A", u""},
      {u"^☆A", u"A", u"^☆A"},  // unterminated: no whole entry
  };
  for (const Case& c : cases) EXPECT_EQ(StarLesson(c.results, c.title), c.expected) << platform::ToUtf8(c.results);
}

TEST(PassedRecord, KeepsEverythingFromTheSixthSeparatorOn) {
  EXPECT_EQ(PassedRecord(u"^a$a$$$$$^#中#1#2#old##@#", u"new"), u"^a$a$$$$$^#中#1#2#new#1#@#");
  EXPECT_EQ(PassedRecord(u"^a$a$$$$$^#中#1#2#old#", u"n"), u"^a$a$$$$$^#中#1#2#n#1#");
}

}  // namespace
}  // namespace dictation
