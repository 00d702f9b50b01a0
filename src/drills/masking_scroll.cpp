// The masking view's own scroll bar, its arrow keys, the centring of the
// current sentence, and the key sink Combo1 that keeps the keys of the
// screen while the learner clicks its rows. The content panel's top Tc is
// the scroll offset, 0 at the top and negative further down; the thumb
// stands at one of 101 places, the whole percent of the range scrolled.
#include "app/main_window.h"
#include "platform/runtime/numbers.h"
#include "reading/thumb_drag.h"

namespace drills {

namespace {
constexpr double kStep = 500;       // twips one up or down step scrolls
constexpr double kThumbStop = 255;  // twips: the thumb's top stop, under the up button
constexpr int kUp = 38, kDown = 40;
constexpr int kLeftButton = 1;
}  // namespace

// The track's free length: from the thumb's top stop to the down button.
static double FreeTrack(const app::MainWindow& w) {
  return w.layout.DownCommand.Top() - w.layout.UpCommand.Top() - w.drills.MoveImage.Height() -
         kThumbStop * w.DpiRatio;
}

void Drills::PlaceTextThumb() {
  const double stop = kThumbStop * w_.DpiRatio;
  const double range = MainPicture.Height() - TextPicture.Height();
  if (range <= 0) return;
  const double percent = platform::rt::Int(-MainPicture.Top() / range * 100);
  MoveImage.setTop(static_cast<float>(percent * FreeTrack(w_) / 100 + stop));
}

void Drills::ScrollTextToTop() {
  MainPicture.setTop(0);
  MoveImage.setTop(kThumbStop * w_.DpiRatio);
}

void Drills::TextSen() {
  const double hv = TextPicture.Height();
  const double hc = MainPicture.Height();
  if (hc <= hv || !EnglishTextLabel.Exists(w_.CurrentSenIndex)) return;
  double top = hv / 2 - EnglishTextLabel[w_.CurrentSenIndex].Top();
  if (hc - hv < -top) top = hv - hc;  // past the bottom
  if (top > 0) top = 0;               // past the top
  MainPicture.setTop(top);
  PlaceTextThumb();
}

static void StepUp(PictureBox& content, double step) {
  content.setTop(content.Top() <= -step ? content.Top() + step : 0);
}

static void StepDown(PictureBox& content, const PictureBox& view, double step) {
  const double below = content.Height() + content.Top() - view.Height();
  content.setTop(step > below ? view.Height() - content.Height() : content.Top() - step);
}

void Drills::UpCommand_Click() {
  StepUp(MainPicture, kStep * w_.DpiRatio);
  PlaceTextThumb();
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

void Drills::DownCommand_Click() {
  StepDown(MainPicture, TextPicture, kStep * w_.DpiRatio);
  PlaceTextThumb();
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

void Drills::Combo1_KeyDown(int keyCode) {
  if (!MoveImage.Visible()) return;
  if (keyCode == kUp) StepUp(MainPicture, kStep * w_.DpiRatio);
  if (keyCode == kDown) StepDown(MainPicture, TextPicture, kStep * w_.DpiRatio);
  PlaceTextThumb();
}

void Drills::MoveImage_MouseDown(double x, double y) {
  DragX = x;
  DragY = y;
}

void Drills::MoveImage_MouseMove(int button, double y) {
  if (button != kLeftButton) return;
  const reading::ThumbTrack track{kThumbStop * w_.DpiRatio, w_.layout.UpCommand.Top(), w_.layout.DownCommand.Top()};
  reading::DragThumb(MoveImage, MoveImage.Top() - DragY + y, track, MainPicture, TextPicture.Height());
}

void Drills::TextPointerMoved() {
  w_.TreeMoveCount = 0;
  const double moves = platform::rt::Val(w_.TextMoveCount) + 1;
  w_.TextMoveCount = platform::rt::CStr(moves);
  // The first moves after the pointer left the tree take the keys back.
  if (moves < 5 && Combo1.CanFocus()) Combo1.SetFocus();
}

}  // namespace drills
