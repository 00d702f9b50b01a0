#include "mini_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "write_bmp.h"
#include "platform/system/files.h"
#include "reading/mini_pictures.h"
#include "sample_library.h"

namespace sample {
namespace {

using platform::ToUtf8;

constexpr std::uint32_t kTitleBlue = 0x3A78C8;
constexpr std::uint32_t kButtonFace = 0xF0F0F0;  // the buttons' own face
constexpr std::uint32_t kGlyph = 0x303030;

// Wide enough for a mini window across any common screen; the panel shows
// its own background beyond it.
constexpr int kTitleWidth = 2560;
constexpr int kGlyphSize = 11;
constexpr int kMenuSize = 16;

// Top row a shade lighter, bottom row a shade darker: a flat bar that
// still reads as a bar.
std::uint32_t TitlePixel(int, int y) {
  if (y == 0) return 0x5A90D8;
  if (y == reading::kMiniTitleHeight - 1) return 0x2A5E9E;
  return kTitleBlue;
}

// Two diagonals two pixels thick.
std::uint32_t ClosePixel(int x, int y) {
  const int a = x - y, b = x + y - (kGlyphSize - 1);
  return (std::abs(a) <= 1 && x >= 1 && x < kGlyphSize - 1) || (std::abs(b) <= 1 && x >= 1 && x < kGlyphSize - 1)
             ? kGlyph
             : kButtonFace;
}

// A bar on the bottom third, as window managers draw it.
std::uint32_t MinimizePixel(int x, int y) {
  return y >= 7 && y <= 8 && x >= 1 && x < kGlyphSize - 1 ? kGlyph : kButtonFace;
}

// Three white lines on the title's blue: the menu.
std::uint32_t MenuPixel(int x, int y) {
  const bool line = x >= 2 && x <= 13 && (y == 3 || y == 4 || y == 7 || y == 8 || y == 11 || y == 12);
  return line ? 0xFFFFFF : kTitleBlue;
}


}  // namespace

void WriteMiniPictures() {
  WriteBmp(reading::kMiniTitlePicture, kTitleWidth, reading::kMiniTitleHeight, TitlePixel);
  WriteBmp(reading::kMiniMenuPicture, kMenuSize, kMenuSize, MenuPixel);
  WriteBmp(reading::kMiniClosePicture, kGlyphSize, kGlyphSize, ClosePixel);
  WriteBmp(reading::kMiniMinimizePicture, kGlyphSize, kGlyphSize, MinimizePixel);
}

void VerifyMiniPictures() {
  for (const char16_t* picture :
       {reading::kMiniTitlePicture, reading::kMiniMenuPicture, reading::kMiniClosePicture, reading::kMiniMinimizePicture})
    if (!platform::sys::FileExists(picture))
      throw std::runtime_error("the written library is wrong: " + ToUtf8(picture) + ": picture");
}

}  // namespace sample
