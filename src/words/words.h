#pragma once
// Words and the dictionary: the word card with the look-up that fills it,
// and the key-word list under the whole text, as far as opening a lesson
// rebuilds it.
#include "app/setting.h"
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
  // The English words of the list's rows; element 0 is the hidden pattern
  // that carries the rows' face.
  platform::ui::ControlArray<platform::ui::Label>& WordEnglishLabel;
  WordCard card;                    // the word card and its menus
  LookUp look;                      // the look-up that fills the card
  platform::ui::PictureBox& WordPicture;      // the word card
  platform::ui::Label& WordEnglishTextLabel;  // its word
  platform::ui::Label& WordPronTextLabel;     // its phonetic transcription
  app::Setting WordStudyIndex;      // 0 all shown .. 3 all masked

  // One row per whole-text word label in the key-word colour.
  void LoadWordList();
  // The word card's head word for LookupWord. The dictionary's meaning and
  // phonetics, with the inflection fallback, are filled in by the look-up
  // of the word card.
  void LookUpWord();
  // Shows the list's mask panel for the study modes that mask.
  void ListMode();

 private:
  app::MainWindow& w_;
};

}  // namespace words
