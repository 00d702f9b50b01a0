// The results file and panel, and clearing the results of a lesson or a
// course: what the lists, the bars and the files show afterwards.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "../lesson/faults_fixture.h"
#include "dictation/results_file.h"
#include "dictation/results_text.h"
#include "dictation_fixture.h"
#include "lesson/book_table.h"
#include "lesson/lesson_text.h"

namespace dictation {
namespace {

using lesson::testing::Sen;
using testing::DictationFixture;

TEST(ResultsText, TheEntryWalkStopsWhereNoSeparatorFollows) {
  const std::pair<Str, std::vector<Str>> cases[] = {
      {u"^☆A^★B^x^", {u"☆A", u"★B", u"x"}},
      {u"", {}},
      {u"^", {}},
      {u"^☆A^☆B", {u"☆A"}},  // unterminated: the open entry is no entry
      {u"☆A", {}},
  };
  for (const auto& [text, entries] : cases) EXPECT_EQ(ResultsEntries(text), entries) << platform::ToUtf8(text);
}

// A results text is framed by "^", blanks around it aside; a damaged one
// gives the whole entries that carry a mark, framed anew.
TEST(ResultsText, ADamagedTextGivesItsWholeMarkedEntriesFramedAnew) {
  const struct {
    Str text;
    bool whole;
    Str marked;
  } cases[] = {
      {u"^☆A^★B^x^", true, u"^☆A^★B^"},
      {u"", true, u"^"},
      {u" \r\n^☆A^\r\n", true, u"^☆A^"},
      {u"^☆A^☆B", false, u"^☆A^"},
      {u"☆A^★B^", false, u"^★B^"},
      {u"Dear learner", false, u"^"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultsTextWhole(c.text), c.whole) << platform::ToUtf8(c.text);
    EXPECT_EQ(MarkedEntriesText(c.text), c.marked) << platform::ToUtf8(c.text);
  }
}

TEST(ResultsText, AMarkChangesOnlyOnTheWholeEntry) {
  EXPECT_EQ(StarLesson(u"^☆Unit 10^☆Unit 1^", u"Unit 1"), u"^☆Unit 10^★Unit 1^");
  EXPECT_EQ(ChangeLessonMark(u"^★Unit 1^★Unit 10^", u"Unit 1", kLessonDoneMark, kLessonPendingMark),
            u"^☆Unit 1^★Unit 10^");
}

TEST(ResultsText, ACourseClearTurnsBackEveryFinishedMarkButThoseKept) {
  struct Case {
    const char16_t* results;
    std::vector<Str> kept;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"^★A^☆B^★C^", {}, u"^☆A^☆B^☆C^"},
      // An entry of no lesson in the course tree is turned back all the same.
      {u"^★Unit 1^★Lesson of another name^", {}, u"^☆Unit 1^☆Lesson of another name^"},
      {u"^★A^★B^", {u"B"}, u"^☆A^★B^"},
      {u"^★B0^★B^", {u"B"}, u"^☆B0^★B^"},  // kept by the whole title only
      {u"^★^x^★A★^", {}, u"^☆^x^☆A★^"},     // the mark only: a star in a title stays
      {u"^★A^★B", {}, u"^☆A^★B"},           // unterminated: no whole entry
      {u"", {}, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClearCourseMarks(c.results, c.kept), c.expected) << platform::ToUtf8(c.results);
}

TEST(ResultsText, ClearingTakesOnlyThePassedFlag) {
  EXPECT_EQ(ClearedRecord(u"^Go$go$$$$$^#去#1#2#note#1#书|3#@#"), u"^Go$go$$$$$^#去#1#2#note##书|3#@#");
  EXPECT_EQ(ClearedLessonText(u"*a#b#1#2#n#1#*c#d#3#4##1#*"), u"*a#b#1#2#n##*c#d#3#4###*");
  EXPECT_EQ(ClearedLessonText(u"*a#b#1#2#n#1#*tail"), u"*a#b#1#2#n##*tail");
}

class ResultsTest : public DictationFixture {
 protected:
  std::vector<Sen> Lesson(bool firstDone, bool secondDone) {
    return {{u"The cat is here.", u"中文", u"1.5", u"2.5", u"", firstDone ? u"1" : u""},
            {u"It is a dog.", u"中文", u"3", u"4", u"", secondDone ? u"1" : u""}};
  }
  Str Title(int n) { return ls().LessonTitleOfNode(*lesson::LessonToNode(Course(), n)); }
  Str ResultsFile() { return ReadData(lesson::ResultsFilePath(Course())); }
  // The panel opened on the page of button i, and the button clicked.
  void Press(int i) {
    dc().ShowResults();
    host.click(i == 0 || i == 3 ? dc().Option1 : dc().Option2);
    ASSERT_TRUE(host.click(dc().ResultsSetCommand[i])) << i;
  }
  std::vector<Str> Rows(platform::ui::ListBox& list) {
    std::vector<Str> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
  }
};

TEST_F(ResultsTest, TheLessonPageListsOpenAndPassedSentences) {
  OpenOn(4, Lesson(false, false), 1, true);
  dc().ShowResults();
  EXPECT_TRUE(dc().ResultsPicture.Visible());
  EXPECT_EQ(Rows(dc().List1), (std::vector<Str>{u"1.The cat is here.", u"2.It is a dog."}));
  EXPECT_EQ(Rows(dc().List2), std::vector<Str>{u"没有听写完成的句子"});
  EXPECT_TRUE(dc().Option2.Value());
  EXPECT_FALSE(dc().BookResultsPage.Visible());

  OpenOn(4, Lesson(true, true), 1, true);
  dc().ShowResults();
  EXPECT_EQ(Rows(dc().List1), std::vector<Str>{u"本课已听写完成"});
  EXPECT_TRUE(dc().Option1.Value());
  EXPECT_TRUE(dc().BookResultsPage.Visible());
}

TEST_F(ResultsTest, TheCoursePageReadsTheMarksAndSkipsOtherEntries) {
  struct Case {
    Str results;
    std::vector<Str> finished, open;
    Str line;
    double fill;  // the share of the course bar filled
  };
  const Case cases[] = {
      {u"^☆A^★B^x^", {u"B"}, {u"A"}, u"本册共有2课，已听写完成1课", 0.5},
      {u"^☆A^☆B^☆C^", {u"没有听写完成的课程"}, {u"A", u"B", u"C"}, u"本册共有3课，已听写完成0课", 0},
      {u"^★A^★B^", {u"A", u"B"}, {u"本册已听写完成"}, u"本册共有2课，已听写完成2课", 1},
  };
  OpenOn(4, Lesson(false, false), 1, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.results));
    WriteData(lesson::ResultsFilePath(Course()), c.results);
    dc().ShowResults();
    EXPECT_EQ(Rows(dc().List3), c.finished);
    EXPECT_EQ(Rows(dc().List4), c.open);
    EXPECT_EQ(dc().BookResultsLabel.Caption(), c.line);
    EXPECT_DOUBLE_EQ(dc().BookWidthPicture.Left(),
                     dc().BookProgressPicture.Width() * c.fill - dc().BookWidthPicture.Width());
  }
  EXPECT_EQ(dc().BookLessonCountLabel.Caption(), u"2");
}

