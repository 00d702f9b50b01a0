// WAV files and PCM conversion, on their own: the recorder's files must open
// in any player, and sound converted for a device must keep its length and
// its shape.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "qtmedia/wav.h"

namespace qtmediatest {
namespace {

using qtmedia::PcmSpec;
using qtmedia::SampleKind;

std::string Le(std::uint32_t v, int width) {
  std::string out;
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

TEST(Wav, HeaderIsTheStandardFortyFourBytes) {
  const std::string pcm = "\x01\x02\x03\x04";
  const std::string wav = qtmedia::BuildWav(PcmSpec{SampleKind::S16, 2, 22050}, pcm);
  const std::string expected = "RIFF" + Le(36 + 4, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) +
                               Le(22050, 4) + Le(22050 * 4, 4) + Le(4, 2) + Le(16, 2) + "data" + Le(4, 4) + pcm;
  EXPECT_EQ(wav, expected);
}

TEST(Wav, RoundTripsEveryKind) {
  for (const PcmSpec layout : {PcmSpec{SampleKind::U8, 1, 8000}, PcmSpec{SampleKind::S16, 2, 44100},
                             PcmSpec{SampleKind::S24, 1, 48000}, PcmSpec{SampleKind::S32, 2, 16000},
                             PcmSpec{SampleKind::F32, 1, 22050}}) {
    const std::string pcm(static_cast<std::size_t>(layout.BytesPerFrame()) * 3, '\x10');
    const auto parsed = qtmedia::ParseWav(qtmedia::BuildWav(layout, pcm));
    ASSERT_TRUE(parsed) << qtmedia::BitsOf(layout.kind);
    EXPECT_EQ(parsed->layout, layout);
    EXPECT_EQ(parsed->pcm, pcm);
  }
}

TEST(Wav, ReadsPastOtherChunksAndCutsAnOverlongDataChunk) {
  const std::string fmt = "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2);
  const std::string list = "LIST" + Le(3, 4) + "abc" + std::string(1, '\0');  // odd size, padded
  const std::string data = "data" + Le(1000, 4) + "\x01\x02\x03\x04\x05";      // claims more than there is
  const std::string file = "RIFF" + Le(0, 4) + "WAVE" + list + fmt + data;
  const auto parsed = qtmedia::ParseWav(file);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->pcm, "\x01\x02\x03\x04") << "whole frames of what is there";
}

TEST(Wav, RefusesWhatItCannotPlay) {
  const auto header = [](std::uint16_t tag, int bits) {
    return "RIFF" + Le(0, 4) + "WAVEfmt " + Le(16, 4) + Le(tag, 2) + Le(1, 2) + Le(8000, 4) + Le(16000, 4) +
           Le(2, 2) + Le(static_cast<std::uint32_t>(bits), 2) + "data" + Le(2, 4) + "\0\0";
  };
  EXPECT_TRUE(qtmedia::ParseWav(header(1, 16)));
  EXPECT_FALSE(qtmedia::ParseWav(header(2, 4))) << "ADPCM";
  EXPECT_FALSE(qtmedia::ParseWav(header(0x55, 16))) << "MP3 inside WAV";
  EXPECT_FALSE(qtmedia::ParseWav(header(1, 12)));
  EXPECT_FALSE(qtmedia::ParseWav(header(1, 16).substr(0, 30))) << "cut inside the format chunk";
  EXPECT_FALSE(qtmedia::ParseWav("RIFF" + Le(0, 4) + "AVI " + std::string(40, '\0')));
  EXPECT_FALSE(qtmedia::ParseWav(""));
}

TEST(Pcm, ConvertsKindChannelsAndRate) {
  // One second of a 441 Hz sine, float stereo at 44100 Hz, down to what an
  // old recorder asks for: 8-bit mono at 8000 Hz.
  const PcmSpec from{SampleKind::F32, 2, 44100};
  const PcmSpec to{SampleKind::U8, 1, 8000};
  std::string pcm;
  for (int i = 0; i < 44100; ++i) {
    const float v = 0.5f * static_cast<float>(std::sin(2 * M_PI * 441 * i / 44100.0));
    for (int c = 0; c < 2; ++c) pcm += std::string(reinterpret_cast<const char*>(&v), 4);
  }
  const std::string out = qtmedia::ConvertPcm(pcm, from, to);
  EXPECT_EQ(out.size(), 8000u);
  EXPECT_EQ(qtmedia::BytesToMs(static_cast<std::int64_t>(out.size()), to), 1000);
  int peak = 0, crossings = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int v = static_cast<unsigned char>(out[i]) - 128;
    peak = std::max(peak, std::abs(v));
    if (i > 0 && ((static_cast<unsigned char>(out[i - 1]) < 128) != (v < 0))) ++crossings;
  }
  EXPECT_NEAR(peak, 64, 2) << "half of full scale stays half";
  EXPECT_NEAR(crossings, 882, 4) << "the pitch stays 441 Hz";
}

TEST(Pcm, MonoToStereoCopiesAndStereoToMonoAverages) {
  const PcmSpec mono{SampleKind::S16, 1, 8000}, stereo{SampleKind::S16, 2, 8000};
  const std::string m = Le(1000, 2) + Le(static_cast<std::uint16_t>(-2000), 2);
  EXPECT_EQ(qtmedia::ConvertPcm(m, mono, stereo),
            Le(1000, 2) + Le(1000, 2) + Le(static_cast<std::uint16_t>(-2000), 2) +
                Le(static_cast<std::uint16_t>(-2000), 2));
  const std::string s = Le(1000, 2) + Le(3000, 2) + "\x07";  // and half a frame, dropped
  EXPECT_EQ(qtmedia::ConvertPcm(s, stereo, mono), Le(2000, 2));
  EXPECT_EQ(qtmedia::ConvertPcm(s, stereo, stereo), s.substr(0, 4));
}

TEST(Pcm, MillisecondsAndBytesAgree) {
  const PcmSpec layout{SampleKind::S16, 2, 22050};
  EXPECT_EQ(qtmedia::MsToBytes(1000, layout), 88200);
  EXPECT_EQ(qtmedia::BytesToMs(88200, layout), 1000);
  EXPECT_EQ(qtmedia::MsToBytes(1, layout) % layout.BytesPerFrame(), 0) << "whole frames";
  EXPECT_EQ(qtmedia::BytesToMs(3, layout), 0);
}

}  // namespace
}  // namespace qtmediatest
