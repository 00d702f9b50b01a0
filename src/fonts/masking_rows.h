#pragma once
// The one row layout of the masking drill's view: every sentence row
// measured, wrapped at AllTextMaxWidth and stacked again, the content
// height following the last row. The window layouts and the whole-text
// font steps run it.
namespace app {
class MainWindow;
}

namespace fonts {

void LayoutMaskingRows(app::MainWindow& w);

// After a whole-text font step: the whole text laid out again in the form
// its Chinese option picks (any value but 0 is stored as 1), the scroll
// bars, the masking rows, the drill's covers back with its view at the top,
// and the keyboard focus back in the screen's input.
void RelayoutAllText(app::MainWindow& w);

}  // namespace fonts
