// What goes wrong before a save must not make the save lose the learner's
// work: a lesson that cannot be opened, the key-sentence view, files that
// are empty, damaged, unreadable or far too large, and a full disk. After
// each, every file holds what it held, plus what the learner changed.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "app/settings_file.h"
#include "faults_fixture.h"
#include "lesson/data_files.h"

namespace lesson::testing {
namespace {

namespace fs = std::filesystem;

// How a file that is there can fail to be read.
enum class Bad { Folder, TooLarge, NoPermission };

class SavingFaultsTest : public FaultsFixture {
 protected:
  // A fresh library and window, for each case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // After a case run on a spoilt file: the case found nothing wrong, and the
  // file, readable again, is as it was spoilt (a folder is still a folder).
  void ExpectKept(const std::optional<std::string>& failure, const Str& path, Bad bad, const std::string& spoilt) {
    if (failure) {
      EXPECT_EQ(*failure, "");
    }
    fs::permissions(Real(path), fs::perms::owner_all, fs::perm_options::add);
    if (bad == Bad::Folder)
      EXPECT_TRUE(fs::is_directory(Real(path)));
    else
      EXPECT_EQ(Fingerprint(path), spoilt);
  }
};

const char* Name(Bad b) {
  switch (b) {
    case Bad::Folder: return "a folder in its place";
    case Bad::TooLarge: return "far too large";
    case Bad::NoPermission: return "mode 000";
  }
  return "";
}

// Makes the file at `path` unreadable the way `b` says; its bytes after.
void Spoil(const fs::path& file, Bad b) {
  switch (b) {
    case Bad::Folder:
      fs::remove(file);
      fs::create_directories(file / "inside");
      break;
    case Bad::TooLarge:
      fs::resize_file(file, (40 << 20));
      break;
    case Bad::NoPermission:
      fs::permissions(file, fs::perms::none);
      break;
  }
}

// Runs `check` as the learner meets `b`: mode 000 only counts for an
// ordinary user. Empty: passed; nullopt: no ordinary user to be.
std::optional<std::string> Meet(Bad b, const fs::path& root, const std::function<std::string()>& check) {
  if (b == Bad::NoPermission) return reading::testing::AsOrdinaryUser(root, check);
  return check();
}

// A lesson or notebook that cannot be read, opened from the course tree, by
// the next-lesson button or by the notebook panel: the lesson on screen
// stays the open one, by name and node too, at the learner's sentence, which
// the exit remembers, and the note typed next goes to its own file. The file
// that failed is left byte for byte.
TEST_F(SavingFaultsTest, AFailedOpenKeepsThePreviousLessonAndItsSaveGoesToItsOwnFile) {
  enum class Opener { Tree, NextLesson, NotebookPanel, NotebookInTree };
  for (const Bad bad : {Bad::Folder, Bad::TooLarge, Bad::NoPermission}) {
    for (const Opener opener : {Opener::Tree, Opener::NextLesson, Opener::NotebookPanel, Opener::NotebookInTree}) {
      SCOPED_TRACE(std::string(Name(bad)) + ", opener " + std::to_string(static_cast<int>(opener)));
      Fresh();
      const bool notebook = opener == Opener::NotebookPanel || opener == Opener::NotebookInTree;
      const Str target = notebook ? NotebookPath(1) : LessonPath(2);
      const std::string lesson1 = Bytes(LessonPath(1));
      Spoil(Real(target), bad);
      const std::string spoilt = Fingerprint(target);
      const std::int64_t node1 = w->LessonNodeIndex;
      w->CurrentSenIndex = 3;
      ls().ShowSentence();
      const auto result = Meet(bad, Root(), [&]() -> std::string {
        host.messageBoxes.clear();
        switch (opener) {
          case Opener::Tree: host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(Course(), 2))); break;
          case Opener::NextLesson: ls().IntoNextLesson(); break;
          case Opener::NotebookPanel:
            w->reading.NoteImportPanel.setVisible(true);
            host.click(w->reading.OpenNotebookButton);
            break;
          case Opener::NotebookInTree:
            host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
            break;
        }
        if (host.messageBoxes.empty()) return "the failed open was not told";
        if (w->CurrentBook != Course() || w->CurrentLesson != 1 || w->LessonNodeIndex != node1)
          return "the names moved to the lesson that did not open";
        if (w->AllSenCount != 6) return "the lesson on screen changed";
        if (w->CurrentSenIndex != 3 || w->SavedSenIndex != 3 ||
            !w->settings.Text().starts_with(platform::rt::CStr(node1) + u"/3/"))
          return "the exit would reopen another sentence";
        w->ModeIndex = 2;
        TypeNote(4, u"mine");
        const auto records = Records(LessonPath(1));
        if (records.size() != 6) return "lesson 1 lost sentences";
        if (RecordField(records[3], 5) != u"mine") return "the note did not reach its own lesson";
        if (RecordField(records[1], 5) != u"a note" || !IsPassed(records[0])) return "lesson 1 lost its work";
        return {};
      });
      if (result) {
        EXPECT_EQ(*result, "");
      }
      fs::permissions(Real(target), fs::perms::owner_all, fs::perm_options::add);
      if (bad != Bad::Folder) {
        EXPECT_EQ(Fingerprint(target), spoilt);
      }
      EXPECT_NE(Bytes(LessonPath(1)), lesson1);  // the note is there
    }
  }
}

