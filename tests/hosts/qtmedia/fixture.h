#pragma once
// What the Qt Multimedia tests share: running the event loop, a program
// folder of their own, test sounds written on the spot, and a clear failure
// when the sound server is not there.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/str.h"
#include "../event_loop.h"
#include "platform/system/program_folder.h"
#include "qtmedia/qtmedia_factory.h"

namespace qtmediatest {

using hosttest::Pump;
using hosttest::WaitFor;

// A sine tone as a 16-bit PCM WAV, written independently of the code under
// test so a fault in its WAV code cannot hide behind a matching reader.
// With `fading`, the tone dies away as a click does (the square of a falling
// line), from full loudness at its start to silence at its end.
inline void WriteTone(const std::filesystem::path& path, double seconds, double hz = 440.0,
                      int rate = 44100, int channels = 1, bool fading = false) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::vector<std::int16_t> pcm(std::size_t(frames) * channels);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double left = fading ? 1.0 - static_cast<double>(i) / frames : 1.0;
    for (int c = 0; c < channels; ++c) {
      pcm[std::size_t(i) * channels + c] =
          static_cast<std::int16_t>(12000 * left * left * std::sin(2 * M_PI * hz * i / rate));
    }
  }
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);  // little-endian host
}

// A silent film of solid colours (0xRRGGBB), one a frame, `fps` frames a
// second, as an uncompressed AVI: which frame a display shows is told by
// its colour.
inline void WriteColourFilm(const std::filesystem::path& path, const std::vector<std::uint32_t>& colours, int fps) {
  constexpr std::uint32_t kWidth = 32, kHeight = 24, kFrameBytes = kWidth * kHeight * 4;
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint32_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  auto chunk = [&](const std::string& id, const std::string& body) { return id + u32(static_cast<std::uint32_t>(body.size())) + body; };
  auto list = [&](const std::string& type, const std::string& body) { return chunk("LIST", type + body); };
  const auto count = static_cast<std::uint32_t>(colours.size());
  const auto rate = static_cast<std::uint32_t>(fps);
  std::string movi = "movi", index;
  for (std::uint32_t c : colours) {
    index += "00db" + u32(0x10) + u32(static_cast<std::uint32_t>(movi.size())) + u32(kFrameBytes);  // key frames
    std::string frame;
    for (std::uint32_t i = 0; i < kWidth * kHeight; ++i)
      frame += {static_cast<char>(c), static_cast<char>(c >> 8), static_cast<char>(c >> 16), '\xff'};  // B, G, R, A
    movi += chunk("00db", frame);
  }
  const std::string avih = u32(1000000 / rate) + u32(kFrameBytes * rate) + u32(0) + u32(0x10) + u32(count) + u32(0) +
                           u32(1) + u32(kFrameBytes) + u32(kWidth) + u32(kHeight) + std::string(16, '\0');
  const std::string strh = std::string("vidsDIB ") + u32(0) + u16(0) + u16(0) + u32(0) + u32(1) + u32(rate) + u32(0) +
                           u32(count) + u32(kFrameBytes) + u32(0xFFFFFFFF) + u32(0) + u16(0) + u16(0) + u16(kWidth) +
                           u16(kHeight);
  const std::string strf = u32(40) + u32(kWidth) + u32(kHeight) + u16(1) + u16(32) + u32(0) + u32(kFrameBytes) +
                           std::string(16, '\0');  // bottom-up rows, no compression
  const std::string body = "AVI " + list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
                           chunk("LIST", movi) + chunk("idx1", index);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << chunk("RIFF", body);
}

// Each test gets a fresh program folder in the temp folder: the devices take
// program paths, which resolve under it.
class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';  // parameterised tests are named "Case/0"
    }
    dir_ = std::filesystem::temp_directory_path() / ("qtmedia-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    platform::sys::SetAppPath(platform::FromUtf8(dir_.string()));
  }
  void TearDown() override {
    platform::sys::SetAppPath(u"");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path File(const std::string& relative) const { return dir_ / relative; }

  std::filesystem::path dir_;
};

// A test that needs sound devices says plainly why it cannot run.
#define REQUIRE_AUDIO_OUTPUT()                                                                      \
  ASSERT_TRUE(qtmedia::HasAudioOutput())                                                           \
      << "no audio output: start the PulseAudio daemon with `source scripts/start-pulse.sh` "       \
         "(or export the PULSE_SERVER it prints)"
#define REQUIRE_AUDIO_INPUT()                                                                       \
  ASSERT_TRUE(qtmedia::HasAudioInput())                                                            \
      << "no audio input: start the PulseAudio daemon with `source scripts/start-pulse.sh` "        \
         "(its null sink's monitor is the input)"

}  // namespace qtmediatest
