// The masking view at start: the saved scroll is restored, then the current
// sentence is centred with the thumb placed to match, and exit saves that
// pair.
#include <cmath>

#include "app_fixture.h"

namespace app::testing {
namespace {

class MaskingViewStartTest : public AppFixture {
 protected:
  static constexpr int kSentences = 60;  // far taller than the view
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, kSentences);
  }
};

TEST_F(MaskingViewStartTest, CentringPlacesTheThumbByTheWholePercentScrolled) {
  struct Case {
    Str sentence;
    bool top, bottom;
  };
  const Case cases[] = {{u"1", true, false}, {u"30", false, false}, {u"60", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.sentence));
    // A saved pair that matches nothing, as a crash or an old file may leave.
    WriteData(kSettings, SettingsWith({{2, c.sentence}, {3, u"2"}, {4, u"-1200"}, {5, u"800"}}));
    Restart();
    AfterTheWindowShows();
    drills::Drills& dr = w->drills;
    const double d = w->DpiRatio;
    const double range = dr.MainPicture.Height() - dr.TextPicture.Height();
    ASSERT_GT(range, 0);
    const double top = dr.MainPicture.Top(), thumb = dr.MoveImage.Top();
    const double stop = 255 * d;
    const double lowest = w->layout.DownCommand.Top() - dr.MoveImage.Height();
    if (c.top) {
      EXPECT_EQ(top, 0);
      EXPECT_NEAR(thumb, stop, 1e-3);
    } else if (c.bottom) {
      EXPECT_NEAR(top, -range, 1e-6);
      EXPECT_NEAR(thumb, lowest - w->layout.UpCommand.Top(), 1e-3);
    } else {
      // The current sentence's English at the middle of the view.
      EXPECT_NEAR(top, dr.TextPicture.Height() / 2 - dr.EnglishTextLabel[30].Top(), 1e-6);
      const double percent = std::floor(-top / range * 100);
      EXPECT_GT(percent, 0);
      EXPECT_LT(percent, 100);
      const double track = w->layout.DownCommand.Top() - w->layout.UpCommand.Top() - dr.MoveImage.Height() - stop;
      EXPECT_NEAR(thumb, percent * track / 100 + stop, 1e-3);
    }
    // Exit saves the pair as it stands, and the next start restores it.
    w->startup.ExitCommand_Click();
    const Str text = SavedText();
    const SeparatorPositions pos = FindSeparators(text);
    EXPECT_NEAR(ReadNumber(*CutField(text, pos, 4)), top, 1e-2);
    EXPECT_NEAR(ReadNumber(*CutField(text, pos, 5)), thumb, 1e-2);
  }
}

}  // namespace
}  // namespace app::testing
