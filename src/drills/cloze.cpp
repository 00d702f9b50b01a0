// The sentence cloze screen (ModeIndex 9): the current word blanked with an
// answer box over its place, the hint strip under the sentence, the screen's
// buttons, mouse actions and its settings menu "单词填空设置".
#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "playback/find.h"
#include "words/word_menus.h"

namespace drills {

namespace screen = app::screen;

namespace mk = lesson::make;
namespace find = playback::find;

namespace {
constexpr int kBannerFrame = 11;  // ModeShape element
constexpr int kLastPicture7 = 60;  // past the last element the window uses
constexpr double kEmptyHintWidth = 15;
// The hint strip's labels: 1 meaning, 3 first letters, 2 phonetics, 0 the
// word, left to right; 4 only records that the word was read.
constexpr int kWordHint = 0, kMeaningHint = 1, kPronHint = 2, kLetterHint = 3, kReadHint = 4;
}  // namespace

void Drills::MakeClozeControls() {
  const double d = w_.DpiRatio;
  mk::Design(Command7, {0, 1, 2, 3, 4});
  int k = 0;
  for (const char16_t* c : {u"读词", u"提示", u"删除", u"上一词", u"上一词"}) Command7[k++].setCaption(c);
  Command1.setCaption(u"下一词");
  Command5.setCaption(u"上一词");
  Command6.setCaption(u"首词");
  Command8.setCaption(u"读句");
  Command9.setCaption(u"填写");
  ClozeCountLabel.setAutoSize(true);
  Label& keys = w_.screens.L1(48);
  keys.setContainer(CurrentWordModePicture);
  keys.setAutoSize(true);
  keys.setCaption(u"F1词义，F2字母，F3读词，F4音标，F5单词，F6顺序提示");
  // After the screen's tip icon, where every screen's tip line starts.
  keys.setLeft(420 * d);
  keys.setVisible(true);

  // The banner on the screen, under the hint strip (SetCue places it). A new
  // element of Picture7 is a copy of this one, screen included: the
  // window's other elements are made first, hidden on the window itself.
  ClozeWordDoneBanner.setVisible(false);
  ClozeWordDoneBanner.setBackColor(platform::ui::kWhite);
  for (int i = 1; i <= kLastPicture7; ++i) mk::El(w_.screens.Picture7, i);
  mk::Banner(ClozeWordDoneBanner, CurrentWordModePicture, ClozeBannerText, mk::El(w_.screens.ModeShape, kBannerFrame),
             ClozeWordDoneBanner.Left(), 360 * d);
  mk::At(ClozeBannerText, 90 * d, 90 * d);
  // The probes measure text and are never seen.
  for (Label* probe : {&TypedTextProbe, &MinWidthProbe}) {
    probe->setAutoSize(true);
    probe->setVisible(false);
  }
  MinWidthProbe.setCaption(u"A");

  auto& strip = mk::Array<Label>(w_.Form1, u"CurrentWordTextLabel", &CurrentWordModePicture);
  for (int i = 0; i <= kReadHint; ++i) {
    Label& l = mk::El(strip, i);
    l.setAutoSize(true);
    l.setVisible(i != kReadHint);
  }

  k = 0;
  for (const char16_t* c : {u"词义 (F1)", u"字母 (F2)", u"读词 (F3)", u"音标 (F4)", u"单词 (F5)"}) {
    Menu& m = mk::El(WordCueMenuSet, k++);
    m.setCaption(c);
    m.setVisible(true);
  }
}

void Drills::LookUpCurrentWord() {
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  w_.words.look.LookUpWord();
}

// A hint label: its text and its own width, or empty and 15 wide, so that
// the labels after it close up.
void Drills::SetStrip(int k, const Str& text, bool narrowWhenEmpty) {
  Label& l = w_.hints.CurrentWordTextLabel[k];
  if (text.empty() && narrowWhenEmpty) {
    l.setAutoSize(false);
    l.setCaption(u"");
    l.setWidth(kEmptyHintWidth * w_.DpiRatio);
    return;
  }
  l.setCaption(text);
  l.setAutoSize(true);
}

void Drills::ShowClozeWord() {
  const app::SettingsMenus& m = w_.settingsMenus;
  LookUpCurrentWord();
  const Str& word = w_.SenWordText;
  SetStrip(kMeaningHint, m.CurrentWordChinese.Checked() ? w_.words.card.WordChineseTextLabel.Caption() + u"  " : u"");
  SetStrip(kPronHint, m.CurrentWordPron.Checked() ? w_.words.WordPronTextLabel.Caption() + u"   " : u"");
  SetStrip(kLetterHint, m.CurrentWordFrist.Checked() ? platform::rt::Left(word, 1) + u"   " : u"");
  w_.wnp = m.CurrentWordFrist.Checked() ? 1 : 0;
  SetStrip(kWordHint, m.CurrentWordEnglish.Checked() ? word + u"  " : u"", false);
  SetStrip(kReadHint, m.CurrentWordRead.Checked() ? u"复读" : u"", false);
  SetCue();
  if (m.CurrentWordRead.Checked() && w_.ModeIndex == screen::kCloze) w_.repeat.ReadWord();

  for (int i = 1; i <= w_.SenWordCount && CurrentWordSenLabel.Exists(i); ++i) {
    CurrentWordSenLabel[i].setVisible(true);
    CurrentWordSenLine[i].setVisible(false);
    RecordWordLabel[i].setForeColor(platform::ui::kBlack);
  }
  const int sel = w_.SelWordIndex;
  if (CurrentWordSenLabel.Exists(sel) && sel >= 1 && sel <= w_.SenWordCount) {
    CurrentWordSenLabel[sel].setVisible(false);
    CurrentWordSenLine[sel].setVisible(true);
    PlaceClozeBox();
  }
  CurrentWordWriteText.setVisible(true);
  CurrentWordWriteText.setText(u"");
  SetCurrentNext();
  WordView();
}

void Drills::PlaceClozeBox() {
  const int sel = w_.SelWordIndex;
  const auto& sen = w_.reading.SenWordLabel;
  if (sel < 1 || sel > w_.SenWordCount || !sen.Exists(sel)) return;
  const Label& place = sen[sel];
  // As wide as the word, but no wider than a window shows: a word of
  // millions of letters is that many pixels wide.
  const double width = std::min(std::max(place.Width(), MinWidthProbe.Width()), platform::WidestShown());
  CurrentWordWriteText.Move(place.Left(), place.Top(), width, place.Height());
  // The box lies over the row's labels and the blank's line, which it
  // hides: none of them cuts through or covers the letters typed in it.
  CurrentWordWriteText.ZOrder(0);
}

void Drills::SetCue() {
  const double d = w_.DpiRatio;
  auto& strip = w_.hints.CurrentWordTextLabel;
  const Label& chinese = w_.reading.SenChineseLabel;
  auto& sc = w_.screens;
  Label& meaning = strip[kMeaningHint];
  const double senLeft = w_.reading.SenWordLabel.Exists(1) ? w_.reading.SenWordLabel[1].Left() : 0;
  mk::At(meaning, senLeft + 30 * d, chinese.Top() + chinese.Height() + 180 * d);

  ClozeWordDoneBanner.setLeft(meaning.Left() - 15 * d);
  sc.P7(1).setLeft(ClozeWordDoneBanner.Left());
  sc.P7(5).setLeft(ClozeWordDoneBanner.Left());
  const double tipLeft = w_.hints.WordCuePicture.Visible() ? -8760 * d : sc.P7(5).Left();
  sc.P7(38).setLeft(tipLeft);
  sc.P7(34).setLeft(tipLeft);
  sc.P7(33).setLeft(sc.P7(38).Left());

  // Each label follows the one before it, centred on the meaning's line;
  // heights are whole twips and each half drops its remainder.
  auto half = [](const Label& l) { return static_cast<double>(platform::rt::IDiv(platform::rt::Int(l.Height()), 2)); };
  auto follow = [&](Label& l, const Label& prev) {
    mk::At(l, prev.Left() + prev.Width(), prev.Top() + half(prev) - half(l));
  };
  follow(strip[kLetterHint], meaning);
  follow(strip[kPronHint], strip[kLetterHint]);
  mk::At(strip[kWordHint], strip[kPronHint].Left() + strip[kPronHint].Width(), strip[kLetterHint].Top());

  bool any = false;
  for (int k : {kWordHint, kMeaningHint, kPronHint, kLetterHint}) any = any || !strip[k].Caption().empty();
  ClozeWordDoneBanner.setTop(any ? meaning.Top() + meaning.Height() + 165 * d : chinese.Top());
}

void Drills::IntoWordMode() {
  w_.SenWordIndex = w_.AllWordIndex - w_.SenWordOffset;
  LookUpCurrentWord();
  if (w_.settingsMenus.CurrentWordPron.Checked()) w_.repeat.ReadWord();
}

// The cloze screen becomes the shown one, its tab marked.
static void EnterCloze(app::MainWindow& w) {
  w.ModeIndex = screen::kCloze;
  w.screens.ModeSelect();
  if (w.drills.CurrentWordWriteText.CanFocus()) w.drills.CurrentWordWriteText.SetFocus();
  w.screens.MoveTabMarker();
}

void Drills::OnClozeSentenceWord(int i) {
  // Only a word can be picked; any other token just brings the screen up.
  if (w_.reading.SenWordLabel.Exists(i) && w_.reading.SenWordLabel[i].MousePointer() == lesson::kCustomPointer) {
    w_.SenWordIndex = i;
    w_.lessons.GetSenWord();
    w_.UserWordIndex = i;
    GetWord();
    w_.SenWordIndex = i;
    LookUpCurrentWord();
    SetWordCommand();
  }
  if (w_.settingsMenus.CurrentWordPron.Checked()) w_.repeat.ReadWord();
  EnterCloze(w_);
}

void Drills::OnClozeRelease(int index, int button) {
  w_.NoteReadSen = false;
  switch (index) {
    case 0:
      w_.repeat.ReadWord();
      break;
    case 1: {
      w_.FinishTrigger = 3;
      if (button == 1) {
        TextCueOrder();
      } else if (button == 2) {
        w_.menuWindow.PopupWordCueMenu(Command7[1]);
      }
      break;
    }
    case 2:
      CurrentWordWriteText.setText(u"");
      Command7[2].setEnabled(false);
      break;
    case 3:
    case 4:
      FirstWordNotice();
      break;
    default:
      break;
  }
  if (w_.ModeIndex == screen::kCloze && CurrentWordWriteText.CanFocus()) CurrentWordWriteText.SetFocus();
}

void Drills::ConnectCloze() {
  TextBox& box = CurrentWordWriteText;
  box.on().Change = [this](int) { CheckClozeWord(); };
  box.on().KeyPress = [this](int, int& key) {
    w_.NoteReadSen = false;
    w_.FinishTrigger = 2;
    if (key != ' ' || !ClozeWordDoneBanner.Visible()) return;
    // Space on the banner goes on instead of typing.
    key = 0;
    if (Command1.Enabled()) {
      NextKeyWord();
    } else if (Command6.Enabled()) {
      FirstWordOrNextLesson();
    }
    CurrentWordWriteText.setText(u"");
  };
  box.on().MouseUp = [this](int, int button, int, double, double) {
    w_.NoteReadSen = false;
    w_.FinishTrigger = 6;
    TextBox& b = CurrentWordWriteText;
    if (button == 1) {
      hmk();
    } else if (button == 2) {
      w_.menuWindow.PopupWordCueMenu(b);
      if (b.CanFocus()) b.SetFocus();
    }
  };
  Command9.on().Click = [this](int) {
    w_.NoteReadSen = false;
    w_.FinishTrigger = 1;
    hmk();
  };
  Command7.on().MouseUp = [this](int i, int button, int, double, double) { OnClozeRelease(i, button); };
  // The menu opens at the pointer: the press's own point is the panel's,
  // not the window's.
  CurrentWordModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    if (button == 2) w_.Form1.PopupMenu(CurrentWordModeSet);
    w_.screens.FocusModeInput();
    w_.words.WordPicture.setVisible(false);
  };
  CurrentWordSenLabel.on().MouseUp = [this](int i, int, int, double, double) { OnClozeSentenceWord(i); };
  mk::Array<Label>(w_.Form1, u"CurrentWordTextLabel").on().MouseDown = [this](int, int, int, double, double) {
    w_.LookupWord = w_.SenWordText;
    w_.words.look.LookUpWord();
    w_.repeat.ReadWord();
    w_.words.card.WordPictureSet();
    w_.words.WordPicture.setVisible(true);
    SetWordCommand();
  };
}

