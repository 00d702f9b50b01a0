// The hint sequence: each request gives the next kind in the learner's order,
// skipping rows already given, and the request after the last row finishes
// the word. The two orders, and the automatic hints of word-order dictation
// practice.
#include <array>

#include "app/main_window.h"
#include "hints/hints.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"

namespace hints {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {

// The rows from the top, by the step each is given at.
constexpr std::array<int, 5> kOrder1 = {kMeaningRow, kLettersRow, kReadingRow, kPhoneticRow, kWordRow};
constexpr std::array<int, 5> kOrder2 = {kReadingRow, kLettersRow, kPhoneticRow, kMeaningRow, kWordRow};

}  // namespace

void Hints::WriteCueOrder() {
  const double d = w_.DpiRatio;
  static constexpr double kTops[] = {60, 480, 900, 1320, 1745};
  // A settings file without the order (or with a value of its own) gets the
  // first order, rows left unordered would all be given at once; the setting
  // itself stays as the file had it.
  const bool second = w_.CueOrderMode == 2;
  const auto& rows = second ? kOrder2 : kOrder1;
  int* steps[] = {&ah1, &ah2, &ah3, &ah4, &ah5};
  for (size_t k = 0; k < rows.size(); ++k) {
    *steps[rows[k] - 1] = static_cast<int>(k) + 1;
    mk::El(CueOrderPicture, rows[k]).setTop(kTops[k] * d);
  }
  CueOrderNum[second ? 1 : 0].setChecked(true);
  BackOrderNum[second ? 1 : 0].setChecked(true);
}

void Hints::SetCueNum() {
  const auto& rows = w_.CueOrderMode == 2 ? kOrder2 : kOrder1;
  for (size_t k = 0; k < rows.size(); ++k) {
    if (!RowGiven(rows[k])) {
      w_.CueStep = static_cast<int>(k) + 1;
      return;
    }
  }
}

// One request of the sequence for word i, whose caption `last` held at the
// request before: a new word starts from the first step.
void Hints::StepSequence(int i, const Str& caption, const Str& last) {
  if (caption != last) {
    w_.CueStep = 0;
    CueWordTextLabel.setTop(120 * w_.DpiRatio);
  }
  TakeHintWord(i);
  ShowPopup();
  SetCueNum();
  bool allGiven = true;
  for (int row = 1; row <= 5; ++row) allGiven = allGiven && RowGiven(row);
  if (allGiven) w_.CueStep = 6;
  tbm();
}

void Hints::SetClickWordLabel() {
  auto& labels = w_.drills.ClickWordLabel;
  const int i = w_.CueWordIndex;
  // The recall screen keeps its index across sentences: an index the current
  // sentence lacks, or a space or punctuation, gets no hint.
  if (i < 1 || i > w_.SenWordCount || !labels.Exists(i) || !lesson::BeginsWithLetter(labels[i].Caption())) return;
  const Str caption = labels[i].Caption();
  StepSequence(i, caption, w_.LastCueWord);
  PlaceUnder(i);
  KeepInside();
  w_.LastCueWord = caption;
}

void Hints::SetBackLabel() {
  auto& dc = w_.dictation;
  const int i = w_.BackWordIndex;
  dc.BackWordPointer.setVisible(true);
  const Str caption = dc.BackLabel.Exists(i) ? dc.BackLabel[i].Caption() : Str();
  StepSequence(i, caption, w_.LastBackCueWord);
  if (CuePlaceMode == 1)
    PlaceByInputBox();
  else
    PlaceUnder(CuePlaceIndex, 1105);
  KeepInside();
  w_.LastBackCueWord = caption;
}

void Hints::tbm() {
  const bool test = w_.WriteTestMode == 1;
  const int step = w_.CueStep;
  const double d = w_.DpiRatio;
  if (step == ah1) {
    FillRow(kMeaningRow);
    if (test) NextCuePenalty();
  }
  if (step == ah2) {
    // One letter more than before, without the wrap of the letter key: after
    // a wrong attempt one more than the learner typed right.
    ++w_.wnt;
    CueFristLabel.setFontName(u"Arial");
    CueFristLabel.setFontSize(10.5 * d);
    CueFristLabel.setCaption(w_.words.card.WordEnglishTextLabel.Caption().substr(0, static_cast<size_t>(w_.wnt)));
    CueFristLabel.setTop(105 * d);
    SetCueWidth();
    if (test) NextCuePenalty();
  }
  if (step == ah3) {
    FillRow(kReadingRow);
    if (test) NextCuePenalty();
  }
  if (step == ah4) {
    FillRow(kPhoneticRow);
    if (test) NextCuePenalty();
  }
  if (step == ah5) {
    auto& blanks = w_.dictation.BackLabel;
    if (w_.ModeIndex == screen::kReverse && blanks.Exists(w_.BackWordIndex))
      blanks[w_.BackWordIndex].setForeColor(platform::ui::kBlack);
    FillRow(kWordRow);
    WholeWordPenalty();
  }
  if (step != 6) return;
  w_.CueStep = 0;
  switch (w_.ModeIndex) {
    case screen::kWordOrder:
      if (!test) w_.dictation.WritWordNext();
      ++HintWordCount;
      w_.screens.P7(32).setVisible(false);
      break;
    case screen::kReverse:
      if (!test) AcceptBackWord();
      break;
    case screen::kRecall:
      FinishWord();
      WordCuePicture.setVisible(false);
      break;
    default:
      break;
  }
}

void Hints::AutoCue() {
  if (w_.settingsMenus.OpenAutoCue.Caption() != u"关闭自动提示" || w_.WriteTestMode != 0 ||
      w_.ModeIndex != screen::kWordOrder)
    return;
  for (int row = kMeaningRow; row <= kWordRow; ++row) {
    if (!KindItem(row).Checked()) continue;
    w_.CueWordIndex = w_.WriteWordIndex;
    TakeHintWord(w_.CueWordIndex);
    if (row == kReadingRow) {
      // The word is read a moment after the blank comes up, not over the
      // finished sentence's banner.
      WordReadLabel.setCaption(u"复读");
      if (!w_.screens.P7(5).Visible()) w_.dictation.Timer25.Ensure(10).setEnabled(true);
      continue;
    }
    FillRow(row);
    KeepInside();
  }
  PlaceWordCuePicture();
}

}  // namespace hints
