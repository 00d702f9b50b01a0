#pragma once
// The key-word mark inside a sentence record: "◆" right after the second
// "$" of a word token.
#include <cstdint>
#include <optional>

#include "platform/str.h"

namespace words {

inline constexpr char16_t kKeyWordMark = u'◆';

struct MarkToggle {
  platform::Str record;  // the edited record
  bool marked = false;   // the token is a key word now
};

// Sets the mark of the token opened by the "^" at the 1-based `caretPos`, or
// clears it when it is there. The record alone decides, so a set never adds a
// second mark and a clear never deletes anything but the mark. Nothing (no
// value) when that token is no word token.
std::optional<MarkToggle> ToggleKeyMark(platform::StrView record, std::int64_t caretPos);

}  // namespace words
