#pragma once
// The key-word list's share of a whole-text font step: the words and
// meanings move by 3 points times DpiRatio, the phonetic transcriptions by
// 2 (ListPronFontSize), the rows are stacked again at their new heights and
// the columns placed by the same routine that builds the list.
namespace app {
class MainWindow;
}

namespace fonts {

// dir is +1 for the enlarge step, -1 for the shrink step.
void WordListStage(app::MainWindow& w, int dir);

}  // namespace fonts
