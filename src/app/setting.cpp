/*
 * Builds a setting from text or a number and turns it back. Tests read number_, while SavedText
 * goes by set_ and text_, so "007" compares as 7 yet is saved as "007".
 */
#include "app/setting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/error.h"
#include "platform/runtime/numbers.h"

namespace app {

namespace rt = platform::rt;

Setting Setting::Text(platform::Str text) {
  Setting s;
  s.set_ = true;
  s.text_ = true;
  if (rt::IsNumeric(text)) {
    try {
      s.number_ = rt::CDbl(text);
    } catch (const platform::RuntimeError&) {
      s.number_ = 0;  // too large for a Double: no number a test could use
    }
  }
  s.saved_ = std::move(text);
  return s;
}

Setting Setting::Unset(double actsAs) {
  Setting s;
  s.number_ = actsAs;
  return s;
}

int Setting::Whole() const {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // A NaN would pass through clamp, and casting it to int is undefined. Clamped, 3e9 gives
  // 2147483647.
  if (std::isnan(number_)) return 0;
  return static_cast<int>(std::clamp(rt::RoundHalfEven(number_), lo, hi));
}

platform::ui::Color Setting::AsColor() const {
  // The negated test sends NaN to black as well.
  if (!(number_ >= 0 && number_ <= 0xFFFFFF)) return 0;
  return static_cast<platform::ui::Color>(rt::RoundHalfEven(number_));
}

platform::Str Setting::SavedText() const {
  if (!set_) return u"";
  if (text_) return saved_;
  return rt::CStr(number_);
}

}  // namespace app
