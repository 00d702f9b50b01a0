#include <algorithm>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lessons.h"
#include "platform/error.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace lesson {
namespace {

constexpr int kCourseImage = 2;
constexpr int kLessonImage = 1;
// A notebook course whose list is gone still offers the program's ten notebooks.
constexpr int kDefaultNotebooks = 10;

}  // namespace

void Lessons::AddBookList() {
  const Str book = w_.BookName;
  // Node numbers are fixed by the table's lesson counts, and a saved node
  // number must keep naming the same lesson: each course gets exactly its
  // count of lesson nodes whatever its list holds. Titles beyond the count
  // are dropped; a short or missing list is filled up with the lesson
  // numbers. The notebook course comes last, so its list moves no other
  // node; it may name up to the notebooks a node number can reach.
  int count = 0;
  if (const Book* row = FindBook(book)) count = row->lessons;
  const bool notebooks = IsNotebookCourse(book);

  std::vector<Str> titles;
  if (IsLibraryCourse(book)) {
    // An unreadable list, or one far larger than any course's, counts as a
    // missing one.
    const Str path = CourseListPath(book);
    const DataRead read = w_.files.Read(path, kLargestListFile);
    if (read.read()) {
      BookListRichTextBox.setText(read.text);
      titles = CourseListTitles(read.text);
    }
    // The learner finds lesson numbers in place of titles, and is told why
    // once.
    if (read.status == ReadStatus::Unreadable || read.status == ReadStatus::TooLarge)
      w_.files.TellOnce(path, u"课程列表文件无法读取（" + SystemReason(read.systemError) + u"），本册的课文以课号列出：" +
                                  platform::sys::ShownPath(path));
    if (read.cutShort) {
      const Str count = platform::rt::CStr(static_cast<std::int64_t>(titles.size()));
      w_.files.TellOnce(path, u"课程列表文件已损坏，只读出了其中" + count + u"课的课名，其余以课号列出：" +
                                  platform::sys::ShownPath(path));
    }
  }
  if (notebooks) count = std::min<int>(kMaxNotebook, titles.empty() ? kDefaultNotebooks : static_cast<int>(titles.size()));

  TreeView1.AddRoot(book, book, kCourseImage);
  for (int n = 1; n <= count; ++n) {
    const Str title = n <= static_cast<int>(titles.size()) ? titles[n - 1] : platform::rt::CStr(n);
    TreeView1.AddChild(book, u"", title, kLessonImage);
  }
}

void Lessons::GetNodeLesson() {
  if (const auto lesson = NodeToLesson(w_.LessonNodeIndex)) {
    w_.CurrentBook = lesson->book;
    w_.CurrentLesson = static_cast<int>(lesson->lesson);
  }
}

}  // namespace lesson
