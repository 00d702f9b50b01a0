// The current word of the word screens (cloze and word-sentence link): which
// word of the sentence it is, its number among the lesson's key words, the
// walks from key word to key word across sentences, and the word buttons.
//
// Key words are the whole-text labels drawn in a colour of their own. Their
// running counts are kept, since the hint keys ask for the word's number at
// every press; opening a lesson and toggling a mark make them stale.
#include <algorithm>

#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace drills {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {
constexpr int kFirstNoticeHideTimer = 4;  // element of Timer25
constexpr int kClozeFirstWordNotice = 28, kRecordFirstWordNotice = 19;  // elements of Picture7
}  // namespace

bool Drills::IsKeyLabel(int k) const {
  const auto& all = w_.reading.AllWordTextLabel;
  return all.Exists(k) && all[k].ForeColor() != all[0].ForeColor();
}

int Drills::KeyWordsUpTo(int k) const {
  if (!keyCountKept_) {
    const int last = std::max(0, w_.reading.AllWordTextLabel.UBound());
    keyWordsUpTo_.assign(static_cast<size_t>(last) + 1, 0);
    for (int j = 1; j <= last; ++j) keyWordsUpTo_[j] = keyWordsUpTo_[j - 1] + (IsKeyLabel(j) ? 1 : 0);
    keyCountKept_ = true;
  }
  if (k < 1) return 0;
  return keyWordsUpTo_[std::min(static_cast<size_t>(k), keyWordsUpTo_.size() - 1)];
}

void Drills::ShowCounter(int i, int n, bool moveLabel) {
  CurrentWordIndex.setCaption(platform::rt::CStr(i));
  const Str text = platform::rt::CStr(i) + u" / " + platform::rt::CStr(n);
  ClozeCountLabel.setCaption(text);
  if (moveLabel)
    ClozeCountLabel.setLeft(CurrentWordModePicture.Width() - ClozeCountLabel.Width() - 270 * w_.DpiRatio);
  RecordCountLabel.setCaption(text);
  // The next-word buttons act while a key word lies ahead; the previous-word
  // buttons while one lies behind (a key current word counts itself).
  const bool ahead = platform::rt::CStr(i) != platform::rt::CStr(n);
  Command1.setEnabled(ahead);
  mk::El(VoiceModeCommand, 2).setEnabled(ahead);
  const bool behind = i > 1;
  Command5.setEnabled(behind);
  mk::El(VoiceModeCommand, 1).setEnabled(behind);
}

void Drills::GetWord() {
  const auto& sen = w_.reading.SenWordLabel;
  const platform::ui::Color plain = sen[0].ForeColor();
  int pick = 0;
  bool chosenBySystem = false;
  if (w_.UserWordIndex > 0) {
    pick = w_.UserWordIndex;
  } else {
    for (int i = 1; i <= w_.SenWordCount && sen.Exists(i); ++i) {
      if (sen[i].ForeColor() != plain) {
        pick = i;
        break;
      }
    }
  }
  if (pick == 0) {
    // The widest word, against the template "w": a word no wider than that
    // never wins, and of two equally wide the earlier stays.
    chosenBySystem = true;
    double widest = sen[0].Width();
    for (int i = 1; i <= w_.SenWordCount && sen.Exists(i); ++i) {
      if (!lesson::BeginsWithLetter(sen[i].Caption())) continue;
      if (sen[i].Width() > widest) {
        widest = sen[i].Width();
        pick = i;
      }
    }
    if (pick == 0) pick = 1;
  }
  w_.SelWordIndex = pick;
  w_.SenWordIndex = pick;
  if (!chosenBySystem) ClozeWordDoneBanner.setVisible(false);
  ShowClozeWord();
  Command9.setEnabled(true);
  // The word-sentence link names the word (RecordCurrentWordLabel).
  w_.screens.L1(142).setCaption(w_.SenWordText);
  PlaceCurrentWord();

  w_.AllWordIndex = w_.SenWordOffset + w_.SelWordIndex;
  const int i = KeyWordsUpTo(w_.AllWordIndex);
  const int n = KeyWordsUpTo(w_.AllWordCount);
  w_.lessons.WordCountLabel.setCaption(platform::rt::CStr(n));
  ShowCounter(i, n, true);
  SetWordCommand();
  mk::El(Command7, 2).setEnabled(!CurrentWordWriteText.Text().empty());
  w_.screens.P7(kClozeFirstWordNotice).setVisible(false);
  w_.screens.P7(kRecordFirstWordNotice).setVisible(false);
}

