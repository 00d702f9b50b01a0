#pragma once
// The dictionary's whole text, which every word look-up searches, and the
// index that makes a look-up cheap on a dictionary of any size.
//
// The file is read once, at start-up; its text is decoded, and indexed, the
// first time a look-up asks for it. The decoding of a full dictionary takes
// about as long as the rest of the start, and no step of the start reads the
// text, so the start never pays for it.
//
// The text is "$" entry "$" entry ... "$"; an entry is head word "[" phonetic
// "]" meaning. A look-up of w finds the first "$" w "[" in the text, letter
// case ignored. Since "$" opens every entry and a head word holds no "[",
// that is the first entry whose head word equals w, which the index maps
// directly (head words folded to lower case, first entry kept).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/str.h"

namespace words {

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
  // The dictionary file's bytes as read; empty when there is no file.
  void setDocument(std::string bytes);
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
  void BuildIndex() const;
  std::int64_t Scan(StrView word) const;  // the plain search, for words the index cannot answer

  mutable std::string bytes_;
  mutable std::optional<Str> text_;
  mutable std::optional<std::unordered_map<Str, std::uint32_t>> index_;  // folded head word -> 0-based "$"
};

}  // namespace words
