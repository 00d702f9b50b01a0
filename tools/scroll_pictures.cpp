#include "scroll_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "write_bmp.h"
#include "layout/scroll_pictures.h"
#include "platform/system/files.h"
#include "sample_library.h"

namespace sample {
namespace {

// The blue-greys of the window's frame.
constexpr std::uint32_t kTrack = 0xEEF2F7;
constexpr std::uint32_t kTrackEdge = 0xD3DCE8;
constexpr std::uint32_t kFace = 0xDCE5F0;
constexpr std::uint32_t kBorder = 0x7A96BA;
constexpr std::uint32_t kArrow = 0x3C4E66;
constexpr std::uint32_t kThumb = 0xB4C6DC;
constexpr std::uint32_t kGrip = 0x6A84A6;

constexpr int kButtonWidth = 16, kButtonHeight = 17, kThumbHeight = 37;
constexpr int kTrackWidth = 18, kPlainWidth = 17, kStripHeight = 8;

bool Edge(int x, int y, int width, int height) { return x == 0 || y == 0 || x == width - 1 || y == height - 1; }

// A button face with a border and a solid triangle, 7 wide and 4 high, in
// the middle, its point up or down.
std::uint32_t ButtonPixel(int x, int y, bool up) {
  if (Edge(x, y, kButtonWidth, kButtonHeight)) return kBorder;
  const int row = up ? y - 6 : 9 - y;  // 0 at the point
  return row >= 0 && row < 4 && std::abs(x - 7) <= row ? kArrow : kFace;
}

// The thumb: a border round a darker face, three grip lines across its middle.
std::uint32_t ThumbPixel(int x, int y) {
  if (Edge(x, y, kButtonWidth, kThumbHeight)) return kBorder;
  const int mid = kThumbHeight / 2;
  const bool grip = x >= 4 && x <= 11 && (y == mid - 3 || y == mid || y == mid + 3);
  return grip ? kGrip : kThumb;
}

// The track and the plain bar: a pale strip with a line down its left side;
// every row alike, so the strip stretches to any height.
std::uint32_t StripPixel(int x, int) { return x == 0 ? kTrackEdge : kTrack; }


}  // namespace

void WriteScrollPictures() {
  WriteBmp(layout::kScrollUpPicture, kButtonWidth, kButtonHeight, [](int x, int y) { return ButtonPixel(x, y, true); });
  WriteBmp(layout::kScrollDownPicture, kButtonWidth, kButtonHeight, [](int x, int y) { return ButtonPixel(x, y, false); });
  WriteBmp(layout::kScrollThumbPicture, kButtonWidth, kThumbHeight, ThumbPixel);
  WriteBmp(layout::kScrollTrackPicture, kTrackWidth, kStripHeight, StripPixel);
  WriteBmp(layout::kScrollPlainPicture, kPlainWidth, kStripHeight, StripPixel);
}

void VerifyScrollPictures() {
  for (const char16_t* picture : {layout::kScrollUpPicture, layout::kScrollDownPicture, layout::kScrollThumbPicture,
                                  layout::kScrollTrackPicture, layout::kScrollPlainPicture})
    if (!platform::sys::FileExists(picture))
      throw std::runtime_error("the written library is wrong: " + platform::ToUtf8(picture) + ": picture");
}

}  // namespace sample
