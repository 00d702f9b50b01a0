// The menu window after start-up: every menu reached from the menu bar and
// shown without stray separators, the round bullets of the option groups against the
// ticks of the toggles, the thirteen speed groups showing one speed, and the
// whole-text speed submenu gone under the backup engine; the practice or test
// pick showing each dictation menu's items for the mode.
#include <algorithm>
#include <functional>
#include <set>

#include "../app/app_fixture.h"

namespace modes {
namespace {

using platform::Str;
using platform::ui::Menu;

class MenuWindowTest : public app::testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 4);
    Start();
  }
  Menu& M(const Str& name) { return w->menuWindow.Item(name); }
  // What the learner sees of a popup: the visible items, separators as "-".
  static std::vector<Str> Shown(const Menu& menu) {
    std::vector<Str> out;
    for (const Menu* m : menu.Items())
      if (m->Visible()) out.push_back(m->Caption());
    return out;
  }
};

TEST_F(MenuWindowTest, EveryMenuIsReachedFromTheMenuBar) {
  // No subsystem left an item of its own outside the tree: every menu of the
  // window is reached from the menu bar.
  const auto& bar = w->Form2.MenuBar();
  ASSERT_FALSE(bar.empty());
  std::set<const Menu*> reached;
  std::function<void(const Menu&)> walk = [&](const Menu& m) {
    reached.insert(&m);
    for (const Menu* c : m.Items()) walk(*c);
  };
  for (const Menu* top : bar) walk(*top);
  for (platform::ui::Control* c : w->Form2.AllControls()) {
    if (c->kind() == platform::ui::Kind::Menu) {
      EXPECT_TRUE(reached.count(static_cast<Menu*>(c))) << platform::ToUtf8(c->Name());
    }
  }
}

// What a learner sees of every popup and submenu, in practice and in test
// mode and on either engine: each shown item has a caption, and the hidden
// items leave no separator at an end or two in a row.
TEST_F(MenuWindowTest, EveryShownMenuHasCaptionsAndNoStraySeparators) {
  std::function<void(const Menu&, const std::string&)> check = [&](const Menu& menu, const std::string& where) {
    const std::vector<Str> shown = Shown(menu);
    if (shown.empty()) return;
    EXPECT_NE(shown.front(), u"-") << where;
    EXPECT_NE(shown.back(), u"-") << where;
    for (size_t k = 0; k < shown.size(); ++k) {
      EXPECT_FALSE(shown[k].empty()) << where << " item " << k;
      if (k > 0) { EXPECT_FALSE(shown[k] == u"-" && shown[k - 1] == u"-") << where << " item " << k; }
    }
    for (const Menu* item : menu.Items())
      if (item->Visible()) check(*item, where + " > " + platform::ToUtf8(item->Caption()));
  };
  auto checkAll = [&](const char* state) {
    for (const Menu* top : w->Form2.MenuBar())
      check(*top, std::string(state) + ": " + platform::ToUtf8(top->Name()));
  };
  checkAll("practice");
  w->settingsMenus.PenStudySet[1].RaiseClick();
  ASSERT_EQ(w->WriteTestMode, 1);
  checkAll("test");
  w->engineChoice.Option3.setValue(true);
  w->engineChoice.ChangePlayMode();
  checkAll("backup engine");
}

TEST_F(MenuWindowTest, TheFontSizeItemsAtTheSmallestSizeStartDisabled) {
  for (const Str name : {u"MiniSmallFont", u"SenSmallFont", u"SmallFont", u"VideoSetSmall", u"PauseReadLesson"})
    EXPECT_FALSE(M(name).Enabled()) << platform::ToUtf8(name);
}

TEST_F(MenuWindowTest, TheThreeDictationMenusLeadWithTheSameStyles) {
  auto lead = [&](const Str& menu) {
    std::vector<Str> shown = Shown(M(menu));
    shown.resize(std::min<size_t>(shown.size(), 4));
    return shown;
  };
  const std::vector<Str> styles = lead(u"PenModeSet");
  ASSERT_EQ(styles.size(), 4u);
  EXPECT_EQ(styles.back(), u"-");
  EXPECT_EQ(lead(u"WriteSet"), styles);
  EXPECT_EQ(lead(u"BackSet"), styles);
}

