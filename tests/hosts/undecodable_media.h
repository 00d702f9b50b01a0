#pragma once
// Media files that open as files but hold nothing an engine can play, the
// same bytes every run: empty, random bytes, and random bytes after the
// header of an MPEG audio frame (a backend may take such bytes for an MP3
// and guess a length from them).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace hosttest {

inline std::string RandomBytes(std::uint32_t seed, std::size_t count) {
  std::mt19937 bits(seed);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(bits() & 0xFF);
  return bytes;
}

struct UndecodableMedia {
  const char* name;  // a name for the case
  std::string bytes;
};

inline const std::vector<UndecodableMedia>& UndecodableMediaCases() {
  static const std::vector<UndecodableMedia> cases = {
      {"Empty", ""},
      {"RandomBytes", RandomBytes(1, 200000)},
      {"RandomBytesAfterAFrameHeader", std::string("\xFF\xFB\x90\x64", 4) + RandomBytes(7, 300000)},
  };
  return cases;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace hosttest
