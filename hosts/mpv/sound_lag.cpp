#include "mpv/sound_lag.h"

namespace mpvhost {

double SoundLagSeconds(std::string_view codec, std::int64_t sampleRate) {
  if (sampleRate <= 0) return 0;
  const bool v1 = codec == "wmav1";
  if (!v1 && codec != "wmav2") return 0;
  // One frame of the codec, whose length follows the sample rate.
  int samples = 2048;
  if (sampleRate <= 16000)
    samples = 512;
  else if (sampleRate <= 22050 || (v1 && sampleRate <= 32000))
    samples = 1024;
  return static_cast<double>(samples) / static_cast<double>(sampleRate);
}

}  // namespace mpvhost
