#pragma once
// Pictures the library builder draws itself, pixel by pixel, as BMP files
// that the program and both hosts read: 24-bit, or 32-bit with an alpha
// channel for a picture that shows the panel it lies on through its ground.
#include <cstdint>
#include <string>

namespace sample {

namespace bmp_detail {
// `bytes` bytes of `v`, lowest first, as every field of a BMP header is.
inline void Put(std::string& b, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace bmp_detail

// A 24-bit bottom-up BMP of `pixel(x, y)` colours (0xRRGGBB).
template <class F>
std::string Bmp(int width, int height, F pixel) {
  const int row = (width * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * height);
  std::string b = "BM";
  auto put32 = [&b](std::uint32_t v) { bmp_detail::Put(b, v, 4); };
  auto put16 = [&b](std::uint16_t v) { bmp_detail::Put(b, v, 2); };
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

// A 32-bit bottom-up BMP of `pixel(x, y)` colours with their opacity
// (0xAARRGGBB: 0 clear, 0xFF opaque), in a version 4 header whose masks
// name the alpha byte.
template <class F>
std::string BmpWithAlpha(int width, int height, F pixel) {
  constexpr std::uint32_t kHeader = 14 + 108;
  const std::uint32_t data = static_cast<std::uint32_t>(width * height * 4);
  std::string b = "BM";
  auto put32 = [&b](std::uint32_t v) { bmp_detail::Put(b, v, 4); };
  auto put16 = [&b](std::uint16_t v) { bmp_detail::Put(b, v, 2); };
  put32(kHeader + data);
  put32(0);
  put32(kHeader);
  put32(108);
  put32(static_cast<std::uint32_t>(width));
  put32(static_cast<std::uint32_t>(height));
  put16(1);
  put16(32);
  put32(3);  // the channels are where the masks say
  put32(data);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  put32(0x00FF0000);
  put32(0x0000FF00);
  put32(0x000000FF);
  put32(0xFF000000);
  put32(0x73524742);  // "sRGB": no end points or curves follow that count
  b.append(48, '\0');
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) put32(pixel(x, y));
  return b;
}

}  // namespace sample
