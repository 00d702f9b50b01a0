// The simulated engines: positions on the virtual clock, the end of a play
// at its exact moment, notifications, interface sounds and capture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "scratch_folder.h"

namespace {

namespace media = platform::media;
using media::MciMode;
using media::MciNotify;
using media::PlayState;
using platform::Str;

// The host is declared before the player, so the player is destroyed first. The handler set in the
// constructor captures this, so a rig has to stay where it was built. Each event carries the clock
// at which it was raised, which may be later than the call that changed the state.
struct PlayerRig {
  sim::SimHost host;
  std::unique_ptr<media::MediaPlayer> player;
  std::vector<std::pair<int, std::int64_t>> events;  // state, time
  PlayerRig() {
    // Lengths are in seconds: 2.0 plays out in 2000 ms at rate 1.0 and in 4000 ms at rate 0.5.
    host.setMediaLength(u"\\Book\\Lesson1.mp3", 2.0);
    player = host.Media().CreatePlayer();
    player->PlayStateChange = [this](int s) { events.push_back({s, host.now()}); };
  }
};

TEST(SimPlayer, PositionIsTheClockTimesTheRate) {
  // Position is elapsed seconds times rate, held at the media's length. At rate 0.5, 3999 ms give
  // 1.9995, one millisecond short of the end; at rate 1.0, 5000 ms would give 5.0 but stay at 2.0.
  const struct {
    double rate;
    int ms;
    double position;
  } cases[] = {{1.0, 0, 0.0}, {1.0, 1500, 1.5}, {0.5, 1500, 0.75}, {0.5, 3999, 1.9995}, {1.0, 5000, 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    PlayerRig r;
    // With AutoStart off, setting the URL only opens the file, so the play begins at the explicit
    // Play below.
    r.player->setAutoStart(false);
    r.player->setRate(c.rate);
    r.player->setURL(u"\\book\\lesson1.MP3");  // case and separators do not matter
    r.player->Play();
    r.host.advance(c.ms);
    EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), c.position);
  }
}

TEST(SimPlayer, EndsAtTheExactVirtualMoment) {
  for (double rate : {1.0, 0.5}) {
    SCOPED_TRACE(rate);
    PlayerRig r;
    r.player->setRate(rate);
    r.player->setURL(u"\\Book\\Lesson1.mp3");  // AutoStart is on by default
    // The media's 2000 ms stretch with the slower rate: 2000 / 0.5 = 4000 ms of clock time.
    const int end = static_cast<int>(2000 / rate);
    // Stopping one millisecond short and then taking a single step pins the end to one moment, so
    // an end that comes early or late fails here.
    r.host.advance(end - 1);
    EXPECT_EQ(r.player->playState(), PlayState::Playing);
    r.host.advance(1);
    EXPECT_EQ(r.player->playState(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), 2.0);
    // The size is asserted before the entries are indexed. The raised numbers are 3 for Playing, 8
    // for MediaEnded and 1 for Stopped; the last two come at the same millisecond, in that order.
    ASSERT_EQ(r.events.size(), 3u);
    EXPECT_EQ(r.events[0], (std::pair<int, std::int64_t>{3, 0}));
    EXPECT_EQ(r.events[1], (std::pair<int, std::int64_t>{8, end}));
    EXPECT_EQ(r.events[2], (std::pair<int, std::int64_t>{1, end}));
  }
}

