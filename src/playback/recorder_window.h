#pragma once
// AudioRecorder: the second engine that records the learner's voice. A window
// that is loaded and never shown; the sentence-study screen drives it through
// its four button handlers (cmdReset_Click before every recording, then
// cmdRecord_Click, cmdStop_Click, cmdPlay_Click). It records into one capture
// device (capture_routines.h) in the sample format kept in the per-user
// settings store (application "AudioRecorder", section "StartUp"), which it
// reads when it loads and at every reset and writes back when it unloads.
// A recording is never saved: it lives in the device until the next one.
//
// Each handler loads the window first when it is not loaded yet, so the
// first button pressed finds the device opened and the settings read.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "playback/capture_routines.h"

namespace playback {

class AudioRecorder : public platform::ui::Form {
 public:
  // Idle: nothing recorded to play. Stopped: the capture holds a recording.
  enum class State { Idle, Recording, Stopped, Playing };

  AudioRecorder();
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  // The window's controls. The buttons' enabled states follow State: record
  // always; stop while recording or playing; play while a recording is held.
  platform::ui::Button& cmdReset;
  platform::ui::Button& cmdRecord;
  platform::ui::Button& cmdStop;
  platform::ui::Button& cmdPlay;
  platform::ui::Slider& Slider1;      // start of play-back in ms: always 0
  platform::ui::Label& lblStats;      // the capture's length and format
  platform::ui::Timer& Timer2;        // 200 ms status poll while loaded

  // A fresh capture in the stored format (settings read again, so a change
  // made in the store while the program runs counts at the next recording).
  void cmdReset_Click();
  // Records into a fresh capture. When no capture can be opened or the
  // device refuses to record, the window stays idle, the learner is told
  // with a "提示" message, and the result is false.
  bool cmdRecord_Click();
  // Ends the recording (or play-back); the recorded length becomes the
  // slider's range. False when a recording it ended could not be kept.
  bool cmdStop_Click();
  // Plays the capture from its beginning.
  void cmdPlay_Click();

  State state() const { return state_; }
  bool Recording() const { return state_ == State::Recording; }
  // A recording is held and can be played back.
  bool HasRecording() const { return state_ == State::Stopped || state_ == State::Playing; }
  const RecorderSettings& Settings() const { return settings_; }
  CaptureRoutines& Routines() { return routines_; }

  // Writes the sample format to the store now (the unload writes it again,
  // which changes nothing then). A write that fails is told once, with the
  // system's reason, until one succeeds.
  void WriteSettings();

  // Unloading the recorder ends the program once its settings are written.
  // This window does not end the process itself: start-up sets this to the
  // program's exit. Empty: nothing more happens.
  std::function<void()> EndProgram;

 private:
  void Form_Load();
  void Form_Unload();
  void Timer2_Timer();
  void EnsureLoaded();
  void ReadSettings();
  void SetState(State s);

  CaptureRoutines routines_;
  RecorderSettings settings_;
  State state_ = State::Idle;
  bool storeTold_ = false;  // the store that could not be read, or held no settings, was said
  bool storeHeld_ = false;  // it could not be read: no write goes over it
  bool writeTold_ = false;  // a failed write was said, until one succeeds
};

// The stored recorder settings. A value that is missing, not a number or out
// of range (channels 1-2, resolution 8 or 16, rate 8000-48000) gives that
// key's default; numbers round to the nearest whole number, halves to even.
RecorderSettings ReadRecorderSettings();
// Writes the five values in the order Rate, Channels, Resolution,
// WaveFileName, WaveAutomaticSave. A value that cannot be written is
// skipped (the program is on its way out); the others are still written.
// The system's reason of the first that failed; nothing when all were.
std::optional<int> WriteRecorderSettings(const RecorderSettings& s);

}  // namespace playback
