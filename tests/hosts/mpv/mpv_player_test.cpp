// Engine 1 on the real libmpv, with null audio and video outputs, playing a
// 5-second 440 Hz tone that the suite writes itself.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../event_loop.h"
#include "../undecodable_media.h"
#include "mpv/mpv_player.h"
#include "platform/system/program_folder.h"
#include "tone_wav.h"

namespace {

using platform::media::MediaError;
using platform::media::MediaPlayer;
using platform::media::PlayState;
using hosttest::Pump;
using hosttest::WaitFor;
using Clock = std::chrono::steady_clock;

constexpr double kToneSeconds = 5.0;

class MpvPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    ASSERT_TRUE(dir_->isValid());
    ASSERT_TRUE(mpvtest::WriteToneWav(dir_->filePath("Tone.wav").toStdString(), kToneSeconds));
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  static platform::Str TonePath() { return platform::FromUtf8(dir_->filePath("Tone.wav").toStdString()); }

  // A player with null outputs that records every event it raises.
  std::unique_ptr<MediaPlayer> Make() {
    mpvhost::MpvOptions options;
    options.audioOutput = "null";
    options.videoOutput = "null";
    auto player = mpvhost::CreateMpvPlayer(options);
    player->PlayStateChange = [this](int s) { states.push_back(static_cast<PlayState>(s)); };
    player->Error = [this](MediaError e) { errors.push_back(e); };
    return player;
  }

  // Opens the tone paused and waits until it is ready.
  std::unique_ptr<MediaPlayer> Open() {
    auto player = Make();
    EXPECT_TRUE(player->Ok());
    player->setURL(TonePath());
    EXPECT_TRUE(WaitFor([&] { return player->playState() == PlayState::Ready; }));
    return player;
  }

  static bool Seen(const std::vector<PlayState>& states, PlayState s) {
    return std::find(states.begin(), states.end(), s) != states.end();
  }

  static QTemporaryDir* dir_;
  std::vector<PlayState> states;
  std::vector<MediaError> errors;
};

QTemporaryDir* MpvPlayerTest::dir_ = nullptr;

TEST_F(MpvPlayerTest, OpensPausedWithItsDurationAtZero) {
  auto player = Open();
  EXPECT_NEAR(player->Duration(), kToneSeconds, 0.01);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_EQ(player->URL(), TonePath());
  EXPECT_EQ(player->LastError(), MediaError::None);
  // Nothing plays without AutoStart, not even for a moment.
  Pump(150);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_FALSE(Seen(states, PlayState::Playing));
  EXPECT_EQ(states.back(), PlayState::Ready);
}

// The sentence stop as the program makes it: seek to the start, play, read the
// position every 10 ms and pause once it has passed the end (2.000 s). What is
// compared: the position read right after Pause() returns (where the engine
// really stopped) against the last position the poll saw, and against the
// end itself: it lies at or after 2.000 s and less than 60 ms past it.
TEST_F(MpvPlayerTest, SentenceStopLandsJustPastTheEnd) {
  auto player = Open();
  player->setCurrentPosition(1.0);
  EXPECT_EQ(player->CurrentPosition(), 1.0);  // the target, until the engine is there
  player->Play();
  double polled = 0;
  const auto start = Clock::now();
  while (polled <= 2.0 && Clock::now() - start < std::chrono::seconds(5)) {
    Pump(10);
    const double pos = player->CurrentPosition();
    ASSERT_GE(pos, polled) << "a read went back while playing";
    polled = pos;
  }
  ASSERT_GT(polled, 2.0);
  player->Pause();
  const double stopped = player->CurrentPosition();
  EXPECT_GE(stopped, 2.0);
  EXPECT_LT(stopped, 2.06);
  EXPECT_NEAR(stopped, polled, 0.06);
  // Paused, the position stands still once the engine's news is in.
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Paused; }));
  Pump(100);
  EXPECT_NEAR(player->CurrentPosition(), stopped, 0.005);
  EXPECT_TRUE(Seen(states, PlayState::Playing));
}