// An armed end pauses the player at the first virtual millisecond at which
// its position lies past the end, as a Pause would; a rate change moves the
// moment, not the place.
TEST(SimPlayer, AnArmedEndPausesJustPastIt) {
  // The pause needs a position beyond the end, not equal to it. At rate 1.0 an end of 0.5 is
  // reached at 500 ms and passed at 501; at rate 0.5 it is reached at 1000 and passed at 1001.
  // Slowed half-way, 250 ms cover 0.25 s, the other 0.25 s take 500 ms at half speed, and the next
  // millisecond, 751, gives 0.5005.
  const struct {
    const char* name;
    double rate;
    double end;
    int rateChangeAt;  // ms at which the rate halves; 0: never
    std::int64_t ms;   // when it pauses
    double position;
  } cases[] = {
      {"normal speed", 1.0, 0.5, 0, 501, 0.501},
      {"slow speed", 0.5, 0.5, 0, 1001, 0.5005},
      {"an end at the start", 1.0, 0.0, 0, 1, 0.001},
      {"slowed half-way", 1.0, 0.5, 250, 751, 0.5005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerRig r;
    r.player->setRate(c.rate);
    r.player->setURL(u"\\Book\\Lesson1.mp3");  // plays from 0
    r.player->setPauseAt(c.end);
    EXPECT_EQ(r.player->PauseAt(), c.end);
    // The rate changes while the end is armed, so the pause moment has to be worked out again from
    // the position reached so far.
    if (c.rateChangeAt) {
      r.host.advance(c.rateChangeAt);
      r.player->setRate(c.rate / 2);
    }
    // The time already spent before the rate change is taken off, so the clock stands one
    // millisecond before the pause: 751 - 1 - 250 = 500 more, which makes 750.
    r.host.advance(c.ms - 1 - c.rateChangeAt);
    EXPECT_EQ(r.player->playState(), PlayState::Playing);
    r.host.advance(1);
    EXPECT_EQ(r.player->playState(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), c.position);
    EXPECT_LT(r.player->PauseAt(), 0);  // spent
    // State 2 is Paused. It has to be the last event and carry the exact moment, so nothing may
    // follow it.
    EXPECT_EQ(r.events.back(), (std::pair<int, std::int64_t>{2, c.ms}));
  }
}

// Whatever moves the position or starts or stops the play clears the end;
// an end already passed pauses at once; one at or past the media's end is
// left to that end.
TEST(SimPlayer, AnArmedEndIsClearedPassedOrLeftToTheMediaEnd) {
  // Each action must leave the player running past 1.0 without a pause. The seek restarts from 0.1
  // and reaches 1.3 at 1500 ms, and stop then play restarts from 0 and reaches 1.2, so an end that
  // had survived would have paused the player in these cases too.
  const struct {
    const char* name;
    std::function<void(media::MediaPlayer&)> act;  // at 300 ms, armed at 1.0
    PlayState at1500;
  } cleared[] = {
      {"play", [](media::MediaPlayer& p) { p.Play(); }, PlayState::Playing},
      {"seek", [](media::MediaPlayer& p) { p.setCurrentPosition(0.1); }, PlayState::Playing},
      {"pause, play", [](media::MediaPlayer& p) { p.Pause(); p.Play(); }, PlayState::Playing},
      {"stop, play", [](media::MediaPlayer& p) { p.Stop(); p.Play(); }, PlayState::Playing},
      {"no number", [](media::MediaPlayer& p) { p.setPauseAt(std::nan("")); }, PlayState::Playing},
      {"negative", [](media::MediaPlayer& p) { p.setPauseAt(-1); }, PlayState::Playing},
  };
  for (const auto& c : cleared) {
    SCOPED_TRACE(c.name);
    PlayerRig r;
    r.player->setURL(u"\\Book\\Lesson1.mp3");
    r.player->setPauseAt(1.0);
    r.host.advance(300);
    c.act(*r.player);
    // A negative PauseAt means that no end is armed. It is read before the clock moves, so the
    // clearing has to happen inside the call itself.
    EXPECT_LT(r.player->PauseAt(), 0);
    // The clock comes to 1500 ms, past the 1001 at which the untouched end would have paused, yet
    // short of the media's own end.
    r.host.advance(1200);
    EXPECT_EQ(r.player->playState(), c.at1500);
  }
  {
    SCOPED_TRACE("already passed");
    PlayerRig r;
    r.player->setURL(u"\\Book\\Lesson1.mp3");
    r.host.advance(800);
    r.player->setPauseAt(0.5);
    // Advancing by 0 runs what is due now without moving the clock. The player therefore pauses
    // where it is, at 0.8, and does not go back to the end at 0.5.
    r.host.advance(0);
    EXPECT_EQ(r.player->playState(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), 0.8);
  }
  for (double end : {2.0, 3.0}) {  // the media is 2 s long
    SCOPED_TRACE(end);
    PlayerRig r;
    r.player->setURL(u"\\Book\\Lesson1.mp3");
    r.player->setPauseAt(end);
    r.host.advance(2000);
    EXPECT_EQ(r.player->playState(), PlayState::Stopped);
    // The event right after Playing is MediaEnded, which shows that no Paused came in between,
    // even with the end at exactly 2.0.
    EXPECT_EQ(r.events[1].first, static_cast<int>(PlayState::MediaEnded));
  }
}

TEST(SimPlayer, EveryStateChangeIsRaisedBetweenHandlers) {
  PlayerRig r;
  r.player->setAutoStart(false);
  r.player->setURL(u"\\Book\\Lesson1.mp3");
  // The state is already new when setURL returns, while its event waits in the queue until the
  // clock is advanced.
  EXPECT_EQ(r.player->playState(), PlayState::Ready);
  EXPECT_TRUE(r.events.empty());  // posted, not raised inside the call
  r.host.advance(0);
  r.player->Play();
  r.host.advance(500);
  r.player->Pause();
  // These 500 ms pass while the player is paused, so they count for the clock but not for the
  // position.
  r.host.advance(500);
  EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), 0.5);
  // A seek while paused moves the place without raising a state event; Play goes on from 1.25, and
  // 250 ms later the position is 1.5.
  r.player->setCurrentPosition(1.25);
  r.player->Play();
  r.host.advance(250);
  EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), 1.5);
  // Stop puts the position back to 0 at once, unlike Pause, which keeps it.
  r.player->Stop();
  EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), 0.0);
  // This delivers the Stopped event still waiting from the call above; without it the last
  // expected entry would be missing.
  r.host.advance(0);
  // The numbers are 10 Ready, 3 Playing, 2 Paused and 1 Stopped. The times add up the advances:
  // 500 of play, 500 of pause and 250 of play make 1250.
  const std::vector<std::pair<int, std::int64_t>> expected = {{10, 0}, {3, 0}, {2, 500}, {3, 1000}, {1, 1250}};
  EXPECT_EQ(r.events, expected);
  auto* sim = r.host.players().at(0);
  EXPECT_EQ(sim->states(), (std::vector<PlayState>{PlayState::Ready, PlayState::Playing, PlayState::Paused,
                                                   PlayState::Playing, PlayState::Stopped}));
}

