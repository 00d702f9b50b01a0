#pragma once
// How far the sound of a file's audio track lies behind the time stamps that
// its decoder gives it.
//
// Windows Media Audio (version 1 and 2) as libavcodec decodes it: the first
// sound of a file is stamped two frames in (at 8 kHz, 0.128 s; at 22.05 and
// 44.1 kHz, 0.092 s), and every frame of sound is heard one frame after its
// stamp: what was recorded at 2.74 s carries the stamp 2.786 s at 22.05 kHz.
// A player that took the stamps as the recording's own time would cut the
// last frame of every span and start each one a frame early. Other codecs
// are taken at their stamps.
//
//   double lag = mpvhost::SoundLagSeconds("wmav2", 22050);  // 1024 / 22050 s
#include <cstdint>
#include <string_view>

namespace mpvhost {

// Seconds; 0 for a codec whose sound lies at its stamps, or an unknown rate.
double SoundLagSeconds(std::string_view codec, std::int64_t sampleRate);

}  // namespace mpvhost
