#pragma once
// The sample library's small pictures are drawn pixel by pixel and written
// as 24-bit bottom-up BMP files, the format every picture reader knows.
#include <cstdint>
#include <string>

namespace sample {

// A BMP of `pixel(x, y)` colours (0xRRGGBB), x and y from the top left.
template <class F>
std::string Bmp(int width, int height, F pixel) {
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
  std::string b = "BM";
  auto put32 = [&b](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&b](std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  put32(size);
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<std::uint32_t>(width));
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(24);
  put32(0);
  put32(static_cast<std::uint32_t>(row * height));
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  for (int y = height - 1; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = pixel(x, y);
      line.push_back(static_cast<char>(c & 0xFF));
      line.push_back(static_cast<char>((c >> 8) & 0xFF));
      line.push_back(static_cast<char>((c >> 16) & 0xFF));
    }
    line.resize(static_cast<size_t>(row), '\0');
    b += line;
  }
  return b;
}

}  // namespace sample