TEST(SimPlayer, PlayAtTheEndStartsAgain) {
  PlayerRig r;
  r.player->setURL(u"\\Book\\Lesson1.mp3");
  // The play ends at 2000 ms and the player then stands at its end for another 1000 ms. Play has
  // to begin again from 0, or the position 500 ms later could not be 0.5.
  r.host.advance(3000);
  r.player->Play();
  r.host.advance(500);
  EXPECT_DOUBLE_EQ(r.player->CurrentPosition(), 0.5);
  EXPECT_EQ(r.player->playState(), PlayState::Playing);
}

TEST(SimPlayer, AFileWithoutALengthDoesNotOpen) {
  PlayerRig r;
  std::vector<media::MediaError> errors;
  // The handler collects each raised error, so the test can tell one report from a repeated one.
  r.player->Error = [&](media::MediaError e) { errors.push_back(e); };
  r.player->setURL(u"\\Book\\Missing.mp3");
  // LastError is set by the time setURL returns, before the clock has moved.
  EXPECT_EQ(r.player->LastError(), media::MediaError::OpenFailed);
  EXPECT_EQ(r.player->CurrentPosition(), 0);
  EXPECT_EQ(r.player->Duration(), 0);
  r.player->Play();
  r.host.advance(100);
  // One failed open gives one Error event; the Play on the unopened file adds no second one and
  // does not start anything.
  EXPECT_EQ(errors, (std::vector<media::MediaError>{media::MediaError::OpenFailed}));
  EXPECT_EQ(r.player->CurrentPosition(), 0);
  EXPECT_NE(r.player->playState(), PlayState::Playing);
}

