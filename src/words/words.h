#pragma once
// Words and the dictionary: the word card with the look-up that fills it, the
// word under the mouse of the plain-text screens, key words, and the key-word
// list under the whole text.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/setting.h"
#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"
#include "words/look_up.h"
#include "words/phonetic_chart.h"
#include "words/word_card.h"
#include "words/word_tip.h"

namespace app {
class MainWindow;
}

namespace words {

using platform::ui::ControlArray;
using platform::ui::Image;
using platform::ui::Label;

class Words {
 public:
  explicit Words(app::MainWindow& w);
  Words(const Words&) = delete;
  Words& operator=(const Words&) = delete;

  WordCard card;                    // the word card and its menus
  LookUp look;                      // the look-up that fills the card
  platform::ui::PictureBox& WordPicture;      // the word card
  platform::ui::Label& WordEnglishTextLabel;  // its word
  platform::ui::Label& WordPronTextLabel;     // its phonetic transcription
  PhoneticChart Form19;             // the phonetic chart
  WordTip Form3;                    // the mini window's word tooltip

  // The word card's head word for LookupWord. The dictionary's meaning and
  // phonetics, with the inflection fallback, are filled in by the look-up
  // of the word card.
  void LookUpWord();

  // --- the word under the mouse (word_under_mouse.cpp) ---------------------------
  // In: ClickCharPos (1-based). Out: the word is ClickWordStart + 1 ..
  // ClickWordEnd - 1 of the text (see WordBoundsAt).
  std::int64_t ClickCharPos = 0, ClickWordEnd = 0, ClickWordStart = 0;
  void InstrText();  // the masking drill's box of the current sentence, Text2(CurrentSenIndex)
  void InstrSen();   // free spelling's RichTextBox2

  // --- key words (key_words.cpp) ---------------------------------------------------
  // The toggles: set or clear the mark of one word, as the record says.
  void SetAllKeyWord();             // whole-text word AllCurrentWord; needs AllSetWord
  void SetSenKeyWord();             // word SenWordIndex of the sentence; needs SenSetWord
  void AddKeyWord();                // SelWordIndex := the sentence label of the word-sentence link's word
  void DelKeyWord();                // clears the list row's (or the link screen's) key word
  void KeyWordColor_Click();        // "设置重点词颜色"
  void AddKeyWordMenu_Click();      // "设重点词" of the word card's menu
  void ListDelWord_Click();

  // --- the key-word list (word_list.cpp) ------------------------------------------
  platform::ui::PictureBox& WordListPicture;  // the panel under the whole text
  // One row per key word; element 0 of each array is the rows' pattern.
  ControlArray<Image>& WordReadImage;
  ControlArray<Label>& WordEnglishLabel;
  ControlArray<Label>& WordPronLabel;
  ControlArray<Label>& WordChineseLabel;
  ControlArray<Label>& EnglishClickLabel;
  ControlArray<Label>& ChineseClickLabel;
  ControlArray<Image>& WordAddImage;
  ControlArray<Label>& WordLineLabel;
  platform::ui::PictureBox& WordListResetButton;
  platform::ui::Timer& ListHoverReadTimer;     // 250 ms after the mouse rests on a masked row
  platform::ui::Timer& ListSpeakerResetTimer;  // 150 ms of the lit speaker
  app::Setting WordStudyIndex;      // 0 all shown .. 3 all masked
  int WordRowCount = 0;
  int WordListRow = 0;              // the row last pressed, clicked or hover-read

  void LoadWordList();              // one row per whole-text word label in the key-word colour
  // Row n stacked under row n - 1 (0 the pattern) at its labels' present
  // sizes: click areas, meaning, phonetic and speaker centred on the word,
  // the rule under it. LoadWordList and the font steps use it.
  void PlaceListRow(int n);
  // The columns after the widest entry of the column before, the headers
  // on them, every row at the common widths, the reset button: the end of
  // LoadWordList and of a font step.
  void LayOutList();
  void ListMode();                  // the study mode's masks
  void WordInLesson();              // row WordListRow's word becomes the current word
  void ListToWrite();               // "切换至填空练习"
  void ListToRecord();              // "切换至词句联动"
  void CloseWordList();             // "隐藏单词列表" / "显示单词列表"
  void WordPoint_Click(int k);      // study mode k
  // The whole-text view places the panel (unset: shown under the text, or
  // hidden when CloseWord is 1).
  std::function<void()> SetWordTop;
  // --- phrase splitting (phrase_split.cpp) ---------------------------------------------
  void CutListSet();                // look the current word up again, build the card, CutWord
  void CutWord();                   // split the selected phrase of the current sentence

  // --- the icon array IconImage (icons.cpp) ------------------------------------------
  // The press of the speakers (the link screen's lights up, a phrase
  // speaker sinks 15 twips right and down) and the release of any element.
  void IconImage_MouseDown(int index);
  void IconImage_MouseUp(int index);
  // Phrase speaker k (1..3): the sound of its phrase part, and back to its place.
  void PhraseSpeaker_Release(int k);

  // Before the menu window's own items exist: wires the list's and the key
  // words' items of the settings menus.
  void ConnectMenus();

 private:
  // Where each row's word stands: its sentence and its token there.
  struct RowWord {
    int sentence = 0;
    int token = 0;
  };
  // One toggle: the record's mark decides; the tested label, its template
  // and the twin label follow it.
  void ToggleKeyWord(Label& tested, const Label& testedTemplate, Label* twin, const Label& twinTemplate);
  static void Tell(const platform::Str& text);  // a message box titled "提示"
  bool SaveLessonKept();            // a failed write keeps the old file, says so and gives false
  void MakeListRow(int n);
  void RowEvents();
  void SpeakerLit(int row, bool lit);
  void RowWordOrMeaningDown(int row, int button, bool meaningArea);
  void RowWordClick(int row);
  void RowMeaningClick(int row);
  void RowHover(int row);
  bool RowMasked(int row) const;
  void OpenListMenu(bool fromSettingsIcon);
  void ConnectIcons();

  std::vector<RowWord> rowWords_;   // rowWords_[n - 1] for row n
  bool speakerPressed_[3] = {};     // phrase speakers 1..3 stand in their pressed place
  app::MainWindow& w_;
};

}  // namespace words
