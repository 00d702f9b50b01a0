#pragma once
// Reading a course's results file (its text: results_text.h) as the program
// keeps it in memory, whole or damaged.
#include "lesson/data_files.h"
#include "platform/str.h"

namespace dictation {

using platform::Str;
using platform::StrView;

// Whether a text is a results text as the program writes it: nothing but
// blanks, or "^" first and "^" last (blanks around them aside). Random
// bytes, or a file of another kind, are none: the marks the program
// changes are not there, and writing the text back would replace what the
// file held.
bool ResultsTextWhole(StrView text);

// The entries of a results text that are whole and carry a mark, framed
// anew: "^" entry "^" ... "^", or a lone "^" when there is none.
Str MarkedEntriesText(StrView text);

// Reads the course's results file at `path`, no larger than a list file.
// A damaged one (a document cut short, or a text that is no results text)
// reads as MarkedEntriesText of its text, so that what is written back is
// a results text; its original is kept beside it before the first write
// over it, and the learner is told of it once.
lesson::DataRead ReadResultsFile(lesson::DataFiles& files, StrView path);

}  // namespace dictation
