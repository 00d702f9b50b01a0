#pragma once
// What every word look-up reads: the dictionary's text and the index over
// it, held in one of two ways. Decoded, the text and its index are in
// memory. Kept, they are the copy an earlier run made of the same file
// (dictionary_copy.h): its index is in memory, and its text is read a block
// at a time as look-ups reach it, each block verified first. The same
// search runs over either.
//
// The text is "$" entry "$" entry ... "$"; an entry is head word "[" phonetic
// "]" meaning. A look-up of w finds the first "$" w "[" in the text, letter
// case ignored. Since "$" opens every entry and a head word holds no "[",
// that is the first entry whose head word equals w, which the index maps
// directly (head words folded to lower case, first entry kept). The index is
// a table of positions in the text itself, hashed on the folded head word:
// a hundred thousand entries cost under a megabyte and no allocation each.
//
// A kept copy can break while it is in use (cut short or changed under the
// program): a look-up that meets a block it can no longer read whole gives
// no answer at all rather than a guess, and the copy stays broken. A decoded
// text never breaks.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

class DictionarySource {
 public:
  // Open addressing on the folded head word; a slot holds the 0-based "$"
  // of the first entry with that head word, plus one (0: empty).
  using Index = std::vector<std::uint32_t>;

  // No text: every look-up misses.
  DictionarySource();
  // A decoded text and its index (null: memory ran out while it was made,
  // and look-ups search the text itself). Both may be shared with whoever
  // keeps a copy of them; neither changes.
  DictionarySource(std::shared_ptr<const Str> text, std::shared_ptr<const Index> index);
  // A decoded text, indexed here.
  static DictionarySource Decoded(Str text);
  // A kept copy, opened and verified (never null).
  explicit DictionarySource(std::unique_ptr<KeptDictionary> kept);
  DictionarySource(DictionarySource&&) noexcept;
  DictionarySource& operator=(DictionarySource&&) noexcept;
  ~DictionarySource();

  // The index of `text`; null when memory runs out on the way.
  static std::shared_ptr<const Index> IndexOf(StrView text);

  bool kept() const { return kept_ != nullptr; }
  bool empty() const;
  // 1-based position of the "$" that opens the first entry whose head word
  // is `word` (ASCII letters compared without case), or 0; none when a
  // kept copy could not be read.
  std::optional<std::int64_t> Find(StrView word);
  // The entry opened by the "$" at `pos` (a position Find gave); none when
  // a kept copy could not be read.
  std::optional<DictEntryParts> EntryAt(std::int64_t pos);
  // A decoded text; a kept copy has none in memory (the empty text).
  const Str& text() const;
  // A kept copy's text and index read whole into memory, as a decoded
  // source; none when the copy cannot be read whole.
  std::optional<DictionarySource> InMemory();

 private:
  StrView Text() const;
  std::span<const std::uint32_t> Slots() const;
  // Makes units [from, to) of the text readable: always, for a decoded
  // text; for a kept copy, false once it is broken.
  bool Ready(std::size_t from, std::size_t to);

  std::shared_ptr<const Str> text_;
  std::shared_ptr<const Index> index_;
  std::unique_ptr<KeptDictionary> kept_;
};

}  // namespace words
