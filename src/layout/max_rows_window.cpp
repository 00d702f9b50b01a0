// Steps 1 to 14 of the maximised layout: the state and title buttons, the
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
      // Step 1: the state first, whatever fails after it.
      Call(1001, [](app::MainWindow& w) { w.WindowMaxState = u"1"; }),
      Set(1002, {u"MaxCommand"}, P::Visible, Plain(0)),
      Set(1003, {u"NormalCommand"}, P::Visible, Plain(1)),
      // Step 2: the screen's width and its height less the taskbar. The
      // product of the taskbar's pixels and 15 is a 16-bit number: a
      // taskbar too tall for it leaves the height as it was.
      Set(2001, kForm, P::Left, Plain(0)),
      Set(2002, kForm, P::Top, Plain(0)),
      Set(2003, kForm, P::Width, Sum({Of(kScreen, P::Width)})),
      Call(2004,
           [](app::MainWindow& w) {
             const std::int16_t taskbar = platform::rt::CInt(w.layout.GetTaskbarHeight() * 15.0);
             w.Form1.setHeight(Read(w, kScreen, P::Height) - taskbar * w.DpiRatio);
           }),
      Call(2005,
           [](app::MainWindow& w) {
             if (w.DPI != 96) w.Form1.setHeight(w.Form1.Height() + 15);
           }),
      // Step 3: the bottom band and the right border at the new edges.
      Call(3001, [](app::MainWindow& w) { AnchorFrame(w); }),
      // Step 4: the tiles, then the tiles' first elements shown in place of
      // the header picture.
      Call(4001, [](app::MainWindow& w) { MakeFrameTiles(w); }),
      Set(4002, {u"FaceImage", 1}, P::Visible, Plain(1)),
      Set(4003, {u"FaceImage", 0}, P::Visible, Plain(0)),
      Set(4004, {u"Image6", 1}, P::Visible, Plain(1)),
      Set(4005, {u"Image8", 1}, P::Visible, Plain(1)),
      Set(4006, {u"Image14", 1}, P::Visible, Plain(1)),
  };
  // Step 5 ran with step 3; step 6: the title buttons right-aligned, and
  // over the header's tiles, which would otherwise hide them.
  AppendRows(rows, Stage1Rows(), 11, 14, 6000);
  for (const char16_t* button : {u"ExitCommand", u"MaxCommand", u"NormalCommand", u"MiniCommand"})
    rows.push_back(Set(6001, {button}, P::ZOrder, Plain(0)));
  return rows;
}