TEST(SimPlayer, SettersAreStoredAndEngineFailureGivesZeros) {
  sim::SimHost host;
  auto p = host.Media().CreatePlayer();
  p->setVolume(30);
  p->setMute(true);
  // A rectangle partly off the screen, with a negative left edge, has to come back unchanged and
  // not be clipped.
  p->setRect({-10, 20, 3000, 2000});
  p->setVisible(false);
  EXPECT_TRUE(p->Ok());
  EXPECT_EQ(p->Volume(), 30);
  EXPECT_TRUE(p->Mute());
  EXPECT_EQ(p->rect(), (platform::ui::Rect{-10, 20, 3000, 2000}));
  EXPECT_FALSE(host.players()[0]->visible());

  // The flag is set after the first player was made, so only the second one is built on the
  // failing engine.
  host.failEngine1 = true;
  // The file has a length, so a position of 0 below comes from the failed engine and not from a
  // file that would not open.
  host.setMediaLength(u"a.mp3", 1);
  auto bad = host.Media().CreatePlayer();
  bad->setURL(u"a.mp3");
  bad->setVolume(30);
  host.advance(500);
  EXPECT_FALSE(bad->Ok());
  EXPECT_EQ(bad->CurrentPosition(), 0);
  // The volume of 30 set above is not kept: a player without its engine reads back 0.
  EXPECT_EQ(bad->Volume(), 0);
  EXPECT_EQ(bad->playState(), PlayState::Undefined);
  EXPECT_EQ(host.players().size(), 2u);
  // The host lists a player for as long as it lives, a failed one included, and its destruction
  // takes it off the list.
  bad.reset();
  EXPECT_EQ(host.players().size(), 1u);
}

// A test starts with a wave file of 3000 ms already open. As with the player's rig, the host
// outlives the device, and the Done handler captures this, so the rig must not be moved.
struct MciRig {
  sim::SimHost host;
  std::unique_ptr<media::MciDevice> mci;
  std::vector<std::pair<MciNotify, std::int64_t>> done;
  MciRig() {
    host.setMediaLength(u"C:\\Book\\1.wav", 3.0);
    mci = host.Media().CreateMci();
    mci->Done = [this](MciNotify n) { done.push_back({n, host.now()}); };
    mci->setFileName(u"C:\\Book\\1.wav");
    // Command words are matched without regard to case: this one is capitalised, the tests below
    // write them in lower case.
    mci->Command(u"Open");
  }
  using Done = std::vector<std::pair<MciNotify, std::int64_t>>;
};

TEST(SimMci, OpensOnlyFilesWithALength) {
  MciRig r;
  EXPECT_EQ(r.mci->Error(), 0);
  EXPECT_EQ(r.mci->Mode(), MciMode::Stopped);
  EXPECT_EQ(r.mci->Length(), 3000);
  // Opening a file without a length on a device that was open leaves it NotOpen, not still holding
  // the earlier file.
  r.mci->setFileName(u"C:\\Book\\2.wav");
  r.mci->Command(u"open");
  EXPECT_EQ(r.mci->Error(), media::mcierr::FileNotFound);
  EXPECT_EQ(r.mci->Mode(), MciMode::NotOpen);
  EXPECT_FALSE(r.mci->ErrorMessage().empty());
  r.mci->Command(u"play");
  EXPECT_EQ(r.mci->Error(), media::mcierr::InvalidDeviceId);
  // The word itself is checked before the device's state: with nothing open, a known word gives
  // InvalidDeviceId but an unknown one still gives UnrecognizedCommand.
  r.mci->Command(u"jump");
  EXPECT_EQ(r.mci->Error(), media::mcierr::UnrecognizedCommand);
}

TEST(SimMci, NotifiedPlayEndsWithSuccessfulAtTheExactMoment) {
  MciRig r;
  r.mci->setNotify(true);
  // From is in milliseconds. Starting at 1000 of 3000 leaves 2000 ms to play, which is when the
  // notification has to come.
  r.mci->setFrom(1000);
  r.mci->Command(u"play");
  r.host.advance(1500);
  EXPECT_EQ(r.mci->Position(), 2500);
  EXPECT_EQ(r.mci->Mode(), MciMode::Playing);
  r.host.advance(1000);
  EXPECT_EQ(r.done, (MciRig::Done{{MciNotify::Successful, 2000}}));
  EXPECT_EQ(r.mci->Mode(), MciMode::Stopped);
  EXPECT_EQ(r.mci->Position(), 3000);
}

