// The maximised layout's first steps (max_layout.h): the state and title buttons, the
// window over the work area, the frame at the new edges, the text and
// sentence families of panels stretched to the window less its margins,
// their bars, bottom rows and right-hand elements anchored to the new
// edges, the course tree, and the video panel's widths. W and H are the
// window's new width and height.
#include "app/main_window.h"
#include "layout/max_layout.h"
#include "layout/link_places.h"
#include "layout/normal_layout.h"
#include "platform/runtime/numbers.h"

namespace layout {

namespace {

const Ref kTextMode{u"TextModePicture"}, kText{u"TextPicture"}, kSen{u"SenModePicture"}, kVideo{u"VideoModePicture"};
const Ref kBar{u"VScrollImage"}, kPrev{u"Command12", 24}, kNext{u"Command12", 25}, kZhCheck{u"AllChineseCheckLabel"};

// Value: factor × the window's width or height, plus twips.
Value FromRight(Ref r, P size, double twips) { return Sum({Of(kForm, P::Width), Of(r, size, -1)}, twips); }
Value FromBottom(Ref r, P size, double twips) { return Sum({Of(kForm, P::Height), Of(r, size, -1)}, twips); }

std::vector<Row> MakeWindow() {
  std::vector<Row> rows = {
      // The state first, whatever fails after it.
      Call(kMaxState + 1, [](app::MainWindow& w) { w.WindowMaxState = u"1"; }),
      Set(kMaxState + 2, {u"MaxCommand"}, P::Visible, Plain(0)),
      Set(kMaxState + 3, {u"NormalCommand"}, P::Visible, Plain(1)),
      // The work area: the screen's width and its height less the taskbar. The
      // product of the taskbar's pixels and 15 is a 16-bit number: a
      // taskbar too tall for it leaves the height as it was.
      Set(kMaxWorkArea + 1, kForm, P::Left, Plain(0)),
      Set(kMaxWorkArea + 2, kForm, P::Top, Plain(0)),
      Set(kMaxWorkArea + 3, kForm, P::Width, Sum({Of(kScreen, P::Width)})),
      Call(kMaxWorkArea + 4,
           [](app::MainWindow& w) {
             const std::int16_t taskbar = platform::rt::CInt(w.layout.GetTaskbarHeight() * 15.0);
             w.Form1.setHeight(Read(w, kScreen, P::Height) - taskbar * w.DpiRatio);
           }),
      Call(kMaxWorkArea + 5,
           [](app::MainWindow& w) {
             if (w.DPI != 96) w.Form1.setHeight(w.Form1.Height() + 15);
           }),
      // The bottom band, the right border and the corners at the new edges.
      Call(kMaxFrameEdges + 1, [](app::MainWindow& w) { AnchorFrame(w); }),
      // The tiles, then the tiles' first elements shown in place of
      // the header picture.
      Call(kMaxTiles + 1, [](app::MainWindow& w) { MakeFrameTiles(w); }),
      Set(kMaxTiles + 2, {u"FaceImage", 1}, P::Visible, Plain(1)),
      Set(kMaxTiles + 3, {u"FaceImage", 0}, P::Visible, Plain(0)),
      Set(kMaxTiles + 4, {u"Image6", 1}, P::Visible, Plain(1)),
      Set(kMaxTiles + 5, {u"Image8", 1}, P::Visible, Plain(1)),
      Set(kMaxTiles + 6, {u"Image14", 1}, P::Visible, Plain(1)),
  };
  // The title buttons right-aligned, and with the mini window's strip over
  // the header's tiles, which would otherwise hide them and take their
  // presses. The strip goes first: the buttons stand over its end.
  AppendRows(rows, Stage1Rows(), 11, 14, kMaxTitleButtons);
  rows.push_back(Set(kMaxTitleButtons + 1, P7(7), P::ZOrder, Plain(0)));
  for (const char16_t* button : {u"ExitCommand", u"MaxCommand", u"NormalCommand", u"MiniCommand"})
    rows.push_back(Set(kMaxTitleButtons + 1, {button}, P::ZOrder, Plain(0)));
  return rows;
}

std::vector<Row> MakePanels() {
  const Ref allText{u"AllWordTextPicture"}, main{u"MainPicture"}, allMain{u"AllWordMainPicture"};
  std::vector<Row> rows = {
      // The text family: the whole text's and the masking drill's panels.
      Set(kMaxTextFamily + 1, kTextMode, P::Height, Sum({Of(kForm, P::Height), Of(kTextMode, P::Top, -1)}, -400)),
      Set(kMaxTextFamily + 2, kTextMode, P::Width, Sum({Of(kForm, P::Width), Of(kTextMode, P::Left, -1)}, -90)),
      Set(kMaxTextFamily + 3, kText, P::Height, Sum({Of(kTextMode, P::Height), Of(kText, P::Top, -1)}, -560)),
      Set(kMaxTextFamily + 4, kText, P::Width, Sum({Of(kTextMode, P::Width)}, -105)),
      Set(kMaxTextFamily + 5, allText, P::Height, Sum({Of(kText, P::Height)})),
      Set(kMaxTextFamily + 5, allText, P::Width, Sum({Of(kText, P::Width)})),
      Set(kMaxTextFamily + 6, main, P::Width, Sum({Of(kText, P::Width)}, -300)),
      Set(kMaxTextFamily + 7, main, P::Top, Plain(0)),
      Set(kMaxTextFamily + 8, allMain, P::Width, Sum({Of(main, P::Width)})),
      Call(kMaxTextFamily + 9, [](app::MainWindow& w) { w.reading.SetWordTop(); }),
  };
  AppendRows(rows, Stage1Rows(), 9, 9, kMaxTextFamily);  // AllTextMaxWidth
  const std::vector<Row> bar = {
      // The masking view's bar at its right edge, the ends on it.
      Set(kMaxMaskingBar + 1, kBar, P::Left, Sum({Of(kText, P::Width), Of(kBar, P::Width, -1)})),
      Set(kMaxMaskingBar + 2, Icon(9), P::Left, Sum({Of(kBar, P::Left)})),
      Set(kMaxMaskingBar + 2, Icon(10), P::Left, Sum({Of(kBar, P::Left)})),
      Set(kMaxMaskingBar + 2, Icon(11), P::Left, Sum({Of(kBar, P::Left)})),
      Set(kMaxMaskingBar + 2, Icon(12), P::Left, Sum({Of(kBar, P::Left)})),
      Set(kMaxMaskingBar + 3, Icon(10), P::Top, Sum({Of(kText, P::Height), Of(Icon(10), P::Height, -1)}, -15)),
      Set(kMaxMaskingBar + 4, Icon(11), P::Top, Sum({Of(Icon(10), P::Top)})),
      Set(kMaxMaskingBar + 5, {u"UpCommand"}, P::Left, Sum({Of(kBar, P::Left)}, 15)),
      Set(kMaxMaskingBar + 5, {u"DownCommand"}, P::Left, Sum({Of(kBar, P::Left)}, 15)),
      Set(kMaxMaskingBar + 6, {u"DownCommand"}, P::Top, Sum({Of(kText, P::Height), Of({u"DownCommand"}, P::Height, -1)})),
      Set(kMaxMaskingBar + 7, {u"MoveImage"}, P::Left, Sum({Of(kBar, P::Left)}, 15)),
      Set(kMaxMaskingBar + 7, {u"MoveImage"}, P::Top, Twips(255)),
  };
  rows.insert(rows.end(), bar.begin(), bar.end());
  AppendRows(rows, Stage3Rows(), 301, 304, kMaxMaskingBar);  // the whole text's bar copies it
  const std::vector<Row> bottom = {
      // The text family's bottom row.
      Set(kMaxTextBottomRow + 1, kPrev, P::Top, Sum({Of(kTextMode, P::Height)}, -465)),
      Set(kMaxTextBottomRow + 2, kNext, P::Top, Sum({Of(kPrev, P::Top)})),
      Set(kMaxTextBottomRow + 3, kNext, P::Left, Sum({Of(kTextMode, P::Width), Of(kNext, P::Width, -1)}, -305)),
      Set(kMaxTextBottomRow + 4, kPrev, P::Left, Sum({Of(kNext, P::Left), Of(kPrev, P::Width, -1)}, -45)),
      Set(kMaxTextBottomRow + 5, kZhCheck, P::Top, Sum({Of(kTextMode, P::Height)}, -360)),
      Set(kMaxTextBottomRow + 6, {u"Picture7", 8}, P::Top, Sum({Of(kZhCheck, P::Top)}, -45)),
      Set(kMaxTextBottomRow + 7, L1(8), P::Top, Sum({Of(kZhCheck, P::Top)})),
      Set(kMaxTextBottomRow + 8, Icon(4), P::Top, Sum({Of(L1(8), P::Top)}, -45)),
      Set(kMaxTextBottomRow + 9, {u"AllChineseCheckImage"}, P::Top, Sum({Of(kZhCheck, P::Top)})),
  };
  rows.insert(rows.end(), bottom.begin(), bottom.end());
  AppendRows(rows, Stage1Rows(), 32, 33, kMaxTextBottomRow);  // the reset button
  const std::vector<Row> family = {
      // The sentence family's head and frame; the other panels
      // and frames take their sizes.
      Set(kMaxSentenceFamily + 1, kSen, P::Width, Sum({Of(kForm, P::Width), Of(kSen, P::Left, -1)}, -90)),
      Set(kMaxSentenceFamily + 2, kSen, P::Height, Sum({Of(kForm, P::Height), Of(kSen, P::Top, -1)}, -400)),
      Set(kMaxSentenceFamily + 3, Shape(3), P::Width, Sum({Of(kSen, P::Width)}, -30)),
      Set(kMaxSentenceFamily + 4, Shape(3), P::Height, Sum({Of(kSen, P::Height)}, -960)),
      Set(kMaxSentenceFamily + 5, {u"VoiceModePicture"}, P::Width, Sum({Of(kSen, P::Width)})),
      Set(kMaxSentenceFamily + 5, {u"VoiceModePicture"}, P::Height, Sum({Of(kSen, P::Height)})),
      Set(kMaxSentenceFamily + 6, Shape(4), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(kMaxSentenceFamily + 6, Shape(4), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(kMaxSentenceFamily + 7, {u"WriteModePicture"}, P::Width, Sum({Of(kSen, P::Width)})),
      Set(kMaxSentenceFamily + 7, {u"WriteModePicture"}, P::Height, Sum({Of(kSen, P::Height)})),
  };
  rows.insert(rows.end(), family.begin(), family.end());
  AppendRows(rows, Stage3Rows(), 101, 101, kMaxSentenceFamily);  // whole text: the masking panel's size
  AppendRows(rows, Stage1Rows(), 40, 41, kMaxSentenceFamily);    // sentence recall
  AppendRows(rows, Stage1Rows(), 70, 71, kMaxSentenceFamily);    // word ordering
  AppendRows(rows, Stage1Rows(), 60, 60, kMaxSentenceFamily);    // free spelling's frame
  const std::vector<Row> anchors = {
      // The sentence family's right and bottom anchors.
      Set(kMaxSentenceAnchors + 1, L1(9), P::Left, Sum({Of(kSen, P::Width), Of(L1(9), P::Width, -1)}, -330)),
  };
  rows.insert(rows.end(), anchors.begin(), anchors.end());
  AppendRows(rows, Stage1Rows(), 45, 45, kMaxSentenceAnchors);
  AppendRows(rows, Stage1Rows(), 61, 61, kMaxSentenceAnchors);
  const std::vector<Row> anchors2 = {
      Set(kMaxSentenceAnchors + 2, L1(11), P::Top, Sum({Of({u"VoiceModePicture"}, P::Height)}, -kKindLineFromFoot)),
      Set(kMaxSentenceAnchors + 3, L1(150), P::Top, Sum({Of(L1(11), P::Top)})),
      Set(kMaxSentenceAnchors + 4, Icon(2), P::Top, Sum({Of(L1(11), P::Top)}, -kHelpIconRaise)),
      Set(kMaxSentenceAnchors + 5, L1(38), P::Top, Sum({Of(kSen, P::Height)}, -370)),
  };
  rows.insert(rows.end(), anchors2.begin(), anchors2.end());
  AppendRows(rows, Stage1Rows(), 54, 54, kMaxSentenceAnchors);
  AppendRows(rows, Stage1Rows(), 57, 57, kMaxSentenceAnchors);
  rows.push_back(Set(kMaxSentenceAnchors + 6, Icon(1), P::Top, Sum({Of(L1(38), P::Top)}, -45)));
  AppendRows(rows, Stage1Rows(), 56, 56, kMaxSentenceAnchors);
  AppendRows(rows, Stage1Rows(), 62, 62, kMaxSentenceAnchors);
  AppendRows(rows, Stage1Rows(), 42, 42, kMaxSentenceAnchors);
  const std::vector<Row> anchors3 = {
      Set(kMaxSentenceAnchors + 7, {u"SenNoteText"}, P::Height, Sum({Of(kSen, P::Height)}, -2800)),
      Set(kMaxSentenceAnchors + 8, L1(52), P::Top, Sum({Of(kForm, P::Height)}, -275)),
      Set(kMaxSentenceAnchors + 9, {u"mailLabel"}, P::Top, Sum({Of(L1(52), P::Top)})),
      // The status line stays readable, and its link clickable, over the
      // bottom band's tiles.
      Set(kMaxSentenceAnchors + 9, L1(52), P::ZOrder, Plain(0)),
      Set(kMaxSentenceAnchors + 9, {u"mailLabel"}, P::ZOrder, Plain(0)),
  };
  rows.insert(rows.end(), anchors3.begin(), anchors3.end());
  AppendRows(rows, Stage1Rows(), 64, 64, kMaxSentenceAnchors);
  rows.push_back(Set(kMaxSentenceAnchors + 10, {u"SenChineseCheckImage"}, P::Left, Sum({Of(kSen, P::Width)}, -1200)));
  AppendRows(rows, Stage1Rows(), 66, 66, kMaxSentenceAnchors);
  rows.push_back(Set(kMaxSentenceAnchors + 11, {u"SenShowChineseLabel"}, P::Left, Sum({Of({u"SenChineseCheckImage"}, P::Left)}, 310)));
  rows.push_back(Call(kMaxSentenceAnchors + 11, ClearChineseSwitch));
  // The course tree and the video preview above it.
  AppendRows(rows, Stage1Rows(), 29, 29, kMaxCourseTree);
  // The masking frame round its view, the gear at its corner,
  // and the whole text's frame alike.
  rows.push_back(Set(kMaxMaskingFrame + 1, Shape(9), P::Width, Sum({Of(kText, P::Width)}, 30)));
  rows.push_back(Set(kMaxMaskingFrame + 2, Shape(9), P::Height, Sum({Of(kText, P::Height)}, 30)));
  AppendRows(rows, Stage4Rows(), 16, 16, kMaxMaskingFrame);
  AppendRows(rows, Stage3Rows(), 102, 102, kMaxMaskingFrame);
  // The video panel to 15 from the window's right edge, its video
  // area and subtitle panels as wide as it allows.
  AppendRows(rows, Stage1Rows(), 68, 68, kMaxVideoPanel);
  rows.push_back(Set(kMaxVideoPanel + 1, kVideo, P::Width, Sum({Of(kForm, P::Width), Of(kVideo, P::Left, -1)}, -15)));
  rows.push_back(Set(kMaxVideoPanel + 2, {u"Picture8"}, P::Width, Sum({Of(kVideo, P::Width)}, -120)));
  AppendRows(rows, Stage1Rows(), 73, 76, kMaxVideoPanel);
  return rows;
}

std::vector<Row> MakeCorners() {
  const Ref c0{u"Image9", 0}, c1{u"Image9", 1}, c2{u"Image9", 2};
  return {
      Set(kMaxFrameCorners + 1, c0, P::Top, FromBottom(c0, P::Height, 0)),
      Set(kMaxFrameCorners + 2, c1, P::Top, Sum({Of(kForm, P::Height), Of(c0, P::Height, -1)}, 30)),
      Set(kMaxFrameCorners + 3, c1, P::Left, FromRight(c1, P::Width, 0)),
      Set(kMaxFrameCorners + 4, c1, P::ZOrder, Plain(0)),
      Set(kMaxFrameCorners + 5, c2, P::Left, FromRight(c2, P::Width, 0)),
  };
}

}  // namespace

std::span<const Row> MaxWindowRows() {
  static const std::vector<Row> rows = MakeWindow();
  return rows;
}

std::span<const Row> MaxPanelRows() {
  static const std::vector<Row> rows = MakePanels();
  return rows;
}

std::span<const Row> FrameCornerRows() {
  static const std::vector<Row> rows = MakeCorners();
  return rows;
}

}  // namespace layout
