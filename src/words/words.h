#pragma once
// Words and the dictionary: the word card with the look-up that fills it,
// and the key-word list under the whole text, as far as opening a lesson
// rebuilds it.
#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "words/look_up.h"
#include "words/word_card.h"

namespace app {
class MainWindow;
}

namespace words {

class Words {
 public:
  explicit Words(app::MainWindow& w);
  Words(const Words&) = delete;
  Words& operator=(const Words&) = delete;

  platform::ui::ListBox& WordList;  // one row per key word of the lesson
  WordCard card;                    // the word card and its menus
  LookUp look;                      // the look-up that fills the card
  platform::ui::PictureBox& WordPicture;      // the word card
  platform::ui::Label& WordEnglishTextLabel;  // its word
  platform::ui::Label& WordPronTextLabel;     // its phonetic transcription
  int WordStudyIndex = 0;           // 0 all shown .. 3 all masked

  // One row per whole-text word label in the key-word colour.
  void LoadWordList();
  // Shows the list's mask panel for the study modes that mask.
  void ListMode();

 private:
  app::MainWindow& w_;
};

}  // namespace words
