#pragma once
// The rows of a label laid over rows by its width, judged on the real
// screen: each of its text's pixel rows inside the label and inked in the
// screenshot, and nothing over the label.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/str.h"
#include "platform/ui/controls.h"
#include "qt/qt_host.h"
#include "qt/text.h"
#include "screen_check.h"
#include "seen_text.h"

namespace programtest {

// Which pixel rows of `r` in `img` hold ink: pixels far from `back`.
inline std::vector<bool> InkRows(const QImage& img, const QRect& r, QColor back) {
  std::vector<bool> rows(static_cast<std::size_t>(std::max(0, r.height())), false);
  for (int y = 0; y < r.height(); ++y)
    for (int x = r.left(); x <= r.right() && !rows[static_cast<std::size_t>(y)]; ++x) {
      if (!img.rect().contains(x, r.top() + y)) continue;
      const QColor c = img.pixelColor(x, r.top() + y);
      rows[static_cast<std::size_t>(y)] =
          std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 120;
    }
  return rows;
}

// The colour most pixels of `r` have: the ground a text is painted on.
inline QColor GroundOf(const QImage& shot, const QRect& r) {
  std::map<QRgb, int> count;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (shot.rect().contains(x, y)) ++count[shot.pixel(x, y)];
  QRgb most = qRgb(255, 255, 255);
  int n = 0;
  for (const auto& [rgb, k] : count)
    if (k > n) std::tie(most, n) = std::tie(rgb, k);
  return QColor(most);
}

// A shown label laid over rows by its width: its caption drawn again at the
// label's width with no foot shows which pixel rows its rows take; every
// one of them lies inside the label, and the screen shows ink on each
// (a row cut at the label's foot, or never painted, fails).
inline void ExpectEveryRowInSight(qthost::QtHost& host, const platform::ui::Label& l, const QImage& shot,
                                  QWidget* window, const std::string& what) {
  SCOPED_TRACE(what + " \"" + platform::ToUtf8(l.Caption()) + "\"");
  QWidget* label = host.widgetOf(l);
  ASSERT_TRUE(label != nullptr && label->isVisible()) << "the label is not shown";
  const QRect whole(label->mapTo(window, QPoint(0, 0)), label->size());
  const QRect seenRect = SeenRect(label, window);
  ASSERT_TRUE(seenRect.top() == whole.top() && seenRect.bottom() == whole.bottom())
      << "its panel or the window cuts the label at its top or foot";
  QImage ref(label->width(), label->height() * 4 + 400, QImage::Format_RGB32);
  ref.fill(Qt::white);
  {
    QPainter p(&ref);
    p.setPen(Qt::black);
    qthost::DrawText(p, QRectF(0, 0, ref.width(), ref.height()), label->font(), l.Caption(),
                     platform::ui::Alignment::Left, !l.AutoSize() || l.WordWrap());
  }
  const std::vector<bool> laid = InkRows(ref, ref.rect(), Qt::white);
  const auto last = std::find(laid.rbegin(), laid.rend(), true);
  ASSERT_NE(last, laid.rend()) << "the caption has no ink";
  const int lastRow = static_cast<int>(laid.rend() - last) - 1;
  EXPECT_LT(lastRow, label->height()) << "the label's foot cuts its last row: its rows reach pixel " << lastRow
                                      << " of a label " << label->height() << " high";
  const std::vector<bool> seen = InkRows(shot, seenRect, GroundOf(shot, seenRect));
  int missing = 0, inked = 0;
  for (int y = 0; y <= lastRow; ++y) {
    if (!laid[static_cast<std::size_t>(y)]) continue;
    ++inked;
    if (y >= static_cast<int>(seen.size()) || !seen[static_cast<std::size_t>(y)]) ++missing;
  }
  EXPECT_LE(missing * 20, inked) << missing << " of the " << inked << " pixel rows of its text show no ink";
  for (const ScreenFault& f : CheckScreen(host, *l.form(), shot, {}, &l)) ADD_FAILURE() << Describe(f);
}

}  // namespace programtest
