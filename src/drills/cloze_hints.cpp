// The cloze screen's word hints (the sequential hint, the hint menu, F1 to
// F5) and the screen's keys. A hint lives in the hint strip until the word
// changes; the sequential hint works its next step out from what the strip
// already shows.
#include "app/main_window.h"
#include "platform/runtime/strings.h"

namespace drills {

namespace {

constexpr int kWordHint = 0, kMeaningHint = 1, kPronHint = 2, kLetterHint = 3, kReadHint = 4;


}  // namespace

// The look-up every hint does first: the current word's place in its
// sentence, its head word, and the dictionary's entry for it.
static void LookUpHintWord(app::MainWindow& w) {
  w.SenWordIndex = w.AllWordIndex - w.SenWordOffset;
  w.lessons.GetSenWord();
  w.LookupWord = w.SenWordText;
  w.words.look.LookUpWord();
}

// One letter more of the looked-up word, back to one past its end.
static Str NextLetters(app::MainWindow& w) {
  const Str word = w.words.WordEnglishTextLabel.Caption();
  ++w.wnp;
  if (w.wnp > static_cast<int>(word.size())) w.wnp = 1;
  return platform::rt::Left(word, w.wnp) + u"   ";
}

void Drills::TextCueOrder() {
  auto& strip = w_.hints.CurrentWordTextLabel;
  const auto& card = w_.words.card;
  if (pmo == 0) w_.wnp = 0;
  // The first kind the strip does not show yet, in the order meaning,
  // letters, reading, phonetics, word; then the fill; then going on.
  static constexpr int kOrder[] = {kMeaningHint, kLetterHint, kReadHint, kPronHint, kWordHint};
  pmo = 6;
  for (int step = 1; step <= 5; ++step) {
    if (strip[kOrder[step - 1]].Caption().empty()) {
      pmo = step;
      break;
    }
  }
  if (ClozeWordDoneBanner.Visible()) pmo = 7;
  LookUpHintWord(w_);
  switch (pmo) {
    case 1:
      SetStrip(kMeaningHint, card.WordChineseTextLabel.Caption() + u"  ");
      break;
    case 2:
      SetStrip(kLetterHint, NextLetters(w_));
      break;
    case 3:
      w_.repeat.ReadWord();
      SetStrip(kReadHint, u"复读", false);
      break;
    case 4:
      SetStrip(kPronHint, card.WordPronTextLabel.Caption() + u"   ");
      break;
    case 5:
      SetStrip(kWordHint, card.WordEnglishTextLabel.Caption() + u"  ");
      break;
    case 6: {
      pmo = 0;
      Command9.setEnabled(true);
      TextBox& box = CurrentWordWriteText;
      const int sel = w_.SelWordIndex;
      box.setText(CurrentWordSenLabel.Exists(sel) ? CurrentWordSenLabel[sel].Caption() : Str());
      box.setSelStart(static_cast<int>(box.Text().size()));
      Command7[2].setEnabled(!box.Text().empty());
      break;
    }
    default:
      if (Command1.Enabled()) {
        NextKeyWord();
      } else if (Command6.Enabled()) {
        FirstWordOrNextLesson();
      }
      break;
  }
  SetCue();
}

// The hint of kind pmk; F1 to F5 share it, F3 and F5 without the strip's
// new layout.
static void GiveHint(app::MainWindow& w, Drills& d, int kind, bool layout) {
  auto& strip = w.hints.CurrentWordTextLabel;
  const auto& card = w.words.card;
  LookUpHintWord(w);
  switch (kind) {
    case 0:
      d.SetHintLabel(kMeaningHint, card.WordChineseTextLabel.Caption() + u"  ");
      break;
    case 1:
      // The option shows one letter already: the first request shows two.
      if (w.wnp == 0 && w.settingsMenus.CurrentWordFrist.Checked()) w.wnp = 1;
      d.SetHintLabel(kLetterHint, NextLetters(w));
      break;
    case 2:
      w.repeat.ReadWord();
      d.SetHintLabel(kReadHint, u"复读");
      break;
    case 3:
      d.SetHintLabel(kPronHint, card.WordPronTextLabel.Caption() + u"   ");
      break;
    case 4:
      if (!strip[kWordHint].Caption().empty()) {
        d.hmk();
      } else {
        d.SetHintLabel(kWordHint, card.WordEnglishTextLabel.Caption() + u"  ");
      }
      break;
    default:
      break;
  }
  if (layout) d.SetCue();
}

void Drills::SetHintLabel(int k, const Str& text) { SetStrip(k, text, k != kReadHint && k != kWordHint); }

void Drills::TextWordMenu() { GiveHint(w_, *this, pmk, true); }

void Drills::ClozeKeyDown(int& keyCode, int shift) {
  TextBox& box = CurrentWordWriteText;
  auto& strip = w_.hints.CurrentWordTextLabel;
  namespace key = platform::ui::key;
  const int k = keyCode;
  if (k >= key::F1 && k <= key::F5) w_.NoteReadSen = false;
  switch (k) {
    case key::Back:
      if (ClozeWordDoneBanner.Visible()) box.setText(u"");
      break;
    case key::Left:
    case key::F7:
    case key::F12:
      w_.NoteReadSen = false;
      box.setText(u"");
      break;
    case key::Right:
    case key::F8:
    case key::F10:
      // F8 and F10 end the sentence reading; Right leaves it as it is.
      if (k != key::Right) w_.NoteReadSen = false;
      w_.FinishTrigger = k == key::Right ? 4 : k == key::F8 ? 7 : 9;
      hmk();
      break;
    case key::F1:
    case key::F2:
    case key::F4:
      GiveHint(w_, *this, k == key::F1 ? 0 : k == key::F2 ? 1 : 3, true);
      break;
    case key::F3:
      GiveHint(w_, *this, 2, false);
      break;
    case key::F5:
      w_.FinishTrigger = 8;
      if (!strip[kWordHint].Caption().empty()) {
        hmk();
      } else {
        GiveHint(w_, *this, 4, false);
      }
      break;
    case key::F6:
      w_.NoteReadSen = false;
      w_.FinishTrigger = 5;
      TextCueOrder();
      break;
    case key::F11:
      w_.NoteReadSen = false;
      w_.screens.L1(118).setVisible(true);
      w_.screens.L1(119).setVisible(false);
      break;
    case key::PageUp:
    case key::Up:
      if (Command5.Enabled()) BackKeyWord();
      break;
    case key::PageDown:
    case key::Down:
      if (Command1.Enabled()) {
        NextKeyWord();
      } else if (Command6.Enabled()) {
        FirstWordOrNextLesson();
      }
      break;
    case key::Home:
      w_.NoteReadSen = false;
      if (Command6.Enabled()) WordFrist();
      break;
    case key::F9:
      // Ctrl+F9 is the global speed switch, not a reading.
      if ((shift & platform::ui::kCtrlMask) != 0) break;
      w_.NoteReadSen = true;
      w_.repeat.SenPlayCommand_Click();
      break;
    default:
      break;
  }
}

}  // namespace drills
