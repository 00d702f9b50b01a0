// The settings menus of the three dictation screens: practice or test (one
// setting of word-order and reverse dictation, offered in both menus), the
// pass mark, the scoring rules, the results, reading a word after spelling
// it, and showing or hiding the Chinese and the English.
#include <iterator>

#include "app/main_window.h"
#include "dictation/dictation.h"
#include "lesson/word_labels.h"
#include "platform/host.h"

namespace dictation {

namespace {

constexpr int kPassMarks[] = {60, 70, 80, 90, 100};

void CheckOnly(ControlArray<Menu>& group, int k) {
  for (int i : group.Indexes()) group[i].setChecked(i == k);
}

}  // namespace

void Dictation::ConnectMenus() {
  auto& m = w_.settingsMenus;
  m.PenStudySet.on().Click = [this](int i) { StudyModePick(i, true); };
  m.BackTestSet.on().Click = [this](int i) { StudyModePick(i, false); };
  m.WriteFraSet.on().Click = [this](int k) { PassMarkPick(k); };
  m.SetPass.on().Click = [this](int k) { PassMarkPick(k); };
  m.WriteSet6.on().Click = [this](int) { ScoringRules(); };
  m.LookTip.on().Click = [this](int) { ScoringRules(); };
  m.LookResults.on().Click = [this](int) { ShowResults(); };
  m.LookBackResults.on().Click = [this](int) { ShowResults(); };
  m.WriteReadWord.on().Click = [this](int) { WriteReadWord_Click(); };
  m.BackReadWord.on().Click = [this](int) { BackReadWord_Click(); };
  SenSetChinese.on().Click = [this](int) { SenSetChinese_Click(); };
  BackSetChinese.on().Click = [this](int) { BackSetChinese_Click(); };
  SetChineseText.on().Click = [this](int) { SetChineseText_Click(); };
  SetEnglishText.on().Click = [this](int) { SetEnglishText_Click(); };
}

void Dictation::StudyModePick(int i, bool fromWriteSet) {
  auto& m = w_.settingsMenus;
  auto& sc = w_.screens;
  if (i != 0 && i != 1) return;
  const bool test = i == 1;
  // The test starts the word-order sentence again, from either menu.
  if (test) WriteToRest();
  CheckOnly(m.PenStudySet, i);
  CheckOnly(m.BackTestSet, i);
  sc.P7(27).setVisible(test);   // WriteProgressBox
  sc.L1(71).setVisible(!test);  // WriteDoneCountLabel
  for (Menu* item : {&m.WriteSet0, &m.WriteSet6, &m.LookResults, &m.ms7, &m.SetBackPass, &m.LookTip,
                     &m.LookBackResults, &m.ghd})
    item->setVisible(test);
  const bool autoCue = m.OpenAutoCue.Caption() != u"开启自动提示";
  m.OpenAutoCue.setVisible(!test);
  m.rvt.setVisible(!test);
  m.CueOption.setVisible(!test && autoCue);
  w_.WriteTestMode = test ? 1 : 0;
  SetModeCommand();
  const bool passed = test && w_.S4 == u"1";
  sc.P7(35).setVisible(passed);  // WriteSenPassedMark
  sc.P7(42).setVisible(passed);  // BackSenPassedMark
  if (test) {
    w_.hints.WordCuePicture.setVisible(false);
    WriteWordDoneBanner.setLeft(sc.P7(5).Left());
    return;
  }
  WriteWordDoneBanner.setLeft(w_.AutoCueMode == 0 ? sc.P7(5).Left() : -2930 * w_.DpiRatio);
  if (fromWriteSet && autoCue) w_.hints.Timer20.setEnabled(true);
}

void Dictation::PassMarkPick(int k) {
  if (k < 0 || k >= static_cast<int>(std::size(kPassMarks))) return;
  w_.SetFraction = kPassMarks[k];
  CheckOnly(w_.settingsMenus.WriteFraSet, k);
  CheckOnly(w_.settingsMenus.SetPass, k);
}

void Dictation::ScoringRules() {
  if (w_.VoicePause) w_.VoicePause();
  if (platform::Host* host = platform::CurrentHost())
    host->MessageBox(
        u"听写中使用词义、音标等提示一次扣除1-3分，使用单词提示一次扣除5-15分，使用整句提示一次扣除30-70分，"
        u"错误一次扣除3-10分（所扣除分数均根据句长而定），最后得分高于设定的过关分数即可完成本句听写。",
        u"评分标准");
}

void Dictation::WriteReadWord_Click() {
  Menu& item = w_.settingsMenus.WriteReadWord;
  item.setChecked(!item.Checked());
  // The word read aloud with its card replaces the banner.
  if (item.Checked()) WriteWordDoneBanner.setTop(-380 * w_.DpiRatio);
}

void Dictation::BackReadWord_Click() {
  Menu& item = w_.settingsMenus.BackReadWord;
  item.setChecked(!item.Checked());
  w_.screens.P7(6).setTop(item.Checked() ? ParkedBackWordBannerTop() : 535 * w_.DpiRatio);
}

double Dictation::ParkedBackWordBannerTop() const {
  // 23 twips above the frame, as a banner of 285 at -308 is; this banner is
  // as high as its text in the screen's face needs.
  return -(w_.screens.P7(6).Height() + 23 * w_.DpiRatio);
}

void Dictation::SenSetChinese_Click() {
  auto& sc = w_.screens;
  const bool show = w_.WordChineseCheck == 0;
  w_.WordChineseCheck = show ? 1 : 0;
  SenSetChinese.setCaption(show ? u"隐藏中文" : u"显示中文");
  if (!show) WriteWordChineseLabel.setMousePointer(lesson::kCustomPointer);
  WriteWordChineseLabel.setVisible(show);
  sc.L1(115).setVisible(!show);  // WriteChineseMask
}

void Dictation::BackSetChinese_Click() {
  auto& sc = w_.screens;
  const bool show = w_.BackChineseCheck == 0;
  w_.BackChineseCheck = show ? 1 : 0;
  BackSetChinese.setCaption(show ? u"隐藏中文" : u"显示中文");
  if (!show) sc.L1(116).setMousePointer(lesson::kCustomPointer);
  sc.L1(116).setVisible(show);   // BackChineseText
  sc.L1(117).setVisible(!show);  // BackChineseMask
}

// The menu's items do what the screen's check images do, but turning the
// English on from the menu is no reveal: it costs nothing.
void Dictation::SetChineseText_Click() { ChineseCheckImage_Click(); }

void Dictation::SetEnglishText_Click() { ToggleEnglishOption(false); }

}  // namespace dictation
