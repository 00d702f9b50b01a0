#include "playback/voice_recording.h"

#include "app/main_window.h"
#include "platform/host.h"
#include "platform/system/program_folder.h"
#include "playback/find.h"

namespace playback {

using platform::Str;
using platform::ui::Button;
using platform::ui::Menu;

namespace {

// The recorder window's own words for the same failure, so the learner reads
// one message whichever engine records.
constexpr char16_t kNoCapture[] = u"没有找到可用的录音设备，无法录音。";
constexpr char16_t kNotKept[] = u"录音未能保存，请重新录音。";
constexpr char16_t kNotice[] = u"提示";

void CaptionIfEmpty(platform::ui::Control& c, const Str& caption) {
  if (c.Caption().empty()) c.setCaption(caption);
}

Button& MakeRepeatCommand(platform::ui::Form& f) {
  const bool existed = find::Find<Button>(f, u"RepeatCommand") != nullptr;
  Button& b = find::One<Button>(f, u"RepeatCommand");
  if (!existed) {
    b.setCaption(u"循环对比");
    b.setEnabled(false);
  }
  return b;
}

platform::ui::ControlArray<Menu>& MakeEngineMenu(platform::ui::Form& f, Menu& parent) {
  if (auto* found = dynamic_cast<platform::ui::ControlArray<Menu>*>(f.findArray(u"SenRecSet"))) return *found;
  platform::ui::ControlArray<Menu>& items = f.addMenuArray(u"SenRecSet", &parent);
  const char16_t* captions[] = {u"录音引擎1", u"录音引擎2"};
  for (int k = 0; k < 2; ++k) {
    Menu& m = find::Element(items, k);
    m.setCaption(captions[k]);
    m.setVisible(true);
    m.setRadioLook(true);
  }
  return items;
}

}  // namespace

VoiceRecording::VoiceRecording(app::MainWindow& w)
    : RepeatCommand(MakeRepeatCommand(w.Form1)),
      SenRecordMain(find::Menu(w.Form2, u"SenRecordMain", u"录音引擎",
                               &find::Menu(w.Form2, u"SenModeSet", u"句子浏览设置"))),
      SenRecSet(MakeEngineMenu(w.Form2, SenRecordMain)),
      w_(w) {
  auto& rd = w.reading;
  CaptionIfEmpty(rd.RecordCommand, u"录音");
  CaptionIfEmpty(rd.RecordStopCommand, u"停止");
  CaptionIfEmpty(rd.UserVoiceCommand, u"您的读音");
  rd.RecordCommand.on().Click = [this](int) { RecordCommand_Click(); };
  rd.RecordStopCommand.on().Click = [this](int) { RecordStopCommand_Click(); };
  rd.UserVoiceCommand.on().Click = [this](int) { UserVoiceCommand_Click(); };
  SenRecSet.on().Click = [this](int i) { SenRecSet_Click(i); };
  w.StopUserRecord = [this] { StopUserRecord(); };
}

VoiceRecording::~VoiceRecording() = default;

bool VoiceRecording::UsesRecorderWindow() const { return w_.RecordMode != 1; }

void VoiceRecording::ShowIdle() {
  w_.reading.RecordCommand.setVisible(true);
  w_.reading.RecordStopCommand.setVisible(false);
}

void VoiceRecording::RecordFailed() {
  // The capture that was there is gone (the device was reopened), and
  // nothing new was recorded: there is nothing to play back either.
  ShowIdle();
  w_.reading.UserVoiceCommand.setEnabled(false);
}

bool VoiceRecording::Engine1Record() {
  recording1_ = false;
  if (!mci1_) {
    if (platform::Host* host = platform::CurrentHost()) mci1_ = host->Media().CreateMci();
  }
  if (!mci1_) return false;
  platform::media::MciDevice& m = *mci1_;
  m.setNotify(false);
  m.setWait(true);
  m.setShareable(false);
  m.setDeviceType(u"WaveAudio");
  m.Command(u"close");
  // The device records into memory: it neither reads nor writes this file,
  // and the program folder is left as it was.
  m.setFileName(platform::sys::AppPath() + u"\\Recorder.wav");
  m.Command(u"open");
  if (m.Error() != 0) return false;
  m.Command(u"record");
  if (m.Error() != 0) return false;
  recording1_ = true;
  return true;
}

bool VoiceRecording::Engine1Stop() {
  const bool wasRecording = recording1_;
  recording1_ = false;
  if (!mci1_) return false;
  mci1_->Command(u"stop");
  return wasRecording && mci1_->Error() == 0;
}

void VoiceRecording::RecordCommand_Click() {
  // Lesson playback goes on: the learner may record over the sentence.
  w_.reading.RecordCommand.setVisible(false);
  w_.reading.RecordStopCommand.setVisible(true);
  if (!UsesRecorderWindow()) {
    if (!Engine1Record()) {
      RecordFailed();
      if (platform::Host* host = platform::CurrentHost()) host->MessageBox(kNoCapture, kNotice);
    }
    return;
  }
  w_.AudioRecorder.cmdReset_Click();
  // The recorder window tells the learner itself when it cannot record.
  if (!w_.AudioRecorder.cmdRecord_Click()) RecordFailed();
}

void VoiceRecording::RecordStopCommand_Click() {
  ShowIdle();
  RepeatCommand.setEnabled(true);
  bool held = false, lost = false;
  if (!UsesRecorderWindow()) {
    const bool wasRecording = recording1_;
    held = Engine1Stop();
    lost = wasRecording && !held;
  } else {
    lost = !w_.AudioRecorder.cmdStop_Click();
    held = w_.AudioRecorder.HasRecording();
  }
  w_.repeat.ReadTimer.setEnabled(false);
  w_.engine.VoicePause();
  w_.repeat.CloseTimer();
  // Play-back only when something was recorded: an empty capture would play
  // silence as if it were the learner's voice.
  if (held) w_.reading.UserVoiceCommand.setEnabled(true);
  if (!lost) return;
  // The earlier recording went when this one started: nothing is left to
  // play back. Told once the lesson has paused, so it is read in quiet.
  w_.reading.UserVoiceCommand.setEnabled(false);
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(kNotKept, kNotice);
}

void VoiceRecording::UserVoiceCommand_Click() {
  // The lesson media is not paused: the learner may hear both together.
  if (!UsesRecorderWindow()) {
    if (!mci1_) return;
    mci1_->setFrom(0);
    mci1_->Command(u"play");
    recording1_ = false;
    return;
  }
  w_.AudioRecorder.cmdPlay_Click();
}

void VoiceRecording::StopUserRecord() {
  if (!w_.reading.RecordStopCommand.Visible()) return;
  if (!UsesRecorderWindow()) Engine1Stop();
  else w_.AudioRecorder.cmdStop_Click();
  ShowIdle();
}

void VoiceRecording::SenRecSet_Click(int index) {
  if (index != 0 && index != 1) return;
  // A recording still running is ended in the engine that runs it, before
  // the stop button starts addressing the other one.
  StopUserRecord();
  if (index == 1 && !w_.AudioRecorder.Loaded()) w_.AudioRecorder.Load();
  find::Element(SenRecSet, 0).setChecked(index == 0);
  find::Element(SenRecSet, 1).setChecked(index == 1);
  w_.RecordMode = index == 0 ? 1 : 2;
  w_.reading.UserVoiceCommand.setEnabled(false);
}

}  // namespace playback
