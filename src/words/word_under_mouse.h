#pragma once
// The word around a clicked character of a plain text: the screens that show
// a sentence as one text box (the masking drill, the mini window, free
// spelling) turn a click into a character position and need the word there.
#include <cstdint>

#include "platform/str.h"

namespace words {

// Bounds of the word around the 1-based position `pos` of `text`: the word is
// the text from start + 1 to end - 1, empty when end <= start + 1. Only the
// letters a-z of either case make words; any other character ends one, so
// "don't" is the two words "don" and "t".
struct ClickBounds {
  std::int64_t start = 0;  // the position just before the word (0: it starts the text)
  std::int64_t end = 0;    // the position just after the word
};
ClickBounds WordBoundsAt(platform::StrView text, std::int64_t pos);

}  // namespace words
