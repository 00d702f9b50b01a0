// The masking drill (ModeIndex 3): every sentence of the lesson as a row of
// English over Chinese, one side or both covered by the sub-mode PointMode;
// clicks uncover and cover again, a right click looks a word up, and in the
// listening sub-mode a row is read when the pointer enters it. The colours
// are the only record of a cover.
#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/strings.h"

namespace drills {

namespace mk = lesson::make;

namespace {
constexpr int kDefaultPointer = 0;
const platform::ui::Color kEnglishCover = platform::ui::RGB(240, 240, 240);
constexpr const char16_t* kHints[] = {
    u"点击遮挡的中文可显示或隐藏，按重置恢复界面",
    u"点击遮挡的英文可显示或隐藏，按重置恢复界面",
    u"点击喇叭图标朗读句子，点击遮挡的英文和中文可显示或隐藏",
};
// The sub-mode menu's item of each PointMode 1..3.
constexpr int kItemOfMode[] = {-1, 1, 0, 2};

// PointMode when it is a sub-mode, else 0.
int SubMode(const app::MainWindow& w) {
  for (int m : {1, 2, 3})
    if (w.PointMode == m) return m;
  return 0;
}

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
}  // namespace

void Drills::SetRowCovers(int i, bool chinese, bool english) {
  if (!Text2.Exists(i) || !ChineseTextLabel.Exists(i)) return;
  using platform::ui::BackStyle;
  Label& zh = ChineseTextLabel[i];
  Label& backdrop = ChinesePointLabel[i];
  zh.setForeColor(chinese ? ChineseTextLabel[0].BackColor() : ChineseTextLabel[0].ForeColor());
  zh.setBackStyle(chinese ? BackStyle::Opaque : BackStyle::Transparent);
  backdrop.setBackStyle(chinese ? BackStyle::Opaque : BackStyle::Transparent);
  zh.setMousePointer(chinese ? lesson::kCustomPointer : kDefaultPointer);
  backdrop.setMousePointer(chinese ? lesson::kCustomPointer : kDefaultPointer);
  zh.setVisible(true);
  backdrop.setVisible(true);
  TextBox& box = Text2[i];
  Label& en = EnglishTextLabel[i];
  box.setForeColor(english ? kEnglishCover : Text2[0].ForeColor());
  box.setBackColor(english ? kEnglishCover : platform::ui::kWhite);
  en.setForeColor(english ? EnglishTextLabel[0].BackColor() : EnglishTextLabel[0].ForeColor());
  en.setBackStyle(english ? BackStyle::Opaque : BackStyle::Transparent);
  box.setMousePointer(english ? lesson::kCustomPointer : lesson::kArrowPointer);
  en.setMousePointer(english ? lesson::kCustomPointer : kDefaultPointer);
}

// The cover states of a sub-mode on every row; any other value changes nothing.
void Drills::ApplyPointMode(int mode) {
  if (mode < 1 || mode > 3) return;
  for (int i = 1; i <= w_.AllSenCount; ++i) SetRowCovers(i, mode != 2, mode != 1);
}

static void PointMode(app::MainWindow& w, int mode) {
  w.drills.TextModeHintLabel.setCaption(kHints[mode - 1]);
  // A sub-mode that only acts as the default stays unset for the settings file.
  if (!(w.PointMode == mode)) w.PointMode = mode;
}

void Drills::PointChinese() {
  ApplyPointMode(1);
  drills::PointMode(w_, 1);
}

void Drills::PointEnglish() {
  ApplyPointMode(2);
  drills::PointMode(w_, 2);
}

void Drills::PointEnglishChinese() {
  ApplyPointMode(3);
  drills::PointMode(w_, 3);
}

void Drills::ResetTextMode() {
  ApplyPointMode(SubMode(w_));
  ScrollTextToTop();
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

void Drills::RSW_Click(int k) {
  w_.engine.VoicePause();
  if (k == 1) PointChinese();
  if (k == 0) PointEnglish();
  if (k == 2) PointEnglishChinese();
  if (Combo1.CanFocus()) Combo1.SetFocus();
  auto& items = w_.settingsMenus.RSW;
  for (int i : items.Indexes()) items[i].setChecked(i == k);
}

// The sub-mode menu at the pointer; afterwards the current sub-mode's item
// alone is marked.
static void PopUpSubModes(app::MainWindow& w) {
  if (auto* menu = w.Form2.findAs<Menu>(u"Yl")) w.Form1.PopupMenu(*menu);
  auto& items = w.settingsMenus.RSW;
  const int mode = SubMode(w);
  for (int i : items.Indexes()) items[i].setChecked(mode >= 1 && mode <= 3 && i == kItemOfMode[mode]);
}

void Drills::MakeRowCurrent(int i) {
  w_.CurrentSenIndex = i;
  w_.lessons.ShowSentence();
  GetWord();
}

void Drills::ReadSentenceOnce() { w_.repeat.StartReading(); }

void Drills::Text2_MouseDown(int, int button) {
  const int mode = SubMode(w_);
  if (button == 1 && (mode == 2 || mode == 3)) PlayUiSound(u"MouDown.wav");
}

void Drills::Text2_MouseUp(int i, int button, double x, double y) {
  const int mode = SubMode(w_);
  if (button == 1) {
    if (mode == 2 || mode == 3) {
      PlayUiSound(u"MouUp.wav");
      TextBox& box = Text2[i];
      const bool covered = box.ForeColor() != Text2[0].ForeColor();
      box.setForeColor(covered ? Text2[0].ForeColor() : kEnglishCover);
      box.setBackColor(covered ? platform::ui::kWhite : kEnglishCover);
    }
    MakeRowCurrent(i);
    if (mode == 1) ReadSentenceOnce();
  } else if (button == 2) {
    MakeRowCurrent(i);
    MaskingLookUp(i, x, y);
  }
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

void Drills::MaskingLookUp(int i, double x, double y) {
  const Str text = Text2[i].Text();
  const auto n = static_cast<std::int64_t>(text.size());
  auto at = [&](std::int64_t p) { return p >= 1 && p <= n ? text[static_cast<size_t>(p - 1)] : u'\0'; };
  // The box names the character under the pointer by its 0-based index: as
  // a position that is one more, so a click on a word's first letter is a
  // click on that word.
  std::int64_t p = static_cast<std::int64_t>(Text2[i].CharFromPos(x, y)) + 1;
  if (p < 1) p = 1;
  while (p >= 1 && !IsLetter(at(p))) --p;
  if (p < 1) p = 1;
  words::Words& wd = w_.words;
  wd.ClickCharPos = p;
  wd.InstrText();
  if (wd.ClickWordEnd <= wd.ClickWordStart + 1) return;
  const Str word = platform::rt::Mid(text, wd.ClickWordStart + 1, wd.ClickWordEnd - wd.ClickWordStart - 1);
  const auto& sen = w_.reading.SenWordLabel;
  int k = 0;
  for (int j = 1; j <= w_.SenWordCount && sen.Exists(j) && k == 0; ++j)
    if (sen[j].Caption() == word) k = j;
  for (int j = 1; j <= w_.SenWordCount && sen.Exists(j) && k == 0; ++j)
    if (sen[j].Caption().find(word) != Str::npos) k = j;
  if (k == 0 || !lesson::BeginsWithLetter(sen[k].Caption())) return;
  w_.SenWordIndex = k;
  w_.lessons.GetSenWord();
  wd.SetSenKeyWord();
  ShowWordCard(k);
}

void Drills::ChineseCover_MouseDown(int) {
  const int mode = SubMode(w_);
  if (mode == 1 || mode == 3) PlayUiSound(u"MouDown.wav");
}

void Drills::ChineseCover_MouseUp(int i, bool onText) {
  if (onText) w_.words.WordPicture.setVisible(false);
  const int mode = SubMode(w_);
  if (mode == 1 || mode == 3) {
    PlayUiSound(u"MouUp.wav");
    const bool shown = ChineseTextLabel[i].ForeColor() == ChineseTextLabel[0].ForeColor();
    using platform::ui::BackStyle;
    ChineseTextLabel[i].setForeColor(shown ? ChineseTextLabel[0].BackColor() : ChineseTextLabel[0].ForeColor());
    ChineseTextLabel[i].setBackStyle(shown ? BackStyle::Opaque : BackStyle::Transparent);
    ChinesePointLabel[i].setBackStyle(shown ? BackStyle::Opaque : BackStyle::Transparent);
  }
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

void Drills::HoverRead(int i) {
  if (SubMode(w_) != 3 || !Text2.Exists(i)) return;
  if (Text2[i].ForeColor() == Text2[0].ForeColor()) return;  // its English is shown
  if (HoverSenIndex != i) {
    MakeRowCurrent(i);
    ReadSentenceOnce();
  }
  HoverSenIndex = i;
}

void Drills::HornImage_MouseDown(int i) {
  const double d = w_.DpiRatio;
  mk::At(HornImage[i], HornImage[i].Left() + 15 * d, HornImage[i].Top() + 15 * d);
  PlayUiSound(u"MouDown.wav");
}

void Drills::HornImage_MouseUp(int i, int button) {
  const double d = w_.DpiRatio;
  mk::At(HornImage[i], HornImage[i].Left() - 15 * d, HornImage[i].Top() - 15 * d);
  PlayUiSound(u"MouUp.wav");
  MakeRowCurrent(i);
  ReadSentenceOnce();
  if (button == 2 && !w_.engine.BackupEngine())
    if (auto* menu = w_.Form2.findAs<Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
  if (Combo1.CanFocus()) Combo1.SetFocus();
}

void Drills::ConnectMasking() {
  const double d = w_.DpiRatio;
  // The rows copy their templates; the covers take their colours from them.
  ChineseTextLabel[0].setBackColor(platform::ui::RGB(245, 245, 245));
  ChineseTextLabel[0].setForeColor(platform::ui::kBlack);
  ChinesePointLabel[0].setBackColor(platform::ui::RGB(245, 245, 245));
  EnglishTextLabel[0].setBackColor(platform::ui::RGB(241, 241, 241));
  EnglishTextLabel[0].setForeColor(platform::ui::kBlack);
  Text2[0].setForeColor(platform::ui::kBlack);
  Text2[0].setMultiLine(true);
  Text2[0].setCaretHidden(true);
  Text2[0].setEditMenu(false);
  HornImage[0].setMousePointer(lesson::kCustomPointer);
  MainPicture.setBackColor(platform::ui::kWhite);
  // The hint line is Label1(8), in the screen's foot row: the screen design
  // puts it in its panel and the layouts place it.
  TextModeHintLabel.setAutoSize(true);
  OptionCommand.setCaption(u"模式");
  OptionCommand.Move(7350 * d, 6600 * d, 780 * d, 375 * d);
  ResetCommand.setContainer(TextModePicture);
  ResetCommand.Move(8160 * d, 6600 * d, 780 * d, 375 * d);
  ResetCommand.setVisible(true);

  Text2.on().MouseDown = [this](int i, int button, int, double, double) { Text2_MouseDown(i, button); };
  Text2.on().MouseUp = [this](int i, int button, int, double x, double y) { Text2_MouseUp(i, button, x, y); };
  Text2.on().MouseMove = [this](int i, int, int, double, double) { HoverRead(i); };
  ChineseTextLabel.on().MouseDown = [this](int i, int, int, double, double) { ChineseCover_MouseDown(i); };
  ChinesePointLabel.on().MouseDown = [this](int i, int, int, double, double) { ChineseCover_MouseDown(i); };
  ChineseTextLabel.on().MouseUp = [this](int i, int, int, double, double) { ChineseCover_MouseUp(i, true); };
  ChinesePointLabel.on().MouseUp = [this](int i, int, int, double, double) { ChineseCover_MouseUp(i, false); };
  ChinesePointLabel.on().MouseMove = [this](int i, int, int, double, double) { HoverRead(i); };
  ChineseTextLabel.on().MouseMove = [this](int i, int, int, double, double) {
    HoverRead(i);
    // Held keys are let go of over the Chinese.
    w_.SenSetWord = w_.AllSetWord = w_.CtrlDown = w_.ShiftDown = false;
  };
  HornImage.on().MouseDown = [this](int i, int, int, double, double) { HornImage_MouseDown(i); };
  HornImage.on().MouseUp = [this](int i, int button, int, double, double) { HornImage_MouseUp(i, button); };
  for (PictureBox* view : {&MainPicture, &TextPicture}) {
    view->on().Click = [this](int) {
      w_.words.WordPicture.setVisible(false);
      if (Combo1.CanFocus()) Combo1.SetFocus();
    };
    view->on().MouseDown = [this](int, int button, int, double, double) {
      if (button == 2) PopUpSubModes(w_);
      if (Combo1.CanFocus()) Combo1.SetFocus();
    };
  }
  MainPicture.on().MouseMove = [this](int, int, int, double, double) { TextPointerMoved(); };
  TextModePicture.on().MouseMove = [this](int, int, int, double, double) {
    TextPointerMoved();
    if (w_.screens.P7(8).Visible()) w_.screens.P7(8).setVisible(false);  // AllDblClickTip
  };
  OptionCommand.on().Click = [this](int) { PopUpSubModes(w_); };
  ResetCommand.on().Click = [this](int) { ResetTextMode(); };
  Combo1.on().KeyDown = [this](int, int& key, int) { Combo1_KeyDown(key); };
  MoveImage.on().MouseDown = [this](int, int, int, double x, double y) { MoveImage_MouseDown(x, y); };
  MoveImage.on().MouseMove = [this](int, int button, int, double, double y) { MoveImage_MouseMove(button, y); };
}

}  // namespace drills
