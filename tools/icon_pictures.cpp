#include "icon_pictures.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "bmp.h"
#include "modes/icon_pictures.h"
#include "platform/system/files.h"
#include "reading/note_picture.h"
#include "write_bmp.h"

namespace sample {
namespace {

using modes::kIconPixels;

// The grey of the panels the icons stand on, and the white of the copy box.
constexpr std::uint32_t kPanel = 0xEFEFEF;
constexpr std::uint32_t kPage = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x2F6FC0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A glyph of 5 x 7 dots, drawn two pixels a dot from (5, 1) on a disc.
using Glyph = const char* const[7];
constexpr Glyph kI = {"..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."};
constexpr Glyph kQuestion = {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."};

bool InDisc(int x, int y) {
  const double dx = x - 7.5, dy = y - 7.5;
  return dx * dx + dy * dy <= 7.6 * 7.6;
}

bool OnGlyph(const Glyph& g, int x, int y) {
  const int col = (x - 3) / 2, row = (y - 1) / 2;
  if (x < 3 || y < 1 || col >= 5 || row >= 7) return false;
  return g[row][col] == '#';
}

std::uint32_t TipPixel(int x, int y) {
  if (!InDisc(x, y)) return kPanel;
  return OnGlyph(kI, x, y) ? kWhite : kBlue;
}

std::uint32_t HelpPixel(int x, int y) {
  if (!InDisc(x, y)) return kPanel;
  return OnGlyph(kQuestion, x, y) ? kWhite : kBlue;
}

// A pencil from the lower left to the upper right: a dark point, a yellow
// body three pixels thick, a pink end.
std::uint32_t PencilPixel(int x, int y) {
  const int along = x + (kIconPixels - 1 - y);  // 0 at the lower left corner
  const int across = x - (kIconPixels - 1 - y);
  if (std::abs(across) > 2 || along < 2 || along > 28) return kPage;
  if (along < 6) return std::abs(across) <= along - 3 ? 0x303030 : kPage;
  if (along > 24) return 0xE08090;
  return std::abs(across) == 2 ? 0x806000 : 0xF0C020;
}

// A five-pointed star in gold.
std::uint32_t StarPixel(int x, int y) {
  const double px = x + 0.5 - kIconPixels / 2.0, py = y + 0.5 - kIconPixels / 2.0;
  const double r = std::hypot(px, py), a = std::atan2(px, -py);
  constexpr double kPi = 3.14159265358979;
  // The star's edge: between 3 and 7.5 pixels out, by the angle to the
  // nearest point.
  const double sector = std::fmod(a + 2 * kPi + kPi / 5, 2 * kPi / 5) - kPi / 5;
  const double edge = 3.2 + 4.4 * (1 - std::abs(sector) / (kPi / 5));
  return r <= edge ? 0xE0A000 : kPanel;
}

// The note icon: a pale yellow sheet with a brown edge, its top right corner
// folded down, three blue lines of writing; clear round it.
std::uint32_t NotePixel(int x, int y) {
  constexpr std::uint32_t kOpaque = 0xFF000000;
  constexpr int kLeft = 3, kRight = 17, kTop = 1, kBottom = 19, kFold = 5;
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) return 0;
  const int fromCorner = (kRight - x) + (y - kTop);  // 0 at the top right corner
  if (fromCorner < kFold) return 0;                      // cut off by the fold
  if (fromCorner == kFold) return kOpaque | 0x8A6A20;    // the fold's edge
  if (x > kRight - kFold && y < kTop + kFold) return kOpaque | 0xE8D890;  // the folded flap
  if (x == kLeft || x == kRight || y == kTop || y == kBottom) return kOpaque | 0x8A6A20;
  if (x >= kLeft + 3 && x <= kRight - 3 && (y == 8 || y == 11 || y == 14)) return kOpaque | 0x3A6AB0;
  return kOpaque | 0xFFF3B0;
}

// The active tab's band: light blue, lighter at its top.
std::uint32_t ActiveTabPixel(int, int y) {
  constexpr int kTop[3] = {0xEA, 0xF3, 0xFD}, kBottom[3] = {0xBF, 0xDB, 0xF7};
  const double t = static_cast<double>(y) / (modes::kActiveTabHeight - 1);
  std::uint32_t rgb = 0;
  for (int c = 0; c < 3; ++c) rgb = rgb << 8 | static_cast<std::uint32_t>(kTop[c] + (kBottom[c] - kTop[c]) * t + 0.5);
  return rgb;
}

}  // namespace

void WriteIconPictures() {
  WriteBmp(modes::kTipIconPicture, kIconPixels, kIconPixels, TipPixel);
  WriteBmp(modes::kHelpIconPicture, kIconPixels, kIconPixels, HelpPixel);
  WriteBmp(modes::kPencilIconPicture, kIconPixels, kIconPixels, PencilPixel);
  WriteBmp(modes::kKeySenIconPicture, kIconPixels, kIconPixels, StarPixel);
  WriteBmp(modes::kActiveTabPicture, modes::kActiveTabWidth, modes::kActiveTabHeight, ActiveTabPixel);
  const std::string note = PrepareFile(reading::kNoteIconPicture);
  std::ofstream out(note, std::ios::binary | std::ios::trunc);
  out << BmpWithAlpha(reading::kNoteIconPixels, reading::kNoteIconPixels, NotePixel);
  if (!out) throw std::runtime_error("cannot write " + note);
}

void VerifyIconPictures() {
  for (const char16_t* picture :
       {modes::kTipIconPicture, modes::kHelpIconPicture, modes::kPencilIconPicture, modes::kKeySenIconPicture,
        modes::kActiveTabPicture, reading::kNoteIconPicture})
    if (!platform::sys::FileExists(picture))
      throw std::runtime_error("the written library is wrong: " + platform::ToUtf8(picture) + ": picture");
}

}  // namespace sample
