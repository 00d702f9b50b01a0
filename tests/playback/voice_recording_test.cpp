// Recording the learner's voice on the sentence-study screen, with either
// engine, as the learner sees it through the three buttons.
#include <gtest/gtest.h>

#include "../lesson/open_fixture.h"
#include "playback_fixture.h"
#include "platform/system/program_folder.h"
#include "sim/sim_media.h"

namespace playback::testing {
namespace {

using platform::media::MciMode;

class VoiceRecordingTest : public PlaybackFixture {
 protected:
  void SetUp() override {
    PlaybackFixture::SetUp();
    w->ModeIndex = 2;  // the sentence-study screen is the one shown
    w->reading.SenModePicture.setVisible(true);
    w->Form1.Show();
  }
  platform::ui::Button& Record() const { return w->reading.RecordCommand; }
  platform::ui::Button& Stop() const { return w->reading.RecordStopCommand; }
  platform::ui::Button& Voice() const { return w->reading.UserVoiceCommand; }
  sim::SimMci* Mci1() const { return dynamic_cast<sim::SimMci*>(w->voiceRecording.MMControl1()); }
  bool Idle() const { return Record().Visible() && !Stop().Visible(); }
  bool ShowsRecording() const { return !Record().Visible() && Stop().Visible(); }
  // The engine in use is recording right now.
  bool DeviceRecording() const {
    if (w->RecordMode == 1) return Mci1() && Mci1()->Mode() == MciMode::Recording;
    return w->AudioRecorder.Recording();
  }
  void StartLesson() {
    w->engine.VoicePlay();
    host.advance(100);
  }
};

// RecordMode 1 is the WaveAudio device; any other value the recorder window.
class EngineCycle : public VoiceRecordingTest, public ::testing::WithParamInterface<int> {};

TEST_P(EngineCycle, RecordStopPlayShowsEachStateAndPlaysTheVoiceOverTheLesson) {
  w->RecordMode = GetParam();
  Voice().setEnabled(false);  // as a sentence change leaves it
  EXPECT_TRUE(Idle());
  EXPECT_EQ(Record().Caption(), u"录音");
  EXPECT_EQ(Stop().Caption(), u"停止");
  EXPECT_EQ(Voice().Caption(), u"您的读音");
  EXPECT_FALSE(w->voiceRecording.RepeatCommand.Enabled());

  StartLesson();
  host.click(Record());
  EXPECT_TRUE(ShowsRecording());
  EXPECT_TRUE(DeviceRecording());
  EXPECT_FALSE(Voice().Enabled());
  EXPECT_TRUE(Playing()) << "recording leaves the lesson playing";
  EXPECT_TRUE(host.messageBoxes.empty());

  host.advance(1500);
  w->repeat.ReadTimer.setEnabled(true);
  host.click(Stop());
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(DeviceRecording());
  EXPECT_TRUE(Voice().Enabled());
  EXPECT_TRUE(w->voiceRecording.RepeatCommand.Enabled());
  EXPECT_FALSE(Playing()) << "the stop pauses the lesson";
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());

  StartLesson();
  host.click(Voice());
  EXPECT_TRUE(Playing()) << "play-back does not pause the lesson";
  EXPECT_TRUE(Idle());
  if (GetParam() == 1) {
    ASSERT_NE(Mci1(), nullptr);
    EXPECT_EQ(Mci1()->Mode(), MciMode::Playing);
    EXPECT_EQ(Mci1()->Position(), 0);
  } else {
    EXPECT_EQ(w->AudioRecorder.state(), AudioRecorder::State::Playing);
  }
}

INSTANTIATE_TEST_SUITE_P(RecordModes, EngineCycle, ::testing::Values(1, 0, 2, 7));

TEST_F(VoiceRecordingTest, EngineOneReopensRecorderWavForEveryRecording) {
  w->RecordMode = 1;
  host.click(Record());
  host.advance(1000);
  w->voiceRecording.RecordCommand_Click();  // a second record (its key) restarts the recording
  ASSERT_NE(Mci1(), nullptr);
  const sim::SimMci& m = *Mci1();
  EXPECT_EQ(m.commands(), (std::vector<Str>{u"close", u"open", u"record", u"close", u"open", u"record"}));
  EXPECT_EQ(m.DeviceType(), u"WaveAudio");
  EXPECT_EQ(m.FileName(), platform::sys::AppPath() + u"\\Recorder.wav");
  EXPECT_TRUE(m.wait());
  EXPECT_FALSE(m.notify());
  EXPECT_FALSE(m.shareable());
}

TEST_F(VoiceRecordingTest, ARecordClickKeepsThePlayBackOfTheEarlierRecording) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    w->RecordMode = mode;
    host.click(Record());
    host.advance(800);
    host.click(Stop());
    host.click(Record());
    EXPECT_TRUE(Voice().Enabled());
    host.click(Stop());
  }
}

