// Free spelling's ways to see more: the English sentence revealed for a
// moment (it costs 10 on the sentence score), the Chinese revealed (free),
// either kept shown by its option, a click on the empty panel that goes on
// after a reveal, and a right click on the shown sentence that looks a word
// up.
#include <cmath>

#include "app/main_window.h"
#include "dictation/dictation.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/numbers.h"

namespace dictation {

using platform::ui::kLeftButton;
using platform::ui::kRightButton;

namespace mk = lesson::make;

namespace {

constexpr int kTipHideTimer = 7;  // element of Timer25
constexpr platform::ui::Color kWrongLetter = 255;  // red
// The reveal buttons lie above the panel's visible part: their keys reach them.
constexpr double kRevealButtonTop = -400;

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

void AddTo(Label& label, double amount) {
  label.setCaption(platform::rt::CStr(platform::rt::Val(label.Caption()) + amount));
}

}  // namespace

void Dictation::WireReveals() {
  CueEnglishCommand.setCaption(u"英文");
  CueChineseCommand.setCaption(u"中文");
  mk::At(CueEnglishCommand, 600, kRevealButtonTop);
  mk::At(CueChineseCommand, 1800, kRevealButtonTop);
  for (Button* b : {&CueEnglishCommand, &CueChineseCommand}) b->setVisible(true);
  CueEnglishCommand.on().Click = [this](int) { ShowWriteSenEnglish(); };
  CueChineseCommand.on().Click = [this](int) { ShowWriteSenChinese(); };
  EnglishCheckImage.on().Click = [this](int) { EnglishCheckImage_Click(); };
  ChineseCheckImage.on().Click = [this](int) { ChineseCheckImage_Click(); };
  WriteSenChineseLabel.on().Click = [this](int) { WriteSenChineseLabel_Click(); };
  RichTextBox2.on().MouseMove = [this](int, int, int, double x, double y) { RichTextBox2_MouseMove(x, y); };
  RichTextBox2.on().MouseUp = [this](int, int button, int, double, double) { RichTextBox2_MouseUp(button); };
  // The display shows no caret and never keeps the focus: letters typed
  // go into the answer box.
  RichTextBox2.setCaretHidden(true);
  RichTextBox2.on().GotFocus = [this](int) {
    if (WriteText.CanFocus()) WriteText.SetFocus();
  };
  // The display lies over the label that measures it: the label holds the
  // same text, but only the display shows the wrong letter in red. With no
  // border it shows the text where the label has it, in the label's rows.
  RichTextBox2.setBorderStyle(0);
  RichTextBox2.ZOrder(0);
  WriteModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    WriteModePicture_MouseDown(button);
  };
  WriteModePicture.on().MouseMove = [this](int, int, int, double, double) { HideLastSenTipOnMove(); };
  WriteModePicture.on().MouseUp = [this](int, int button, int, double, double) { WriteModePicture_MouseUp(button); };
}

void Dictation::FocusWriteText() {
  if (WriteModePicture.CanFocus()) WriteModePicture.SetFocus();
  if (WriteText.CanFocus()) WriteText.SetFocus();
}

void Dictation::MarkWrongLetter() {
  RichTextBox2.setSelStart(0);
  RichTextBox2.setSelLength(static_cast<int>(RichTextBox2.Text().size()));
  RichTextBox2.setSelColor(platform::ui::kBlack);
  RichTextBox2.setSelUnderline(false);
  // Past the end of the text (every letter right) nothing is marked.
  if (w_.WrongCharPos - 1 < static_cast<int>(RichTextBox2.Text().size())) {
    RichTextBox2.setSelStart(w_.WrongCharPos - 1);
    RichTextBox2.setSelLength(1);
    RichTextBox2.setSelColor(kWrongLetter);
    RichTextBox2.setSelUnderline(true);
  }
  RichTextBox2.setSelStart(0);
  RichTextBox2.setSelLength(0);
}

void Dictation::ShowEnglishInFull() {
  const Str english = w_.reading.SenEnglishTextLabel.Caption();
  WriteSenEnglishLabel.setCaption(english);
  WriteSenEnglishLabel.setFontName(u"Arial");
  RichTextBox2.setFontName(u"Arial");
  RichTextBox2.setText(english);
  RichTextBox2.setHeight(WriteSenEnglishLabel.Height());
  RichTextBox2.setWidth(WriteSenEnglishLabel.Width() + 60 * w_.DpiRatio);
}

void Dictation::ShowWriteSenEnglish() {
  // A flat 10 whatever the sentence's length, on the score the other two
  // dictation screens show for the same sentence.
  AddTo(WordCueCountLabel, 1);
  AddTo(SenFractionLabel, -10);
  ShowEnglishInFull();
  // After an Enter check the revealed sentence shows the first letter the
  // learner got wrong.
  if (w_.PenChecked) MarkWrongLetter();
  if (WriteText.CanFocus()) WriteText.SetFocus();
}

void Dictation::ShowWriteSenChinese() {
  WriteSenChineseLabel.setCaption(w_.reading.SenChineseLabel.Caption());
  WriteSenChineseLabel.setForeColor(platform::ui::kBlack);
  if (WriteText.CanFocus()) WriteText.SetFocus();
}

void Dictation::WriteSenChineseLabel_Click() {
  if (WriteSenChineseLabel.Caption() != w_.reading.SenChineseLabel.Caption()) {
    ShowWriteSenChinese();
    return;
  }
  const Label& mask = w_.screens.L1(114);  // SenChineseMask
  WriteSenChineseLabel.setCaption(mask.Caption());
  WriteSenChineseLabel.setForeColor(mask.ForeColor());
}

