// Word-order dictation: the blanks, the answer box over the current blank,
// the check that runs on every change of the box's text, the wrong word, and
// the mouse on the box, the written words and the empty screen.
#include <algorithm>

#include "app/main_window.h"
#include "lesson/lesson_text.h"
#include "dictation/dictation.h"
#include "dictation/typing.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/media/interface_sound.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace dictation {

namespace screen = app::screen;

namespace mk = lesson::make;
using platform::media::PlayInterfaceSound;
using platform::rt::LCase;

namespace {

bool SameWord(platform::StrView a, platform::StrView b) { return LCase(a) == LCase(b); }

}  // namespace

bool Dictation::IsLetterWord(int i) const {
  return WriteWordLabel.Exists(i) && lesson::BeginsWithLetter(WriteWordLabel[i].Caption());
}

void Dictation::PlaceAnswerBox(int i) {
  const Label& l = WriteWordLabel[i];
  const double least = w_.screens.L1(60).Width();
  // As wide as the word, but no wider than a window shows.
  WriteWordText.Move(l.Left(), l.Top(), std::min(std::max(l.Width(), least), platform::WidestShown()), l.Height());
  // The box lies over the page's word labels, which each sentence brings to
  // the front: the blank's word, painted in the page's white, never paints
  // over the letters typed in the box.
  WriteWordText.ZOrder(0);
}

void Dictation::PlaceWriteBlankBox() {
  const int i = w_.WriteWordIndex;
  if (i < 1 || i > w_.SenWordCount || !WriteWordLabel.Exists(i)) return;
  PlaceAnswerBox(i);
  mk::El(w_.drills.Text1, 2).Move(WriteWordText.Left(), WriteWordText.Top(), WriteWordText.Width(),
                                  WriteWordText.Height());
}

void Dictation::Charge(Label& counter, int shortCost, int middleCost, int longCost) {
  const int n = w_.LetterWordCount;
  const int cost = n <= 5 ? shortCost : n <= 10 ? middleCost : longCost;
  // No lower bound: a score below 0 is shown and compared as it is.
  SenFractionLabel.setCaption(platform::rt::CStr(platform::rt::Val(SenFractionLabel.Caption()) - cost));
  counter.setCaption(platform::rt::CStr(platform::rt::Val(counter.Caption()) + 1));
}

void Dictation::ResetCuePopup() { w_.hints.ResetPopup(); }

void Dictation::NextWriteBlank(bool showing) {
  auto& sc = w_.screens;
  auto& hn = w_.hints;
  sc.P7(5).setVisible(false);
  WriteWordDoneBanner.setVisible(false);
  WriteWrongTip.setVisible(false);
  sc.P7(37).setVisible(false);
  WordMatchCount = 0;
  w_.wnt = 0;

  ResetCuePopup();

  const platform::ui::Color black = platform::ui::kBlack;
  int k = w_.WriteWordIndex + 1;
  for (; k <= w_.SenWordCount && WriteWordLabel.Exists(k); ++k) {
    if (w_.WriteWordIndex >= 1 && WriteWordLabel.Exists(w_.WriteWordIndex)) {
      WriteWordLabel[w_.WriteWordIndex].setForeColor(black);
      WriteWordLine[w_.WriteWordIndex].setVisible(false);
    }
    if (WriteWordLine[k].Visible()) {
      PlaceAnswerBox(k);
      w_.WriteWordIndex = k;
      break;
    }
  }
  TextBox& overlay = mk::El(w_.drills.Text1, 2);
  overlay.Move(WriteWordText.Left(), WriteWordText.Top(), WriteWordText.Width(), WriteWordText.Height());

  if (k > w_.SenWordCount || !WriteWordLabel.Exists(k)) FinishSentence(showing);

  if (w_.ModeIndex == screen::kWordOrder && WriteWordText.Visible() && WriteWordText.CanFocus())
    WriteWordText.SetFocus();
  if (!sc.P7(5).Visible() && !w_.NavKeyDown) hn.Timer20.setEnabled(true);
  if (w_.ModeIndex == screen::kWordOrder) {
    w_.CueWordIndex = w_.WriteWordIndex;
    w_.SenWordIndex = w_.CueWordIndex;
    w_.lessons.GetSenWord();
    w_.LookupWord = w_.SenWordText;
  }
  // When the last token was the blank, the loop above did not run for it.
  if (sc.P7(5).Visible() && w_.WriteWordIndex == w_.SenWordCount && WriteWordLabel.Exists(w_.WriteWordIndex) &&
      w_.WriteWordIndex >= 1) {
    WriteWordLabel[w_.WriteWordIndex].setForeColor(black);
    WriteWordLine[w_.WriteWordIndex].setVisible(false);
  }
  SetModeCommand();
}

