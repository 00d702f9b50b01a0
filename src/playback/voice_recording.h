#pragma once
// Recording the learner's voice on the sentence-study screen. Three buttons
// of that screen carry the state: RecordCommand ("录音") starts a recording,
// RecordStopCommand ("停止") ends it, UserVoiceCommand ("您的读音") plays the
// last one back. Two engines do the work, chosen by RecordMode: 1 is the
// main window's WaveAudio device MMControl1, opened on the name
// "\Recorder.wav" of the program folder; any other value is the recorder
// window (AudioRecorder). Neither writes a file: a recording lives in its
// device's memory until the next recording (or the end of the program).
//
// When the capture cannot start (no recording device), the screen goes back
// to idle without play-back and the learner is told once with a "提示"
// message, instead of showing a recording that records nothing. A recording
// of engine 1 that its device could not keep is told at its stop, and there
// is nothing to play back.
#include <memory>

#include "platform/media/mci_device.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace app {
class MainWindow;
}

namespace playback {

class VoiceRecording {
 public:
  explicit VoiceRecording(app::MainWindow& w);
  ~VoiceRecording();
  VoiceRecording(const VoiceRecording&) = delete;
  VoiceRecording& operator=(const VoiceRecording&) = delete;

  // "循环对比" of the word-sentence link screen: starts disabled, the end of
  // a recording enables it.
  platform::ui::Button& RepeatCommand;
  // "录音引擎" under the sentence-study settings: 0 "录音引擎1", 1 "录音引擎2".
  platform::ui::Menu& SenRecordMain;
  platform::ui::ControlArray<platform::ui::Menu>& SenRecSet;

  void RecordCommand_Click();
  void RecordStopCommand_Click();
  void UserVoiceCommand_Click();
  void SenRecSet_Click(int index);
  // Ends a running recording and puts the buttons back to idle, without
  // touching the lesson playback: the sentence is about to change.
  void StopUserRecord();

  // Engine 1's device, made at its first recording (null before).
  platform::media::MciDevice* MMControl1() const { return mci1_.get(); }

 private:
  bool UsesRecorderWindow() const;
  bool Engine1Record();
  // True when a recording was running and its device kept it.
  bool Engine1Stop();
  void ShowIdle();
  void RecordFailed();

  app::MainWindow& w_;
  std::unique_ptr<platform::media::MciDevice> mci1_;
  bool recording1_ = false;  // engine 1's device is recording
};

}  // namespace playback
