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

#include <functional>
#include <vector>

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
  // Whole-text labels were rebuilt or a key-word mark was set or cleared:
  // the kept key-word counts are made afresh at the next count.
  void KeyWordsChanged() { keyCountKept_ = false; }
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
  // The answer box over the asked word (SelWordIndex), at least as wide as
  // MinWidthProbe, in front of the row.
  void PlaceClozeBox();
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

  // --- word-sentence link (word_link.cpp, link_cycle.cpp) ------------------------
  Label& RecordCurrentWordLabel;           // Label1(142)
  Label& RecordPronLabel;                  // Label1(143)
  Label& RecordMeaningLabel;               // Label1(144): the meaning, or MaskText
  Label& WordKindLabel;                    // Label1(150)
  Label& RecordChineseMask;                // Label1(151)
  Label& CopyBannerText;                   // Label1(148), inside CopyWordDoneBanner
  Label& BackTypedProbe;                   // Label1(67): measures the copied text
  PictureBox& CopyWordBox;                 // Picture7(11)
  PictureBox& CopyWordDoneBanner;          // Picture7(10)
  PictureBox& CopyTextUnderlay;            // Picture7(46)
  Image& RecordSpeakerIcon;                // IconImage(33)
  Image& RecordHelpIcon;                   // IconImage(2)
  Image& CopyEditIcon;                     // IconImage(32)
  // Word readings counted in the current word phase of the reading cycle.
  int PlayStateNum = 0;
  // Entering the word-sentence link: an empty, focused copy box, the word
  // looked up and read (its end starts the reading cycle).
  void IntoRecord();
  // The word panel shows the current word and, on this screen, reads it.
  void WordView();
  // "词义缓出": the meaning and the Chinese held back or shown.
  void WordChineseSet();
  // The end of a word sound on either engine.
  void WordSoundEnded();
  // The two steps of the reading cycle (Timer25(11) and Timer25(12)).
  void RecordWordRepeatTimer_Timer();
  void RecordSenRepeatTimer_Timer();
  // The copy box under the sentence's Chinese line, or, when a large font
  // leaves it no room there above the panel's foot, in the free room right
  // of the word's phonetic and meaning; its banner inside it.
  void PlaceCopyWordBox();
  // The link's current word at its place, moved left when it is too long
  // for the panel, and its speaker after it.
  void PlaceCurrentWord();
  // The copy box Text1(3): its check at every change.
  void CopyWordChange();
  // A key typed into any box of Text1 (the timing editor's two, the copy
  // box): the typing click, or on the copy box's banner Space goes on.
  void Text1_KeyPress(int index, int& keyAscii);
  void VoiceModeCommand_Click(int index);
  void RecordWordLabel_MouseUp(int i, int button);
  // The keys of the screen: F1 shows the meaning, F11 the Chinese, F3 reads
  // the word, Backspace empties the copy box while its banner shows.
  // The word at k becomes the current word, looked up, read and shown on
  // the word card; the second form for the word GetSenWord has read.
  void ShowWordCard(int k);
  void ShowCurrentWordCard();
  void ShowRecordMeaning();
  void ShowRecordChinese();
  void RecordReadWord();
  void CopyBoxBackspace();
  // Page Down / Down: the next key word, or the lesson end.
  void RecordNextWord();
  // The settings menu "跟读对比" (link_settings.cpp).
  void RecordModeSet_Click(int k);
  void WordReadNumSet_Click(int k);
  void WordIntTimeSet_Click(int k);
  void WordLate_Click();
  // The settings items and scroll buttons of the drill screens, once the
  // menus and the layout that make them exist.
  void ConnectShared();

  // --- sentence recall (recall.cpp) ------------------------------------------------
  Label& RecallChineseMask;                // Label1(122)
  bool ClickAllShown = false;
  // Every word of the sentence covered again, the hint popup closed.
  void ResetClickWord();
  void ClickWordLabel_MouseDown(int i);
  void ClickWordLabel_MouseUp(int i, int button);
  void ClickWordLabel_DblClick();
  void RecallShowAllTimer_Timer();
  void ClickWordModeCommand_Click(int index);
  void ClickWordModePicture_Click();
  void ClickSetChinese_Click();

  // --- masking drill (masking.cpp) ---------------------------------------------------
  Label& TextModeHintLabel;
  Button& OptionCommand;                   // "模式"
  int HoverSenIndex = -1;                  // the row hover reading read last; -1: none yet
  // Sub-modes: cover the Chinese (1), the English (2), or both (3).
  void PointChinese();
  void PointEnglish();
  void PointEnglishChinese();
  // Every row covered again as the sub-mode says, the list at its top.
  void ResetTextMode();
  // Item k of the sub-mode menu "英汉互译设置".
  void RSW_Click(int k);
  void Text2_MouseUp(int i, int button, double x, double y);
  void Text2_MouseDown(int i, int button);
  void ChineseCover_MouseDown(int i);
  void ChineseCover_MouseUp(int i, bool onText);
  void HoverRead(int i);
  void HornImage_MouseDown(int i);
  void HornImage_MouseUp(int i, int button);

  // --- masking view scrolling and keys (masking_scroll.cpp) --------------------------
  double DragX = 0, DragY = 0;             // the thumb's press point
  // Scrolls the masking view so the current sentence is centred.
  void TextSen();
  // The thumb rule: the thumb at the whole percent the content is scrolled.
  void PlaceTextThumb();
  void UpCommand_Click();
  void DownCommand_Click();
  // A key reaching the masking screen's key sink: Up and Down scroll.
  void Combo1_KeyDown(int keyCode);
  void MoveImage_MouseDown(double x, double y);
  void MoveImage_MouseMove(int button, double y);
  // A pointer move over the content or the screen panel.
  void TextPointerMoved();
  // Content at its top, thumb at its top stop.
  void ScrollTextToTop();
  // --- word ordering (ordering.cpp) ----------------------------------------------
  // Lays out the word buttons of the ordering screen from OrderWords.
  void ShowClickSet();
  // Moves the slot marker to the next empty slot, or finishes the sentence.
  void NextOrderSlot();
  // "重置": the sentence's slots empty again, its buttons back in place.
  void ResetOrder();

 private:
  // Masking rows: covered or shown sides with their pointers.
  void SetRowCovers(int i, bool chinese, bool english);
  void ApplyPointMode(int mode);
  void MakeRowCurrent(int i);
  void ReadSentenceOnce();
  void MaskingLookUp(int i, double x, double y);
  void ConnectMasking();
  // Word-sentence link construction and its helpers.
  void MakeLinkControls();
  void ConnectLink();
  void LinkGoOn();   // the cycle's next word
  void RecordAdvance();
  void PlaceCopyBanner();
  void ConnectRecall();
  void UncoverAll();
  bool AnyCovered() const;
  void RecallGoOn();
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
  // Key-word counting over the whole-text labels, from a kept table of
  // running counts that KeyWordsChanged throws away.
  bool IsKeyLabel(int k) const;
  int KeyWordsUpTo(int k) const;
  mutable std::vector<int> keyWordsUpTo_;  // [k]: key labels among 1..k
  mutable bool keyCountKept_ = false;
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
