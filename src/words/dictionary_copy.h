#pragma once
// A decoded copy of a dictionary file, kept between runs so that a start
// need not decode the whole dictionary again: the text and its index as
// they are in memory, behind a header that names the file they came from.
//
// A copy is made after a file has been decoded and indexed, and is used
// only while that very file is unchanged: same device, inode, size and
// modification time. A file changed within the clock's resolution of the
// moment it was read could keep all four, so a copy is made only of a file
// that has not been modified for a while (kSettledSeconds). A copy that
// does not read back exactly (cut short, of another build, damaged) is
// never used: the file is decoded as if there were none, and the copy made
// afresh. Copies live in a folder of the learner's own (the host names it):
// one copy per dictionary path, the most recent kKeptCopies of them.
#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/str.h"

namespace words {

class DictionaryCopy {
 public:
  // A file modified less than this long ago gets no copy.
  static constexpr int kSettledSeconds = 2;
  // Copies kept in the folder; making one more removes the oldest. A
  // learner has one program folder, or a few; each copy is megabytes.
  static constexpr int kKeptCopies = 4;

  DictionaryCopy(const DictionaryCopy&) = delete;
  DictionaryCopy& operator=(const DictionaryCopy&) = delete;
  ~DictionaryCopy();

  // The copy of the file at `source` (a resolved path, `file` its stat) kept
  // in `folder`, mapped; null when there is none that matches.
  static std::shared_ptr<const DictionaryCopy> Open(const std::string& folder, const std::string& source,
                                                    const struct stat& file);
  // Keeps `text` and `index` as the copy of `source` in `folder`, made if
  // need be. Nothing is kept when the file is too recent, when it has
  // changed since `file` was taken, or when the folder cannot be written.
  static void Keep(const std::string& folder, const std::string& source, const struct stat& file,
                   platform::StrView text, std::span<const std::uint32_t> index);
  // Where the copy of `source` lives in `folder`.
  static std::string PathIn(const std::string& folder, const std::string& source);

  platform::StrView text() const { return text_; }
  std::span<const std::uint32_t> index() const { return index_; }

 private:
  DictionaryCopy(void* base, std::size_t length, platform::StrView text, std::span<const std::uint32_t> index)
      : base_(base), length_(length), text_(text), index_(index) {}

  void* base_;
  std::size_t length_;
  platform::StrView text_;
  std::span<const std::uint32_t> index_;
};

}  // namespace words
