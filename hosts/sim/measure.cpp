#include "sim/measure.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/host.h"

namespace sim {

namespace {

struct Row {
  size_t start = 0, end = 0;  // [start, end) in the text, line end excluded
};

std::vector<Row> Rows(platform::StrView text, bool multiLine) {
  std::vector<Row> rows;
  if (!multiLine) return {Row{0, text.size()}};
  size_t start = 0;
  while (true) {
    size_t end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    rows.push_back({start, end});
    if (end >= text.size()) break;
    start = end + 1;
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  return rows;
}

double Width(const platform::ui::Font& font, platform::StrView s) {
  return platform::FallbackMeasure(font, s, 0).width;
}

}  // namespace

int CharIndexAt(const platform::ui::Font& font, platform::StrView text, bool multiLine,
                platform::ui::Alignment alignment, double boxWidth, double x, double y) {
  const std::vector<Row> rows = Rows(text, multiLine);
  const double rowHeight = platform::FallbackMeasure(font, u"", 0).height;
  size_t r = 0;
  if (rows.size() > 1 && rowHeight > 0 && y > 0)
    r = std::min(rows.size() - 1, static_cast<size_t>(std::floor(y / rowHeight)));
  const Row row = rows[r];
  const platform::StrView line = text.substr(row.start, row.end - row.start);
  double left = 0;
  if (alignment != platform::ui::Alignment::Left) {
    const double slack = boxWidth - Width(font, line);
    left = alignment == platform::ui::Alignment::Right ? slack : slack / 2;
  }
  if (x < left) return static_cast<int>(row.start);
  for (size_t i = 0; i < line.size(); ++i) {
    const double w = Width(font, line.substr(i, 1));
    if (x < left + w) return static_cast<int>(row.start + i);
    left += w;
  }
  return static_cast<int>(row.end);
}

}  // namespace sim
