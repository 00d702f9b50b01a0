// Engine 1 heard at the PulseAudio null sink (its own daemon, own_sound.sh),
// through libmpv's real sound output: how loud each volume the program gives
// a player is against the file.
#include <cmath>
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
    if (volume == 0) {
      EXPECT_EQ(heard, 0) << "sound heard at volume 0";
      continue;
    }
    const double db = hosttest::Db(heard, file);
    const double expected = 20 * std::log10(volume / 100.0);
    std::printf("volume %3d: heard at %+.2f dB against the file (the share gives %+.2f dB)\n", volume, db, expected);
    EXPECT_NEAR(db, expected, 0.5);
  }
}

}  // namespace
