#pragma once
// The program's text type. Positions in text are counted in UTF-16 code units
// (1-based in the runtime helpers), so text is kept as UTF-16 throughout and
// converted only at the edges (file names, the toolkit, the terminal).
#include <string>
#include <string_view>

namespace platform {

using Str = std::u16string;
using StrView = std::u16string_view;

// UTF-8 <-> UTF-16. Invalid input never throws: bad bytes become U+FFFD.
Str FromUtf8(std::string_view utf8);
std::string ToUtf8(StrView text);
// Whether the bytes are UTF-8 throughout: no byte FromUtf8 would replace.
bool IsUtf8(std::string_view utf8);

}  // namespace platform
