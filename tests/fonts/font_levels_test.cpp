// The four font-size levels and their menu items: the state each start
// begins in, the bounds the items keep, the levels' independence and the
// size of one step at two display scales.
#include "fonts_fixture.h"

namespace fonts::testing {
namespace {

struct Group {
  const char16_t* big;
  const char16_t* small;
  int app::MainWindow::*level;
};
const Group kGroups[] = {{u"BigFont", u"SmallFont", &app::MainWindow::AllFontLevel},
                         {u"SenBigFont", u"SenSmallFont", &app::MainWindow::SenFontLevel},
                         {u"MiniBigFont", u"MiniSmallFont", &app::MainWindow::MiniFontLevel},
                         {u"VideoSetBig", u"VideoSetSmall", &app::MainWindow::VideoFontLevel}};

class FontLevelsTest : public FontsFixture {
 protected:
  void SetUp() override {
    FontsFixture::SetUp();
    Lesson(1, {{u"The *cat sat on the mat."}, {u"A dog ran."}});
    StartOn(1);
  }
  // Levels and item states of every group, as one comparable row.
  std::vector<int> State() {
    std::vector<int> out;
    for (const Group& g : kGroups)
      out.insert(out.end(), {w.get()->*g.level, Item(g.big).Enabled(), Item(g.small).Enabled()});
    return out;
  }
};

TEST_F(FontLevelsTest, EveryStartBeginsAtLevelZeroWithOnlyEnlargeEnabled) {
  const std::vector<int> fresh = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
  EXPECT_EQ(State(), fresh);
  for (const Group& g : kGroups) {
    EXPECT_EQ(Item(g.big).Caption(), u"放大字体");
    EXPECT_EQ(Item(g.small).Caption(), u"缩小字体");
    Click(g.big, 3);
  }
  Restart();
  EXPECT_EQ(State(), fresh);
}

TEST_F(FontLevelsTest, EachLevelRunsZeroToSevenAndTheOthersStayPut) {
  for (const Group& g : kGroups) {
    SCOPED_TRACE(platform::ToUtf8(g.big));
    Restart();
    const std::vector<int> others = State();
    Click(g.big);
    EXPECT_EQ(w.get()->*g.level, 1);
    EXPECT_TRUE(Item(g.small).Enabled());
    Click(g.big, 5);
    EXPECT_TRUE(Item(g.big).Enabled());
    Click(g.big);
    EXPECT_EQ(w.get()->*g.level, 7);
    EXPECT_FALSE(Item(g.big).Enabled());
    EXPECT_TRUE(Item(g.small).Enabled());
    Click(g.small);
    EXPECT_EQ(w.get()->*g.level, 6);
    EXPECT_TRUE(Item(g.big).Enabled());
    EXPECT_TRUE(Item(g.small).Enabled());
    Click(g.small, 5);
    EXPECT_EQ(w.get()->*g.level, 1);
    Click(g.small);
    EXPECT_EQ(w.get()->*g.level, 0);
    EXPECT_FALSE(Item(g.small).Enabled());
    EXPECT_TRUE(Item(g.big).Enabled());
    // A level that went up and back down leaves every group as it found it;
    // one step up leaves the other groups alone.
    EXPECT_EQ(State(), others);
    Click(g.big);
    std::vector<int> expected = others;
    const size_t at = static_cast<size_t>(&g - kGroups) * 3;
    expected[at] = 1;
    expected[at + 2] = 1;
    EXPECT_EQ(State(), expected);
  }
}

TEST_F(FontLevelsTest, OneStepIsThreePointsTimesTheScale) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    StartOn(1, dpi);
    // DpiRatio is single precision, as the layouts keep it.
    const double step = 3 * w->DpiRatio;
    EXPECT_NEAR(step, dpi == 96 ? 3 : 2.4, 1e-6);
    struct Case {
      const char16_t* big;
      const char16_t* small;
      Control* label;
    };
    const Case cases[] = {{u"BigFont", u"SmallFont", &w->reading.AllWordTextLabel[1]},
                          {u"BigFont", u"SmallFont", &w->drills.EnglishTextLabel[1]},
                          {u"SenBigFont", u"SenSmallFont", &w->reading.SenChineseLabel},
                          {u"MiniBigFont", u"MiniSmallFont", &w->reading.MiniEnglishTextLabel},
                          {u"VideoSetBig", u"VideoSetSmall", &w->video.VideoChineseLabel}};
    for (const Case& c : cases) {
      const double base = Size(*c.label);
      Click(c.big);
      EXPECT_NEAR(Size(*c.label), base + step, 1e-9) << platform::ToUtf8(c.big);
      Click(c.small);
      EXPECT_NEAR(Size(*c.label), base, 1e-9) << platform::ToUtf8(c.small);
    }
  }
}

}  // namespace
}  // namespace fonts::testing
