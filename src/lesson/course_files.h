#pragma once
// Where a course keeps its files, and the text of its course list.
//
// A course list's plain text is "^" title1 "^" ... "^" titleN "^": the first
// character opens the list, every title is followed by "^" and the text ends
// with the last one. Its N titles are the lesson nodes of the course, so the
// node numbers of every later course rest on N matching the table.
#include <cstdint>
#include <vector>

#include "platform/str.h"

namespace lesson {

using platform::Str;
using platform::StrView;

// A course that names files of the program: a row of the built-in table or
// the notebook course. Course names also come from data (a notebook
// sentence's source tag); any other name, one with a path in it above all,
// names no file, so nothing is ever read or written outside the library.
bool IsLibraryCourse(StrView course);

// Program paths in the program's own form (program folder, then "\...").
Str LessonFilePath(StrView course, std::int64_t lesson);  // \Book\<course>\<n>.dat
Str CourseListPath(StrView course);                       // \SETTING\BookList\<course>.dat
Str ResultsFilePath(StrView course);                      // \SETTING\Results\<course>.dat

// The most a lesson or notebook file may hold. A lesson of a few thousand
// sentences is a megabyte or two; a file many times that is damaged or
// foreign, and reading and taking it apart would hold the program (its
// window, its close) for seconds. Such a file is not opened.
inline constexpr std::int64_t kLargestLessonFile = 16 << 20;

// The titles of a course list, as the tree takes them: the first character is
// skipped unread, each "^" after it ends one title (which may be empty), and
// text after the last "^" is no title. An empty text or a lone "^" has none.
std::vector<Str> CourseListTitles(StrView text);

// The text of a course list with these titles. A title must not contain "^".
Str CourseListText(const std::vector<Str>& titles);

}  // namespace lesson
