// Notebooks: importing with the source tag, choosing the notebook, deleting
// the first, last and only sentence, refusals and failed writes.
#include <filesystem>

#include "app/settings_file.h"
#include "lesson/lesson_text.h"
#include "ordinary_user.h"
#include "reading_fixture.h"

namespace reading::testing {
namespace {

class NotebooksTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->AllReadCount = 0;
    Write(1, {Sen(u"One here.", u"一", u"1", u"2", u"my note", u"1"), Sen(u"Two *here.", u"二", u"2", u"3"),
              Sen(u"Three here.", u"三", u"3", u"4", u"", u"", u"@#")});
    Open(1);
    host.advance(0);
  }
  Str Path(int n) { return lesson::LessonFilePath(lesson::kNotebookCourse, n); }
  Str Record(int s) { return ls().BasicLabel[s].Caption(); }
  void Import(int s) {
    w->CurrentSenIndex = s;
    ls().ShowSentence();
    host.pick(rd().ToNote);
  }
  // Opens notebook n from the course tree's numbering.
  void OpenNotebook(int n, int at = 1) {
    w->LessonNodeIndex = *lesson::LessonToNode(lesson::kNotebookCourse, n);
    ls().GetNodeLesson();
    w->SavedSenIndex = at;
    ls().OpenLesson();
  }
  Str Tag() { return u"#" + Course() + u"~1#"; }
  bool ToldUnreadable() const {
    return !host.messageBoxes.empty() && host.messageBoxes.back().text.find(u"笔记本文件无法读取") != Str::npos;
  }
};

TEST_F(NotebooksTest, ImportsAppendTheWholeRecordWithItsSourceBeforeTheKeyMark) {
  ASSERT_FALSE(Exists(Path(1)));
  const Str one = Record(1), three = Record(3);
  Import(1);
  EXPECT_EQ(ReadData(Path(1)), u"*" + one + Tag() + u"*");
  EXPECT_TRUE(rd().NoteImportPanel.Visible());
  ASSERT_FALSE(host.sounds().paths().empty());
  EXPECT_TRUE(host.sounds().paths().back().ends_with(u"Reg.wav"));
  // The same sentence again: a second identical record. A key sentence
  // keeps its mark last.
  Import(1);
  Import(3);
  const Str key = three.substr(0, three.size() - 2) + Tag() + u"@#";
  EXPECT_EQ(ReadData(Path(1)), u"*" + one + Tag() + u"*" + one + Tag() + u"*" + key + u"*");
  // Note, pass flag and key-word marks come along unchanged.
  EXPECT_NE(one.find(u"my note#1#"), Str::npos);
}

TEST_F(NotebooksTest, ChoosingANotebookLoadsItsTextAndTheNextImportGoesThere) {
  Import(2);
  host.pick(w->settingsMenus.CurrentNoteIndex[3]);
  EXPECT_EQ(w->NoteBookIndex, 4);
  EXPECT_TRUE(w->settingsMenus.CurrentNoteIndex[3].Checked());
  EXPECT_FALSE(w->settingsMenus.CurrentNoteIndex[0].Checked());
  EXPECT_EQ(ls().RichTextBox1.Text(), u"*");
  Import(1);
  EXPECT_TRUE(Exists(Path(4)));
  host.pick(w->settingsMenus.CurrentNoteIndex[0]);
  EXPECT_EQ(ls().RichTextBox1.Text(), ReadData(Path(1)));
}

TEST_F(NotebooksTest, DeletingTheFirstTheLastAndTheOnlySentence) {
  for (int s : {1, 2, 3}) Import(s);
  OpenNotebook(1, 3);
  ASSERT_EQ(w->AllSenCount, 3);
  // All three items that delete in the notebook course say so.
  EXPECT_EQ(rd().ToNote.Caption(), u"将当前句从笔记本中删除");
  EXPECT_EQ(rd().WordSetNote.Caption(), u"将当前句从笔记本中删除");
  EXPECT_EQ(rd().WordListNote.Caption(), u"将单词所在句从笔记本中删除");
  host.pick(rd().ToNote);  // the last of three: the new last one shows
  EXPECT_EQ(w->AllSenCount, 2);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(host.messageBoxes.back().text, u"已将当前句从笔记本中删除（快捷键：Shift+鼠标点击句子）");
  w->CurrentSenIndex = 1;
  ls().ShowSentence();
  host.pick(rd().ToNote);  // the first: the former second shows
  ASSERT_EQ(w->AllSenCount, 1);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_EQ(lesson::EnglishText(Record(1)), u"Two here.");
  EXPECT_EQ(lesson::LessonRecords(ReadData(Path(1))).size(), 1u);

  Write(1, {Sen(u"First course.")}, 1);
  host.messageBoxes.clear();
  host.pick(rd().ToNote);  // the only one: the file goes, lesson 1 of the first course opens
  EXPECT_FALSE(Exists(Path(1)));
  EXPECT_EQ(w->LessonNodeIndex, 2);
  EXPECT_EQ(w->CurrentBook, Course(1));
  EXPECT_TRUE(Exists(app::SettingsFilePath()));
  EXPECT_EQ(w->ModeIndex, 1);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"已将当前句从笔记本中删除（快捷键：Shift+鼠标点击句子）");
  // Back in an ordinary course the items import again.
  EXPECT_EQ(rd().ToNote.Caption(), u"将当前句导入笔记本");
  EXPECT_EQ(rd().WordListNote.Caption(), u"将单词所在句导入笔记本");
}

