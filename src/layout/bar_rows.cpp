// The study screens' button bars: one row of buttons of one size along the
// top of each screen's panel, above its frame, at the same place in both
// layouts (the bars do not follow the window's size); free spelling's bar
// keeps the places its screen gives it. Buttons that stand in for one
// another share a place: the first-sentence "上一句" for the
// previous-sentence button, the lesson-end button for the next one, "停止"
// for "录音", pause for play on. The video screen's bar is a strip of its
// own at the foot of the panel (its Top is the layouts'), its buttons inside
// it.
#include "layout/bar_rows.h"

#include <vector>

namespace layout {
namespace {

struct BarButton {
  const char16_t* name;
  int index;  // -1: a single control
  double left;
  // A stand-in that shows over a button still shown (the lesson-end button
  // over a disabled next button) is brought to the front.
  bool front = false;
};

struct Bar {
  double top, width, height;
  std::vector<BarButton> buttons;
};

// The common bar: buttons 1260 × 375 at Top 30, one every 1275 twips.
constexpr double kTop = 30, kWidth = 1260, kHeight = 375;
constexpr double kSlot[] = {15, 1290, 2565, 3840, 5115, 6390};

const std::vector<Bar>& Bars() {
  static const std::vector<Bar> bars = {
      // Sentence study: seven places, as the cloze has, so that "标准读音"
      // stands beside the record buttons clear of the settings gear.
      {kTop, 1125, kHeight,
       {{u"SenBackCommand", -1, 15},
        {u"Command2", -1, 15, true},
        {u"SenNextCommand", -1, 1155},
        {u"SenBegainCommand", -1, 1155, true},
        {u"SenPlayCommand", -1, 2295},
        {u"ABReadCommand", -1, 3435},
        {u"RecordCommand", -1, 4575},
        {u"RecordStopCommand", -1, 4575},
        {u"UserVoiceCommand", -1, 5715},
        {u"VoiceModeCommand", 3, 6855}}},
      // Word ordering.
      {kTop, kWidth, kHeight,
       {{u"OrderModeCommand", 1, kSlot[0]},
        {u"OrderModeCommand", 5, kSlot[0], true},
        {u"OrderModeCommand", 2, kSlot[1]},
        {u"OrderModeCommand", 0, kSlot[1], true},
        {u"OrderModeCommand", 3, kSlot[2]},
        {u"OrderModeCommand", 4, kSlot[3]}}},
      // Reverse dictation.
      {kTop, kWidth, kHeight,
       {{u"BackModeCommand", 1, kSlot[0]},
        {u"BackModeCommand", 6, kSlot[0], true},
        {u"BackModeCommand", 2, kSlot[1]},
        {u"BackModeCommand", 0, kSlot[1], true},
        {u"BackModeCommand", 3, kSlot[2]},
        {u"BackModeCommand", 4, kSlot[3]},
        {u"BackModeCommand", 5, kSlot[4]}}},
      // The cloze: seven places, so narrower buttons that end clear of the
      // settings gear at the panel's right.
      {kTop, 1125, kHeight,
       {{u"Command5", -1, 15},
        {u"Command7", 3, 15, true},
        {u"Command1", -1, 1155},
        {u"Command6", -1, 1155, true},
        {u"Command8", -1, 2295},
        {u"Command7", 0, 3435},
        {u"Command7", 1, 4575},
        {u"Command7", 2, 5715},
        {u"Command9", -1, 6855}}},
      // The video screen's strip and its buttons, which carry pictures.
      {0, 0, 510, {{u"Picture4", -1, 75}}},
      {90, 900, 330,
       {{u"VideoBegainCommand", -1, 120},
        {u"VideoBackCommand", -1, 1080},
        {u"VideoReadCommand", -1, 2040},
        {u"VideoPauseCommand", -1, 2040},
        {u"VideoNextCommand", -1, 3000},
        {u"VideoPlayCommand", -1, 3960}}},
      // The subtitle switches, as large as their pictures (56 x 22 pixels)
      // and as high as the buttons beside them.
      {90, 840, 330, {{u"Image12", -1, 5100}, {u"Image13", -1, 6000}}},
  };
  return bars;
}

std::vector<Row> MakeBarRows() {
  std::vector<Row> rows;
  int n = 0;
  for (const Bar& bar : Bars()) {
    for (const BarButton& b : bar.buttons) {
      const Ref ref{b.name, b.index};
      ++n;
      rows.push_back(Set(n, ref, P::Left, Twips(b.left)));
      // A zero in the table leaves that property as it is: the strip's Top
      // and Width are the layouts'.
      if (bar.top != 0) rows.push_back(Set(n, ref, P::Top, Twips(bar.top)));
      if (bar.width != 0) rows.push_back(Set(n, ref, P::Width, Twips(bar.width)));
      if (bar.height != 0) rows.push_back(Set(n, ref, P::Height, Twips(bar.height)));
      if (b.front) rows.push_back(Set(n, ref, P::ZOrder, Plain(0)));
    }
  }
  return rows;
}

}  // namespace

std::span<const Row> BarRows() {
  static const std::vector<Row> rows = MakeBarRows();
  return rows;
}

}  // namespace layout
