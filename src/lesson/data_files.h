#pragma once
// Reading and writing the learner's data files (lessons, notebooks, results,
// course lists, the settings), with the rules that keep what a file holds:
//
//  - A file that is there but could not be read whole (no permission, a
//    folder, a pipe or a device in its place, far larger than any real
//    one) is held: no write goes over it, since what the program has in
//    memory is not what the file holds. A later read that succeeds lets
//    it go.
//  - A file that was read but is damaged (a lesson cut short, results or
//    settings that hold no text of their kind) has its original bytes
//    copied beside it before the first write over it, so that what the
//    program could not read is never lost; the learner is told of it once.
//  - A failed write the program makes on its own (a sentence passed, the
//    settings at exit) is told once per file, with the system's reason,
//    until a write of that file succeeds again: a full disk gives one box,
//    not one for every sentence passed. A write the learner asked for by
//    hand (ByHand) is told every time it fails.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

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
  Unreadable,  // there, but no permission, a folder, a pipe, a device, a socket, or a read error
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
  // one, is let go. A document cut short is read, and marked damaged.
  DataRead Read(StrView path, std::int64_t maxBytes);

  // A lesson or notebook file: read as above, no larger than a lesson may
  // be, and marked damaged when its records do not make up its whole text
  // (LessonTextDamaged) or its document was cut short.
  DataRead ReadLesson(StrView path);

  // Marks a file that was read as damaged: the next write over it first
  // copies its bytes, no more than `maxBytes` (what its kind may hold), to
  // a file beside it (BackupPathOf). A document read cut short is marked by
  // the read itself.
  void MarkDamaged(StrView path, std::int64_t maxBytes);
  bool Damaged(StrView path) const;
  // Where a damaged file's original bytes go: the "<name>.damaged" or
  // "<name>.damaged2" ... that already holds exactly what it holds now
  // (the same damage met at an earlier run), else the first name that
  // nothing has yet (a file, a folder, a link): a kept original is never
  // written over, nor kept twice.
  static Str BackupPathOf(StrView path);
  // The line that tells the learner where a damaged file's original goes,
  // or went already.
  static Str KeptBeforeSaving(StrView path);
  // The same line for a copy named as the learner is shown it.
  static Str KeptAs(const Str& shownCopy, bool keptAlready = false);

  // Writes `text` to `path` through `buffer`. False when nothing was written:
  // the file is held, its damaged original could not be kept, or the write
  // failed; the learner is told why (once per file, or every time ByHand;
  // `tell` false keeps the box back, for a caller that reports a batch
  // itself).
  bool Write(platform::ui::RichTextBox& buffer, const Str& text, const Str& path, bool tell = true);
  // The same, for a file that has no buffer of its own (the dictionary).
  bool WriteText(const Str& text, const Str& path, bool tell = true);
  bool Held(StrView path) const;

  // Removes a file the program is done with (a notebook's last sentence
  // deleted); a damaged one keeps its original beside it. Throws as
  // DeleteFile does; nothing is known of the file afterwards.
  void Remove(StrView path);

  // Tells the learner that a file could not be written and why: once per
  // file until it is written again, or every time ByHand.
  void TellNotWritten(StrView path, int systemError);
  // Tells `text` about the file at `path` once a run: a file that cannot be
  // read is said once, not at every lesson that needs it.
  void TellOnce(StrView path, const Str& text);
  // Tells `text` of a damaged file (read, but not whole) once a run, however
  // many of its readers meet the damage and whatever each would say: a
  // notebook met cut short as the notebook of the imports is not told of
  // again when it is opened as a lesson.
  void TellDamaged(StrView path, const Str& text);
  // Tells `text` about a held file as it is read (the settings at the start):
  // the writes later refused over it say nothing more, unless ByHand.
  void TellHeld(StrView path, const Str& text);

  // While one lives, the writes made are the ones the learner asked for by
  // hand (a note, a key word, a timing edit, an import, a delete from a
  // notebook, a clear of results, a dictionary edit): the learner waits to
  // see the change made, so each failure is told every time, once a file
  // for the one action. Nested ones count as one action.
  class ByHand {
   public:
    explicit ByHand(DataFiles& files);
    ~ByHand();
    ByHand(const ByHand&) = delete;
    ByHand& operator=(const ByHand&) = delete;

   private:
    DataFiles& files_;
  };

 private:
  // What is known of one file, by its real path.
  struct FileRecord {
    bool held = false;          // there, but not read whole
    bool heldTold = false;      // its refusal was said
    bool damaged = false;       // read, but damaged: keep the original before writing
    std::int64_t largest = 0;   // the most its kind may hold, as it was read
    bool failTold = false;      // a failed write was said, until one succeeds
    unsigned toldInAction = 0;  // the action by hand in which a failure was last said
    std::set<Str> toldOnce;     // what TellOnce has said of it
    bool damageTold = false;    // TellDamaged has said it
  };

  static std::string Key(StrView path);
  FileRecord& RecordOf(const std::string& key) { return files_[key]; }
  const FileRecord* Find(StrView path) const;
  // Why a damaged file's original could not be kept: the system's reason,
  // and what the learner is told (the copy that could not be made).
  struct NotKept {
    int systemError = 0;
    Str text;
  };
  // Copies a damaged file's bytes beside it; nothing when done, or when the
  // file is gone.
  std::optional<NotKept> KeepOriginal(FileRecord& file, StrView path);
  // Whether a failure of `file` just met is to be said: the first since a
  // write of it last succeeded (`told` the flag that remembers it), or the
  // first in the action by hand under way.
  bool FirstToTell(FileRecord& file, bool& told);
  void TellFailure(FileRecord& file, const Str& text);

  std::map<std::string, FileRecord> files_;
  int byHand_ = 0;       // ByHand guards alive
  unsigned action_ = 0;  // counts the actions by hand
};

}  // namespace lesson
