#pragma once
// The word card WordPicture: the small panel that pops up at the mouse when
// the learner picks a word. It shows the look-up's head word, phonetic and
// meaning (the look-up writes them into its labels), each part of a phrase
// with its own phonetic, meaning and speaker, and a note on the form the
// sentence wrote. On it the learner drags it, edits the meaning, opens the
// phonetic chart and the word menu, and looks the word up on the web.
#include <functional>

#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"

namespace app {
class MainWindow;
}

namespace words {

using platform::Str;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::Menu;
using platform::ui::PictureBox;

class LookUp;

class WordCard {
 public:
  explicit WordCard(app::MainWindow& w);
  WordCard(const WordCard&) = delete;
  WordCard& operator=(const WordCard&) = delete;

  // --- controls of Form1 (design places in twips, before the screen scaling) ---
  PictureBox& WordPicture;               // the card
  platform::ui::Shape& WordPictureFrame; // ModeShape(2): its frame, kept at its size
  Image& WordPictureBar;                 // IconImage(25): the title bar
  Label& WordEnglishTextLabel;           // head word (look-up output)
  Image& WordMoreImage;                  // the more button: the word menu
  Label& PronOpenLabel;                  // Label1(164): "["
  Label& WordPronTextLabel;              // phonetic (look-up output); click: the phonetic chart
  Label& PronCloseLabel;                 // Label1(90): "]"
  Label& WordChineseTextLabel;           // meaning (look-up output); click: edit it
  platform::ui::TextBox& Text4;          // the meaning's editor, over the label
  Label* PhraseWord[4];                  // [1..3] Label1(89), (158), (161)
  Label* PhrasePron[4];                  // [1..3] Label1(156), (159), (162)
  Label* PhraseMeaning[4];               // [1..3] Label1(157), (160), (163)
  Image* PhraseSpeaker[4];               // [1..3] IconImage(34), (35), (36)
  PictureBox& WordHelpLink;              // Picture7(47): box of the word-form note
  Label& WordFormNoteLabel;              // Label1(168): the word-form note

  // --- menus of Form2 ------------------------------------------------------------
  Menu& WordMenu;      // "单词菜单"
  Menu& WordListSet;   // "单词列表"
  Menu& ReadThisWord, &AddKeyWord, &CutThisWord, &WebWord, &WordSetSen;
  Menu& LookWordFind, &CutListWord, &WebListWord;

  // The address prefix of the online dictionary page; the word follows it,
  // percent-encoded. Only an http(s) address is opened.
  Str WebDictionaryAddress = u"https://en.wiktionary.org/wiki/";
  int DragX = 0, DragY = 0;  // where the card was pressed

  // Lays the card out for the look-up outputs and the selected word and
  // places it at the mouse; the caller shows it.
  void WordPictureSet();
  // Sets the word menus' items for the current state and pops one up.
  void WordMoreSet();
  // Looks up the current word, builds and shows the card.
  void LookChinese();
  // The head word, more button, title bar and "]" after the look-up outputs
  // changed; `gap` twips (unscaled) after the head word.
  void PlaceTitleRow(double gap);
  // Opens the online dictionary page of `word`.
  void WebLookUp(const Str& word);

  // Neighbours' procedures (unset: skipped): the phonetic chart window.
  std::function<void()> ShowPhoneticChart;

 private:
  void PhraseParts(const Str& english, LookUp& look);
  void Place();
  void WordFormNote();
  void FrameToCard();

  app::MainWindow& w_;
};

}  // namespace words
