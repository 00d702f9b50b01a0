// What hints cost: a small hint, the whole word and the whole sentence, each
// by the sentence's length in letter words, in whatever mode the caller
// decides. The score has no lower bound.
#include "app/main_window.h"
#include "hints/hints.h"

namespace hints {

void Hints::NextCuePenalty() {
  auto& dc = w_.dictation;
  dc.Charge(dc.NextCueCountLabel, 3, 2, 1);
}

void Hints::WholeWordPenalty() {
  auto& dc = w_.dictation;
  dc.Charge(dc.WordCueCountLabel, 15, 10, 5);
}

void Hints::SetShowEnglish() {
  auto& dc = w_.dictation;
  dc.Charge(dc.WordCueCountLabel, 70, 50, 30);
}

}  // namespace hints
