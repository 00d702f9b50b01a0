#pragma once
// The global playback speed: normal ("常速", rate 1.0) or slow ("慢速", 0.5).
// Every screen's settings popup has a "播放速度" submenu with the two items
// (the right-button popup has them at its top); whichever the learner picks,
// every group shows the same choice, engine 1's players take the rate and
// the current sentence is read again from its start. The speed is not saved.
#include <array>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace app {
class MainWindow;
}

namespace playback {

class Speed {
 public:
  explicit Speed(app::MainWindow& w);
  Speed(const Speed&) = delete;
  Speed& operator=(const Speed&) = delete;

  // --- controls of Form2 -----------------------------------------------------
  platform::ui::Menu& PlayRate;  // the whole-text submenu; hidden under the backup engine
  platform::ui::ControlArray<platform::ui::Menu>& AllSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& SenSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& YlSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& WriteSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& VideoSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& RecordSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& PenSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& ClickSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& CurrentWordSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& OrderSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& BackSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& MiniSpeedSet;
  platform::ui::ControlArray<platform::ui::Menu>& PlaySpeedSet;  // top of RightMenu

  // 0 normal, 1 slow: written by every speed item before SetRateMenu runs.
  int PlayRateIndex = 0;

  // Applies PlayRateIndex: the marks of every group, engine 1's rate, and a
  // fresh reading of the current sentence. Any other index does nothing.
  void SetRateMenu();
  // The learner picks item i of a speed group.
  void SpeedPick(platform::ui::ControlArray<platform::ui::Menu>& group, int i);
  // True while the speed menus show normal speed (item 0 of AllSpeedSet).
  bool NormalSpeed() const { return AllSpeedSet[0].Checked(); }
  // The rate the speed menus show.
  double Rate() const { return NormalSpeed() ? 1.0 : 0.5; }
  // The 13 speed groups of the menus.
  std::array<platform::ui::ControlArray<platform::ui::Menu>*, 13> Groups() const;

 private:

  app::MainWindow& w_;
};

}  // namespace playback