// With only the key sentences shown, "打开笔记本" on a notebook that has no
// file: the message shows, the view stays on with the lesson it holds, and
// a note stored then keeps every other sentence of the lesson.
TEST_F(SavingFaultsTest, TheNotebookPanelLeavesTheKeyViewOnlyForANotebookThatOpens) {
  w->reading.bmq();
  ASSERT_EQ(w->AllSenCount, 2);
  host.pick(w->settingsMenus.CurrentNoteIndex[4]);  // notebook 5: no file
  host.messageBoxes.clear();
  w->reading.NoteImportPanel.setVisible(true);
  host.click(w->reading.OpenNotebookButton);
  EXPECT_TRUE(Told(u"当前笔记本中没有内容"));
  EXPECT_EQ(w->ModeIndex, 2);  // the screen it was on
  EXPECT_EQ(ls().PointSen.Caption(), u"显示全文");
  EXPECT_EQ(w->KeySenOnly.Whole(), 1);
  EXPECT_EQ(w->CurrentBook, Course());
  EXPECT_EQ(w->AllSenCount, 2);
  TypeNote(2, u"key note");
  const auto records = Records(LessonPath(1));
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(RecordField(records[4], 5), u"key note");
  EXPECT_EQ(EnglishText(records[3]), u"Four here.");
  // Leaving the view shows every sentence again, the note among them.
  w->reading.bmq();
  EXPECT_EQ(w->AllSenCount, 6);
  EXPECT_EQ(RecordField(ls().BasicLabel[5].Caption(), 5), u"key note");
}

// A pass made in the key-sentence view reaches the full copy the view is
// reopened from (a phrase split reopens it): a note stored afterwards
// keeps the sentence passed, in memory and in the file.
TEST_F(SavingFaultsTest, APassInTheKeyViewSurvivesAReopenAndALaterNote) {
  w->reading.bmq();
  ASSERT_EQ(w->AllSenCount, 2);
  Pass(1);  // "Three here."
  w->SavedSenIndex = 1;
  ls().OpenLesson();
  ASSERT_EQ(w->AllSenCount, 2);
  EXPECT_TRUE(IsPassed(ls().BasicLabel[1].Caption()));
  TypeNote(1, u"after");
  const auto records = Records(LessonPath(1));
  ASSERT_EQ(records.size(), 6u);
  EXPECT_TRUE(IsPassed(records[2]));
  EXPECT_EQ(RecordField(records[2], 5), u"after");
  EXPECT_TRUE(IsKeySentence(records[2]));
}

