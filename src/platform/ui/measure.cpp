// The fixed measuring rule used when no host measures (and by the test host),
// so that layouts in tests come out exact:
//   - an em is the font size in points times 20 twips;
//   - a character of the double-width ranges (CJK, full-width forms, "■")
//     is 1 em wide, every other character 1/2 em; bold changes nothing;
//   - a row is 1.2 em high; an empty text is one row high and 0 wide;
//   - "\r\n", "\n" and "\r" end a row;
//   - with a wrap width, rows break at spaces (the space stays at the end of
//     the row), before and after any double-width character, and inside a
//     word only when the word alone is wider than the wrap width;
//   - no text measures wider or taller than a window can be (kMostPixels
//     pixels of 15 twips).
#include <algorithm>

#include "platform/host.h"

namespace platform {

namespace {

bool IsWide(char16_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c == 0x25A0 || (c >= 0xD800 && c <= 0xDFFF);
}

double CharWidth(const ui::Font& f, char16_t c) { return f.size * 20.0 * (IsWide(c) ? 1.0 : 0.5); }

// Splits one row into the rows it wraps to; returns the widest row width.
double WrapRow(const ui::Font& f, StrView row, double wrap, int& rows) {
  if (wrap <= 0) {
    double w = 0;
    for (char16_t c : row) w += CharWidth(f, c);
    ++rows;
    return w;
  }
  // Break opportunities: after a space, before/after a wide character.
  double widest = 0, lineW = 0;
  size_t i = 0;
  bool lineEmpty = true;
  auto newline = [&] {
    widest = std::max(widest, lineW);
    ++rows;
    lineW = 0;
    lineEmpty = true;
  };
  while (i < row.size()) {
    // Take the next unbreakable piece: a wide char, or a run of narrow
    // characters up to and including trailing spaces.
    size_t j = i;
    double pieceW = 0, trailing = 0;
    if (IsWide(row[i])) {
      pieceW = CharWidth(f, row[i]);
      j = i + 1;
    } else {
      while (j < row.size() && !IsWide(row[j]) && row[j] != u' ') pieceW += CharWidth(f, row[j++]);
      while (j < row.size() && row[j] == u' ') trailing += CharWidth(f, row[j++]);
    }
    if (!lineEmpty && lineW + pieceW > wrap) newline();
    if (lineEmpty && pieceW > wrap) {
      // A word wider than the row: break it by characters.
      for (size_t k = i; k < j; ++k) {
        double cw = CharWidth(f, row[k]);
        if (!lineEmpty && lineW + cw > wrap && row[k] != u' ') newline();
        lineW += cw;
        lineEmpty = false;
      }
    } else {
      lineW += pieceW + trailing;
      lineEmpty = false;
    }
    i = j;
  }
  widest = std::max(widest, lineW);
  ++rows;
  return widest;
}

}  // namespace

ui::TextSize FallbackMeasure(const ui::Font& font, StrView text, double wrapWidth) {
  const double rowH = font.size * 20.0 * 1.2;
  int rows = 0;
  double widest = 0;
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    widest = std::max(widest, WrapRow(font, text.substr(start, end - start), wrapWidth, rows));
    if (end >= text.size()) break;
    start = end + 1;
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  const double most = ui::kMostPixels * 15.0;
  return {std::min(widest, most), std::min(rows * rowH, most)};
}

double WidestShown() {
  Host* h = CurrentHost();
  const double screen = h ? h->Screen().width : 0;
  return screen > 0 ? screen : ui::kMostPixels * 15.0;
}

}  // namespace platform
