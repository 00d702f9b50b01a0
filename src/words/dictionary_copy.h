#pragma once
// A decoded copy of a dictionary file, kept between runs so that a start
// need not decode the whole dictionary again: the text and its index as
// they are in memory, behind a header that names the file they came from
// and the build that made them.
//
// A copy is used only when it provably is what it claims:
// - of that very file as it is now: same device, inode and size, same
//   modification time and same change time (which no user can set back, so
//   a file replaced and its times put back is told apart), each to the
//   nanosecond. A file changed within the clock's resolution of the moment
//   it was read could keep them all, so a copy is made only of a file that
//   has not been modified for a while (kSettledSeconds);
// - made by a build whose layout is this one's: the header names the
//   format's version, and the mark the reader passes in stands for the
//   decoding of the file and the hash and folding of the index; a copy of
//   another version or with another mark is refused;
// - whole and undamaged: nothing of it is used before the checksum of what
//   holds it has been verified. The header, the index and the checksums of
//   the text's blocks have one checksum, verified when the copy is opened,
//   and the index must be one a look-up can always finish on (slots inside
//   the text, at most half of them filled); each block of the text has its
//   own, verified when the block is first read.
// Everything is read into the program's own memory, never mapped, so a
// copy cut short or changed while the program runs cannot touch what the
// program holds. The text is read a block at a time, as look-ups first
// reach it: a start looks up a few words and so reads a few blocks of the
// megabytes, where fresh memory is most of the cost of reading. A block
// that can no longer be read, or no longer matches its checksum, breaks the
// copy: the reader then decodes the file as if there were none. A copy that
// fails any check is never used, and the decoding makes it afresh.
//
// Copies live in a folder of the learner's own (the host names it): one copy
// per dictionary path, the most recent kKeptCopies of them.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/str.h"

namespace words {

// A copy opened for reading: its index verified and in memory, its text
// read from the copy as it is asked for. Used by one thread at a time.
class KeptDictionary {
 public:
  KeptDictionary(const KeptDictionary&) = delete;
  KeptDictionary& operator=(const KeptDictionary&) = delete;
  ~KeptDictionary();

  // The whole text; only what Ready has made ready may be read.
  platform::StrView text() const { return {text_.get(), units_}; }
  std::span<const std::uint32_t> index() const { return index_; }
  // Reads and verifies the blocks of units [from, to) not read yet; false
  // once the copy is broken (a block cut short, or not what its checksum
  // says), for good.
  bool Ready(std::size_t from, std::size_t to);
  bool ReadyAll() { return Ready(0, units_); }

 private:
  friend class DictionaryCopy;
  KeptDictionary() = default;

  int fd_ = -1;
  std::uint64_t textAt_ = 0;  // where the text starts in the copy
  std::size_t units_ = 0;
  std::unique_ptr<char16_t[]> text_;
  std::vector<std::uint32_t> index_;
  std::vector<std::uint64_t> sums_;  // one a block of the text
  std::vector<bool> read_;           // the blocks read and verified
  bool broken_ = false;
};

class DictionaryCopy {
 public:
  // A file modified less than this long ago gets no copy.
  static constexpr int kSettledSeconds = 2;
  // Copies kept in the folder; making one more removes the oldest. A
  // learner has one program folder, or a few; each copy is megabytes.
  static constexpr int kKeptCopies = 4;
  // The layout: the header, the checksums of the text's blocks, the index,
  // then the text.
  static constexpr std::size_t kHeaderBytes = 96;
  static constexpr std::size_t kBlockUnits = 32 << 10;

  // The copy of the file at `source` (a resolved path, `file` its stat) kept
  // in `folder` by a build of layout `mark`, opened; null when there is none
  // that passes every check.
  static std::unique_ptr<KeptDictionary> Open(const std::string& folder, const std::string& source,
                                              const struct stat& file, std::uint64_t mark);
  // Keeps `text` and `index` as the copy of `source` in `folder`, made if
  // need be. Nothing is kept when the file is too recent, when it has
  // changed since `file` was taken, or when the folder cannot be written.
  static void Keep(const std::string& folder, const std::string& source, const struct stat& file,
                   std::uint64_t mark, platform::StrView text, std::span<const std::uint32_t> index);
  // Where the copy of `source` lives in `folder`.
  static std::string PathIn(const std::string& folder, const std::string& source);
  // Sets the checksums of a copy's bytes (the blocks' and the header's) to
  // what its other bytes make; a copy whose header does not describe its
  // bytes is left as it is.
  static void Seal(std::string& bytes);
};

}  // namespace words
