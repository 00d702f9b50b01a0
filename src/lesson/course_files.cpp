/*
 * Builds the paths of a course's files and converts a course list between text and titles. The
 * path builders insert the course name as given, so a name that comes from data has to pass
 * IsLibraryCourse first.
 */
#include "lesson/course_files.h"

#include "lesson/book_table.h"
#include "platform/runtime/numbers.h"
#include "platform/system/program_folder.h"

namespace lesson {

bool IsLibraryCourse(StrView course) { return IsNotebookCourse(course) || FindBook(course) != nullptr; }

Str LessonFilePath(StrView course, std::int64_t lesson) {
  return platform::sys::AppPath() + u"\\Book\\" + Str(course) + u"\\" + platform::rt::CStr(lesson) + u".dat";
}

Str CourseListPath(StrView course) {
  return platform::sys::AppPath() + u"\\SETTING\\BookList\\" + Str(course) + u".dat";
}

Str ResultsFilePath(StrView course) {
  return platform::sys::AppPath() + u"\\SETTING\\Results\\" + Str(course) + u".dat";
}

std::vector<Str> CourseListTitles(StrView text) {
  std::vector<Str> titles;
  // p is the 0-based place of the separator that opened the current title.
  size_t p = 0;
  // With "^A^B^", p goes 0, 2, 4 and yields A and B; at 4 no character follows, so the loop ends.
  while (!text.empty() && p + 1 < text.size()) {
    const size_t q = text.find(u'^', p + 1);
    if (q == StrView::npos) break;  // an unterminated rest is no title
    titles.emplace_back(text.substr(p + 1, q - p - 1));
    p = q;
  }
  return titles;
}

Str CourseListText(const std::vector<Str>& titles) {
  Str text = u"^";
  for (const Str& title : titles) text += title + u"^";
  return text;
}

}  // namespace lesson
