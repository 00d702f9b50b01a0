#pragma once
// The drill screens' controls that a lesson change and a sentence change
// fill: the masking drill (3), the word-sentence link (6), sentence recall
// (8), sentence cloze (9) and word ordering (10), with the least of their
// procedures that the sentence display calls.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
class Setting;
}

namespace drills {

using platform::Str;
using platform::ui::Button;
using platform::ui::ControlArray;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::Line;
using platform::ui::Menu;
using platform::ui::PictureBox;
using platform::ui::TextBox;

class Drills {
 public:
  explicit Drills(app::MainWindow& w);
  Drills(const Drills&) = delete;
  Drills& operator=(const Drills&) = delete;

  // --- masking drill (screen 3): one element a sentence --------------------------
  PictureBox& TextModePicture;             // the screen's panel
  PictureBox& TextPicture;                 // the viewport
  PictureBox& MainPicture;                 // the content
  ControlArray<Label>& EnglishTextLabel;
  ControlArray<TextBox>& Text2;
  ControlArray<Label>& ChineseTextLabel;
  ControlArray<Label>& ChinesePointLabel;
  ControlArray<Line>& SenLine;
  ControlArray<Image>& HornImage;
  Image& MoveImage;
  platform::ui::ComboBox& Combo1;          // takes the keys of the masking drill
  Button& ResetCommand;                    // "重置"

  // --- word-sentence link (screen 6) ---------------------------------------------
  PictureBox& VoiceModePicture;
  ControlArray<Label>& RecordWordLabel;
  Label& VoiceEnglishTextLabel;
  Label& VoiceChineseTextLabel;
  ControlArray<Button>& VoiceModeCommand;
  ControlArray<TextBox>& Text1;            // 0, 1 timing editor; 2; 3 copy box
  Label& RecordCountLabel;

  // --- sentence recall (screen 8) -------------------------------------------------
  PictureBox& ClickWordModePicture;
  ControlArray<Label>& ClickWordLabel;
  ControlArray<Line>& ClickWordLine;
  Label& ClickWordChineseLabel;
  Button& WordBackCommand;
  Button& WordNextCommand;
  Button& WordBegainCommand;
  Button& WordRestCommand;                 // starts the sentence's recall again
  ControlArray<Button>& ClickWordModeCommand;

  // --- sentence cloze (screen 9) --------------------------------------------------
  PictureBox& CurrentWordModePicture;
  ControlArray<Label>& CurrentWordSenLabel;
  ControlArray<Line>& CurrentWordSenLine;
  TextBox& CurrentWordWriteText;
  ControlArray<Button>& Command7;
  Button& Command1;                        // next key word
  Button& Command5;                        // previous key word
  Button& Command6;
  Button& Command8;
  Button& Command9;                        // "填写"
  Label& ClozeCountLabel;
  Label& CurrentWordIndex;                 // rank of the current key word; 0 for none
  PictureBox& ClozeWordDoneBanner;         // Picture7(0)
  Label& ClozeBannerText;                  // Label1(46), inside the banner
  Label& TypedTextProbe;                   // Label1(59): measures the typed text
  Label& MinWidthProbe;                    // Label1(60), "A": the answer box's least width
  platform::ui::Timer& Timer11;            // one-shot: pauses the media
  platform::ui::Timer& Timer19;            // one-shot: cues the player to the sentence

  // --- word ordering (screen 10) -------------------------------------------------
  PictureBox& OrderModePicture;
  ControlArray<Label>& OrderLabel;
  ControlArray<Line>& OrderLine;
  ControlArray<Label>& ShowClickLabel;     // the word buttons; element 0 anchors their first row
  ControlArray<Button>& OrderModeCommand;

  // --- menus ----------------------------------------------------------------------
  Menu& ClickSetChinese;
  Menu& CurrentWordModeSet;                // "单词填空设置"
  Menu& SetTheWord;                        // "使用说明"
  Menu& GetChinese;
  Menu& OrderSetChinese;
  Menu& WordCueMenu;                       // "填空提示"
  ControlArray<Menu>& WordCueMenuSet;      // 0 meaning .. 4 the word

