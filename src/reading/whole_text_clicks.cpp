// Whole-text clicks: a left release on a word plays its sentence (with Ctrl
// it toggles the key-sentence mark, with Shift it adds the sentence to the
// notebook or deletes it there), a right release looks the word up, a double
// click shows the Chinese in a balloon; the speakers play their sentence;
// the Chinese switch lays the text out again; the empty area closes the
// pop-ups and opens the screen's menu.
//
// A click finds its sentence by walking the labels to the end labels on
// either side: there is no table from label to sentence.
#include "app/main_window.h"
#include "layout/wrap.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "platform/system/program_folder.h"
#include "playback/find.h"
#include "reading/reading.h"

namespace reading {

using platform::ui::kLeftButton;
using platform::ui::kRightButton;

namespace mk = lesson::make;

namespace {

constexpr platform::StrView kKeyOnlyView = u"显示全文";  // PointSen while only key sentences show

bool IsEnd(const Label& l) { return l.Caption().starts_with(u"#"); }
// A word to click: begins with a letter; an empty caption counts as one.
bool IsWord(const Label& l) { return l.Caption().empty() || lesson::BeginsWithLetter(l.Caption()); }

void PlayInterfaceSound(platform::StrView file) {
  if (platform::Host* host = platform::CurrentHost())
    host->Media().Sounds().Play(platform::sys::AppPath() + u"\\SETTING\\Sound\\" + Str(file));
}

}  // namespace

bool Reading::IsTextLabel(int index) const {
  return w_.AllSenCount > 0 && index >= 1 && index <= w_.AllWordCount && AllWordTextLabel.Exists(index);
}

void Reading::ScanSentence(int from) {
  const auto& labels = AllWordTextLabel;
  int end = from;
  while (end < w_.AllWordCount && !IsEnd(labels[end])) ++end;
  int sentences = 0;
  for (int k = 1; k <= end; ++k)
    if (labels[k].Caption().ends_with(u"#")) ++sentences;
  w_.CurrentSenIndex = sentences;
  SenScanIndex = end + 1;
  int back = from;
  while (back >= 1 && !IsEnd(labels[back])) --back;
  w_.AllScanIndex = back;
}

void Reading::AllWordTextLabel_MouseUp(int index, int button) {
  if (!IsTextLabel(index)) return;
  if (button == kLeftButton) AllWordLeftRelease(index);
  if (button == kRightButton) AllWordRightRelease(index);
}

void Reading::AllWordLeftRelease(int index) {
  const double d = w_.DpiRatio;
  auto& sc = w_.screens;
  w_.NoteReadSen = true;
  ++AllWordClickCount;
  sc.P7(30).setVisible(false);  // EngineSwitchTip
  // The first-use tip, beside the clicked word, on the first start only.
  const Label& l = AllWordTextLabel[index];
  auto& tip = sc.P7(41);  // AllWordClickTip
  tip.setVisible(AllWordClickCount == 1 && w_.StartCount == 1);
  tip.Move(l.Left() + l.Width() + 60 * d, l.Top() + l.Height() + 30 * d);
  w_.tips.RaiseOnCanvas(tip);
  w_.CurrentReadCount = 0;
  ScanSentence(index);
  w_.lessons.ShowSentence();
  w_.drills.GetWord();
  w_.repeat.StartReading();
  w_.words.WordPicture.setVisible(false);
  w_.wholeLesson.PauseReadLesson.setCaption(u"暂停朗读");
  SetAllKeySen();
  if (!w_.ShiftDown) return;
  if (!lesson::IsNotebookCourse(w_.CurrentBook)) {
    if (SetNote) SetNote();
  } else if (w_.lessons.PointSen.Caption() == kKeyOnlyView) {
    if (platform::Host* host = platform::CurrentHost())
      host->MessageBox(u"请切换回“显示全文”模式再删除", u"提示");
  } else if (ToDel) {
    ToDel();
  }
}

void Reading::AllWordRightRelease(int index) {
  w_.NoteReadSen = false;
  // A click on a space or a mark takes the word beside it: the next one
  // when the mark opens its sentence, else the one before.
  int k = index;
  if (!IsWord(AllWordTextLabel[k])) k = IsEnd(AllWordTextLabel[k - 1]) && k > 1 ? k + 1 : k - 1;
  w_.screens.P7(41).setVisible(false);  // AllWordClickTip
  if (!IsTextLabel(k) || !IsWord(AllWordTextLabel[k])) {
    // No word beside it either (two marks in a row, or a mark that opens
    // the lesson): the sentence becomes current, and nothing is looked up.
    ScanSentence(index);
    w_.lessons.ShowSentence();
    w_.drills.GetWord();
    w_.repeat.ReadTimer.setEnabled(false);
    PauseAtSentenceStart();
    return;
  }
  w_.AllCurrentWord = k;
  ScanSentence(k);
  w_.lessons.ShowSentence();
  w_.SenWordIndex = k - w_.AllScanIndex;
  w_.lessons.GetSenWord();
  if (w_.AllSetWord && SetAllKeyWord) SetAllKeyWord();
  w_.UserWordIndex = w_.SenWordIndex;
  w_.drills.GetWord();
  w_.repeat.ReadTimer.setEnabled(false);
  w_.SenWordIndex = k - w_.AllScanIndex;
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  w_.words.look.LookUpWord();
  w_.words.card.WordPictureSet();
  w_.words.WordPicture.setVisible(true);
  w_.repeat.ReadWord();
  w_.drills.SetWordCommand();
  PauseAtSentenceStart();
}

void Reading::PauseAtSentenceStart() {
  w_.engine.VoiceSetPosition();
  w_.engine.VoicePlay();
  w_.engine.VoicePause();
}

void Reading::AllWordTextLabel_DblClick(int index) {
  if (!IsTextLabel(index) || !IsTextLabel(SenScanIndex - 1) || !AllWordTextLabel.Exists(w_.AllScanIndex + 1)) return;
  const double d = w_.DpiRatio;
  auto& balloon = w_.screens.P7(16);  // AllRightClickTip
  Label& text = w_.screens.L1(129);
  const Label& end = AllWordTextLabel[SenScanIndex - 1];
  const Label& first = AllWordTextLabel[w_.AllScanIndex + 1];
  if (w_.AllChineseCheck == 0) {
    balloon.setVisible(true);
    if (w_.drills.ChineseTextLabel.Exists(w_.CurrentSenIndex))
      text.setCaption(w_.drills.ChineseTextLabel[w_.CurrentSenIndex].Caption());
  }
  double left = AllWordTextLabel[1].Left();
  if (lesson::IsParagraphBook(w_.CurrentBook)) left = end.Top() == first.Top() ? first.Left() : end.Left();
  balloon.Move(left, end.Top() + AllWordTextLabel[index].Height() + 30 * d);
  text.setAutoSize(true);
  const double maxWidth = w_.AllTextMaxWidth;
  if (maxWidth > 0 && text.Width() > maxWidth) {
    text.setAutoSize(false);
    const double row = text.Height();
    const auto lines = platform::rt::IDiv(text.Width() + 45 * d, maxWidth) + 1;
    text.setHeight(static_cast<double>(lines) * row);
    text.setWidth(maxWidth);
    layout::FitWrappedRows(text, row);
  }
  balloon.Move(balloon.Left(), balloon.Top(), text.Width() + 60 * d, text.Height() + 90 * d);
  const double view = AllWordTextPicture.Width();
  if (balloon.Left() + balloon.Width() > view) balloon.setLeft(view - balloon.Width() - 485 * d);
  // In front of the lesson's words, which were laid on the canvas after it.
  if (balloon.Visible()) w_.tips.RaiseOnCanvas(balloon);
}

void Reading::AllVoiceImage_MouseDown(int n) {
  if (n < 1 || n > w_.AllSenCount || !AllVoiceImage.Exists(n)) return;
  const double d = w_.DpiRatio;
  Image& icon = AllVoiceImage[n];
  icon.Move(icon.Left() + 15 * d, icon.Top() + 15 * d);
  PlayInterfaceSound(u"MouDown.wav");
}

void Reading::AllVoiceImage_MouseUp(int n, int button) {
  if (n < 1 || n > w_.AllSenCount || !AllVoiceImage.Exists(n)) return;
  const double d = w_.DpiRatio;
  ++SpeakerClickCount;
  Image& icon = AllVoiceImage[n];
  icon.Move(icon.Left() - 15 * d, icon.Top() - 15 * d);
  PlayInterfaceSound(u"MouUp.wav");
  w_.NoteReadSen = true;
  w_.CurrentReadCount = 0;
  w_.CurrentSenIndex = n;
  w_.lessons.ShowSentence();
  w_.drills.GetWord();
  w_.repeat.StartReading();
  if (!w_.engine.BackupEngine()) {
    auto& tip = w_.screens.P7(30);  // EngineSwitchTip
    if (SpeakerClickCount <= 3 && w_.StartCount == 1) {
      tip.Move(icon.Left(), icon.Top() + 330 * d);
      w_.tips.RaiseOnCanvas(tip);
      tip.setVisible(true);
    } else {
      tip.setVisible(false);
    }
    if (button == kRightButton)
      w_.Form1.PopupMenu(playback::find::Menu(w_.Form2, u"RightMenu", u"右键菜单"));
  }
  FocusCombo2();
}

void Reading::AllVoiceImage_MouseMove(int n) {
  if (!AllVoiceImage.Exists(n)) return;
  AllVoiceImage[n].setToolTipText(u"本课共有" + w_.lessons.SenCountLabel.Caption() + u"句，当前是第" +
                                  platform::rt::CStr(n) + u"句");
}

void Reading::AllChineseCheckLabel_Click() {
  auto& tip = w_.screens.P7(8);  // AllDblClickTip
  if (w_.AllChineseCheck == 1) {
    w_.AllChineseCheck = 0;
    AllChineseCheckImage.setPicture(u"\\Bitmap\\check_0.jpg");
    if (lesson::IsParagraphBook(w_.CurrentBook))
      ShowTextMode();
    else
      OnlyShowEnglish();
    // Beside the switch, at the Top the layouts give it.
    tip.setLeft(AllChineseCheckLabel.Left() + AllChineseCheckLabel.Width() + 120 * w_.DpiRatio);
    tip.ZOrder(0);
    tip.setVisible(true);
  } else {
    w_.AllChineseCheck = 1;
    AllChineseCheckImage.setPicture(u"\\Bitmap\\check_1.jpg");
    ShowEnglishChinese();
    tip.setVisible(false);
  }
  w_.layout.SetVScroll();
  w_.drills.TextSen();
  w_.screens.P7(16).setVisible(false);  // AllRightClickTip
  w_.words.LoadWordList();
  AllSen();
}

void Reading::AllTextAreaClick(bool canvas) {
  auto& sc = w_.screens;
  w_.words.WordPicture.setVisible(false);
  if (canvas) sc.P7(8).setVisible(false);
  for (int tip : {41, 30, 16}) sc.P7(tip).setVisible(false);
  w_.NoteReadSen = true;
  FocusCombo2();
}

void Reading::AllTextAreaMouseDown(int button) {
  if (button == kRightButton) {
    const int first = w_.SenWordOffset + 1;
    const bool key = AllWordTextLabel.Exists(first) && AllWordTextLabel[first].backStyle() == platform::ui::BackStyle::Opaque;
    SetKeySen.setCaption(key ? u"取消当前句为重点句" : u"将当前句设为重点句");
    w_.Form1.PopupMenu(playback::find::Menu(w_.Form2, u"AllModeSet", u"全文模式设置"));
  }
  FocusCombo2();
}

void Reading::AllTextMouseMove(MoveArea area) {
  if (area == MoveArea::Canvas) w_.screens.P7(8).setVisible(false);
  if (area != MoveArea::View) {
    w_.TreeMoveCount = 0;
    const double moves = platform::rt::Val(w_.AllMoveCount) + 1;
    w_.AllMoveCount = platform::rt::CStr(moves);
    if (moves < 5) FocusCombo2();
  }
  // A move onto the text stops a pending hover reading of the word list.
  if (w_.words.WordStudyIndex == 3)
    if (auto* t = w_.Form1.findAs<platform::ui::Timer>(u"ListHoverReadTimer")) t->setEnabled(false);
  if (area != MoveArea::Panel && lesson::IsNotebookCourse(w_.CurrentBook)) {
    // Keys held before the last move no longer count for a notebook click.
    w_.SenSetWord = w_.AllSetWord = w_.CtrlDown = w_.ShiftDown = false;
  }
}

void Reading::WireWholeTextEvents() {
  using platform::ui::Events;
  AllWordTextLabel.on().MouseDown = [this](int, int, int, double, double) { FocusCombo2(); };
  AllWordTextLabel.on().MouseUp = [this](int i, int button, int, double, double) { AllWordTextLabel_MouseUp(i, button); };
  AllWordTextLabel.on().DblClick = [this](int i) { AllWordTextLabel_DblClick(i); };
  AllVoiceImage.on().MouseDown = [this](int i, int, int, double, double) { AllVoiceImage_MouseDown(i); };
  AllVoiceImage.on().MouseUp = [this](int i, int button, int, double, double) { AllVoiceImage_MouseUp(i, button); };
  AllVoiceImage.on().MouseMove = [this](int i, int, int, double, double) { AllVoiceImage_MouseMove(i); };
  AllChineseCheckLabel.on().Click = [this](int) { AllChineseCheckLabel_Click(); };
  // The check square stands in the caption's leading blanks and is part of
  // the switch: a click on it is a click on the caption.
  AllChineseCheckImage.on().Click = [this](int) { AllChineseCheckLabel_Click(); };
  AllChineseLabel.on().Click = [this](int) { w_.words.WordPicture.setVisible(false); };
  AllWordMainPicture.on().Click = [this](int) { AllTextAreaClick(true); };
  AllWordTextPicture.on().Click = [this](int) { AllTextAreaClick(false); };
  for (PictureBox* p : {&AllWordMainPicture, &AllWordTextPicture})
    p->on().MouseDown = [this](int, int button, int, double, double) { AllTextAreaMouseDown(button); };
  AllWordModePicture.on().Click = [this](int) { FocusCombo2(); };
  AllWordMainPicture.on().MouseMove = [this](int, int, int, double, double) { AllTextMouseMove(MoveArea::Canvas); };
  AllWordModePicture.on().MouseMove = [this](int, int, int, double, double) { AllTextMouseMove(MoveArea::Panel); };
  AllWordTextPicture.on().MouseMove = [this](int, int, int, double, double) { AllTextMouseMove(MoveArea::View); };
  // Scrolling.
  mk::One<Button>(w_.Form1, u"AllWordUpCommand", nullptr, false).on().Click = [this](int) { AllWordUpCommand_Click(); };
  mk::One<Button>(w_.Form1, u"AllWordDownCommand", nullptr, false).on().Click = [this](int) {
    AllWordDownCommand_Click();
  };
  Combo2.on().KeyDown = [this](int, int& key, int) { AllWordKeyScroll(key); };
  AllWordMoveImage.on().MouseDown = [this](int, int, int, double x, double y) { AllWordMoveImage_MouseDown(x, y); };
  AllWordMoveImage.on().MouseMove = [this](int, int button, int, double, double y) {
    AllWordMoveImage_MouseMove(button, y);
  };
  ShowIndex.on().Click = [this](int) { TheSenIndex(); };
}

}  // namespace reading
