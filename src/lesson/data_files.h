#pragma once
// Reading and writing the learner's data files (lessons, notebooks, results,
// course lists, the settings), with the rules that keep what a file holds:
//
//  - A file that is there but could not be read whole (no permission, a
//    folder in its place, far larger than any real one) is held: no write
//    goes over it, since what the program has in memory is not what the
//    file holds. A later read that succeeds lets it go.
//  - A file that was read but is damaged (a lesson cut short) has its
//    original bytes copied beside it before the first write over it, so
//    that the records the program could not read are never lost.
//  - A failed write is told once per file, with the system's reason, until
//    a write of that file succeeds again: a full disk gives one box, not one
//    for every sentence passed.
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "platform/str.h"
#include "platform/ui/textbox.h"

namespace lesson {

using platform::Str;
using platform::StrView;

// The most a results file or a course list may hold: a course of a few
// hundred lessons names them in some kilobytes.
inline constexpr std::int64_t kLargestListFile = 1 << 20;

enum class ReadStatus {
  Read,        // the whole file; `text` holds it
  Missing,     // no file there
  Unreadable,  // there, but no permission, a folder, or a read error
  TooLarge,    // larger than the file's kind may hold: not read
};

struct DataRead {
  ReadStatus status = ReadStatus::Missing;
  Str text;              // the plain text, when read
  bool cutShort = false; // read, but the document ends before its closing brace
  int systemError = 0;   // why not, when not read
  bool read() const { return status == ReadStatus::Read; }
};

// The learner-facing reason for a system error number ("磁盘空间不足" ...).
Str SystemReason(int systemError);

class DataFiles {
 public:
  // Reads the file at `path` (a program path) whole, as plain text. A file
  // that is there and cannot be read becomes held; a read one, or a missing
  // one, is let go.
  DataRead Read(StrView path, std::int64_t maxBytes);

  // A lesson or notebook file: read as above, no larger than a lesson may
  // be, and marked damaged when its records do not make up its whole text
  // (LessonTextDamaged) or its document was cut short.
  DataRead ReadLesson(StrView path);

  // Marks a file that was read as damaged: the next write over it first
  // copies its bytes to a file beside it (BackupPathOf).
  void MarkDamaged(StrView path);
  bool Damaged(StrView path) const;
  // Where a damaged file's original bytes go: "<name>.damaged", or
  // "<name>.damaged2" ... when that name is taken by another file.
  static Str BackupPathOf(StrView path);

  // Writes `text` to `path` through `buffer`. False when nothing was written:
  // the file is held (said once), its damaged original could not be kept, or
  // the write failed (said once per file, with the reason, until a write of
  // it succeeds; `tell` false keeps even that first box back, for a caller
  // that reports a batch itself).
  bool Write(platform::ui::RichTextBox& buffer, const Str& text, const Str& path, bool tell = true);
  // The same, for a file that has no buffer of its own (the dictionary).
  bool WriteText(const Str& text, const Str& path, bool tell = true);
  bool Held(StrView path) const;

  // Removes a file the program is done with (a notebook's last sentence
  // deleted); a damaged one keeps its original beside it. Throws as
  // DeleteFile does; nothing is known of the file afterwards.
  void Remove(StrView path);

  // Tells the learner, once per file until it is written again, that a
  // file could not be written and why.
  void TellNotWritten(StrView path, int systemError);
  // Tells `text` about the file at `path` once a run: a file that cannot be
  // read is said once, not at every lesson that needs it.
  void TellOnce(StrView path, const Str& text);

 private:
  static std::string Key(StrView path);
  // Copies a damaged file's bytes beside it; throws when that cannot be done.
  void KeepOriginal(const std::string& key, StrView path);

  std::set<std::string> held_;        // there, but not read whole
  std::set<std::string> heldTold_;    // held files whose refusal was said
  std::set<std::string> damaged_;     // read, but damaged: keep the original before writing
  std::set<std::string> failTold_;    // failed writes said, until one succeeds
  std::set<std::pair<std::string, Str>> toldOnce_;
};

}  // namespace lesson
