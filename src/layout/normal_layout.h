#pragma once
// The normal layout's stages as tables of rows, in the order the restore
// runs them (see Layout::NormalCommand_Click).
#include <span>

#include "layout/rows.h"

namespace layout {

std::span<const Row> Stage1Rows();      // window, title bar, frames, bottom rows
std::span<const Row> ScrollBarRows();   // the twelve bar placements (stage 1, row 10)
std::span<const Row> Stage2Rows();      // masking rows and sentence texts
std::span<const Row> Stage3Rows();      // whole text, Chinese lines, dictation
std::span<const Row> Stage4Rows();      // video, settings icons, cloze
std::span<const Row> Stage5Rows();      // popups, player windows, covers, strip

// The masking view's covers as its sub-mode wants them, and the view back
// at its top; both layouts centre it again on the current sentence later.
void ResetTextMode(app::MainWindow& w);

// The "中文" switch of sentence study (its check picture and caption) moved
// left, as one, until it ends clear of the sentence counter Label1(9); a
// switch already clear stays where it is.
void ClearChineseSwitch(app::MainWindow& w);

}  // namespace layout