// The head word of the current blank, read from its own token. SenWordText
// normally holds it, but settling the current word of the word screens after
// a sentence change reads another token into it, and a word typed as that
// other word must not pass for the blank's.
Str Dictation::BlankHeadWord() const {
  const int i = w_.CurrentSenIndex;
  const auto& records = w_.lessons.BasicLabel;
  if (i < 1 || i > w_.AllSenCount || !records.Exists(i)) return {};
  const auto token = lesson::TokenAt(records[i].Caption(), w_.WriteWordIndex);
  if (!token || token->text.find(u'#') != Str::npos) return {};
  return lesson::TokenHeadWord(token->text);
}

void Dictation::WriteWordText_Change() {
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;
  if (!WriteWordLabel.Exists(w_.WriteWordIndex) || w_.WriteWordIndex < 1) return;
  Label& probe = sc.L1(59);
  const Label& least = sc.L1(60);
  const Str head = BlankHeadWord();
  Str typed = WriteWordText.Text();
  Str printed = WriteWordLabel[w_.WriteWordIndex].Caption();

  if (!typed.empty()) {
    probe.setCaption(typed);
    WriteWrongTip.setVisible(false);
    sc.P7(33).setVisible(false);
    WriteWordText.setWidth(std::min(std::max(probe.Width(), least.Width()), platform::WidestShown()));
    const size_t body = typed.size() - 1;
    if (IsEndChar(typed.back()) && (body >= head.size() || body >= printed.size())) {
      // The end character is never kept; the check runs again on the rest
      // before the word is taken.
      WriteWordText.setText(typed.substr(0, body));
      w_.hints.WordCuePicture.setVisible(false);
      w_.words.WordPicture.setVisible(false);
      const Str rest = WriteWordText.Text();
      if (SameWord(rest, printed) || SameWord(rest, head)) {
        WriteCommand[6].setEnabled(true);
        NextWriteBlank();
        WriteWordText.setText(u"");
        PlayInterfaceSound(u"WordRight.wav");
        ++WriteRightCount;
      } else {
        WordCheck();
      }
    } else {
      PlayInterfaceSound(u"type.wav");
    }
  }

  typed = WriteWordText.Text();
  if (!WriteWordLabel.Exists(w_.WriteWordIndex)) return;
  printed = WriteWordLabel[w_.WriteWordIndex].Caption();
  // A dictation asks for the word as heard: its head word ("run" for "ran")
  // is taken with an end character but still costs a wrong word.
  if (typed.size() >= printed.size() && !SameWord(typed, printed)) WordCheck();

  typed = WriteWordText.Text();
  PictureBox& tick = sc.P7(37);
  if (!typed.empty() && (SameWord(typed, printed) || SameWord(typed, head))) {
    ++WordMatchCount;
    WriteWordDoneBanner.setVisible(true);
    WriteWrongTip.setVisible(false);
    tick.setVisible(true);
    if (WordMatchCount == 1 && w_.settingsMenus.WriteReadWord.Checked()) {
      // The word is read and its card shown once per blank.
      WriteWordDoneBanner.setTop(-380 * d);
      w_.SenWordIndex = w_.WriteWordIndex;
      w_.lessons.GetSenWord();
      LookUpAndRead(w_, w_.WriteWordIndex);
      PictureBox& card = w_.words.WordPicture;
      card.setLeft(WriteWordModePicture.Left() + WriteWordText.Left());
      card.setTop(WriteWordModePicture.Top() + WriteWordText.Top() + WriteWordText.Height() + 30);
      w_.hints.WordCuePicture.setVisible(false);
      card.setVisible(true);
      w_.drills.SetWordCommand();
    }
    const Label& l = WriteWordLabel[w_.WriteWordIndex];
    tick.setLeft(l.Left() + probe.Width() + 15 * d);
    double width = tick.Width();
    if (w_.WriteWordIndex < w_.SenWordCount && WriteWordLabel.Exists(w_.WriteWordIndex + 1)) {
      const Label& next = WriteWordLabel[w_.WriteWordIndex + 1];
      const double room = next.Left() + next.Width() - tick.Left();
      if (room > 0) width = room;
    } else {
      width = 315 * d;
    }
    tick.setWidth(std::max(width, 315 * d));
    tick.setTop(l.Top());
    auto& icon = sc.IconImage.Ensure(23);
    icon.setTop((l.Height() - icon.Height()) / 2);
  } else {
    WriteWordDoneBanner.setVisible(false);
    tick.setVisible(false);
  }

  if (w_.hints.WordCuePicture.Visible()) {
    WriteWordDoneBanner.setLeft(-8760 * d);
    WriteWrongTip.setLeft(-8760 * d);
  } else {
    WriteWordDoneBanner.setLeft(sc.P7(5).Left());
    WriteWrongTip.setLeft(sc.P7(5).Left());
  }
  // The click-hint tip stands where the wrong-word tip stands.
  sc.P7(33).setLeft(WriteWrongTip.Left());
}

