// The capture routines on the simulated host: the command strings they send,
// in order, and what the simulated recorder does with them.
#include "playback/capture_routines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/media/mci_strings.h"
#include "sim/sim_host.h"

namespace playback {
namespace {

using platform::media::MciSendString;
using Commands = std::vector<Str>;

class CaptureRoutinesTest : public ::testing::Test {
 protected:
  // Every command is kept and then carried out by the real interpreter on
  // the simulated capture device.
  CaptureRoutines r{[this](const Str& c, Str* reply) {
    sent.push_back(c);
    return MciSendString(c, reply);
  }};
  Commands Take() {
    Commands out;
    out.swap(sent);
    return out;
  }

  sim::SimHost host;
  Commands sent;
};

TEST_F(CaptureRoutinesTest, EachRoutineSendsItsCommandsInOrder) {
  struct Case {
    const char* name;
    std::function<void(CaptureRoutines&)> run;
    Commands expected;
  };
  const std::vector<Case> cases = {
      {"OpenCapture", [](CaptureRoutines& c) { c.OpenCapture(); },
       {u"close capture", u"open new type waveaudio alias capture"}},
      {"SetCaptureFormat", [](CaptureRoutines& c) { c.SetCaptureFormat(RecorderSettings{}); },
       {u"seek capture to start",
        u"set capture alignment 2 bitspersample 16 samplespersec 11025 channels 1 bytespersec 22050"}},
      {"StartRecord", [](CaptureRoutines& c) { c.StartRecord(); }, {u"record capture"}},
      {"StopRecord", [](CaptureRoutines& c) { c.StopRecord(); }, {u"stop capture"}},
      {"GetCapturePosition", [](CaptureRoutines& c) { c.GetCapturePosition(); },
       {u"set capture time format ms", u"status capture position"}},
      {"PlayCaptureFrom", [](CaptureRoutines& c) { c.PlayCaptureFrom(1500); },
       {u"set capture time format ms", u"play capture from 1500"}},
      {"GetCaptureMode", [](CaptureRoutines& c) { c.GetCaptureMode(); }, {u"status capture mode"}},
      {"GetCaptureStats", [](CaptureRoutines& c) { c.GetCaptureStats(); },
       {u"set capture time format ms", u"status capture length", u"set capture time format bytes",
        u"status capture length", u"status capture channels", u"status capture bitspersample",
        u"status capture samplespersec"}},
      {"CloseCapture", [](CaptureRoutines& c) { c.CloseCapture(); }, {u"close capture"}},
  };
  for (const Case& c : cases) {
    c.run(r);
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

TEST(CaptureAlignmentTest, BlockAlignmentRoundsHalvesToEven) {
  struct Case {
    int bits, channels, align;
  };
  for (const Case& c : std::vector<Case>{{16, 1, 2}, {8, 1, 1}, {8, 2, 2}, {16, 2, 4},
                                         {4, 1, 0}, {12, 1, 2}, {20, 1, 2}, {28, 1, 4}, {12, 3, 4}})
    EXPECT_EQ(BlockAlignment(c.bits, c.channels), c.align) << c.bits << " bits x " << c.channels;
}

TEST_F(CaptureRoutinesTest, FormatCommandCarriesAlignmentTimesRate) {
  RecorderSettings s;
  s.Rate = 22050;
  s.Channels = 2;
  s.Resolution = 8;
  r.OpenCapture();
  Take();
  r.SetCaptureFormat(s);
  EXPECT_EQ(Take().back(),
            u"set capture alignment 2 bitspersample 8 samplespersec 22050 channels 2 bytespersec 44100");
  // The device took it: a recording is made in that format.
  ASSERT_EQ(host.captures().size(), 1u);
  EXPECT_EQ(host.captures()[0]->BitsPerSample(), 8);
  EXPECT_EQ(host.captures()[0]->SamplesPerSec(), 22050);
  EXPECT_EQ(host.captures()[0]->Channels(), 2);
  EXPECT_TRUE(r.StartRecord());
}

TEST_F(CaptureRoutinesTest, PositionIsZeroBeforeAnyRecording) {
  EXPECT_EQ(r.GetCapturePosition(), 0);  // no device open at all
  r.OpenCapture();
  r.SetCaptureFormat(RecorderSettings{});
  EXPECT_EQ(r.GetCapturePosition(), 0);  // open, nothing recorded
}

TEST(CapturePositionReplyTest, AReplyThatIsNoNumberCountsAsZero) {
  struct Case {
    Str reply;
    int result;
    std::int32_t position;
  };
  for (const Case& c : std::vector<Case>{{u"2500", 0, 2500},
                                         {u"", 263, 0},
                                         {u"", 0, 0},
                                         {u"not ready", 0, 0},
                                         {u"99999999999", 0, 0}}) {
    CaptureRoutines r([&](const Str& command, Str* reply) {
      if (command == u"status capture position") *reply = c.reply;
      return c.result;
    });
    EXPECT_EQ(r.GetCapturePosition(), c.position) << platform::ToUtf8(c.reply);
  }
}

TEST_F(CaptureRoutinesTest, RecordStopAndPlayFromTheStart) {
  ASSERT_TRUE(r.OpenCapture());
  r.SetCaptureFormat(RecorderSettings{});
  ASSERT_TRUE(r.StartRecord());
  EXPECT_EQ(r.GetCaptureMode(), u"AudioRecorder: recording");
  host.advance(2000);
  r.StopRecord();
  EXPECT_EQ(r.GetCapturePosition(), 2000);
  EXPECT_EQ(r.GetCaptureStats(), u"2 sec - 44100 bytes - Mono - 16 bit - 11025 Hz\r\n\r\n");

  ASSERT_TRUE(r.PlayCaptureFrom(0));
  EXPECT_EQ(r.GetCaptureMode(), u"AudioRecorder: playing");
  host.advance(1200);
  EXPECT_EQ(r.GetCapturePosition(), 1200);  // milliseconds again after the stats left bytes
  host.advance(800);
  EXPECT_EQ(r.GetCaptureMode(), u"AudioRecorder: stopped");
}

TEST_F(CaptureRoutinesTest, OpeningAgainGivesANewEmptyCapture) {
  r.OpenCapture();
  r.SetCaptureFormat(RecorderSettings{});
  r.StartRecord();
  host.advance(1500);
  r.StopRecord();
  ASSERT_EQ(r.GetCapturePosition(), 1500);
  Take();

  ASSERT_TRUE(r.OpenCapture());
  EXPECT_EQ(Take(), (Commands{u"close capture", u"open new type waveaudio alias capture"}));
  EXPECT_EQ(r.GetCapturePosition(), 0);
  ASSERT_EQ(host.captures().size(), 1u);  // the first device is gone
  EXPECT_TRUE(host.captures()[0]->IsOpen());
  EXPECT_EQ(host.captures()[0]->LengthMs(), 0);
}

TEST_F(CaptureRoutinesTest, WithoutARecordingDeviceNothingFailsLoudly) {
  host.captureAvailable = false;
  EXPECT_FALSE(r.OpenCapture());
  r.SetCaptureFormat(RecorderSettings{});
  EXPECT_FALSE(r.StartRecord());
  r.StopRecord();
  EXPECT_EQ(r.GetCapturePosition(), 0);
  EXPECT_FALSE(r.PlayCaptureFrom(0));
  EXPECT_EQ(r.GetCaptureMode(), u"AudioRecorder: ");
  EXPECT_EQ(r.GetCaptureStats(), u"\r\n\r\n");
  r.CloseCapture();
}

TEST_F(CaptureRoutinesTest, ClosingTheCaptureLeavesTheLessonPlaying) {
  host.setMediaLength(u"\\Book\\lesson.mp3", 60);
  std::unique_ptr<platform::media::MediaPlayer> lesson = host.Media().CreatePlayer();
  lesson->setAutoStart(false);
  lesson->setURL(u"\\Book\\lesson.mp3");
  lesson->Play();
  host.advance(500);
  ASSERT_EQ(lesson->playState(), platform::media::PlayState::Playing);

  r.OpenCapture();  // closes the earlier capture first
  r.SetCaptureFormat(RecorderSettings{});
  r.StartRecord();
  host.advance(1000);
  r.StopRecord();
  r.OpenCapture();
  r.CloseCapture();
  host.advance(500);

  for (const Str& c : sent) EXPECT_NE(c, u"close all");
  EXPECT_EQ(lesson->playState(), platform::media::PlayState::Playing);
  EXPECT_DOUBLE_EQ(lesson->CurrentPosition(), 2.0);
}

}  // namespace
}  // namespace playback
