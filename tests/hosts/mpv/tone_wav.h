#pragma once
// A test sound made on the spot: a sine tone as a 16-bit mono PCM WAV file.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace mpvtest {

// Silent before `startSeconds`, the tone from there (from its phase 0).
inline bool WriteToneWav(const std::string& path, double seconds, double hz = 440.0,
                         int sampleRate = 44100, double startSeconds = 0) {
  const auto samples = static_cast<std::uint32_t>(seconds * sampleRate);
  const auto start = static_cast<std::uint32_t>(startSeconds * sampleRate);
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = start; i < samples; ++i) {
    pcm[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * hz * (i - start) / sampleRate));
  }
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);  // size of the format chunk
  u16(1);   // PCM
  u16(1);   // mono
  u32(static_cast<std::uint32_t>(sampleRate));
  u32(static_cast<std::uint32_t>(sampleRate) * 2);  // bytes a second
  u16(2);                                           // bytes a frame
  u16(16);                                          // bits a sample
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);  // little-endian host
  return static_cast<bool>(out);
}

}  // namespace mpvtest
