#pragma once
// Interface sounds: played asynchronously by file name; a new sound cuts the
// one still playing, so the order of calls decides what is heard.
#include "platform/str.h"

namespace platform::media {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // A missing file plays nothing (and cuts nothing short).
  virtual void Play(const Str& path) = 0;
  virtual void Stop() = 0;
};

}  // namespace platform::media
