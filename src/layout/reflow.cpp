// The word rows of the sentence screens flowed again at new panel widths,
// without rebuilding them: only places change, never a caption, a size or a
// colour. The sentence-study row is the master; the recall, dictation,
// cloze, ordering and reverse-dictation rows copy its places, while the
// word-sentence link and the video subtitle flow on their own. What hangs
// on the rows follows: the ordering buttons, the marks after the last
// word, the dictation typing box and the hint popup.
//
// No statement is skipped here: a failing one ends the re-flow with what is
// placed so far, and the layout that called it goes on with its next row.
#include "app/main_window.h"
#include "lesson/word_labels.h"

namespace layout {

namespace screen = app::screen;

namespace {

using platform::ui::Label;
using platform::ui::Line;

// A label starts a new line when it ends with an English letter and its
// right edge at the place it would take passes the limit (compared in
// single precision, as the rows were measured).
bool Breaks(const Label& l, double limit) {
  return lesson::EndsWithLetter(l.Caption()) && static_cast<float>(l.Left() + l.Width()) > static_cast<float>(limit);
}

// Right of `prev` on its line, or at the row's start under it.
void Flow(Label& l, const Label& prev, const Label& first, double limit, double gap) {
  l.setTop(prev.Top());
  l.setLeft(prev.Left() + prev.Width());
  if (Breaks(l, limit)) {
    l.setTop(prev.Top() + prev.Height() + gap);
    l.setLeft(first.Left());
  }
}

void Copy(Label& to, const Label& from) {
  to.setTop(from.Top());
  to.setLeft(from.Left());
}

void Under(Line& line, const Label& l) {
  const double y = l.Top() + l.Height();
  line.setEnds(l.Left(), y, l.Left() + l.Width(), y);
}

}  // namespace

void Layout::ReflowWordLabels() {
  app::MainWindow& w = w_;
  auto& sen = w.reading.SenWordLabel;
  auto& record = w.drills.RecordWordLabel;
  auto& video = w.video.VideoWordLabel;
  auto& order = w.drills.OrderLabel;
  const double d = w.DpiRatio;
  const int n = w.SenWordCount;

  // The walk leaves WordLabelIndex on the last label (1 for a sentence
  // without labels), where the layouts read the last word's place.
  for (w.WordLabelIndex = 1; w.WordLabelIndex <= n; ++w.WordLabelIndex) {
    const int i = w.WordLabelIndex;
    Label& s = sen[i];
    Flow(s, sen[i - 1], sen[1], w.reading.SenModePicture.Width() - 300 * d, 30 * d);
    Flow(record[i], record[i - 1], record[1], w.drills.VoiceModePicture.Width() - 500 * d, 0);
    Label& click = w.drills.ClickWordLabel[i];
    Copy(click, s);
    Under(w.drills.ClickWordLine[i], click);
    Copy(w.dictation.WriteWordLabel[i], s);
    Label& cloze = w.drills.CurrentWordSenLabel[i];
    Copy(cloze, s);
    Under(w.dictation.WriteWordLine[i], cloze);
    Label& v = video[i];
    Flow(v, video[i - 1], video[1], w.video.Picture2.Width() - 300 * d, 0);
    v.setVisible(true);
    v.ZOrder(0);
    Copy(order[i], s);
    Under(w.drills.OrderLine[i], click);
    Copy(w.dictation.BackLabel[i], s);
    w.video.Picture2.setHeight(w.VideoEnglishCheck == 1 ? v.Top() + v.Height() + 30 * d : 15 * d);
    if (i == n) break;
  }

  // The word buttons of the ordering screen, on lines of their own under
  // the ordering row; every line of buttons starts under its first label.
  auto& buttons = w.drills.ShowClickLabel;
  const Label& lastOrder = order[w.WordLabelIndex];
  buttons[0].setTop(lastOrder.Top() + lastOrder.Height() + 140 * d);
  for (int k = 1; k <= n; ++k) {
    Label& b = buttons[k];
    const Label& q = buttons[k - 1];
    b.setLeft(q.Left() + q.Width() + 180 * d);
    b.setTop(q.Top());
    b.ZOrder(0);
    if (Breaks(b, w.drills.OrderModePicture.Width() - 300 * d)) {
      b.setTop(q.Top() + q.Height() + 60 * d);
      b.setLeft(buttons[1].Left());
    }
    buttons[1].setLeft(order[1].Left());
  }

  // The passed marks and the key-sentence mark stand after the last word.
  w.tips.PlaceMarks(sen[w.WordLabelIndex]);

  const Label& blank = w.dictation.WriteWordLabel[w.WriteWordIndex];
  w.dictation.WriteWordText.setLeft(blank.Left());
  w.dictation.WriteWordText.setTop(blank.Top());

  // The hint popup is the window's own child: it follows the word it
  // explains, placed as its openers place it, 180 inside the window's right
  // edge.
  if (w.ModeIndex != screen::kWordOrder && w.ModeIndex != screen::kRecall) return;
  w.hints.PlaceUnder(w.CueWordIndex);
  w.hints.KeepInside();
}

}  // namespace layout
