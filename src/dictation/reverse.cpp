// Reverse dictation: every word of the sentence behind a grey blank, typed in
// any order (or the one picked on the screen) into one box; a typed word is
// accepted once the box holds it and confirmed with Space, and a sentence
// with no blank left shows its banner and, in test mode, its score.
#include <algorithm>

#include "app/main_window.h"
#include "dictation/typing.h"
#include "dictation/dictation.h"
#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/media/interface_sound.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace dictation {

namespace screen = app::screen;

using platform::media::PlayInterfaceSound;
using platform::rt::LCase;
using platform::ui::RGB;

namespace {

constexpr platform::ui::Color kHiddenWord = RGB(240, 240, 240);
// Elements of the window-wide arrays that reverse dictation owns.
constexpr int kSenDoneBanner = 2, kWordDoneBanner = 6, kUnderlay = 45;  // Picture7
constexpr int kSenDoneText = 64, kWordDoneText = 73, kTypedProbe = 67;                    // Label1
constexpr int kClearIcon = 13;                                                             // IconImage

}  // namespace

bool Dictation::IsBackHidden(int i) const {
  // Only the sentence's own labels: those after it keep an old sentence's
  // captions and colours.
  return i >= 1 && i <= w_.SenWordCount && BackLabel.Exists(i) && BackLabel[i].BackColor() == kHiddenWord;
}

void Dictation::PlaceBackPointer(int i) {
  if (i < 1 || i > w_.SenWordCount || !BackLabel.Exists(i)) return;
  const double d = w_.DpiRatio;
  const Label& l = BackLabel[i];
  BackWordPointer.Move(l.Left() + l.Width() / 2 - 30 * d, l.Top() + l.Height() + 15 * d);
}

void Dictation::BlankBackSentence() {
  const platform::ui::Color page = w_.screens.ModeShape.Ensure(8).FillColor();
  for (int i = 1; i <= w_.SenWordCount && BackLabel.Exists(i); ++i) {
    Label& l = BackLabel[i];
    if (lesson::BeginsWithLetter(l.Caption())) {
      l.setForeColor(kHiddenWord);
      l.setBackColor(kHiddenWord);
      l.setMousePointer(lesson::kCustomPointer);
    } else {
      l.setForeColor(platform::ui::kBlack);
      l.setBackColor(page);
      l.setMousePointer(lesson::kArrowPointer);
    }
  }
}

void Dictation::ShowBackSenBanner(const Str& text) {
  w_.screens.L1(kSenDoneText).setCaption(text);
  w_.screens.P7(kSenDoneBanner).setVisible(true);
}

void Dictation::FindNextBack() {
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;
  const int n = w_.SenWordCount;
  int target = n + 1;
  for (int k = 1; k <= n; ++k)
    if (IsBackHidden(k)) {
      target = k;
      break;
    }
  w_.BackWordIndex = target;
  PlaceBackPointer(target);
  if (target > n) {
    const BannerText t = SentenceBannerText(w_.FinishTrigger, true);
    if (w_.reading.SenNextCommand.Enabled()) {
      ShowBackSenBanner(t.next);
    } else {
      w_.EndActionText = w_.lessons.AutoNextLesson.Checked() ? u"进入下一课" : u"返回首句";
      ShowBackSenBanner(Str(t.lastHead) + w_.EndActionText + t.lastTail);
    }
    BackResults();
    PictureBox& banner = sc.P7(kSenDoneBanner);
    banner.setWidth(sc.L1(kSenDoneText).Width() + 260 * d);
    sc.ModeShape.Ensure(14).setWidth(banner.Width());
  }
  BackText.setText(u"");
  w_.LastBackCueWord.clear();
  w_.wnt = 0;
  w_.BackSpecified = false;
  BackCaption();
  sc.P7(kWordDoneBanner).setVisible(false);
  BackWordPointer.setVisible(false);
  w_.hints.WordCuePicture.setVisible(false);
  w_.hints.SetCueStart();
}

void Dictation::BackResults() {
  // The score is reverse dictation's own: a sentence shown on another
  // screen is only shown.
  if (!BackTestSet[1].Checked() || !w_.S4.empty() || w_.ModeIndex != screen::kReverse) return;
  const Str score = SenFractionLabel.Caption();
  const double pass = w_.SetFraction.Number();
  if (platform::rt::Val(score) < pass) {
    ShowBackSenBanner(u"您的本句得分为" + score + u"分，低于设定的过关分数" + platform::rt::CStr(pass) +
                      u"分，您未能过关，请按空格键重做当前句子");
    PlayInterfaceSound(u"SenWrong.wav");
    return;
  }
  PassSentence(true);
}