std::vector<Row> MakePanels() {
  const Ref allText{u"AllWordTextPicture"}, main{u"MainPicture"}, allMain{u"AllWordMainPicture"};
  std::vector<Row> rows = {
      // Step 7: the text family.
      Set(7001, kTextMode, P::Height, Sum({Of(kForm, P::Height), Of(kTextMode, P::Top, -1)}, -400)),
      Set(7002, kTextMode, P::Width, Sum({Of(kForm, P::Width), Of(kTextMode, P::Left, -1)}, -90)),
      Set(7003, kText, P::Height, Sum({Of(kTextMode, P::Height), Of(kText, P::Top, -1)}, -560)),
      Set(7004, kText, P::Width, Sum({Of(kTextMode, P::Width)}, -105)),
      Set(7005, allText, P::Height, Sum({Of(kText, P::Height)})),
      Set(7005, allText, P::Width, Sum({Of(kText, P::Width)})),
      Set(7006, main, P::Width, Sum({Of(kText, P::Width)}, -300)),
      Set(7007, main, P::Top, Plain(0)),
      Set(7008, allMain, P::Width, Sum({Of(main, P::Width)})),
      Call(7009, [](app::MainWindow& w) { w.reading.SetWordTop(); }),
  };
  AppendRows(rows, Stage1Rows(), 9, 9, 7000);  // AllTextMaxWidth
  const std::vector<Row> bar = {
      // Step 8: the masking view's bar at its right edge, the ends on it.
      Set(8001, kBar, P::Left, Sum({Of(kText, P::Width), Of(kBar, P::Width, -1)})),
      Set(8002, Icon(9), P::Left, Sum({Of(kBar, P::Left)})),
      Set(8002, Icon(10), P::Left, Sum({Of(kBar, P::Left)})),
      Set(8002, Icon(11), P::Left, Sum({Of(kBar, P::Left)})),
      Set(8002, Icon(12), P::Left, Sum({Of(kBar, P::Left)})),
      Set(8003, Icon(10), P::Top, Sum({Of(kText, P::Height), Of(Icon(10), P::Height, -1)}, -15)),
      Set(8004, Icon(11), P::Top, Sum({Of(Icon(10), P::Top)})),
      Set(8005, {u"UpCommand"}, P::Left, Sum({Of(kBar, P::Left)}, 15)),
      Set(8005, {u"DownCommand"}, P::Left, Sum({Of(kBar, P::Left)}, 15)),
      Set(8006, {u"DownCommand"}, P::Top, Sum({Of(kText, P::Height), Of({u"DownCommand"}, P::Height, -1)})),
      Set(8007, {u"MoveImage"}, P::Left, Sum({Of(kBar, P::Left)}, 15)),
      Set(8007, {u"MoveImage"}, P::Top, Twips(255)),
  };
  rows.insert(rows.end(), bar.begin(), bar.end());
  AppendRows(rows, Stage3Rows(), 301, 304, 8000);  // the whole text's bar copies it
  const std::vector<Row> bottom = {
      // Step 9: the text family's bottom row.
      Set(9001, kPrev, P::Top, Sum({Of(kTextMode, P::Height)}, -465)),
      Set(9002, kNext, P::Top, Sum({Of(kPrev, P::Top)})),
      Set(9003, kNext, P::Left, Sum({Of(kTextMode, P::Width), Of(kNext, P::Width, -1)}, -305)),
      Set(9004, kPrev, P::Left, Sum({Of(kNext, P::Left), Of(kPrev, P::Width, -1)}, -45)),
      Set(9005, kZhCheck, P::Top, Sum({Of(kTextMode, P::Height)}, -360)),
      Set(9006, {u"Picture7", 8}, P::Top, Sum({Of(kZhCheck, P::Top)}, -45)),
      Set(9007, L1(8), P::Top, Sum({Of(kZhCheck, P::Top)})),
      Set(9008, Icon(4), P::Top, Sum({Of(L1(8), P::Top)}, -45)),
      Set(9009, {u"AllChineseCheckImage"}, P::Top, Sum({Of(kZhCheck, P::Top)})),
  };
  rows.insert(rows.end(), bottom.begin(), bottom.end());
  AppendRows(rows, Stage1Rows(), 32, 33, 9000);  // the reset button
  const std::vector<Row> family = {
      // Step 10: the sentence family's head and frame; the other panels
      // and frames take their sizes.
      Set(10001, kSen, P::Width, Sum({Of(kForm, P::Width), Of(kSen, P::Left, -1)}, -90)),
      Set(10002, kSen, P::Height, Sum({Of(kForm, P::Height), Of(kSen, P::Top, -1)}, -400)),
      Set(10003, Shape(3), P::Width, Sum({Of(kSen, P::Width)}, -30)),
      Set(10004, Shape(3), P::Height, Sum({Of(kSen, P::Height)}, -960)),
      Set(10005, {u"VoiceModePicture"}, P::Width, Sum({Of(kSen, P::Width)})),
      Set(10005, {u"VoiceModePicture"}, P::Height, Sum({Of(kSen, P::Height)})),
      Set(10006, Shape(4), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(10006, Shape(4), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(10007, {u"WriteModePicture"}, P::Width, Sum({Of(kSen, P::Width)})),
      Set(10007, {u"WriteModePicture"}, P::Height, Sum({Of(kSen, P::Height)})),
  };
  rows.insert(rows.end(), family.begin(), family.end());
  AppendRows(rows, Stage3Rows(), 101, 101, 10000);  // whole text: the masking panel's size
  AppendRows(rows, Stage1Rows(), 40, 41, 10000);    // sentence recall
  AppendRows(rows, Stage1Rows(), 70, 71, 10000);    // word ordering
  AppendRows(rows, Stage1Rows(), 60, 60, 10000);    // free spelling's frame
  const std::vector<Row> anchors = {
      // Step 11: the sentence family's right and bottom anchors.
      Set(11001, L1(9), P::Left, Sum({Of(kSen, P::Width), Of(L1(9), P::Width, -1)}, -330)),
  };
  rows.insert(rows.end(), anchors.begin(), anchors.end());
  AppendRows(rows, Stage1Rows(), 45, 45, 11000);
  AppendRows(rows, Stage1Rows(), 61, 61, 11000);
  const std::vector<Row> anchors2 = {
      Set(11002, L1(11), P::Top, Sum({Of({u"VoiceModePicture"}, P::Height)}, -kKindLineFromFoot)),
      Set(11003, L1(150), P::Top, Sum({Of(L1(11), P::Top)})),
      Set(11004, Icon(2), P::Top, Sum({Of(L1(11), P::Top)}, -kHelpIconRaise)),
      Set(11005, L1(38), P::Top, Sum({Of(kSen, P::Height)}, -370)),
  };
  rows.insert(rows.end(), anchors2.begin(), anchors2.end());
  AppendRows(rows, Stage1Rows(), 54, 54, 11000);
  AppendRows(rows, Stage1Rows(), 57, 57, 11000);
  rows.push_back(Set(11006, Icon(1), P::Top, Sum({Of(L1(38), P::Top)}, -45)));
  AppendRows(rows, Stage1Rows(), 56, 56, 11000);
  AppendRows(rows, Stage1Rows(), 62, 62, 11000);
  AppendRows(rows, Stage1Rows(), 42, 42, 11000);
  const std::vector<Row> anchors3 = {
      Set(11007, {u"SenNoteText"}, P::Height, Sum({Of(kSen, P::Height)}, -2800)),
      Set(11008, L1(52), P::Top, Sum({Of(kForm, P::Height)}, -275)),
      Set(11009, {u"mailLabel"}, P::Top, Sum({Of(L1(52), P::Top)})),
      // The status line stays readable, and its link clickable, over the
      // bottom band's tiles.
      Set(11009, L1(52), P::ZOrder, Plain(0)),
      Set(11009, {u"mailLabel"}, P::ZOrder, Plain(0)),
  };
  rows.insert(rows.end(), anchors3.begin(), anchors3.end());
  AppendRows(rows, Stage1Rows(), 64, 64, 11000);
  rows.push_back(Set(11010, {u"SenChineseCheckImage"}, P::Left, Sum({Of(kSen, P::Width)}, -1200)));
  AppendRows(rows, Stage1Rows(), 66, 66, 11000);
  rows.push_back(Set(11011, {u"SenShowChineseLabel"}, P::Left, Sum({Of({u"SenChineseCheckImage"}, P::Left)}, 310)));
  rows.push_back(Call(11011, ClearChineseSwitch));
  // Step 12: the course tree and the video preview above it.
  AppendRows(rows, Stage1Rows(), 29, 29, 12000);
  // Step 13: the masking frame round its view, the gear at its corner,
  // and the whole text's frame alike.
  rows.push_back(Set(13001, Shape(9), P::Width, Sum({Of(kText, P::Width)}, 30)));
  rows.push_back(Set(13002, Shape(9), P::Height, Sum({Of(kText, P::Height)}, 30)));
  AppendRows(rows, Stage4Rows(), 16, 16, 13000);
  AppendRows(rows, Stage3Rows(), 102, 102, 13000);
  // Step 14: the video panel to 15 from the window's right edge, its video
  // area and subtitle panels as wide as it allows.
  AppendRows(rows, Stage1Rows(), 68, 68, 14000);
  rows.push_back(Set(14001, kVideo, P::Width, Sum({Of(kForm, P::Width), Of(kVideo, P::Left, -1)}, -15)));
  rows.push_back(Set(14002, {u"Picture8"}, P::Width, Sum({Of(kVideo, P::Width)}, -120)));
  AppendRows(rows, Stage1Rows(), 73, 76, 14000);
  return rows;
}

std::vector<Row> MakeCorners() {
  const Ref c0{u"Image9", 0}, c1{u"Image9", 1}, c2{u"Image9", 2};
  return {
      Set(5001, c0, P::Top, FromBottom(c0, P::Height, 0)),
      Set(5002, c1, P::Top, Sum({Of(kForm, P::Height), Of(c0, P::Height, -1)}, 30)),
      Set(5003, c1, P::Left, FromRight(c1, P::Width, 0)),
      Set(5004, c1, P::ZOrder, Plain(0)),
      Set(5005, c2, P::Left, FromRight(c2, P::Width, 0)),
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
