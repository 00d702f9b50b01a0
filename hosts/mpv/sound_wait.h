#pragma once
// How long the end of a span waits for its sound. Past the end by the
// player's clock, a span is stopped only once its sound has got there too:
// an output starved a moment on a busy machine lags behind the clock, and
// the span's last word would be cut. An output that has stalled never gets
// there, and the reading must end all the same; so the wait runs by the
// wall clock from the first look past the end and is over after two
// seconds, as long as engine 2 lets a play stand still before it counts it
// stalled. The reading then ends at its end, as one on time does, not where
// the clock has run on to through the wait, and the next one (a repeat, the
// next sentence) goes on as usual.
//
//   SoundWait wait;
//   if (pastTheEnd && wait.Waiting(Clock::now())) { ... ask where the sound is ... }
//   wait.Reset();  // a new end, or none
#include <algorithm>
#include <chrono>
#include <optional>

namespace mpvhost {

class SoundWait {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kLimit{2000};

  // A new end, or none: the next look past it starts the wait afresh.
  void Reset() { since_.reset(); }

  // Whether the sound is still waited for at `now`; the first call starts
  // the wait.
  bool Waiting(Clock::time_point now) {
    if (!since_) since_ = now;
    return now - *since_ < kLimit;
  }

  // Whether the wait has run out by `now`: the sound never got there.
  bool Over(Clock::time_point now) const { return since_ && now - *since_ >= kLimit; }

  // Milliseconds left of the wait at `now`: all of it before it has started.
  double LeftMs(Clock::time_point now) const {
    const Clock::duration left = since_ ? *since_ + kLimit - now : Clock::duration(kLimit);
    return std::max(0.0, std::chrono::duration<double, std::milli>(left).count());
  }

 private:
  std::optional<Clock::time_point> since_;
};

}  // namespace mpvhost
