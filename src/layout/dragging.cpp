// Dragging: the window has no system title bar, so a press on its own
// header band (FaceImage, the filler IconImage(20)) or on its bare surface
// and a move with the left button carry it, with the player windows
// following; three floating panels drag the same way inside it. The mouse
// handlers of the two arrays also serve their elements that have nothing
// to do with dragging.
#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "platform/runtime/numbers.h"

namespace layout {

namespace screen = app::screen;

namespace {

using platform::ui::kLeftButton;
using platform::ui::kRightButton;

constexpr int kTitleFiller = 20;
constexpr int kMiniMenuIcon = 17;
constexpr int kBackInputBox = 3, kLastSenTip = 17, kVideoLessonEndTip = 15, kSubtitleTip = 18;
constexpr int kTipHideTimer = 7;  // Timer25 element

bool IsDraggablePanel(int i) { return i == 20 || i == 22 || i == 23; }

// The button state must be the left button alone: with another one held
// as well nothing moves.
bool LeftAlone(int button) { return button == kLeftButton; }

}  // namespace

bool Layout::WindowDrags() const { return platform::rt::Val(w_.WindowMaxState) == 0; }

void Layout::DragAreaDown(double x, double y) {
  if (!WindowDrags()) return;
  DragX = x;
  DragY = y;
}

void Layout::DragAreaMove(int button, double x, double y) {
  if (WindowDrags() && LeftAlone(button)) MoveWindow(x, y);
}

void Layout::MoveWindow(double x, double y) {
  platform::ui::Form& f = w_.Form1;
  // The pressed point stays under the pointer; the window may leave the
  // screen, as a window dragged by its title bar may.
  lesson::make::At(f, f.Left() - DragX + x, f.Top() - DragY + y);
  if (w_.UsesBackupEngine && w_.UsesBackupEngine()) return;
  if (w_.ModeIndex == screen::kMini) {
    w_.VideoForm.setVisible(false);
    w_.VoiceForm.setVisible(false);
    return;
  }
  // Where the player windows are put over the layout, size and visibility
  // left alone.
  const double d = w_.DpiRatio;
  lesson::make::At(w_.VideoForm, f.Left() + 30 * d, f.Top() + 1020 * d);
  lesson::make::At(w_.VoiceForm, f.Left() + w_.video.VideoModePicture.Left() + 75 * d, f.Top() + 1385 * d);
}

void Layout::Form_MouseMove(int button, double x, double y) {
  // On the video screen the bare window hides its two tips, whatever the
  // buttons and the layout.
  if (w_.ModeIndex == screen::kVideo) {
    for (int tip : {kVideoLessonEndTip, kSubtitleTip}) {
      PictureBox& p = w_.screens.P7(tip);
      if (p.Visible()) p.setVisible(false);
    }
  }
  DragAreaMove(button, x, y);
}

void Layout::IconImage_MouseDown(int i, int button, double x, double y) {
  switch (i) {
    case kTitleFiller: DragAreaDown(x, y); break;
    case kMiniMenuIcon:
      // The word tooltip goes out of sight, then the menu comes up; once: a
      // second menu would wait behind the first for the learner's next click.
      w_.reading.MiniMenu();
      break;
    default:
      // The speakers' pressed look goes with their release, in the word
      // card's own handler.
      break;
  }
}

void Layout::Picture7_MouseDown(int i, int button, double x, double y) {
  if (IsDraggablePanel(i)) {
    // The panels drag in either layout.
    DragX = x;
    DragY = y;
  } else if (i == kBackInputBox) {
    if (button == kRightButton) w_.Form1.PopupMenu(w_.menuWindow.Item(u"BackSet"));
    w_.screens.FocusModeInput();
  }
}

void Layout::Picture7_MouseMove(int i, int button, double x, double y) {
  if (IsDraggablePanel(i)) {
    // No bound: a panel may be pulled partly out of sight.
    if (LeftAlone(button)) {
      PictureBox& p = w_.screens.P7(i);
      lesson::make::At(p, p.Left() - DragX + x, p.Top() - DragY + y);
    }
  } else if (i == kLastSenTip) {
    // The tip stays while the pointer is over it.
    w_.dictation.Timer25[kTipHideTimer].setEnabled(false);
  }
}

void Layout::WireDragging() {
  using Handler = std::function<void(int, int, int, double, double)>;
  // A handler another part of the window set first still runs, after ours.
  auto chain = [](Handler& slot, Handler ours) {
    Handler previous = slot;
    slot = [ours, previous](int i, int b, int s, double x, double y) {
      ours(i, b, s, x, y);
      if (previous) previous(i, b, s, x, y);
    };
  };
  w_.Form1.on().MouseDown = [this](int, int, int, double x, double y) { DragAreaDown(x, y); };
  w_.Form1.on().MouseMove = [this](int, int b, int, double x, double y) { Form_MouseMove(b, x, y); };
  FaceImage.on().MouseDown = [this](int, int, int, double x, double y) { DragAreaDown(x, y); };
  FaceImage.on().MouseMove = [this](int, int b, int, double x, double y) { DragAreaMove(b, x, y); };
  auto& icons = w_.screens.IconImage.on();
  chain(icons.MouseDown, [this](int i, int b, int, double x, double y) { IconImage_MouseDown(i, b, x, y); });
  chain(icons.MouseMove, [this](int i, int b, int, double x, double y) {
    if (i == kTitleFiller) DragAreaMove(b, x, y);
  });
  auto& panels = w_.screens.Picture7.on();
  chain(panels.MouseDown, [this](int i, int b, int, double x, double y) { Picture7_MouseDown(i, b, x, y); });
  chain(panels.MouseMove, [this](int i, int b, int, double x, double y) { Picture7_MouseMove(i, b, x, y); });
}

}  // namespace layout
