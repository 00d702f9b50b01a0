// The sentence screens laid out again where they stand, at the sizes their
// texts have now: the word rows flowed, the sentence texts wrapped and what
// hangs under them stacked again, by the rows both window layouts run for
// them, from the current state of every control. What the learner has
// typed, found and placed is read from the controls and left as it is: only
// sizes and places change (and the Chinese lines take sentence study's
// caption again, as in every layout).
#include "app/main_window.h"
#include "layout/normal_layout.h"
#include "platform/runtime/resume_next.h"

namespace layout {

namespace {

using platform::ui::Label;

// The labels that showing a sentence sizes from the sentence-study row:
// each ordering and reverse-dictation word from its own, the word buttons
// from the first word, the link's English line from sentence study's.
void CopyWordSizes(app::MainWindow& w) {
  platform::rt::ResumeNext rn;
  const auto& sen = w.reading.SenWordLabel;
  auto copy = [](Label& to, const Label& from) {
    to.setWidth(from.Width());
    to.setHeight(from.Height());
    to.setFontSize(from.font().size);
  };
  for (int i = 1; i <= w.SenWordCount; ++i) {
    rn([&] { copy(w.drills.OrderLabel[i], sen[i]); });
    rn([&] { copy(w.dictation.BackLabel[i], sen[i]); });
  }
  for (int k = 1; k <= w.LetterWordCount; ++k)
    rn([&] { w.drills.ShowClickLabel[k].setFontSize(sen[1].font().size); });
  rn([&] { w.drills.VoiceEnglishTextLabel.setFontSize(w.reading.SenEnglishTextLabel.font().size); });
}

std::vector<Row> MakeStack() {
  std::vector<Row> rows = {
      Call(1, CopyWordSizes),
      Call(2, [](app::MainWindow& w) { w.layout.ReflowWordLabels(); }),
  };
  // The sentence texts wrapped, sentence study's Chinese line under its
  // rows, the first-use tips under that.
  AppendRows(rows, Stage2Rows(), 201, 3, 2000);
  // The Chinese lines, the note box, free spelling's lines and box.
  AppendRows(rows, Stage3Rows(), 5, 619, 3000);
  rows.push_back(Set(3620, L1(69), P::Top, Sum({Of({u"SenChineseLabel"}, P::Top)})));
  rows.push_back(Set(3621, P7(31), P::Top,
                     Sum({Of({u"WriteText"}, P::Top), Of({u"WriteSenEnglishLabel"}, P::Height)}, 140)));
  // The cloze's hint strip and banner under the Chinese line.
  AppendRows(rows, Stage4Rows(), 40, 40, 4000);
  AppendRows(rows, Stage4Rows(), 28, 28, 4000);
  // The typing boxes over their words: the cloze's over the asked word
  // with its blank under it, word-order dictation's over its blank.
  rows.push_back(Call(4100, [](app::MainWindow& w) {
    w.drills.PlaceClozeBox();
    const int sel = w.SelWordIndex;
    if (sel < 1 || sel > w.SenWordCount) return;
    const auto& line = w.dictation.WriteWordLine[sel];
    w.drills.CurrentWordSenLine[sel].setEnds(line.X1(), line.Y1(), line.X2(), line.Y2());
  }));
  rows.push_back(Call(4101, [](app::MainWindow& w) { w.dictation.PlaceWriteBlankBox(); }));
  // Free spelling's display and typing box, the reverse-dictation popup,
  // the markers, the Chinese covers and reverse dictation's input box.
  AppendRows(rows, Stage5Rows(), 1, 2, 5000);
  AppendRows(rows, Stage5Rows(), 12, 13, 5000);
  AppendRows(rows, Stage5Rows(), 32, 33, 5000);
  AppendRows(rows, Stage5Rows(), 36, 36, 5000);
  AppendRows(rows, Stage5Rows(), 39, 47, 5000);
  return rows;
}

}  // namespace

void Layout::RestackSentences() {
  static const std::vector<Row> rows = MakeStack();
  RunRows(w_, rows);
}

}  // namespace layout
