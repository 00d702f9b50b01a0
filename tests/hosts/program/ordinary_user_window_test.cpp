// The program run by an ordinary user, for whom a file of mode 000 cannot
// be read: a notebook the learner may not read, clicked in the course tree
// of the real window, then a note typed and "下一句" clicked. The notebook
// keeps its bytes, and the note goes into the lesson that stayed open.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/richtext/codec.h"
#include "platform/system/program_folder.h"
#include "window_fixture.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;
using OrdinaryUserWindow = ProgramWindow;

TEST_F(OrdinaryUserWindow, ANotebookThatCannotBeReadKeepsItsBytesAndTheNoteGoesToTheOpenLesson) {
  if (::geteuid() == 0) GTEST_SKIP() << "runs as an ordinary user (TAWEI_TEST_AS_ORDINARY_USER)";
  const platform::Str book = w->CurrentBook;
  const int lessonNo = w->CurrentLesson;
  const platform::Str lessonPath = lesson::LessonFilePath(book, lessonNo);
  const platform::Str before = platform::richtext::DocumentToText(platform::sys::ReadFileBytes(lessonPath));
  const auto lessonBefore = lesson::LessonRecords(before);
  const std::size_t sentences = lessonBefore.size();
  ASSERT_GE(sentences, 2u);
  ASSERT_EQ(w->ModeIndex, 2) << "the library's settings open sentence study";

  // Notebook 1 holds three sentences and may not be read.
  const platform::Str notebookPath = lesson::LessonFilePath(lesson::kNotebookCourse, 1);
  platform::Str notebookText = u"*";
  for (const char16_t* english : {u"^One$one$$$$$^", u"^Two$two$$$$$^", u"^Three$three$$$$$^"})
    notebookText += platform::Str(english) + u"#甲#1#2###" + book + u"~1#*";
  platform::sys::MakeDirs(platform::sys::AppPath() + u"\\Book\\" + platform::Str(lesson::kNotebookCourse));
  platform::sys::WriteFileAtomic(notebookPath, platform::richtext::TextToDocument(notebookText));
  const std::string notebookBytes = platform::sys::ReadFileBytes(notebookPath);
  const fs::path notebookFile = platform::sys::ResolvePath(notebookPath);
  fs::permissions(notebookFile, fs::perms::none);

  // A click on it in the course tree.
  auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
  ASSERT_NE(tree, nullptr);
  QTreeWidgetItem* notebooks = tree->topLevelItem(tree->topLevelItemCount() - 1);
  ASSERT_EQ(notebooks->text(0).toStdString(), platform::ToUtf8(lesson::kNotebookCourse));
  tree->expandItem(notebooks);
  Pump(50);
  ASSERT_GE(notebooks->childCount(), 1);
  QTreeWidgetItem* first = notebooks->child(0);
  tree->scrollToItem(first);
  Pump(50);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(first).center());
  Pump(300);
  ASSERT_FALSE(messages.empty()) << "the notebook that cannot be read was not told";
  EXPECT_NE(messages.back().find("课文文件无法读取"), std::string::npos) << messages.back();
  EXPECT_EQ(w->CurrentBook, book);
  EXPECT_EQ(w->CurrentLesson, lessonNo);
  // The message closed, the keyboard is the window's again.
  EXPECT_EQ(QApplication::activeWindow(), host->widgetOf(w->Form1));

  // A note typed in sentence study, then the next sentence.
  QWidget* note = host->widgetOf(w->reading.SenNoteText);
  ASSERT_NE(note, nullptr);
  QTest::mouseClick(note, Qt::LeftButton, {}, note->rect().center());
  Pump(50);
  ASSERT_EQ(QApplication::focusWidget(), note) << "the note box has no keyboard";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("mine"));
  Pump(50);
  Click(w->reading.SenNextCommand);
  Pump(300);
  KeepScreenshot("ordinary_user_note.png");

  fs::permissions(notebookFile, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(platform::sys::ReadFileBytes(notebookPath), notebookBytes) << "the notebook was written over";
  const platform::Str after = platform::richtext::DocumentToText(platform::sys::ReadFileBytes(lessonPath));
  const auto records = lesson::LessonRecords(after);
  ASSERT_EQ(records.size(), sentences) << "the open lesson lost or gained sentences";
  EXPECT_EQ(lesson::RecordField(records[0], 5), u"mine");
  for (std::size_t i = 1; i < sentences; ++i) EXPECT_EQ(records[i], lessonBefore[i]) << i;
}

}  // namespace
}  // namespace programtest
