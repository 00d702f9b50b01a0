// The mini window's word tooltip: its three parts side by side, its place at
// the pointer kept on the screen only at the right, its scale, and parking.
#include "words_fixture.h"

namespace words::testing {
namespace {

class WordTipTest : public WordsFixture {
 protected:
  void SetUp() override {
    WordsFixture::SetUp();
    Dict(u"$study[ˈstʌdi]v. 学习；研究$");
    host.cursor = {3000, 2000};
  }
  WordTip& tip() { return w->words.Form3; }
  void Scale(int dpi) {
    w->DPI = dpi;
    w->DpiRatio = 96.0 / dpi;
  }
  // Where the phonetic and the meaning start and how wide the tooltip is.
  struct Places {
    double phonetic, meaning, width;
  };
  // The tooltip scales once, as it first loads: one window per scale.
  void ExpectSideBySide(int dpi, Places at) {
    Scale(dpi);
    const double r = w->DpiRatio;
    Look(u"studies");
    tip().FillAndShow();
    EXPECT_EQ(tip().Label1.Caption(), u"study");
    EXPECT_EQ(tip().Label2.Caption(), u"[ˈstʌdi]");
    EXPECT_EQ(tip().Label3.Caption(), u"v. 学习；研究");
    EXPECT_DOUBLE_EQ(tip().Label2.Left(), at.phonetic);
    EXPECT_DOUBLE_EQ(tip().Label3.Left(), at.meaning);
    EXPECT_DOUBLE_EQ(tip().Width(), at.width);
    EXPECT_DOUBLE_EQ(tip().Shape1.Width(), tip().Width());
    EXPECT_DOUBLE_EQ(tip().Shape1.Height(), tip().Height());
    // Fonts and design places follow the scale once, at the load.
    EXPECT_DOUBLE_EQ(tip().Label1.Left(), 135 * r);
    EXPECT_DOUBLE_EQ(tip().Label1.font().size, 12 * r);
    EXPECT_EQ(tip().Label1.font().name, u"Times New Roman");
    EXPECT_DOUBLE_EQ(tip().Label2.font().size, 9.75 * r);
    EXPECT_EQ(tip().Label2.font().name, u"pron");
    EXPECT_DOUBLE_EQ(tip().Label3.font().size, 9 * r);
    // Below and right of the pointer; on top, owned by the main window.
    EXPECT_DOUBLE_EQ(tip().Left(), 3000 + 150 * r);
    EXPECT_DOUBLE_EQ(tip().Top(), 2000 + 150 * r);
    EXPECT_TRUE(tip().Visible());
    EXPECT_TRUE(tip().AlwaysOnTop());
    EXPECT_EQ(tip().Owner(), &w->Form1);
  }
};

// The places by the test host's measuring rule (hosts/sim/measure.h: a
// narrow character is half the font size × 20 twips, a Chinese one or "；"
// the whole): "study" in 12 pt is 600 wide from 135; "[ˈstʌdi]" in 9.75 pt
// is 780; "v. 学习；研究" in 9 pt is 270 + 900; 60 between the parts and after
// the last. At 120 dpi every font size, place and gap is 0.8 of that.
TEST_F(WordTipTest, TheWordItsPhoneticAndItsMeaningStandSideBySide) { ExpectSideBySide(96, {795, 1635, 2865}); }
TEST_F(WordTipTest, At120DotsPerInchEverySizeAndGapIsScaled) { ExpectSideBySide(120, {636, 1308, 2292}); }

TEST_F(WordTipTest, NearTheRightEdgeItEndsAtTheScreensEdgeButItMayLeaveAtTheBottom) {
  host.cursor = {host.screen.width - 100, host.screen.height - 50};
  Look(u"study");
  tip().FillAndShow();
  EXPECT_DOUBLE_EQ(tip().Left() + tip().Width(), host.screen.width);
  EXPECT_DOUBLE_EQ(tip().Top(), host.screen.height - 50 + 150);
}

TEST_F(WordTipTest, AMissAndAnEmptyPhoneticStillFillIt) {
  Look(u"zzz");
  tip().FillAndShow();
  EXPECT_EQ(tip().Label2.Caption(), u"[]");
  EXPECT_EQ(tip().Label3.Caption(), Meaning());
}

TEST_F(WordTipTest, TheSameWordAgainMovesItToTheNewPointerAndParkingLiftsItAway) {
  Look(u"study");
  tip().FillAndShow();
  const double width = tip().Width();
  host.cursor = {6000, 4000};
  tip().FillAndShow();
  EXPECT_DOUBLE_EQ(tip().Width(), width);
  EXPECT_DOUBLE_EQ(tip().Left(), 6150);
  tip().Park();
  EXPECT_DOUBLE_EQ(tip().Top(), -480);
  EXPECT_DOUBLE_EQ(tip().Left(), 6150);
  // A click that hit no word shows it again as it was.
  tip().ShowAsItWas();
  EXPECT_DOUBLE_EQ(tip().Top(), -480);
  EXPECT_EQ(tip().Label1.Caption(), u"study");
}

TEST_F(WordTipTest, TheProgramsExitUnloadsIt) {
  Look(u"study");
  tip().FillAndShow();
  w->startup.ExitCommand_Click();
  EXPECT_FALSE(tip().Loaded());
}

}  // namespace
}  // namespace words::testing
