#include "playback/recorder_window.h"

#include <optional>

#include "lesson/data_files.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"
#include "platform/system/settings_store.h"

namespace playback {

namespace rt = platform::rt;
using platform::ui::Button;
using platform::ui::Label;
using platform::ui::Slider;
using platform::ui::Timer;

namespace {

constexpr char16_t kApp[] = u"AudioRecorder";
constexpr char16_t kSection[] = u"StartUp";

// The stored text as a whole number, or nothing when it is not a number.
std::optional<double> WholeNumber(const Str& text) {
  if (!rt::IsNumeric(text)) return std::nullopt;
  try {
    return rt::RoundHalfEven(rt::CDbl(text));
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

// A number the capture device can work with, else the key's default: a value
// out of range would make the format computation overflow or the device
// refuse every recording.
double StoredNumber(const char16_t* key, double defaultValue, double lo, double hi) {
  const std::optional<double> v = WholeNumber(platform::sys::GetSetting(kApp, kSection, key));
  return v && *v >= lo && *v <= hi ? *v : defaultValue;
}

bool StoredBoolean(const char16_t* key, bool defaultValue) {
  const Str text = rt::LCase(rt::Trim(platform::sys::GetSetting(kApp, kSection, key)));
  if (text == u"true") return true;
  if (text == u"false") return false;
  if (const std::optional<double> v = WholeNumber(text)) return *v != 0;
  return defaultValue;
}

}  // namespace

RecorderSettings ReadRecorderSettings() {
  RecorderSettings s;
  s.Rate = static_cast<std::int32_t>(StoredNumber(u"Rate", s.Rate, 8000, 48000));
  s.Channels = static_cast<std::int16_t>(StoredNumber(u"Channels", s.Channels, 1, 2));
  const double bits = StoredNumber(u"Resolution", s.Resolution, 8, 16);
  if (bits == 8 || bits == 16) s.Resolution = static_cast<std::int16_t>(bits);
  s.WaveFileName = platform::sys::GetSetting(kApp, kSection, u"WaveFileName", s.WaveFileName);
  s.WaveAutomaticSave = StoredBoolean(u"WaveAutomaticSave", s.WaveAutomaticSave);
  return s;
}

std::optional<int> WriteRecorderSettings(const RecorderSettings& s) {
  // The program is on its way out: a value that cannot be written is skipped
  // and the others are still tried.
  std::optional<int> failed;
  const auto save = [&](const char16_t* key, const Str& value) {
    try {
      platform::sys::SaveSetting(kApp, kSection, key, value);
    } catch (const platform::RuntimeError& e) {
      if (!failed) failed = e.systemError();
    }
  };
  save(u"Rate", rt::CStr(s.Rate));
  save(u"Channels", rt::CStr(s.Channels));
  save(u"Resolution", rt::CStr(s.Resolution));
  save(u"WaveFileName", s.WaveFileName);
  save(u"WaveAutomaticSave", rt::CStr(s.WaveAutomaticSave));
  return failed;
}

AudioRecorder::AudioRecorder()
    : Form(u"AudioRecorder"),
      cmdReset(add<Button>(u"cmdReset")),
      cmdRecord(add<Button>(u"cmdRecord")),
      cmdStop(add<Button>(u"cmdStop")),
      cmdPlay(add<Button>(u"cmdPlay")),
      Slider1(add<Slider>(u"Slider1")),
      lblStats(add<Label>(u"lblStats")),
      Timer2(add<Timer>(u"Timer2")) {
  setCaption(u"AudioRecorder");
  setShowInTaskbar(false);
  cmdReset.setCaption(u"重置");
  cmdRecord.setCaption(u"录音");
  cmdStop.setCaption(u"停止");
  cmdPlay.setCaption(u"播放");
  Slider1.setMin(0);
  Slider1.setMax(10);
  // Runs from the load to the unload: timers of an unloaded window are held.
  Timer2.setInterval(200);
  Timer2.setEnabled(true);
  SetState(State::Idle);

  onForm().Load = [this] { Form_Load(); };
  onForm().Unload = [this](int&) { Form_Unload(); };
  cmdReset.on().Click = [this](int) { cmdReset_Click(); };
  cmdRecord.on().Click = [this](int) { cmdRecord_Click(); };
  cmdStop.on().Click = [this](int) { cmdStop_Click(); };
  cmdPlay.on().Click = [this](int) { cmdPlay_Click(); };
  Timer2.on().Timer = [this](int) { Timer2_Timer(); };
}

void AudioRecorder::EnsureLoaded() {
  if (!Loaded()) Load();
}

namespace {

void Tell(const Str& text) {
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"提示");
}

Str StorePath() { return platform::FromUtf8(platform::sys::SettingsFilePath(kApp)); }

}  // namespace

void AudioRecorder::ReadSettings() {
  settings_ = ReadRecorderSettings();
  // A store that is there but cannot be read gives the defaults, and the
  // exit writes nothing over it; one that holds no settings gives them too,
  // and one with lines that cannot be read gives those keys' defaults and
  // the others as stored: the exit keeps its bytes beside it before it
  // writes. The learner hears why once, not at every recording.
  if (storeTold_) return;
  if (const int why = platform::sys::SettingsReadError(kApp)) {
    storeTold_ = storeHeld_ = true;
    Tell(u"录音设置文件无法读取（" + lesson::SystemReason(why) +
         u"），本次使用默认的录音格式；为保护其中原有的设置，退出时不会写入该文件：" + StorePath());
  } else if (const auto damage = platform::sys::SettingsDamaged(kApp); damage != platform::sys::StoreDamage::None) {
    storeTold_ = true;
    const std::string copy = platform::sys::SettingsDamagedCopyPath(kApp);
    Tell((damage == platform::sys::StoreDamage::Whole
              ? u"录音设置文件已损坏，其中的内容无法识别，本次使用默认的录音格式："
              : u"录音设置文件已损坏，其中有设置无法识别，这几项使用默认值，其余照常读出：") +
         StorePath() + lesson::DataFiles::KeptAs(platform::FromUtf8(copy), platform::sys::native::EntryExists(copy)));
  }
}

void AudioRecorder::WriteSettings() {
  const std::optional<int> failed = WriteRecorderSettings(settings_);
  // A write that fails is told as every write the program makes on its own
  // is: once, with the system's reason, until one succeeds again. A store
  // held since it could not be read was told of then.
  if (!failed) {
    writeTold_ = false;
    return;
  }
  if (writeTold_ || storeHeld_) return;
  writeTold_ = true;
  Tell(u"无法保存文件（" + lesson::SystemReason(*failed) + u"）：" + StorePath());
}

void AudioRecorder::SetState(State s) {
  state_ = s;
  cmdStop.setEnabled(s == State::Recording || s == State::Playing);
  cmdPlay.setEnabled(s == State::Stopped || s == State::Playing);
}

void AudioRecorder::Form_Load() {
  // No message here: the window loads at start-up too, and a learner without
  // a microphone hears of it only when they try to record.
  routines_.OpenCapture();
  ReadSettings();
  routines_.SetCaptureFormat(settings_);
  SetState(State::Idle);
}

void AudioRecorder::Form_Unload() {
  routines_.CloseCapture();
  WriteSettings();
  SetState(State::Idle);
  if (EndProgram) EndProgram();
}

void AudioRecorder::cmdReset_Click() {
  EnsureLoaded();
  Slider1.setMin(0);
  Slider1.setMax(10);
  Slider1.setValue(0);
  routines_.OpenCapture();
  ReadSettings();
  routines_.SetCaptureFormat(settings_);
  SetState(State::Idle);
}

bool AudioRecorder::cmdRecord_Click() {
  EnsureLoaded();
  const bool opened = routines_.OpenCapture();
  bool recording = false;
  if (opened) {
    routines_.SetCaptureFormat(settings_);
    recording = routines_.StartRecord();
  }
  if (!recording) {
    // Showing "recording" over a device that captures nothing would have the
    // learner speak into the void and then play back silence.
    SetState(State::Idle);
    if (platform::Host* host = platform::CurrentHost())
      host->MessageBox(u"没有找到可用的录音设备，无法录音。", u"提示");
    return false;
  }
  SetState(State::Recording);
  return true;
}

bool AudioRecorder::cmdStop_Click() {
  EnsureLoaded();
  const bool kept = routines_.StopRecord();
  const std::int32_t length = routines_.GetCapturePosition();
  // The length only sets the slider's range; play-back starts at 0.
  Slider1.setMax(length > 0 ? length : 10);
  const bool wasRecording = state_ == State::Recording;
  if (wasRecording) SetState(kept && length > 0 ? State::Stopped : State::Idle);
  else if (state_ == State::Playing) SetState(State::Stopped);
  return kept || !wasRecording;
}

void AudioRecorder::cmdPlay_Click() {
  EnsureLoaded();
  const bool playing = routines_.PlayCaptureFrom(Slider1.Value());
  // A play during a recording ends the recording, which is then held.
  if (playing && state_ != State::Idle) SetState(State::Playing);
}

void AudioRecorder::Timer2_Timer() {
  lblStats.setCaption(routines_.GetCaptureStats());
  const Str mode = routines_.GetCaptureMode();
  setCaption(mode);
  if (state_ == State::Playing && mode != u"AudioRecorder: playing") SetState(State::Stopped);
}

}  // namespace playback
