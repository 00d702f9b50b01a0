#pragma once
// The program's text functions, with exact edge rules.
//
// Positions are 1-based and count UTF-16 code units (a character outside the
// BMP is two units), the same units as a text box's SelStart and SelLength.
// Every comparison is binary: exact and case-sensitive. An argument that has
// no meaning (a position before the first unit, a negative length) raises
// platform::RuntimeError(ErrorCode::InvalidCall) — error 5.
#include <cstdint>
#include <vector>

#include "platform/str.h"

namespace platform::rt {

// Number of code units.
std::int64_t Len(StrView s);

// Mid(s, start): the text from `start` on. Mid(s, start, length): at most
// `length` units from `start`. start < 1 or length < 0 raise InvalidCall;
// a start past the end gives ""; a length past the end is clamped.
Str Mid(StrView s, std::int64_t start);
Str Mid(StrView s, std::int64_t start, std::int64_t length);

// The first / last `length` units; length < 0 raises InvalidCall, a length
// past the end gives the whole text.
Str Left(StrView s, std::int64_t length);
Str Right(StrView s, std::int64_t length);

// Position of the first `find` in `s` at or after `start`, or 0.
// start < 1 raises InvalidCall. Then, in this order: an empty `s` or a
// start past Len(s) + 1 gives 0; otherwise an empty `find` gives `start`.
std::int64_t InStr(StrView s, StrView find);
std::int64_t InStr(std::int64_t start, StrView s, StrView find);

// Position of the last `find` lying wholly within the first `start` units
// (start = -1: the whole text), or 0. start = 0 or start < -1 raise
// InvalidCall; a start past Len(s), or an empty `s`, give 0; an empty `find`
// gives `start` (Len(s) for -1).
std::int64_t InStrRev(StrView s, StrView find, std::int64_t start = -1);

// Replaces `find` by `with`, left to right, not overlapping. The result
// begins at `start` (the text before it is dropped) and at
// most `count` replacements are made (-1: all). start < 1 or count < -1 raise
// InvalidCall; a start past the end gives ""; an empty `find` or count 0
// give the text from `start` unchanged.
Str Replace(StrView s, StrView find, StrView with, std::int64_t start = 1, std::int64_t count = -1);

// ASCII letters only (A-Z <-> a-z); every other unit is kept as it is.
Str LCase(StrView s);
Str UCase(StrView s);

// Remove spaces (U+0020 only: tabs and line ends are kept).
Str Trim(StrView s);
Str LTrim(StrView s);
Str RTrim(StrView s);

// n spaces / n copies of one unit. n < 0 raises InvalidCall. The StrView form
// repeats the first unit of `ch`; an empty `ch` raises InvalidCall.
Str Space(std::int64_t n);
Str String(std::int64_t n, char16_t ch);
Str String(std::int64_t n, StrView ch);

// Split: the pieces between the delimiters. An empty `s` gives an empty
// vector; an empty `delim` gives {s}. `limit` (-1: no limit) caps the number
// of pieces, the last one holding the rest; limit 0 gives an empty vector;
// limit < -1 raises InvalidCall.
std::vector<Str> Split(StrView s, StrView delim = u" ", std::int64_t limit = -1);
Str Join(const std::vector<Str>& parts, StrView delim = u" ");

// One-unit text from a code. ChrW takes -32768..65535 (a negative code is the
// unit's signed 16-bit value: ChrW(-1) = U+FFFF); anything else raises
// InvalidCall. Chr is the same function here: no ANSI code page is involved,
// codes 128..255 give U+0080..U+00FF.
Str ChrW(std::int64_t code);
Str Chr(std::int64_t code);

// The first code unit, 0..65535, never negative (so ChrW(AscW(s)) gives the
// unit back for every unit). Empty text raises InvalidCall.
int AscW(StrView s);

// The units in reverse order (a surrogate pair is reversed too: units, not
// characters).
Str StrReverse(StrView s);

}  // namespace platform::rt
