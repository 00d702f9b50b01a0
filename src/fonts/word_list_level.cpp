#include "fonts/word_list_level.h"

#include "app/main_window.h"
#include "fonts/font_levels.h"
#include "platform/runtime/resume_next.h"

namespace fonts {

void WordListStage(app::MainWindow& w, int dir) {
  auto& ws = w.words;
  const double d = w.DpiRatio;
  const double s = dir * 3 * d;
  platform::rt::ResumeNext rn;
  // The templates carry the current sizes for the rows a later list makes.
  rn([&] { Grow(ws.WordEnglishLabel[0], s); });
  rn([&] { Grow(ws.WordChineseLabel[0], s); });
  rn([&] { w.ListPronFontSize += dir * 2 * d; });
  rn([&] { ws.WordPronLabel[0].setFontSize(w.ListPronFontSize); });
  // The first row always starts at the same place: the template's bottom
  // edge stays on the header's.
  rn([&] {
    auto& en0 = ws.WordEnglishLabel[0];
    en0.setTop(w.screens.L1(152).Height() - en0.Height());
  });
  for (int i = 1; i <= ws.WordRowCount; ++i) {
    for (auto* a : {&ws.WordEnglishLabel, &ws.WordPronLabel, &ws.WordChineseLabel})
      rn([&] { (*a)[i].setAutoSize(true); });
    rn([&] { Grow(ws.WordEnglishLabel[i], s); });
    rn([&] { ws.WordPronLabel[i].setFontSize(w.ListPronFontSize); });
    rn([&] { Grow(ws.WordChineseLabel[i], s); });
    rn([&] { ws.PlaceListRow(i); });
    rn([&] {
      const auto& en = ws.WordEnglishLabel[i];
      ws.WordListPicture.setHeight(en.Top() + en.Height() + 135 * d);
    });
  }
  rn([&] { ws.LayOutList(); });
  rn([&] {
    if (ws.SetWordTop) ws.SetWordTop();
  });
}

}  // namespace fonts
