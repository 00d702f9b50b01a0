/*
 * Stacks the masking drill's rows from the top down and lays the whole text out again around them
 * after a font step. Each English line hangs under the Chinese of the row before and each Chinese
 * under its own English, so rows are placed in ascending order. Element 0 of the label arrays is
 * the anchor of row 1 and the measure of a single line's height. RelayoutAllText redraws the
 * whole-text view first, then the scroll bars, the rows and the drill.
 */
#include "fonts/masking_rows.h"

#include <algorithm>
#include <cmath>

#include "app/main_window.h"
#include "layout/wrap.h"
#include "lesson/book_table.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"

namespace fonts {

void LayoutMaskingRows(app::MainWindow& w) {
  if (w.startup.HoldsView(app::StartUp::View::MaskingRows, [&w] { LayoutMaskingRows(w); })) return;
  auto& dr = w.drills;
  const double d = w.DpiRatio;
  platform::rt::ResumeNext rn;
  // A caption that does not start with a number counts as no row.
  const double n = platform::rt::Val(w.lessons.SenCountLabel.Caption());
  for (int i = 1; i <= n; ++i) {
    // A row whose controls are not there is skipped statement by statement.
    rn([&] {
      auto& en = dr.EnglishTextLabel[i];
      en.setBackStyle(platform::ui::BackStyle::Transparent);
      const auto& prev = dr.ChineseTextLabel[i - 1];
      en.setAutoSize(true);
      // With the previous Chinese at 300, 240 high, and a ratio of 1, this row starts at 600.
      en.setTop(prev.Top() + prev.Height() + 60 * d);
      if (layout::WrapLabel(en, w.AllTextMaxWidth, dr.EnglishTextLabel[0].Height(), d, 45 * d)) en.ZOrder(0);
    });
    // Runs after the wrap, so the box and the line take the English label's final size.
    rn([&] {
      const auto& en = dr.EnglishTextLabel[i];
      auto& box = dr.Text2[i];
      box.setBackColor(platform::ui::kWhite);
      box.Move(box.Left(), en.Top(), en.Width() + 30 * d, en.Height());
      box.ZOrder(0);
      const double bottom = en.Top() + en.Height();
      dr.SenLine[i].setEnds(en.Left(), bottom, en.Left() + en.Width(), bottom);
    });
    rn([&] {
      const auto& en = dr.EnglishTextLabel[i];
      auto& zh = dr.ChineseTextLabel[i];
      zh.setAutoSize(true);
      // The box over the English may show its rows further apart than the
      // label's: the Chinese and its cover start below the box.
      const double row = dr.EnglishTextLabel[0].Height();
      // The row count comes from the height: 720 over a line of 240 gives 3. A zero line height
      // counts as one row, which avoids the division.
      const int rows = row > 0 ? std::max(1, static_cast<int>(std::lround(en.Height() / row))) : 1;
      const double shown = en.Height() + (dr.Text2.Exists(i) ? dr.Text2[i].RowsLeading(rows) : 0);
      zh.setTop(en.Top() + shown + 60 * d);
      if (layout::WrapLabel(zh, w.AllTextMaxWidth, dr.ChineseTextLabel[0].Height(), d)) zh.ZOrder(0);
      auto& cover = dr.ChinesePointLabel[i];
      cover.Move(cover.Left(), zh.Top() - 45 * d, zh.Width(), zh.Height() + 90 * d);
      cover.setVisible(true);
      // Set again for each row, so the last row laid out decides the content height.
      dr.MainPicture.setHeight(zh.Top() + zh.Height() + 180 * d);
    });
    rn([&] {
      auto& horn = dr.HornImage[i];
      const auto half = [](double x) { return static_cast<double>(platform::rt::IDiv(x, 2)); };
      // Centres the horn on the first line, however many lines the English wraps to.
      horn.setTop(dr.EnglishTextLabel[i].Top() + (half(dr.EnglishTextLabel[0].Height()) - half(horn.Height())));
    });
  }
}

void RelayoutAllText(app::MainWindow& w) {
  auto& rd = w.reading;
  platform::rt::ResumeNext rn;
  rn.If([&] { return w.AllChineseCheck == 0; },
       [&] {
         rn([&] { app::ShowCheckPicture(rd.AllChineseCheckImage, false); });
         rn.If([&] { return lesson::IsParagraphBook(w.CurrentBook); }, [&] { rd.ShowTextMode(); },
               [&] { rd.OnlyShowEnglish(); });
       },
       [&] {
         rn([&] { app::ShowCheckPicture(rd.AllChineseCheckImage, true); });
         w.AllChineseCheck = 1;
         rn([&] { rd.ShowEnglishChinese(); });
       });
  rn([&] { w.layout.SetVScroll(); });
  rn([&] { LayoutMaskingRows(w); });
  rn([&] { w.drills.ResetTextMode(); });
  rn([&] { w.screens.FocusModeInput(); });
}

}  // namespace fonts
