#pragma once
// Screen switching: the window-wide control arrays that every screen shares
// (Label1, Picture7, IconImage, ModeShape, Image10), ModeSelect, which shows
// the panel of ModeIndex and brings the rest of the window into line with it
// (mode_select.cpp), the tab strip with FocusModeInput (tab_strip.cpp) and
// the dictation-style selector (write_mode.cpp).
#include <optional>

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
  // Makes the screen of ModeIndex the shown one: the dictation style and the
  // video fallback may change ModeIndex first; then the panel, the player
  // windows, the popups, the notices, the video tab and the course tree.
  // Neither plays, pauses nor moves the focus: its callers do.
  void ModeSelect();
  // A click on tab `index`: the screen changes, whatever played stops, and
  // the focus goes into the new screen's input box.
  void TabImage_Click(int index);
  // Keyboard focus into the current screen's input box. A box that cannot
  // take the focus (hidden, disabled, or on a hidden window) is passed over:
  // the focus then stays where it was.
  void FocusModeInput();
  // On a dictation screen (4, 7, 11), WriteMode (1, 2 or 5) picks which of
  // the three it is, with its tab and menu marks; then the panel of 4 or 7.
  void ApplyWriteMode();
  // A pick of item i (0 word order, 1 reverse, 2 free spelling) in style
  // group `group` (0 LookWriteModeSet, 1 PenWriteModeSet, 2
  // BackWriteModeSet): all three marked alike, then WriteModeLoad.
  void WriteStylePick(int group, int i);
  // Switches to the screen of WriteStyleIndex and arms the focus timers.
  void WriteModeLoad();
  // The hidden "选择拼写方式" items: between word-order dictation and free
  // spelling without ModeSelect.
  void WordMode1_Click();
  void PenMode2_Click();
  // Puts the active-tab marker over the tab of ModeIndex (no tab: stays).
  void MoveTabMarker();

  // The style item picked last (menu window state, not saved); empty until
  // the first pick.
  std::optional<int> WriteStyleIndex;

 private:
  template <class T>
  static T& El(ControlArray<T>& a, int i) { return a.Ensure(i); }

  // ModeSelect's steps.
  void EnterPanel();
  void RoutePlayerWindows(bool video);
  void RestHintPopup();
  void ShowProgressBox();
  // The video and tab controls as the tab click leaves them.
  void SettleNewScreen(int index);
  // Marks the StudyMode item `study` alone and, when given, checks `item`
  // of the three style groups.
  void MarkStyle(int study, std::optional<int> item);
  // The hidden spelling-way items: word spelling (word-order dictation) or
  // sentence spelling.
  void MarkSpellingWay(bool words);
  // Word-order dictation (words) or free spelling, panels, tabs and marks.
  void SwitchSpelling(bool words);

  app::MainWindow& w_;
  // The item each style group's own handler checked last (the menu window's
  // option-group rule).
  int lastStyleItem_[3] = {0, 0, 0};
};

}  // namespace modes
