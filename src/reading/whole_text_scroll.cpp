// Whole-text scrolling: the canvas moves behind the view in steps of 500 by
// the two buttons and the Up and Down keys, and freely by the thumb; after
// each move the thumb shows the whole percent scrolled.
#include "app/main_window.h"
#include "platform/runtime/numbers.h"
#include "reading/reading.h"
#include "reading/thumb_drag.h"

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

void DragThumb(platform::ui::Control& thumb, double top, const ThumbTrack& track, platform::ui::Control& content,
               double viewHeight) {
  const double h = thumb.Height();
  double t = top;
  if (track.stop > t) t = track.stop;
  if (t + h > track.downTop) t = track.downTop - h;
  thumb.setTop(t);
  if (t == track.stop) {
    content.setTop(0);
    return;
  }
  // The thumb follows the pointer; the content moves in whole percents. A
  // track with no room left moves nothing.
  const double free = track.downTop - track.upTop - h - track.stop;
  if (free <= 0) return;
  const double percent = platform::rt::Int(100 * (t - track.stop) / free);
  content.setTop(percent * (viewHeight - content.Height()) / 100);
}

void Reading::AllWordMoveImage_MouseMove(int button, double y) {
  if (button != kLeftButton) return;
  const ThumbTrack track{255 * w_.DpiRatio, w_.layout.AllWordUpCommand.Top(), w_.layout.AllWordDownCommand.Top()};
  DragThumb(AllWordMoveImage, AllWordMoveImage.Top() - dragY_ + y, track, AllWordMainPicture,
            AllWordTextPicture.Height());
}

void Reading::FocusCombo2() {
  if (Combo2.CanFocus()) Combo2.SetFocus();
}

}  // namespace reading
