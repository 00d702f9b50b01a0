// The measuring labels of the main window (one line of a text's font, or a
// typed word's width) are never seen on any screen, in either window layout,
// at the smallest and the largest font levels, and still measure.
#include "../app/app_fixture.h"

namespace fonts::testing {
namespace {

using app::testing::AppFixture;

// SenLineProbe, SenLineProbe2, SenLineProbe3, TypedTextProbe, MinWidthProbe,
// BackTypedProbe, MiniEnglishProbe, MiniChineseProbe, ListRowProbe.
constexpr int kProbes[] = {53, 55, 57, 59, 60, 67, 75, 76, 152};

class LineProbesTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1);
    WriteData(kSettings, app::testing::SettingsWith({}, Node(1, 1)));
    Start();
    ASSERT_GT(w->AllSenCount, 0);
  }
  // Seen: shown, with some of it inside the window.
  bool Seen(const platform::ui::Label& l) {
    const auto& f = w->Form1;
    return l.Visible() && l.Left() < f.Width() && l.Top() < f.Height() && l.Left() + l.Width() > 0 &&
           l.Top() + l.Height() > 0;
  }
  void ExpectUnseenOnEveryScreen(const char* when) {
    for (int mode = 1; mode <= 11; ++mode) {
      w->screens.TabImage_Click(mode);
      for (int i : kProbes) {
        const auto& probe = w->screens.L1(i);
        EXPECT_FALSE(Seen(probe)) << when << ": Label1(" << i << ") on screen " << mode;
        EXPECT_GT(probe.Height(), 0) << when << ": Label1(" << i << ") measures nothing";
      }
    }
  }
};

TEST_F(LineProbesTest, NoProbeIsSeenOnAnyScreenAtTheSmallestAndLargestLevels) {
  ExpectUnseenOnEveryScreen("level 0");
  w->layout.SetMaxWindow();
  ExpectUnseenOnEveryScreen("maximised");
  w->layout.NormalCommand_Click();
  for (int k = 0; k < 7; ++k) {
    w->fontSizes.AllSetFontBig();
    w->fontSizes.SenSetFontBig();
    w->fontSizes.MiniSetFontBig();
    w->fontSizes.VideoFontBig();
  }
  ExpectUnseenOnEveryScreen("level 7");
}

}  // namespace
}  // namespace fonts::testing