TEST_F(ResultsTest, AMissingOrBrokenResultsFileGivesAnEmptyCourse) {
  for (const Str& text : {Str(), Str(u"^☆A"), Str(u"no marks")}) {
    OpenOn(4, Lesson(false, false), 1, true);
    if (text.empty())
      RemoveFolder(u"\\SETTING\\Results");
    else
      WriteData(lesson::ResultsFilePath(Course()), text);
    dc().ShowResults();
    EXPECT_EQ(Rows(dc().List3), std::vector<Str>{u"没有听写完成的课程"});
    EXPECT_EQ(Rows(dc().List4), std::vector<Str>{u"本册已听写完成"});
    EXPECT_EQ(dc().BookResultsLabel.Caption(), u"本册共有0课，已听写完成0课");
    // No lessons: an empty bar, not a division by nothing.
    EXPECT_DOUBLE_EQ(dc().BookWidthPicture.Left(), -dc().BookWidthPicture.Width());
  }
}

TEST_F(ResultsTest, TheMaximisedPanelSitsRightOfTheCentre) {
  OpenOn(4, Lesson(false, false), 1, true);
  dc().ShowResults();
  const double centred = dc().ResultsPicture.Left();
  w->WindowMaxState = u"1";
  dc().ShowResults();
  EXPECT_DOUBLE_EQ(dc().ResultsPicture.Left(), centred + 980 * w->DpiRatio);
}

