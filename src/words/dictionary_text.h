#pragma once
// The dictionary's whole text, which every word look-up searches.
//
// The file is opened once, at start-up, and read on a worker while the
// start goes on: from the copy an earlier run kept of that very file, where
// the host names a folder for copies (KeepCopiesIn) and one passes every
// check; else decoded, a piece at a time as it is read, and indexed, and
// kept as a copy for the next start. The start's own first look-up (the
// current word, whose meaning and phonetic the cloze screen's hints show on
// the first paint) comes only after the saved lesson has opened, so the
// worker is made to finish well before it: the file is decoded as it is
// read, a piece at a time, by table. A look-up made while the index is
// still being made searches the decoded text itself, which finds the same
// entry, rather than wait for the index; one made before the text is whole
// waits for it. Text given directly (setDocument) is decoded, and indexed,
// the first time a look-up asks for it.
//
// Either way the reading ends in one source (dictionary_source.h), the text
// and its index or the kept copy, taken once, and from then on every
// look-up reads that. It changes only one way, from a kept copy to a text
// in memory: when the text is asked for as a string (to change a meaning,
// to save), the copy's own text is read into memory; when the copy breaks
// while it is in use (cut short or changed under the program), the file it
// stood for, held open all the while, is decoded instead and kept afresh
// (dictionary_copy.h).
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/str.h"
#include "words/dictionary_source.h"

namespace words {

class DictionaryText {
 public:
  // A dictionary of a hundred thousand words is a few megabytes; a file
  // many times that is no dictionary of the program's (a damaged or foreign
  // file) and is not read at all: reading and decoding tens of megabytes
  // would hold the first look-up, and the program's close, for seconds. It
  // gives an empty dictionary, as a file that cannot be read does.
  static constexpr std::int64_t kLargestFile = 32 << 20;

  DictionaryText() = default;
  DictionaryText(const DictionaryText&) = delete;
  DictionaryText& operator=(const DictionaryText&) = delete;
  ~DictionaryText();

  // The dictionary file's bytes as read; empty when there is no file.
  void setDocument(std::string bytes);
  // Opens the file at `path` (a program path) now, so that what is read is
  // the file as it is at this moment even if it goes afterwards, and reads
  // it on a worker. No file, or one that cannot be read (a folder, a pipe,
  // one many times any dictionary's size): an empty dictionary. One that is
  // not read whole (cut short, or not a dictionary's text from end to end)
  // gives only the entries it holds whole, and no copy is kept of it.
  void openFile(StrView path);
  // Starts reading the file at `path` on a worker at once, before anything
  // asks for it: the program calls it first thing, so that the dictionary
  // loads while the window is being built. The next openFile of that same
  // file, unchanged since, takes over this work instead of starting again;
  // any other openFile lets it go.
  static void StartEarly(StrView path);
  // The folder (a real path) where decoded copies of dictionary files are
  // kept between runs; empty, the default: none are kept or used.
  static void KeepCopiesIn(std::string folder);
  // That folder; empty when none is kept.
  static const std::string& CopiesFolder();
  // What the text and the index this build makes of a file depend on, as
  // one number: the decoding of a file, the hash and the folding of the
  // index, the machine's byte order. A kept copy carries the mark of the
  // build that made it (beside its format's own version), and a copy with
  // another mark is never used.
  static std::uint64_t LayoutMark();
  // True when the dictionary has no text (no file, or one that gave none).
  bool empty();
  // Why the file opened last gave no text though something stands at its
  // name: the system's reason (or one of platform/system/files.h); 0 when
  // it was opened, or when nothing is there.
  int unreadable() const;
  // True when the file was read but not whole: its text is the entries it
  // holds whole (known once its text is decoded, which this waits for).
  bool damaged();
  // The plain text, in memory from here on.
  const Str& text();
  operator const Str&() { return text(); }

  // 1-based position of the "$" that opens the first entry whose head word is
  // `word` (ASCII letters compared without case), or 0.
  std::int64_t Find(StrView word);
  // The entry opened by the "$" at `pos` (a position Find gave).
  DictEntryParts EntryAt(std::int64_t pos);
  // Gives every entry that reads exactly head "[" phonetic "]" oldMeaning the
  // meaning `newMeaning`; returns how many changed (the text is untouched
  // when none did).
  int ReplaceMeaning(StrView head, StrView phonetic, StrView oldMeaning, StrView newMeaning);

 private:
  struct OpenedFile;
  // What a reading ends in: the source, and with a kept copy, the file it
  // stands for, held for as long as it does; and whether the file was read
  // whole.
  struct Read {
    DictionarySource source;
    std::shared_ptr<const OpenedFile> file;
    bool damaged = false;
  };
  // The decoded text alone, as soon as it is there.
  struct Decoded {
    std::shared_ptr<const Str> text;
    bool damaged = false;
  };
  // A reading under way: the text alone, as soon as it is decoded (null
  // from a reading that has none to give before its end: a kept copy's);
  // what it ends in; and, for a reading on a worker, the worker, which may
  // go on after it has given its source (to keep a copy) and is joined
  // before its reading is let go, never left running past its owner.
  struct Load {
    std::future<Decoded> decoded;
    std::future<Read> read;
    std::jthread worker;
  };
  struct Early;
  static std::optional<Early>& EarlySlot();
  static std::string& Folder();
  // Reads `file` on a worker: from its kept copy where it has one that
  // passes every check (unless `useCopy` is false), else decoded and
  // indexed, and kept as a copy afterwards.
  static Load Start(std::shared_ptr<const OpenedFile> file, bool useCopy);
  // Decodes `bytes` when the source is first asked for, on that thread.
  static Load Given(std::string bytes);
  static std::optional<Early> TakeEarly(const OpenedFile& file);
  // The source a look-up reads: what a reading under way ends in, taken
  // once, and until then its decoded text, waited for.
  DictionarySource& Source();
  // What a reading under way ends in, waited for.
  DictionarySource& Settled();
  // The kept copy gives way to a text in memory, for good: the copy's own
  // text when it can be read whole, else that of the file it stood for,
  // decoded again.
  void LeaveCopy();

  Load load_;
  DictionarySource source_;
  // The file a kept copy stands for, while it does.
  std::shared_ptr<const OpenedFile> file_;
  int unread_ = 0;        // why the file opened last gave no text
  bool damaged_ = false;  // it was not read whole
};

}  // namespace words
