#include "playback/intervals.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/numbers.h"

namespace playback {

std::optional<int> IntervalCodeIndex(double code) {
  for (size_t k = 0; k < kIntervalCodes.size(); ++k)
    if (code == kIntervalCodes[k]) return static_cast<int>(k);
  return std::nullopt;
}

std::optional<int> IntervalOfCode(double code, double readInterval) {
  const auto k = IntervalCodeIndex(code);
  if (!k) return std::nullopt;
  if (*k <= 8) return kIntervalCodes[static_cast<size_t>(*k)];
  static constexpr std::array<double, 5> kFactors{0.5, 1.0, 1.5, 2.0, 3.0};
  const double ms = kFactors[static_cast<size_t>(*k - 9)] * readInterval;
  if (!(ms >= kMinInterval)) return kMinInterval;  // no length, or none worth waiting for (NaN too)
  return static_cast<int>(platform::rt::RoundHalfEven(std::min(ms, 3 * kMaxReadInterval)));
}

double SentenceLength(double s1, double s2, bool milliseconds) {
  const double length = milliseconds ? s2 - s1 : (s2 - s1) * 1000;
  return length > kMaxReadInterval ? kMaxReadInterval : length;
}

}  // namespace playback