// A notebook file of no bytes takes the first import whole, with the "*"
// that opens it, so that the sentence reads back and a delete from the
// notebook takes that sentence and no other.
TEST_F(SavingFaultsTest, AnEmptyNotebookFileTakesTheFirstImportWhole) {
  WriteBytes(NotebookPath(2), "");
  host.pick(w->settingsMenus.CurrentNoteIndex[1]);
  for (int s : {1, 4}) {
    w->CurrentSenIndex = s;
    ls().ShowSentence();
    host.pick(w->reading.ToNote);
  }
  const auto records = Records(NotebookPath(2));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(EnglishText(records[0]), u"One here.");
  EXPECT_EQ(ReadData(NotebookPath(2)).substr(0, 2), u"*^");
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 2)));
  ASSERT_EQ(w->AllSenCount, 2);
  w->CurrentSenIndex = 1;
  ls().ShowSentence();
  host.pick(w->reading.ToNote);
  const auto left = Records(NotebookPath(2));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(EnglishText(left[0]), u"Four here.");
}

// A settings file that is there but cannot be read gives the defaults at
// start, as a missing one does, and is kept at exit: the learner's lesson,
// screen, counts and fonts are still in it. The learner hears it once, at
// the start, with the reason; the writes refused later say nothing more.
TEST_F(SavingFaultsTest, ASettingsFileThatCannotBeReadIsToldAtTheStartAndKeptAtExit) {
  const std::pair<Bad, const char16_t*> cases[] = {
      {Bad::Folder, u"该位置是一个文件夹"}, {Bad::TooLarge, u"文件过大"}, {Bad::NoPermission, u"没有访问权限"}};
  for (const auto& [bad, reason] : cases) {
    SCOPED_TRACE(Name(bad));
    Fresh();
    const Str path = app::SettingsFilePath();
    WriteData(path, u"42/3/1/");
    Spoil(Real(path), bad);
    const std::string before = Fingerprint(path);
    const Str told = u"设置文件无法读取（" + Str(reason) + u"），本次使用默认设置；为保护其中原有的设置，退出时不会写入该文件：" +
                     platform::sys::ShownPath(path);
    const auto result = Meet(bad, Root(), [&]() -> std::string {
      host.messageBoxes.clear();
      w->settings.Load();
      if (host.messageBoxes.size() != 1 || host.messageBoxes[0].text != told)
        return "the start did not say why the defaults show";
      if (w->settings.Field(1)) return "a field was read";
      w->settings.SetDat();
      w->startup.ExitCommand_Click();
      if (host.messageBoxes.size() != 1) return "the kept file was told again";
      return {};
    });
    ExpectKept(result, path, bad, before);
  }
}

// The course's results file cannot be read: the lesson opens whole with
// its sentences (not half-opened at 0 of 7), the learner is told once for
// the course, and finishing the lesson writes nothing over the file.
TEST_F(SavingFaultsTest, AnUnreadableResultsFileOpensTheLessonWithoutItsMarks) {
  for (const Bad bad : {Bad::Folder, Bad::TooLarge, Bad::NoPermission}) {
    SCOPED_TRACE(Name(bad));
    Fresh();
    const Str results = ResultsFilePath(Course());
    Spoil(Real(results), bad);
    const std::string before = Fingerprint(results);
    const auto result = Meet(bad, Root(), [&]() -> std::string {
      host.messageBoxes.clear();
      Open(2);
      Open(1);
      if (w->AllSenCount != 6 || L1(27).Caption() != u"1 / 6") return "the lesson did not open whole";
      if (CountTold(u"成绩文件无法读取") != 1) return "the unreadable results were not told once";
      ls().SenNextCommand_Click();
      if (w->CurrentSenIndex != 2) return "the next sentence did not show";
      for (int s = 2; s <= 6; ++s) Pass(s);
      if (Records(LessonPath(1)).size() != 6 || !IsPassed(Records(LessonPath(1))[5])) return "the passes were lost";
      return {};
    });
    ExpectKept(result, results, bad, before);
  }
}

