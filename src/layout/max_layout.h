#pragma once
// The maximised layout's steps as tables of rows, in the order
// Layout::SetMaxWindow runs them. A row's number is its step's base below
// plus its own number; rows taken from the normal layout keep their number
// there, added to the base. A skipped row's number thus names its step.
#include <span>

#include "layout/rows.h"

namespace layout {

// The steps of the maximised layout, in the order they run.
enum MaxStep : int {
  kMaxState = 1000,            // the layout's state and which title button shows
  kMaxWorkArea = 2000,         // the window over the screen's work area
  kMaxFrameEdges = 3000,       // the bottom band, right border and corners at the new edges
  kMaxFrameCorners = 4000,     // the corners (FrameCornerRows, also run by the restore)
  kMaxTiles = 5000,            // the frame's tiles, shown in place of the header picture
  kMaxTitleButtons = 6000,     // the title buttons right-aligned and over the tiles
  kMaxTextFamily = 7000,       // the whole text's and the masking drill's panels stretched
  kMaxMaskingBar = 8000,       // the masking view's scroll bar at its right edge
  kMaxTextBottomRow = 9000,    // the bottom row of the whole text and the masking drill
  kMaxSentenceFamily = 10000,  // the sentence screens' panels and frames stretched
  kMaxSentenceAnchors = 11000, // what stands at their right and bottom edges
  kMaxCourseTree = 12000,      // the course tree and the video preview above it
  kMaxMaskingFrame = 13000,    // the masking frame round its view, the whole text's alike
  kMaxVideoPanel = 14000,      // the video screen's panels as wide as the window allows
  kMaxWordRows = 15000,        // the sentence screens' word rows flowed again
  kMaxSentenceTexts = 16000,   // the masking rows, the sentence texts and the first-use tips
  kMaxWholeTextLines = 17000,  // the whole text laid out again, with or without its Chinese
  kMaxChineseLines = 18000,    // the Chinese lines wrapped, and what hangs under the sentences
  kMaxWordOrder = 19000,       // the masking view reset, then word-order dictation
  kMaxVideoScreen = 20000,     // the video screen stacked from the bottom
  kMaxGearsAndCloze = 21000,   // the settings gears, sentence recall's counter, the cloze screen
  kMaxViews = 22000,           // the scroll bars, then the views centred on the sentence
  kMaxRightPanels = 23000,     // the panels at the window's right edge, rows the screens copy
  kMaxPlayerWindows = 24000,   // the focus timer, the player windows, the dictation bar
  kMaxSpellingBox = 25000,     // free spelling's typing box, the line down the window
  kMaxReversePopup = 26000,    // the reverse-dictation popup
  kMaxMarkers = 27000,         // the markers
  kMaxCovers = 28000,          // the Chinese covers, the first rows lined up
  kMaxWordList = 29000,        // the key-word list as wide as the whole text, and under it
  kMaxStrip = 30000,           // the top-right strip
};

std::span<const Row> MaxWindowRows();   // state, work area, frame, tiles, title buttons
std::span<const Row> MaxPanelRows();    // the panels stretched, their edges re-anchored
std::span<const Row> MaxTextRows();     // texts flowed again, video, cloze
std::span<const Row> MaxClosingRows();  // the views, popups, markers, word list, strip
// The key-word list's step: the list as wide as the whole text and placed
// under it; the restore runs it too.
std::span<const Row> WordListRows();

// The frame arrays extended with tiles to the new edges, the first time only.
void MakeFrameTiles(app::MainWindow& w);
// The frame's corners at the window's edges.
std::span<const Row> FrameCornerRows();
// The frame's bottom band, right border and corners back against the
// window's edges (both layouts).
void AnchorFrame(app::MainWindow& w);

}  // namespace layout
