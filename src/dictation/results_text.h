#pragma once
// Texts of the results: a passed sentence's record and the course's results
// file, whose entries are "^"-separated lesson titles behind "☆" (pending)
// or "★" (finished).
#include <vector>

#include "platform/str.h"

namespace dictation {

using platform::Str;
using platform::StrView;

// The note as a record can hold it: the record's separators "#", "*", "^",
// "$", "~" become their full-width forms and a line break a space.
Str RecordSafeNote(StrView note);

// The record with its note field from `note` (made record-safe) and its
// passed flag "1"; what stands from the 6th "#" on is kept. A record with
// fewer than four "#" comes back unchanged; one without a 6th "#" gets one.
Str PassedRecord(StrView record, StrView note);

inline constexpr char16_t kLessonDoneMark = u'★', kLessonPendingMark = u'☆';

// The results text with the whole entry `from` + title, wherever it stands,
// turned into `to` + title. An entry that only begins with the title, and a
// title not there, are left as they are.
Str ChangeLessonMark(StrView results, StrView title, char16_t from, char16_t to);
inline Str StarLesson(StrView results, StrView title) {
  return ChangeLessonMark(results, title, kLessonPendingMark, kLessonDoneMark);
}

// The results text after a course's results are cleared: every whole entry
// "★" + title turned into "☆" + title, but for the titles `kept` (lessons
// whose passes could not be taken out of their files).
Str ClearCourseMarks(StrView results, const std::vector<Str>& kept);

// The entries of a results text in file order: each text between one "^"
// and the next. The walk ends where no further "^" follows, so a missing,
// empty or unterminated text gives what it holds and never loops.
std::vector<Str> ResultsEntries(StrView results);

// The record without its passed flag: what stands between its 5th and 6th
// "#" goes, every other character stays. A record with fewer than five "#"
// comes back unchanged.
Str ClearedRecord(StrView record);

// A lesson text with every whole record (between two "*") cleared; what
// stands before the first or after the last "*" stays as it is.
Str ClearedLessonText(StrView text);

}  // namespace dictation
