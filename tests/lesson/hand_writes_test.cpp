// A write the learner asked for by hand that fails is told every time it
// fails, not once per file: the learner waits to see the change made. The
// file stays as it was and memory keeps the change for a later save.
#include <filesystem>

#include "faults_fixture.h"

namespace lesson::testing {
namespace {

namespace fs = std::filesystem;

class HandWritesTest : public FaultsFixture {
 protected:
  void Fresh() {
    TearDown();
    SetUp();
  }
  // The file's place is taken by a folder after it was read: each write of
  // it fails, and why is plain.
  void Block(const Str& path) {
    fs::remove(Real(path));
    fs::create_directories(Real(path) / "inside");
  }
  Str NotWritten(const Str& path) const {
    return u"无法保存文件（该位置是一个文件夹）：" + platform::sys::ShownPath(path);
  }
  void OnSentence(int s) {
    w->CurrentSenIndex = s;
    ls().ShowSentence();
  }
  // What memory holds after the action was made twice on sentence 4.
  bool Kept(Action a) {
    const Str four = ls().BasicLabel[4].Caption();
    switch (a) {
      case Action::Note: return RecordField(four, 5) == u"mine";
      case Action::KeyWord: return four.find(u"◆") == Str::npos;  // marked, then taken off
      case Action::KeySentence: return !IsKeySentence(four);  // set, then taken off
      case Action::TimingEdit: return RecordField(four, 3) == u"4.25";
      case Action::ClearResults: return IsPassed(ls().BasicLabel[1].Caption());  // cleared only once written
      case Action::Import: return ls().RichTextBox1.Text() == Notebook1();
      default: return false;
    }
  }
};

TEST_F(HandWritesTest, EachFailedWriteTheLearnerAskedForIsToldEveryTime) {
  const std::pair<Action, const char*> cases[] = {
      {Action::Note, "a note"},
      {Action::KeyWord, "a key word"},
      {Action::KeySentence, "a key sentence"},
      {Action::TimingEdit, "a timing edit"},
      {Action::ClearResults, "a clear of the lesson's results"},
      {Action::Import, "an import into the notebook"},
  };
  for (const auto& [action, name] : cases) {
    SCOPED_TRACE(name);
    Fresh();
    const Str path = action == Action::Import ? NotebookPath(1) : LessonPath(1);
    Block(path);
    host.messageBoxes.clear();
    Do(action, 4);
    Do(action, 4);
    EXPECT_EQ(CountTold(NotWritten(path)), 2);
    EXPECT_TRUE(fs::is_directory(Real(path) / "inside"));
    EXPECT_TRUE(Kept(action));
  }
}

// A delete from a notebook is asked for by hand too: a notebook that cannot
// be written keeps every sentence, on disk and on the screen, each time.
TEST_F(HandWritesTest, ADeleteFromANotebookThatCannotBeWrittenIsToldEveryTime) {
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
  ASSERT_EQ(w->AllSenCount, 3);
  Block(NotebookPath(1));
  host.messageBoxes.clear();
  for (int k = 0; k < 2; ++k) {
    OnSentence(1);
    host.pick(w->reading.ToNote);
  }
  EXPECT_EQ(CountTold(NotWritten(NotebookPath(1))), 2);
  EXPECT_FALSE(Told(u"已将当前句从笔记本中删除"));
  EXPECT_EQ(w->AllSenCount, 3);
  EXPECT_EQ(EnglishText(ls().BasicLabel[1].Caption()), u"Kept one.");
}

// The notebook's own refusals name the file as the system spells it, with
// the reason: an import into a notebook that cannot be read, and the delete
// of a notebook's last sentence whose file cannot be removed.
TEST_F(HandWritesTest, TheNotebooksRefusalsNameTheFileAsTheSystemSpellsIt) {
  const Str shown = platform::sys::ShownPath(NotebookPath(1));
  ASSERT_EQ(shown.find(u'\\'), Str::npos);
  Block(NotebookPath(1));
  Open(1);
  host.messageBoxes.clear();
  OnSentence(4);
  host.pick(w->reading.ToNote);
  host.pick(w->reading.ToNote);
  EXPECT_EQ(CountTold(u"笔记本文件无法读取，为保护其中已有的句子，当前句子未导入。请检查该文件后再试：" + shown), 2);

  // A notebook of one sentence, its file gone to a folder once it was open.
  fs::remove_all(Real(NotebookPath(1)));
  WriteData(NotebookPath(1), u"*" + RecordOf(Sen(u"Only one.", u"一")) + u"#" + Course() + u"~1#*");
  host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
  ASSERT_EQ(w->AllSenCount, 1);
  Block(NotebookPath(1));
  host.messageBoxes.clear();
  OnSentence(1);
  host.pick(w->reading.ToNote);
  EXPECT_EQ(CountTold(u"无法删除笔记本文件（该位置是一个文件夹）：" + shown), 1);
  EXPECT_EQ(w->AllSenCount, 1);
  EXPECT_TRUE(IsNotebookCourse(w->CurrentBook));
}

}  // namespace
}  // namespace lesson::testing