TEST_F(ResultsTest, ARowTakesTheLearnerToItsSentenceAndAPlaceholderDoesNothing) {
  OpenOn(4, Lesson(false, false), 1, true);
  dc().ShowResults();
  dc().List2.setListIndex(0);  // the placeholder
  host.mouseUp(dc().List2, 1, 0, 1, 1);
  EXPECT_TRUE(dc().ResultsPicture.Visible());
  dc().List1.setListIndex(1);
  host.mouseUp(dc().List1, 1, 0, 1, 1);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(dc().ResultsPicture.Visible());
}

TEST_F(ResultsTest, ClearingALessonKeepsTheNoteAndTagAndUnstarsOnlyIt) {
  std::vector<Sen> lesson = Lesson(true, true);
  lesson[0].note = u"my note";
  lesson[0].tail = u"@#";
  OpenOn(4, lesson, 1, true);
  const Str results = u"^★" + Title(1) + u"^★" + Title(1) + u"0^";
  WriteData(lesson::ResultsFilePath(Course()), results);
  w->ResultsText = results;
  Press(4);
  EXPECT_EQ(lesson::RecordField(Record(1), 5), u"my note");
  EXPECT_EQ(lesson::RecordField(Record(1), 6), u"");
  EXPECT_TRUE(Record(1).ends_with(u"#@#"));
  EXPECT_EQ(LessonFile().find(u"#1#"), Str::npos);
  EXPECT_EQ(ResultsFile(), u"^☆" + Title(1) + u"^★" + Title(1) + u"0^");
  EXPECT_EQ(L1(27).Caption(), u"0 / 2");
  EXPECT_FALSE(dc().ResultsPicture.Visible());
  dc().ShowResults();
  EXPECT_EQ(Rows(dc().List2), std::vector<Str>{u"没有听写完成的句子"});
}

// A lesson without a pass: its file is written as it was and its entry
// in the course's results stays; the panel opened again shows every
// sentence open and the lesson unfinished.
TEST_F(ResultsTest, ClearingALessonWithoutAPassChangesNoFile) {
  OpenOn(4, Lesson(false, false), 1, true);
  const Str results = u"^☆" + Title(1) + u"^★" + Title(2) + u"^";
  WriteData(lesson::ResultsFilePath(Course()), results);
  w->ResultsText = results;
  const Str before = LessonFile();
  Press(4);
  EXPECT_EQ(LessonFile(), before);
  EXPECT_EQ(ResultsFile(), results);
  dc().ShowResults();
  EXPECT_EQ(Rows(dc().List1), (std::vector<Str>{u"1.The cat is here.", u"2.It is a dog."}));
  EXPECT_EQ(Rows(dc().List2), std::vector<Str>{u"没有听写完成的句子"});
  EXPECT_EQ(Rows(dc().List4), std::vector<Str>{Title(1)});
}

