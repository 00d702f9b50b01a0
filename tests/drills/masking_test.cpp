// The masking drill: the sub-modes' covers, what a click on each part of a
// row does in each sub-mode, hover reading, the right-click look-up, and the
// view's scrolling.
#include <algorithm>
#include <cmath>

#include "drills_fixture.h"

namespace drills::testing {
namespace {

using lesson::testing::Numbered;
using platform::media::PlayState;
using platform::ui::Image;
using platform::ui::PictureBox;

class MaskingTest : public DrillsFixture {
 protected:
  void OpenMasking(int mode, const std::vector<Sen>& sentences) {
    w->PointMode = mode;
    Write(1, sentences);
    w->ModeIndex = 3;
    Open(1);
    w->screens.ModeSelect();
    w->layout.NormalCommand_Click();  // the scroll bar's places
    host.advance(2000);  // the arrival reading is over
    host.sounds().clear();
  }
  void OpenMasking(int mode) { OpenMasking(mode, Numbered(8)); }
  bool englishCovered(int i) { return dr().Text2[i].ForeColor() != dr().Text2[0].ForeColor(); }
  bool chineseCovered(int i) { return dr().ChineseTextLabel[i].ForeColor() != dr().ChineseTextLabel[0].ForeColor(); }
  bool reading() { return w->engine.MainPlayer()->playState() == PlayState::Playing; }
  void Stop() {
    w->engine.VoicePause();
    w->repeat.ReadTimer.setEnabled(false);
  }
  // x of the k-th character (0-based) of row i's English, in the box.
  double CharX(int i, int k) { return k * dr().Text2[i].font().size * 10 + 1; }
};

TEST_F(MaskingTest, EachSubModeCoversItsSidesAndTheHintLineSaysSo) {
  const struct {
    int mode;
    bool chinese, english;
    const char16_t* hint;
  } cases[] = {{1, true, false, u"点击遮挡的中文可显示或隐藏，按重置恢复界面"},
               {2, false, true, u"点击遮挡的英文可显示或隐藏，按重置恢复界面"},
               {3, true, true, u"点击喇叭图标朗读句子，点击遮挡的英文和中文可显示或隐藏"}};
  OpenMasking(1);
  host.click(dr().Text2[2]);  // a reveal that the switch loses
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    host.pick(w->settingsMenus.RSW[c.mode == 1 ? 1 : c.mode == 2 ? 0 : 2]);
    EXPECT_EQ(w->PointMode, c.mode);
    EXPECT_EQ(dr().TextModeHintLabel.Caption(), c.hint);
    for (int i = 1; i <= 8; ++i) {
      EXPECT_EQ(chineseCovered(i), c.chinese) << i;
      EXPECT_EQ(englishCovered(i), c.english) << i;
    }
    EXPECT_EQ(dr().Text2[1].BackColor(), c.english ? platform::ui::RGB(240, 240, 240) : platform::ui::kWhite);
  }
}

TEST_F(MaskingTest, AClickOnEachSideActsAsItsSubModeSays) {
  const struct {
    int mode;
    bool englishToggles, englishReads, chineseToggles;
  } cases[] = {{1, false, true, true}, {2, true, false, false}, {3, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    OpenMasking(c.mode);
    const bool english = englishCovered(3), chinese = chineseCovered(4);
    host.click(dr().Text2[3]);
    EXPECT_EQ(englishCovered(3) != english, c.englishToggles);
    EXPECT_EQ(w->CurrentSenIndex, 3);
    EXPECT_EQ(reading(), c.englishReads);
    EXPECT_EQ(host.sounds().paths().size(), c.englishToggles ? 2u : 0u);
    Stop();
    host.sounds().clear();
    host.click(dr().ChineseTextLabel[4]);
    EXPECT_EQ(chineseCovered(4) != chinese, c.chineseToggles);
    EXPECT_EQ(w->CurrentSenIndex, 3);  // the Chinese never moves the sentence
    EXPECT_FALSE(reading());
    EXPECT_EQ(host.sounds().paths().size(), c.chineseToggles ? 2u : 0u);
    EXPECT_TRUE(w->drills.Combo1.HasFocus());
  }
}

TEST_F(MaskingTest, HoverReadsACoveredRowOnceOnEntryInTheListeningSubModeOnly) {
  OpenMasking(3);
  host.mouseMove(dr().Text2[2], 0, 0, 100, 100);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(reading());
  Stop();
  host.mouseMove(dr().ChinesePointLabel[2], 0, 0, 100, 100);  // the same row
  EXPECT_FALSE(reading());
  host.mouseMove(dr().ChineseTextLabel[3], 0, 0, 100, 100);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_TRUE(reading());
  Stop();
  host.mouseMove(dr().Text2[2], 0, 0, 100, 100);  // back: read again
  EXPECT_TRUE(reading());
  Stop();
  host.click(dr().Text2[5]);  // revealed
  host.mouseMove(dr().Text2[5], 0, 0, 100, 100);
  EXPECT_FALSE(reading());

  host.pick(w->settingsMenus.RSW[0]);  // another sub-mode: no hover reading
  host.mouseMove(dr().Text2[6], 0, 0, 100, 100);
  EXPECT_EQ(w->CurrentSenIndex, 5);
  EXPECT_FALSE(reading());
}

TEST_F(MaskingTest, ARightClickLooksUpTheWordUnderThePointerAndLeavesTheCover) {
  OpenMasking(2, {Sen(u"Tom has a big red ball."), Sen(u"Next one.", u"中文", u"3", u"4")});
  const struct {
    int charIndex;
    const char16_t* word;
  } cases[] = {
      {0, u"Tom"},   // the sentence's first letter
      {10, u"big"},  // a word's first letter: that word, not the one before
      {12, u"big"},  // its last letter
      {7, u"has"},   // the space after a word: the word before it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charIndex);
    host.rightClick(dr().Text2[1], CharX(1, c.charIndex), 100);
    EXPECT_EQ(currentWord(), c.word);
    EXPECT_EQ(dr().WordKindLabel.Caption(), u"用户指定");
    EXPECT_TRUE(w->words.WordPicture.Visible());
    EXPECT_TRUE(englishCovered(1));
    EXPECT_TRUE(host.sounds().paths().empty());
  }
  host.rightClick(dr().Text2[2], CharX(2, 1), 100);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_EQ(currentWord(), u"Next");
}

TEST_F(MaskingTest, ResetCoversEverythingAgainAndScrollsToTheTopKeepingTheSentence) {
  OpenMasking(2, Numbered(60));
  host.click(dr().Text2[1]);
  host.click(dr().Text2[3]);
  host.click(w->layout.DownCommand);
  ASSERT_LT(dr().MainPicture.Top(), 0);
  host.click(dr().ResetCommand);
  EXPECT_TRUE(englishCovered(1));
  EXPECT_TRUE(englishCovered(3));
  EXPECT_EQ(dr().MainPicture.Top(), 0);
  EXPECT_EQ(dr().MoveImage.Top(), 255);
  EXPECT_EQ(w->CurrentSenIndex, 3);
}

TEST_F(MaskingTest, TheButtonsAndArrowKeysScrollByFiveHundredWithinTheContent) {
  OpenMasking(1, Numbered(60));
  PictureBox& content = dr().MainPicture;
  const double hv = dr().TextPicture.Height(), hc = content.Height();
  ASSERT_GT(hc, hv + 2000);
  const struct {
    double top;
    bool down;
    double expected;
  } steps[] = {
      {-300, false, 0},                    // not +200
      {-1300, false, -800},
      {hv - hc + 300, true, hv - hc},      // 300 left below: to the bottom
      {hv - hc + 500, true, hv - hc},      // exactly 500 left
      {hv - hc + 501, true, hv - hc + 1},
  };
  for (const auto& s : steps) {
    content.setTop(s.top);
    host.click(s.down ? w->layout.DownCommand : w->layout.UpCommand);
    EXPECT_NEAR(content.Top(), s.expected, 1e-6) << s.top;
    EXPECT_TRUE(dr().Combo1.HasFocus());
  }
  // The keys reach the sink after the window; any other key only places the thumb.
  content.setTop(-1000);
  host.focus(dr().Combo1);
  Key(40);
  EXPECT_EQ(content.Top(), -1500);
  Key(38);
  Key(38);
  EXPECT_EQ(content.Top(), -500);
}

TEST_F(MaskingTest, TheThumbStandsAtTheWholePercentScrolledAndDraggingItScrolls) {
  OpenMasking(1, Numbered(60));
  PictureBox& content = dr().MainPicture;
  const double range = content.Height() - dr().TextPicture.Height();
  const double track = w->layout.DownCommand.Top() - w->layout.UpCommand.Top() - dr().MoveImage.Height() - 255;
  content.setTop(-0.379 * range - 500);
  host.click(w->layout.UpCommand);  // 37.9 percent
  EXPECT_NEAR(dr().MoveImage.Top(), 37 * track / 100 + 255, 1e-2);

  Image& thumb = dr().MoveImage;
  host.mouseDown(thumb, 1, 0, 100, 100);
  host.mouseMove(thumb, 1, 0, 100, -10000);  // above the up button
  EXPECT_EQ(thumb.Top(), 255);
  EXPECT_EQ(content.Top(), 0);
  host.mouseMove(thumb, 1, 0, 100, 100000);  // onto the down button
  EXPECT_EQ(thumb.Top() + thumb.Height(), w->layout.DownCommand.Top());
  EXPECT_NEAR(content.Top(), -range, 1e-6);
  host.mouseMove(thumb, 2, 0, 100, -10000);  // not the left button: nothing
  EXPECT_NEAR(content.Top(), -range, 1e-6);
}

TEST_F(MaskingTest, AThumbTrackWithNoRoomLeftMovesNothingBehindTheView) {
  OpenMasking(1, Numbered(60));
  PictureBox& content = dr().MainPicture;
  Image& thumb = dr().MoveImage;
  // A window so low that the thumb fills the track between its stops.
  w->layout.UpCommand.setTop(100);
  w->layout.DownCommand.setTop(100 + thumb.Height() + 255);
  content.setTop(-1000);
  host.mouseDown(thumb, 1, 0, 100, 100);
  host.mouseMove(thumb, 1, 0, 100, 200);
  EXPECT_EQ(content.Top(), -1000);
  EXPECT_EQ(thumb.Top() + thumb.Height(), w->layout.DownCommand.Top());
}

TEST_F(MaskingTest, ContentThatFitsHasNoBarAndTheKeysDoNothing) {
  OpenMasking(1, Numbered(2));
  EXPECT_FALSE(dr().MoveImage.Visible());
  host.focus(dr().Combo1);
  Key(40);
  EXPECT_EQ(dr().MainPicture.Top(), 0);
  dr().TextSen();
  EXPECT_EQ(dr().MainPicture.Top(), 0);
}

// The box over a row's English may lay its rows further apart than the
// label does (a font's leading): the Chinese and its cover then start below
// the box, never under it; without leading the rows stand as the label
// leaves them.
TEST_F(MaskingTest, TheChineseCoverStartsBelowTheBoxOverTheEnglishHoweverItsRowsAreSpaced) {
  Str longer;
  for (int k = 0; k < 8; ++k) longer += u"The old cat sat quietly on the warm mat by the door. ";
  const std::vector<Sen> sentences = {Sen(longer, u"猫坐着。", u"1", u"2"), Sen(u"A dog ran.", u"狗跑了。", u"2", u"3")};
  for (const double leading : {0.0, 15.0}) {
    SCOPED_TRACE(leading);
    host.boxRowLeading = leading;
    OpenMasking(1, sentences);
    const double row = dr().EnglishTextLabel[0].Height();
    for (int i = 1; i <= 2; ++i) {
      const auto& en = dr().EnglishTextLabel[i];
      const auto& box = dr().Text2[i];
      const auto& cover = dr().ChinesePointLabel[i];
      const int rows = static_cast<int>(std::lround(en.Height() / row));
      if (i == 1) { ASSERT_GE(rows, 3) << "the first sentence takes several rows"; }
      EXPECT_EQ(box.RowsLeading(rows), rows * leading);
      const double shown = en.Height() + rows * leading;  // as the box shows its rows
      EXPECT_GE(cover.Top(), box.Top() + shown) << "row " << i;
      EXPECT_EQ(dr().ChineseTextLabel[i].Top(), en.Top() + shown + 60) << "row " << i;
    }
  }
}

TEST_F(MaskingTest, ASentenceChangeElsewhereCentresTheListAndAClickOnItDoesNot) {
  OpenMasking(1, Numbered(60));
  host.click(dr().Text2[5]);
  EXPECT_EQ(dr().MainPicture.Top(), 0);
  w->ModeIndex = 2;
  w->screens.ModeSelect();
  w->CurrentSenIndex = 60;
  ls().ShowSentence();
  EXPECT_NEAR(dr().MainPicture.Top(), dr().TextPicture.Height() - dr().MainPicture.Height(), 1e-6);
}

}  // namespace
}  // namespace drills::testing
