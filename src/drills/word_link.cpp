// The word-sentence link screen (ModeIndex 6): the word panel, the sentence
// with its Chinese, the copy box and the button bar. The reading cycle that
// the word sounds drive is in link_cycle.cpp.
#include <algorithm>

#include "app/main_window.h"
#include "layout/link_places.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/strings.h"

namespace drills {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {
constexpr int kCopyBox = 3;         // Text1: the copy box
constexpr int kCopyCaption = 146;  // Label1: "抄写单词："
constexpr int kWordCaption = 11;   // Label1: "当前单词："
constexpr int kPanelFrame = 4;     // ModeShape: the panel's frame
constexpr double kCopyBoxLeastWidth = 1245;
// The pencil stands this far right of the typing box: the box is as wide as
// its word, and the room the screen gives its caret and margins lies just
// right of that, where the pencil would otherwise be half hidden.
constexpr double kPencilGap = 75;
constexpr double kCopyBoxWidth = 8400, kCopyBoxHeight = 900;
constexpr double kCurrentWordLeft = 1395;  // the link's current word, when it fits
// What the copy box holds in a row: its caption, the typing box at its
// least width and the pencil after it.
constexpr double kCopyBoxRow = 1200 + kCopyBoxLeastWidth + kPencilGap + 240;
constexpr double kBannerLeft = 2700, kBannerTop = 45, kBannerBelowTop = 510;
const platform::ui::Color kHeldBack = platform::ui::RGB(240, 240, 240);
const platform::ui::Color kCurrentWord = platform::ui::RGB(0, 0, 201);
}  // namespace

void Drills::MakeLinkControls() {
  const double d = w_.DpiRatio;
  auto& sc = w_.screens;
  Label& wordCaption = sc.L1(kWordCaption);
  for (Label* l : {&wordCaption, &RecordCurrentWordLabel, &RecordPronLabel, &RecordMeaningLabel, &WordKindLabel,
                   &RecordCountLabel}) {
    l->setContainer(VoiceModePicture);
    l->setAutoSize(true);
    l->setBackStyle(platform::ui::BackStyle::Transparent);
    l->setVisible(true);
  }
  mk::At(RecordCurrentWordLabel, kCurrentWordLeft * d, 570 * d);
  mk::At(RecordPronLabel, 195 * d, 1170 * d);
  mk::At(RecordMeaningLabel, 195 * d, 1530 * d);
  // The foot line: the caption, the word's kind after it, the help icon
  // beside the kind (placed there again by every WordView).
  wordCaption.setCaption(u"当前单词：");
  mk::At(wordCaption, layout::kKindLineLeft * d, layout::kKindLineTop * d);
  mk::At(WordKindLabel, wordCaption.Left() + wordCaption.Width(), wordCaption.Top());
  for (Image* icon : {&RecordSpeakerIcon, &RecordHelpIcon}) {
    icon->setContainer(VoiceModePicture);
    icon->setWidth(300 * d);
    icon->setHeight(300 * d);
    icon->setMousePointer(lesson::kCustomPointer);
    icon->setVisible(true);
  }
  RecordSpeakerIcon.setTop(690 * d);
  RecordHelpIcon.setTop(wordCaption.Top() - layout::kHelpIconRaise * d);
  RecordSpeakerIcon.setPicture(u"\\Bitmap\\Read_0.bmp");
  RecordChineseMask.setContainer(VoiceModePicture);
  RecordChineseMask.setAutoSize(true);
  RecordChineseMask.setMousePointer(lesson::kCustomPointer);
  RecordChineseMask.setForeColor(platform::ui::RGB(230, 230, 230));

  CopyWordBox.setContainer(VoiceModePicture);
  CopyWordBox.Move(195 * d, CopyWordBox.Top(), kCopyBoxWidth * d, kCopyBoxHeight * d);
  CopyWordBox.setBackColor(platform::ui::kWhite);
  CopyWordBox.setVisible(true);
  Label& copyCaption = sc.L1(kCopyCaption);
  copyCaption.setContainer(CopyWordBox);
  copyCaption.setAutoSize(true);
  copyCaption.setCaption(u"抄写单词：");
  mk::At(copyCaption, 0, 150 * d);
  copyCaption.setVisible(true);
  TextBox& copy = mk::El(Text1, kCopyBox);
  copy.setContainer(CopyWordBox);
  copy.Move(1200 * d, 60 * d, kCopyBoxLeastWidth * d, 420 * d);
  copy.setBorderStyle(0);
  CopyTextUnderlay.setContainer(CopyWordBox);
  CopyTextUnderlay.Move(copy.Left(), copy.Top() + copy.Height(), copy.Width(), 30 * d);
  CopyTextUnderlay.setBackColor(platform::ui::RGB(128, 128, 128));
  CopyTextUnderlay.setVisible(true);
  CopyEditIcon.setContainer(CopyWordBox);
  CopyEditIcon.Move(copy.Left() + copy.Width() + kPencilGap * d, 120 * d, 240 * d, 240 * d);
  CopyEditIcon.setVisible(true);
  CopyWordDoneBanner.setContainer(CopyWordBox);
  CopyWordDoneBanner.Move(kBannerLeft * d, kBannerTop * d, 5000 * d, 390 * d);
  CopyWordDoneBanner.setBackColor(platform::ui::RGB(255, 255, 225));
  CopyWordDoneBanner.setVisible(false);
  CopyBannerText.setContainer(CopyWordDoneBanner);
  CopyBannerText.setAutoSize(true);
  CopyBannerText.setBackStyle(platform::ui::BackStyle::Transparent);
  mk::At(CopyBannerText, 75 * d, 90 * d);
  CopyBannerText.setVisible(true);
  BackTypedProbe.setAutoSize(true);
  BackTypedProbe.setVisible(false);

  // The bar: (1) and the first-word stand-in Command7(4) share a place, as
  // do (2) and the lesson-end button (0).
  mk::Design(VoiceModeCommand, {0, 1, 2, 4, 6});
  const struct {
    int index;
    double left;
    const char16_t* caption;
  } kBar[] = {{1, 15, u"上一词"}, {2, 1290, u"下一词"}, {0, 1290, u"首词"}, {4, 2565, u"读词"}, {6, 3840, u"读句"}};
  for (const auto& b : kBar) {
    Button& btn = VoiceModeCommand[b.index];
    btn.Move(b.left * d, 30 * d, 1260 * d, 375 * d);
    if (b.index != 0) btn.setCaption(b.caption);
  }
  Button& firstWord = mk::El(Command7, 4);
  firstWord.setContainer(VoiceModePicture);
  firstWord.Move(15 * d, 30 * d, 1260 * d, 375 * d);
  // At the first key word it covers the disabled "上一词" and takes its click.
  firstWord.ZOrder(0);
}

void Drills::IntoRecord() {
  TextBox& copy = mk::El(Text1, kCopyBox);
  // Emptied even when empty: the update hides the banner and narrows the box.
  copy.setText(u"");
  CopyWordChange();
  if (copy.CanFocus()) copy.SetFocus();
  // A new word's readings start counting afresh.
  PlayStateNum = 0;
  w_.SenWordIndex = w_.AllWordIndex - w_.SenWordOffset;
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  w_.words.LookUpWord();
  w_.repeat.ReadWord();
}

void Drills::WordView() {
  const double d = w_.DpiRatio;
  const int sel = w_.SelWordIndex;
  if (sel >= 1 && RecordWordLabel.Exists(sel)) RecordWordLabel[sel].setForeColor(kCurrentWord);
  const auto& card = w_.words.card;
  RecordCurrentWordLabel.setCaption(w_.SenWordText);
  RecordPronLabel.setCaption(u"[" + w_.words.WordPronTextLabel.Caption() + u"]");
  RecordMeaningLabel.setCaption(card.WordChineseTextLabel.Caption());
  PlaceCopyWordBox();  // the room beside the phonetic and meaning is theirs to set
  // Another word, or the same one shown afresh: its readings count from 0.
  PlayStateNum = 0;
  if (w_.ModeIndex == screen::kWordLink) w_.repeat.ReadWord();
  RecordCountLabel.setCaption(ClozeCountLabel.Caption());
  PlaceCurrentWord();
  mk::El(Text1, kCopyBox).setText(u"");
  const auto& sen = w_.reading.SenWordLabel;
  if (w_.UserWordIndex > 0) {
    WordKindLabel.setCaption(u"用户指定");
  } else if (sen.Exists(w_.SenWordIndex) && w_.SenWordIndex >= 1 &&
             sen[w_.SenWordIndex].ForeColor() == w_.WordColor.AsColor()) {
    WordKindLabel.setCaption(u"重点词");
  } else {
    WordKindLabel.setCaption(u"系统指定");
  }
  RecordHelpIcon.setLeft(WordKindLabel.Left() + WordKindLabel.Width() + 45 * d);
  w_.MaskText.clear();
  for (size_t k = 0; k < RecordMeaningLabel.Caption().size(); ++k) w_.MaskText += u"■";
  WordChineseSet();
}

void Drills::WordChineseSet() {
  const Str meaning = w_.words.card.WordChineseTextLabel.Caption();
  if (w_.settingsMenus.WordLate.Checked()) {
    RecordMeaningLabel.setForeColor(kHeldBack);
    RecordMeaningLabel.setMousePointer(lesson::kCustomPointer);
    RecordMeaningLabel.setCaption(w_.MaskText);
    VoiceChineseTextLabel.setMousePointer(lesson::kCustomPointer);
    VoiceChineseTextLabel.setVisible(false);
    RecordChineseMask.setVisible(true);
  } else {
    RecordMeaningLabel.setForeColor(platform::ui::kBlack);
    RecordMeaningLabel.setMousePointer(lesson::kArrowPointer);
    RecordMeaningLabel.setCaption(meaning);
    VoiceChineseTextLabel.setMousePointer(lesson::kArrowPointer);
    VoiceChineseTextLabel.setVisible(true);
    RecordChineseMask.setVisible(false);
  }
}

void Drills::ShowRecordMeaning() {
  RecordMeaningLabel.setForeColor(platform::ui::kBlack);
  RecordMeaningLabel.setCaption(w_.words.card.WordChineseTextLabel.Caption());
}

void Drills::ShowRecordChinese() {
  VoiceChineseTextLabel.setMousePointer(lesson::kArrowPointer);
  VoiceChineseTextLabel.setVisible(true);
  RecordChineseMask.setVisible(false);
}

void Drills::RecordReadWord() {
  w_.engine.VoicePause();
  w_.repeat.ReadWord();
}

void Drills::CopyBoxBackspace() {
  if (CopyWordDoneBanner.Visible()) mk::El(Text1, kCopyBox).setText(u"");
}

void Drills::RecordNextWord() {
  if (Command1.Enabled()) {
    NextKeyWord();
  } else if (Command6.Enabled()) {
    FirstWordOrNextLesson();
  }
}

void Drills::CopyWordChange() {
  const double d = w_.DpiRatio;
  TextBox& box = mk::El(Text1, kCopyBox);
  const Str word = RecordCurrentWordLabel.Caption();
  Str text = box.Text();
  const auto length = static_cast<std::int64_t>(text.size());
  if (length >= 1 && length - 1 >= static_cast<std::int64_t>(word.size()) &&
      Str(u" ,.?!").find(text.back()) != Str::npos) {
    // An end character commits the word: it goes, the caret stands at the
    // first wrong letter. The shortened text is handled in full first.
    box.setText(platform::rt::Left(text, length - 1));
    text = box.Text();
    const Str typed = platform::rt::LCase(text);
    const Str wanted = platform::rt::LCase(word);
    size_t p = 0;
    while (p < typed.size() && p < wanted.size() && typed[p] == wanted[p]) ++p;
    box.setSelStart(static_cast<int>(p));
    box.setSelLength(static_cast<int>(text.size() - std::min(p, text.size())));
    // A right word committed is right: the wrong sound only for a wrong one.
    if (typed != wanted) PlayUiSound(u"Wrong.wav");
  }
  CopyWordDoneBanner.setVisible(false);
  BackTypedProbe.setFontName(box.font().name);
  BackTypedProbe.setFontSize(box.font().size);
  BackTypedProbe.setCaption(text);
  box.setWidth(std::max(BackTypedProbe.Width(), kCopyBoxLeastWidth * d));
  CopyTextUnderlay.setWidth(box.Width());
  CopyEditIcon.setLeft(box.Left() + box.Width() + kPencilGap * d);
  if (!text.empty() && platform::rt::LCase(text) == platform::rt::LCase(word)) {
    CopyBannerText.setCaption(w_.lessons.WordCountLabel.Caption() != u"0"
                                  ? u"拼写正确，请按空格继续，或按删除键重写"
                                  : u"拼写正确，使用更多单词请在“全文浏览”界面Ctrl+鼠标右键点击设置重点词");
    CopyWordDoneBanner.setWidth(CopyBannerText.Width() + 145 * d);
    PlaceCopyBanner();
    CopyWordDoneBanner.setVisible(true);
  }
}

void Drills::PlaceCurrentWord() {
  const double d = w_.DpiRatio;
  Label& word = RecordCurrentWordLabel;
  // A word too long for its place, with its speaker after it, moves left so
  // that both stay inside the panel, never past the rows' own left margin.
  const double margin = 195 * d;
  const double tail = 45 * d + RecordSpeakerIcon.Width();
  const double room = VoiceModePicture.Width() - margin - tail - word.Width();
  word.setLeft(std::max(margin, std::min(kCurrentWordLeft * d, room)));
  mk::At(RecordSpeakerIcon, word.Left() + word.Width() + 45 * d,
         word.Top() + word.Height() / 2 - RecordSpeakerIcon.Height() / 2 + 30 * d);
}

void Drills::PlaceCopyWordBox() {
  const double d = w_.DpiRatio;
  const double height = kCopyBoxHeight * d;
  const double under = VoiceChineseTextLabel.Top() + VoiceChineseTextLabel.Height() + 105 * d;
  // The foot line: the bottom of the panel's frame, above the "当前单词："
  // row.
  const platform::ui::Shape& frame = mk::El(w_.screens.ModeShape, kPanelFrame);
  const double foot = std::min(frame.Top() + frame.Height(), w_.screens.L1(kWordCaption).Top()) - 30 * d;
  double left = 195 * d, top = under, width = kCopyBoxWidth * d;
  if (under + height > foot) {
    const double beside = std::max(RecordPronLabel.Left() + RecordPronLabel.Width(),
                                   RecordMeaningLabel.Left() + RecordMeaningLabel.Width()) +
                          300 * d;
    const double room = std::min(kCopyBoxWidth * d, VoiceModePicture.Width() - beside - 195 * d);
    const double sentenceTop = RecordWordLabel.Exists(1) ? RecordWordLabel[1].Top() : RecordWordLabel[0].Top();
    if (room >= kCopyBoxRow * d && RecordPronLabel.Top() + height <= sentenceTop - 60 * d) {
      left = beside;
      top = RecordPronLabel.Top();
      width = room;
    }
  }
  CopyWordBox.Move(left, top, width, height);
  PlaceCopyBanner();
}

// The banner stands right of the typing box and its pencil, however wide
// the typed word has made the box; in a copy box too narrow for it there,
// under the typing box.
void Drills::PlaceCopyBanner() {
  const double d = w_.DpiRatio;
  const double left = std::max(kBannerLeft * d, CopyEditIcon.Left() + CopyEditIcon.Width() + 60 * d);
  const bool beside = left + CopyWordDoneBanner.Width() <= CopyWordBox.Width();
  CopyWordDoneBanner.Move(beside ? left : 0, (beside ? kBannerTop : kBannerBelowTop) * d);
}

void Drills::Text1_KeyPress(int index, int& keyAscii) {
  if (index == kCopyBox && keyAscii == ' ' && CopyWordDoneBanner.Visible()) {
    keyAscii = 0;
    RecordNextWord();
    PlayUiSound(u"WordRight.wav");
    return;
  }
  PlayUiSound(u"type.wav");
}

void Drills::VoiceModeCommand_Click(int index) {
  switch (index) {
    case 0:
      if (Command6.Enabled()) FirstWordOrNextLesson();
      break;
    case 1:
      if (Command5.Enabled()) BackKeyWord();
      WordView();
      break;
    case 2:
      if (Command1.Enabled()) NextKeyWord();
      WordView();
      break;
    case 3:
      w_.repeat.SenPlayCommand_Click();
      break;
    case 4:
      RecordReadWord();
      break;
    case 6:
      w_.NoteReadSen = true;
      w_.repeat.SenPlayCommand_Click();
      break;
    default:
      break;
  }
  w_.screens.FocusModeInput();
}

void Drills::RecordWordLabel_MouseUp(int i, int button) {
  const auto& sen = w_.reading.SenWordLabel;
  if (!sen.Exists(i) || sen[i].MousePointer() != lesson::kCustomPointer) return;
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  if (button == 2) {
    w_.words.SetSenKeyWord();
  } else {
    w_.reading.SetAllKeySen();
    if (!lesson::IsNotebookCourse(w_.CurrentBook) && w_.ShiftDown && w_.reading.SetNote) w_.reading.SetNote();
  }
  w_.UserWordIndex = i;
  GetWord();
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  w_.words.LookUpWord();
  w_.engine.VoicePause();
  w_.repeat.ReadWord();
  SetWordCommand();
}

// Going on once the held-back meaning has been looked at.
void Drills::RecordAdvance() {
  if (w_.settingsMenus.WordLate.Checked() &&
      RecordMeaningLabel.Caption() == w_.words.card.WordChineseTextLabel.Caption())
    RecordNextWord();
}

// A press on the current word: the word-list menu (left) or its word card
// (right).
static void CurrentWordPressed(app::MainWindow& w, int button) {
  auto item = [&w](const char16_t* name) { return w.Form2.findAs<Menu>(name); };
  const auto& sen = w.reading.SenWordLabel;
  const bool key = sen.Exists(w.SelWordIndex) && sen[w.SelWordIndex].ForeColor() != sen[0].ForeColor();
  if (Menu* del = item(u"ListDelWord")) del->setCaption(key ? u"取消该单词为重点词" : u"将该单词设为重点词");
  for (const char16_t* hidden : {u"ListAddWord", u"ToRecordMode"})
    if (Menu* m = item(hidden)) m->setVisible(false);
  if (button == 1) {
    w.words.WordPicture.setVisible(false);
    const Str word = w.drills.RecordCurrentWordLabel.Caption();
    const bool phrase = word.find_first_of(u"- ") != Str::npos;
    for (const char16_t* name : {u"CutListWord", u"LookWordFind"})
      if (Menu* m = item(name)) m->setVisible(phrase);
    if (Menu* menu = item(u"WordListSet")) w.Form1.PopupMenu(*menu);
  } else if (button == 2) {
    w.drills.ShowCurrentWordCard();
  }
}

void Drills::ShowCurrentWordCard() {
  w_.LookupWord = w_.SenWordText;
  w_.words.LookUpWord();
  w_.repeat.ReadWord();
  w_.words.card.WordPictureSet();
  w_.words.WordPicture.setVisible(true);
  SetWordCommand();
}

void Drills::ShowWordCard(int k) {
  w_.UserWordIndex = k;
  GetWord();
  w_.SenWordIndex = k;
  w_.lessons.GetSenWord();
  ShowCurrentWordCard();
}

void Drills::ConnectLink() {
  auto& labels = w_.screens.Label1;
  auto previousPress = labels.on().MouseDown;
  labels.on().MouseDown = [this, previousPress](int i, int button, int shift, double x, double y) {
    if (i == 142) CurrentWordPressed(w_, button);
    if (previousPress) previousPress(i, button, shift, x, y);
  };
  Text1.on().Change = [this](int i) {
    if (i == kCopyBox) CopyWordChange();
  };
  Text1.on().KeyPress = [this](int i, int& key) { Text1_KeyPress(i, key); };
  VoiceModeCommand.on().Click = [this](int i) { VoiceModeCommand_Click(i); };
  VoiceModeCommand.on().MouseDown = [this](int i, int button, int, double, double) {
    if (i != 3 || button != 2 || w_.engine.BackupEngine()) return;
    if (auto* menu = w_.Form2.findAs<Menu>(u"RightMenu")) w_.Form1.PopupMenu(*menu);
  };
  RecordWordLabel.on().MouseUp = [this](int i, int button, int, double, double) { RecordWordLabel_MouseUp(i, button); };
  // The lesson-end button (0) offers the way back to the start; the pointer
  // on the panel puts away a tip it held.
  VoiceModeCommand.on().MouseMove = [this](int i, int, int, double, double) {
    if (i == 0) w_.tips.ShowLastSenTip();
  };
  VoiceModePicture.on().MouseMove = [this](int, int, int, double, double) { w_.tips.HideLastSenTip(); };
  // The settings menu opens at the pointer.
  VoiceModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    if (button == 2)
      if (auto* menu = w_.Form2.findAs<Menu>(u"RecordSet")) w_.Form1.PopupMenu(*menu);
    w_.words.WordPicture.setVisible(false);
    w_.screens.FocusModeInput();
    RecordAdvance();
  };
  CopyWordBox.on().Click = [this](int) {
    w_.screens.FocusModeInput();
    RecordAdvance();
  };
  // A click on the shown Chinese covers it again.
  VoiceChineseTextLabel.on().Click = [this](int) {
    RecordChineseMask.setVisible(true);
    VoiceChineseTextLabel.setVisible(false);
  };
  // The speaker and help icons go through the window's one icon handler.
}

}  // namespace drills
