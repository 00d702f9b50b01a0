#pragma once
// Text measurement of the test host. Widths and heights are those of
// platform::FallbackMeasure (src/platform/ui/measure.cpp): an em is the font
// size x 20 twips; a double-width character (CJK, full-width forms, "■") is
// 1 em wide, any other 1/2 em; a row is 1.2 em high.
//
// CharIndexAt, the rule behind SimHost::CharFromPos (box coordinates, twips;
// no border or margin):
//   - a single-line box is one row and y does not matter; a multi-line box
//     has one row per line ("\r\n", "\n" or "\r" end a line; no wrapping),
//     row = floor(y / row height), clamped to the first and last row;
//   - a row starts at x = 0 (left alignment), box width - row width (right)
//     or half of that (centre);
//   - the result is the index (0-based, in the whole text) of the character
//     whose cell [left, left + width) holds x; left of the row: its first
//     character; past its end: the index just after its last character (for
//     the last row, the length of the text).
#include "platform/str.h"
#include "platform/ui/types.h"

namespace sim {

int CharIndexAt(const platform::ui::Font& font, platform::StrView text, bool multiLine,
                platform::ui::Alignment alignment, double boxWidth, double x, double y);

}  // namespace sim
