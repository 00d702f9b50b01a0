#pragma once
// Tells a play that has stopped moving: fed the position at each check while
// the media should be playing, it answers true once the position has stood
// still for `stillChecks` checks in a row, then starts counting afresh.
#include <cstdint>

namespace qtmedia {

class StallWatch {
 public:
  explicit StallWatch(int stillChecks) : stillChecks_(stillChecks) {}

  // A new play (or a halt): the next position is the first one seen.
  void Reset() {
    seen_ = false;
    still_ = 0;
  }

  bool Stalled(std::int64_t position) {
    if (!seen_ || last_ != position) {
      seen_ = true;
      last_ = position;
      still_ = 0;
      return false;
    }
    if (++still_ < stillChecks_) return false;
    still_ = 0;
    return true;
  }

 private:
  int stillChecks_;
  bool seen_ = false;
  std::int64_t last_ = 0;
  int still_ = 0;
};

}  // namespace qtmedia
