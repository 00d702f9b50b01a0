// Whole-text scrolling by the buttons, the keys and the thumb.
#include "reading_fixture.h"

namespace reading::testing {
namespace {

class WholeTextScrollTest : public ReadingFixture {
 protected:
  void SetUp() override {
    ReadingFixture::SetUp();
    w->CloseWord = 1;
    Write(1, lesson::testing::Numbered(60));
    Open(1);
    ASSERT_GT(C(), V() + 1000);
    ASSERT_TRUE(rd().AllWordMoveImage.Visible());
  }
  double Range() { return C() - V(); }
};

TEST_F(WholeTextScrollTest, StepsUpStopAtTheTop) {
  struct Case {
    double from, to;
  };
  for (const Case c : {Case{0, 0}, Case{-300, 0}, Case{-500, 0}, Case{-900, -400}}) {
    rd().AllWordMainPicture.setTop(c.from);
    rd().AllWordUpCommand_Click();
    EXPECT_EQ(CanvasTop(), c.to) << c.from;
  }
  EXPECT_EQ(ThumbTop(), 255 + std::floor(100 * 400 / Range()) * (ThumbEnd() - 255) / 100);
}

TEST_F(WholeTextScrollTest, StepsDownStopWithTheCanvasBottomOnTheViewBottom) {
  struct Case {
    double below, to;  // canvas below the view before the step; Top after it, from the end
  };
  for (const Case c : {Case{300, 0}, Case{500, 0}, Case{501, 1}, Case{0, 0}}) {
    rd().AllWordMainPicture.setTop(V() - C() + c.below);
    rd().AllWordDownCommand_Click();
    EXPECT_EQ(CanvasTop(), V() - C() + c.to) << c.below;
  }
  EXPECT_EQ(ThumbTop(), ThumbEnd());
}

TEST_F(WholeTextScrollTest, UpAndDownKeysStepAnyKeyPlacesTheThumb) {
  host.focus(rd().Combo2);
  host.keyDown(w->Form1, 40, 0);
  EXPECT_EQ(CanvasTop(), -500);
  host.keyDown(w->Form1, 40, 0);
  host.keyDown(w->Form1, 38, 0);
  EXPECT_EQ(CanvasTop(), -500);
  // Another key moves no text but puts the thumb back by the rule.
  rd().AllWordMoveImage.setTop(2000);
  host.keyDown(w->Form1, 65, 0);
  EXPECT_EQ(CanvasTop(), -500);
  EXPECT_EQ(ThumbTop(), 255 + std::floor(100 * 500 / Range()) * (ThumbEnd() - 255) / 100);
}

TEST_F(WholeTextScrollTest, ThumbRuleTakesTheWholePercent) {
  // C - V = 1000 and the canvas at -333: P = 33.
  rd().AllWordMainPicture.setHeight(V() + 1000);
  rd().AllWordMainPicture.setTop(-333);
  rd().SetAllThumb();
  EXPECT_EQ(ThumbTop(), 255 + 33 * (ThumbEnd() - 255) / 100);
}

TEST_F(WholeTextScrollTest, ThumbDragIsClampedToTheTrackAndMovesTheCanvasByWholePercents) {
  auto& thumb = rd().AllWordMoveImage;
  auto drag = [&](int button, double dy) {
    rd().AllWordMoveImage_MouseDown(0, 100);
    rd().AllWordMoveImage_MouseMove(button, 100 + dy);
  };
  drag(1, 1000);
  EXPECT_EQ(ThumbTop(), 1255);
  const double track = ThumbEnd() - 255;
  EXPECT_EQ(CanvasTop(), std::floor(100 * 1000 / track) * -Range() / 100);
  // Above the track: the top, and the canvas at 0.
  drag(1, -5000);
  EXPECT_EQ(ThumbTop(), 255);
  EXPECT_EQ(CanvasTop(), 0);
  // Below: the thumb's bottom on the down button, the canvas at its end.
  drag(1, 20000);
  EXPECT_EQ(ThumbTop() + thumb.Height(), w->layout.AllWordDownCommand.Top());
  EXPECT_EQ(CanvasTop(), -Range());
  // The right button, or two buttons, move nothing.
  for (int button : {2, 3}) {
    drag(button, -3000);
    EXPECT_EQ(CanvasTop(), -Range()) << button;
  }
}

TEST_F(WholeTextScrollTest, KeysDoNothingWhileTheTextFitsTheView) {
  Write(2, lesson::testing::Numbered(2));
  Open(2);
  ASSERT_FALSE(rd().AllWordMoveImage.Visible());
  rd().AllWordMoveImage.setTop(900);
  rd().AllWordKeyScroll(40);
  EXPECT_EQ(CanvasTop(), 0);
  EXPECT_EQ(ThumbTop(), 900);
}

}  // namespace
}  // namespace reading::testing