void Dictation::EnglishCheckImage_Click() { ToggleEnglishOption(true); }

void Dictation::ToggleEnglishOption(bool reveal) {
  if (w_.WriteEnglishCheck == 1) {
    w_.WriteEnglishCheck = 0;
    EnglishCheckImage.setPicture(u"\\Bitmap\\check_0.jpg");
    SetWriteSenEnglishLabel();
    SetEnglishText.setCaption(u"显示英文");
    return;
  }
  w_.WriteEnglishCheck = 1;
  EnglishCheckImage.setPicture(u"\\Bitmap\\check_1.jpg");
  SetEnglishText.setCaption(u"隐藏英文");
  // Turned on by its image it is a reveal, with its cost and its mark.
  if (reveal)
    ShowWriteSenEnglish();
  else
    ShowEnglishInFull();
}

void Dictation::ChineseCheckImage_Click() {
  if (w_.WriteChineseCheck == 1) {
    w_.WriteChineseCheck = 0;
    ChineseCheckImage.setPicture(u"\\Bitmap\\check_0.jpg");
    const Label& mask = w_.screens.L1(114);  // SenChineseMask
    WriteSenChineseLabel.setCaption(mask.Caption());
    WriteSenChineseLabel.setForeColor(mask.ForeColor());
    SetChineseText.setCaption(u"显示中文");
    return;
  }
  w_.WriteChineseCheck = 1;
  ChineseCheckImage.setPicture(u"\\Bitmap\\check_1.jpg");
  WriteSenChineseLabel.setCaption(w_.drills.ChineseTextLabel[w_.CurrentSenIndex].Caption());
  WriteSenChineseLabel.setForeColor(platform::ui::kBlack);
  SetChineseText.setCaption(u"隐藏中文");
}

std::int64_t Dictation::Return_Offset(const TextBox& box, double x, double y) const {
  // Whole twips; the host turns them into the display's pixels.
  return box.CharFromPos(std::round(x), std::round(y));
}

void Dictation::HideLastSenTipOnMove() {
  PictureBox& tip = w_.screens.LastSenTip();
  if (tip.Visible() && !(Timer25.Exists(kTipHideTimer) && Timer25[kTipHideTimer].Enabled())) tip.setVisible(false);
}

void Dictation::RichTextBox2_MouseMove(double x, double y) {
  PenMouseCharIndex = Return_Offset(RichTextBox2, x, y);
  HideLastSenTipOnMove();
}

void Dictation::RichTextBox2_MouseUp(int button) {
  if (button == kLeftButton) {
    // A left click toggles: each reveal costs again.
    if (RichTextBox2.Text() != w_.reading.SenEnglishTextLabel.Caption())
      ShowWriteSenEnglish();
    else
      SetWriteSenEnglishLabel();
  } else if (button == kRightButton) {
    LookUpDisplayedWord();
  }
  if (WriteText.CanFocus()) WriteText.SetFocus();
}

void Dictation::LookUpDisplayedWord() {
  auto& wd = w_.words;
  w_.drills.GetWord();
  const Str text = RichTextBox2.Text();
  const auto n = static_cast<std::int64_t>(text.size());
  const std::int64_t under = PenMouseCharIndex + 1;
  // Past the end of the text counts as a letter; on a space or a stop the
  // word just before it is meant.
  auto letterAt = [&](std::int64_t pos) { return pos > n || IsLetter(text[static_cast<size_t>(pos - 1)]); };
  wd.ClickCharPos = under < 1 ? 1 : under;
  if (!letterAt(wd.ClickCharPos)) {
    std::int64_t pos = std::min(wd.ClickCharPos, n);
    while (pos >= 1 && !IsLetter(text[static_cast<size_t>(pos - 1)])) --pos;
    wd.ClickCharPos = pos >= 1 ? pos : 1;
  }
  wd.InstrSen();
  if (wd.ClickWordEnd <= wd.ClickWordStart) return;
  const auto start = static_cast<size_t>(wd.ClickWordStart);
  const Str word = text.substr(start, static_cast<size_t>(wd.ClickWordEnd - wd.ClickWordStart - 1));
  if (word.empty()) return;
  auto& labels = w_.reading.SenWordLabel;
  int index = 0;
  for (int i = 1; i <= w_.SenWordCount && labels.Exists(i) && index == 0; ++i)
    if (labels[i].Caption() == word) index = i;
  for (int i = 1; i <= w_.SenWordCount && labels.Exists(i) && index == 0; ++i)
    if (labels[i].Caption().find(word) != Str::npos) index = i;
  w_.reading.ClickWordIndex = index;
  if (index == 0 || labels[index].MousePointer() != lesson::kCustomPointer) return;
  WordClick(index, true);
}

void Dictation::WriteModePicture_MouseDown(int button) {
  if (button == kRightButton) {
    if (auto* menu = w_.Form2.findAs<platform::ui::Menu>(u"PenModeSet")) w_.Form1.PopupMenu(*menu);
  }
  w_.screens.FocusModeInput();
}

void Dictation::WriteModePicture_MouseUp(int button) {
  if (button != kLeftButton) return;
  auto& card = w_.words.WordPicture;
  if (w_.WriteEnglishCheck == 0) {
    // A click on the empty panel after a reveal goes on.
    if (!card.Visible() && RichTextBox2.Text() == w_.reading.SenEnglishTextLabel.Caption()) {
      if (w_.reading.SenNextCommand.Enabled())
        w_.lessons.SenNextCommand_Click();
      else
        w_.lessons.SenBegainCommand_Click();
    }
    FocusWriteText();
  }
  card.setVisible(false);
}

}  // namespace dictation
