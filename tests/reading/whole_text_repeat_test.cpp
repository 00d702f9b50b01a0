// The whole-text follow-up: repeats with their pause, the text kept in
// view after each reading, and resuming a paused whole-lesson reading.
#include "reading_fixture.h"

namespace reading::testing {
namespace {

class WholeTextRepeatTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->AllReadCount = 0;  // opening reads nothing
    Write(1, lesson::testing::Numbered(40));
    Open(1);
    host.advance(0);
    ASSERT_GT(C(), 2 * V());
  }
  void ShowSentence(int s) {
    w->CurrentSenIndex = s;
    w->lessons.ShowSentence();
  }
  double BoundaryBottom() {
    const Label& l = L(w->SenWordOffset);
    return l.Top() + CanvasTop() + l.Height();
  }
  bool Playing() { return w->engine.MainPlayer()->playState() == platform::media::PlayState::Playing; }
};

TEST_F(WholeTextRepeatTest, ASentenceBelowTheViewBringsTheTextUpByHalfAViewOrToItsEnd) {
  const double half = std::floor(std::round(V()) / 2);
  rd().AllWordMainPicture.setTop(0);
  int s = 1;
  while (BoundaryBottom() <= V()) ShowSentence(++s);
  rd().AllKeepInView();
  EXPECT_EQ(CanvasTop(), -half);
  EXPECT_GT(ThumbTop(), 255);

  // Near the end: the text's end comes to the view's bottom, the thumb to 100 %.
  rd().AllWordMainPicture.setTop(V() - C() + half - 1);
  ShowSentence(40);
  rd().AllKeepInView();
  EXPECT_EQ(CanvasTop(), V() - C());
  EXPECT_EQ(ThumbTop(), ThumbEnd());

  // A sentence inside the view or above it moves nothing: the text never goes down.
  for (int at : {1, 20}) {
    rd().AllWordMainPicture.setTop(-3000);
    ShowSentence(at);
    if (BoundaryBottom() > V()) continue;
    rd().AllKeepInView();
    EXPECT_EQ(CanvasTop(), -3000) << at;
  }
}

TEST_F(WholeTextRepeatTest, EveryReadingOfACountOfThreeIsFollowedUpAndTheScreenStays) {
  w->AllReadCount = 3;
  w->Timer5Interval = 1000;
  host.pick(w->repeat.AllReadTimeSet[1]);  // 1 s, at once
  ShowSentence(5);
  rd().AllWordMainPicture.setTop(0);
  int starts = 0;
  // Sentence 5 runs from 5 s to 6 s; three readings with a 1 s pause between.
  w->repeat.SenPlayCommand_Click();
  for (int t = 0; t < 8000; t += 10) {
    const bool was = Playing();
    host.advance(10);
    if (!was && Playing()) ++starts;
  }
  EXPECT_EQ(starts, 2);  // the two repeats after the first reading
  EXPECT_EQ(w->CurrentReadCount, 3);
  EXPECT_EQ(w->CurrentSenIndex, 5);
  EXPECT_FALSE(Playing());
}

TEST_F(WholeTextRepeatTest, ResumingAPauseTakenWhileTheFollowUpWaitedGoesOnWithTheNextSentence) {
  w->AllReadCount = 1;
  w->Timer5Interval = 3000;
  host.pick(w->repeat.AllReadTimeSet[3]);
  host.pick(w->wholeLesson.AllReadLesson);
  host.advance(1100);  // sentence 1 (1 s to 2 s) read; the 3 s pause runs
  ASSERT_EQ(w->CurrentSenIndex, 1);
  ASSERT_TRUE(w->repeat.Timer5.Enabled());
  host.pick(w->wholeLesson.PauseReadLesson);
  host.advance(10000);
  host.pick(w->wholeLesson.PauseReadLesson);
  EXPECT_EQ(w->wholeLesson.PauseReadLesson.Caption(), u"暂停朗读");
  EXPECT_EQ(w->CurrentSenIndex, 2);
  // Sentence 2 plays and stops at its own end, 3 s, not beyond.
  host.advance(1500);
  EXPECT_FALSE(Playing());
  EXPECT_NEAR(w->engine.MainPlayer()->CurrentPosition(), 3.0, 0.05);
}

}  // namespace
}  // namespace reading::testing