void Drills::GoToKeyWord() {
  const auto& all = w_.reading.AllWordTextLabel;
  ClozeWordDoneBanner.setVisible(false);
  // The word's sentence: the boundary label after it, numbered by the
  // boundaries up to it.
  int boundary = w_.AllWordIndex;
  while (boundary <= w_.AllWordCount && all.Exists(boundary) && !all[boundary].Caption().starts_with(u"#")) ++boundary;
  int sentence = 0;
  for (int k = 1; k <= boundary && all.Exists(k); ++k)
    if (all[k].Caption().ends_with(u"#")) ++sentence;
  w_.CurrentSenIndex = sentence;
  AllScanIndex = 0;
  for (int k = w_.AllWordIndex; k >= 1; --k) {
    if (all.Exists(k) && all[k].Caption().starts_with(u"#")) {
      AllScanIndex = k;
      break;
    }
  }
  w_.lessons.ShowSentence();
  // The media rests at the sentence's start; nothing plays.
  w_.engine.VoiceSetPosition();
  w_.engine.VoicePause();
  w_.repeat.ReadTimer.setEnabled(false);

  w_.SenWordIndex = w_.AllWordIndex - AllScanIndex;
  w_.SelWordIndex = w_.SenWordIndex;
  const auto& sen = w_.reading.SenWordLabel;
  for (int k = w_.SenWordIndex; k <= w_.SenWordCount && sen.Exists(k); ++k) {
    if (k >= 1 && sen[k].ForeColor() != sen[0].ForeColor()) {
      w_.SelWordIndex = k;
      break;
    }
  }
  ShowClozeWord();
  const int n = static_cast<int>(platform::rt::Val(w_.lessons.WordCountLabel.Caption()));
  ShowCounter(KeyWordsUpTo(w_.AllWordIndex), n, false);
  pmo = 0;
  if (!Command1.Enabled() && w_.ModeIndex == screen::kCloze) w_.tips.ShowLastSenTip();
}

void Drills::NextKeyWord() {
  w_.NoteReadSen = false;
  const platform::ui::Color key = w_.WordColor.AsColor();
  const auto& all = w_.reading.AllWordTextLabel;
  int k = w_.AllWordIndex + 1;
  while (k <= w_.AllWordCount && all.Exists(k) && all[k].ForeColor() != key) ++k;
  // No key word ahead (the buttons and the marks out of step): the word
  // stays as it is.
  if (k > w_.AllWordCount || !all.Exists(k)) return;
  w_.AllWordIndex = k;
  GoToKeyWord();
  if (w_.ModeIndex == screen::kCloze && CurrentWordWriteText.CanFocus()) CurrentWordWriteText.SetFocus();
  Command9.setEnabled(true);
  SetCurrentNext();
  w_.screens.P7(kClozeFirstWordNotice).setVisible(false);
  w_.screens.P7(kRecordFirstWordNotice).setVisible(false);
  if (!Command1.Enabled()) w_.tips.ShowLastSenTip(false);
}

void Drills::BackKeyWord() {
  w_.NoteReadSen = false;
  const platform::ui::Color key = w_.WordColor.AsColor();
  const auto& all = w_.reading.AllWordTextLabel;
  int k = w_.AllWordIndex - 1;
  while (k >= 1 && (!all.Exists(k) || all[k].ForeColor() != key)) --k;
  if (k < 1) return;
  w_.AllWordIndex = k;
  GoToKeyWord();
  if (w_.ModeIndex == screen::kCloze && CurrentWordWriteText.CanFocus()) CurrentWordWriteText.SetFocus();
  Command9.setEnabled(true);
  SetCurrentNext();
}