// Told where the span ends, the player pauses itself there, with no poll of
// ours: at or just past the end, at either speed, and stands still there.
TEST_F(MpvPlayerTest, APlayToldWhereToStopPausesJustPastIt) {
  for (double rate : {1.0, 0.5}) {
    SCOPED_TRACE(rate);
    auto player = Open();
    player->setRate(rate);
    player->setCurrentPosition(1.0);
    player->Play();
    player->setPauseAt(1.4);  // after Play, which clears any end
    EXPECT_EQ(player->PauseAt(), 1.4);
    ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Paused; }, 5000));
    const double stopped = player->CurrentPosition();
    EXPECT_GT(stopped, 1.4);
    EXPECT_LT(stopped, 1.46);
    EXPECT_LT(player->PauseAt(), 0);  // spent
    Pump(100);
    EXPECT_NEAR(player->CurrentPosition(), stopped, 0.005);
  }
}

// A pause in the middle clears the end: the next play runs on past it.
TEST_F(MpvPlayerTest, APauseClearsTheEndAndTheNextPlayRunsOn) {
  auto player = Open();
  player->setCurrentPosition(1.0);
  player->Play();
  player->setPauseAt(1.5);
  Pump(150);
  player->Pause();
  EXPECT_LT(player->PauseAt(), 0);
  const double held = player->CurrentPosition();
  EXPECT_LT(held, 1.5);
  player->Play();
  ASSERT_TRUE(WaitFor([&] { return player->CurrentPosition() > 1.7; }, 5000));
  EXPECT_EQ(player->playState(), PlayState::Playing);
}

TEST_F(MpvPlayerTest, HalfRatePlaysAtHalfSpeed) {
  auto player = Open();
  player->setRate(0.5);
  EXPECT_EQ(player->Rate(), 0.5);
  player->setCurrentPosition(1.0);
  player->Play();
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
  Pump(100);  // past the start of the run
  const double p0 = player->CurrentPosition();
  const auto t0 = Clock::now();
  Pump(1000);
  player->Pause();
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const double advance = player->CurrentPosition() - p0;
  // A loaded machine stretches the wall time a little; the ratio stays near 0.5.
  EXPECT_NEAR(advance / wall, 0.5, 0.15) << "advance " << advance << " s in " << wall << " s";
}

TEST_F(MpvPlayerTest, SeekBeforeTheFileHasOpenedIsKept) {
  auto player = Make();
  player->setURL(TonePath());
  player->setCurrentPosition(3.0);
  player->Play();
  EXPECT_EQ(player->CurrentPosition(), 3.0);
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
  Pump(300);
  const double pos = player->CurrentPosition();
  EXPECT_GT(pos, 3.05);
  EXPECT_LT(pos, 3.8);
}

TEST_F(MpvPlayerTest, MissingFileFailsToOpen) {
  auto player = Make();
  player->setURL(platform::FromUtf8(dir_->filePath("no such file.wav").toStdString()));
  ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, std::vector<MediaError>{MediaError::OpenFailed});
  EXPECT_EQ(player->LastError(), MediaError::OpenFailed);
  EXPECT_EQ(player->playState(), PlayState::Undefined);
  // The program goes on as usual with a file that is not there.
  player->setCurrentPosition(2.0);
  player->Play();
  Pump(100);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_EQ(player->Duration(), 0.0);
  EXPECT_FALSE(Seen(states, PlayState::Playing));
  // The next good file opens and clears the error.
  player->setURL(TonePath());
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Ready; }));
  EXPECT_EQ(player->LastError(), MediaError::None);
  EXPECT_EQ(errors.size(), 1u);
}

