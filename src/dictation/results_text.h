#pragma once
// Texts of the results: a passed sentence's record and the course's results
// file, whose entries are "^"-separated lesson titles behind "☆" (pending)
// or "★" (finished).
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

// The results text with the whole entry "☆" + title, wherever it stands,
// turned into "★" + title. An entry that only begins with the title, and a
// title not there, are left as they are.
Str StarLesson(StrView results, StrView title);

}  // namespace dictation
