// The open lesson in memory: reading, counting, one word of the current
// record, and writing the lesson back.
#include "lesson/lessons.h"

#include "lesson/course_files.h"
#include "lesson_fixture.h"

namespace lesson {
namespace {

using testing::LessonFixture;
using testing::RowName;

constexpr StrView kIAm = u"^I$I$$$$$^ ^am$be$◆$$$$^.^";

Str Record(StrView words, StrView tail = u"", StrView done = u"") {
  return Str(words) + u"#中文#1.5#2.5##" + Str(done) + u"#" + Str(tail);
}

class LessonsTest : public LessonFixture {
 protected:
  // Opens lesson `lesson` of row 21 from `text`.
  void Open(const Str& text, int lesson = 3) {
    w->LessonNodeIndex = *LessonToNode(RowName(21), lesson);
    w->lessons.GetNodeLesson();
    WriteData(u"\\Book\\" + RowName(21) + u"\\" + platform::rt::CStr(lesson) + u".dat", text);
    ASSERT_TRUE(w->lessons.ReadLessonFile());
  }
  Str FileText(int lesson = 3) const {
    return ReadData(u"\\Book\\" + RowName(21) + u"\\" + platform::rt::CStr(lesson) + u".dat");
  }
};

TEST_F(LessonsTest, TheLessonsControlsStartAsTheOtherScreensExpect) {
  EXPECT_EQ(w->Form2.find(u"PointSen"), &w->lessons.PointSen);
  EXPECT_EQ(w->lessons.PointSen.Caption(), u"只显示重点句");  // the whole lesson is shown
  EXPECT_EQ(w->Form1.find(u"TreeView1"), &w->lessons.TreeView1);
  EXPECT_EQ(w->lessons.RichTextBox1.Text(), u"*");  // an empty notebook before any lesson
  for (const char16_t* name : {u"SenCountLabel", u"WordCountLabel", u"WriteCountLabel", u"LessonRichTextBox",
                               u"BookListRichTextBox", u"LessonResultsRichTextBox", u"HiddenHolderPicture"}) {
    const auto* control = w->Form1.find(name);
    ASSERT_NE(control, nullptr) << platform::ToUtf8(name);
    EXPECT_FALSE(control->Visible()) << platform::ToUtf8(name);
  }
  EXPECT_FALSE(w->lessons.BasicLabel[0].Visible());
  EXPECT_FALSE(w->lessons.Label2[0].Visible());
}

TEST_F(LessonsTest, ReadingKeepsTheRecordsAndCountsThem) {
  const Str r1 = Record(kIAm, u"", u"1");
  const Str r2 = Record(u"^Why$why$◆$$$$^？^", u"@#", u"0");
  const Str r3 = Record(u"^Yes$yes$◆$$$$^。^", u"", u"1");
  Open(u"*" + r1 + u"*" + r2 + u"*" + r3 + u"*");
  EXPECT_EQ(w->AllSenCount, 3);
  EXPECT_EQ(w->lessons.SenCountLabel.Caption(), u"3");
  EXPECT_EQ(w->lessons.WordCountLabel.Caption(), u"3");
  EXPECT_EQ(w->lessons.WriteCountLabel.Caption(), u"2");  // a flag of 0 is not passed
  EXPECT_EQ(w->lessons.BasicLabel[1].Caption(), r1);
  EXPECT_EQ(w->lessons.BasicLabel[2].Caption(), Record(u"^Why$why$◆$$$$^?^", u"@#", u"0"));
  EXPECT_EQ(w->lessons.BasicLabel[3].Caption(), Record(u"^Yes$yes$◆$$$$^.^", u"", u"1"));
  // The field places are those of the record parsed last.
  EXPECT_EQ(w->FieldPos1, static_cast<std::int64_t>(Str(u"^Yes$yes$◆$$$$^.^").size()) + 1);
  EXPECT_EQ(w->FieldPos6, static_cast<std::int64_t>(r3.size()));
  // The file keeps its old spelling until the lesson is saved.
  EXPECT_NE(FileText().find(u"？"), Str::npos);
}

TEST_F(LessonsTest, AShorterLessonReusesTheRecordLabels) {
  Open(u"*" + Record(kIAm) + u"*" + Record(kIAm) + u"*" + Record(kIAm) + u"*", 3);
  Open(u"*" + Record(u"^Hi$hi$$$$$^") + u"*", 4);
  EXPECT_EQ(w->AllSenCount, 1);
  EXPECT_EQ(w->lessons.SenCountLabel.Caption(), u"1");
  EXPECT_EQ(w->lessons.BasicLabel[1].Caption(), Record(u"^Hi$hi$$$$$^"));
  EXPECT_FALSE(w->lessons.BasicLabel[3].Visible());
}

TEST_F(LessonsTest, AMissingLessonFileChangesNothing) {
  Open(u"*" + Record(kIAm) + u"*");
  w->CurrentLesson = 9;
  EXPECT_FALSE(w->lessons.ReadLessonFile());
  EXPECT_EQ(w->AllSenCount, 1);
  EXPECT_EQ(w->lessons.BasicLabel[1].Caption(), Record(kIAm));
}

TEST_F(LessonsTest, GetSenWordGivesTheHeadWordAndTheTokensPlace) {
  Open(u"*" + Record(u"^Hi$hi$$$$$^") + u"*" + Record(kIAm) + u"*");
  w->CurrentSenIndex = 2;
  w->SenWordIndex = 3;
  w->lessons.GetSenWord();
  EXPECT_EQ(w->SenWordText, u"be");
  EXPECT_EQ(w->WordFieldPos, 12);  // the third "^" of the record
  w->SenWordIndex = 1;
  w->lessons.GetSenWord();
  EXPECT_EQ(w->SenWordText, u"I");
  EXPECT_EQ(w->WordFieldPos, 1);
  // Outside the contract: a plain token, a token or sentence that is not there.
  for (auto [sen, word] : {std::pair{2, 2}, {2, 9}, {3, 1}, {0, 1}}) {
    w->CurrentSenIndex = sen;
    w->SenWordIndex = word;
    w->lessons.GetSenWord();
    EXPECT_EQ(w->SenWordText, u"") << sen << "," << word;
  }
}

TEST_F(LessonsTest, SavingWritesTheEditedRecordsToTheFileTheyWereReadFrom) {
  Open(u"*" + Record(u"^Why$why$$$$$^？^") + u"*" + Record(kIAm) + u"*");
  w->lessons.SetRecord(2, Record(kIAm, u"@#"));
  // The lesson is written to its own file even when the names and the node
  // were changed since: they may name a lesson that is not in memory.
  w->CurrentBook = RowName(1);
  w->CurrentLesson = 1;
  w->LessonNodeIndex = *LessonToNode(RowName(1), 1);
  EXPECT_TRUE(w->lessons.SaveLesson());
  const Str expected = u"*" + Record(u"^Why$why$$$$$^?^") + u"*" + Record(kIAm, u"@#") + u"*";
  EXPECT_EQ(FileText(), expected);
  EXPECT_EQ(w->LessonText, expected);
  EXPECT_FALSE(Exists(LessonFilePath(RowName(1), 1)));
}

TEST_F(LessonsTest, SavingInTheKeySentenceViewKeepsEverySentence) {
  const Str plain = Record(kIAm);
  const Str key = Record(u"^Hi$hi$$$$$^", u"@#");
  Open(u"*" + plain + u"*" + key + u"*" + plain + u"*");
  // The view's switch: full copies in Label2, the key sentence alone shown.
  for (int k = 1; k <= 3; ++k) w->lessons.Label2.Load(k).setCaption(w->lessons.BasicLabel[k].Caption());
  w->KeySenText = u"*" + key + u"*";
  w->lessons.PointSen.setCaption(u"显示全文");
  ASSERT_TRUE(w->lessons.ReadLessonFile());
  ASSERT_EQ(w->AllSenCount, 1);
  EXPECT_EQ(w->LessonText, w->KeySenText);

  // An editor changes the shown record and its full copy.
  const Str edited = Record(u"^Hi$hi$◆$$$$^", u"@#");
  w->lessons.BasicLabel[1].setCaption(edited);
  w->lessons.Label2[2].setCaption(edited);
  w->lessons.SaveLesson();
  EXPECT_EQ(FileText(), u"*" + plain + u"*" + edited + u"*" + plain + u"*");
}

TEST_F(LessonsTest, SavingWithNoLessonInMemoryWritesNothing) {
  w->LessonNodeIndex = *LessonToNode(RowName(21), 3);
  WriteData(LessonFilePath(RowName(21), 3), u"*" + Record(kIAm) + u"*");
  w->lessons.SaveLesson();
  EXPECT_EQ(FileText(), u"*" + Record(kIAm) + u"*");
}

}  // namespace
}  // namespace lesson
