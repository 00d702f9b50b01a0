// The dictation-style selector. The three dictation screens share one tab;
// WriteMode says which of them it leads to:
//
//   style                 WriteMode  ModeIndex  tab image  style item  StudyMode mark
//   word-order dictation      2          4      TabImage(4)     0      WriteModeSet(0)
//   reverse dictation         5         11      TabImage(11)    1      WriteModeSet(2)
//   free spelling             1          7      TabImage(7)     2      WriteModeSet(1)
//
// The style list heads the settings menus of all three screens; whichever
// list took the pick, the three always show the same item marked.
#include "app/main_window.h"
#include "modes/screens.h"

namespace modes {

namespace screen = app::screen;
namespace {

// Style item -> (ModeIndex, WriteMode, StudyMode item).
struct Style {
  int mode, writeMode, study;
};
constexpr Style kStyles[] = {{screen::kWordOrder, 2, 0}, {screen::kReverse, 5, 2}, {screen::kFreeSpelling, 1, 1}};

}  // namespace

void Screens::MarkStyle(int study, std::optional<int> item) {
  for (int k = 0; k < 3; ++k) WriteModeSet[k].setChecked(k == study);
  if (item)
    for (ControlArray<platform::ui::Menu>* g : {&LookWriteModeSet, &PenWriteModeSet, &BackWriteModeSet})
      (*g)[*item].setChecked(true);
}

void Screens::MarkSpellingWay(bool words) {
  app::SettingsMenus& m = w_.settingsMenus;
  m.WordMode1.setChecked(!words);
  m.WordMode2.setChecked(words);
  PenMode1.setChecked(!words);
  PenMode2.setChecked(words);
}

void Screens::ApplyWriteMode() {
  app::MainWindow& w = w_;
  const int mode = w.ModeIndex;
  if (mode == screen::kWordOrder || mode == screen::kFreeSpelling || mode == screen::kReverse) {
    app::SettingsMenus& m = w.settingsMenus;
    if (w.WriteMode == 1) {
      w.ModeIndex = screen::kFreeSpelling;
      TabImage[screen::kWordOrder].setVisible(false);
      TabImage[screen::kReverse].setVisible(false);
      PenMode1.setChecked(true);
      PenMode2.setChecked(false);
      MarkStyle(1, 2);
    } else if (w.WriteMode == 2) {
      w.ModeIndex = screen::kWordOrder;
      TabImage[screen::kFreeSpelling].setVisible(false);
      TabImage[screen::kReverse].setVisible(false);
      m.WordMode1.setChecked(false);
      m.WordMode2.setChecked(true);
      MarkStyle(0, 0);
    } else if (w.WriteMode == 5) {
      w.ModeIndex = screen::kReverse;
      TabImage[screen::kWordOrder].setVisible(false);
      TabImage[screen::kFreeSpelling].setVisible(false);
      PenMode1.setChecked(true);
      PenMode2.setChecked(false);
      MarkStyle(2, 1);
    }
  }
  dictation::Dictation& dc = w.dictation;
  if (w.ModeIndex == screen::kFreeSpelling) {
    dc.WriteModePicture.setVisible(true);
    dc.WriteWordModePicture.setVisible(false);
    w.drills.ClickWordModePicture.setVisible(false);
  } else if (w.ModeIndex == screen::kWordOrder) {
    dc.WriteWordModePicture.setVisible(true);
    dc.WriteModePicture.setVisible(false);
    w.drills.ClickWordModePicture.setVisible(false);
  }
}

void Screens::WriteStylePick(int group, int i) {
  ControlArray<platform::ui::Menu>* groups[] = {&LookWriteModeSet, &PenWriteModeSet, &BackWriteModeSet};
  for (ControlArray<platform::ui::Menu>* g : groups) {
    for (int k : {0, 2, 1}) (*g)[k].setChecked(false);
    (*g)[i].setChecked(true);
  }
  WriteStyleIndex = i;
  WriteModeLoad();
  // The option-group rule of the menu window: the handler's own group loses
  // the mark it set last and takes the new one.
  if (group >= 0 && group < 3) {
    (*groups[group])[lastStyleItem_[group]].setChecked(false);
    (*groups[group])[i].setChecked(true);
    lastStyleItem_[group] = i;
  }
}

void Screens::WriteModeLoad() {
  app::MainWindow& w = w_;
  dictation::Dictation& dc = w.dictation;
  const int i = WriteStyleIndex.value_or(-1);
  if (i >= 0 && i < 3) {
    const Style& s = kStyles[i];
    if (s.mode == screen::kWordOrder) dc.Timer18.setEnabled(true);
    dc.BackModePicture.setVisible(s.mode == screen::kReverse);
    dc.WriteWordModePicture.setVisible(s.mode == screen::kWordOrder);
    dc.WriteModePicture.setVisible(s.mode == screen::kFreeSpelling);
    w.ModeIndex = s.mode;
    for (int tab : {screen::kWordOrder, screen::kFreeSpelling, screen::kReverse})
      TabImage[tab].setVisible(tab == s.mode);
    MarkSpellingWay(s.mode == screen::kWordOrder);
    MarkStyle(s.study, std::nullopt);
    w.WriteMode = s.writeMode;
    ModeSelect();
  }
  SetFocusTimer.setEnabled(true);
}

void Screens::WordMode1_Click() { SwitchSpelling(false); }
void Screens::PenMode2_Click() { SwitchSpelling(true); }

void Screens::SwitchSpelling(bool words) {
  app::MainWindow& w = w_;
  const int mode = words ? screen::kWordOrder : screen::kFreeSpelling;
  w.dictation.WriteWordModePicture.setVisible(words);
  w.dictation.WriteModePicture.setVisible(!words);
  w.ModeIndex = mode;
  TabImage[words ? screen::kFreeSpelling : screen::kWordOrder].setVisible(false);
  TabImage[mode].setVisible(true);
  MarkSpellingWay(words);
  w.WriteMode = words ? 2 : 1;
  FocusModeInput();
  w.hints.WordCuePicture.setVisible(false);
}

}  // namespace modes