TEST_F(ResultsTest, BothClearsAreRefusedInTheKeySentenceView) {
  std::vector<Sen> sentences = Lesson(true, false);
  sentences[0].tail = u"@#";
  OpenOn(4, sentences, 1, true);
  w->reading.bmq();
  ASSERT_EQ(ls().PointSen.Caption(), u"显示全文");
  const Str before = LessonFile();
  Press(4);
  Press(3);
  ASSERT_EQ(host.messageBoxes.size(), 3u);
  EXPECT_EQ(host.messageBoxes[0].text, u"请关闭本窗口并切换回“显示全文”模式后再进行清除。");
  EXPECT_EQ(host.messageBoxes[1].text, u"如果当前教材内的课程过多，清除成绩可能需要较长时间");
  EXPECT_EQ(host.messageBoxes[2].text, u"请关闭本窗口并切换回“显示全文”模式后再进行清除。");
  EXPECT_EQ(LessonFile(), before);
  EXPECT_TRUE(lesson::IsPassed(Record(1)));
}

// Lesson 3 has no file, or a file that cannot be read (a folder has its
// name): either way the other lessons are cleared. A missing file has no
// result to keep, and its mark turns back with the others; one that cannot
// be read keeps its mark and is named instead of the course reported
// cleared.
TEST_F(ResultsTest, ClearingACourseGoesOverEveryLessonFileAndNamesOneItCannotRead) {
  const std::filesystem::path third = platform::sys::ResolvePath(lesson::LessonFilePath(Course(), 3));
  for (const bool unreadable : {false, true}) {
    SCOPED_TRACE(unreadable ? "lesson 3 unreadable" : "no lesson 3");
    Write(2, Lesson(true, true));
    Write(4, Lesson(true, false));
    OpenOn(4, Lesson(true, true), 1, true);
    if (unreadable) std::filesystem::create_directories(third);
    const Str results = u"^★" + Title(1) + u"^★" + Title(2) + u"^★" + Title(3) + u"^★" + Title(4) + u"^";
    WriteData(lesson::ResultsFilePath(Course()), results);
    w->ResultsText = results;
    host.messageBoxes.clear();
    Press(3);
    for (int n : {1, 2, 4})
      EXPECT_EQ(ReadData(lesson::LessonFilePath(Course(), n)).find(u"#1#"), Str::npos) << n;
    const Str third = unreadable ? u"★" : u"☆";
    EXPECT_EQ(ResultsFile(), u"^☆" + Title(1) + u"^☆" + Title(2) + u"^" + third + Title(3) + u"^☆" + Title(4) + u"^");
    EXPECT_EQ(w->S4, u"");
    ASSERT_FALSE(host.messageBoxes.empty());
    const Str last = host.messageBoxes.back().text;
    if (!unreadable) {
      EXPECT_EQ(last, u"本册成绩清除完毕");
      continue;
    }
    EXPECT_NE(last.find(u"成绩未能清除"), Str::npos) << platform::ToUtf8(last);
    EXPECT_NE(last.find(Title(3)), Str::npos) << platform::ToUtf8(last);
    for (const auto& box : host.messageBoxes) EXPECT_NE(box.text, u"本册成绩清除完毕");
  }
}

// Every finished mark of the course's results turns back, the marks of
// entries that name no lesson of the course tree too; the open lesson, the
// lessons without a file and those cleared alike.
TEST_F(ResultsTest, ClearingACourseUnstarsEveryFinishedMarkWhateverItNames) {
  Write(2, Lesson(true, true));
  OpenOn(4, Lesson(true, true), 1, true);
  const Str results = u"^★" + Title(1) + u"^★" + Title(2) + u"^★" + Title(3) + u"^★旧版第1课^☆" + Title(4) + u"^x^";
  WriteData(lesson::ResultsFilePath(Course()), results);
  w->ResultsText = results;
  host.messageBoxes.clear();
  Press(3);
  const Str cleared = u"^☆" + Title(1) + u"^☆" + Title(2) + u"^☆" + Title(3) + u"^☆旧版第1课^☆" + Title(4) + u"^x^";
  EXPECT_EQ(ResultsFile(), cleared);
  EXPECT_EQ(w->ResultsText, cleared);
  ASSERT_FALSE(host.messageBoxes.empty());
  EXPECT_EQ(host.messageBoxes.back().text, u"本册成绩清除完毕");
  // The course page counts none finished.
  dc().ShowResults();
  EXPECT_EQ(Rows(dc().List3), std::vector<Str>{u"没有听写完成的课程"});
  dc().ResultsPicture.setVisible(false);
  // The current sentence is scored again as it is passed again.
  ASSERT_TRUE(dc().WriteWordText.CanFocus());
  host.focus(dc().WriteWordText);
  Type(u"the cat is here ");
  EXPECT_EQ(Banner(), u"您的本句得分为100分，恭喜您已完成本句听写，请按空格键进入下一句");
  EXPECT_TRUE(lesson::IsPassed(Record(1)));
}

