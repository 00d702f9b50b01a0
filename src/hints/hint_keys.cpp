// F1 to F6 on the hint screens: F1..F5 give one kind of the word in the
// popup, a second F5 acts on the word itself, F6 steps the sequence. On
// word-order and reverse dictation F1..F5 cost in practice as well.
#include "app/main_window.h"
#include "hints/hints.h"
#include "lesson/word_labels.h"
#include "platform/media/interface_sound.h"

namespace hints {

namespace screen = app::screen;

namespace key = platform::ui::key;
using platform::media::PlayInterfaceSound;

// The word the key is about, looked up for the rows: the current blank, the
// reverse-dictation target, or the recall word last clicked.
void Hints::LookUpStep() {
  const int mode = w_.ModeIndex;
  if (mode == screen::kReverse) w_.dictation.BackWordPointer.setVisible(true);
  w_.drills.GetWord();
  if (mode == screen::kWordOrder) w_.CueWordIndex = w_.WriteWordIndex;
  if (mode == screen::kReverse) w_.CueWordIndex = w_.BackWordIndex;
  TakeHintWord(w_.CueWordIndex);
}

void Hints::HintKeyRow(int row) {
  const int mode = w_.ModeIndex;
  LookUpStep();
  if (mode == screen::kWordOrder) {
    PlaceWordCuePicture();
    FillRow(row);
    ShowPopup();
    NextCuePenalty();
    if (row != kReadingRow) KeepInside();
  } else if (mode == screen::kReverse) {
    FillRow(row);
    NextCuePenalty();
    PlaceByInputBox();
    if (row != kReadingRow) KeepInside();
    ShowPopup();
  } else {
    // Recall: the meaning fills its row without opening the popup.
    if (row == kPhoneticRow && WordCuePicture.Visible() && WordCuePicture.CanFocus()) WordCuePicture.SetFocus();
    if (row != kMeaningRow) ShowPopup();
    FillRow(row);
    if (row != kReadingRow) KeepInside();
  }
}

void Hints::HintKey(int k) {
  const int mode = w_.ModeIndex;
  if (mode == screen::kRecall) {
    // The recall word is kept across sentences: one the current sentence
    // lacks, or no letter word, gets no hint.
    const int i = w_.CueWordIndex;
    const auto& labels = w_.drills.ClickWordLabel;
    if (i < 1 || i > w_.SenWordCount || !labels.Exists(i) || !lesson::BeginsWithLetter(labels[i].Caption())) return;
  }
  if (k == key::F5) {
    F5Key();
  } else if (k == key::F6) {
    F6Key();
  } else {
    HintKeyRow(k - key::F1 + 1);
  }
}

void Hints::F5Key() {
  auto& dc = w_.dictation;
  auto& sc = w_.screens;
  const int mode = w_.ModeIndex;
  const bool practice = w_.WriteTestMode == 0;
  if (mode == screen::kWordOrder && practice && sc.P7(5).Visible()) dc.GoNextSentence();
  const bool first = CueWordTextLabel.Caption() != w_.words.card.WordEnglishTextLabel.Caption();
  if (first) {
    if (mode == screen::kWordOrder) {
      LookUpStep();
      PlaceWordCuePicture();
      FillRow(kWordRow);
      ShowPopup();
      KeepInside();
      WholeWordPenalty();
    } else if (mode == screen::kRecall) {
      LookUpStep();
      ShowPopup();
      FillRow(kWordRow);
      KeepInside();
    } else if (mode == screen::kReverse) {
      if (sc.P7(2).Visible()) {
        dc.GoNextSentence();
        return;
      }
      if (dc.BackLabel.Exists(w_.BackWordIndex)) {
        dc.BackLabel[w_.BackWordIndex].setForeColor(platform::ui::kBlack);
        dc.BackLabel[w_.BackWordIndex].setMousePointer(lesson::kArrowPointer);
      }
      LookUpStep();
      FillRow(kWordRow);
      PlaceByInputBox();
      KeepInside();
      WholeWordPenalty();
      ShowPopup();
    }
    return;
  }
  if (mode == screen::kWordOrder && practice) {
    if (sc.P7(5).Visible())
      dc.GoNextSentence();
    else
      dc.WritWordNext();
  } else if (mode == screen::kReverse && practice) {
    if (sc.P7(2).Visible())
      dc.GoNextSentence();
    else
      AcceptBackWord();
  } else if (mode == screen::kRecall) {
    PlayInterfaceSound(u"MouUp.wav");
    WordCuePicture.setVisible(false);
    FinishWord();
  }
}

void Hints::F6Key() {
  auto& dc = w_.dictation;
  auto& sc = w_.screens;
  if (w_.ModeIndex == screen::kWordOrder) {
    if (sc.P7(5).Visible()) {
      if (w_.WriteTestMode == 0) dc.GoNextSentence();
      return;
    }
    w_.CueWordIndex = w_.WriteWordIndex;
    SetClickWordLabel();
  } else if (w_.ModeIndex == screen::kReverse) {
    if (sc.P7(2).Visible()) {
      dc.GoNextSentence();
      return;
    }
    w_.CueWordIndex = w_.BackWordIndex;
    SetBackLabel();
  }
}

}  // namespace hints
