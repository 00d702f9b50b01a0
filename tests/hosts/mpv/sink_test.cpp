// Engine 1 heard at the PulseAudio null sink (its own daemon, own_sound.sh),
// through libmpv's real sound output: how loud each volume the program gives
// a player is against the file, and a reading whose sound output stalls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../event_loop.h"
#include "../sink_recording.h"
#include "mpv/mpv_player.h"
#include "tone_wav.h"

namespace {

using platform::media::MediaPlayer;
using platform::media::PlayState;
using hosttest::Pump;
using hosttest::WaitFor;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class MpvAtTheSink : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    ASSERT_TRUE(dir_->isValid());
    ASSERT_TRUE(mpvtest::WriteToneWav(TonePath(), 5.0));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  void TearDown() override { hosttest::SuspendSink(false); }

  static std::string TonePath() { return dir_->filePath("Tone.wav").toStdString(); }

  // A player on the machine's sound server, the tone opened and ready.
  static std::unique_ptr<MediaPlayer> Open() {
    mpvhost::MpvOptions options;
    options.audioOutput = "pulse";
    options.videoOutput = "null";
    auto player = mpvhost::CreateMpvPlayer(options);
    EXPECT_TRUE(player->Ok());
    player->setURL(platform::FromUtf8(TonePath()));
    EXPECT_TRUE(WaitFor([&] { return player->playState() == PlayState::Ready; }));
    return player;
  }

  // Reads [from, to] of the tone as a sentence is read: a seek, a play, the
  // end armed; true once the player has paused itself.
  static bool Read(MediaPlayer& player, double from, double to, int timeoutMs) {
    player.setCurrentPosition(from);
    player.Play();
    player.setPauseAt(to);
    if (!WaitFor([&] { return player.playState() == PlayState::Playing; })) return false;
    return WaitFor([&] { return player.playState() == PlayState::Paused; }, timeoutMs);
  }

  static QTemporaryDir* dir_;
};

// How a reading ended, watched at the pace of the program's sentence poller
// (a look at the player every few milliseconds until it has paused itself):
// where it paused, and each position past `end` the looks saw it at. A
// reading that ends at its end is seen past it at two positions at most:
// the look that finds the end passed before the pause is taken, and the
// pause. However late a busy machine lets the looks and the pause come,
// they come in turn; a reading that plays on is seen at every look.
struct WatchedEnd {
  bool paused = false;
  double at = 0;
  std::vector<double> pastTheEnd;
};
WatchedEnd WatchTheEnd(MediaPlayer& player, double end, int timeoutMs) {
  WatchedEnd w;
  w.paused = WaitFor(
      [&] {
        const double now = player.CurrentPosition();
        if (now > end && (w.pastTheEnd.empty() || now != w.pastTheEnd.back())) w.pastTheEnd.push_back(now);
        return player.playState() == PlayState::Paused;
      },
      timeoutMs);
  w.at = player.CurrentPosition();
  return w;
}

void ExpectEndedAtItsEnd(const WatchedEnd& w, double end) {
  EXPECT_GT(w.at, end) << "a poll of the position sees the end";
  EXPECT_LE(w.pastTheEnd.size(), 2u) << "played on past its end, from " << w.pastTheEnd.front() << " s to "
                                      << w.pastTheEnd.back() << " s, seen at " << w.pastTheEnd.size()
                                      << " positions past it";
}

QTemporaryDir* MpvAtTheSink::dir_ = nullptr;

// The volume is the share of the file's amplitude that is heard: a course
// at 50 half as loud as its file (-6 dB), one at 100 as loud as it; the word
// player's 70 and a quiet course's 30 alike. Each reading is a second of
// the tone, recorded from the sink's monitor.
TEST_F(MpvAtTheSink, EachVolumeIsHeardAsItsShareOfTheFilesAmplitude) {
  const double file = hosttest::WavRms(TonePath());
  ASSERT_GT(file, 0);
  auto player = Open();
  for (int volume : {100, 70, 50, 30, 0}) {
    SCOPED_TRACE(volume);
    player->setVolume(volume);
    hosttest::SinkRecording ear;
    ASSERT_TRUE(ear.Running()) << "nothing came from the sink's monitor (parec and the null sink are needed)";
    ASSERT_TRUE(Read(*player, 1.0, 2.0, 3000));
    Pump(300);  // the output's last samples reach the monitor
    const double heard = hosttest::HeardRms(ear.Finish());
    EXPECT_EQ(player->Volume(), volume);
    hosttest::ExpectHeardAsShare(heard, file, volume);
  }
}

// The sound output stalls in the middle of a reading: the position the
// reading is timed by no longer reaches the end, and the player would wait
// for its sound for ever. It waits two seconds by the wall clock past the
// end and then pauses at the end, not where the clock ran on to through the
// wait; the next reading of the sentence, still on the stalled output, ends
// the same way; once the output runs again a reading ends just past its
// end, as usual, and much sooner than the stalled ones, which waited. Each
// end is judged by the positions the reading was seen at: a busy machine
// fires a timer late, but never two seconds late.
TEST_F(MpvAtTheSink, AReadingWhoseSoundOutputStallsEndsAfterAFixedWaitAndTheNextGoesOn) {
  auto player = Open();
  constexpr double kFrom = 1.0, kTo = 1.6;
  double stalledTook = 1e9;  // the shorter of the two stalled readings, in seconds
  for (int reading = 0; reading < 2; ++reading) {
    SCOPED_TRACE(reading);
    const auto start = Clock::now();
    player->setCurrentPosition(kFrom);
    player->Play();
    player->setPauseAt(kTo);
    ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
    if (reading == 0) {
      ASSERT_TRUE(WaitFor([&] { return player->CurrentPosition() > kFrom + 0.2; }));
      ASSERT_TRUE(hosttest::SuspendSink(true));
    }
    const WatchedEnd watched = WatchTheEnd(*player, kTo, 6000);
    const double took = Seconds(Clock::now() - start);
    stalledTook = std::min(stalledTook, took);
    std::printf("stalled reading %d: %s %.2f s after its play (the clock reached its end after %.2f s), at %.3f s\n",
                reading, watched.paused ? "paused" : "still playing", took, kTo - kFrom, watched.at);
    ASSERT_TRUE(watched.paused) << "the reading never ended";
    ExpectEndedAtItsEnd(watched, kTo);
    // Not before the wait is over: a sound held up a moment still gets to
    // its end; and not long after.
    EXPECT_GT(took, kTo - kFrom + 1.9);
    EXPECT_LT(took, kTo - kFrom + 3.0);
  }
  ASSERT_TRUE(hosttest::SuspendSink(false));
  const auto start = Clock::now();
  player->setCurrentPosition(kFrom);
  player->Play();
  player->setPauseAt(kTo);
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
  const WatchedEnd watched = WatchTheEnd(*player, kTo, 3000);
  const double took = Seconds(Clock::now() - start);
  std::printf("after the stall: paused %.2f s after its play, at %.3f s\n", took, watched.at);
  ASSERT_TRUE(watched.paused) << "the reading never ended";
  ExpectEndedAtItsEnd(watched, kTo);
  EXPECT_LT(took, stalledTook - 1.0) << "waited for a sound that runs again as for a stalled one";
}

}  // namespace
