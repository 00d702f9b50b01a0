// The program run by an ordinary user, for whom a file of mode 000 cannot
// be read: a notebook the learner may not read, clicked in the course tree
// of the real window, then a note typed and "下一句" clicked. The notebook
// keeps its bytes, and the note goes into the lesson that stayed open.
// And a lesson the learner marked read-only: the note typed leaves it byte
// for byte, and the box that says why shows on the screen.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include <filesystem>

#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/richtext/codec.h"
#include "platform/system/program_folder.h"
#include "modal_steps.h"
#include "screen_pixels.h"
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

TEST_F(OrdinaryUserWindow, AReadOnlyLessonKeepsItsBytesAndTheLearnerSeesWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "runs as an ordinary user (TAWEI_TEST_AS_ORDINARY_USER)";
  ASSERT_EQ(w->ModeIndex, 2) << "the library's settings open sentence study";
  const platform::Str lessonPath = lesson::LessonFilePath(w->CurrentBook, w->CurrentLesson);
  const fs::path file = platform::sys::ResolvePath(lessonPath);
  const std::string before = platform::sys::ReadFileBytes(lessonPath);
  const fs::perms mode = fs::status(file).permissions();
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  struct Writable {
    fs::path file;
    fs::perms mode;
    ~Writable() { fs::permissions(file, mode); }
  } restore{file, mode};

  // A fresh note for the first sentence (the suite's other test left one).
  w->reading.SenNoteText.setText(u"");
  QWidget* note = host->widgetOf(w->reading.SenNoteText);
  ASSERT_NE(note, nullptr);
  QTest::mouseClick(note, Qt::LeftButton, {}, note->rect().center());
  Pump(50);
  ASSERT_EQ(QApplication::focusWidget(), note) << "the note box has no keyboard";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kept"));
  Pump(50);

  // The box is looked at on the screen, then closed, here.
  watchdog.stop();
  QString text;
  QRect boxOnScreen, textOnScreen;
  int boxInk = 0, textInk = 0;
  bool onTop = false;
  auto shown = WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                         [&](QWidget& widget) {
                           auto& box = static_cast<QMessageBox&>(widget);
                           text = box.text();
                           QLabel* reason = nullptr;
                           for (QLabel* label : box.findChildren<QLabel*>())
                             if (label->text() == text) reason = label;
                           const QImage shot = pixels::ScreenOnceDrawn(box, [&](const QImage& s) {
                             return pixels::Ink(s, pixels::OnScreen(box)) > 200 &&
                                    (reason == nullptr || pixels::Ink(s, pixels::OnScreen(*reason)) > 100);
                           });
                           KeepScreenshot("ordinary_user_read_only.png");
                           boxOnScreen = pixels::OnScreen(box);
                           boxInk = pixels::Ink(shot, boxOnScreen);
                           for (QLabel* label : box.findChildren<QLabel*>())
                             if (label->text() == text) {
                               textOnScreen = pixels::OnScreen(*label);
                               textInk = pixels::Ink(shot, textOnScreen);
                             }
                           onTop = QApplication::topLevelAt(boxOnScreen.center()) == &box;
                           box.done(QMessageBox::Ok);
                         });
  Click(w->reading.SenNextCommand);
  Pump(300);
  watchdog.start(50);
  ASSERT_TRUE(*shown) << "no message came up";
  const QString expected = QString::fromStdU16String(u"无法保存文件（文件为只读）：" + platform::sys::ShownPath(lessonPath));
  EXPECT_EQ(text, expected);
  EXPECT_GT(boxInk, 200) << "the box is not drawn";
  ASSERT_FALSE(textOnScreen.isEmpty()) << "the box shows no label with the text";
  EXPECT_GT(textInk, 100) << "the reason is not drawn";
  EXPECT_TRUE(note->screen()->geometry().contains(textOnScreen)) << "the text lies off the screen";
  EXPECT_TRUE(onTop) << "something covers the box";
  EXPECT_EQ(platform::sys::ReadFileBytes(lessonPath), before) << "the read-only lesson was written over";
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The note lives on in memory.
  EXPECT_EQ(lesson::RecordField(w->lessons.BasicLabel[1].Caption(), 5), u"kept");
}

}  // namespace
}  // namespace programtest
