#pragma once
// The small labels of the main window that act as links or switches, all
// elements of Label1 and served by one click handler by index: the "更多"
// labels with their lists of shortcut keys, the Chinese masks, the "这里"
// links of two tips, the word-sentence link's phonetic chart and help on
// the word kinds, the word list's reset and the word card's help page;
// and the support mail link mailLabel.
#include "platform/str.h"
#include "platform/ui/controls.h"

namespace app {
class MainWindow;
}

namespace modes {

// The shortcut-key list of a screen's "更多" label, one line a key, joined
// by CR LF: 'A' word-order dictation in practice, 'B' in test, 'C' sentence
// cloze, 'D' reverse dictation, 'E' free spelling.
platform::Str KeyList(char list);

class CaptionLinks {
 public:
  explicit CaptionLinks(app::MainWindow& w);
  CaptionLinks(const CaptionLinks&) = delete;
  CaptionLinks& operator=(const CaptionLinks&) = delete;

  platform::ui::Label& mailLabel;

  // The Label1 array's click handler; an index it does not serve does nothing.
  void Label1_Click(int index);
  // A new mail to SupportMailAddress in the system's mail program.
  void mailLabel_Click();

 private:
  void ShowKeyList(char list);
  app::MainWindow& w_;
};

}  // namespace modes
