// Free spelling: the whole sentence typed into one box, checked letter by
// letter on Enter (case, spaces, punctuation and digits are not compared),
// with fill and delete one character at a time.
#include <algorithm>

#include "app/main_window.h"
#include "dictation/dictation.h"
#include "platform/media/interface_sound.h"

namespace dictation {

using platform::media::PlayInterfaceSound;

namespace {

constexpr int kEnter = 13;

// Only the 26 Latin letters of either case.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// "It's 9" becomes "its": both sides are reduced this way and compared by index, so punctuation
// and digits never shift the match.
Str Letters(platform::StrView text) {
  Str out;
  for (char16_t c : text)
    if (IsLetter(c)) out += Lower(c);
  return out;
}

}  // namespace

// Returns one past the typed text when no typed letter is wrong. PenTypedLetters stops growing at
// the first wrong letter and includes it, so it equals PenSenLetters only when the whole sentence
// is right. For the sentence "It's ok" and the input "itz", "itsok" and "itz" differ at index 2,
// so the result is 3.
int Dictation::CheckLetters() {
  const Str sentence = w_.reading.SenEnglishTextLabel.Caption();
  const Str typed = WriteText.Text();
  PenSenLetters = Letters(sentence);
  PenTypedLetters.clear();
  int p = static_cast<int>(typed.size()) + 1;
  for (size_t pos = 0; pos < typed.size(); ++pos) {
    if (IsLetter(typed[pos])) PenTypedLetters += Lower(typed[pos]);
    // Characters before the first letter have nothing to compare, and the index below would wrap
    // around on an empty string.
    if (PenTypedLetters.empty()) continue;
    const size_t at = PenTypedLetters.size() - 1;
    if (at >= PenSenLetters.size() || PenTypedLetters[at] != PenSenLetters[at]) {
      p = static_cast<int>(pos) + 1;
      break;
    }
  }
  // The same mismatch is now placed in the sentence, whose punctuation may differ from the box:
  // for "It's ok" and "itz" WrongCharPos is 4, the "s". A letter not typed yet counts as wrong
  // too.
  w_.LetterIndex = 0;
  w_.WrongCharPos = static_cast<int>(sentence.size()) + 1;
  for (size_t pos = 0; pos < sentence.size(); ++pos) {
    if (!IsLetter(sentence[pos])) continue;
    const size_t k = static_cast<size_t>(w_.LetterIndex++);
    if (k >= PenTypedLetters.size() || PenTypedLetters[k] != PenSenLetters[k]) {
      w_.WrongCharPos = static_cast<int>(pos) + 1;
      break;
    }
  }
  return p;
}

void Dictation::WriteText_KeyPress(int& keyAscii) {
  // A revealed sentence is masked again at the next key.
  if (WriteSenEnglishLabel.Caption() == w_.reading.SenEnglishTextLabel.Caption() && w_.WriteEnglishCheck == 0)
    SetWriteSenEnglishLabel();
  if (keyAscii != kEnter) {
    PlayInterfaceSound(u"type.wav");
    return;
  }
  // Enter is swallowed, so the box does not receive it as a character.
  keyAscii = 0;
  auto& sc = w_.screens;
  PictureBox& banner = sc.P7(31);
  // The banner marks a sentence already accepted, so this Enter moves on instead of checking
  // again.
  if (banner.Visible()) {
    banner.setVisible(false);
    if (WriteSenNextCommand.Enabled())
      WriteSenNextCommand_Click();
    else
      w_.lessons.SenBegainCommand_Click();
    return;
  }
  w_.PenChecked = true;
  const int p = CheckLetters();
  if (w_.WriteEnglishCheck == 1) MarkWrongLetter();
  FocusWriteText();
  WriteText.setSelStart(p - 1);
  WriteText.setSelLength(1);
  if (PenTypedLetters != PenSenLetters) {
    PlayInterfaceSound(u"wrong.wav");
    return;
  }
  Label& text = sc.L1(92);
  if (WriteSenNextCommand.Enabled())
    text.setCaption(u"句子拼写正确，请继续按回车键进入下一句，或按F12键重做当前句子");
  else
    text.setCaption(u"句子拼写正确，当前句为最后一句，请继续按回车键" + w_.EndActionText + u"，或按F12键重做当前句子");
  banner.setWidth(text.Width() + 180 * w_.DpiRatio);
  sc.ModeShape.Ensure(25).setWidth(banner.Width());
  banner.setVisible(true);
  PlayInterfaceSound(u"SenDone.wav");
}

void Dictation::WriteNextText() {
  const int p = CheckLetters();
  FocusWriteText();
  // Everything from the first wrong letter on goes; what is kept becomes
  // the sentence's own text, one character longer.
  const Str kept = WriteText.Text().substr(0, static_cast<size_t>(p - 1));
  const Str sentence = w_.reading.SenEnglishTextLabel.Caption();
  // The cap stops the fill at the sentence's end. With "It's ok" and "itz", two characters are
  // kept, and the box becomes the first three, "It'".
  w_.PenCaretPos = std::min(static_cast<int>(kept.size()) + 1, static_cast<int>(sentence.size()));
  WriteText.setText(sentence.substr(0, static_cast<size_t>(w_.PenCaretPos)));
  WriteText.setSelStart(static_cast<int>(WriteText.Text().size()));
}

void Dictation::WriteBackText() {
  // Everything after the caret goes along with the character before it: a caret at 5 leaves four
  // characters. At 0 the clamp keeps the length from going negative.
  w_.PenCaretPos = std::max(0, WriteText.SelStart() - 1);
  WriteText.setText(WriteText.Text().substr(0, static_cast<size_t>(w_.PenCaretPos)));
  WriteText.setSelStart(static_cast<int>(WriteText.Text().size()));
}

void Dictation::WriteSenNextCommand_Click() {
  if (w_.reading.SenNextCommand.Enabled()) w_.lessons.SenNextCommand_Click();
  WriteText.setText(u"");
  FocusWriteText();
}

}  // namespace dictation
