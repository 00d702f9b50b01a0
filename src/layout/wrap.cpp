#include "layout/wrap.h"

#include "platform/runtime/numbers.h"

namespace layout {

std::int64_t WrapLines(double oneLineWidth, double wrapWidth, double dpiRatio) {
  if (!(wrapWidth > 0) || !(oneLineWidth > wrapWidth)) return 1;
  return platform::rt::IDiv(oneLineWidth + 45 * dpiRatio, wrapWidth) + 1;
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
  return true;
}

}  // namespace layout