TEST(SimMci, InterruptedPlaysAreSupersededOrAborted) {
  // A new play supersedes the waiting notification; the other commands listed abort it.
  const struct {
    const char* command;
    MciNotify expected;
  } cases[] = {{"play", MciNotify::Superseded}, {"stop", MciNotify::Aborted}, {"pause", MciNotify::Aborted},
               {"seek", MciNotify::Aborted}, {"close", MciNotify::Aborted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    MciRig r;
    r.mci->setNotify(true);
    r.mci->Command(u"play");
    r.host.advance(400);
    r.mci->Command(platform::FromUtf8(c.command));
    // The notification is posted, so the queue has to run once. The clock stays at 400, which is
    // the time checked below.
    r.host.advance(0);
    // Indexing an empty vector would be undefined, so the test stops here if nothing was notified.
    ASSERT_FALSE(r.done.empty());
    EXPECT_EQ(r.done[0], (std::pair<MciNotify, std::int64_t>{c.expected, 400}));
  }
}

TEST(SimMci, PauseStopAndSeekKeepOrMoveThePosition) {
  MciRig r;
  // At half speed 1000 ms of clock move the position by 500, and the later 200 ms by another 100,
  // which gives the 600 after the stop.
  r.mci->setRate(0.5);
  r.mci->Command(u"play");
  r.host.advance(1000);
  r.mci->Command(u"pause");
  EXPECT_EQ(r.mci->Mode(), MciMode::Paused);
  r.host.advance(1000);
  EXPECT_EQ(r.mci->Position(), 500);
  r.mci->Command(u"play");  // goes on from there
  r.host.advance(200);
  r.mci->Command(u"stop");
  EXPECT_EQ(r.mci->Position(), 600);
  r.mci->setFrom(2000);
  r.mci->Command(u"seek");
  EXPECT_EQ(r.mci->Position(), 2000);
  // From serves one command only: the first seek used up the 2000, so this one goes to the start.
  r.mci->Command(u"seek");
  EXPECT_EQ(r.mci->Position(), 0);
  EXPECT_TRUE(r.done.empty());  // Notify off: no Done at all
}

TEST(SimMci, RecordingOnAWaveAudioDeviceGrowsWithTheClock) {
  sim::SimHost host;
  auto mci = host.Media().CreateMci();
  mci->setDeviceType(u"WaveAudio");
  mci->setFileName(u"\\Recorder.wav");  // no such file: a recorder needs none
  mci->Command(u"open");
  EXPECT_EQ(mci->Error(), 0);
  EXPECT_EQ(mci->Length(), 0);
  mci->Command(u"record");
  EXPECT_EQ(mci->Mode(), MciMode::Recording);
  // While recording, the length grows by one millisecond for each millisecond of clock time.
  host.advance(1200);
  EXPECT_EQ(mci->Length(), 1200);
  mci->Command(u"stop");
  host.advance(1000);
  EXPECT_EQ(mci->Length(), 1200);
  // A second recording is added to the first: 1200 + 300 = 1500. The 1000 ms that passed while
  // stopped are not counted.
  mci->Command(u"record");
  host.advance(300);
  mci->Command(u"stop");
  EXPECT_EQ(mci->Length(), 1500);

  // A recording longer than the capture can keep is lost at its stop.
  host.captureRoomMs = 2000;
  // The 1500 ms already held and 600 more make 2100, over the room of 2000. The stop then drops
  // the whole sound, the earlier part included, and does not cut it down to fit.
  mci->Command(u"record");
  host.advance(600);
  mci->Command(u"stop");
  EXPECT_EQ(mci->Error(), media::mcierr::OutOfMemory);
  EXPECT_EQ(mci->Length(), 0);
  EXPECT_EQ(mci->Mode(), MciMode::Stopped);

  // The file has a length and the device opens it, so the error below comes from recording on a
  // video device and not from a failed open.
  auto video = host.Media().CreateMci();
  host.setMediaLength(u"a.mpg", 1);
  video->setDeviceType(u"MPEGVideo");
  video->setFileName(u"a.mpg");
  video->Command(u"open");
  video->Command(u"record");
  EXPECT_EQ(video->Error(), media::mcierr::UnsupportedFunction);
  EXPECT_EQ(host.mcis().size(), 2u);
}

TEST(SimSounds, ANewSoundCutsTheOldAMissingOneCutsNothing) {
  sim::SimHost host;
  host.setMediaLength(u"\\Sound\\Right.wav", 1.0);
  host.setMediaLength(u"\\Sound\\Wrong.wav", 0.5);
  media::SoundPlayer& s = host.Media().Sounds();
  s.Play(u"\\Sound\\Right.wav");
  host.advance(300);
  EXPECT_EQ(host.sounds().playing(), u"\\Sound\\Right.wav");
  // A sound that is not found leaves the current one playing, though the request is still logged.
  s.Play(u"\\Sound\\Missing.wav");
  EXPECT_EQ(host.sounds().playing(), u"\\Sound\\Right.wav");
  s.Play(u"\\Sound\\Wrong.wav");
  // The second sound starts at 300 and lasts 500 ms, so it still plays at 799 and is over at 800.
  host.advance(499);
  EXPECT_EQ(host.sounds().playing(), u"\\Sound\\Wrong.wav");
  host.advance(1);
  EXPECT_EQ(host.sounds().playing(), u"");
  s.Play(u"\\Sound\\Right.wav");
  s.Stop();
  EXPECT_EQ(host.sounds().playing(), u"");
  // Only the explicit Stop is counted, neither the sound cut by a new one nor the one that ran
  // out.
  EXPECT_EQ(host.sounds().stops(), 1);
  // The log holds all four Play calls in order, the missing file among them, so index 1 is the
  // failed request and index 2 the one made at 300 ms.
  const auto& req = host.sounds().requests();
  ASSERT_EQ(req.size(), 4u);
  EXPECT_EQ(req[1].path, u"\\Sound\\Missing.wav");
  EXPECT_FALSE(req[1].found);
  EXPECT_EQ(req[2].time, 300);
  EXPECT_EQ(host.sounds().paths()[3], u"\\Sound\\Right.wav");
}

// A temp folder as the program folder, for files the engines write.
struct ProgramFolder {
  std::string path;
  // This is initialised before the constructor's body sets the new path, so it holds the old one
  // for the destructor to put back.
  platform::Str previous = platform::sys::AppPath();
  ProgramFolder() : path(sample::MakeScratchFolder("sim-test").string()) {
    platform::sys::SetAppPath(platform::FromUtf8(path));
  }
  ~ProgramFolder() {
    // The path is put back before the folder is removed, so the program path does not name a
    // deleted folder.
    platform::sys::SetAppPath(previous);
    std::filesystem::remove_all(path);
  }
  std::string Read(const std::string& name) const {
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string, which the size check in the test then catches.
    std::ifstream in(path + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST(SimCapture, RecordsOnTheVirtualClockAndSavesAWav) {
  sim::SimHost host;
  ProgramFolder folder;
  auto cap = host.Media().CreateCapture();
  EXPECT_EQ(cap->ModeWord(), u"not ready");
  ASSERT_TRUE(cap->Open());
  ASSERT_TRUE(cap->SetFormat(16, 8000, 1));
  EXPECT_EQ(cap->PositionMs(), 0);
  ASSERT_TRUE(cap->Record());
  host.advance(750);
  EXPECT_EQ(cap->ModeWord(), u"recording");
  EXPECT_EQ(cap->LengthMs(), 750);
  EXPECT_FALSE(cap->SetFormat(8, 8000, 1));  // not while recording
  cap->Stop();
  host.advance(100);
  EXPECT_EQ(cap->LengthMs(), 750);
  EXPECT_EQ(cap->PositionMs(), 750);
  // 8000 samples a second of 2 bytes each for 750 ms make 12000 bytes.
  EXPECT_EQ(cap->LengthBytes(), 8000 * 2 * 750 / 1000);
  // Playback starts 250 ms in: 100 ms later it is at 350, and 400 more bring it to exactly 750,
  // where it stops by itself.
  EXPECT_TRUE(cap->Play(250));
  host.advance(100);
  EXPECT_EQ(cap->ModeWord(), u"playing");
  EXPECT_EQ(cap->PositionMs(), 350);
  host.advance(400);
  EXPECT_EQ(cap->ModeWord(), u"stopped");
  EXPECT_EQ(cap->PositionMs(), 750);

  ASSERT_TRUE(cap->Save(u"\\take1.wav"));
  const std::string wav = folder.Read("take1.wav");
  // A WAV header of 44 bytes comes before the 12000 bytes of sound.
  ASSERT_EQ(wav.size(), 44u + 12000u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Bytes 4 to 7 hold the RIFF size, so the format words begin at offset 8.
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav, sim::SimCapture::WavBytes(16, 8000, 1, 12000));
  EXPECT_EQ(host.captures()[0]->saved(), (std::vector<Str>{u"\\take1.wav"}));
  // A folder that is not there makes Save return false; it is not created on the way.
  EXPECT_FALSE(cap->Save(u"\\NoSuchFolder\\x\\take2.wav"));
}

TEST(SimCapture, CanBeMadeUnavailable) {
  sim::SimHost host;
  host.captureAvailable = false;
  auto cap = host.Media().CreateCapture();
  EXPECT_FALSE(cap->Open());
  EXPECT_FALSE(cap->IsOpen());
  EXPECT_FALSE(cap->Record());
  EXPECT_EQ(cap->ModeWord(), u"not ready");
  // The recorder device of engine 2 fails with the number the real one
  // gives without an input device.
  auto mci = host.Media().CreateMci();
  mci->setDeviceType(u"WaveAudio");
  mci->Command(u"open");
  EXPECT_EQ(mci->Error(), media::mcierr::WaveInputsUnsuitable);
  EXPECT_EQ(mci->Mode(), media::MciMode::NotOpen);
  EXPECT_EQ(mci->ErrorMessage(), media::MciErrorText(media::mcierr::WaveInputsUnsuitable));
}

// The one format rule of every capture device, the real one's included.
TEST(CaptureFormat, TheDevicesTakeWhatTheyAllRecordAndKeepTheirsOnceInUse) {
  struct Case {
    media::CaptureFormat wanted;
    bool inUse;  // recording, or holding sound
    bool taken;
  };
  const media::CaptureFormat now{16, 11025, 1};
  // The limits themselves are taken, 8000 and 48000 Hz, and one step beyond them, 7999 and 48001,
  // is refused, as are 24 bits and 0 or 3 channels. Once in use, only the format equal to the
  // current one passes, so 8 bits is refused there although it is a valid format.
  const Case cases[] = {
      {{8, 8000, 1}, false, true},    {{16, 48000, 2}, false, true},  {{24, 11025, 1}, false, false},
      {{16, 7999, 1}, false, false},  {{16, 48001, 1}, false, false}, {{16, 11025, 3}, false, false},
      {{16, 11025, 0}, false, false}, {{16, 11025, 1}, true, true},   {{8, 11025, 1}, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(media::TakesFormat(now, c.wanted, c.inUse), c.taken)
        << c.wanted.bitsPerSample << " bits " << c.wanted.samplesPerSec << " Hz " << c.wanted.channels << " ch"
        << (c.inUse ? ", in use" : "");
  sim::SimHost host;
  auto cap = host.Media().CreateCapture();
  ASSERT_TRUE(cap->Open());
  // The same rule is now checked through a device, to show that the simulated capture follows it.
  EXPECT_FALSE(cap->SetFormat(24, 11025, 1));
  ASSERT_TRUE(cap->SetFormat(16, 11025, 1));
  ASSERT_TRUE(cap->Record());
  host.advance(100);
  cap->Stop();
  EXPECT_FALSE(cap->SetFormat(8, 11025, 1)) << "the capture holds sound in its format";
  EXPECT_TRUE(cap->SetFormat(16, 11025, 1));
}

TEST(SimMedia, ObjectsOutlivingTheHostAreHarmless) {
  // Declared outside the block, the player is still alive when the host is destroyed.
  std::unique_ptr<media::MediaPlayer> p;
  {
    sim::SimHost host;
    host.setMediaLength(u"a.mp3", 5);
    p = host.Media().CreatePlayer();
    p->setURL(u"a.mp3");
    host.advance(1000);
  }
  // With its clock gone, the player keeps the position it had when the host ended: 1000 ms, or 1.0
  // s.
  EXPECT_DOUBLE_EQ(p->CurrentPosition(), 1.0);
  // Neither this call nor the destruction after it may reach for the host; the test passes by
  // getting through both.
  p->Pause();
  p.reset();
}

}  // namespace
