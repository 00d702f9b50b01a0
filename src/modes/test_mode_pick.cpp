// Practice or test, picked in either dictation menu ("听写模式" of WriteSet
// or of BackSet): one shared setting, so both groups carry the same mark,
// and each menu shows the items of the mode picked: the pass mark, the
// scoring rules and the results in test mode; the automatic hints in
// practice.
#include "app/main_window.h"
#include "modes/menu_window.h"
#include "platform/runtime/resume_next.h"

namespace modes {
namespace {

constexpr int kProgressBox = 27, kDoneCount = 71, kWritePassed = 35, kBackPassed = 42, kSenDoneBanner = 5;

}  // namespace

void MenuWindow::TestModePick(bool fromWriteSet, int i) {
  app::MainWindow& w = w_;
  app::SettingsMenus& m = w.settingsMenus;
  Screens& sc = w.screens;
  const bool test = i == 1;
  const bool autoCue = m.OpenAutoCue.Caption() != u"开启自动提示";
  platform::rt::ResumeNext rn;
  // A test starts the word-order sentence again.
  if (test) rn([&] { w.dictation.WriteToRest(); });
  for (auto* group : {&m.PenStudySet, &m.BackTestSet}) {
    rn([&] { (*group)[0].setChecked(!test); });
    rn([&] { (*group)[1].setChecked(test); });
  }
  rn([&] { sc.P7(kProgressBox).setVisible(test); });
  rn([&] { sc.L1(kDoneCount).setVisible(!test); });
  for (platform::ui::Menu* item : {&m.WriteSet0, &m.WriteSet6, &m.LookResults, &m.ms7, &m.SetBackPass, &m.LookTip,
                                   &m.LookBackResults, &m.ghd})
    rn([&] { item->setVisible(test); });
  rn([&] { m.OpenAutoCue.setVisible(!test); });
  rn([&] { m.rvt.setVisible(!test); });
  rn([&] { m.CueOption.setVisible(!test && autoCue); });
  rn([&] { w.WriteTestMode = test ? 1 : 0; });
  rn([&] { w.dictation.SetModeCommand(); });
  const bool passed = test && w.S4 == u"1";
  rn([&] { sc.P7(kWritePassed).setVisible(passed); });
  rn([&] { sc.P7(kBackPassed).setVisible(passed); });
  if (test) {
    rn([&] { w.hints.WordCuePicture.setVisible(false); });
    rn([&] { w.dictation.WriteWordDoneBanner.setLeft(sc.P7(kSenDoneBanner).Left()); });
    return;
  }
  // Practice: the word banner stands where the automatic hints leave room.
  rn([&] {
    w.dictation.WriteWordDoneBanner.setLeft(w.AutoCueMode == 0 ? sc.P7(kSenDoneBanner).Left() : -2930 * w.DpiRatio);
  });
  if (fromWriteSet && autoCue) rn([&] { w.hints.Timer20.setEnabled(true); });
}

void MenuWindow::WireTestModePick() {
  // The dictation screens own these items; where they answer a pick
  // themselves, their handler stays.
  if (!w_.settingsMenus.PenStudySet.on().Click)
    w_.settingsMenus.PenStudySet.on().Click = [this](int i) { TestModePick(true, i); };
  if (!w_.settingsMenus.BackTestSet.on().Click)
    w_.settingsMenus.BackTestSet.on().Click = [this](int i) { TestModePick(false, i); };
}

}  // namespace modes
