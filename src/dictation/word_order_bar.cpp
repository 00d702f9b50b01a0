// Word-order dictation's button bar and the steps it drives: start the
// sentence again, step back one blank, reveal the current word, end the
// sentence reveal, and Space on the sentence banner.
#include <algorithm>
#include <iterator>

#include "app/main_window.h"
#include "dictation/dictation.h"
#include "lesson/controls_make.h"
#include "platform/media/interface_sound.h"
#include "platform/runtime/numbers.h"

namespace dictation {

namespace screen = app::screen;

namespace mk = lesson::make;
using platform::media::PlayInterfaceSound;

namespace {

constexpr int kNextSentenceTimer = 8;  // Timer25(8): the "填写" look-alike, 150 ms
constexpr int kWordClickHintTip = 33;  // Picture7 element, shown after a fill or a delete

struct BarButton {
  int index;
  const char16_t* caption;
  double width, practiceLeft, testLeft;
};
// Design places of the bar (twips, top 30, height 375).
constexpr BarButton kBar[] = {
    {0, u"下一课", 1200, 1230, 1230}, {1, u"上一句", 1200, 15, 15},   {2, u"下一句", 1200, 1230, 1230},
    {3, u"朗读", 1170, 2445, 2445},   {4, u"填写", 1170, 4815, 4815}, {5, u"填写", 1170, 4815, 4815},
    {6, u"删除", 1170, 3630, 3630},   {7, u"提示", 1170, 6000, 3630}, {8, u"重置", 1170, 7185, 4815},
    {9, u"上一句", 1200, 15, 15}};
// Where two buttons share a place the upper one is seen and clicked: the
// stand-ins over the buttons they stand in for, and in a test "提示" over
// "删除" and "重置" over both "填写". First on top.
constexpr int kBarStack[] = {8, 9, 3, 7, 0, 4, 5, 6, 2, 1};

}  // namespace

void Dictation::SetModeCommand() {
  const double d = w_.DpiRatio;
  const bool test = w_.WriteTestMode == 1;
  for (const BarButton& b : kBar) {
    Button& btn = mk::El(WriteCommand, b.index);
    btn.setCaption(b.caption);
    btn.Move((test ? b.testLeft : b.practiceLeft) * d, 30 * d, b.width * d, 375 * d);
  }
  // The test shows the look-alike always; practice only once the sentence
  // is finished (its fill button is disabled).
  WriteCommand[4].setVisible(test || !WriteCommand[5].Enabled());
  KeepSettingsClearOfBar();
}

void Dictation::KeepSettingsClearOfBar() {
  // The layouts put the "设置" link where the practice bar ends and just
  // before the gear, which it would cover: it stands under the gear, at the
  // top of the page, from the gear's left edge (its own width may not be
  // measured yet). It ends no lower than the top of the sentence's first
  // row, whose last word can reach under it: higher where the font of the
  // host draws it taller than that room.
  auto* link = w_.Form1.findAs<Label>(u"WriteSetLabel");
  if (link == nullptr || !w_.screens.Image10.Exists(3)) return;
  const Image& gear = w_.screens.Image10[3];
  const double firstRow = w_.reading.SenWordLabel[0].Top();
  mk::At(*link, gear.Left(), std::min((30 + 375 + 45) * w_.DpiRatio, firstRow - link->Height()));
  link->ZOrder(0);  // over the page it now stands on
}

void Dictation::WriteToRest() {
  const platform::ui::Color page = w_.screens.ModeShape[8].FillColor();
  for (int i = 1; i <= w_.SenWordCount && WriteWordLabel.Exists(i); ++i) {
    const bool word = IsLetterWord(i);
    WriteWordLabel[i].setForeColor(word ? page : platform::ui::kBlack);
    WriteWordLine[i].setVisible(word);
  }
  w_.CueStep = 0;
  w_.WriteWordIndex = 0;
  w_.LastCueWord.clear();
  WriteWordText.setVisible(true);
  NextWriteBlank();
  w_.hints.WordCuePicture.setVisible(false);
  w_.words.WordPicture.setVisible(false);
  WriteWordText.setText(u"");
  WriteCommand[5].setEnabled(true);
  WriteCommand[6].setEnabled(false);
  WriteCommand[4].setVisible(false);
  WrongCountLabel.setCaption(u"0");
  NextCueCountLabel.setCaption(u"0");
  WordCueCountLabel.setCaption(u"0");
  SenFractionLabel.setCaption(u"100");
  w_.repeat.SenPlaySound();
  mk::El(w_.drills.Text1, 2).setVisible(false);
}

void Dictation::WritWordNext() {
  w_.hints.WordCuePicture.setVisible(false);
  WriteCommand[6].setEnabled(true);
  PlayInterfaceSound(u"WordRight.wav");
  NextWriteBlank();
  WriteWordText.setText(u"");
}

void Dictation::WritWordBack() {
  auto& sc = w_.screens;
  w_.wnt = 0;
  w_.hints.WordCuePicture.setVisible(false);
  int first = 0;
  for (int i = 1; i <= w_.SenWordCount; ++i)
    if (IsLetterWord(i)) {
      first = i;
      break;
    }
  if (first == 0) return;  // no word to go back to
  WriteCommand[5].setEnabled(true);
  if (sc.P7(5).Visible()) {
    ++w_.WriteWordIndex;
    sc.P7(5).setVisible(false);
  }
  // Never below the sentence's first word, whatever the caller tested.
  do {
    --w_.WriteWordIndex;
  } while (w_.WriteWordIndex > first && !IsLetterWord(w_.WriteWordIndex));
  if (w_.WriteWordIndex < first) w_.WriteWordIndex = first;
  const int i = w_.WriteWordIndex;
  WriteWordLabel[i].setForeColor(sc.ModeShape[8].FillColor());
  WriteWordLine[i].setVisible(true);
  PlaceAnswerBox(i);
  WriteWordText.setVisible(true);
  if (WriteWordText.CanFocus()) WriteWordText.SetFocus();
  mk::El(w_.drills.Text1, 2).Move(WriteWordText.Left(), WriteWordText.Top(), WriteWordText.Width(),
                                  WriteWordText.Height());
  WriteCommand[6].setEnabled(i > first);
  WriteWordText.setText(u"");
  if (!w_.NavKeyDown) w_.hints.Timer20.setEnabled(true);
  PlayInterfaceSound(u"WordRight.wav");
  if (w_.ModeIndex == screen::kWordOrder) {
    w_.CueWordIndex = i;
    w_.SenWordIndex = i;
    w_.lessons.GetSenWord();
    w_.LookupWord = w_.SenWordText;
  }
  WriteCommand[4].setVisible(w_.WriteTestMode == 1);
}

void Dictation::ReturnWrite() {
  mk::El(w_.drills.Text1, 2).setVisible(false);
  WriteWordText.setVisible(true);
  if (WriteWordText.CanFocus()) WriteWordText.SetFocus();
  for (int i = 1; i <= w_.SenWordCount && WriteWordLine.Exists(i); ++i) {
    if (!WriteWordLine[i].Visible()) continue;
    WriteWordLabel[i].setForeColor(platform::ui::kWhite);
    WriteWordLabel[i].setBackColor(platform::ui::kWhite);
  }
}

void Dictation::WriteSpaceOnBanner() {
  if (!w_.screens.P7(5).Visible()) return;
  const double score = platform::rt::Val(SenFractionLabel.Caption());
  if (w_.WriteTestMode == 1 && score < w_.SetFraction.Number()) {
    WriteToRest();
    return;
  }
  GoNextSentence();
  Timer18.setEnabled(true);
}

void Dictation::WireWriteBar() {
  mk::Design(WriteCommand, {3, 5, 6, 7, 8});
  SetModeCommand();
  for (auto it = std::rbegin(kBarStack); it != std::rend(kBarStack); ++it) WriteCommand[*it].ZOrder(0);
  mk::El(Timer25, kNextSentenceTimer).setInterval(150);
  Timer25[kNextSentenceTimer].setEnabled(false);
  WriteCommand.on().MouseDown = [this](int i, int button, int, double, double) {
    w_.words.WordPicture.setVisible(false);
    w_.NavKeyDown = false;
    if (i == 3 && button == platform::ui::kRightButton) PopupSpeedMenu();
    if (i == 5) w_.FinishTrigger = 1;
    if (i == 7) w_.FinishTrigger = 3;
    if (i == 7) w_.hints.HintButtonDown();
    if (i == 4) Timer25[kNextSentenceTimer].setEnabled(true);
    // Held, fill and delete repeat after 300 ms.
    if (i == 5) Timer14.setEnabled(true);
    if (i == 6) Timer16.setEnabled(true);
  };
  // The bar acts on the release, of either mouse button; only "提示" tells
  // the buttons apart.
  WriteCommand.on().MouseUp = [this](int i, int button, int, double, double) {
    auto& sc = w_.screens;
    auto& ls = w_.lessons;
    if (w_.drills.Text1.Exists(2) && w_.drills.Text1[2].Visible()) ReturnWrite();
    sc.P7(26).setVisible(false);
    sc.P7(43).setVisible(false);
    w_.NavKeyDown = false;
    switch (i) {
      case 0: ls.SenBegainCommand_Click(); break;
      case 1: if (w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click(); break;
      case 2: if (w_.reading.SenNextCommand.Enabled()) ls.SenNextCommand_Click(); break;
      case 3: w_.repeat.SenPlayCommand_Click(); break;
      case 5:
      case 6: {
        // The release makes the one step of a click, and ends a hold.
        sc.P7(kWordClickHintTip).setVisible(true);
        const bool fill = i == 5;
        if (WriteCommand[i].Enabled()) fill ? WritWordNext() : WritWordBack();
        (fill ? Timer14 : Timer16).setEnabled(false);
        (fill ? Timer15 : Timer17).setEnabled(false);
        break;
      }
      case 7: w_.hints.HintButtonUp(button); break;
      case 8: WriteToRest(); break;
      case 9:
        ls.SetFristCue(WriteCommand[9]);
        if (WriteWordText.CanFocus()) WriteWordText.SetFocus();
        break;
      default: break;
    }
    if (i <= 3 && WriteWordText.Visible() && w_.ModeIndex == screen::kWordOrder && WriteWordText.CanFocus())
      WriteWordText.SetFocus();
  };
}

void Dictation::PopupSpeedMenu() {
  // The speed menu belongs to the default engine alone.
  if (w_.engineChoice.Option3.Value()) return;
  if (auto* menu = w_.Form2.findAs<platform::ui::Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
}

void Dictation::PopupSettings(const char16_t* menuName) {
  if (auto* menu = w_.Form2.findAs<platform::ui::Menu>(menuName)) w_.Form1.PopupMenu(*menu);
}

void Dictation::WireHoldTimers() {
  for (auto [t, ms] : {std::pair{&Timer14, 300}, {&Timer15, 50}, {&Timer16, 300}, {&Timer17, 50}}) {
    t->setInterval(ms);
    t->setEnabled(false);
  }
  Timer14.on().Timer = [this](int) {
    Timer14.setEnabled(false);
    Timer15.setEnabled(true);
  };
  Timer16.on().Timer = [this](int) {
    Timer16.setEnabled(false);
    Timer17.setEnabled(true);
  };
  // The repeats end by themselves once the button has nothing left to do.
  Timer15.on().Timer = [this](int) {
    if (!WriteCommand[5].Enabled()) {
      w_.NavKeyDown = false;
      Timer15.setEnabled(false);
      return;
    }
    w_.NavKeyDown = true;
    if (WriteWordModePicture.CanFocus()) WriteWordModePicture.SetFocus();
    WritWordNext();
  };
  Timer17.on().Timer = [this](int) {
    if (!WriteCommand[6].Enabled()) {
      w_.NavKeyDown = false;
      Timer17.setEnabled(false);
      w_.hints.Timer20.setEnabled(true);
      w_.wnt = 0;
      return;
    }
    w_.NavKeyDown = true;
    WritWordBack();
  };
  // Free spelling's fill and delete: Timer25(17) and (18) wait 300 ms, then
  // (15) and (16) step every 30 ms until the release.
  WriteModeCommand.on().MouseDown = [this](int i, int button, int, double, double) {
    if (i == 0 && button == platform::ui::kRightButton) PopupSpeedMenu();
    if (i == 5) Timer25[17].setEnabled(true);
    if (i == 4) Timer25[18].setEnabled(true);
  };
  WriteModeCommand.on().MouseUp = [this](int i, int, int, double, double) {
    if (i == 5) {
      Timer25[15].setEnabled(false);
      Timer25[17].setEnabled(false);
    }
    if (i == 4) {
      Timer25[16].setEnabled(false);
      Timer25[18].setEnabled(false);
    }
    if (i == 4) WriteBackText();
    if (i == 5) WriteNextText();
  };
}

void Dictation::NextSentenceTimer() {
  WriteCommand[4].setVisible(false);
  GoNextSentence();
}

}  // namespace dictation
