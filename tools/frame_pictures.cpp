#include "frame_pictures.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "bmp.h"
#include "layout/frame_pieces.h"
#include "platform/system/files.h"
#include "sample_library.h"

namespace sample {
namespace {

// One pixel is 15 twips at 96 dpi.
constexpr double kTwipsPerPixel = 15;
constexpr std::uint32_t kLine = 0x7A96BA;  // the border lines' blue-grey

// The bottom band: a pale blue-grey status line, lighter at its top, under
// a line of the border's colour. A row is one colour from end to end, so
// tiles laid over each other along the band join without a seam.
std::uint32_t BandPixel(int y) {
  if (y == 0) return kLine;
  constexpr int kTop[3] = {0xF2, 0xF5, 0xFA}, kBottom[3] = {0xC8, 0xD4, 0xE4};
  const double t = (y - 1) / 26.0;
  std::uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) rgb = rgb << 8 | static_cast<std::uint32_t>(kTop[c] + (kBottom[c] - kTop[c]) * t + 0.5);
  return rgb;
}

// The band is 27 pixels high; a corner is the band's end at its foot, with
// the border line down its outer side and the window's grey above the band.
std::uint32_t CornerPixel(int x, int y, int width, int height, bool right) {
  if (x == (right ? width - 1 : 0)) return kLine;
  const int band = y - (height - 27);
  return band >= 0 ? BandPixel(band) : 0xF0F0F0;
}

void Write(const layout::FramePiece& piece) {
  const int width = static_cast<int>(piece.place.width / kTwipsPerPixel);
  const int height = static_cast<int>(piece.place.height / kTwipsPerPixel);
  const bool corner = platform::Str(piece.array) == u"Image9";
  const bool band = platform::Str(piece.array) == u"Image5";
  const bool right = piece.index == 1;
  const std::string file = PrepareFile(piece.picture);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << Bmp(width, height, [&](int x, int y) {
    // The top-right piece and the two border lines are all line.
    if (band) return BandPixel(y);
    if (corner && piece.index != 2) return CornerPixel(x, y, width, height, right);
    return kLine;
  });
  if (!out) throw std::runtime_error("cannot write " + file);
}

}  // namespace

void WriteFramePictures() {
  for (const layout::FramePiece& piece : layout::kFramePieces) Write(piece);
}

void VerifyFramePictures() {
  for (const layout::FramePiece& piece : layout::kFramePieces)
    if (!platform::sys::FileExists(piece.picture))
      throw std::runtime_error("the written library is wrong: " + platform::ToUtf8(piece.picture) + ": picture");
}

}  // namespace sample
