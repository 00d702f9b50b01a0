#pragma once
// The dictionary's whole text, which every word look-up searches, and the
// index that makes a look-up cheap on a dictionary of any size.
//
// The file is opened once, at start-up, and read, decoded and indexed on a
// worker thread while the start goes on. The start's own first look-up (the
// current word, whose meaning and phonetic the cloze screen's hints show on
// the first paint) comes only after the saved lesson has opened, so the
// worker is made to finish well before it: the file is decoded as it is
// read, a piece at a time, by table. A look-up made while the index is still
// being built searches the decoded text itself, which finds the same entry,
// rather than wait for the index; one made before the text is whole waits
// for it. Text given directly (setDocument) is decoded, and indexed, the
// first time a look-up asks for it.
//
// Where the host names a folder for them (KeepCopiesIn), the decoded text
// and its index are kept there after a file is read, and the next opening
// of that same unchanged file reads the copy instead of decoding the file:
// the worker verifies it and reads its index, and look-ups read the blocks
// of its text they reach, each verified first. A copy that fails a check is
// passed over as if there were none; one that breaks later (cut short or
// changed while the program runs) is let go, and the file is decoded then
// (dictionary_copy.h).
//
// The text is "$" entry "$" entry ... "$"; an entry is head word "[" phonetic
// "]" meaning. A look-up of w finds the first "$" w "[" in the text, letter
// case ignored. Since "$" opens every entry and a head word holds no "[",
// that is the first entry whose head word equals w, which the index maps
// directly (head words folded to lower case, first entry kept). The index is
// a table of positions in the text itself, hashed on the folded head word:
// a hundred thousand entries cost under a megabyte and no allocation each.
#include <sys/stat.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/str.h"

namespace words {

class KeptDictionary;

using platform::Str;
using platform::StrView;

// One entry, cut from the text. A malformed entry reads safely: without a
// "[" it is all head word; without a "]" after the "[" all the rest is
// phonetic and the meaning is empty; the last entry may lack its closing "$".
struct DictEntryParts {
  std::int64_t pos = 0;  // 1-based position of the "$" that opens it; 0: none
  std::int64_t end = 0;  // 1-based position of the "$" after it (text length + 1 when none)
  Str entry;             // from its "$" up to, not including, `end`
  Str head, phonetic, meaning;
};

class DictionaryText {
 public:
  DictionaryText() = default;
  DictionaryText(const DictionaryText&) = delete;
  DictionaryText& operator=(const DictionaryText&) = delete;
  ~DictionaryText();

  // The dictionary file's bytes as read; empty when there is no file.
  void setDocument(std::string bytes);
  // Opens the file at `path` (a program path) now, so that what is read is
  // the file as it is at this moment even if it goes afterwards, and reads,
  // decodes and indexes it on a worker. No file, or one that cannot be
  // read: an empty dictionary.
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
  bool empty() const;
  // The plain text, decoded on the first call.
  const Str& text() const;
  operator const Str&() const { return text(); }

  // 1-based position of the "$" that opens the first entry whose head word is
  // `word` (ASCII letters compared without case), or 0.
  std::int64_t Find(StrView word) const;
  // The entry opened by the "$" at `pos` (a position Find gave).
  DictEntryParts EntryAt(std::int64_t pos) const;
  // Gives every entry that reads exactly head "[" phonetic "]" oldMeaning the
  // meaning `newMeaning`; returns how many changed (the text is untouched
  // when none did).
  int ReplaceMeaning(StrView head, StrView phonetic, StrView oldMeaning, StrView newMeaning);

 private:
  // Open addressing on the folded head word; a slot holds the 0-based "$"
  // of the first entry with that head word, plus one (0: empty).
  using Index = std::vector<std::uint32_t>;
  using IndexView = std::span<const std::uint32_t>;
  // The file a worker reads, for the copy it reads instead or keeps
  // afterwards.
  struct Source {
    std::string path;
    struct stat file {};
  };
  // What the worker makes. The text may be read once `decoded` is ready,
  // while the worker goes on to the index; nothing changes it after that.
  struct Loaded {
    Str text;
    std::optional<Index> index;             // none: memory ran out while it was built
    std::shared_ptr<KeptDictionary> kept;  // or the kept copy, in their place
  };
  struct Loading {
    std::shared_ptr<Loaded> loaded;
    std::shared_future<void> decoded;  // the text is whole
    std::future<void> done;            // the worker has ended
    bool valid() const { return done.valid(); }
  };
  struct Early;
  static std::optional<Early>& EarlySlot();
  // Reads the open file on a worker; with `source`, from its kept copy
  // where it has one (unless `useCopy` is false) and keeping one afterwards.
  static Loading Load(int fd, std::optional<Source> source, bool useCopy = true);
  static std::optional<Early> TakeEarly(const std::string& path, int fd);
  static std::string& Folder();
  static Index IndexOf(StrView text);
  static std::int64_t FindIn(StrView text, IndexView index, StrView word);
  // The plain search, for words the index cannot answer and for a text
  // whose index is not there yet.
  static std::int64_t ScanIn(StrView text, StrView word);
  void Settle() const;  // takes the worker's result, once it has ended
  // The kept copy, once the worker has given it; null when there is none.
  KeptDictionary* Kept() const;
  // The kept copy broke: the file is read and decoded as if there had been
  // none.
  void Abandon() const;
  // The worker's text while the worker is still building the index (once
  // the text is whole); null when the worker has ended or there is none.
  const Str* EarlyText() const;
  StrView SearchText() const;  // the early text, else the settled one

  mutable Loading loading_;
  // The kept copy, until it breaks or something asks for the text as a
  // string.
  mutable std::shared_ptr<KeptDictionary> kept_;
  std::optional<Source> source_;  // the file opened, to decode should its copy break
  mutable std::string bytes_;
  mutable std::optional<Str> text_;
  mutable std::optional<Index> index_;
};

}  // namespace words