// A file that opens as a file but holds nothing to play fails as a missing
// one does: the program relies on the error to tell the learner and to time
// the lesson's sentences by the clock.
TEST_F(MpvPlayerTest, AFileWithNothingToPlayFailsToOpen) {
  for (const hosttest::UndecodableMedia& m : hosttest::UndecodableMediaCases()) {
    SCOPED_TRACE(m.name);
    const std::string path = dir_->filePath(QString("%1.mp3").arg(m.name)).toStdString();
    hosttest::WriteBytes(path, m.bytes);
    errors.clear();
    auto player = Make();
    player->setURL(platform::FromUtf8(path));
    ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<MediaError>{MediaError::OpenFailed});
    EXPECT_EQ(player->LastError(), MediaError::OpenFailed);
    EXPECT_EQ(player->Duration(), 0.0);
  }
}

TEST_F(MpvPlayerTest, PlayingToTheEndAnnouncesTheEndThenStopsAndPlayStartsOver) {
  auto player = Open();
  player->setCurrentPosition(kToneSeconds - 0.3);
  player->Play();
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Stopped; }));
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[states.size() - 2], PlayState::MediaEnded);
  EXPECT_EQ(states.back(), PlayState::Stopped);
  EXPECT_NEAR(player->CurrentPosition(), kToneSeconds, 0.05);  // stopped at the end, not at 0
  Pump(100);
  EXPECT_EQ(player->playState(), PlayState::Stopped);
  player->Play();
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
  EXPECT_LT(player->CurrentPosition(), 1.0);
}

TEST_F(MpvPlayerTest, StopGoesBackToTheStart) {
  auto player = Open();
  player->setCurrentPosition(2.0);
  player->Play();
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
  player->Stop();
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Stopped; }));
  Pump(150);
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_EQ(player->playState(), PlayState::Stopped);
}

// The program's three players at once: the main one, its muted preview twin
// and the word player, which starts by itself.
TEST_F(MpvPlayerTest, ThreePlayersRunSideBySide) {
  auto main = Open();
  auto preview = Open();
  preview->setMute(true);
  auto word = Make();
  word->setAutoStart(true);
  word->setURL(TonePath());
  main->Play();
  preview->Play();
  for (MediaPlayer* p : {main.get(), preview.get(), word.get()}) {
    EXPECT_TRUE(WaitFor([&] { return p->playState() == PlayState::Playing; }));
  }
  Pump(200);
  for (MediaPlayer* p : {main.get(), preview.get(), word.get()}) EXPECT_GT(p->CurrentPosition(), 0.1);
  EXPECT_TRUE(preview->Mute());
  EXPECT_FALSE(main->Mute());
}

TEST_F(MpvPlayerTest, VolumeStaysWithinZeroToHundred) {
  auto player = Make();
  for (auto [given, kept] : {std::pair{40, 40}, {0, 0}, {100, 100}, {150, 100}, {-5, 0}}) {
    player->setVolume(given);
    EXPECT_EQ(player->Volume(), kept) << given;
  }
}

// The program names its media the Windows way, below the program folder and
// with any letter case; the player finds the file.
TEST_F(MpvPlayerTest, ProgramPathsAreFoundWithoutRegardToCase) {
  platform::sys::SetAppPath(platform::FromUtf8(dir_->path().toStdString()));
  auto player = Make();
  player->setURL(u"\\TONE.WAV");
  EXPECT_TRUE(WaitFor([&] { return player->playState() == PlayState::Ready; }));
  EXPECT_EQ(player->LastError(), MediaError::None);
  platform::sys::SetAppPath(u"");
}

TEST_F(MpvPlayerTest, EmptyUrlCloses) {
  auto player = Open();
  player->setURL(u"");
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Undefined; }));
  EXPECT_EQ(player->CurrentPosition(), 0.0);
  EXPECT_EQ(player->Duration(), 0.0);
  EXPECT_TRUE(errors.empty());
}

