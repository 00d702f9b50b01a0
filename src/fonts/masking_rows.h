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

}  // namespace fonts
