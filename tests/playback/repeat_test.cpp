// Reading a sentence, the sentence-end poller, the repeat counts and the
// pause codes of the screens.
#include <cmath>

#include "playback/intervals.h"
#include "playback_fixture.h"

namespace playback {
namespace {

using platform::media::PlayState;
using testing::PlaybackFixture;

// --- the pause codes ---------------------------------------------------------

TEST(IntervalCodes, EachCodeGivesItsPause) {
  struct Case {
    double code, readInterval;
    int expected;
  };
  const Case cases[] = {
      // Fixed codes are their own pause, whatever the sentence.
      {10, 2500, 10}, {1000, 2500, 1000}, {2000, 2500, 2000}, {3000, 2500, 3000}, {5000, 2500, 5000},
      {10000, 2500, 10000}, {20000, 2500, 20000}, {30000, 2500, 30000}, {60000, 2500, 60000},
      // A sentence from 1.25 s to 3.75 s is 2500 ms long.
      {70000, 2500, 1250}, {80000, 2500, 2500}, {90000, 2500, 3750}, {100000, 2500, 5000}, {110000, 2500, 7500},
      // Halves go to the even neighbour.
      {70000, 2501, 1250}, {70000, 2503, 1252}, {90000, 1001, 1502},
      // A sentence without length still gets a pause that fires.
      {70000, 0, 10}, {110000, -400, 10}, {80000, 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "code " << c.code << ", length " << c.readInterval);
    EXPECT_EQ(IntervalOfCode(c.code, c.readInterval), c.expected);
  }
  EXPECT_EQ(IntervalOfCode(1500, 2500), std::nullopt);
  EXPECT_EQ(IntervalOfCode(0, 2500), std::nullopt);
}

TEST(IntervalCodes, SentenceLengthIsCappedAtTwentySeconds) {
  EXPECT_EQ(SentenceLength(10, 35, false), 20000);
  EXPECT_EQ(SentenceLength(1.25, 3.75, false), 2500);
  EXPECT_EQ(SentenceLength(1250, 3750, true), 2500);  // the backup engine counts milliseconds already
  EXPECT_EQ(IntervalOfCode(110000, SentenceLength(10, 35, false)), 60000);
  EXPECT_EQ(IntervalOfCode(80000, SentenceLength(10, 35, false)), 20000);
}

class RepeatTest : public PlaybackFixture {
 protected:
  bool AnyFollowUpArmed() const {
    for (int mode = 1; mode <= 12; ++mode)
      if (const platform::ui::Timer* t = w->repeat.FollowUpTimer(mode); t && t->Armed()) return true;
    return false;
  }
};

TEST_F(RepeatTest, ShowingASentenceSetsEveryScreensPauseAndMark) {
  w->Timer3Interval = 90000;   // sentence study
  w->Timer5Interval = 10;      // whole text
  w->Timer12Interval = 60000;  // mini window
  w->RecordInterval = 70000;   // word-sentence link
  w->Timer4Interval = 1500;    // no code: keeps what it had
  w->repeat.Timer4.setInterval(777);
  Sentence(1.25, 3.75);
  EXPECT_EQ(w->ReadInterval, 2500);
  EXPECT_EQ(w->repeat.Timer3.Interval(), 3750);
  EXPECT_TRUE(w->repeat.SenReadTimeSet[11].Checked());
  EXPECT_EQ(w->repeat.Timer5.Interval(), 10);
  EXPECT_TRUE(w->repeat.AllReadTimeSet[0].Checked());
  EXPECT_EQ(w->repeat.Timer12.Interval(), 60000);
  EXPECT_EQ(w->repeat.RecordSenRepeatTimer().Interval(), 1250);
  EXPECT_EQ(w->repeat.Timer4.Interval(), 777);
  for (int k = 0; k < 14; ++k) EXPECT_FALSE(w->repeat.WriteReadTimeSet[k].Checked()) << k;
  // Setting the pauses arms nothing.
  EXPECT_FALSE(w->repeat.Timer3.Armed());
  EXPECT_FALSE(w->repeat.ReadTimer.Armed());

  // A sentence that ends where it starts repeats after 10 ms rather than never.
  Sentence(2, 2);
  EXPECT_EQ(w->repeat.Timer3.Interval(), 10);
  EXPECT_EQ(w->repeat.RecordSenRepeatTimer().Interval(), 10);
}

TEST_F(RepeatTest, PickingAPauseStoresItsCodeAndMarksOnlyThatItem) {
  Sentence(1, 3);
  host.pick(w->repeat.OrderReadTimeSet[3]);
  host.pick(w->repeat.OrderReadTimeSet[12]);
  EXPECT_EQ(w->Timer9Interval, 100000);
  EXPECT_EQ(w->repeat.Timer9.Interval(), 4000);
  for (int k = 0; k < 14; ++k) EXPECT_EQ(w->repeat.OrderReadTimeSet[k].Checked(), k == 12) << k;
}

TEST_F(RepeatTest, PickingACountSetsTheScreensCountAndMarksOnlyThatItem) {
  struct Case {
    int screen, item, count;
    app::Setting app::MainWindow::*holder;
  } cases[] = {
      {2, 0, 0, &app::MainWindow::SenReadCount},     {2, 4, 5, &app::MainWindow::SenReadCount},
      {4, 7, 20, &app::MainWindow::WriteReadCount},  {11, 5, 8, &app::MainWindow::BackReadCount},
      {12, 6, 10, &app::MainWindow::MiniReadCount},  {6, 2, 2, &app::MainWindow::RecordReadCount},
  };
  for (const Case& c : cases) {
    auto& menu = *w->settingsMenus.CountMenu(c.screen);
    host.pick(menu[c.item]);
    EXPECT_EQ((*w).*(c.holder), c.count) << "screen " << c.screen;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(menu[k].Checked(), k == c.item) << "screen " << c.screen << " item " << k;
  }
}

TEST_F(RepeatTest, ACountLoweredDuringTheCycleEndsItAtTheNextDecision) {
  StartStudyReadings(5);
  host.advance(600);  // the first reading is over, the second under way
  host.pick(w->settingsMenus.SenModeReadSet[2]);  // "2次"
  host.advance(5000);
  EXPECT_EQ(PlayStarts(), (std::vector<std::int64_t>{0, 520}));
  EXPECT_EQ(w->CurrentReadCount, 2);
}

TEST_F(RepeatTest, AWordIsPronouncedJustAfterTheHandlerThatAskedForIt) {
  find::One<platform::ui::Label>(w->Form1, u"WordEnglishTextLabel").setCaption(u"Apple");
  host.setMediaLength(u"\\Word\\A\\Apple.wav", 0.8);
  Touch(u"\\Word\\A\\Apple.wav");
  w->repeat.ReadWord();
  EXPECT_TRUE(w->engine.WordPlayer() == nullptr || w->engine.WordPlayer()->URL().empty());
  host.advance(10);
  ASSERT_NE(w->engine.WordPlayer(), nullptr);
  EXPECT_EQ(w->engine.WordPlayer()->URL(), u"\\Word\\A\\Apple.wav");
  EXPECT_FALSE(w->repeat.WordSoundTimer().Enabled());
}

TEST_F(RepeatTest, AReadingEndsAtTheFirstPollPastItsEnd) {
  w->ModeIndex = 2;
  w->SenReadCount = 1;
  w->repeat.SenPlayCommand_Click();
  EXPECT_TRUE(Playing());
  EXPECT_EQ(AB().ForeColor(), kPlayingMark);
  host.advance(500);  // the poll at 500 ms reads exactly 1.5 s: not past the end
  EXPECT_TRUE(Playing());
  EXPECT_EQ(w->CurrentReadCount, 0);
  host.advance(10);
  EXPECT_EQ(Main().playState(), PlayState::Paused);
  EXPECT_NEAR(Main().CurrentPosition(), 1.501, 1e-9);  // the sound itself stopped 1 ms past S2
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_TRUE(w->repeat.Timer3.Armed());
  EXPECT_EQ(AB().ForeColor(), kStoppedMark);
  EXPECT_EQ(AB().Caption(), u"A-B");
  // The video bar offers play again, whatever the screen.
  EXPECT_TRUE(find::Find<platform::ui::Button>(w->Form1, u"VideoReadCommand")->Visible());
  EXPECT_FALSE(find::Find<platform::ui::Button>(w->Form1, u"VideoPauseCommand")->Visible());
}

TEST_F(RepeatTest, ThreeReadingsWithoutPauseThenSilence) {
  StartStudyReadings(3);
  host.advance(5000);
  // Each reading ends at the poll 510 ms after its start; the next starts 10 ms later.
  EXPECT_EQ(PlayStarts(), (std::vector<std::int64_t>{0, 520, 1040}));
  EXPECT_EQ(w->CurrentReadCount, 3);
  EXPECT_EQ(Main().playState(), PlayState::Paused);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_FALSE(AnyFollowUpArmed());
}

TEST_F(RepeatTest, AutomaticAdvanceAfterTheLastReadingAndItsPause) {
  w->ModeIndex = 2;
  w->SenReadCount = 1;
  w->PlayMode = 1;
  w->Timer3Interval = 5000;
  Sentence(1.0, 1.5);
  std::vector<std::int64_t> next, lessonEnd;
  w->repeat.SenNextCommand_Click = [&] { next.push_back(host.now()); };
  w->repeat.SenBegainCommand_Click = [&] { lessonEnd.push_back(host.now()); };
  RecordPlayStarts();
  w->repeat.SenPlaySound();
  host.advance(5509);
  EXPECT_TRUE(next.empty());
  host.advance(1);
  EXPECT_EQ(next, std::vector<std::int64_t>{5510});
  EXPECT_EQ(PlayStarts(), std::vector<std::int64_t>{0});  // five seconds of silence, one reading

  // At the last sentence the lesson-end action comes instead.
  w->CurrentSenIndex = 5;
  w->repeat.SenPlaySound();
  host.advance(6000);
  EXPECT_EQ(lessonEnd.size(), 1u);
  EXPECT_EQ(next.size(), 1u);
}

TEST_F(RepeatTest, CountZeroReadsOnlyOnTheReadButtonAndNeverMovesOn) {
  w->ModeIndex = 2;
  w->SenReadCount = 0;
  w->PlayMode = 1;
  int moves = 0;
  w->repeat.SenNextCommand_Click = [&] { ++moves; };
  w->repeat.SenPlaySound();
  host.advance(1000);
  EXPECT_NE(Main().playState(), PlayState::Playing);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  w->repeat.SenPlayCommand_Click();
  host.advance(3000);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_EQ(moves, 0);
}

TEST_F(RepeatTest, ScreensWithoutFollowUpReadOnceOrNever) {
  struct Case {
    int mode;
    bool readsOnArrival;
  };
  for (const Case c : {Case{3, true}, Case{5, true}, Case{9, false}}) {
    SCOPED_TRACE(c.mode);
    w->ModeIndex = c.mode;
    w->CurrentReadCount = 7;
    w->repeat.SenPlaySound();
    EXPECT_EQ(Playing(), c.readsOnArrival);
    if (!c.readsOnArrival) w->repeat.SenPlayCommand_Click();  // the read button always reads
    host.advance(2000);
    EXPECT_EQ(w->CurrentReadCount, 1);
    EXPECT_EQ(Main().playState(), PlayState::Paused);
    EXPECT_FALSE(AnyFollowUpArmed());
  }
}

TEST_F(RepeatTest, EachScreenRepeatsByItsOwnCountAndTimer) {
  struct Case {
    int mode;
    app::Setting app::MainWindow::*count;
    app::Setting app::MainWindow::*code;
  };
  const Case cases[] = {
      {4, &app::MainWindow::WriteReadCount, &app::MainWindow::Timer4Interval},
      {7, &app::MainWindow::PenReadCount, &app::MainWindow::Timer7Interval},
      {8, &app::MainWindow::ClickReadCount, &app::MainWindow::Timer6Interval},
      {10, &app::MainWindow::OrderReadCount, &app::MainWindow::Timer9Interval},
      {11, &app::MainWindow::BackReadCount, &app::MainWindow::Timer10Interval},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    w->ModeIndex = c.mode;
    (*w).*(c.count) = 2;
    (*w).*(c.code) = 1000;
    Sentence(1.0, 1.5);
    w->repeat.SenPlaySound();
    host.advance(1509);
    EXPECT_FALSE(Playing());  // the pause after the first reading
    host.advance(1);
    EXPECT_TRUE(Playing());
    host.advance(5000);
    EXPECT_EQ(w->CurrentReadCount, 2);
    EXPECT_FALSE(Playing());
  }
}

TEST_F(RepeatTest, TheScreenCurrentAtTheEndChoosesTheFollowUp) {
  w->ModeIndex = 2;
  w->repeat.SenPlayCommand_Click();
  w->ModeIndex = 11;
  host.advance(510);
  EXPECT_TRUE(w->repeat.Timer10.Armed());
  EXPECT_FALSE(w->repeat.Timer3.Armed());
}

TEST_F(RepeatTest, ANewReadingOrAPauseCancelsThePendingRepeat) {
  w->ModeIndex = 2;
  w->SenReadCount = 3;
  w->Timer3Interval = 3000;
  Sentence(1.0, 1.5);
  w->repeat.SenPlaySound();
  host.advance(600);
  ASSERT_TRUE(w->repeat.Timer3.Armed());
  w->engine.VoicePause();
  EXPECT_FALSE(w->repeat.Timer3.Armed());
  w->repeat.Timer3.setEnabled(true);
  w->repeat.SenPlayCommand_Click();  // starts the series again
  EXPECT_FALSE(w->repeat.Timer3.Armed());
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());
}

TEST_F(RepeatTest, ASentenceEndingBeyondTheMediaEndsWithIt) {
  w->ModeIndex = 2;
  w->SenReadCount = 1;
  w->Timer3Interval = 5000;
  for (bool backup : {false, true}) {
    SCOPED_TRACE(backup ? "backup engine" : "default engine");
    if (backup) {
      w->engineChoice.Option3.setValue(true);
      OpenMedia();
    }
    Sentence(59.0, 75.0);  // the media is 60 s long
    w->repeat.SenPlaySound();
    host.advance(1010);
    EXPECT_EQ(w->CurrentReadCount, 1);
    EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
    EXPECT_TRUE(w->repeat.Timer3.Armed());
  }
}

TEST_F(RepeatTest, UnderTheBackupEngineTimesAreMillisecondsAlready) {
  w->engineChoice.Option3.setValue(true);
  OpenMedia();
  w->Timer3Interval = 80000;
  Sentence(1.25, 3.75);
  EXPECT_EQ(w->ReadInterval, 2500);
  EXPECT_EQ(w->repeat.Timer3.Interval(), 2500);
  // A reading ends at the first poll past S2, in milliseconds.
  w->ModeIndex = 7;
  w->repeat.SenPlayCommand_Click();
  host.advance(2500);
  EXPECT_TRUE(w->repeat.ReadTimer.Enabled());
  host.advance(10);
  EXPECT_EQ(w->PlayerPosition, 3760);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_TRUE(w->repeat.Timer7.Armed());
}

// The backup engine gives up on a reading (a broken stream, a stall that no
// restart mends): the reading stops, nothing counts it or starts it again,
// and the learner is told, rather than watching "playing" for ever.
TEST_F(RepeatTest, ABackupEngineThatGivesUpStopsTheReadingAndSaysSo) {
  w->engineChoice.Option3.setValue(true);
  OpenMedia();
  w->ModeIndex = 2;
  w->SenReadCount = 3;
  w->Timer3Interval = 10;
  Sentence(1.25, 3.75);
  w->repeat.SenPlaySound();
  host.advance(500);
  auto* mci = dynamic_cast<sim::SimMci*>(w->engine.MMControl2());
  ASSERT_NE(mci, nullptr);
  ASSERT_EQ(mci->Mode(), platform::media::MciMode::Playing);
  mci->failPlay();
  host.advance(0);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_EQ(w->reading.ABReadCommand.ForeColor(), kStoppedMark);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text,
            u"备用发音引擎无法继续播放，朗读已停止。您可以再试一次，或在“选择发音引擎”中改用默认引擎。");
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  host.advance(10000);
  EXPECT_EQ(mci->Mode(), platform::media::MciMode::Stopped);
  EXPECT_EQ(w->CurrentReadCount, 0);
  EXPECT_FALSE(w->repeat.Timer3.Armed());
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  // A new reading plays again.
  w->repeat.SenPlayCommand_Click();
  host.advance(2600);
  EXPECT_EQ(w->CurrentReadCount, 1);
}

TEST_F(RepeatTest, AnEndTimeThatIsNoNumberEndsAtTheFirstPoll) {
  w->ModeIndex = 8;
  w->repeat.SenPlayCommand_Click();
  w->S2 = std::nan("");
  host.advance(10);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_TRUE(w->repeat.Timer6.Armed());
}

}  // namespace
}  // namespace playback
