#pragma once
// The video screen (ModeIndex 5, VideoModePicture) as it plays: continuous
// play followed by VideoTimer, single readings, the button bar, the sentence
// strip under the video, the subtitle panels and their switches, and the
// video settings menu. The panels and labels a sentence change fills are
// made by the lesson code (lesson::VideoScreen); this is what drives them.
//
// Playing states: stopped (VideoReadCommand shown), continuous play
// (VideoTimer on, VideoPauseCommand shown) or a single reading (ReadTimer on).
#include <functional>

#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace playback {

class VideoMode {
 public:
  explicit VideoMode(app::MainWindow& w);
  VideoMode(const VideoMode&) = delete;
  VideoMode& operator=(const VideoMode&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::Timer& VideoTimer;               // 10 ms: follows continuous play
  platform::ui::PictureBox& Picture4;            // the button bar
  platform::ui::Button& VideoBegainCommand;      // to sentence 1, paused
  platform::ui::Button& VideoNextCommand;
  platform::ui::Button& VideoPlayCommand;        // the current sentence once
  platform::ui::Image& Image12;                  // English subtitle for this sentence
  platform::ui::Image& Image13;                  // Chinese subtitle for this sentence
  // --- controls of Form2 -----------------------------------------------------
  platform::ui::Menu& VideoModeSet;              // "视频播放设置"
  platform::ui::Menu& VideoSetEnglish;
  platform::ui::Menu& VideoSetChinese;
  platform::ui::Menu& VideoBig;                  // "放大视频"
  platform::ui::Menu& VideoSmall;                // "缩小视频"

  int StripHoverIndex = 0;  // the strip segment last hovered; 0: none yet

  // --- continuous play -----------------------------------------------------------
  void VideoTimer_Timer();
  void VideoReadCommand_Click();
  void VideoPauseCommand_Click();
  // --- the bar's other buttons ------------------------------------------------------
  void VideoBegainCommand_Click();
  void VideoBackCommand_Click();
  void VideoNextCommand_Click();
  void VideoPlayCommand_Click();

  // --- the sentence strip -------------------------------------------------------------
  // Lays the strip out under the Chinese subtitle, one segment a sentence.
  void SetPos();
  void StripClick(int i);
  void StripHover(int i);

  // --- the subtitles ---------------------------------------------------------------------
  // Sets a subtitle panel's height from its setting, then restacks.
  void VideoToEnglish();
  void VideoToChinese();
  // The subtitle panels stand 880 x DpiRatio above the screen's bottom and
  // the video area takes what is left above them.
  void Restack();
  // Release of a temporary subtitle button: 0 English (Image12), 1 Chinese.
  void SubtitleButtonUp(int which);
  void VideoSetEnglish_Click();
  void VideoSetChinese_Click();

  // A click on subtitle word i.
  void VideoWordLabel_Click(int i);
  // Cueing timer of the word-sentence link and the cloze screen: the player
  // rests at the sentence's start, paused.
  void Timer19_Timer();

  // Neighbours' procedures for a subtitle word (unset: skipped): key-word
  // marking, the notebook, the dictionary look-up of a word and the word
  // card. The word's sound is asked for here (Repeat::ReadWord).
  std::function<void()> SetAllKeySen, SetNote, WordPictureSet;
  std::function<void(const platform::Str&)> LookUpWord;

 private:
  void StopBar();  // the first step of the back and next buttons
  void ShowPlayButton(bool play);
  bool PastLessonEnd() const;
  void HideSubtitleTip();

  app::MainWindow& w_;
  double dragX_ = 0, dragY_ = 0;  // where Picture13 was pressed
};

}  // namespace playback
