// Whole-text scrolling: the canvas moves behind the view in steps of 500 by
// the two buttons and the Up and Down keys, and freely by the thumb; after
// each move the thumb shows the whole percent scrolled.
#include "app/main_window.h"
#include "platform/runtime/numbers.h"
#include "reading/reading.h"

namespace reading {

namespace {
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kLeftButton = 1;
}  // namespace

void Reading::AllWordStepUp() {
  const double step = 500 * w_.DpiRatio;
  const double top = AllWordMainPicture.Top();
  AllWordMainPicture.setTop(top <= -step ? top + step : 0);
}

void Reading::AllWordStepDown() {
  const double step = 500 * w_.DpiRatio;
  const double v = AllWordTextPicture.Height();
  const double c = AllWordMainPicture.Height();
  const double below = c + AllWordMainPicture.Top() - v;
  // The last step stops with the canvas bottom on the view bottom.
  AllWordMainPicture.setTop(step > below ? v - c : AllWordMainPicture.Top() - step);
}

void Reading::AllWordUpCommand_Click() {
  AllWordStepUp();
  SetAllThumb();
  FocusCombo2();
}

void Reading::AllWordDownCommand_Click() {
  AllWordStepDown();
  SetAllThumb();
  FocusCombo2();
}

void Reading::AllWordKeyScroll(int keyCode) {
  if (!AllWordMoveImage.Visible()) return;
  if (keyCode == kKeyUp) AllWordStepUp();
  if (keyCode == kKeyDown) AllWordStepDown();
  // Any key puts the thumb back where the canvas says.
  SetAllThumb();
}

void Reading::AllWordMoveImage_MouseDown(double x, double y) {
  dragX_ = x;
  dragY_ = y;
}

void Reading::AllWordMoveImage_MouseMove(int button, double y) {
  if (button != kLeftButton) return;
  const double d = w_.DpiRatio;
  const double stop = 255 * d;
  const double up = w_.layout.AllWordUpCommand.Top();
  const double down = w_.layout.AllWordDownCommand.Top();
  const double h = AllWordMoveImage.Height();
  double t = AllWordMoveImage.Top() - dragY_ + y;
  if (stop > t) t = stop;
  if (t + h > down) t = down - h;
  AllWordMoveImage.setTop(t);
  if (t == stop) {
    AllWordMainPicture.setTop(0);
    return;
  }
  // The thumb follows the pointer; the canvas moves in whole percents.
  const double track = down - up - h - stop;
  if (track <= 0) return;
  const double percent = platform::rt::Int(100 * (t - stop) / track);
  const double v = AllWordTextPicture.Height();
  const double c = AllWordMainPicture.Height();
  AllWordMainPicture.setTop(percent * (v - c) / 100);
}

void Reading::FocusCombo2() {
  if (Combo2.CanFocus()) Combo2.SetFocus();
}

}  // namespace reading
