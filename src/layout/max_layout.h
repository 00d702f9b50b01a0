#pragma once
// The maximised layout's steps as tables of rows, in the order
// Layout::SetMaxWindow runs them. A row's number is step × 1000 + its own
// number; rows shared with the normal layout keep that layout's number.
#include <span>

#include "layout/rows.h"

namespace layout {

std::span<const Row> MaxWindowRows();   // steps 1-6: state, window, frame, tiles, title buttons
std::span<const Row> MaxPanelRows();    // steps 7-14: the panels stretched, their edges re-anchored
std::span<const Row> MaxTextRows();     // steps 15-22: texts flowed again, video, cloze
std::span<const Row> MaxClosingRows();  // steps 23-31: the views, popups, markers, word list, strip
// Steps 30 and 31 without the strip: the key-word list as wide as the whole
// text and placed under it; the restore runs them too.
std::span<const Row> WordListRows();

// Step 4: the frame arrays extended with tiles to the new edges, the first
// time only.
void MakeFrameTiles(app::MainWindow& w);
// Step 5: the frame's corners at the window's edges.
std::span<const Row> FrameCornerRows();
// The frame's bottom band, right border and corners back against the
// window's edges (both layouts).
void AnchorFrame(app::MainWindow& w);

}  // namespace layout
