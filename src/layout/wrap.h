#pragma once
// The wrap rule of the layouts. A label with AutoSize on takes the width W
// of its caption on one line; when W is greater than the wrap width M it
// gets AutoSize off, the width M (+ extra on some labels) and
// L = R(W + 45) \ R(M) + 1 lines of the given line height.
//
// The rule counts rows from the width alone, but a row ends where the next
// whole word no longer fits (and a Chinese row where a closing mark may not
// begin the next one), so a caption can take a row more than the rule
// gives: a wrapped label also grows to the rows its caption really takes
// at its width, so that no row is cut off at its foot.
//
// A wrap width of 0 or less (a large font on a narrow view) means no wrap:
// the label keeps its one-line size rather than dividing by it. A size that
// would come out negative is not assigned: the label keeps the old one.
#include <cstdint>

#include "platform/ui/controls.h"

namespace layout {

// The line count L for a one-line width W at wrap width M (1 when W fits,
// or when M is 0 or less). Widths are twips; 45 is scaled by dpiRatio.
std::int64_t WrapLines(double oneLineWidth, double wrapWidth, double dpiRatio);

// The height of `text` in `font` broken into rows at `width` as the host lays
// them, each row `lineHeight` high, or its font's row where that is higher.
double WrappedHeight(const platform::ui::Font& font, platform::StrView text, double width, double lineHeight);

// Grows a label that wraps at its width to the rows its caption takes there.
void FitWrappedRows(platform::ui::Label& label, double lineHeight);

// Applies the rule to the label; returns true when it wrapped.
bool WrapLabel(platform::ui::Label& label, double wrapWidth, double lineHeight, double dpiRatio,
               double extraWidth = 0);

}  // namespace layout
