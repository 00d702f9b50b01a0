/*
 * Loads a course's results text and repairs it in memory when it is damaged. The read is checked
 * for its outer "^" marks; if that fails, the entries that can still be recognised are framed
 * again, and the file is marked damaged before the learner is told.
 */
#include "dictation/results_file.h"

#include "dictation/results_text.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace dictation {

bool ResultsTextWhole(StrView text) {
  const size_t first = text.find_first_not_of(u" \t\r\n");
  if (first == StrView::npos) return true;
  const size_t last = text.find_last_not_of(u" \t\r\n");
  return text[first] == u'^' && text[last] == u'^';
}

Str MarkedEntriesText(StrView text) {
  Str out = u"^";
  for (const Str& entry : ResultsEntries(text)) {
    if (entry.empty() || (entry[0] != kLessonDoneMark && entry[0] != kLessonPendingMark)) continue;
    out += entry;
    out += u'^';
  }
  return out;
}

// A failed read returns untouched, so the caller can still tell a missing file by its status. The
// lesson count in the message is taken after the repair, so it covers just the entries kept.
lesson::DataRead ReadResultsFile(lesson::DataFiles& files, StrView path) {
  lesson::DataRead read = files.Read(path, lesson::kLargestListFile);
  if (!read.read() || (!read.cutShort && ResultsTextWhole(read.text))) return read;
  read.text = MarkedEntriesText(read.text);
  files.MarkDamaged(path, lesson::kLargestListFile);
  const auto lessons = static_cast<std::int64_t>(ResultsEntries(read.text).size());
  files.TellDamaged(path, u"成绩文件已损坏，只读出了其中" + platform::rt::CStr(lessons) + u"课的成绩：" +
                              platform::sys::ShownPath(path) + lesson::DataFiles::KeptBeforeSaving(path));
  return read;
}

}  // namespace dictation
