// Practice or test picked in either dictation menu: both menus show the
// items of the mode picked and carry the same mark, and the dictation
// screens follow the shared mode.
#include "../app/app_fixture.h"

namespace modes {
namespace {

using platform::Str;
using platform::ui::Menu;

class TestModePickTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 4);
    Start();
  }
  // What the learner sees of a popup: the visible items, separators as "-".
  static std::vector<Str> Shown(const Menu& menu) {
    std::vector<Str> out;
    for (const Menu* m : menu.Items())
      if (m->Visible()) out.push_back(m->Caption());
    return out;
  }
  static bool Has(const std::vector<Str>& items, const Str& caption) {
    return std::find(items.begin(), items.end(), caption) != items.end();
  }
};

TEST_F(TestModePickTest, EitherMenuShowsTheItemsOfThePickedModeInBoth) {
  auto& m = w->settingsMenus;
  Menu& writeSet = w->menuWindow.Item(u"WriteSet");
  Menu& backSet = w->menuWindow.Item(u"BackSet");
  struct Case {
    const char* what;
    platform::ui::ControlArray<Menu>* group;
    int item;
  };
  const Case cases[] = {{"test from WriteSet", &m.PenStudySet, 1},
                        {"practice from BackSet", &m.BackTestSet, 0},
                        {"test from BackSet", &m.BackTestSet, 1},
                        {"practice from WriteSet", &m.PenStudySet, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (*c.group)[c.item].RaiseClick();
    const bool test = c.item == 1;
    EXPECT_EQ(w->WriteTestMode, test ? 1 : 0);
    for (auto* group : {&m.PenStudySet, &m.BackTestSet}) {
      EXPECT_EQ((*group)[1].Checked(), test);
      EXPECT_EQ((*group)[0].Checked(), !test);
    }
    const std::vector<Str> write = Shown(writeSet), back = Shown(backSet);
    // The pass mark, the scoring rules and the results: test mode only.
    EXPECT_EQ(m.WriteSet0.Visible(), test);
    EXPECT_EQ(m.WriteSet6.Visible(), test);
    EXPECT_EQ(m.LookResults.Visible(), test);
    EXPECT_EQ(m.SetBackPass.Visible(), test);
    EXPECT_EQ(m.LookTip.Visible(), test);
    EXPECT_EQ(m.LookBackResults.Visible(), test);
    EXPECT_EQ(Has(write, m.WriteSet0.Caption()), test);
    EXPECT_EQ(Has(back, m.SetBackPass.Caption()), test);
    // The automatic hints: practice only.
    EXPECT_EQ(Has(write, m.OpenAutoCue.Caption()), !test);
    EXPECT_FALSE(m.CueOption.Visible());  // automatic hints are off
    EXPECT_EQ(w->screens.P7(27).Visible(), test);  // the progress box
    EXPECT_EQ(w->screens.L1(71).Visible(), !test);
  }
  // With the automatic hints on, practice shows their options again.
  m.OpenAutoCue.setCaption(u"关闭自动提示");
  m.PenStudySet[1].RaiseClick();
  EXPECT_FALSE(m.CueOption.Visible());
  m.BackTestSet[0].RaiseClick();
  EXPECT_TRUE(m.CueOption.Visible());
}

TEST_F(TestModePickTest, ATestShowsThePassedMarksOfAPassedSentence) {
  auto& m = w->settingsMenus;
  for (const char16_t* passed : {u"1", u""}) {
    w->S4 = passed;
    m.PenStudySet[1].RaiseClick();
    EXPECT_EQ(w->screens.P7(35).Visible(), Str(passed) == u"1");
    EXPECT_EQ(w->screens.P7(42).Visible(), Str(passed) == u"1");
    m.PenStudySet[0].RaiseClick();
    EXPECT_FALSE(w->screens.P7(35).Visible());
    EXPECT_FALSE(w->screens.P7(42).Visible());
  }
}

}  // namespace
}  // namespace modes