void Dictation::BackText_Change() {
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;
  auto target = [&]() -> Label* {
    const int i = w_.BackWordIndex;
    return i >= 1 && i <= w_.SenWordCount && BackLabel.Exists(i) ? &BackLabel[i] : nullptr;
  };

  // 1. A leading space never stays: it is the Space that confirmed a word.
  if (BackText.Text().starts_with(u" ")) {
    BackText.setText(u"");
    BackWordPointer.setVisible(false);
  }

  // 2. A full-length word closed by an end character that is not the word.
  Str t = BackText.Text();
  if (Label* l = target(); l && !t.empty() && t.size() - 1 >= l->Caption().size() && IsEndChar(t.back())) {
    // Re-enters the check with the shortened text first.
    BackText.setText(t.substr(0, t.size() - 1));
    t = BackText.Text();
    BackText.setSelStart(static_cast<int>(t.size()));
    const Str typed = LCase(t);
    const Str word = target() ? LCase(target()->Caption()) : Str();
    // The first letter that differs; past the word's end every letter does.
    size_t k = 0;
    while (k < typed.size() && k < word.size() && typed[k] == word[k]) ++k;
    BackText.setSelStart(static_cast<int>(k));
    BackText.setSelLength(static_cast<int>(typed.size() - k));
    w_.wnt = static_cast<int>(k);
    if (BackTestSet[1].Checked())
      Charge(WrongCountLabel, 10, 5, 3);
    else
      WrongCountLabel.setCaption(platform::rt::CStr(platform::rt::Val(WrongCountLabel.Caption()) + 1));
    PlayInterfaceSound(u"Wrong.wav");
  }

  // 3, 4. The box grows with the text.
  sc.P7(kWordDoneBanner).setVisible(false);
  t = BackText.Text();
  Label& probe = sc.L1(kTypedProbe);
  probe.setAutoSize(true);
  probe.setCaption(t);
  BackText.setWidth(std::min(std::max(1245 * d, probe.Width()), platform::WidestShown()));
  sc.P7(kUnderlay).setWidth(BackText.Width());
  sc.IconImage.Ensure(kClearIcon).setLeft(BackText.Left() + BackText.Width() - 15 * d);

  // 5. In the heard-words way the target follows the letters typed: the
  // first blank they begin, overridden by the first they spell whole.
  const Str typed = LCase(t);
  if (!w_.BackSpecified) {
    for (int i = 1; i <= w_.SenWordCount; ++i)
      if (IsBackHidden(i) && LCase(BackLabel[i].Caption()).starts_with(typed)) {
        w_.BackWordIndex = i;
        PlaceBackPointer(i);
        break;
      }
    for (int i = 1; i <= w_.SenWordCount; ++i)
      if (IsBackHidden(i) && LCase(BackLabel[i].Caption()) == typed) {
        w_.BackWordIndex = i;
        PlaceBackPointer(i);
        break;
      }
  }

  // 6. Accepting: the surface form only, case aside.
  Label* l = target();
  if (l == nullptr || !IsBackHidden(w_.BackWordIndex) || typed != LCase(l->Caption())) return;
  if (w_.settingsMenus.BackReadWord.Checked()) {
    const int i = w_.BackWordIndex;
    w_.SenWordIndex = i;
    w_.lessons.GetSenWord();
    LookUpAndRead(w_, i);
    PictureBox& card = w_.words.WordPicture;
    const PictureBox& box = sc.P7(3);
    card.setLeft(box.Left() + 5185 * d);
    card.setTop(box.Top() + 1515 * d);
    w_.hints.WordCuePicture.setVisible(false);
    card.setVisible(true);
    w_.drills.SetWordCommand();
  }
  sc.P7(kWordDoneBanner).setVisible(true);
  l->setMousePointer(lesson::kCustomPointer);
}

void Dictation::BackText_KeyPress(int keyAscii) {
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;
  Label& text = sc.L1(kWordDoneText);
  text.setAutoSize(true);
  text.setCaption(u"拼写正确，请按空格键继续，或按删除键重写");
  sc.P7(kWordDoneBanner).setWidth(text.Width() + 145 * d);
  sc.ModeShape.Ensure(22).setWidth(sc.P7(kWordDoneBanner).Width());
  w_.FinishTrigger = 2;
  w_.hints.CuePlaceMode = 1;
  w_.words.WordPicture.setVisible(false);
  BackWordPointer.setVisible(true);
  if (keyAscii == 32 && sc.P7(kWordDoneBanner).Visible())
    CommitBackWord();
  else
    PlayInterfaceSound(u"type.wav");
  if (keyAscii == 8 && BackText.Text().empty()) BackWordPointer.setVisible(w_.BackSpecified);
  if (sc.P7(kSenDoneBanner).Visible()) BackWordPointer.setTop(-90 * d);
}

void Dictation::CommitBackWord() {
  // Never past the last word: a label after it is an old sentence's.
  const int i = w_.BackWordIndex;
  if (i < 1 || i > w_.SenWordCount || !BackLabel.Exists(i)) return;
  Label& l = BackLabel[i];
  l.setBackColor(platform::ui::kWhite);
  l.setForeColor(platform::ui::kBlack);
  l.setMousePointer(lesson::kArrowPointer);
  w_.drills.GetWord();
  BackText.setText(u"");
  FindNextBack();
  BackWordPointer.setVisible(false);
  PlayInterfaceSound(u"WordRight.wav");
  // A peek ends: the words still to type are hidden again.
  for (int k = 1; k <= w_.SenWordCount; ++k)
    if (IsBackHidden(k)) BackLabel[k].setForeColor(kHiddenWord);
}

void Dictation::BackToRest() {
  auto& sc = w_.screens;
  w_.words.WordPicture.setVisible(false);
  w_.LastBackCueWord.clear();
  BlankBackSentence();
  sc.P7(kSenDoneBanner).setVisible(false);
  sc.P7(kWordDoneBanner).setVisible(false);
  // The score first: a sentence without words is decided at once, from 100.
  WrongCountLabel.setCaption(u"0");
  NextCueCountLabel.setCaption(u"0");
  WordCueCountLabel.setCaption(u"0");
  SenFractionLabel.setCaption(u"100");
  BackText.setText(u"");
  FindNextBack();
}

}  // namespace dictation
