// The whole-text level: the whole text's words and Chinese lines and the
// masking drill's rows change size together, both views are laid out again,
// the rows' text boxes follow their English lines and the key-word list
// follows last. Element 0 of every array is stepped with the rows, so that
// the rows a later lesson makes start at the current size.
#include "app/main_window.h"
#include "fonts/font_levels.h"
#include "fonts/masking_rows.h"
#include "fonts/word_list_level.h"
#include "platform/runtime/resume_next.h"

namespace fonts {

void FontSizes::AllStep(int dir) {
  app::MainWindow& w = w_;
  auto& rd = w.reading;
  auto& dr = w.drills;
  const double d = w.DpiRatio;
  const double s = dir * 3 * d;
  platform::rt::ResumeNext rn;
  rn([&] { StepLevel(w, w.AllFontLevel, dir, u"BigFont", u"SmallFont"); });
  // Row 1 of the masking view hangs under ChineseTextLabel(0): its bottom
  // edge stays put while it grows or shrinks.
  double h0 = 0;
  rn([&] { h0 = dr.ChineseTextLabel[0].Height(); });
  rn([&] { Grow(rd.AllWordTextLabel[0], s); });
  for (int i = 1; i <= w.AllWordCount; ++i) rn([&] { Grow(rd.AllWordTextLabel[i], s); });
  for (auto* a : {&rd.AllChineseLabel, &dr.ChineseTextLabel, &dr.EnglishTextLabel}) {
    rn([&] { Grow((*a)[0], s); });
    rn([&] { (*a)[0].setAutoSize(true); });
  }
  rn([&] { Grow(dr.Text2[0], s); });
  for (int i = 1; i <= w.AllSenCount; ++i) {
    for (auto* a : {&rd.AllChineseLabel, &dr.ChineseTextLabel, &dr.EnglishTextLabel}) {
      rn([&] { Grow((*a)[i], s); });
      rn([&] { (*a)[i].setAutoSize(true); });
    }
  }
  rn([&] {
    auto& anchor = dr.ChineseTextLabel[0];
    anchor.setTop(anchor.Top() - (anchor.Height() - h0));
  });
  rn([&] { RelayoutAllText(w); });
  // The text boxes take their line's size after the re-layout, wrap
  // included.
  for (int i = 1; i <= w.AllSenCount; ++i) {
    rn([&] { Grow(dr.Text2[i], s); });
    rn([&] { dr.Text2[i].setHeight(dr.EnglishTextLabel[i].Height()); });
    rn([&] { dr.Text2[i].setWidth(dr.EnglishTextLabel[i].Width() + 30 * d); });
  }
  rn([&] { WordListStage(w, dir); });
}

}  // namespace fonts
