// The lag of a codec's sound behind its time stamps: one frame of Windows
// Media Audio, whose length follows the sample rate and the codec's version
// (as measured on files of ffmpeg's encoder: the first sound stamped at two
// frames, a tone recorded at 1.500 s stamped 1.546 s at 22.05 kHz); none for
// any other codec.
#include <gtest/gtest.h>

#include "mpv/sound_lag.h"

namespace {

struct LagCase {
  const char* codec;
  int sampleRate;
  int frameSamples;  // 0: no lag
};

TEST(SoundLag, OneFrameOfWindowsMediaAudioAndNothingElse) {
  const LagCase cases[] = {
      {"wmav2", 8000, 512},   {"wmav2", 11025, 512},  {"wmav2", 16000, 512},  {"wmav2", 22050, 1024},
      {"wmav2", 24000, 2048}, {"wmav2", 32000, 2048}, {"wmav2", 44100, 2048}, {"wmav2", 48000, 2048},
      {"wmav1", 32000, 1024}, {"wmav1", 44100, 2048}, {"mp3", 44100, 0},      {"mp3float", 22050, 0},
      {"aac", 44100, 0},      {"pcm_s16le", 44100, 0}, {"wmav2", 0, 0},       {"", 44100, 0},
  };
  for (const LagCase& c : cases) {
    const double expected = c.frameSamples ? static_cast<double>(c.frameSamples) / c.sampleRate : 0.0;
    EXPECT_DOUBLE_EQ(mpvhost::SoundLagSeconds(c.codec, c.sampleRate), expected) << c.codec << " at " << c.sampleRate;
  }
}

}  // namespace