  // --- state of the word screens --------------------------------------------------
  int AllScanIndex = 0;  // boundary label before the walked-to word's sentence
  int pmo = 0;           // step of the sequential hint: 0 none yet .. 7 go on
  int pmk = 0;           // hint kind last picked in WordCueMenu

  // --- current word and key-word navigation (key_words.cpp) ----------------------
  // The current word of the sentence: the learner's, else the first key
  // word, else the widest word; with its counter and word buttons.
  void GetWord();
  // Makes the key word at AllWordIndex current, with its sentence.
  void GoToKeyWord();
  // The next / previous key word of the lesson; at either end the word stays.
  void NextKeyWord();
  void BackKeyWord();
  void FirstWordOrNextLesson();
  void WordFrist();
  void SetWordCommand();
  void SetCurrentNext();
  void WordHelp();

  // --- sentence cloze (cloze.cpp, cloze_check.cpp) -------------------------------
  // Blanks the settled word and fills the hint strip from the options.
  void ShowClozeWord();
  // Lays out the hint strip and the banners that share its left edge.
  void SetCue();
  // The check of the answer box, run at every change of its text.
  void CheckClozeWord();
  // Fills the word in, or goes on after a right word.
  void hmk();
  // Entering the cloze screen: its word is the whole-text word last pointed
  // at, looked up and, when its pronunciation is asked for, read.
  void IntoWordMode();

  // --- the cloze screen's hints and keys (cloze_hints.cpp) -----------------------
  void TextCueOrder();
  void TextWordMenu();
  // Label k of the hint strip gets a hint's text.
  void SetHintLabel(int k, const Str& text);
  // A key on the cloze screen, seen by the window before the answer box.
  void ClozeKeyDown(int& keyCode, int shift);
  // Entering the word-sentence link: an empty, focused copy box, then as the
  // cloze, always read.
  void IntoRecord();
  // The word-sentence link panel shows the current word.
  void WordView();
  // Masking sub-modes: cover the Chinese, the English, or both.
  void PointChinese();
  void PointEnglish();
  void PointEnglishChinese();
  // "重置" of the masking drill: every row covered again as PointMode
  // hides it, the Chinese lines and covers shown, the view back at its top
  // and the keys to Combo1.
  void ResetTextMode();
  // Scrolls the masking view so the current sentence is centred.
  void TextSen();
  // Puts the masking view's thumb where the content's scroll puts it.
  void PlaceTextThumb();
  // --- word ordering (ordering.cpp) ----------------------------------------------
  // Lays out the word buttons of the ordering screen from OrderWords.
  void ShowClickSet();
  // Moves the slot marker to the next empty slot, or finishes the sentence.
  void NextOrderSlot();
  // "重置": the sentence's slots empty again, its buttons back in place.
  void ResetOrder();
  // The sentence keys of the recall and ordering screens.
  void OrderKeyDown(int& keyCode, int shift);

 private:
  void Cover(bool chinese, bool english);
  // Construction steps of the word screens.
  void MakeClozeControls();
  void ConnectKeyWordButtons();
  void ConnectCloze();
  void ConnectClozeMenus();
  void ConnectOrdering();
  // A screen's "隐藏中文" / "显示中文" item: the Chinese label or its cover.
  void ToggleChinese(app::Setting& check, Menu& item, int textLabel, int maskLabel);
  void OnOrderButtonUp(int i, int button);
  void OnOrderWord(int k);
  // Key-word counting over the whole-text labels.
  bool IsKeyLabel(int k) const;
  int KeyWordsUpTo(int k) const;
  void ShowCounter(int i, int n, bool moveLabel);
  void LookUpCurrentWord();
  void SetStrip(int k, const Str& text, bool narrowWhenEmpty = true);
  void OnClozeRelease(int index, int button);
  void FirstWordNotice();
  // An interface sound of "\SETTING\Sound\", played asynchronously.
  void PlayUiSound(const Str& name) const;
  void OnClozeSentenceWord(int i);
  app::MainWindow& w_;
};

}  // namespace drills
