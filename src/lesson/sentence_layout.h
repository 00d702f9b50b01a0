#pragma once
// The wrap rule of the sentence labels: a label takes the width of its
// caption on one line; when that is wider than the limit it keeps the limit's
// width and grows by whole lines of the probe's height.
#include "platform/ui/controls.h"

namespace lesson {

void WrapLabel(platform::ui::Label& label, double limit, const platform::ui::Label& probe, double dpiRatio);

// The Chinese with every character masked by "■" except the full-width
// marks "。", "，", "！" and "？".
platform::Str ChineseMask(platform::StrView chinese);

}  // namespace lesson
