// Stage 1 of the normal layout: the window centred on the screen at its
// fixed size, the title bar, the masking view's frame and scroll bar, the
// panels and frames of the screens, their bottom rows and the video
// screen's strips. The same rows apply whatever the screen, engine or course.
#include <algorithm>

#include "app/main_window.h"
#include "layout/link_places.h"
#include "layout/normal_layout.h"

namespace layout {

namespace {

const Ref kMiniSwitchStrip = P7(7);
const Ref kPrevLesson{u"Command12", 24}, kNextLesson{u"Command12", 25};

std::vector<Row> MakeStage1() {
  return {
      // Window: Top and Left from the screen alone, before the size. On a
      // display smaller than the window both stop at 0, so that the title
      // bar with its buttons stays on the screen.
      Call(1, [](app::MainWindow& w) {
        w.Form1.setTop(std::max(0.0, Evaluate(w, Value{-4275, {Of(kScreen, P::Height, 0.5)}, 0})));
      }),
      Call(2, [](app::MainWindow& w) {
        w.Form1.setLeft(std::max(0.0, Evaluate(w, Value{-6000, {Of(kScreen, P::Width, 0.5)}, 0})));
      }),
      Set(3, kForm, P::Width, Twips(12090)),
      Set(4, kForm, P::Height, Twips(8550)),
      Set(5, kMiniSwitchStrip, P::Left, Sum({Of(kForm, P::Width), Of(kMiniSwitchStrip, P::Width, -1)}, -1830)),
      // Masking view.
      Set(6, {u"TextPicture"}, P::Width, Twips(8865)),
      Set(7, {u"MainPicture"}, P::Width, Sum({Of({u"TextPicture"}, P::Width)}, -300)),
      Set(8, {u"MainPicture"}, P::Top, Plain(0)),
      Call(9, [](app::MainWindow& w) {
        w.AllTextMaxWidth = Evaluate(w, Sum({Of({u"MainPicture"}, P::Width), Of({u"EnglishTextLabel", 0}, P::Left, -1)}, -60));
      }),
      Call(10, [](app::MainWindow& w) { RunRows(w, ScrollBarRows()); }),
      // Title bar.
      Set(11, {u"ExitCommand"}, P::Left, Sum({Of(kForm, P::Width), Of({u"ExitCommand"}, P::Width, -1)})),
      Set(12, {u"MaxCommand"}, P::Left, Sum({Of({u"ExitCommand"}, P::Left), Of({u"MaxCommand"}, P::Width, -1)})),
      Set(13, {u"NormalCommand"}, P::Left, Sum({Of({u"MaxCommand"}, P::Left)})),
      Set(14, {u"MiniCommand"}, P::Left, Sum({Of({u"MaxCommand"}, P::Left), Of({u"MiniCommand"}, P::Width, -1)})),
      Set(15, {u"FaceImage", 0}, P::Left, Twips(10875)),
      Set(16, {u"FaceImage", 0}, P::ZOrder, Plain(0)),
      // The title buttons and the mini window's strip are windows of their
      // own over the pictures of the bar, whatever the pictures' order: they
      // stay clickable. The strip goes first: the buttons stand over its end.
      Call(16, [](app::MainWindow& w) {
        Resolve(w, kMiniSwitchStrip).ZOrder(0);
        for (const char16_t* b : {u"MiniCommand", u"NormalCommand", u"MaxCommand", u"ExitCommand"})
          Resolve(w, {b}).ZOrder(0);
      }),
      // Masking screen.
      Set(17, {u"TextModePicture"}, P::Height, Twips(7065)),
      Set(18, {u"TextModePicture"}, P::Width, Twips(9045)),
      Set(19, {u"TextPicture"}, P::Height, Twips(6210)),
      Set(20, Shape(9), P::Height, Twips(6240)),
      Set(21, Shape(9), P::Width, Twips(8895)),
      // Bottom row of the whole-text screen.
      Set(22, kPrevLesson, P::Top, Twips(6660)),
      Set(23, kNextLesson, P::Top, Sum({Of(kPrevLesson, P::Top)})),
      Set(24, kNextLesson, P::Left, Sum({Of({u"TextModePicture"}, P::Width), Of(kNextLesson, P::Width, -1)}, -375)),
      Set(25, kPrevLesson, P::Left, Sum({Of(kNextLesson, P::Left), Of(kPrevLesson, P::Width, -1)}, -45)),
      Set(26, {u"AllChineseCheckLabel"}, P::Top, Twips(6750)),
      Set(27, {u"Picture7", 8}, P::Top, Sum({Of({u"AllChineseCheckLabel"}, P::Top)}, -45)),
      Set(28, {u"AllChineseCheckImage"}, P::Top, Twips(6735)),
      // Course tree, from the new window height.
      Call(29, [](app::MainWindow& w) {
        w.playerWindows.SetBookTreeView();
        w.reading.SetNoteTreeView();
      }),
      // Foot of the window.
      Set(30, L1(52), P::Top, Twips(8265)),
      Set(31, {u"mailLabel"}, P::Top, Twips(8280)),
      // The status line stays readable, and its link clickable, over the
      // bottom band's tiles, as in the maximised window.
      Set(31, L1(52), P::ZOrder, Plain(0)),
      Set(31, {u"mailLabel"}, P::ZOrder, Plain(0)),
      // Bottom row of the masking screen.
      Set(32, {u"ResetCommand"}, P::Top, Sum({Of(kNextLesson, P::Top)})),
      Set(33, {u"ResetCommand"}, P::Left, Sum({Of(kNextLesson, P::Left)})),
      Set(34, L1(8), P::Top, Twips(6780)),
      Set(35, Icon(4), P::Top, Twips(6735)),
      // Sentence study and sentence recall.
      Set(36, {u"SenModePicture"}, P::Height, Twips(7065)),
      Set(37, {u"SenModePicture"}, P::Width, Twips(8985)),
      Set(38, Shape(3), P::Height, Twips(6165)),
      Set(39, Shape(3), P::Width, Twips(8925)),
      Set(40, {u"ClickWordModePicture"}, P::Width, Sum({Of({u"SenModePicture"}, P::Width)})),
      Set(40, {u"ClickWordModePicture"}, P::Height, Sum({Of({u"SenModePicture"}, P::Height)})),
      Set(41, Shape(8), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(41, Shape(8), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(42, {u"SenNoteText"}, P::Width,
          Sum({Of({u"SenModePicture"}, P::Width), Of({u"SenChineseLabel"}, P::Left, -1)}, -300)),
      Set(43, {u"SenNoteText"}, P::Height, Twips(2415)),
      Set(44, L1(9), P::Left, Sum({Of({u"SenModePicture"}, P::Width), Of(L1(9), P::Width, -1)}, -270)),
      Set(45, L1(83), P::Left, Sum({Of(L1(9), P::Left)})),
      Set(45, L1(43), P::Left, Sum({Of(L1(9), P::Left)})),
      // Word-sentence link.
      Set(46, {u"VoiceModePicture"}, P::Height, Twips(kScreenPanel.height)),
      Set(47, {u"VoiceModePicture"}, P::Width, Twips(kScreenPanel.width)),
      Set(48, Shape(4), P::Height, Twips(6165)),
      Set(49, Shape(4), P::Width, Twips(8925)),
      Set(50, L1(11), P::Top, Twips(kKindLineTop)),
      Set(51, L1(150), P::Top, Sum({Of(L1(11), P::Top)})),
      Set(52, Icon(2), P::Top, Twips(kKindLineTop - kHelpIconRaise)),
      // Tip lines at the foot of sentence study, recall and free spelling.
      Set(53, L1(38), P::Top, Twips(6780)),
      Set(54, L1(41), P::Top, Sum({Of(L1(38), P::Top)})),
      Set(55, Icon(1), P::Top, Twips(6735)),
      Set(56, Icon(0), P::Top, Sum({Of(Icon(1), P::Top)})),
      Set(56, Icon(5), P::Top, Sum({Of(Icon(1), P::Top)})),
      Set(57, L1(14), P::Top, Sum({Of(L1(38), P::Top)})),
      // Free spelling.
      Set(58, {u"WriteModePicture"}, P::Height, Twips(6990)),
      Set(59, {u"WriteModePicture"}, P::Width, Twips(8985)),
      Set(60, Shape(7), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(60, Shape(7), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(61, L1(10), P::Left, Sum({Of(L1(9), P::Left)})),
      Set(62, {u"Picture7", 13}, P::Left, Sum({Of(Shape(7), P::Width)})),
      // Title-bar tiles: none until the maximised layout made them.
      Call(63, [](app::MainWindow& w) { w.layout.HideTitleTiles(); }),
      // Show-Chinese switch of sentence study.
      Set(64, {u"SenChineseCheckImage"}, P::Top, Sum({Of(Icon(1), P::Top)}, 15)),
      Set(65, {u"SenChineseCheckImage"}, P::Left, Twips(8055)),
      Set(66, {u"SenShowChineseLabel"}, P::Top, Sum({Of({u"SenChineseCheckImage"}, P::Top)})),
      Set(67, {u"SenShowChineseLabel"}, P::Left, Twips(8385)),
      Call(67, ClearChineseSwitch),
      // Video and word ordering.
      Set(68, {u"VideoModePicture"}, P::Height, Sum({Of({u"SenModePicture"}, P::Height)})),
      Set(69, {u"VideoModePicture"}, P::Width, Twips(9075)),
      Set(70, {u"OrderModePicture"}, P::Width, Sum({Of({u"SenModePicture"}, P::Width)})),
      Set(70, {u"OrderModePicture"}, P::Height, Sum({Of({u"SenModePicture"}, P::Height)})),
      Set(71, Shape(10), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(71, Shape(10), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(72, {u"Picture8"}, P::Width, Twips(8955)),
      Set(73, {u"Picture9"}, P::Left, Sum({Half({u"Picture8"}, P::Width), Half({u"Picture9"}, P::Width, -1)})),
      Set(74, L1(50), P::Width, Sum({Of({u"Picture8"}, P::Width)})),
      Set(75, {u"Picture2"}, P::Width, Sum({Of({u"Picture8"}, P::Width)})),
      Set(76, {u"Picture3"}, P::Width, Sum({Of({u"Picture2"}, P::Width)})),
      Set(76, {u"Picture4"}, P::Width, Sum({Of({u"Picture8"}, P::Width)})),
  };
}

}  // namespace

std::span<const Row> Stage1Rows() {
  static const std::vector<Row> rows = MakeStage1();
  return rows;
}

// The twelve bar placements, in their order; the masking view's thumb
// goes back to its upper stop.
std::span<const Row> ScrollBarRows() {
  static const std::vector<Row> rows = {
      Set(1, {u"VScrollImage"}, P::Left, Twips(8595)),
      Set(2, Icon(9), P::Left, Sum({Of({u"VScrollImage"}, P::Left)})),
      Set(3, Icon(10), P::Left, Sum({Of({u"VScrollImage"}, P::Left)})),
      Set(4, Icon(10), P::Top, Twips(5430)),
      Set(5, Icon(12), P::Left, Sum({Of({u"VScrollImage"}, P::Left)})),
      Set(6, Icon(11), P::Left, Sum({Of({u"VScrollImage"}, P::Left)})),
      Set(7, Icon(11), P::Top, Sum({Of(Icon(10), P::Top)})),
      Set(8, {u"UpCommand"}, P::Left, Sum({Of({u"VScrollImage"}, P::Left)}, 15)),
      Set(9, {u"DownCommand"}, P::Left, Sum({Of({u"VScrollImage"}, P::Left)}, 15)),
      Set(10, {u"DownCommand"}, P::Top, Twips(5940)),
      Set(11, {u"MoveImage"}, P::Left, Sum({Of({u"VScrollImage"}, P::Left)}, 15)),
      Set(12, {u"MoveImage"}, P::Top, Twips(255)),
  };
  return rows;
}

}  // namespace layout
