// The maximised layout's later steps (max_layout.h): the word rows and sentence texts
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
      Call(kMaxWordRows + 1, [](app::MainWindow& w) { w.layout.ReflowWordLabels(); }),
  };
  // The masking rows, the sentence texts and the first-use tips, as the
  // normal layout's second stage lays them.
  AppendRows(rows, Stage2Rows(), 1, 3, kMaxSentenceTexts);
  rows.push_back(Call(kMaxSentenceTexts + 1, [](app::MainWindow& w) {
    // The speakers of the masking rows show with the whole text's Chinese.
    if (!(w.AllChineseCheck == 1)) return;
    for (int i = 1; i <= w.AllSenCount && w.drills.HornImage.Exists(i); ++i) w.drills.HornImage[i].setVisible(true);
  }));
  // The whole text laid out again, with its Chinese lines or without.
  rows.push_back(Call(kMaxWholeTextLines + 1, [](app::MainWindow& w) {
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
  // The Chinese line of sentence study wrapped, and what hangs
  // below the sentence texts on every screen.
  AppendRows(rows, Stage3Rows(), 5, 619, kMaxChineseLines);
  AppendRows(rows, Stage5Rows(), 1, 2, kMaxChineseLines);
  // The masking view reset, then word-order dictation.
  rows.push_back(Call(kMaxWordOrder + 1, ResetTextMode));
  AppendRows(rows, Stage3Rows(), 801, 805, kMaxWordOrder);
  rows.push_back(Set(kMaxWordOrder + 2, {u"Picture7", 27}, P::Top, Sum({Of(kForm, P::Height)}, -910)));
  AppendRows(rows, Stage3Rows(), 9, 9, kMaxWordOrder);
  rows.push_back(Set(kMaxWordOrder + 3, {u"WriteSetLabel"}, P::Left, Sum({Of({u"WriteWordModePicture"}, P::Width)}, -820)));
  // The video screen stacked from the bottom.
  AppendRows(rows, Stage4Rows(), 1, 11, kMaxVideoScreen);
  rows.push_back(Set(kMaxVideoScreen + 1, {u"Picture4"}, P::Top,
                     Sum({Of({u"VideoModePicture"}, P::Height), Of({u"Picture4"}, P::Height, -1)}, -45)));
  // The settings gears at the panels' right edges, sentence
  // recall's counter line, and the cloze screen.
  rows.push_back(Set(kMaxGearsAndCloze + 1, Gear(2), P::Left, Sum({Of(kSen, P::Width)}, -625)));
  rows.push_back(Set(kMaxGearsAndCloze + 2, Gear(3), P::Left, Sum({Of(Gear(2), P::Left)})));
  AppendRows(rows, Stage4Rows(), 15, 15, kMaxGearsAndCloze);
  AppendRows(rows, Stage4Rows(), 17, 17, kMaxGearsAndCloze);
  rows.push_back(Set(kMaxGearsAndCloze + 3, L1(43), P::Top, Sum({Of({u"ClickWordModePicture"}, P::Height)}, -360)));
  AppendRows(rows, Stage4Rows(), 19, 23, kMaxGearsAndCloze);
  rows.push_back(Set(kMaxGearsAndCloze + 4, {u"ClozeCountLabel"}, P::Left,
                     Sum({Of({u"CurrentWordModePicture"}, P::Width), Of({u"ClozeCountLabel"}, P::Width, -1)}, -315)));
  AppendRows(rows, Stage4Rows(), 25, 27, kMaxGearsAndCloze);
  rows.push_back(Call(kMaxGearsAndCloze + 5, [](app::MainWindow& w) { w.drills.SetCue(); }));
  AppendRows(rows, Stage4Rows(), 28, 29, kMaxGearsAndCloze);
  return rows;
}

std::vector<Row> MakeClosing() {
  std::vector<Row> rows = {
      // The bars, then the views centred on the current sentence.
      Call(kMaxViews + 1, [](app::MainWindow& w) { w.layout.SetVScroll(); }),
  };
  AppendRows(rows, Stage5Rows(), 3, 8, kMaxViews);
  // The panels at the window's right edge and the rows the
  // sentence screens copy.
  AppendRows(rows, Stage5Rows(), 9, 27, kMaxRightPanels);
  // The focus timer, the player windows, the dictation bar, and
  // the right border over everything.
  AppendRows(rows, Stage5Rows(), 28, 31, kMaxPlayerWindows);
  rows.push_back(Set(kMaxPlayerWindows + 1, {u"Image14", 0}, P::ZOrder, Plain(0)));
  // Free spelling's typing box, and the line down the window.
  AppendRows(rows, Stage5Rows(), 32, 34, kMaxSpellingBox);
  rows.push_back(Set(kMaxSpellingBox + 1, L1(112), P::Height, Sum({Of(kForm, P::Height), Of(L1(112), P::Top, -1)}, -405)));
  // The reverse-dictation popup, the markers, the covers.
  AppendRows(rows, Stage5Rows(), 36, 36, kMaxReversePopup);
  AppendRows(rows, Stage5Rows(), 39, 45, kMaxMarkers);
  AppendRows(rows, Stage5Rows(), 46, 51, kMaxCovers);
  const std::span<const Row> list = WordListRows();
  rows.insert(rows.end(), list.begin(), list.end());
  // The top-right strip.
  rows.push_back(Call(kMaxStrip + 1, [](app::MainWindow& w) { w.layout.SetOptionPicture(); }));
  return rows;
}

std::vector<Row> MakeWordList() {
  return {
      // The key-word list as wide as the whole text.
      Set(kMaxWordList + 1, L1(140), P::Left, Sum({Of({u"AllWordMainPicture"}, P::Width)})),
      Set(kMaxWordList + 2, kList, P::Width, Sum({Of(L1(140), P::Left)}, 30)),
      Set(kMaxWordList + 3, kListLine, P::Width, Sum({Of(kList, P::Width)}, -90)),
      Set(kMaxWordList + 4, L1(134), P::Width, Sum({Of(kList, P::Width)})),
      Set(kMaxWordList + 5, L1(135), P::Width, Sum({Of(kListLine, P::Width)})),
      Call(kMaxWordList + 6,
           [](app::MainWindow& w) {
             auto& wd = w.words;
             if (wd.WordRowCount <= 0) return;
             const double width = wd.WordListPicture.Width() - 90 * w.DpiRatio;
             for (int i = 1; i <= wd.WordEnglishLabel.Count() - 1; ++i) wd.WordLineLabel[i].setWidth(width);
           }),
      // The list under the final whole text.
      Call(kMaxWordList + 7, [](app::MainWindow& w) { w.reading.SetWordTop(); }),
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