// The course's results file cannot be written at the end of a course clear:
// it keeps every byte it had and nothing is left beside it, memory keeps
// what the file holds, and the learner reads why once, as for any refused
// write; the clear is not reported done. The lessons' files are cleared.
TEST_F(ResultsTest, ACourseClearWhoseResultsCannotBeWrittenKeepsThemWholeAndSaysWhyOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* why;
    std::function<void(const fs::path&)> spoil;  // after the lesson opened
    Str told;                                    // what the learner reads of the file
    std::optional<rlim_t> limit;                 // a disk that takes no file this large
  };
  const Str path = lesson::ResultsFilePath(Course());
  const Str shown = platform::sys::ShownPath(path);
  const Case cases[] = {
      {"marked read-only",
       [](const fs::path& f) {
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       u"无法保存文件（文件为只读）：" + shown, std::nullopt},
      {"a folder put in its place", [](const fs::path& f) {
         fs::remove(f);
         fs::create_directories(f / "inside");
       },
       u"文件无法读取，为保护其中原有的内容，本次修改没有写入该文件：" + shown, std::nullopt},
      {"a disk with no room for it", [](const fs::path&) {}, u"无法保存文件（文件过大）：" + shown, 4096},
  };
  const fs::path file = platform::sys::ResolvePath(path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Write(2, Lesson(true, true));
    OpenOn(4, Lesson(true, true), 1, true);
    // Titles long enough that the results file is larger than any lesson's.
    Str results = u"^★" + Title(1) + u"^★" + Title(2) + u"^";
    for (int k = 0; k < 200; ++k) results += u"★另一本书的一课，标题很长很长很长" + platform::rt::CStr(k) + u"^";
    WriteData(path, results);
    w->ResultsText = results;
    c.spoil(file);
    auto bytes = [&] { return fs::is_directory(file) ? std::string("<folder>") : platform::sys::ReadFileBytes(path); };
    auto beside = [&] {
      std::set<std::string> names;
      for (const auto& e : fs::directory_iterator(file.parent_path())) names.insert(e.path().filename().string());
      return names;
    };
    const std::string before = bytes();
    const auto others = beside();
    if (c.limit) {
      ASSERT_GT(before.size(), *c.limit);
      for (int n : {1, 2}) ASSERT_LT(platform::sys::ReadFileBytes(lesson::LessonFilePath(Course(), n)).size(), *c.limit);
    }
    host.messageBoxes.clear();
    if (c.limit)
      lesson::testing::WithFileSizeLimit(*c.limit, [&] { Press(3); });
    else
      Press(3);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(beside(), others);
    EXPECT_EQ(w->ResultsText, results);
    int told = 0;
    for (const auto& box : host.messageBoxes) {
      EXPECT_EQ(box.title, u"提示");
      EXPECT_NE(box.text, u"本册成绩清除完毕");
      if (box.text == c.told) ++told;
    }
    EXPECT_EQ(told, 1) << "the refusal is told once";
    for (int n : {1, 2})
      EXPECT_EQ(ReadData(lesson::LessonFilePath(Course(), n)).find(u"#1#"), Str::npos) << n;
    if (fs::is_directory(file)) fs::remove_all(file);
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// A lesson file that cannot be written keeps its passes and so its finished
// mark; the results file is a file of its own, and its refusal is told too.
TEST_F(ResultsTest, ACourseClearTellsARefusedLessonAndARefusedResultsFileEachOnce) {
  namespace fs = std::filesystem;
  Write(2, Lesson(true, true));
  OpenOn(4, Lesson(true, true), 1, true);
  const Str path = lesson::ResultsFilePath(Course());
  const Str results = u"^★" + Title(1) + u"^★" + Title(2) + u"^";
  WriteData(path, results);
  w->ResultsText = results;
  const Str second = lesson::LessonFilePath(Course(), 2);
  for (const Str& f : {second, path})
    fs::permissions(platform::sys::ResolvePath(f), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  host.messageBoxes.clear();
  Press(3);
  for (const Str& f : {second, path}) {
    int told = 0;
    for (const auto& box : host.messageBoxes)
      if (box.text == u"无法保存文件（文件为只读）：" + platform::sys::ShownPath(f)) ++told;
    EXPECT_EQ(told, 1) << platform::ToUtf8(f);
  }
  EXPECT_TRUE(lesson::IsPassed(ReadData(second)));
  EXPECT_EQ(ReadData(path), results);
  for (const auto& box : host.messageBoxes) EXPECT_NE(box.text, u"本册成绩清除完毕");

  // Writable again, the lesson is cleared and only its mark stays finished.
  fs::permissions(platform::sys::ResolvePath(path), fs::perms::owner_read | fs::perms::owner_write);
  Press(3);
  EXPECT_EQ(ReadData(path), u"^☆" + Title(1) + u"^★" + Title(2) + u"^");
  fs::permissions(platform::sys::ResolvePath(second), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ResultsTest, AClearThatCannotBeWrittenKeepsTheLessonAndSaysSoOnce) {
  OpenOn(4, Lesson(true, true), 1, true);
  RemoveFolder(u"\\Book");
  Press(4);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_TRUE(lesson::IsPassed(Record(1)));
}

TEST_F(ResultsTest, ThePanelsCaptionsStandOverTheirListsOnTheirPages) {
  OpenOn(4, Lesson(false, false), 1, true);
  dc().ShowResults();
  struct Case {
    int label;
    Str caption;
    const platform::ui::Control* page;
    const platform::ui::ListBox* over;  // the list it names (none: the title and the hint)
  };
  const Case cases[] = {
      {33, u"听写成绩", &dc().ResultsPicture, nullptr},
      {32, u"本课已听写完成的句子：", &dc().ResultsPicture, &dc().List2},
      {30, u"本课未听写完成的句子：", &dc().ResultsPicture, &dc().List1},
      {31, u"点击句子即可听写该句", &dc().ResultsPicture, nullptr},
      {36, u"本册已听写完成的课程：", &dc().BookResultsPage, &dc().List3},
      {37, u"本册未听写完成的课程：", &dc().BookResultsPage, &dc().List4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const platform::ui::Label& l = L1(c.label);
    EXPECT_EQ(l.Caption(), c.caption);
    EXPECT_EQ(static_cast<const platform::ui::Control*>(l.Parent()), c.page);
    EXPECT_TRUE(l.Visible());
    if (c.over == nullptr) continue;
    EXPECT_EQ(l.Left(), c.over->Left());
    EXPECT_LE(l.Top() + l.Height(), c.over->Top());
  }
  EXPECT_GE(L1(31).Top(), dc().List1.Top() + dc().List1.Height());
  EXPECT_EQ(L1(33).ForeColor(), platform::ui::kWhite);
  EXPECT_TRUE(L1(33).font().bold);
  // The page choices wear the panel's colour, side by side without overlap.
  for (const platform::ui::OptionButton* o : {&dc().Option1, &dc().Option2})
    EXPECT_EQ(o->BackColor(), dc().ResultsPicture.BackColor());
  EXPECT_LE(dc().Option1.Left() + dc().Option1.Width(), dc().Option2.Left());
}

}  // namespace
}  // namespace dictation
