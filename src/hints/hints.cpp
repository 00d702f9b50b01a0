/*
 * Binds the hint popup's controls on the main form and the two hint-order submenus on the menu
 * form, then sets up the key handler and the one-shot timer that calls AutoCue. The remaining
 * methods work on that shared set: SetOrderWidth fits the rows to the popup, WriteCueOrder turns
 * CueOrderMode into step numbers and row positions, and SetCueStart puts the row labels back to
 * their key captions. CueOrderMode has to be set before WriteCueOrder runs.
 */
#include "hints/hints.h"

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "playback/find.h"

#include <array>

namespace hints {

namespace mk = lesson::make;

namespace {

// A dictation menu's hint-order submenu "提示顺序" with its two orders.
platform::ui::ControlArray<platform::ui::Menu>& OrderItems(platform::ui::Form& menus, const platform::Str& name,
                                                           const platform::Str& popup, const platform::Str& caption,
                                                           const platform::Str& sub) {
  // An array already on the form is returned untouched, so captions and checks are set only when
  // it is first made.
  platform::ui::Menu& parent = playback::find::Menu(menus, sub, u"提示顺序", &playback::find::Menu(menus, popup, caption));
  if (auto* a = menus.findArrayAs<platform::ui::Menu>(name)) return *a;
  platform::ui::ControlArray<platform::ui::Menu>& items = menus.addMenuArray(name, &parent);
  int k = 0;
  // Item k stands for CueOrderMode k + 1, and each caption spells out the row order WriteCueOrder
  // applies for that mode.
  for (const char16_t* c : {u"词义-字母-读音-音标-单词", u"读音-字母-音标-词义-单词"}) {
    platform::ui::Menu& m = mk::El(items, k++);
    m.setCaption(c);
    m.setVisible(true);
    m.setRadioLook(true);
  }
  return items;
}

}  // namespace

// Members initialise in the order the header declares them, not in this list's order.
// WordCuePicture comes first there because the rows and labels take it as parent; w_ comes after
// the controls, so their initialisers use the parameter w.
Hints::Hints(app::MainWindow& w)
    : WordCuePicture(mk::One<PictureBox>(w.Form1, u"WordCuePicture", nullptr, false)),
      CueChineseLabel(mk::One<Label>(w.Form1, u"CueChineseLabel", &WordCuePicture)),
      CueFristLabel(mk::One<Label>(w.Form1, u"CueFristLabel", &WordCuePicture)),
      WordReadLabel(mk::One<Label>(w.Form1, u"WordReadLabel", &WordCuePicture)),
      CuePronLabel(mk::One<Label>(w.Form1, u"CuePronLabel", &WordCuePicture)),
      CueWordTextLabel(mk::One<Label>(w.Form1, u"CueWordTextLabel", &WordCuePicture)),
      CurrentWordTextLabel(mk::Array<Label>(w.Form1, u"CurrentWordTextLabel", &w.drills.CurrentWordModePicture)),
      CueOrderPicture(mk::Array<PictureBox>(w.Form1, u"CueOrderPicture", &WordCuePicture)),
      WordCueImage(mk::Array<platform::ui::Image>(w.Form1, u"WordCueImage", &WordCuePicture)),
      Shape1(mk::One<platform::ui::Shape>(w.Form1, u"Shape1", &WordCuePicture)),
      Timer20(mk::One<platform::ui::Timer>(w.Form1, u"Timer20")),
      CueOrderNum(OrderItems(w.Form2, u"CueOrderNum", u"WriteSet", u"听写测试设置", u"SetCueOrder")),
      BackOrderNum(OrderItems(w.Form2, u"BackOrderNum", u"BackSet", u"逆向听写设置", u"BackCueOrder")),
      w_(w) {
  for (int row = 1; row <= 5; ++row) mk::El(CueOrderPicture, row).setVisible(true);
  for (int k = 1; k <= 3; ++k) mk::El(CurrentWordTextLabel, k).setVisible(true);
  for (int row = 1; row <= 5; ++row) mk::El(WordCueImage, row).setVisible(true);
  // The window sees every key first. The keys of the cloze, recall and
  // ordering screens are theirs; the other screens' keys come with their
  // screens.
  w.Form1.setKeyPreview(true);
  // The key is passed on by reference, so a screen's handler can change it.
  w.Form1.on().KeyDown = [&w](int, int& key, int shift) {
    if (w.ModeIndex == 9) w.drills.ClozeKeyDown(key, shift);
    if (w.ModeIndex == 8 || w.ModeIndex == 10) w.drills.OrderKeyDown(key, shift);
    if (w.ModeIndex == 1 && key == 112) w.reading.CopyChinese();  // F1
  };
  Timer20.setInterval(10);
  Timer20.setEnabled(false);
  Timer20.on().Timer = [this](int) {
    // Disabled before the call, so one arming gives one run and anything that arms it during
    // AutoCue still counts.
    Timer20.setEnabled(false);
    AutoCue();
  };
}

// Widths are copied, not bound, so this has to run again after the popup's width changes. Rows end
// 538 units short of the popup, scaled by DpiRatio (807 at 1.5), while the click areas span it
// fully.
void Hints::SetOrderWidth() {
  const double width = WordCuePicture.Width() - 538 * w_.DpiRatio;
  for (int row = 1; row <= 5; ++row) mk::El(CueOrderPicture, row).setWidth(width);
  for (int row = 1; row <= 5; ++row) mk::El(WordCueImage, row).setWidth(WordCuePicture.Width());
}

void Hints::AutoCue() {
  if (w_.ModeIndex != 4 || w_.WriteTestMode != 0) return;
  // The caption names what a click would do next: "关闭" (turn off) means the automatic hints are
  // on.
  if (w_.settingsMenus.OpenAutoCue.Caption() != u"关闭自动提示") return;
  // The hint kinds themselves are given by the hint panel, whose checked
  // kinds this hands the current blank to once that panel exists.
}

// The ah fields and rows are inverses: ah3 = 1 puts row 3 in rows[0], at top 60. In mode 2 the
// meaning has ah1 = 4, so row 1 sits in rows[3], at 1320 times DpiRatio.
void Hints::WriteCueOrder() {
  const double d = w_.DpiRatio;
  static constexpr double kTops[] = {60, 480, 900, 1320, 1745};
  // The rows from the top, by the hint kind each shows.
  std::array<int, 5> rows{};
  int item = 0;
  if (w_.CueOrderMode == 1) {
    ah1 = 1, ah2 = 2, ah3 = 3, ah4 = 4, ah5 = 5;
    rows = {1, 2, 3, 4, 5};
  } else if (w_.CueOrderMode == 2) {
    ah3 = 1, ah2 = 2, ah4 = 3, ah1 = 4, ah5 = 5;
    rows = {3, 2, 4, 1, 5};
    item = 1;
  } else {
    // Any other mode leaves steps, positions and checks as they were.
    return;
  }
  for (size_t k = 0; k < rows.size(); ++k) mk::El(CueOrderPicture, rows[k]).setTop(kTops[k] * d);
  // Only sets the check; OrderPick clears both items of each menu itself.
  CueOrderNum[item].setChecked(true);
  BackOrderNum[item].setChecked(true);
}

// RowGiven treats a caption that differs from RestCaption as a hint already given, so these texts
// must match it.
void Hints::SetCueStart() {
  const double d = w_.DpiRatio;
  CueChineseLabel.setCaption(u"(F1)");
  CueFristLabel.setCaption(u"(F2)");
  // tbm gives the letters row Arial, a larger size and a higher top, so caption alone would not
  // restore it.
  CueFristLabel.setFontName(u"新宋体");
  CueFristLabel.setFontSize(9 * d);
  CueFristLabel.setTop(135 * d);
  WordReadLabel.setCaption(u"(F3)");
  CuePronLabel.setCaption(u"(F4)");
  CuePronLabel.setFontName(u"新宋体");
  CuePronLabel.setFontSize(9 * d);
  CuePronLabel.setFontBold(false);
  CuePronLabel.setTop(120 * d);
  CueWordTextLabel.setCaption(u"(F5)");
  CueWordTextLabel.setFontName(u"新宋体");
  CueWordTextLabel.setFontSize(9 * d);
  CueWordTextLabel.setTop(120 * d);
}

}  // namespace hints
