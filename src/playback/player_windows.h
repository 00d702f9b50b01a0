#pragma once
// The two player windows of the default engine: VoiceForm (the main player,
// the large picture over the video screen's area Picture8) and VideoForm (the
// muted preview over Picture6, above the course tree). They are separate
// borderless windows owned by the main window, so they neither move nor hide
// with its panels: every routine here places them or decides which of them
// shows, from the current screen, lesson, engine and layout. With the backup
// engine (Option3) none of this applies and nothing here touches them.
//
// Which window shows (default engine):
//   ModeIndex 12            both hidden
//   5, lesson with video    VoiceForm shown (owned by Form1), VideoForm hidden
//   other, lesson w. video  VideoForm shown (owned by Form1), VoiceForm hidden
//   lesson without video    both hidden
#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace playback {

class PlayerWindows {
 public:
  explicit PlayerWindows(app::MainWindow& w);
  PlayerWindows(const PlayerWindows&) = delete;
  PlayerWindows& operator=(const PlayerWindows&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::PictureBox& Picture6;  // the preview's place above the course tree
  platform::ui::Timer& Timer8;         // 100 ms, one-shot: routes again once a resize settled

  // Places both windows over their places in the main window; visibility is
  // left alone (the mini window hides both).
  void SetPlayerFormPos();
  // The main window's size changed: route the windows, then arm Timer8
  // unless the window is minimised or maximised.
  void Form1_Resize();
  // Routes the windows by the source lesson of the notebook sentence shown.
  void SetNoteVideo();
  // Closes the dictation results panel and shows the preview it covered.
  void imk();
  void Timer8_Timer();
  // The preview's place and the course tree below it.
  void SetBookTreeView();
  // The preview over the tree for a lesson with or without video (the
  // notebook course asks for its sentence's source lesson), and the tree.
  void PlaceTreeUnderPreview(bool videoLesson);

  // The main player's picture inside VoiceForm: the video settings menu's
  // "放大视频" and "缩小视频".
  void VideoBig();
  void VideoSmall();
  // The smallest picture VideoSmall leaves, in twips before the screen scale.
  static constexpr double kMinVideoSize = 1000;

  // Events of the main player of VoiceForm: a click plays on or pauses, a
  // right-button press opens the video settings menu.
  void PlayerClick();
  void PlayerMouseDown(int button);
  void PlayerMouseMove();
  // Either main player started or stopped; `newState` as the engine reports.
  void PlayStateChange(int newState);

 private:
  // The rule of the table above for a lesson that has video or not.
  void Route(bool video);
  void HideBoth();
  void ShowOwned(platform::ui::Form& window);
  void VoiceFormResized();
  void VideoFormLoaded();
  void PlayersMade();
  bool Backup() const;

  app::MainWindow& w_;
  double designFontSize_ = 9;  // VideoForm's, before the screen scale
};

}  // namespace playback
