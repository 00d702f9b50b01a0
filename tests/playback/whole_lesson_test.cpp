// Reading the whole lesson aloud: start, stop, pause and resume, and the
// captions of the two whole-text menu items that carry its state.
#include "../lesson/open_fixture.h"

namespace playback {
namespace {

using lesson::testing::Numbered;
using lesson::testing::OpenFixture;
using platform::media::PlayState;

class WholeLessonTest : public OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    w->ModeIndex = 1;
    w->AllReadCount = 1;
    w->Timer5Interval = 10;  // no pause between readings
  }
  // Sentence k of Numbered() runs from k s to k + 1 s. Arriving at the
  // sentence reads nothing, so that every reading heard is the whole-lesson
  // reading's.
  void OpenNumbered(int count, int at = 1) {
    const app::Setting readings = w->AllReadCount;
    w->AllReadCount = 0;
    Write(1, Numbered(count));
    Open(1, at);
    host.advance(0);
    w->AllReadCount = readings;
  }
  platform::ui::Menu& All() { return w->wholeLesson.AllReadLesson; }
  platform::ui::Menu& Pause() { return w->wholeLesson.PauseReadLesson; }
  double Position() { return w->engine.MainPlayer()->CurrentPosition(); }
  bool Playing() { return w->engine.MainPlayer()->playState() == PlayState::Playing; }
  void ExpectOff() {
    EXPECT_EQ(All().Caption(), u"全文朗读");
    EXPECT_EQ(Pause().Caption(), u"暂停朗读");
    EXPECT_FALSE(Pause().Enabled());
  }
};

TEST_F(WholeLessonTest, ReadsFromTheFirstSentenceToTheLastThenTurnsOff) {
  OpenNumbered(3, 2);
  ExpectOff();
  w->reading.AllWordMainPicture.setTop(-900);
  ASSERT_TRUE(host.pick(All()));
  EXPECT_EQ(All().Caption(), u"停止朗读");
  EXPECT_EQ(Pause().Caption(), u"暂停朗读");
  EXPECT_TRUE(Pause().Enabled());
  // Sentence 1 from its start, whichever sentence was current; the view at its top.
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_TRUE(Playing());
  EXPECT_DOUBLE_EQ(Position(), 1.0);
  EXPECT_EQ(w->reading.AllWordMainPicture.Top(), 0);
  EXPECT_EQ(w->reading.AllWordMoveImage.Top(), 255);

  host.advance(1100);  // sentence 1 ends at 2 s, the next starts 10 ms later
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(All().Caption(), u"停止朗读");
  host.advance(1000);
  // At the last sentence the reading is over, but the sentence is still read.
  EXPECT_EQ(w->CurrentSenIndex, 3);
  ExpectOff();
  EXPECT_TRUE(Playing());
  host.advance(2000);
  EXPECT_FALSE(Playing());
  EXPECT_NEAR(Position(), 4.0, 0.05);
  EXPECT_EQ(w->CurrentSenIndex, 3);
}

TEST_F(WholeLessonTest, StopWhilePausedShowsSentenceOneAndPlaysNothing) {
  OpenNumbered(3);
  host.pick(All());
  host.advance(1500);  // into sentence 2
  ASSERT_EQ(w->CurrentSenIndex, 2);
  host.pick(Pause());
  EXPECT_EQ(Pause().Caption(), u"继续朗读");
  EXPECT_FALSE(Playing());

  host.pick(All());
  ExpectOff();
  EXPECT_EQ(w->CurrentSenIndex, 1);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(w->drills.SenLine[i].Visible()) << i;
  // The media stands past sentence 1's end: still nothing may play or move on.
  host.advance(10000);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
}

TEST_F(WholeLessonTest, PauseInsideASentenceResumesWhereItStopped) {
  OpenNumbered(3);
  host.pick(All());
  host.advance(400);
  host.pick(Pause());
  const double at = Position();
  host.advance(5000);
  EXPECT_DOUBLE_EQ(Position(), at);
  host.pick(Pause());
  EXPECT_EQ(Pause().Caption(), u"暂停朗读");
  EXPECT_TRUE(Playing());
  EXPECT_DOUBLE_EQ(Position(), at);
  host.advance(700);  // the rest of sentence 1, then sentence 2
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_NEAR(Position(), 2.1, 0.05);
}

// A pause that falls between two readings: the poller is already off, so
// playing on would run past the sentence's end with nothing to stop it.
TEST_F(WholeLessonTest, ResumeBetweenTwoReadingsReadsTheSentenceAgainKeepingTheCount) {
  w->AllReadCount = 2;
  w->Timer5Interval = 2000;
  OpenNumbered(3);
  host.pick(All());
  host.advance(1500);  // reading 1 of sentence 1 ended at 2 s; the pause before reading 2 runs
  ASSERT_EQ(w->CurrentReadCount, 1);
  host.pick(Pause());
  host.advance(5000);
  host.pick(Pause());
  EXPECT_TRUE(Playing());
  EXPECT_DOUBLE_EQ(Position(), 1.0);
  EXPECT_EQ(w->CurrentReadCount, 1);
  host.advance(1100);  // reading 2 ends at 2 s and stops there
  EXPECT_FALSE(Playing());
  EXPECT_NEAR(Position(), 2.0, 0.05);
  EXPECT_EQ(w->CurrentReadCount, 2);
  host.advance(2000);  // then, after the pause, sentence 2
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(Playing());
}

TEST_F(WholeLessonTest, ResumeAfterTheLastReadingOfASentenceGoesOnToTheNext) {
  w->Timer5Interval = 3000;
  OpenNumbered(3);
  host.pick(All());
  host.advance(1500);  // sentence 1 read once: the pause before sentence 2 runs
  ASSERT_EQ(w->CurrentReadCount, 1);
  host.pick(Pause());
  host.advance(5000);
  host.pick(Pause());
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(Playing());
  EXPECT_DOUBLE_EQ(Position(), 2.0);
  host.advance(1100);
  EXPECT_FALSE(Playing());
  EXPECT_NEAR(Position(), 3.0, 0.05);
}

TEST_F(WholeLessonTest, OneSentenceLessonTurnsOffAtTheFirstFollowUpAndStillReadsItsCount) {
  w->AllReadCount = 3;
  OpenNumbered(1);
  std::vector<std::int64_t> starts;
  w->engine.MainPlayer()->PlayStateChange = [&](int state) {
    if (state == static_cast<int>(PlayState::Playing)) starts.push_back(host.now());
  };
  host.pick(All());
  host.advance(1020);  // the first reading ended and its follow-up ran
  ExpectOff();
  host.advance(5000);
  EXPECT_EQ(w->CurrentReadCount, 3);
  EXPECT_EQ(starts.size(), 3u);
  EXPECT_FALSE(Playing());
}

}  // namespace
}  // namespace playback