// A handler may destroy the player that raised the event.
TEST_F(MpvPlayerTest, HandlerMayDestroyThePlayer) {
  auto player = Make();
  player->setAutoStart(true);
  player->PlayStateChange = [&](int s) {
    if (s == static_cast<int>(PlayState::Playing)) player.reset();
  };
  player->setURL(TonePath());
  EXPECT_TRUE(WaitFor([&] { return player == nullptr; }));
  Pump(50);
}

}  // namespace

namespace {

// Players made for the program's start keep what they are told and start
// their engine only when asked to, then play as if told directly.
TEST_F(MpvPlayerTest, ADeferredPlayerStartsLaterWithEverythingItWasTold) {
  mpvhost::DeferEngineStarts();
  auto player = Make();
  EXPECT_TRUE(player->Ok()) << "the library is installed: the engine counts as usable";
  player->setVolume(40);
  player->setRate(0.5);
  player->setURL(TonePath());
  player->setCurrentPosition(1.0);
  player->Play();
  Pump(150);
  // Nothing runs yet: the position stands, the file counts as opening.
  EXPECT_EQ(player->CurrentPosition(), 1.0);
  EXPECT_EQ(player->playState(), PlayState::Transitioning);
  EXPECT_EQ(player->Volume(), 40);
  EXPECT_EQ(player->Rate(), 0.5);
  EXPECT_TRUE(states.empty());

  mpvhost::StartDeferredPlayers();
  EXPECT_TRUE(WaitFor([&] { return player->playState() == PlayState::Playing; }));
  EXPECT_EQ(player->URL(), TonePath());
  EXPECT_EQ(player->Volume(), 40);
  EXPECT_EQ(player->Rate(), 0.5);
  EXPECT_NEAR(player->Duration(), kToneSeconds, 0.01);
  // It plays on from the position it was put at, at half speed.
  Pump(400);
  EXPECT_GT(player->CurrentPosition(), 1.05);
  EXPECT_LT(player->CurrentPosition(), 1.5);
  EXPECT_TRUE(Seen(states, PlayState::Playing)) << "its news reaches the handlers it held";
  // Players made afterwards start at once.
  auto later = Make();
  later->setURL(TonePath());
  EXPECT_TRUE(WaitFor([&] { return later->playState() == PlayState::Ready; }));
}

// The engine's own position, which the stop benchmarks read: where the
// engine stood once a pause has taken effect, still there a moment later;
// nothing before a deferred player's engine runs or once the file is closed.
TEST_F(MpvPlayerTest, TheEnginesOwnPositionIsWhereItStopped) {
  mpvhost::DeferEngineStarts();
  auto player = Make();
  player->setURL(TonePath());
  EXPECT_FALSE(mpvhost::EnginePosition(*player)) << "no engine yet";
  mpvhost::StartDeferredPlayers();
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Ready; }));
  player->setCurrentPosition(1.0);
  player->Play();
  ASSERT_TRUE(WaitFor([&] { return player->CurrentPosition() > 1.3; }));
  player->Pause();
  const double asked = player->CurrentPosition();
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Paused; }));
  // The engine takes the pause on its own thread: on a busy machine its
  // figure may still move once after the pause is reported. Then it stands.
  std::optional<double> stopped = mpvhost::EnginePosition(*player);
  ASSERT_TRUE(WaitFor([&] {
    Pump(100);
    const std::optional<double> now = mpvhost::EnginePosition(*player);
    const bool stands = now == stopped;
    stopped = now;
    return stands;
  })) << "the engine's position moves on after the pause";
  ASSERT_TRUE(stopped);
  EXPECT_NEAR(*stopped, asked, 0.15);
  EXPECT_EQ(player->CurrentPosition(), asked) << "reading the engine leaves the player as it was";
  player->setURL(u"");
  ASSERT_TRUE(WaitFor([&] { return player->playState() == PlayState::Undefined; }));
  EXPECT_FALSE(mpvhost::EnginePosition(*player)) << "no file open";
}

}  // namespace