void Drills::FirstWordOrNextLesson() {
  w_.NoteReadSen = false;
  if (w_.lessons.AutoNextLesson.Checked()) {
    w_.lessons.IntoNextLesson();
  } else if (w_.lessons.WordCountLabel.Caption() != u"0") {
    WordFrist();
  }
}

void Drills::WordFrist() {
  w_.NoteReadSen = false;
  w_.AllWordIndex = 0;
  CurrentWordIndex.setCaption(u"0");
  NextKeyWord();
  SetCurrentNext();
  w_.screens.P7(kClozeFirstWordNotice).setVisible(false);
  w_.screens.P7(kRecordFirstWordNotice).setVisible(false);
}

void Drills::SetWordCommand() {
  const bool any = w_.lessons.WordCountLabel.Caption() != u"0";
  for (Button* b : {&Command6, &Command8, &mk::El(VoiceModeCommand, 0), &mk::El(Command7, 3), &mk::El(Command7, 4)})
    b->setEnabled(any);
  if (!any)
    for (Button* b : {&Command1, &Command5, &mk::El(VoiceModeCommand, 1), &mk::El(VoiceModeCommand, 2)})
      b->setEnabled(false);
}

void Drills::SetCurrentNext() {
  const bool checked = w_.lessons.AutoNextLesson.Checked();
  if (Command1.Enabled()) {
    Command6.setVisible(false);
    VoiceModeCommand[0].setVisible(false);
  } else {
    Command6.setVisible(true);
    VoiceModeCommand[0].setVisible(true);
    Command6.setCaption(checked ? u"下一课" : u"首词");
  }
  Command5.setVisible(Command5.Enabled());
  Command7[3].setVisible(!Command5.Enabled());
  Command7[4].setVisible(!Command5.Enabled());
}

void Drills::WordHelp() {
  static constexpr const char16_t* kLines[] = {
      u"“词句联动”和“句子填空”模块中的单词类型：",
      u"★重点词：",
      u"重点词为本课单词列表中的单词，可以通过“上一词”、“下一词”按钮进行切换，如需添加重点词请在“全文浏览”界面中"
      u"Ctrl+鼠标右键点击设置。",
      u"★用户指定：",
      u"正在进行查词或点击操作的单词，例如：“全文浏览”或“句子学习”界面中正在查词的单词；“单词排序”或“句子回想”界面中"
      u"正在点击的单词等。",
      u"★系统指定：",
      u"如果当前句子中既没有重点词，也没有进行查词或点击操作，系统会自动指定一个单词为当前单词。注意：“系统指定”和“用户"
      u"指定”的单词不能通过“上一词”、“下一词”按钮进行切换，只能通过由其他界面进入“词句联动”或“句子填空”界面时显示。",
  };
  Str text;
  for (const char16_t* line : kLines) {
    if (!text.empty()) text += u"\r\n";
    text += line;
  }
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"说明");
}

void Drills::ConnectKeyWordButtons() {
  Command1.on().Click = [this](int) { NextKeyWord(); };
  Command5.on().Click = [this](int) { BackKeyWord(); };
  Command6.on().Click = [this](int) { FirstWordOrNextLesson(); };
  Command8.on().Click = [this](int) {
    w_.NoteReadSen = true;
    w_.repeat.SenPlayCommand_Click();
    if (CurrentWordWriteText.CanFocus()) CurrentWordWriteText.SetFocus();
  };
  Command8.on().MouseDown = [this](int, int button, int, double, double) {
    if (button != 2 || w_.engine.BackupEngine()) return;
    if (auto* menu = w_.Form2.findAs<Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
  };
  SetTheWord.on().Click = [this](int) { WordHelp(); };
}

// The release of the first-word stand-ins Command7(3) and (4).
void Drills::FirstWordNotice() {
  w_.NoteReadSen = false;
  // Over the sentence under the bar, for the second it shows.
  for (int notice : {kClozeFirstWordNotice, kRecordFirstWordNotice}) {
    w_.screens.P7(notice).ZOrder(0);
    w_.screens.P7(notice).setVisible(true);
  }
  w_.dictation.Timer25[kFirstNoticeHideTimer].setEnabled(true);
  w_.screens.FocusModeInput();
}

}  // namespace drills
