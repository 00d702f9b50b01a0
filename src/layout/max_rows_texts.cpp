// Steps 15 to 31 of the maximised layout: the word rows and sentence texts
// flowed again at the new widths, the whole text laid out again, the
// Chinese lines and what hangs under them, the dictation, video and cloze
// screens, then the closing rows the normal layout shares (the views
// centred, the right-hand panels, the player windows, the markers and the
// Chinese covers), the key-word list's widths and the top-right strip.
#include "app/main_window.h"
#include "layout/max_layout.h"
#include "layout/normal_layout.h"
#include "lesson/book_table.h"

namespace layout {

namespace {

const Ref kSen{u"SenModePicture"}, kList{u"WordListPicture"}, kListLine{u"WordLineLabel", 0};

std::vector<Row> MakeTexts() {
  std::vector<Row> rows = {
      Call(15001, [](app::MainWindow& w) { w.layout.ReflowWordLabels(); }),
  };
  // Steps 16 to 18: the masking rows, the sentence texts and the first-use
  // tips, as the normal layout's second stage lays them.
  AppendRows(rows, Stage2Rows(), 1, 3, 16000);
  rows.push_back(Call(16001, [](app::MainWindow& w) {
    // The speakers of the masking rows show with the whole text's Chinese.
    if (!(w.AllChineseCheck == 1)) return;
    for (int i = 1; i <= w.AllSenCount && w.drills.HornImage.Exists(i); ++i) w.drills.HornImage[i].setVisible(true);
  }));
  rows.push_back(Call(18001, [](app::MainWindow& w) {
    if (w.AllChineseCheck == 0) {
      if (lesson::IsParagraphBook(w.CurrentBook))
        w.reading.ShowTextMode();
      else
        w.reading.OnlyShowEnglish();
    } else {
      w.AllChineseCheck = 1;
      w.reading.ShowEnglishChinese();
    }
  }));
  // Step 19: the Chinese line of sentence study wrapped, and what hangs
  // below the sentence texts on every screen.
  AppendRows(rows, Stage3Rows(), 5, 619, 19000);
  AppendRows(rows, Stage5Rows(), 1, 2, 19000);
  // Step 20: the masking view reset, then word-order dictation.
  rows.push_back(Call(20001, ResetTextMode));
  AppendRows(rows, Stage3Rows(), 801, 805, 20000);
  rows.push_back(Set(20002, {u"Picture7", 27}, P::Top, Sum({Of(kForm, P::Height)}, -910)));
  AppendRows(rows, Stage3Rows(), 9, 9, 20000);
  rows.push_back(Set(20003, {u"WriteSetLabel"}, P::Left, Sum({Of({u"WriteWordModePicture"}, P::Width)}, -820)));
  // Step 21: the video screen stacked from the bottom.
  AppendRows(rows, Stage4Rows(), 1, 11, 21000);
  rows.push_back(Set(21001, {u"Picture4"}, P::Top,
                     Sum({Of({u"VideoModePicture"}, P::Height), Of({u"Picture4"}, P::Height, -1)}, -45)));
  // Step 22: the settings gears at the panels' right edges, sentence
  // recall's counter line, and the cloze screen.
  rows.push_back(Set(22001, Gear(2), P::Left, Sum({Of(kSen, P::Width)}, -625)));
  rows.push_back(Set(22002, Gear(3), P::Left, Sum({Of(Gear(2), P::Left)})));
  AppendRows(rows, Stage4Rows(), 15, 15, 22000);
  AppendRows(rows, Stage4Rows(), 17, 17, 22000);
  rows.push_back(Set(22003, L1(43), P::Top, Sum({Of({u"ClickWordModePicture"}, P::Height)}, -360)));
  AppendRows(rows, Stage4Rows(), 19, 23, 22000);
  rows.push_back(Set(22004, {u"ClozeCountLabel"}, P::Left,
                     Sum({Of({u"CurrentWordModePicture"}, P::Width), Of({u"ClozeCountLabel"}, P::Width, -1)}, -315)));
  AppendRows(rows, Stage4Rows(), 25, 27, 22000);
  rows.push_back(Call(22005, [](app::MainWindow& w) { w.drills.SetCue(); }));
  AppendRows(rows, Stage4Rows(), 28, 29, 22000);
  return rows;
}

std::vector<Row> MakeClosing() {
  std::vector<Row> rows = {
      // Step 23: the bars, then the views centred on the current sentence.
      Call(23001, [](app::MainWindow& w) { w.layout.SetVScroll(); }),
  };
  AppendRows(rows, Stage5Rows(), 3, 8, 23000);
  // Step 24: the panels at the window's right edge and the rows the
  // sentence screens copy.
  AppendRows(rows, Stage5Rows(), 9, 27, 24000);
  // Step 25: the focus timer, the player windows, the dictation bar, and
  // the right border over everything.
  AppendRows(rows, Stage5Rows(), 28, 31, 25000);
  rows.push_back(Set(25001, {u"Image14", 0}, P::ZOrder, Plain(0)));
  // Step 26: free spelling's typing box, and the line down the window.
  AppendRows(rows, Stage5Rows(), 32, 34, 26000);
  rows.push_back(Set(26001, L1(112), P::Height, Sum({Of(kForm, P::Height), Of(L1(112), P::Top, -1)}, -405)));
  // Steps 27 to 29: the reverse-dictation popup, the markers, the covers.
  AppendRows(rows, Stage5Rows(), 36, 36, 27000);
  AppendRows(rows, Stage5Rows(), 39, 45, 28000);
  AppendRows(rows, Stage5Rows(), 46, 52, 29000);
  const std::span<const Row> list = WordListRows();
  rows.insert(rows.end(), list.begin(), list.end());
  rows.push_back(Call(31002, [](app::MainWindow& w) { w.layout.SetOptionPicture(); }));
  return rows;
}

std::vector<Row> MakeWordList() {
  return {
      // Step 30: the key-word list as wide as the whole text.
      Set(30001, L1(140), P::Left, Sum({Of({u"AllWordMainPicture"}, P::Width)})),
      Set(30002, kList, P::Width, Sum({Of(L1(140), P::Left)}, 30)),
      Set(30003, kListLine, P::Width, Sum({Of(kList, P::Width)}, -90)),
      Set(30004, L1(134), P::Width, Sum({Of(kList, P::Width)})),
      Set(30005, L1(135), P::Width, Sum({Of(kListLine, P::Width)})),
      Call(30006,
           [](app::MainWindow& w) {
             auto& wd = w.words;
             if (wd.WordRowCount <= 0) return;
             const double width = wd.WordListPicture.Width() - 90 * w.DpiRatio;
             for (int i = 1; i <= wd.WordEnglishLabel.Count() - 1; ++i) wd.WordLineLabel[i].setWidth(width);
           }),
      // Step 31: the list under the final whole text, and the strip.
      Call(31001, [](app::MainWindow& w) { w.reading.SetWordTop(); }),
  };
}

}  // namespace

std::span<const Row> MaxTextRows() {
  static const std::vector<Row> rows = MakeTexts();
  return rows;
}

std::span<const Row> WordListRows() {
  static const std::vector<Row> rows = MakeWordList();
  return rows;
}

std::span<const Row> MaxClosingRows() {
  static const std::vector<Row> rows = MakeClosing();
  return rows;
}

}  // namespace layout
