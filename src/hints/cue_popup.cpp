// The hint popup: its rest state, the fill step of each kind, how it widens
// to its text (never narrowing before a reset), where it stands, the five
// public hint procedures, and the clicks on its rows.
#include "app/main_window.h"
#include "hints/hints.h"
#include "lesson/controls_make.h"
#include "platform/media/interface_sound.h"

namespace hints {

namespace screen = app::screen;

namespace mk = lesson::make;
using platform::media::PlayInterfaceSound;

namespace {
// Serves as both mark and ink: HideBackBlanks finds open blanks by this background and gives their
// text the same colour, so the word vanishes.
constexpr platform::ui::Color kHiddenBlank = platform::ui::RGB(240, 240, 240);
}

// A number outside the four named rows gives the word label, so there is a label to return for
// whatever row is passed.
Label& Hints::RowLabel(int row) {
  switch (row) {
    case kMeaningRow: return CueChineseLabel;
    case kLettersRow: return CueFristLabel;
    case kReadingRow: return WordReadLabel;
    case kPhoneticRow: return CuePronLabel;
    default: return CueWordTextLabel;
  }
}

const char16_t* Hints::RestCaption(int row) {
  static constexpr const char16_t* kRest[] = {u"(F1)", u"(F2)", u"(F3)", u"(F4)", u"(F5)"};
  // Row 3 reads entry 2, "(F3)"; a row outside 1 to 5 is taken as 5 and reads "(F5)", so the index
  // stays inside the table.
  return kRest[(row >= 1 && row <= 5 ? row : 5) - 1];
}

// Undoes what FillRow changes. The meaning and reading rows only had their captions replaced,
// while the other three also need their font and top back, and the phonetic row its weight.
void Hints::RestRow(int row) {
  const double d = w_.DpiRatio;
  Label& l = RowLabel(row);
  if (row == kLettersRow || row == kPhoneticRow || row == kWordRow) {
    l.setFontName(u"新宋体");
    l.setFontSize(9 * d);
  }
  if (row == kPhoneticRow) l.setFontBold(false);
  l.setCaption(RestCaption(row));
  if (row == kLettersRow) l.setTop(135 * d);
  if (row == kPhoneticRow || row == kWordRow) l.setTop(120 * d);
}

void Hints::SetCueStart() {
  for (int row = 1; row <= 5; ++row) RestRow(row);
}

void Hints::SetOrderWidth() {
  const double width = WordCuePicture.Width() - 538 * w_.DpiRatio;
  for (int row = 1; row <= 5; ++row) mk::El(CueOrderPicture, row).setWidth(width);
  for (int row = 1; row <= 5; ++row) mk::El(WordCueImage, row).setWidth(WordCuePicture.Width());
}

void Hints::ResetPopup() {
  const double d = w_.DpiRatio;
  // The width is set first because the rows, the outline and the frame below are all sized from
  // it.
  WordCuePicture.setWidth(1860 * d);
  SetOrderWidth();
  Shape1.setWidth(WordCuePicture.Width());
  w_.screens.ModeShape.Ensure(17).setWidth(WordCuePicture.Width() - 45 * d);
  SetCueStart();
  // The openers show it after the reset: it stands over the screens' panels.
  WordCuePicture.ZOrder(0);
}

void Hints::ShowPopup() {
  WordCuePicture.ZOrder(0);
  WordCuePicture.setVisible(true);
}

// Widens in two passes: the first finds the width that the longest text needs, the second gives
// all five rows the same width. The reading row is not measured, as its captions are fixed. Call
// it after the font and caption are set, since it reads the labels' widths.
void Hints::SetCueWidth() {
  const double d = w_.DpiRatio;
  PictureBox& first = CueOrderPicture[1];
  for (int row : {kMeaningRow, kLettersRow, kPhoneticRow, kWordRow}) {
    PictureBox& r = CueOrderPicture[row];
    const Label& l = RowLabel(row);
    // At ratio 1, a label at 100 that is 2000 wide needs a row of 2285. With the first row at 500,
    // the popup grows to 2800, and the last loop gives every row 2800 - 500 - 15 = 2285.
    if (l.Left() + l.Width() + 185 * d > r.Width()) r.setWidth(l.Left() + l.Width() + 185 * d);
    if (WordCuePicture.Width() - first.Left() < r.Width())
      WordCuePicture.setWidth(first.Left() + r.Width() + 15 * d);
  }
  Shape1.setWidth(WordCuePicture.Width());
  w_.screens.ModeShape.Ensure(17).setWidth(WordCuePicture.Width() - 45 * d);
  for (int row = 1; row <= 5; ++row) WordCueImage[row].setWidth(WordCuePicture.Width());
  for (int row = 1; row <= 5; ++row) CueOrderPicture[row].setWidth(WordCuePicture.Width() - first.Left() - 15 * d);
}

void Hints::PlaceUnder(int i, double gap) {
  const auto& labels = w_.drills.ClickWordLabel;
  // With no label at this index the popup keeps its last place.
  if (!labels.Exists(i)) return;
  const double d = w_.DpiRatio;
  const Label& l = labels[i];
  mk::At(WordCuePicture, l.Left() + 3050 * d, l.Top() + l.Height() + gap * d);
}

void Hints::PlaceByInputBox() {
  const double d = w_.DpiRatio;
  const PictureBox& box = w_.screens.P7(3);
  mk::At(WordCuePicture, box.Left() + 5200 * d, box.Top() + 1515 * d);
}

// Must follow the fill, which can widen the popup. With a form of 12000 and ratio 1 the limit is
// 11820, so a popup 2800 wide standing at 9500 moves left to 9020.
void Hints::KeepInside() {
  const double limit = w_.Form1.Width() - 180 * w_.DpiRatio;
  if (WordCuePicture.Left() + WordCuePicture.Width() > limit) WordCuePicture.setLeft(limit - WordCuePicture.Width());
}

void Hints::PlaceWordCuePicture() {
  PlaceUnder(w_.CueWordIndex);
  KeepInside();
  if (!w_.screens.P7(5).Visible()) ShowPopup();
}

// The order matters: the index is set before GetSenWord, and SenWordText is read after it for the
// lookup. FillRow takes its texts from the word card, so this comes before a fill.
void Hints::TakeHintWord(int i) {
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  w_.words.LookUpWord();
}

void Hints::FillRow(int row) {
  const double d = w_.DpiRatio;
  const auto& card = w_.words.card;
  const Str word = card.WordEnglishTextLabel.Caption();
  switch (row) {
    case kMeaningRow:
      CueChineseLabel.setCaption(card.WordChineseTextLabel.Caption());
      SetCueWidth();
      break;
    case kLettersRow:
      // Each fill shows one more letter and starts over after the last: "desk" gives d, de, des,
      // desk, then d again. An empty word leaves the counter at 1 and the caption empty.
      if (++w_.wnt > static_cast<int>(word.size())) w_.wnt = 1;
      CueFristLabel.setFontName(u"Arial");
      CueFristLabel.setFontSize(10.5 * d);
      CueFristLabel.setCaption(word.substr(0, static_cast<size_t>(w_.wnt)));
      CueFristLabel.setTop(105 * d);
      SetCueWidth();
      break;
    case kReadingRow:
      WordReadLabel.setCaption(u"复读");
      w_.repeat.ReadWord();
      break;
    case kPhoneticRow:
      CuePronLabel.setFontName(u"pron");
      CuePronLabel.setFontSize(9.75 * d);
      CuePronLabel.setFontBold(true);
      CuePronLabel.setCaption(card.WordPronTextLabel.Caption());
      CuePronLabel.setTop(90 * d);
      SetCueWidth();
      break;
    default:
      CueWordTextLabel.setFontName(u"Arial");
      CueWordTextLabel.setFontSize(10.5 * d);
      CueWordTextLabel.setCaption(word);
      CueWordTextLabel.setTop(90 * d);
      SetCueWidth();
      break;
  }
}

// The public hint procedures: the current blank's word, one kind, charged in
// test mode only; the popup stays where it was last placed.
static void PublicHint(app::MainWindow& w, Hints& h, int row) {
  // GetWord comes before WriteWordIndex is read. Storing the index in CueWordIndex makes later
  // clicks on the popup's rows work on the same blank.
  w.drills.GetWord();
  w.CueWordIndex = w.WriteWordIndex;
  h.TakeHintWord(w.CueWordIndex);
  h.FillRow(row);
  if (row != kReadingRow) h.KeepInside();
  // The whole word has its own charge; the other four kinds, reading included, share the lesser
  // step of NextCuePenalty.
  if (w.WriteTestMode == 1) {
    if (row == kWordRow)
      h.WholeWordPenalty();
    else
      h.NextCuePenalty();
  }
  h.ShowPopup();
}

void Hints::CueChineseClick() { PublicHint(w_, *this, kMeaningRow); }
void Hints::CueFristClick() { PublicHint(w_, *this, kLettersRow); }
void Hints::CueReadClick() { PublicHint(w_, *this, kReadingRow); }
void Hints::CuePronClick() { PublicHint(w_, *this, kPhoneticRow); }
void Hints::CueWordClick() { PublicHint(w_, *this, kWordRow); }

// Hint rows fill on either button. The word row works in two left clicks, the first showing the
// word and the second accepting it, while its right click opens the card without a charge.
void Hints::RowRelease(int row, int button) {
  auto& sc = w_.screens;
  auto& dc = w_.dictation;
  const int mode = w_.ModeIndex;
  if (mode == screen::kWordOrder && w_.drills.Text1.Exists(2) && w_.drills.Text1[2].Visible()) dc.ReturnWrite();
  PictureBox& fillTip = sc.P7(26);
  PictureBox& phraseTip = sc.P7(43);
  fillTip.setVisible(false);
  phraseTip.setVisible(false);
  // The range test relies on the hint rows being numbered in one run that leaves the word row out.
  // CueWordIndex is used as it stands, so the hint is for the word the popup belongs to.
  if (row >= kMeaningRow && row <= kPhoneticRow) {
    w_.drills.GetWord();
    TakeHintWord(w_.CueWordIndex);
    if (row != kMeaningRow) ShowPopup();
    FillRow(row);
    if (row != kReadingRow) KeepInside();
    if (w_.WriteTestMode == 1) NextCuePenalty();
    return;
  }
  if (button == 2) {
    // The word row's right click opens the word card of the word.
    w_.LookupWord = w_.SenWordText;
    w_.words.LookUpWord();
    w_.repeat.ReadWord();
    w_.words.card.WordPictureSet();
    w_.words.WordPicture.setVisible(true);
    w_.drills.SetWordCommand();
    return;
  }
  if (button != 1) return;
  w_.FinishTrigger = 9;
  // Counts accepting clicks too: from 0, showing a word, accepting it and showing the next makes
  // 3, so the fill tip can appear for those two words and not for a third.
  ++FillTipCount;
  const Str word = w_.words.card.WordEnglishTextLabel.Caption();
  // The rest caption "(F5)" differs from the card's word, so the first click goes in here; once
  // the word is shown the captions match and the next click accepts.
  if (CueWordTextLabel.Caption() != word) {
    // Black ink also makes the word readable in its blank; HideBackBlanks takes it away again if
    // the blank stays open.
    if (mode == screen::kReverse && dc.BackLabel.Exists(w_.BackWordIndex))
      dc.BackLabel[w_.BackWordIndex].setForeColor(platform::ui::kBlack);
    w_.drills.GetWord();
    TakeHintWord(w_.CueWordIndex);
    ShowPopup();
    FillRow(kWordRow);
    KeepInside();
    // Reckoned after KeepInside, so the tips line up with the popup's final place.
    const double below = WordCuePicture.Top() + WordCuePicture.Height() + 45 * w_.DpiRatio;
    mk::At(fillTip, WordCuePicture.Left(), below);
    mk::At(phraseTip, WordCuePicture.Left(), below);
    const bool newLearner = w_.StartCount < 5;
    // In word order and reverse the tip needs test mode off, because there the second click
    // accepts nothing during a test.
    if (FillTipCount <= 3 && newLearner &&
        (((mode == screen::kWordOrder || mode == screen::kReverse) && w_.WriteTestMode == 0) ||
         mode == screen::kRecall))
      fillTip.setVisible(true);
    const Str shown = CueWordTextLabel.Caption();
    // A hyphen or a space marks the answer as a phrase, and only such words advance this tip's own
    // count.
    if (shown.find(u'-') != Str::npos || shown.find(u' ') != Str::npos) {
      ++PhraseTipCount;
      if (PhraseTipCount <= 3 && newLearner &&
          (mode == screen::kWordOrder || mode == screen::kRecall || mode == screen::kReverse))
        phraseTip.setVisible(true);
    }
    if (mode == screen::kWordOrder && w_.WriteTestMode == 1) WholeWordPenalty();
    // Returning here keeps the click that shows the word from accepting it as well.
    return;
  }
  fillTip.setVisible(false);
  phraseTip.setVisible(false);
  if (mode == screen::kWordOrder && w_.WriteTestMode == 0) {
    dc.WritWordNext();
  } else if (mode == screen::kReverse && w_.WriteTestMode == 0) {
    AcceptBackWord();
  } else if (mode == screen::kRecall) {
    PlayInterfaceSound(u"MouUp.wav");
    WordCuePicture.setVisible(false);
    FinishWord();
  }
}

// Screen 8: the word stands revealed in the recall sentence.
void Hints::FinishWord() {
  auto& dr = w_.drills;
  const int i = w_.CueWordIndex;
  // The word and its line are checked apart, so a word without a line is still revealed.
  if (!dr.ClickWordLabel.Exists(i)) return;
  dr.ClickWordLabel[i].setForeColor(platform::ui::kBlack);
  dr.ClickWordLabel[i].setBackColor(w_.screens.ModeShape.Ensure(8).FillColor());
  if (dr.ClickWordLine.Exists(i)) dr.ClickWordLine[i].setVisible(false);
}

// Screen 11: the target blank counts as written and the next one comes up.
void Hints::AcceptBackWord() {
  auto& dc = w_.dictation;
  if (dc.BackLabel.Exists(w_.BackWordIndex)) {
    Label& blank = dc.BackLabel[w_.BackWordIndex];
    // White takes the blank out of HideBackBlanks' search, so the accepted word stays readable
    // when that runs at the end.
    blank.setBackColor(platform::ui::kWhite);
    blank.setForeColor(platform::ui::kBlack);
    blank.setMousePointer(0);
  }
  w_.drills.GetWord();
  dc.BackText.setText(u"");
  dc.FindNextBack();
  dc.BackWordPointer.setVisible(false);
  PlayInterfaceSound(u"WordRight.wav");
  HideBackBlanks();
}

// Words shown by a peek or a hint disappear again from the blanks still open.
void Hints::HideBackBlanks() {
  auto& labels = w_.dictation.BackLabel;
  // Starts at 1, leaving element 0 alone, and stops at the first missing label even if the
  // sentence has more words.
  for (int i = 1; i <= w_.SenWordCount && labels.Exists(i); ++i)
    if (labels[i].BackColor() == kHiddenBlank) labels[i].setForeColor(kHiddenBlank);
}

}  // namespace hints
