#pragma once
// The dictation screens shown as a learner would reach them, on the real
// window of window_fixture.h.
#include <vector>

#include "lesson/word_labels.h"
#include "window_fixture.h"

namespace programtest {

class DictationWindow : public ProgramWindow {
 protected:
  void Show(int mode, int style) {
    w->WriteMode = style;
    w->ModeIndex = mode;
    w->screens.ModeSelect();
    w->screens.FocusModeInput();
    Pump(400);
  }
  // The words of the current sentence, as the word-order labels hold them.
  std::vector<platform::Str> Words() {
    std::vector<platform::Str> out;
    auto& labels = w->dictation.WriteWordLabel;
    for (int i = 1; i <= w->SenWordCount && labels.Exists(i); ++i)
      if (lesson::BeginsWithLetter(labels[i].Caption())) out.push_back(labels[i].Caption());
    return out;
  }
};

}  // namespace programtest
