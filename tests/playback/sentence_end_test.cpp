// The end of a reading on the default engine: the player is told S2 and stops
// the sound just past it, while ReadTimer's poll still decides what the end
// means (the count, the pause, the follow-up) exactly as before.
#include <cmath>
#include <functional>
#include <optional>

#include "playback_fixture.h"

namespace playback {
namespace {

using platform::media::PlayState;
using testing::PlaybackFixture;

class SentenceEndTest : public PlaybackFixture {};

constexpr double kOneMs = 0.001;  // of media at normal speed

TEST_F(SentenceEndTest, TheSoundStopsJustPastTheEndAndThePollDecidesAsBefore) {
  StartStudyReadings(2);
  host.advance(10);  // the first poll arms the end on both players
  EXPECT_EQ(Main().PauseAt(), 1.5);
  EXPECT_EQ(Preview().PauseAt(), 1.5);
  host.advance(490);
  EXPECT_TRUE(Playing());
  host.advance(1);  // the first millisecond past S2
  EXPECT_EQ(Main().playState(), PlayState::Paused);
  EXPECT_NEAR(Main().CurrentPosition(), 1.5 + kOneMs, 1e-9);
  EXPECT_NEAR(Preview().CurrentPosition(), 1.5 + kOneMs, 1e-9);
  // Nothing is decided until the poll: no count, no follow-up yet.
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());
  EXPECT_FALSE(w->repeat.Timer3.Armed());
  host.advance(9);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_TRUE(w->repeat.Timer3.Armed());
  EXPECT_NEAR(Main().CurrentPosition(), 1.5 + kOneMs, 1e-9);
  // The second reading and its end keep the poll's rhythm.
  host.advance(5000);
  EXPECT_EQ(PlayStarts(), (std::vector<std::int64_t>{0, 520}));
  EXPECT_EQ(w->CurrentReadCount, 2);
  EXPECT_NEAR(Main().CurrentPosition(), 1.5 + kOneMs, 1e-9);
  EXPECT_LT(Main().PauseAt(), 0);
}

// What the learner or the program does in the middle of a reading (at 1.2 s):
// the armed end is cleared by a pause, a seek and a play, armed again by the
// next poll while ReadTimer still watches, and moved by a speed change or a
// new S2. `stop` is where the sound stops (just past it), or none when it
// must not stop by itself.
TEST_F(SentenceEndTest, WhatHappensMidReadingClearsOrMovesTheEnd) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::optional<double> stop;
    double perMs;  // media per millisecond once acted
    int count;     // readings counted after the sound stopped
  };
  const Case cases[] = {
      {"a seek back to S1 plays the sentence again", [&] { w->engine.VoiceSetPosition(); }, 1.5, kOneMs, 1},
      {"slow speed moves the moment, not the place", [&] { w->engine.SetPlayerRate(0.5); }, 1.5, kOneMs / 2, 1},
      {"an end moved later", [&] { w->S2 = 2.0; }, 2.0, kOneMs, 1},
      {"the learner's pause holds where it is",
       [&] { w->engine.VoicePause(); }, std::nullopt, 0, 0},
      {"the learner's stop", [&] {
         w->repeat.ReadTimer.setEnabled(false);
         w->engine.VoicePause();
       }, std::nullopt, 0, 0},
      {"playing on past the end (the video bar)", [&] {
         w->repeat.ReadTimer.setEnabled(false);
         w->engine.VoicePlay();
       }, std::nullopt, kOneMs, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w->engine.SetPlayerRate(1.0);
    w->CurrentReadCount = 0;
    Sentence(1.0, 1.5);
    w->ModeIndex = 3;  // reads once, no follow-up
    w->repeat.SenPlayCommand_Click();
    host.advance(200);
    ASSERT_EQ(Main().PauseAt(), 1.5);
    c.act();
    host.advance(5);  // between two polls: what the action itself did
    if (!c.stop) {
      EXPECT_LT(Main().PauseAt(), 0);
    }
    host.advance(3000);
    if (c.stop) {
      EXPECT_EQ(Main().playState(), PlayState::Paused);
      EXPECT_GT(Main().CurrentPosition(), *c.stop);
      EXPECT_LE(Main().CurrentPosition(), *c.stop + c.perMs + 1e-9);
    } else if (c.perMs > 0) {
      EXPECT_TRUE(Playing());
      EXPECT_GT(Main().CurrentPosition(), 4.0);
    } else {
      EXPECT_EQ(Main().playState(), PlayState::Paused);
      EXPECT_NEAR(Main().CurrentPosition(), 1.2, 1e-9);
    }
    EXPECT_EQ(w->CurrentReadCount, c.count);
    // Once ReadTimer no longer watches, nothing is left armed. (While it
    // watches a paused reading it arms the end again, to no effect until a
    // play, which clears it and is armed anew by the next poll.)
    if (!w->repeat.ReadTimer.Enabled()) {
      EXPECT_LT(Main().PauseAt(), 0);
    }
    w->engine.VoicePause();
    w->repeat.ReadTimer.setEnabled(false);
  }
}

// A pause inside a sentence with ReadTimer left on (whole-lesson reading),
// then play again: the poll arms the end anew and the sound stops there.
TEST_F(SentenceEndTest, AResumedReadingStopsAtTheEndAgain) {
  w->ModeIndex = 3;
  Sentence(1.0, 1.5);
  w->repeat.SenPlayCommand_Click();
  host.advance(200);
  w->engine.VoicePause();
  host.advance(1000);
  EXPECT_NEAR(Main().CurrentPosition(), 1.2, 1e-9);
  EXPECT_EQ(w->CurrentReadCount, 0);
  w->engine.VoicePlay();
  EXPECT_LT(Main().PauseAt(), 0);  // Play clears it...
  host.advance(10);
  EXPECT_EQ(Main().PauseAt(), 1.5);  // ...and the next poll arms it again
  host.advance(1000);
  EXPECT_EQ(Main().playState(), PlayState::Paused);
  EXPECT_NEAR(Main().CurrentPosition(), 1.5 + kOneMs, 1e-9);
  EXPECT_EQ(w->CurrentReadCount, 1);
}

// Ends the engine cannot or need not take: an end beyond the media is the
// media's own end; an end that is no number is the poll's at once.
TEST_F(SentenceEndTest, EndsBeyondTheMediaOrNoNumberAreLeftToThePoll) {
  w->ModeIndex = 3;
  Sentence(59.0, 75.0);  // the media is 60 s long
  w->repeat.SenPlayCommand_Click();
  host.advance(10);
  host.advance(1000);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_NEAR(Main().CurrentPosition(), 60.0, 1e-9);

  Sentence(1.0, 1.5);
  w->repeat.SenPlayCommand_Click();
  w->S2 = std::nan("");
  host.advance(10);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_LT(Main().PauseAt(), 0);
}

}  // namespace
}  // namespace playback
