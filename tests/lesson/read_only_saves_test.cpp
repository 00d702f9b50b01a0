// A data file marked read-only is never replaced, whichever writer comes to
// it: the file keeps its bytes and its mode, memory keeps the learner's
// change, and the learner reads why: once for the writes the program makes
// on its own, every time for what the learner asked for by hand.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "app/settings_file.h"
#include "faults_fixture.h"

namespace lesson::testing {
namespace {

namespace fs = std::filesystem;

class ReadOnlySavesTest : public FaultsFixture {
 protected:
  void SetUp() override {
    FaultsFixture::SetUp();
    WriteData(app::SettingsFilePath(), w->settings.Text());
    WriteData(u"\\lib.dll", u"$one[wʌn]一$here[hɪə]这里$");
    w->DictText.openFile(u"\\lib.dll");
  }
  void Fresh() {
    TearDown();
    SetUp();
  }
  void MarkReadOnly(const Str& path) const {
    fs::permissions(Real(path), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::perms ModeOf(const Str& path) const { return fs::status(Real(path)).permissions(); }
  static Str NotWritten(StrView reason, const Str& path) {
    return u"无法保存文件（" + Str(reason) + u"）：" + platform::sys::ShownPath(path);
  }
  // Nothing was left beside the file.
  std::set<std::string> Beside(const Str& path) const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(Real(path).parent_path())) out.insert(e.path().filename().string());
    return out;
  }
};

TEST_F(ReadOnlySavesTest, EveryWriterKeepsOffAReadOnlyFileAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<Str()> path;
    std::function<void()> act;      // two writes of the file
    int told;                       // how often the refusal is said
    std::function<bool()> kept;     // memory holds the change
    const char16_t* results = u"^☆1^☆2^";  // the course's results: lesson 1 not finished
  };
  const Case cases[] = {
      {"the settings, saved on the way and at exit", [] { return app::SettingsFilePath(); },
       [&] {
         w->settings.SetDat();
         Do(Action::Exit, 1);
       },
       1, [] { return true; }},
      {"the lesson, at two passes", [&] { return LessonPath(1); },
       [&] {
         Do(Action::Pass, 2);
         Do(Action::Pass, 3);
       },
       1, [&] { return IsPassed(ls().BasicLabel[2].Caption()) && IsPassed(ls().BasicLabel[3].Caption()); }},
      {"the lesson, at two notes", [&] { return LessonPath(1); },
       [&] {
         Do(Action::Note, 4);
         Do(Action::Note, 5);
       },
       2, [&] { return RecordField(ls().BasicLabel[5].Caption(), 5) == u"mine"; }},
      {"the results, at the lesson's end", [&] { return ResultsFilePath(Course()); },
       [&] {
         for (int s = 2; s <= 6; ++s) Do(Action::Pass, s);
       },
       1, [&] { return w->ResultsText.find(u"^★1^") != Str::npos; }},
      {"the results, cleared twice", [&] { return ResultsFilePath(Course()); },
       [&] {
         Do(Action::ClearResults, 1);
         Do(Action::ClearResults, 1);
       },
       2, [&] { return !IsPassed(ls().BasicLabel[1].Caption()); }, u"^★1^☆2^"},
      {"the notebook, at two imports", [] { return NotebookPath(1); },
       [&] {
         Do(Action::Import, 4);
         Do(Action::Import, 5);
       },
       2, [] { return true; }},
      {"the dictionary, at two meaning edits", [] { return Str(u"\\lib.dll"); },
       [&] {
         Do(Action::MeaningEdit, 1);
         Do(Action::MeaningEdit, 1);
       },
       2, [&] { return w->DictText.text().find(u"一！！") != Str::npos; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WriteData(ResultsFilePath(Course()), c.results);
    Open(1);
    const Str path = c.path();
    MarkReadOnly(path);
    const fs::perms mode = ModeOf(path);
    const std::string before = Bytes(path);
    const auto beside = Beside(path);
    host.messageBoxes.clear();
    c.act();
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(ModeOf(path), mode);
    EXPECT_EQ(Beside(path), beside);
    EXPECT_EQ(CountTold(NotWritten(u"文件为只读", path)), c.told);
    EXPECT_EQ(CountTold(u"无法保存文件"), c.told) << "another file was refused too";
    EXPECT_TRUE(c.kept());
  }
}

// A note the program saves on its own as the learner moves on (PgDn with
// the note box still holding the keyboard) is an automatic write: refused
// over a read-only lesson, it is told once however many notes go, and
// every note lives on in memory.
TEST_F(ReadOnlySavesTest, NotesSavedAsTheLearnerMovesOnAreToldOnce) {
  w->ModeIndex = 2;
  w->screens.ModeSelect();
  MarkReadOnly(LessonPath(1));
  const std::string before = Bytes(LessonPath(1));
  host.messageBoxes.clear();
  for (int s : {2, 3, 4}) {
    SCOPED_TRACE(s);
    ASSERT_EQ(w->CurrentSenIndex, s - 1);
    auto& box = w->reading.SenNoteText;
    host.focus(box);
    box.setText(u"");
    host.type(w->Form1, u"moving on " + platform::rt::CStr(s));
    host.pressKey(w->Form1, platform::ui::key::PageDown);
    EXPECT_EQ(RecordField(ls().BasicLabel[s - 1].Caption(), 5), u"moving on " + platform::rt::CStr(s));
  }
  EXPECT_EQ(w->CurrentSenIndex, 4);
  EXPECT_EQ(Bytes(LessonPath(1)), before);
  EXPECT_EQ(CountTold(NotWritten(u"文件为只读", LessonPath(1))), 1);
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

// The last sentence of a read-only notebook is not deleted with its file.
TEST_F(ReadOnlySavesTest, AReadOnlyNotebooksLastSentenceKeepsItsFile) {
  WriteData(NotebookPath(2), u"*" + RecordOf(Sen(u"Only one.", u"唯一", u"1", u"2")) + u"#" + Course() + u"~1#*");
  host.pick(w->settingsMenus.CurrentNoteIndex[1]);
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 2)));
  ASSERT_EQ(w->AllSenCount, 1);
  MarkReadOnly(NotebookPath(2));
  const std::string before = Bytes(NotebookPath(2));
  host.messageBoxes.clear();
  Do(Action::NotebookDelete, 1);
  EXPECT_EQ(Bytes(NotebookPath(2)), before);
  EXPECT_TRUE(Told(u"无法删除笔记本文件（文件为只读）：" + platform::sys::ShownPath(NotebookPath(2))));
  EXPECT_FALSE(Told(u"已将当前句从笔记本中删除"));
  EXPECT_EQ(w->AllSenCount, 1);
}

// An ordinary user: the lesson of another user's, in the learner's folder,
// is refused for want of permission, the learner's own notebook marked
// read-only as read-only; each note and import is told.
TEST_F(ReadOnlySavesTest, AnOrdinaryUserIsToldWhichFilesAreNotTheirsToWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser, to give a file to another user";
  constexpr uid_t kAnotherUser = 1;
  ASSERT_EQ(::chown(Real(LessonPath(1)).c_str(), kAnotherUser, kAnotherUser), 0);
  MarkReadOnly(NotebookPath(1));
  const std::string lesson = Bytes(LessonPath(1));
  const std::string notebook = Bytes(NotebookPath(1));
  const auto failure = reading::testing::AsOrdinaryUser(Root(), [&]() -> std::string {
    host.messageBoxes.clear();
    for (int s : {4, 5}) {
      Do(Action::Note, s);
      Do(Action::Import, s);
    }
    if (CountTold(NotWritten(u"没有访问权限", LessonPath(1))) != 2) return "the notes were not told each time";
    if (CountTold(NotWritten(u"文件为只读", NotebookPath(1))) != 2) return "the imports were not told each time";
    return {};
  });
  ASSERT_TRUE(failure) << "no ordinary user to run as";
  EXPECT_EQ(*failure, "");
  EXPECT_EQ(Bytes(LessonPath(1)), lesson);
  EXPECT_EQ(Bytes(NotebookPath(1)), notebook);
}

}  // namespace
}  // namespace lesson::testing