void Dictation::WordCheck() {
  const Str typed = LCase(WriteWordText.Text());
  const Str head = LCase(BlankHeadWord());
  // The first letter that differs from the head word; past its end every
  // letter differs.
  size_t k = 0;
  while (k < typed.size() && k < head.size() && typed[k] == head[k]) ++k;
  WriteWordText.setSelStart(static_cast<int>(k));
  WriteWordText.setSelLength(static_cast<int>(typed.size() - k));
  w_.wnt = static_cast<int>(k);
  Charge(WrongCountLabel, 10, 5, 3);
  PlayInterfaceSound(u"wrong.wav");
  WriteWrongTip.setVisible(true);
  ++WriteWrongCount;
}

void Dictation::WriteWordText_KeyPress() {
  auto& sc = w_.screens;
  w_.FinishTrigger = 2;
  if (sc.P7(35).Visible()) sc.P7(35).setVisible(false);
  Label& text = sc.L1(82);
  text.setCaption(u"拼写正确，请按空格键继续，或按删除键重写");
  WriteWordDoneBanner.setWidth(145 * w_.DpiRatio + text.Width());
  sc.ModeShape.Ensure(23).setWidth(WriteWordDoneBanner.Width());
}

void Dictation::WriteWordText_MouseUp(int button) {
  auto& sc = w_.screens;
  auto& hn = w_.hints;
  const double d = w_.DpiRatio;
  sc.P7(26).setVisible(false);
  sc.P7(43).setVisible(false);
  w_.words.WordPicture.setVisible(false);
  Label& text = sc.L1(82);
  text.setCaption(u"继续点击进入下一词，点击右侧图标可以重写");
  WriteWordDoneBanner.setWidth(145 * d + text.Width());
  sc.ModeShape.Ensure(23).setWidth(WriteWordDoneBanner.Width());

  if (button == 1) {
    if (w_.WriteTestMode == 1) {
      if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"测试模式下请使用键盘进行输入", u"提示");
      return;
    }
    w_.FinishTrigger = 6;
    if (!WriteWordLabel.Exists(w_.WriteWordIndex) || w_.WriteWordIndex < 1) return;
    const Str printed = WriteWordLabel[w_.WriteWordIndex].Caption();
    const Str typed = WriteWordText.Text();
    if (SameWord(typed, printed) || SameWord(typed, BlankHeadWord())) {
      WriteCommand[6].setEnabled(true);
      WriteWordText.setText(u"");
      NextWriteBlank();
      PlayInterfaceSound(u"WordRight.wav");
      ++WriteRightCount;
      hn.WordCuePicture.setVisible(false);
    } else {
      // A first click shows the word; a second one takes it.
      WriteWordText.setText(printed);
      WriteWordText.setSelStart(static_cast<int>(printed.size()));
    }
    return;
  }
  if (button != 2) return;
  w_.FinishTrigger = 6;
  w_.CueWordIndex = w_.WriteWordIndex;
  if (hn.WordCuePicture.Visible()) {
    hn.SetClickWordLabel();  // the next hint step of the open popup
    return;
  }
  w_.CueStep = 0;
  w_.wnt = 0;
  ResetCuePopup();
  if (!w_.drills.ClickWordLabel.Exists(w_.WriteWordIndex)) return;
  const Label& under = w_.drills.ClickWordLabel[w_.WriteWordIndex];
  double left = under.Left() + 3050 * d;
  const double limit = w_.Form1.Width() - 180 * d;
  if (left + hn.WordCuePicture.Width() > limit) left = limit - hn.WordCuePicture.Width();
  hn.WordCuePicture.Move(left, under.Top() + under.Height() + 1045 * d, hn.WordCuePicture.Width(),
                         hn.WordCuePicture.Height());
  hn.WordCuePicture.setVisible(true);
}