// A lesson cut short (in a record, or between records before the document
// ends): it opens with the sentences that could be read, the learner is told
// once, and the first save keeps the file's original bytes beside it.
TEST_F(SavingFaultsTest, ADamagedLessonOpensWithWhatCouldBeReadAndKeepsItsOriginal) {
  const std::string whole = platform::richtext::TextToDocument(LessonOf(Lesson1()));
  const std::string inRecord = whole.substr(0, whole.find("Four") + 20);
  const std::string atRecordEnd = whole.substr(0, whole.rfind("*", whole.find("Five")) + 1);
  struct Case {
    const char* name;
    std::string bytes;
    int readable;
  };
  for (const Case& c : {Case{"cut in a record", inRecord, 3}, Case{"cut after a record", atRecordEnd, 4}}) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(LessonPath(2), c.bytes);
    host.messageBoxes.clear();
    Open(2);
    ASSERT_EQ(w->AllSenCount, c.readable);
    EXPECT_EQ(CountTold(u"课文文件已损坏"), 1);
    const Str backup = LessonPath(2) + u".damaged";
    EXPECT_FALSE(Exists(backup));  // nothing written yet
    TypeNote(2, u"first");
    EXPECT_EQ(Bytes(backup), c.bytes);
    EXPECT_EQ(Records(LessonPath(2)).size(), static_cast<size_t>(c.readable));
    EXPECT_EQ(RecordField(Records(LessonPath(2))[1], 5), u"first");
    TypeNote(2, u"second");
    EXPECT_EQ(Bytes(backup), c.bytes);  // the original is kept once, not the first save
    EXPECT_FALSE(Exists(LessonPath(2) + u".damaged2"));
    // Opened again, the file is whole: nothing more to tell.
    Open(1);
    Open(2);
    EXPECT_EQ(CountTold(u"课文文件已损坏"), 1);
  }
}

// However many copies of a damaged lesson its folder holds already, a new
// copy goes beside them: none of them is written over, nor a link of such a
// name (one that leads nowhere is no free name either).
TEST_F(SavingFaultsTest, ADamagedLessonsCopyNeverGoesOverAnotherCopy) {
  const std::string whole = platform::richtext::TextToDocument(LessonOf(Lesson1()));
  const std::string cut = whole.substr(0, whole.find("Four") + 20);
  WriteBytes(LessonPath(2), cut);
  auto copy = [&](int n) { return LessonPath(2) + u".damaged" + (n > 1 ? platform::rt::CStr(n) : Str()); };
  for (int n = 1; n <= 99; ++n) WriteBytes(copy(n), "copy " + std::to_string(n));
  fs::create_symlink("nowhere", Real(copy(100)));
  host.messageBoxes.clear();
  Open(2);
  EXPECT_TRUE(Told(u"第一次保存前，原文件将另存为：" + platform::sys::ShownPath(copy(101))));
  TypeNote(2, u"first");
  EXPECT_EQ(Bytes(copy(101)), cut);
  EXPECT_EQ(RecordField(Records(LessonPath(2))[1], 5), u"first");
  for (int n = 1; n <= 99; ++n) ASSERT_EQ(Bytes(copy(n)), "copy " + std::to_string(n)) << n;
  EXPECT_TRUE(fs::is_symlink(Real(copy(100))));
  EXPECT_EQ(fs::read_symlink(Real(copy(100))), "nowhere");
}

