// Clearing results: the passed flags of the open lesson, or of every lesson
// of the open course, taken out of the lesson files, and the marks of the
// lessons cleared turned back to "not finished".
#include "app/main_window.h"

#include <vector>

#include "dictation/dictation.h"
#include "dictation/results_text.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace dictation {

namespace screen = app::screen;

namespace {

void Tell(const Str& text) {
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"提示");
}

void TellRefusal() { Tell(u"请关闭本窗口并切换回“显示全文”模式后再进行清除。"); }

// The last lesson number of a course: its row in the course table, or the
// notebooks.
std::int64_t LastLessonOf(const Str& course) {
  if (lesson::IsNotebookCourse(course)) return lesson::kMaxNotebook;
  const lesson::Book* book = lesson::FindBook(course);
  return book ? book->lessons : 0;
}

}  // namespace

bool Dictation::ClearToResults() {
  auto& ls = w_.lessons;
  auto& sc = w_.screens;
  lesson::DataFiles::ByHand byHand(w_.files);
  if (ls.KeySentencesOnly()) {
    TellRefusal();
    return false;
  }
  std::vector<Str> records;
  Str text = u"*";
  for (int i = 1; i <= w_.AllSenCount && ls.BasicLabel.Exists(i); ++i) {
    records.push_back(ClearedRecord(ls.BasicLabel[i].Caption()));
    text += records.back() + u"*";
  }
  // The file first: when it cannot be written the lesson stays as it was,
  // on disk and on the screen.
  if (!ls.SaveLessonText(text)) return false;
  w_.LessonText = text;
  for (size_t k = 0; k < records.size(); ++k) ls.BasicLabel[static_cast<int>(k) + 1].setCaption(records[k]);

  const Str results = ChangeLessonMark(w_.ResultsText, sc.L1(7).Caption(), kLessonDoneMark, kLessonPendingMark);
  if (results != w_.ResultsText &&
      w_.files.Write(ls.LessonResultsRichTextBox, results, lesson::ResultsFilePath(w_.CurrentBook)))
    w_.ResultsText = results;
  ShowResults();
  ls.WriteCountLabel.setCaption(u"0");
  RefreshProgress();
  sc.P7(35).setVisible(false);
  sc.P7(42).setVisible(false);
  ResultsPicture.setVisible(false);
  sc.FocusModeInput();
  return true;
}

void Dictation::ClearCourseResults() {
  auto& ls = w_.lessons;
  auto& sc = w_.screens;
  lesson::DataFiles::ByHand byHand(w_.files);
  Tell(u"如果当前教材内的课程过多，清除成绩可能需要较长时间");
  if (ls.KeySentencesOnly()) {
    TellRefusal();
    return;
  }
  if (!ClearToResults()) return;
  w_.S4.clear();

  // Every lesson of the course whose file is there; a gap in the numbers is
  // passed over. A lesson whose file is there but cannot be read, or cannot
  // be written, keeps its passes and so its finished mark, and one that
  // cannot be read is named; every other finished mark of the course's
  // results turns back, whatever lesson it names.
  const Str course = w_.CurrentBook;
  bool failed = false;
  std::vector<Str> unread, kept;
  for (std::int64_t n = 1; n <= LastLessonOf(course); ++n) {
    const Str path = lesson::LessonFilePath(course, n);
    if (!platform::sys::FileExists(path) && !platform::sys::DirExists(path)) continue;
    const auto node = lesson::LessonToNode(course, n);
    const Str title = node ? ls.LessonTitleOfNode(*node) : Str();
    // A damaged lesson keeps its original beside it when it is written.
    const lesson::DataRead read = w_.files.ReadLesson(path);
    if (!read.read()) {
      unread.push_back(node ? title : u"第" + platform::rt::CStr(n) + u"课");
      if (node) kept.push_back(title);
      continue;
    }
    const Str& before = read.text;
    ls.ClearRichTextBox.setText(before);
    const Str after = ClearedLessonText(before);
    if (after != before && !w_.files.Write(ls.ClearRichTextBox, after, path, !failed)) {
      failed = true;
      if (node) kept.push_back(title);
    }
  }
  const Str results = ClearCourseMarks(w_.ResultsText, kept);
  ls.WriteCountLabel.setCaption(u"0");
  RefreshProgress();
  sc.P7(35).setVisible(false);
  sc.P7(42).setVisible(false);
  ResultsPicture.setVisible(false);
  if (WriteWordText.Visible() && w_.ModeIndex == screen::kWordOrder && WriteWordText.CanFocus())
    WriteWordText.SetFocus();
  // The results are a file of their own: a refusal of it is told, whatever
  // lesson file was refused before it.
  if (results != w_.ResultsText) {
    if (w_.files.Write(ls.LessonResultsRichTextBox, results, lesson::ResultsFilePath(course)))
      w_.ResultsText = results;
    else
      failed = true;
  }
  w_.playerWindows.Timer8.setEnabled(true);
  WriteToRest();
  if (!unread.empty()) {
    Str names;
    for (const Str& title : unread) names += (names.empty() ? u"" : u"、") + title;
    Tell(u"以下课程的课文文件无法读取，成绩未能清除：" + names);
  } else if (!failed) {
    Tell(u"本册成绩清除完毕");
  }
  sc.SetFocusTimer.setEnabled(true);
}

}  // namespace dictation
