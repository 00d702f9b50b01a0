#pragma once
// Screen switching: the window-wide control arrays that every screen shares
// (Label1, Picture7, IconImage, ModeShape, Image10), ModeSelect, which shows
// the panel of ModeIndex and hides the others, and FocusModeInput.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace modes {

using platform::Str;
using platform::ui::ControlArray;
using platform::ui::Label;
using platform::ui::PictureBox;

class Screens {
 public:
  explicit Screens(app::MainWindow& w);
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  // Window-wide arrays; an element is made the first time it is asked for.
  ControlArray<Label>& Label1;
  ControlArray<PictureBox>& Picture7;   // banners, tips, notices and small panels
  ControlArray<platform::ui::Image>& IconImage;
  ControlArray<platform::ui::Shape>& ModeShape;
  ControlArray<platform::ui::Image>& Image10;
  Label& L1(int i);
  PictureBox& P7(int i);
  platform::ui::Timer& SetFocusTimer;   // one-shot, 1000 ms: focus back to the screen's input

  // Names of the Picture7 elements the sentence steps use.
  PictureBox& FirstSenNotice() { return P7(29); }
  PictureBox& LastSenTip() { return P7(17); }
  PictureBox& VideoLessonEndTip() { return P7(15); }
  PictureBox& KeySenMarker() { return P7(21); }
  PictureBox& ClozeLoadCover() { return P7(14); }

  // The panel of screen `mode` (1..12), or null.
  PictureBox* Panel(int mode) const;
  // Shows the panel of ModeIndex and hides the others (a video screen for a
  // lesson without video becomes the whole text), resets A-B repeat on
  // sentence study, then stops the follow-up timers.
  void ModeSelect();
  // Keyboard focus into the current screen's input box, when it can take it.
  void FocusModeInput();

 private:
  app::MainWindow& w_;
};

}  // namespace modes