TEST_F(MenuWindowTest, OptionGroupsShowBulletsAndTogglesShowTicks) {
  const std::vector<Str> groups = {
      u"AllModeReadSet", u"AllReadTimeSet", u"SenModeReadSet", u"SenReadTimeSet", u"MiniModeReadSet",
      u"MiniReadTimeSet", u"WriteModeReadSet", u"WriteReadTimeSet", u"PenModeReadSet", u"PenReadTimeSet",
      u"BackModeReadSet", u"BackReadTimeSet", u"ClickModeReadSet", u"ClickReadTimeSet", u"OrderModeReadSet",
      u"OrderReadTimeSet", u"RecordModeReadSet", u"RecordReadTimeSet", u"AllSpeedSet", u"SenSpeedSet",
      u"MiniSpeedSet", u"WriteSpeedSet", u"PenSpeedSet", u"BackSpeedSet", u"ClickSpeedSet", u"OrderSpeedSet",
      u"RecordSpeedSet", u"CurrentWordSpeedSet", u"VideoSpeedSet", u"PlaySpeedSet", u"LookWriteModeSet",
      u"PenWriteModeSet", u"BackWriteModeSet", u"WriteModeSet", u"RecordModeSet", u"RSW", u"WordReadNumSet",
      u"WordIntTimeSet", u"LessonReturnSet", u"SenReadSet", u"SenRecSet", u"CurrentNoteIndex", u"WordPoint",
      u"PenStudySet", u"BackTestSet", u"WriteFraSet", u"SetPass", u"CueOrderNum", u"BackOrderNum"};
  for (const Str& name : groups) {
    auto& g = w->menuWindow.Group(name);
    for (int i : g.Indexes()) EXPECT_TRUE(g[i].RadioLook()) << platform::ToUtf8(name) << " " << i;
  }
  // The masking drill's speed submenu is never seen and gets no bullet.
  for (int i : {0, 1}) EXPECT_FALSE(w->menuWindow.Group(u"YlSpeedSet")[i].RadioLook());
  for (const Str name : {u"WordLate", u"BackReadWord", u"WriteReadWord", u"AutoNextLesson", u"CueChinese", u"CueFrist",
                         u"CueRead", u"CuePron", u"CueWord", u"CurrentWordChinese", u"CurrentWordFrist",
                         u"CurrentWordRead", u"CurrentWordPron", u"CurrentWordEnglish"})
    EXPECT_FALSE(M(name).RadioLook()) << platform::ToUtf8(name);
  EXPECT_TRUE(M(u"AutoNextLesson").Checked());  // a toggle keeps its tick
}

TEST_F(MenuWindowTest, NeverSeenMenusAndItemsStayHidden) {
  for (const Str name : {u"ShowEnglish", u"ShowChinese", u"ModeSelect", u"ModeSelect2", u"YlPlayRate", u"RateSet"})
    EXPECT_FALSE(M(name).Visible()) << platform::ToUtf8(name);
  // StudyMode and ShowWrite are opened by nothing.
  for (int n = 0; n <= 9; ++n) {
    w->menuWindow.Image10_Click(n);
    EXPECT_NE(host.popups.back().menu->Name(), u"StudyMode");
    EXPECT_NE(host.popups.back().menu->Name(), u"ShowWrite");
  }
}

TEST_F(MenuWindowTest, SlowInAnySpeedMenuChecksSlowInAllThirteen) {
  const std::vector<Str> reachable = {u"AllSpeedSet", u"SenSpeedSet", u"MiniSpeedSet", u"WriteSpeedSet",
                                      u"PenSpeedSet", u"BackSpeedSet", u"ClickSpeedSet", u"OrderSpeedSet",
                                      u"RecordSpeedSet", u"CurrentWordSpeedSet", u"VideoSpeedSet", u"PlaySpeedSet"};
  std::vector<Str> all = reachable;
  all.push_back(u"YlSpeedSet");  // never seen, but it shows the same speed
  for (const Str& picked : reachable) {
    for (int choice : {1, 0}) {
      w->menuWindow.Group(picked)[choice].Pick();
      for (const Str& name : all) {
        auto& g = w->menuWindow.Group(name);
        EXPECT_EQ(g[1].Checked(), choice == 1) << platform::ToUtf8(picked) << " -> " << platform::ToUtf8(name);
        EXPECT_EQ(g[0].Checked(), choice == 0);
      }
    }
  }
}

TEST_F(MenuWindowTest, TheBackupEngineTakesOnlyTheWholeTextSpeedSubmenu) {
  auto has = [&](const Str& menu) {
    const auto shown = Shown(M(menu));
    return std::find(shown.begin(), shown.end(), Str(u"播放速度")) != shown.end();
  };
  EXPECT_TRUE(has(u"AllModeSet"));
  w->engineChoice.Option3.setValue(true);
  w->engineChoice.ChangePlayMode();
  EXPECT_FALSE(has(u"AllModeSet"));
  for (const Str menu : {u"SenModeSet", u"WriteSet", u"MiniSet", u"VideoModeSet", u"RecordSet"})
    EXPECT_TRUE(has(menu)) << platform::ToUtf8(menu);
}

// Practice or test picked in either dictation menu: both menus show the
// items of the mode picked and carry the same mark, and the dictation
// screens follow the shared mode.
TEST_F(MenuWindowTest, EitherMenuShowsTheItemsOfThePickedModeInBoth) {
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
    auto Has = [](const std::vector<Str>& items, const Str& caption) {
      return std::find(items.begin(), items.end(), caption) != items.end();
    };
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

TEST_F(MenuWindowTest, ATestShowsThePassedMarksOfAPassedSentence) {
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
