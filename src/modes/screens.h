#pragma once
// Screen switching: the window-wide control arrays that every screen shares
// (Label1, Picture7, IconImage, ModeShape, Image10), ModeSelect, which shows
// the panel of ModeIndex and hides the others, and FocusModeInput.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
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
  // The tab strip: TabImage(n) is the tab of screen n (1..11; the three
  // dictation styles share one place and one caption). IconImage(16), with
  // ModeShape(18) as its frame, lies over the active tab.
  ControlArray<platform::ui::Image>& TabImage;
  platform::ui::Image& ActiveTabImage() { return El(IconImage, 16); }
  // The dictation styles: their lists at the top of the three dictation
  // menus (0 word order, 1 reverse, 2 free spelling), the never-shown
  // "学习模式" marks, and the hidden spelling-way items of free spelling.
  ControlArray<platform::ui::Menu>& WriteModeSet;
  ControlArray<platform::ui::Menu>& LookWriteModeSet;
  ControlArray<platform::ui::Menu>& PenWriteModeSet;
  ControlArray<platform::ui::Menu>& BackWriteModeSet;
  platform::ui::Menu& PenMode1;
  platform::ui::Menu& PenMode2;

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
  // sentence study, stops the follow-up timers, then places the course tree
  // under the video preview where that shows.
  void ModeSelect();
  // Keyboard focus into the current screen's input box, when it can take it.
  void FocusModeInput();
  // On a dictation screen (4, 7, 11), WriteMode (1, 2 or 5) picks which of
  // the three it is, with its tab and menu marks; then the panel of 4 or 7.
  void ApplyWriteMode();
  // Puts the active-tab marker over the tab of ModeIndex (no tab: stays).
  void MoveTabMarker();

 private:
  template <class T>
  static T& El(ControlArray<T>& a, int i) { return a.Ensure(i); }

  app::MainWindow& w_;
};

}  // namespace modes
