// Word-order dictation's hint button "提示": a click gives the next hint step
// of the current blank; held for 300 ms it shows the whole sentence until the
// release. The whole-sentence reveal is F10's as well.
#include <algorithm>

#include "app/main_window.h"
#include "hints/hints.h"
#include "lesson/controls_make.h"

namespace hints {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {
constexpr int kWriteHoldHintTimer = 0;  // element of Timer25
constexpr platform::ui::Color kFaintWord = platform::ui::RGB(192, 192, 192);
}  // namespace

void Hints::WriteCueMode() {
  auto& dc = w_.dictation;
  platform::ui::TextBox& whole = mk::El(w_.drills.Text1, 2);
  SetShowEnglish();
  // The missing words show faintly, the filled ones stay black.
  const platform::ui::Color faint = whole.ForeColor() == platform::ui::kBlack ? kFaintWord : whole.ForeColor();
  for (int i = 1; i <= w_.SenWordCount && dc.WriteWordLine.Exists(i); ++i) {
    if (!dc.WriteWordLine[i].Visible()) continue;
    dc.WriteWordLabel[i].setForeColor(faint);
    dc.WriteWordLabel[i].setBackColor(platform::ui::kWhite);
  }
  dc.WriteWordText.setVisible(false);
  whole.setText(dc.WriteWordLabel.Exists(w_.WriteWordIndex) ? dc.WriteWordLabel[w_.WriteWordIndex].Caption() : Str());
  whole.setVisible(true);
  if (whole.CanFocus()) whole.SetFocus();
  whole.setSelStart(0);
}

void Hints::HintButtonDown() {
  auto& timer = w_.dictation.Timer25.Ensure(kWriteHoldHintTimer);
  timer.setInterval(300);
  timer.setEnabled(false);
  timer.setEnabled(true);
  w_.FinishTrigger = 3;
}

void Hints::HintButtonUp(int button) {
  auto& dc = w_.dictation;
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;
  dc.Timer25.Ensure(kWriteHoldHintTimer).setEnabled(false);
  const bool test = w_.WriteTestMode == 1;
  if (button == 1) {
    if (w_.StartCount < 5 && HintWordCount < 3) {
      Label& text = sc.L1(91);
      text.setAutoSize(true);
      text.setCaption(test ? u"连续点击顺序提示" : u"连续点击顺序提示，提示完成后进入下一词");
      PictureBox& tip = sc.P7(32);
      tip.setWidth(text.Width() + 180 * d);
      // Under the button, where the screen's first-use tips stand; a tip
      // that would run past the page gives way to the left.
      const double page = dc.WriteWordModePicture.ScaleWidth();
      tip.setLeft(std::max(0.0, std::min(dc.WriteCommand[7].Left(), page - tip.Width())));
      tip.setTop(sc.P7(5).Top());
      tip.ZOrder(0);
      tip.setVisible(true);
    }
    if (sc.P7(5).Visible()) {
      if (!test) dc.GoNextSentence();
    } else {
      w_.CueWordIndex = w_.WriteWordIndex;
      SetClickWordLabel();
      NextCuePenalty();
    }
    if (dc.WriteWordText.Visible() && w_.ModeIndex == screen::kWordOrder && dc.WriteWordText.CanFocus())
      dc.WriteWordText.SetFocus();
    return;
  }
  if (button != 2) return;
  // The popup as it is, under the button.
  const platform::ui::Button& hint = dc.WriteCommand[7];
  double left = dc.WriteModePicture.Left() + hint.Left();
  const double limit = w_.Form1.Width() - 180 * d;
  if (left + WordCuePicture.Width() > limit) left = limit - WordCuePicture.Width();
  mk::At(WordCuePicture, left, dc.WriteModePicture.Top() + hint.Top() + hint.Height() + 30 * d);
  ShowPopup();
}

}  // namespace hints