TEST_F(NotebooksTest, TheKeyViewRefusesADeleteAndFailuresAreNeverReportedAsDone) {
  Import(3);
  Import(2);
  OpenNotebook(1);
  rd().bmq();
  ASSERT_EQ(ls().PointSen.Caption(), u"显示全文");
  host.messageBoxes.clear();
  host.pick(rd().ToNote);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"请切换回“显示全文”模式再删除");
  EXPECT_EQ(lesson::LessonRecords(ReadData(Path(1))).size(), 2u);
  rd().bmq();

  // The notebook cannot be rewritten: both sentences stay, no success message.
  const std::filesystem::path file = platform::sys::ResolvePath(Path(1));
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  host.messageBoxes.clear();
  host.pick(rd().ToNote);
  EXPECT_EQ(w->AllSenCount, 2);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_NE(host.messageBoxes[0].text.find(u"无法保存文件"), Str::npos);

  // The only sentence whose file cannot be deleted: said so, nothing else.
  std::filesystem::remove(file);
  WriteData(Path(1), u"*" + Record(1) + u"*");
  OpenNotebook(1);
  ASSERT_EQ(w->AllSenCount, 1);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  host.messageBoxes.clear();
  host.pick(rd().ToNote);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_NE(host.messageBoxes[0].text.find(u"无法删除"), Str::npos);
  EXPECT_TRUE(lesson::IsNotebookCourse(w->CurrentBook));
}

TEST_F(NotebooksTest, OpenNotebookShowsItOnTheWholeTextScreen) {
  Import(1);
  w->ModeIndex = 2;
  host.click(rd().OpenNotebookButton);
  EXPECT_FALSE(rd().NoteImportPanel.Visible());
  EXPECT_TRUE(lesson::IsNotebookCourse(w->CurrentBook));
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->ModeIndex, 1);
  EXPECT_EQ(w->AllSenCount, 1);
  // Inside the notebook a Shift click on a sentence-study word imports nothing.
  const Str before = ReadData(Path(1));
  w->ShiftDown = true;
  rd().SenWordLabel_MouseUp(1, 1);
  EXPECT_EQ(ReadData(Path(1)), before);
}

// A folder where notebook 2's file belongs: the superuser cannot read it
// either. The import says so and writes nothing; once the file reads, the
// next import goes on from its sentences.
TEST_F(NotebooksTest, AnUnreadableNotebookRefusesTheImportUntilItReads) {
  const std::filesystem::path file = platform::sys::ResolvePath(Path(2));
  std::filesystem::create_directories(file);
  host.pick(w->settingsMenus.CurrentNoteIndex[1]);
  Open(1);  // the lesson opens all the same
  EXPECT_EQ(w->AllSenCount, 3);
  host.messageBoxes.clear();
  Import(1);
  EXPECT_TRUE(ToldUnreadable());
  EXPECT_FALSE(rd().NoteImportPanel.Visible());
  EXPECT_TRUE(std::filesystem::is_directory(file));

  std::filesystem::remove(file);
  WriteData(Path(2), u"*" + Record(2) + Tag() + u"*");
  host.messageBoxes.clear();
  Import(1);
  EXPECT_TRUE(host.messageBoxes.empty());
  EXPECT_EQ(ReadData(Path(2)), u"*" + Record(2) + Tag() + u"*" + Record(1) + Tag() + u"*");
}

// The learner's notebook of mode 000, as an ordinary user meets it: the
// lesson opens, the import is refused with a message, and the sentences
// collected are all still there.
TEST_F(NotebooksTest, ANotebookTheUserMayNotReadKeepsItsSentences) {
  Import(1);
  Import(2);
  const Str kept = ReadData(Path(1));
  const std::filesystem::path file = platform::sys::ResolvePath(Path(1));
  std::filesystem::permissions(file, std::filesystem::perms::none);
  rd().NoteImportPanel.setVisible(false);
  const std::filesystem::path folder = platform::ToUtf8(platform::sys::AppPath());
  const std::optional<std::string> failure = AsOrdinaryUser(folder, [&]() -> std::string {
    try {
      Open(1);
    } catch (const std::exception& e) {
      return std::string("opening the lesson raised: ") + e.what();
    }
    if (w->AllSenCount != 3) return "the lesson did not open";
    host.messageBoxes.clear();
    Import(3);
    if (!ToldUnreadable()) return "the refused import was not reported";
    if (rd().NoteImportPanel.Visible()) return "the import was reported as done";
    return {};
  });
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  if (!failure) GTEST_SKIP() << "no ordinary user to run as";
  EXPECT_EQ(*failure, "");
  EXPECT_EQ(ReadData(Path(1)), kept);
}

}  // namespace
}  // namespace reading::testing