void Dictation::WriteWordLabel_MouseUp(int i, int button) {
  w_.hints.WordCuePicture.setVisible(false);
  w_.words.WordPicture.setVisible(false);
  // Only a word already written answers; a blank or punctuation does not.
  if (!IsLetterWord(i) || WriteWordLine[i].Visible()) return;
  WordClick(i, button == 2);
}

void Dictation::WriteWordModePicture_Click() {
  auto& sc = w_.screens;
  if (!w_.words.WordPicture.Visible() && sc.P7(5).Visible()) GoNextSentence();
  w_.hints.WordCuePicture.setVisible(false);
  sc.P7(26).setVisible(false);
  sc.P7(43).setVisible(false);
  if (WriteWordText.Visible() && WriteWordText.CanFocus()) WriteWordText.SetFocus();
  w_.words.WordPicture.setVisible(false);
}

void Dictation::WriteWordModePicture_MouseDown(int button) {
  if (button == platform::ui::kRightButton) PopupSettings(u"WriteSet");
  w_.screens.FocusModeInput();
}

void Dictation::WriteWordModePicture_MouseMove() {
  PictureBox& hintTip = w_.screens.P7(32);  // HintClickTip, shown by "提示"
  if (hintTip.Visible()) hintTip.setVisible(false);
  HideLastSenTipOnMove();
}

void Dictation::WriteWordChineseLabel_Click() {
  // The uncovered Chinese is covered again.
  WriteWordChineseLabel.setVisible(false);
  w_.screens.L1(115).setVisible(true);  // WriteChineseMask
}

// Free spelling's answer box.
void Dictation::WriteText_MouseDown(int button) {
  if (button == platform::ui::kRightButton) PopupSettings(u"PenModeSet");
  w_.words.WordPicture.setVisible(false);
}

void Dictation::GoNextSentence() {
  if (w_.reading.SenNextCommand.Enabled())
    w_.lessons.SenNextCommand_Click();
  else
    w_.lessons.SenBegainCommand_Click();
}

}  // namespace dictation
