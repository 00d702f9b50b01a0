// A-B repeat on the sentence-study screen: the button's captions and colour,
// the tip, and the span it makes the poller repeat.
#include "../lesson/open_fixture.h"
#include "playback/engine.h"

namespace playback {
namespace {

using lesson::testing::OpenFixture;
using lesson::testing::Sen;
using platform::media::PlayState;

class ABRepeatTest : public OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    w->ModeIndex = 2;
    w->SenReadCount = 0;  // arriving reads nothing: the button starts out stopped
    w->Timer3Interval = 10;
    Write(1, {Sen(u"A long sentence.", u"长句", u"1", u"5"), Sen(u"Next one.", u"下一句", u"6", u"7")});
    Open(1);
    host.advance(0);
    w->SenReadCount = 3;
  }
  platform::ui::Button& AB() { return w->reading.ABReadCommand; }
  platform::ui::PictureBox& Tip() { return w->abRepeat.ABReadTip; }
  Str TipText() { return w->abRepeat.ABTipLabel.Caption(); }
  void Press() { host.mouseDown(AB(), platform::ui::kLeftButton, 0, 10, 10); }
  void Hover() { host.mouseMove(AB(), 0, 0, 10, 10); }
  double Position() { return w->engine.MainPlayer()->CurrentPosition(); }
  bool Playing() { return w->engine.MainPlayer()->playState() == PlayState::Playing; }
};

TEST_F(ABRepeatTest, PressWhileNothingPlaysOnlyExplains) {
  const double s1 = w->S1, s2 = w->S2;
  Press();
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"请在朗读状态下使用A-B复读功能");
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  EXPECT_EQ(w->ABState, 0);
  EXPECT_EQ(w->S1, s1);
  EXPECT_EQ(w->S2, s2);
  EXPECT_EQ(AB().Caption(), u"A-B");
  Hover();  // nothing to prepare either
  EXPECT_EQ(AB().Caption(), u"A-B");
  EXPECT_FALSE(Tip().Visible());
}

TEST_F(ABRepeatTest, MarksASpanRepeatsItAndResetsToTheSentence) {
  w->repeat.SenPlayCommand_Click();
  host.advance(1000);  // at 2 s
  Hover();
  EXPECT_EQ(AB().Caption(), u"开始点");
  EXPECT_TRUE(Tip().Visible());
  EXPECT_EQ(TipText(), u"点击选取朗读开始点");

  Press();
  EXPECT_EQ(w->ABState, 1);
  EXPECT_EQ(AB().Caption(), u"结束点");
  EXPECT_NEAR(w->S1, 2.0, 0.001);
  EXPECT_EQ(TipText(), u"点击选取朗读结束点");
  EXPECT_DOUBLE_EQ(Tip().Width(), w->abRepeat.ABTipLabel.Width() + 150);

  host.advance(1000);  // at 3 s
  Press();
  EXPECT_EQ(w->ABState, 2);
  EXPECT_EQ(AB().Caption(), u"重置");
  EXPECT_NEAR(w->S2, 3.0, 0.001);
  EXPECT_EQ(TipText(), u"点击“朗读”可进行A-B复读，点击“重置”恢复整句朗读");

  // The poller ends the reading at B at once and the repeats start at A;
  // the pauses between them keep the span and the playing colour.
  host.advance(15);
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_EQ(AB().Caption(), u"重置");
  EXPECT_EQ(AB().ForeColor(), kPlayingMark);
  host.advance(20);
  EXPECT_TRUE(Playing());
  EXPECT_NEAR(Position(), 2.0, 0.05);
  host.advance(3000);
  EXPECT_EQ(w->CurrentReadCount, 3);
  EXPECT_FALSE(Playing());
  EXPECT_NEAR(Position(), 3.0, 0.05);
  EXPECT_EQ(AB().Caption(), u"重置");

  // The third press: the sentence's own span back, the button stopped.
  Press();
  EXPECT_EQ(w->ABState, 0);
  EXPECT_EQ(AB().Caption(), u"开始点");
  EXPECT_EQ(AB().ForeColor(), kStoppedMark);
  EXPECT_EQ(w->S1, 1);
  EXPECT_EQ(w->S2, 5);
  EXPECT_EQ(TipText(), u"点击选取朗读开始点");
  // Until the next play a press only explains.
  Press();
  EXPECT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(w->ABState, 0);
}

TEST_F(ABRepeatTest, SentenceEndWithOnlyAKeepsAAndTheNextPressSetsB) {
  w->SenReadCount = 2;
  w->repeat.SenPlayCommand_Click();
  host.advance(3000);  // at 4 s
  Press();
  ASSERT_NEAR(w->S1, 4.0, 0.001);
  host.advance(1015);  // the sentence's own end passes at 5 s
  EXPECT_EQ(AB().Caption(), u"A-B");
  EXPECT_EQ(AB().ForeColor(), kStoppedMark);
  EXPECT_EQ(w->ABState, 1);
  host.advance(20);  // the repeat starts at A and shows playing again
  EXPECT_NEAR(Position(), 4.0, 0.05);
  EXPECT_EQ(AB().ForeColor(), kPlayingMark);
  Hover();
  EXPECT_EQ(AB().Caption(), u"开始点");
  EXPECT_EQ(TipText(), u"点击选取朗读结束点");
  host.advance(500);
  Press();
  EXPECT_EQ(w->ABState, 2);
  EXPECT_EQ(AB().Caption(), u"重置");
  EXPECT_NEAR(w->S2, 4.5, 0.05);
}

TEST_F(ABRepeatTest, ResetRestoresTheRecordsTimesInTheEnginesUnit) {
  struct Case {
    bool backup;
    double s1, s2;
  };
  for (const Case c : {Case{false, 1, 5}, Case{true, 1000, 5000}}) {
    SCOPED_TRACE(c.backup ? "backup engine" : "default engine");
    w->engineChoice.Option3.setValue(c.backup);
    w->engineChoice.Option4.setValue(!c.backup);
    AB().setCaption(u"重置");
    AB().setForeColor(kPlayingMark);
    w->ABState = 2;
    w->S1 = 2.5;
    w->S2 = 3.5;
    Press();
    EXPECT_EQ(w->ABState, 0);
    EXPECT_EQ(w->S1, c.s1);
    EXPECT_EQ(w->S2, c.s2);
  }
}

TEST_F(ABRepeatTest, MovingToAnotherSentenceClearsTheSpan) {
  w->repeat.SenPlayCommand_Click();
  host.advance(500);
  Press();
  host.advance(500);
  Press();
  ASSERT_EQ(AB().Caption(), u"重置");
  w->lessons.SenNextCommand_Click();
  EXPECT_EQ(w->ABState, 0);
  EXPECT_EQ(AB().Caption(), u"A-B");
  EXPECT_FALSE(Tip().Visible());
  EXPECT_EQ(w->S1, 6);
  EXPECT_EQ(w->S2, 7);
}

}  // namespace
}  // namespace playback
