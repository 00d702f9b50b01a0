// The dictation-style selector: a pick in any of the three style lists
// switches the screen and leaves all three lists, the study marks and the
// single dictation tab in step; a saved style picks the screen at start.
#include "../app/app_fixture.h"
#include "screens_fixture.h"

namespace modes {
namespace {

using testing::ScreensFixture;

class WriteModeTest : public ScreensFixture {
 protected:
  ControlArray<platform::ui::Menu>& Group(int g) {
    ControlArray<platform::ui::Menu>* groups[] = {&sc().LookWriteModeSet, &sc().PenWriteModeSet,
                                                  &sc().BackWriteModeSet};
    return *groups[g];
  }
  void Pick(int group, int item) { Group(group)[item].RaiseClick(); }
};

TEST_F(WriteModeTest, APickInAnyListSwitchesScreenAndKeepsEveryMarkInStep) {
  OpenLesson(false, 2);
  // The lists are in the dictation screens' own menus.
  w->WriteMode = 2;
  sc().TabImage[4].RaiseClick();
  struct Style {
    int item, mode, writeMode, study;
    platform::ui::PictureBox* panel;
  };
  const Style styles[] = {{0, 4, 2, 0, &w->dictation.WriteWordModePicture},
                          {1, 11, 5, 2, &w->dictation.BackModePicture},
                          {2, 7, 1, 1, &w->dictation.WriteModePicture}};
  // Every list, every style, each picked while another dictation screen shows.
  for (int group = 0; group < 3; ++group) {
    for (const Style& s : styles) {
      SCOPED_TRACE("list " + std::to_string(group) + ", item " + std::to_string(s.item));
      sc().SetFocusTimer.setEnabled(false);
      w->dictation.Timer18.setEnabled(false);
      Pick(group, s.item);
      EXPECT_EQ(w->ModeIndex, s.mode);
      EXPECT_EQ(w->WriteMode, s.writeMode);
      EXPECT_EQ(sc().WriteStyleIndex, s.item);
      for (int g = 0; g < 3; ++g)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Group(g)[k].Checked(), k == s.item) << g << " " << k;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(sc().WriteModeSet[k].Checked(), k == s.study) << k;
      for (int tab : {4, 7, 11}) EXPECT_EQ(sc().TabImage[tab].Visible(), tab == s.mode) << tab;
      EXPECT_TRUE(MarkerOn(s.mode));  // the three share one place
      for (const Style& o : styles) EXPECT_EQ(o.panel->Visible(), o.mode == s.mode);
      // Word spelling goes with word-order dictation only.
      const bool words = s.mode == 4;
      EXPECT_EQ(w->settingsMenus.WordMode2.Checked(), words);
      EXPECT_EQ(w->settingsMenus.WordMode1.Checked(), !words);
      EXPECT_EQ(sc().PenMode2.Checked(), words);
      EXPECT_EQ(sc().PenMode1.Checked(), !words);
      // The focus follows once the menu has closed.
      EXPECT_TRUE(sc().SetFocusTimer.Enabled());
      EXPECT_EQ(w->dictation.Timer18.Enabled(), words);
    }
  }
  // The style already current runs the whole switch again.
  sc().SetFocusTimer.setEnabled(false);
  w->dictation.WriteModePicture.setVisible(false);
  Pick(1, 2);
  EXPECT_TRUE(w->dictation.WriteModePicture.Visible());
  EXPECT_TRUE(sc().SetFocusTimer.Enabled());
  host.advance(1000);
  EXPECT_EQ(w->Form1.ActiveControl(), &w->dictation.WriteText);
}

TEST_F(WriteModeTest, TheDictationTabLeadsToTheSavedStyleWhicheverImageTookTheClick) {
  OpenLesson(false, 1);
  w->WriteMode = 1;
  for (int tab : {4, 7, 11}) EXPECT_TRUE(sc().TabImage[tab].Visible());  // overlapping, as designed
  sc().TabImage[11].RaiseClick();
  EXPECT_EQ(w->ModeIndex, 7);
  EXPECT_TRUE(w->dictation.WriteModePicture.Visible());
  for (int tab : {4, 7, 11}) EXPECT_EQ(sc().TabImage[tab].Visible(), tab == 7);
  EXPECT_TRUE(sc().LookWriteModeSet[2].Checked());
  EXPECT_TRUE(sc().WriteModeSet[1].Checked());
  // No style saved: the screen stays as the tab selects it.
  w->WriteMode = 0;
  sc().TabImage[4].RaiseClick();
  EXPECT_EQ(w->ModeIndex, 4);
  EXPECT_TRUE(w->dictation.WriteWordModePicture.Visible());
}

TEST_F(WriteModeTest, TheHiddenSpellingItemsSwitchWithoutTheScreenRoutine) {
  OpenLesson(false, 1);
  w->WriteMode = 2;
  sc().TabImage[4].RaiseClick();
  w->hints.WordCuePicture.setVisible(true);
  w->settingsMenus.WordMode1.RaiseClick();
  EXPECT_EQ(w->ModeIndex, 7);
  EXPECT_EQ(w->WriteMode, 1);
  EXPECT_TRUE(w->dictation.WriteModePicture.Visible());
  EXPECT_FALSE(w->dictation.WriteWordModePicture.Visible());
  EXPECT_FALSE(sc().TabImage[4].Visible());
  EXPECT_TRUE(sc().TabImage[7].Visible());
  EXPECT_FALSE(w->hints.WordCuePicture.Visible());
  EXPECT_EQ(w->Form1.ActiveControl(), &w->dictation.WriteText);
  sc().PenMode2.RaiseClick();
  EXPECT_EQ(w->ModeIndex, 4);
  EXPECT_EQ(w->WriteMode, 2);
  EXPECT_TRUE(w->dictation.WriteWordModePicture.Visible());
  EXPECT_TRUE(sc().PenMode2.Checked());
  EXPECT_TRUE(w->settingsMenus.WordMode2.Checked());
  EXPECT_EQ(w->Form1.ActiveControl(), &w->dictation.WriteWordText);
}

class SavedStyleTest : public app::testing::AppFixture {};

TEST_F(SavedStyleTest, ASavedDictationScreenStartsOnTheSavedStyle) {
  WriteCourseLists();
  WriteLesson(23, 2, 6);
  WriteData(kSettings, app::testing::SettingsWith({{3, u"4"}, {33, u"5"}}, Node(23, 2)));
  Restart();
  modes::Screens& sc = w->screens;
  EXPECT_EQ(w->ModeIndex, 11);
  EXPECT_TRUE(w->dictation.BackModePicture.Visible());
  EXPECT_FALSE(w->dictation.WriteWordModePicture.Visible());
  for (int tab : {4, 7, 11}) EXPECT_EQ(sc.TabImage[tab].Visible(), tab == 11) << tab;
  EXPECT_TRUE(sc.BackWriteModeSet[1].Checked());
  EXPECT_TRUE(sc.WriteModeSet[2].Checked());
  // On any other saved screen the three dictation tabs stay as designed.
  WriteData(kSettings, app::testing::SettingsWith({{3, u"2"}, {33, u"5"}}, Node(23, 2)));
  Restart();
  EXPECT_EQ(w->ModeIndex, 2);
  for (int tab : {4, 7, 11}) EXPECT_TRUE(w->screens.TabImage[tab].Visible()) << tab;
}

}  // namespace
}  // namespace modes
