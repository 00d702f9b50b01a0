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
// - whole and undamaged: a checksum over every byte of it (header, text,
//   index) is verified before anything of it is used, and its index must be
//   one a look-up can always finish on (slots inside the text, at most half
//   of them filled).
// A copy is read whole into the program's own memory, never mapped: a copy
// cut short or changed while the program runs cannot touch what the program
// already holds. A copy that fails any check is never used: the file is
// decoded as if there were none, and the copy made afresh.
//
// Copies live in a folder of the learner's own (the host names it): one copy
// per dictionary path, the most recent kKeptCopies of them.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/str.h"

namespace words {

// The text and its index, as a copy gives them back.
struct KeptDictionary {
  platform::Str text;
  std::vector<std::uint32_t> index;
};

class DictionaryCopy {
 public:
  // A file modified less than this long ago gets no copy.
  static constexpr int kSettledSeconds = 2;
  // Copies kept in the folder; making one more removes the oldest. A
  // learner has one program folder, or a few; each copy is megabytes.
  static constexpr int kKeptCopies = 4;
  // The header before the text; the index follows the text on a 4-byte
  // boundary.
  static constexpr std::size_t kHeaderBytes = 96;

  // The copy of the file at `source` (a resolved path, `file` its stat) kept
  // in `folder` by a build of layout `mark`, read and verified; none when
  // there is none that passes every check.
  static std::optional<KeptDictionary> Read(const std::string& folder, const std::string& source,
                                            const struct stat& file, std::uint64_t mark);
  // Keeps `text` and `index` as the copy of `source` in `folder`, made if
  // need be. Nothing is kept when the file is too recent, when it has
  // changed since `file` was taken, or when the folder cannot be written.
  static void Keep(const std::string& folder, const std::string& source, const struct stat& file,
                   std::uint64_t mark, platform::StrView text, std::span<const std::uint32_t> index);
  // Where the copy of `source` lives in `folder`.
  static std::string PathIn(const std::string& folder, const std::string& source);
  // Sets the checksum of a copy's bytes (at least a header's worth) to what
  // its other bytes make.
  static void Seal(std::string& bytes);
};

}  // namespace words
