// The whole-text layouts: the lesson's token labels flowed onto the canvas
// with a translation under each sentence, as English blocks, or as running
// paragraphs; then the key-word list under the text, the canvas height and
// the current sentence brought to the middle of the view.
//
// The layouts only move, size and show or hide controls that opening the
// lesson made and filled; they run whether the whole-text screen shows or
// not, so that the text is ready when the learner switches to it.
#include <algorithm>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "layout/wrap.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "reading/reading.h"

namespace reading {

namespace mk = lesson::make;

namespace {

constexpr platform::StrView kNumbersShown = u"隐藏句子序号";  // ShowIndex while numbers show
constexpr platform::StrView kNumbersHidden = u"显示句子序号";

bool IsEndLabel(const Label& l) { return l.Caption().starts_with(u"#"); }

// An empty caption counts as a word when the flowing layouts wrap.
bool WrapsAsWord(const Label& l) { return l.Caption().empty() || lesson::BeginsWithLetter(l.Caption()); }

double Right(const Label& l) { return l.Left() + l.Width(); }

}  // namespace

bool Reading::HasWholeText() const {
  return w_.AllSenCount > 0 && w_.AllWordCount > 0 && AllWordTextLabel.Exists(w_.AllWordCount) &&
         AllChineseLabel.Exists(w_.AllSenCount);
}

void Reading::StartLayout(bool flowing) {
  const double d = w_.DpiRatio;
  ShowIndex.setEnabled(flowing);
  AllWordMainPicture.Move(0, 0, AllWordTextPicture.Width() - 300 * d, AllWordMainPicture.Height());
  AllWordMoveImage.setTop(255 * d);
  Label& tpl = AllWordTextLabel[0];
  tpl.setTop(140 * d);
  if (flowing)
    tpl.setLeft((w_.ShowSenIndex == 0 ? 510 : 570) * d - tpl.Width());
  else
    tpl.setLeft(855 * d);
}

void Reading::FlowLabel(Label& l, const Label& prev) {
  mk::At(l, Right(prev), prev.Top());
  l.setVisible(true);
}

void Reading::WrapFlowing(Label& l, const Label& prev, const Label& first) {
  if (WrapsAsWord(l) && Right(l) > WrapLimit()) mk::At(l, first.Left(), prev.Top() + prev.Height());
}

void Reading::UnderlineAndHide(Label& l, int i) {
  const double y = l.Top() + l.Height();
  mk::El(AllWordLine, i).setEnds(l.Left(), y, Right(l), y);
  if (IsEndLabel(l)) l.setVisible(false);
}

double Reading::WrapLimit() const { return AllWordMainPicture.Width() - 300 * w_.DpiRatio; }

void Reading::MarkSentence(int s, double lineTop, const Label& first) {
  const double d = w_.DpiRatio;
  Image& voice = AllVoiceImage[s];
  voice.setTop(lineTop + first.Height() / 2 - voice.Height() / 2 - 15 * d);
  Label& num = SenNumLabel[s];
  num.setTop(voice.Top() - 15 * d);
  if (s >= 2) num.setCaption(platform::rt::CStr(s) + u".");
  // Two- and three-digit numbers reach further into the margin; 1 to 9 keep
  // the template's place.
  if (s >= 100)
    num.setLeft(SenNumLabel[0].Left() - 210 * d);
  else if (s >= 10)
    num.setLeft(SenNumLabel[0].Left() - 120 * d);
}

void Reading::PlaceNoteIcon(int n, int lastToken, double top) {
  const double d = w_.DpiRatio;
  const Label& k = AllWordTextLabel[lastToken];
  const Str& c = k.Caption();
  double left = Right(k) + 30 * d;
  // The icon tucks into the blank that a trailing space leaves.
  if (c.ends_with(u"  "))
    left = Right(k) - 135 * d;
  else if (c.ends_with(u" "))
    left = Right(k) - 45 * d;
  NoteImage[n].Move(left, top);
}

void Reading::NumbersOrSpeakers() {
  const bool numbers = ShowIndex.Caption() == kNumbersShown;
  for (int n = 1; n <= w_.AllSenCount; ++n) {
    SenNumLabel[n].setVisible(numbers);
    AllVoiceImage[n].setVisible(!numbers);
  }
}

void Reading::ShowEnglishChinese() {
  if (w_.startup.HoldsView(app::StartUp::View::WholeText, [this] { ShowEnglishChinese(); })) return;
  const double d = w_.DpiRatio;
  StartLayout(true);
  w_.AllTextMaxWidth = w_.drills.MainPicture.Width() - w_.drills.EnglishTextLabel[0].Left() - 60 * d;
  if (!HasWholeText()) return EmptyWholeText();
  for (int n = 1; n <= w_.AllSenCount; ++n) AllChineseLabel[n].setVisible(false);
  int s = 1, t = 0;
  Label& first = AllWordTextLabel[1];
  MarkSentence(1, 140 * d, first);
  const double maxWidth = w_.AllTextMaxWidth;
  Label* prev = &AllWordTextLabel[0];
  for (int i = 1; i <= w_.AllWordCount; ++i) {
    Label& l = AllWordTextLabel[i];
    if (i > 1 && IsEndLabel(*prev)) {
      // The end label starts the new sentence's line, 60 below the
      // translation just placed; being 15 wide, it puts label i at the margin.
      ++s;
      const Label& zh = AllChineseLabel[t];
      mk::At(*prev, first.Left() - 15 * d, zh.Top() + zh.Height() + 60 * d);
      MarkSentence(s, prev->Top(), l);
    }
    FlowLabel(l, *prev);
    WrapFlowing(l, *prev, first);
    if (IsEndLabel(l)) {
      ++t;
      const Label& last = *prev;
      Label& zh = AllChineseLabel[t];
      mk::At(zh, first.Left(), last.Top() + last.Height() + 60 * d);
      layout::WrapLabel(zh, maxWidth, AllChineseLabel[0].Height(), d);
      zh.setVisible(true);
      PlaceNoteIcon(t, i - 1, last.Top());
    }
    UnderlineAndHide(l, i);
    prev = &l;
  }
  SetWordTop();
  NumbersOrSpeakers();
}

void Reading::OnlyShowEnglish() {
  if (w_.startup.HoldsView(app::StartUp::View::WholeText, [this] { OnlyShowEnglish(); })) return;
  const double d = w_.DpiRatio;
  StartLayout(true);
  if (!HasWholeText()) return EmptyWholeText();
  for (int n = 1; n <= w_.AllSenCount; ++n) AllChineseLabel[n].setVisible(false);
  int s = 1;
  Label& first = AllWordTextLabel[1];
  MarkSentence(1, 140 * d, first);
  Label* prev = &AllWordTextLabel[0];
  for (int i = 1; i <= w_.AllWordCount; ++i) {
    Label& l = AllWordTextLabel[i];
    FlowLabel(l, *prev);
    WrapFlowing(l, *prev, first);
    if (i > 1 && IsEndLabel(*prev)) {
      // A new block, one line and 165 below the sentence just closed.
      ++s;
      const Label& end = *prev;
      mk::At(l, first.Left(), end.Top() + l.Height() + 165 * d);
      if (i >= 3) PlaceNoteIcon(s - 1, i - 2, end.Top());
      MarkSentence(s, l.Top(), l);
    }
    UnderlineAndHide(l, i);
    prev = &l;
  }
  SetWordTop();
  if (w_.AllWordCount >= 2)
    PlaceNoteIcon(w_.AllSenCount, w_.AllWordCount - 1, AllWordTextLabel[w_.AllWordCount].Top());
  NumbersOrSpeakers();
}

void Reading::ShowTextMode() {
  if (w_.startup.HoldsView(app::StartUp::View::WholeText, [this] { ShowTextMode(); })) return;
  const double d = w_.DpiRatio;
  StartLayout(false);
  if (!HasWholeText()) return EmptyWholeText();
  for (int n = 1; n <= w_.AllSenCount; ++n) {
    AllChineseLabel[n].setVisible(false);
    SenNumLabel[n].setVisible(false);
    AllVoiceImage[n].setVisible(false);
    NoteImage[n].setLeft(-580 * d);
  }
  Label& first = AllWordTextLabel[1];
  const Label* before = &AllWordTextLabel[0];
  // The height of the line being laid: that of its tallest word. A
  // sentence-end label sizes itself by nothing and keeps the height it was
  // made with, the line's height at the font of that moment, however the
  // font has grown since; a paragraph that it opens leaves the line by the
  // words' height.
  double line = 0;
  const auto startsLine = [&line](const Label& l) { line = l.AutoSize() ? l.Height() : 0; };
  for (int i = 1; i <= w_.AllWordCount; ++i) {
    Label& l = AllWordTextLabel[i];
    const Label& prev = *before;
    FlowLabel(l, prev);
    if (l.AutoSize()) line = std::max(line, l.Height());
    if (lesson::EndsWithLetter(l.Caption()) && Right(l) > WrapLimit()) {
      mk::At(l, 360 * d, l.Top() + l.Height() + 60 * d);
      startsLine(l);
    }
    // The next sentence carries on in the same line.
    if (IsEndLabel(l)) l.setLeft(Right(prev) - 15 * d);
    // A paragraph mark ends the paragraph: the next label starts the next
    // one at the indent, below the line it leaves. With the wrap above it
    // moves down twice.
    if (platform::rt::InStr(prev.Caption(), u"|") > 0) {
      mk::At(l, first.Left(), l.Top() + (line > 0 ? line : l.Height()) + 60 * d);
      startsLine(l);
    }
    UnderlineAndHide(l, i);
    before = &l;
  }
  SetWordTop();
}

void Reading::EmptyWholeText() {
  // A lesson without sentences: nothing of the previous lesson stays on
  // the canvas (opening hid it), and the view needs no scrolling.
  mk::One<PictureBox>(w_.Form1, u"WordListPicture", &AllWordMainPicture, false).setVisible(false);
  AllWordMainPicture.setHeight(AllWordTextPicture.Height());
  w_.layout.SetVScroll();
}

bool Reading::RunsAsParagraphs() const {
  return w_.AllChineseCheck == 0 && lesson::IsParagraphBook(w_.CurrentBook);
}

void Reading::LayOutAllText() {
  if (w_.AllChineseCheck != 0)
    ShowEnglishChinese();
  else if (RunsAsParagraphs())
    ShowTextMode();
  else
    OnlyShowEnglish();
}

void Reading::SetWordTop() {
  const double d = w_.DpiRatio;
  if (!HasWholeText()) return EmptyWholeText();
  double bottom = 0;
  if (w_.AllChineseCheck == 0) {
    bottom = AllWordTextLabel[w_.AllWordCount].Top() + AllWordTextLabel[1].Height();
  } else {
    const Label& zh = AllChineseLabel[w_.AllSenCount];
    bottom = zh.Top() + zh.Height();
  }
  // The key-word list belongs to the words; it lies on the canvas under the text.
  PictureBox& list = mk::One<PictureBox>(w_.Form1, u"WordListPicture", &AllWordMainPicture, false);
  if (w_.CloseWord == 0) {
    list.setTop(bottom + 135 * d);
    list.setVisible(true);
    AllWordMainPicture.setHeight(bottom + 90 * d + list.Height());
  } else {
    list.setVisible(false);
    AllWordMainPicture.setHeight(bottom + 90 * d);
  }
  w_.layout.SetVScroll();
  AllSen();
}

void Reading::AllSen() {
  const double v = AllWordTextPicture.Height();
  const double c = AllWordMainPicture.Height();
  if (c <= v) return;
  const int k = w_.SenWordOffset;
  if (!AllWordTextLabel.Exists(k)) return;
  // The label before the sentence's first word comes to the middle of the
  // view, as far as the canvas reaches.
  double top = v / 2 - AllWordTextLabel[k].Top();
  if (top < v - c) top = v - c;
  if (top > 0) top = 0;
  AllWordMainPicture.setTop(top);
  SetAllThumb();
}

void Reading::AllKeepInView() {
  const int k = w_.SenWordOffset;
  if (!AllWordTextLabel.Exists(k)) return;
  const Label& l = AllWordTextLabel[k];
  const double v = AllWordTextPicture.Height();
  const double c = AllWordMainPicture.Height();
  const double t = AllWordMainPicture.Top();
  // Only a sentence below the view moves it, and only up: the learner may
  // have scrolled past the sentence being read, and stays there.
  if (l.Top() + t + l.Height() <= v) return;
  const double half = static_cast<double>(platform::rt::IDiv(v, 2));
  AllWordMainPicture.setTop(c - v + t >= half ? t - half : v - c);
  SetAllThumb();
}

void Reading::SetAllThumb() {
  const double d = w_.DpiRatio;
  const double range = AllWordMainPicture.Height() - AllWordTextPicture.Height();
  if (range <= 0) return;
  // The thumb stands at one of 101 places: the whole percent scrolled.
  const double percent = platform::rt::Int(100 * -AllWordMainPicture.Top() / range);
  const double track =
      w_.layout.AllWordDownCommand.Top() - w_.layout.AllWordUpCommand.Top() - AllWordMoveImage.Height() - 255 * d;
  AllWordMoveImage.setTop(255 * d + percent * track / 100);
}

void Reading::TheSenIndex() {
  if (ShowIndex.Caption() != kNumbersHidden) {
    ShowIndex.setCaption(Str(kNumbersHidden));
    w_.ShowSenIndex = 0;
  } else {
    ShowIndex.setCaption(Str(kNumbersShown));
    w_.ShowSenIndex = 1;
  }
  if (HasWholeText()) NumbersOrSpeakers();
  LayOutAllText();
  if (w_.AllChineseCheck != 0) w_.screens.P7(8).setVisible(false);  // AllDblClickTip
  w_.layout.SetVScroll();
}

}  // namespace reading