// No capture device: either engine.
TEST_F(VoiceRecordingTest, NoCaptureReturnsToIdleWithoutPlayBackAndTellsTheLearnerOnce) {
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    host.messageBoxes.clear();
    host.captureAvailable = true;
    w->RecordMode = mode;
    host.click(Record());  // an earlier recording of this sentence
    host.advance(500);
    host.click(Stop());
    ASSERT_TRUE(Voice().Enabled());

    host.captureAvailable = false;
    host.click(Record());
    EXPECT_TRUE(Idle());
    EXPECT_FALSE(DeviceRecording());
    EXPECT_FALSE(Voice().Enabled()) << "nothing is left to play back";
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].title, u"提示");
    EXPECT_EQ(host.messageBoxes[0].text, u"没有找到可用的录音设备，无法录音。");
  }
}

// The device could not keep what was recorded (its memory ran out), on
// either engine: the stop says so instead of offering play-back of nothing;
// the earlier recording went when this one started, so there is no
// play-back at all.
TEST_P(EngineCycle, ARecordingTheDeviceCouldNotKeepIsToldAtTheStop) {
  w->RecordMode = GetParam();
  host.captureRoomMs = 1000;
  host.click(Record());
  host.advance(600);
  host.click(Stop());
  ASSERT_TRUE(Voice().Enabled());
  ASSERT_TRUE(host.messageBoxes.empty());

  StartLesson();
  host.click(Record());
  host.advance(1500);
  host.click(Stop());
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(Voice().Enabled());
  EXPECT_FALSE(Playing()) << "the stop still pauses the lesson";
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(host.messageBoxes[0].text, u"录音未能保存，请重新录音。");

  // The next recording that fits is kept and offered again.
  host.click(Record());
  host.advance(800);
  host.click(Stop());
  EXPECT_TRUE(Voice().Enabled());
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  // A recording ended by a sentence change is not offered, so not told of.
  host.click(Record());
  host.advance(1500);
  w->voiceRecording.StopUserRecord();
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

// A lesson opened as the learner opens it, so that sentences really change.
class VoiceRecordingLessonTest : public lesson::testing::OpenFixture {};

TEST_F(VoiceRecordingLessonTest, ASentenceChangeWhileRecordingStopsTheRecordingFirst) {
  Write(1, lesson::testing::Numbered(3));
  Open(1);
  w->reading.SenModePicture.setVisible(true);
  auto& rd = w->reading;
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    w->RecordMode = mode;
    ASSERT_TRUE(host.click(rd.RecordCommand));
    host.advance(700);
    const auto* mci = dynamic_cast<sim::SimMci*>(w->voiceRecording.MMControl1());
    auto recording = [&] {
      return mode == 1 ? mci && mci->Mode() == MciMode::Recording : w->AudioRecorder.Recording();
    };
    ASSERT_TRUE(recording());
    ASSERT_TRUE(host.click(rd.SenNextCommand));
    EXPECT_FALSE(recording());
    EXPECT_TRUE(rd.RecordCommand.Visible());
    EXPECT_FALSE(rd.RecordStopCommand.Visible());
    EXPECT_FALSE(rd.UserVoiceCommand.Enabled());
  }
  EXPECT_EQ(w->CurrentSenIndex, 3);
}

TEST_F(VoiceRecordingTest, ChoosingAnEngineEndsTheRunningRecordingAndWithdrawsPlayBack) {
  auto& items = w->voiceRecording.SenRecSet;
  EXPECT_EQ(items[0].Caption(), u"录音引擎1");
  EXPECT_EQ(items[1].Caption(), u"录音引擎2");

  w->RecordMode = 1;
  host.click(Record());
  host.advance(600);
  host.click(Stop());
  host.click(Record());
  ASSERT_TRUE(DeviceRecording());

  ASSERT_TRUE(host.pick(items[1]));
  EXPECT_EQ(w->RecordMode, 2);
  EXPECT_EQ(Mci1()->Mode(), MciMode::Stopped) << "engine 1 no longer records";
  EXPECT_TRUE(w->AudioRecorder.Loaded());
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(Voice().Enabled());
  EXPECT_FALSE(items[0].Checked());
  EXPECT_TRUE(items[1].Checked());

  ASSERT_TRUE(host.pick(items[0]));
  EXPECT_EQ(w->RecordMode, 1);
  EXPECT_TRUE(items[0].Checked());
  EXPECT_FALSE(items[1].Checked());
  EXPECT_TRUE(w->AudioRecorder.Loaded()) << "the recorder window stays loaded";
}

}  // namespace
}  // namespace playback::testing
