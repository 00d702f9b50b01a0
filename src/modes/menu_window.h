#pragma once
// The menu window Form2 as the learner meets it: every popup with all its
// items in their places, whichever subsystem made an item first, and the
// option groups that show their mark as a round bullet. The items' handlers
// belong to the subsystems whose settings they change.
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace app {
class MainWindow;
}

namespace modes {

class MenuWindow {
 public:
  explicit MenuWindow(app::MainWindow& w);
  MenuWindow(const MenuWindow&) = delete;
  MenuWindow& operator=(const MenuWindow&) = delete;

  // A popup or item of the menu window by name (InvalidCall when none).
  platform::ui::Menu& Item(const platform::Str& name) const;
  // An option group by name (InvalidCall when none).
  platform::ui::ControlArray<platform::ui::Menu>& Group(const platform::Str& name) const;

  // A click on settings gear n (Image10(n), 0..9): that screen's settings
  // popup at the pointer; gear 4 first words SetKeySen by whether the
  // current sentence is a key sentence. Any other n does nothing.
  void Image10_Click(int n);
  // The ten gears, each on its screen's panel (the layouts place them).
  void MakeGears();
  // The screens' frames, tip icons and lines and a few named controls that
  // the layouts place, each in its screen's panel (screen_design.cpp).
  void MakeScreenDesign();
  // "练习模式" (0) or "测试模式" (1) picked in WriteSet (fromWriteSet) or in
  // BackSet: the shared practice or test mode, both groups marked alike and
  // each menu's items for the mode shown (test_mode_pick.cpp).
  void TestModePick(bool fromWriteSet, int i);
  // The cloze hints under the control that asked for them (the hint button
  // Command7(1) or the input box): left edges aligned, 30 twips below it.
  void PopupWordCueMenu(platform::ui::Control& below);
  // A screen's settings popup at the pointer; afterwards the screen's input
  // box has the focus again (the click that opened it gave the focus to the
  // screen's panel), whatever was picked.
  void PopupScreenMenu(const platform::Str& name);

 private:
  void WireTestModePick();

  app::MainWindow& w_;
  platform::ui::Form& menus_;
};

}  // namespace modes