void Drills::ToggleChinese(app::Setting& check, Menu& item, int textLabel, int maskLabel) {
  Label& text = w_.screens.L1(textLabel);
  Label& mask = w_.screens.L1(maskLabel);
  const bool show = check == 0;
  check = show ? 1 : 0;
  item.setCaption(show ? u"隐藏中文" : u"显示中文");
  if (!show) text.setMousePointer(lesson::kCustomPointer);
  text.setVisible(show);
  mask.setVisible(!show);
}

void Drills::ConnectClozeMenus() {
  platform::ui::Form& f = w_.Form2;
  Menu& cue = find::Menu(f, u"ModeCue", u"提示选项", &CurrentWordModeSet);
  // The hint options, made here with the captions the settings menus take.
  struct Option {
    const char16_t* name;
    const char16_t* caption;
    int label;
    bool checkedAtDesign;
  };
  static constexpr Option kOptions[] = {{u"CurrentWordChinese", u"提示词义", kMeaningHint, true},
                                        {u"CurrentWordFrist", u"提示字母", kLetterHint, false},
                                        {u"CurrentWordRead", u"提示读音", kReadHint, true},
                                        {u"CurrentWordPron", u"提示音标", kPronHint, true},
                                        {u"CurrentWordEnglish", u"提示单词", kWordHint, true}};
  for (const Option& o : kOptions) {
    const bool made = f.findAs<Menu>(o.name) == nullptr;
    Menu& item = find::Menu(f, o.name, o.caption, &cue);
    if (made) item.setChecked(o.checkedAtDesign);
    const int label = o.label;
    item.on().Click = [this, &item, label](int) {
      item.setChecked(!item.Checked());
      const bool on = item.Checked();
      const auto& card = w_.words.card;
      switch (label) {
        case kReadHint:
          if (on) w_.repeat.ReadWord();
          return;
        case kMeaningHint:
          SetStrip(label, on ? card.WordChineseTextLabel.Caption() + u"  " : u"");
          break;
        case kPronHint:
          SetStrip(label, on ? card.WordPronTextLabel.Caption() + u"   " : u"");
          break;
        case kWordHint:
          SetStrip(label, on ? card.WordEnglishTextLabel.Caption() + u"  " : u"");
          break;
        case kLetterHint:
          SetStrip(label, on ? platform::rt::Left(card.WordEnglishTextLabel.Caption(), 1) + u"   " : u"");
          w_.wnp = on ? 1 : 0;
          break;
        default:
          break;
      }
      SetCue();
      // A hint row come or gone changes the stack's height: the level is
      // fitted again around the word in progress.
      w_.fontSizes.FitSentenceLevel();
    };
  }
  GetChinese.on().Click = [this](int) { ToggleChinese(w_.GetChineseCheck, GetChinese, 118, 119); };
  for (int k = 0; k <= 4; ++k)
    WordCueMenuSet[k].on().Click = [this](int i) {
      pmk = i;
      TextWordMenu();
    };
  words::WordMenuItem(f, u"WriteThisWord").on().Click = [this](int) {
    if (w_.settingsMenus.CurrentWordPron.Checked()) w_.repeat.ReadWord();
    EnterCloze(w_);
  };
}

}  // namespace drills
