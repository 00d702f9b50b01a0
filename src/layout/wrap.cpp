#include "layout/wrap.h"

#include <algorithm>
#include <cmath>

#include "platform/host.h"
#include "platform/runtime/numbers.h"

namespace layout {

std::int64_t WrapLines(double oneLineWidth, double wrapWidth, double dpiRatio) {
  if (!(wrapWidth > 0) || !(oneLineWidth > wrapWidth)) return 1;
  return platform::rt::IDiv(oneLineWidth + 45 * dpiRatio, wrapWidth) + 1;
}

double WrappedHeight(const platform::ui::Font& font, platform::StrView text, double width, double lineHeight) {
  platform::Host* h = platform::CurrentHost();
  auto measure = [&](platform::StrView t, double wrap) {
    return h ? h->MeasureText(font, t, wrap) : platform::FallbackMeasure(font, t, wrap);
  };
  const double row = measure(u"X", 0).height;
  if (!(row > 0)) return 0;
  const double rows = std::max(1.0, std::round(measure(text, width).height / row));
  return rows * std::max(row, lineHeight);
}

void FitWrappedRows(platform::ui::Label& label, double lineHeight) {
  if (!(label.Width() > 0)) return;
  const double height = WrappedHeight(label.font(), label.Caption(), label.Width(), lineHeight);
  if (height > label.Height()) label.setHeight(height);
}

bool WrapLabel(platform::ui::Label& label, double wrapWidth, double lineHeight, double dpiRatio,
               double extraWidth) {
  label.setAutoSize(true);
  if (!(wrapWidth > 0) || !(label.Width() > wrapWidth)) return false;
  const std::int64_t lines = WrapLines(label.Width(), wrapWidth, dpiRatio);
  label.setAutoSize(false);
  const double height = static_cast<double>(lines) * lineHeight;
  if (height >= 0) label.setHeight(height);
  const double width = wrapWidth + extraWidth;
  if (width >= 0) label.setWidth(width);
  if (height >= 0) FitWrappedRows(label, lineHeight);
  return true;
}

}  // namespace layout
