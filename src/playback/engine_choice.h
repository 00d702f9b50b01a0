#pragma once
// Choosing the playback engine: the panel "发音引擎" (EngineChoicePanel,
// element 12 of Picture7) with Option4 "默认引擎" (engine 1, the default) and
// Option3 "备用引擎" (the backup engine). The option pair is the engine every
// facade operation tests; PlayEngine (2 = engine 1, 1 = backup) is its saved
// copy. A switch reopens the lesson's media with the new engine, expresses
// the lesson's end in the new unit, routes the picture, returns to sentence
// 1 and saves the settings.
#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace app {
class MainWindow;
}

namespace playback {

class EngineChoice {
 public:
  explicit EngineChoice(app::MainWindow& w);
  EngineChoice(const EngineChoice&) = delete;
  EngineChoice& operator=(const EngineChoice&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::PictureBox& EngineChoicePanel;   // Picture7(12)
  platform::ui::Label& EngineChoiceLabel;        // "选择发音引擎"
  platform::ui::Frame& EngineFrame;              // "发音引擎", around the two options
  platform::ui::OptionButton& Option4;           // "默认引擎"
  platform::ui::OptionButton& Option3;           // "备用引擎"
  platform::ui::Button& EngineCloseButton;       // Command12(4)
  platform::ui::PictureBox& Picture13;           // floating frame of the backup engine's picture
  platform::ui::PictureBox& Picture12;           // its picture, off the video screen
  platform::ui::Button& VideoPanelCloseButton;   // Command12(1), in Picture13's top strip
  platform::ui::PictureBox& Picture9;            // the backup engine's picture on the video screen
  // --- controls of Form2 -----------------------------------------------------
  platform::ui::Menu& SelectPlayer;              // "选择发音引擎" of the whole-text settings: shows the panel

  // "选择发音引擎": the panel shows in front of the screen.
  void ShowPanel();
  // Switch to the backup engine (the caller has turned Option3 on).
  void ChangePlayMode();
  // Switch to engine 1, or refuse with a message when it cannot start.
  void ChangeToDefaultEngine();
  // The close button of the panel.
  void EngineCloseButton_Click();
  // Where the backup engine draws a video lesson's picture on the current
  // screen: into Picture9 on the video screen, elsewhere into Picture12 of
  // the floating Picture13, shown in front of the screen; `video` false
  // (a lesson without video, or engine 1) hides the floating panel.
  void RouteBackupPicture(bool video);

  // Neighbours' procedures (unset: skipped): the first-sentence action (the
  // lesson subsystem's), the course tree's place for the picture above it
  // (the player windows') and the settings writer (start-up's).
  std::function<void()> SenFrist, SetBookTreeView, SetDat;

 private:
  void SetLessonEnd();
  void FocusModeInput();

  app::MainWindow& w_;
};

}  // namespace playback
