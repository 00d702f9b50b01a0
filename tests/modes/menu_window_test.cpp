// The menu window after start-up: the eighteen popups with the items a
// learner sees in each, the round bullets of the option groups against the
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

TEST_F(MenuWindowTest, TheEighteenPopupsComeInTheirOrderAndHoldEveryMenu) {
  const std::vector<std::pair<Str, Str>> popups = {
      {u"WordCueMenu", u"填空提示"},   {u"RecordSet", u"跟读对比"},          {u"StudyMode", u"学习模式"},
      {u"MiniSet", u"迷你模式设置"},   {u"BackSet", u"逆向听写设置"},        {u"OrderSet", u"句子排序设置"},
      {u"RightMenu", u"右键菜单"},     {u"Yl", u"英汉互译设置"},             {u"WriteSet", u"听写测试设置"},
      {u"ClickSet", u"句子回想设置"},  {u"SenModeSet", u"句子浏览设置"},     {u"AllModeSet", u"全文模式设置"},
      {u"PenModeSet", u"自由拼写设置"}, {u"CurrentWordModeSet", u"单词填空设置"}, {u"ShowWrite", u"听写提示"},
      {u"WordMenu", u"单词菜单"},      {u"VideoModeSet", u"视频播放设置"},   {u"WordListSet", u"单词列表"}};
  const auto& bar = w->Form2.MenuBar();
  ASSERT_EQ(bar.size(), popups.size());
  for (size_t k = 0; k < bar.size(); ++k) {
    EXPECT_EQ(bar[k]->Name(), popups[k].first) << k;
    EXPECT_EQ(bar[k]->Caption(), popups[k].second) << k;
  }
  // No subsystem left an item of its own outside the tree: every menu of the
  // window is reached from the menu bar.
  std::set<const Menu*> reached;
  std::function<void(const Menu&)> walk = [&](const Menu& m) {
    reached.insert(&m);
    for (const Menu* c : m.Items()) walk(*c);
  };
  for (const Menu* top : bar) walk(*top);
  for (platform::ui::Control* c : w->Form2.AllControls())
    if (c->kind() == platform::ui::Kind::Menu)
      EXPECT_TRUE(reached.count(static_cast<Menu*>(c))) << platform::ToUtf8(c->Name());
}

TEST_F(MenuWindowTest, EachPopupShowsItsItemsInOrder) {
  struct Case {
    Str menu;
    std::vector<Str> shown;
  };
  const std::vector<Case> cases = {
      {u"WordCueMenu", {u"词义 (F1)", u"字母 (F2)", u"读词 (F3)", u"音标 (F4)", u"单词 (F5)"}},
      {u"RecordSet",
       {u"自动模式", u"手动模式", u"-", u"单词朗读次数", u"单词间隔时间", u"-", u"句子朗读次数", u"句子间隔时间", u"-",
        u"播放速度", u"词义缓出"}},
      {u"MiniSet",
       {u"上一句", u"下一句", u"朗读", u"-", u"暂停", u"循环模式", u"-", u"朗读次数", u"间隔时间", u"播放速度", u"-",
        u"隐藏中文", u"-", u"放大字体", u"缩小字体", u"-", u"退出"}},
      {u"Yl", {u"看中文点出英文", u"看英文点出中文", u"听读音点出中英文"}},
      {u"SenModeSet",
       {u"朗读次数", u"间隔时间", u"播放速度", u"-", u"隐藏中文", u"复制文本到剪切板", u"-", u"播放模式", u"录音引擎",
        u"-", u"放大字体", u"缩小字体", u"-", u"自动跳转下一课"}},
      {u"PenModeSet",
       {u"单词顺序听写", u"听出哪词写哪词", u"句子自由拼写", u"-", u"朗读次数", u"间隔时间", u"播放速度", u"-",
        u"显示英文", u"隐藏中文"}},
      {u"CurrentWordModeSet", {u"使用说明", u"-", u"提示选项", u"播放速度", u"显示中文"}},
      {u"VideoModeSet",
       {u"显示英文字幕", u"显示中文字幕", u"-", u"放大视频", u"缩小视频", u"-", u"放大字体", u"缩小字体", u"-",
        u"播放速度"}},
      {u"PlayRate", {u"常速", u"慢速"}},
      {u"ClickSet", {u"朗读次数", u"间隔时间", u"播放速度", u"-", u"显示中文"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(M(c.menu)), c.shown) << platform::ToUtf8(c.menu);
  // The font-size items that start at the smallest size start disabled.
  for (const Str name : {u"MiniSmallFont", u"SenSmallFont", u"SmallFont", u"VideoSetSmall", u"PauseReadLesson"})
    EXPECT_FALSE(M(name).Enabled()) << platform::ToUtf8(name);
}

TEST_F(MenuWindowTest, TheDictationMenusLeadWithTheStylesAndHideTheTestInPractice) {
  const std::vector<Str> styles = {u"单词顺序听写", u"听出哪词写哪词", u"句子自由拼写", u"-"};
  auto withStyles = [&](std::vector<Str> rest) {
    std::vector<Str> all = styles;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
  };
  ASSERT_EQ(w->WriteTestMode, 0);  // a first start is in practice
  EXPECT_EQ(Shown(M(u"BackSet")), withStyles({u"听写模式", u"提示顺序", u"-", u"朗读次数", u"间隔时间", u"播放速度",
                                              u"-", u"拼写后读词", u"显示中文"}));
  EXPECT_EQ(Shown(M(u"WriteSet")),
            withStyles({u"听写模式", u"-", u"提示顺序", u"开启自动提示", u"-", u"朗读次数", u"间隔时间", u"播放速度",
                        u"-", u"拼写后读词", u"显示中文"}));
  EXPECT_EQ(Shown(M(u"BackTestCase")), (std::vector<Str>{u"练习模式", u"测试模式"}));
  EXPECT_EQ(Shown(M(u"SetCueOrder")), (std::vector<Str>{u"词义-字母-读音-音标-单词", u"读音-字母-音标-词义-单词"}));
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