// When the original of a damaged lesson cannot be kept, the lesson is not
// written over, and the learner reads which file could not be written or
// read and why. Once the copy can be made, the next save makes it.
TEST_F(SavingFaultsTest, ADamagedLessonWhoseOriginalCannotBeKeptIsNotWrittenOver) {
  const std::string whole = platform::richtext::TextToDocument(LessonOf(Lesson1()));
  const std::string cut = whole.substr(0, whole.find("Four") + 20);
  // The copy does not fit: a file may not grow past half the original.
  Fresh();
  const Str backup = LessonPath(2) + u".damaged";
  const Str shown = platform::sys::ShownPath(LessonPath(2));
  WriteBytes(LessonPath(2), cut);
  Open(2);
  host.messageBoxes.clear();
  WithFileSizeLimit(cut.size() / 2, [&] { TypeNote(2, u"first"); });
  EXPECT_EQ(CountTold(u"无法另存已损坏的原文件（文件过大）：" + platform::sys::ShownPath(backup) +
                      u"\n为保护原文件，本次修改没有写入：" + shown),
            1);
  EXPECT_EQ(Bytes(LessonPath(2)), cut);
  EXPECT_FALSE(Exists(backup));
  TypeNote(2, u"second");
  EXPECT_EQ(Bytes(backup), cut);
  EXPECT_EQ(RecordField(Records(LessonPath(2))[1], 5), u"second");

  // The original is no longer a file to copy: a folder stands in its place.
  Fresh();
  WriteBytes(LessonPath(2), cut);
  Open(2);
  fs::remove(Real(LessonPath(2)));
  fs::create_directories(Real(LessonPath(2)) / "inside");
  host.messageBoxes.clear();
  TypeNote(2, u"first");
  EXPECT_EQ(CountTold(u"无法读取已损坏的原文件（该位置是一个文件夹），为保护原文件，本次修改没有写入：" +
                      platform::sys::ShownPath(LessonPath(2))),
            1);
  EXPECT_TRUE(fs::is_directory(Real(LessonPath(2)) / "inside"));
  EXPECT_FALSE(Exists(LessonPath(2) + u".damaged"));

  // Grown since it was read far past what a lesson may hold, or a pipe put
  // in its place: neither is read to be copied, nor written over.
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char16_t* why;
  } since[] = {
      {"grown far past a lesson", [](const fs::path& at) { fs::resize_file(at, (16 << 20) + 1); }, u"文件过大"},
      {"a pipe",
       [](const fs::path& at) {
         fs::remove(at);
         ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
       },
       u"该位置是一个管道，不是文件"},
  };
  for (const auto& c : since) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteBytes(LessonPath(2), cut);
    Open(2);
    c.spoil(Real(LessonPath(2)));
    const auto kind = fs::status(Real(LessonPath(2))).type();
    const auto size = fs::is_regular_file(Real(LessonPath(2))) ? fs::file_size(Real(LessonPath(2))) : 0;
    host.messageBoxes.clear();
    ::alarm(60);  // a copy held by the pipe ends the run here
    TypeNote(2, u"first");
    ::alarm(0);
    EXPECT_EQ(CountTold(u"无法读取已损坏的原文件（" + Str(c.why) + u"），为保护原文件，本次修改没有写入：" +
                        platform::sys::ShownPath(LessonPath(2))),
              1);
    EXPECT_EQ(fs::status(Real(LessonPath(2))).type(), kind);
    if (size > 0) {
      EXPECT_EQ(fs::file_size(Real(LessonPath(2))), size);
    }
    EXPECT_FALSE(Exists(LessonPath(2) + u".damaged"));
  }
}

// The lesson's last pass cannot be written, and then neither can the
// course's results: each is told, once, with its file; memory keeps the
// passes and the finished mark, and both files stay as they were.
TEST_F(SavingFaultsTest, AFailedResultsWriteIsToldAfterTheLessonsFailedToo) {
  const Str results = ResultsFilePath(Course());
  WriteData(results, u"^☆1^☆2^");
  Open(2);
  Open(1);
  const std::string lessonBefore = Bytes(LessonPath(1));
  const std::string resultsBefore = Bytes(results);
  host.messageBoxes.clear();
  WithFileSizeLimit(64, [&] {
    for (int s = 2; s <= 6; ++s) Pass(s);
  });
  EXPECT_EQ(CountTold(u"无法保存文件（文件过大）：" + platform::sys::ShownPath(LessonPath(1))), 1);
  EXPECT_EQ(CountTold(u"无法保存文件（文件过大）：" + platform::sys::ShownPath(results)), 1);
  EXPECT_EQ(Bytes(LessonPath(1)), lessonBefore);
  EXPECT_EQ(Bytes(results), resultsBefore);
  EXPECT_TRUE(IsPassed(ls().BasicLabel[6].Caption()));
  EXPECT_NE(w->ResultsText.find(u"^★1^"), Str::npos);
}

// Results, notebook and course-list files many times larger than any real
// one are not read, so they are not written back either.
TEST_F(SavingFaultsTest, FilesFarLargerThanAnyRealOneAreNeitherReadNorWritten) {
  const Str list = CourseListPath(Course());
  WriteData(list, u"^Lesson A^Lesson B^");
  fs::resize_file(Real(list), 2 << 20);
  fs::resize_file(Real(NotebookPath(1)), 20 << 20);
  fs::resize_file(Real(ResultsFilePath(Course())), 2 << 20);
  const std::string notebook = Fingerprint(NotebookPath(1));
  const std::string results = Fingerprint(ResultsFilePath(Course()));
  w.reset();
  w = std::make_unique<app::MainWindow>();
  AddEveryCourse();
  w->ModeIndex = 2;
  w->Form1.Show();
  const int first = static_cast<int>(*LessonToNode(Course(), 1));
  EXPECT_EQ(ls().TreeView1.Node(first).Text(), u"1");  // the list was not taken
  host.messageBoxes.clear();
  Open(1);
  EXPECT_EQ(w->AllSenCount, 6);
  EXPECT_TRUE(Told(u"成绩文件无法读取"));
  host.pick(w->reading.ToNote);  // into notebook 1
  EXPECT_TRUE(Told(u"笔记本文件无法读取"));
  for (int s = 2; s <= 6; ++s) Pass(s);
  EXPECT_EQ(Fingerprint(NotebookPath(1)), notebook);
  EXPECT_EQ(Fingerprint(ResultsFilePath(Course())), results);
}

// A dictionary that is there but cannot be read (a folder, a pipe, a link
// to nothing, links in a loop): every look-up finds nothing, and the
// learner is told why, once.
TEST_F(SavingFaultsTest, ADictionaryThatCannotBeReadIsToldOnce) {
  const struct {
    const char* name;
    std::function<void(const fs::path&)> lay;
    const char16_t* why;
  } cases[] = {
      {"a folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, u"该位置是一个文件夹"},
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, u"该位置是一个管道，不是文件"},
      {"a link to nothing", [](const fs::path& at) { fs::create_symlink("gone.dll", at); },
       u"该文件是一个链接，指向的文件不存在"},
      {"links in a loop",
       [](const fs::path& at) {
         fs::create_symlink("other.dll", at);
         fs::create_symlink(at.filename(), at.parent_path() / "other.dll");
       },
       u"路径中的链接形成循环"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    fs::remove(Real(u"\\lib.dll"));
    c.lay(Real(u"\\lib.dll"));
    w->DictText.openFile(u"\\lib.dll");
    host.messageBoxes.clear();
    for (const char16_t* word : {u"apple", u"pear"}) {
      w->LookupWord = word;
      w->words.look.LookUpWord();
      EXPECT_EQ(w->words.card.WordChineseTextLabel.Caption(), u"<没找到!>");
    }
    EXPECT_EQ(CountTold(u"词典文件无法读取（" + Str(c.why) + u"），查不到单词的解释：" +
                        platform::sys::ShownPath(u"\\lib.dll")),
              1);
    EXPECT_EQ(host.messageBoxes.size(), 1u);
  }
  // No dictionary at all is not a fault to tell.
  Fresh();
  fs::remove(Real(u"\\lib.dll"));
  w->DictText.openFile(u"\\lib.dll");
  host.messageBoxes.clear();
  w->LookupWord = u"apple";
  w->words.look.LookUpWord();
  EXPECT_FALSE(Told(u"词典文件"));
}

// A dictionary cut short (here inside the meaning of its last entry, "n.
// 邻" of "n. 邻居") answers from the entries it holds whole: the cut one is
// not found rather than shown cut; the learner is told once, at whichever
// word comes first; and a meaning edit keeps the file as it was beside it
// before writing the text that was read.
TEST_F(SavingFaultsTest, ADictionaryCutShortIsToldOnceAndKeptBeforeAnEdit) {
  const Str whole = u"$one[wʌn]一$here[hɪə]这里$neighbour[ˈneɪbə]n. 邻居$";
  const std::string full = platform::richtext::TextToDocument(whole);
  const std::string upTo = platform::richtext::TextToDocument(whole.substr(0, whole.find(u"居")));
  size_t same = 0;
  while (same < full.size() && same < upTo.size() && full[same] == upTo[same]) ++same;
  const std::string cut = full.substr(0, same);
  WriteBytes(u"\\lib.dll", cut);
  w->DictText.openFile(u"\\lib.dll");
  host.messageBoxes.clear();
  const Str told = u"词典文件已损坏，只读出了其中的2个词条：" + platform::sys::ShownPath(u"\\lib.dll") +
                   u"\n第一次保存前，原文件将另存为：" + platform::sys::ShownPath(u"\\lib.dll.damaged");
  for (const char16_t* word : {u"neighbour", u"here", u"neighbour"}) {
    SCOPED_TRACE(platform::ToUtf8(word));
    w->LookupWord = word;
    w->words.look.LookUpWord();
    EXPECT_EQ(w->words.card.WordChineseTextLabel.Caption(), Str(word) == u"here" ? u"这里" : u"<没找到!>");
    EXPECT_EQ(CountTold(told), 1);
    EXPECT_EQ(host.messageBoxes.size(), 1u);
  }
  Do(Action::MeaningEdit, 1);
  EXPECT_EQ(Bytes(u"\\lib.dll.damaged"), cut);
  EXPECT_EQ(ReadData(u"\\lib.dll"), u"$one[wʌn]一！$here[hɪə]这里$");
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

// A write that fails is told once for its file, with the system's reason,
// however many sentences pass; once a write of it succeeds, a later
// failure is told again.
TEST_F(SavingFaultsTest, AFailedWriteIsToldOncePerFileUntilOneSucceeds) {
  const fs::path file = Real(LessonPath(1));
  fs::remove(file);
  fs::create_directory(file);
  host.messageBoxes.clear();
  for (int s : {2, 3, 4}) Pass(s);
  EXPECT_EQ(CountTold(u"无法保存文件（该位置是一个文件夹）"), 1);
  fs::remove(file);
  Pass(5);
  EXPECT_EQ(Records(LessonPath(1)).size(), 6u);
  EXPECT_TRUE(IsPassed(Records(LessonPath(1))[3]));  // what waited in memory went out
  fs::remove(file);
  fs::create_directory(file);
  Pass(6);
  EXPECT_EQ(CountTold(u"无法保存文件（该位置是一个文件夹）"), 2);
}

// A disk that is full: one box for the lesson, saying so, and the lesson
// file as it was.
TEST_F(SavingFaultsTest, AFullDiskIsToldOnceWithItsReason) {
  const std::string before = Bytes(LessonPath(1));
  const auto result = OnASmallDisk(Root(), 512, [&]() -> std::string {
    // Fill what the disk has left.
    std::ofstream fill(Root() / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
    fill.close();
    host.messageBoxes.clear();
    for (int s : {2, 3, 4}) Pass(s);
    if (CountTold(u"无法保存文件（磁盘空间不足）") != 1) return "the full disk was not told once with its reason";
    if (host.messageBoxes.size() != 1) return "more than one box";
    if (Bytes(LessonPath(1)) != before) return "the lesson file changed";
    if (!IsPassed(ls().BasicLabel[3].Caption())) return "the pass was lost from memory";
    return {};
  });
  if (!result) GTEST_SKIP() << "no small disk can be mounted here";
  EXPECT_EQ(*result, "");
}

TEST(SystemReason, TheLearnerReadsWhyAWriteFailed) {
  const std::pair<int, const char16_t*> cases[] = {
      {ENOSPC, u"磁盘空间不足"},
      {EACCES, u"没有访问权限"},
      {EROFS, u"磁盘为只读"},
      {ENOENT, u"文件夹不存在"},
      {EISDIR, u"该位置是一个文件夹"},
      {ELOOP, u"路径中的链接形成循环"},
      {platform::sys::kLinkLeadsOut, u"该文件是一个链接，指向的不是程序文件夹内的文件"},
      {platform::sys::kLinkLeadsNowhere, u"该文件是一个链接，指向的文件不存在"},
      {platform::sys::kFileReadOnly, u"文件为只读"},
  };
  for (const auto& [err, text] : cases) EXPECT_EQ(SystemReason(err), text) << err;
  EXPECT_TRUE(SystemReason(EXDEV).starts_with(u"系统错误："));
}

}  // namespace
}  // namespace lesson::testing
