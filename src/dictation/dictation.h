#pragma once
#include <cstdint>
#include <functional>

// The dictation screens' controls that a lesson change and a sentence change
// fill: word-order dictation (4), free spelling (7) and reverse dictation
// (11), the progress box and results list, and the window's deferred-action
// timers, with the least of their procedures that the sentence display calls.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace dictation {

using platform::Str;
using platform::ui::Button;
using platform::ui::ControlArray;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::Line;
using platform::ui::Menu;
using platform::ui::PictureBox;
using platform::ui::TextBox;

// Free spelling's masked line: every letter a to z of either case shown as
// "_", every other character kept.
Str MaskedLetters(Str text);

class Dictation {
 public:
  explicit Dictation(app::MainWindow& w);
  Dictation(const Dictation&) = delete;
  Dictation& operator=(const Dictation&) = delete;

  // --- word-order dictation (screen 4) ------------------------------------------
  PictureBox& WriteWordModePicture;
  ControlArray<Label>& WriteWordLabel;
  ControlArray<Line>& WriteWordLine;
  TextBox& WriteWordText;
  Label& WriteWordChineseLabel;
  ControlArray<Button>& WriteCommand;      // 0 lesson end, 1 back, 2 next, 4, 5, 6, 9 first sentence
  Label& WrongCountLabel;
  Label& NextCueCountLabel;
  Label& WordCueCountLabel;
  Label& SenFractionLabel;
  platform::ui::Timer& Timer18;            // one-shot: focus into WriteWordText
  PictureBox& WriteWordDoneBanner;         // Picture7(38); with WriteWrongTip, first-use tips
  PictureBox& WriteWrongTip;

  // --- progress and results ----------------------------------------------------------
  Image& ProgressImage;
  PictureBox& ProgressPicture;
  PictureBox& WidthPicture;                // slides inside ProgressPicture
  PictureBox& ResultsPicture;
  PictureBox& BookResultsPage;             // the course page, over the lesson page while shown
  platform::ui::ListBox& List3;            // finished lessons
  Label& BookLessonCountLabel;
  platform::ui::ListBox& List1;            // sentences not passed yet
  platform::ui::ListBox& List2;            // passed sentences
  platform::ui::ListBox& List4;            // unfinished lessons
  platform::ui::OptionButton& Option1;     // "本册成绩": the course page
  platform::ui::OptionButton& Option2;     // "本课成绩": the lesson page
  Label& BookResultsLabel;
  PictureBox& BookProgressPicture;
  PictureBox& BookWidthPicture;            // slides inside BookProgressPicture
  Label& WriteLessonCountLabel;
  ControlArray<Button>& ResultsSetCommand;  // 0, 1, 2 close; 3 clear the course; 4 clear the lesson
  // Hold-to-repeat of word-order dictation's fill (14 then 15) and delete
  // (16 then 17) buttons.
  platform::ui::Timer& Timer14;
  platform::ui::Timer& Timer15;
  platform::ui::Timer& Timer16;
  platform::ui::Timer& Timer17;
  // The window's deferred actions: 2 re-blank reverse dictation, 3 peek at
  // its blanks, 4 first notices, 5 player places, 7 tips, 8 the next
  // sentence, 9 the blank's word, 10 read the word, 15..18 hold-to-repeat of
  // free spelling's fill and delete.
  ControlArray<platform::ui::Timer>& Timer25;

  // --- free spelling (screen 7) ---------------------------------------------------
  PictureBox& WriteModePicture;
  Label& WriteSenEnglishLabel;
  Label& WriteSenChineseLabel;
  TextBox& WriteText;
  platform::ui::RichTextBox& RichTextBox2;
  Button& WriteSenBackCommand;
  Button& WriteSenNextCommand;
  ControlArray<Button>& WriteModeCommand;  // 2 first sentence, 3 lesson end
  Image& EnglishCheckImage;
  Image& ChineseCheckImage;
  // The reveals, above the panel's visible part: F10 and F11 reach them.
  Button& CueEnglishCommand;
  Button& CueChineseCommand;

  // --- reverse dictation (screen 11) --------------------------------------------
  PictureBox& BackModePicture;
  ControlArray<Label>& BackLabel;
  ControlArray<Line>& BackLine;
  ControlArray<Button>& BackModeCommand;   // 0 lesson end, 1 back, 2 next, 6 first sentence
  TextBox& BackText;
  PictureBox& BackWordPointer;             // Picture7(24): the green mark under the target word
  Label& BackInputLabel;                   // the prompt inside BackInputBox (Picture7(3))
  Label& BackHelpLabel;
  Label& BackMoreKeysLabel;                // Label1(109) "更多", just right of BackHelpLabel

  // --- menus ----------------------------------------------------------------------
  Menu& SetEnglishText;
  Menu& SetChineseText;
  Menu& SenSetChinese;
  Menu& BackSetChinese;
  ControlArray<Menu>& BackTestSet;         // 1: "测试模式"

  void SetWriteSenEnglishLabel();
  // After the wrap rule has sized WriteSenEnglishLabel: the label grows to
  // the rows that the sentence really takes in either of its forms, masked
  // or revealed (spelling_line.cpp); the display is then sized from it.
  void FitWriteSenEnglishLabel();
  void SetUseNum();
  // The next blank of word-order dictation, or the sentence's finish when
  // none is left. ShowSentence passes true: a sentence shown afresh is never
  // left from inside the showing (see FinishSentence).
  void NextWriteBlank(bool showing = false);
  // The answer box, and the overlay Text1(2) with it, over the current
  // blank again at the blank's present size and place.
  void PlaceWriteBlankBox();
  // Word-order or reverse dictation come to the screen: in test mode, a
  // sentence without words, which finished as another screen showed it, is
  // decided now, as the screen decides it when it shows the sentence itself,
  // with the screen's banner saying how.
  void DecideWordlessSentence();
  void FindNextBack();
  void SetWritePicture();
  void SetProgressPos();
  // The reverse-dictation prompts for BackSpecified: any heard word, or the
  // word picked on the screen.
  void BackCaption();
  // Lays out word-order dictation's button bar for practice or test mode.
  void SetModeCommand();
  void KeepSettingsClearOfBar();  // the "设置" link under the gear, off the bar

  // --- reverse dictation (reverse.cpp, reverse_mouse.cpp) ----------------------------
  void BackText_Change();  // the typed-word check, re-entered by its own edits
  void BackText_KeyPress(int keyAscii);
  void CommitBackWord();
  void BackToRest();
  void BackResults();
  void OrderPointBack();
  void OrderPointNext();
  void BackText_MouseUp(int button);
  void BackLabel_MouseUp(int i, int button);
  void BackModePicture_MouseDown(int button);
  void BackModePicture_MouseUp(int button);
  void BackModeCommand_MouseDown(int i, int button);
  void BackModeCommand_MouseUp(int i, int button);
  // Every word of the sentence a blank again, every other token shown.
  void BlankBackSentence();

  // --- settings menus of the three screens (settings_items.cpp) --------------------
  // Practice (0) or test (1), picked in WriteSet (fromWriteSet) or BackSet.
  void StudyModePick(int i, bool fromWriteSet);
  void PassMarkPick(int k);  // 60, 70, 80, 90, 100
  void ScoringRules();       // "查看评分标准"
  void WriteReadWord_Click();
  void BackReadWord_Click();
  // Where reverse dictation's word-right banner is parked while "拼写后读词"
  // shows the word's card instead: wholly above the typing box's frame.
  double ParkedBackWordBannerTop() const;
  void SenSetChinese_Click();
  void BackSetChinese_Click();
  void SetChineseText_Click();
  void SetEnglishText_Click();
  // The items' handlers; the window calls it once every menu is made.
  void ConnectMenus();
  // Timer25(19), one-shot: hides the player windows of the audio-only
  // lessons that share a video course's files.
  platform::ui::Timer& AudioOnlyHideTimer();

  // --- word-order dictation: typing, the word check, the finish --------------------
  // How the last word was completed is the window's FinishTrigger.
  int WordMatchCount = 0;       // matches of the current blank since it became current
  int WriteRightCount = 0;      // words accepted over the run (first-use tips)
  int WriteWrongCount = 0;      // wrong words over the run (first-use tips)
  void WriteWordText_Change();  // the typed-word check, re-entered by its own edits
  void WordCheck();
  Str BlankHeadWord() const;  // the head word of the current blank, from its token
  void WriteWordText_KeyPress();
  void WriteWordText_MouseUp(int button);
  void WriteWordLabel_MouseUp(int i, int button);
  void WriteWordModePicture_Click();
  void WriteWordModePicture_MouseDown(int button);
  void WriteWordModePicture_MouseMove();
  void WriteWordChineseLabel_Click();
  void WriteText_MouseDown(int button);
  void WriteToRest();
  void WritWordNext();
  void WritWordBack();
  void ReturnWrite();
  // Space on the sentence banner: next sentence, or in test mode below the
  // pass mark the sentence again.
  void WriteSpaceOnBanner();
  // The next sentence, or the lesson end at the last one.
  void GoNextSentence();
  // Lowers the score by the amounts for short / middle / long sentences and
  // adds one to the counter.
  void Charge(Label& counter, int shortCost, int middleCost, int longCost);

  // --- free spelling (free_spelling.cpp) ----------------------------------------------
  Str PenSenLetters, PenTypedLetters;
  void WriteText_KeyPress(int& keyAscii);
  void WriteNextText();
  void WriteBackText();
  void WriteSenNextCommand_Click();

  // --- free spelling's reveals and word look-up (spelling_reveals.cpp) ----------------
  std::int64_t PenMouseCharIndex = 0;  // 0-based character of RichTextBox2 under the mouse
  void ShowWriteSenEnglish();  // F10: costs 10 on the sentence score
  void ShowWriteSenChinese();  // F11: free
  void EnglishCheckImage_Click();
  void ChineseCheckImage_Click();
  void WriteSenChineseLabel_Click();
  void RichTextBox2_MouseMove(double x, double y);
  void RichTextBox2_MouseUp(int button);
  // The 0-based character index of a box at a point in twips.
  std::int64_t Return_Offset(const TextBox& box, double x, double y) const;
  void WriteModePicture_MouseDown(int button);
  void WriteModePicture_MouseUp(int button);

  // --- results --------------------------------------------------------------------------
  // Reads the course's results file again and opens the results panel.
  void ShowResults();
  // The progress box from WriteCountLabel and SenCountLabel.
  void RefreshProgress();
  // A release over List1 or List2: to the sentence of the selected row.
  void ResultsList_MouseUp(platform::ui::ListBox& list);
  void Option1_Click();
  void Option2_Click();
  void ResultsSetCommand_Click(int i);
  // Clears the open lesson's passes; false when refused or not written.
  bool ClearToResults();

 private:
  // The finish of a sentence with no blank left (word-order dictation).
  void FinishSentence(bool showing);
  // The test mode's decision on a finished sentence: on past a sentence
  // passed before, else its score against the pass mark.
  void DecideSentence(bool showing);
  // A sentence that reached the pass mark: its record, the lesson file, the
  // progress, and at the lesson's last pass its star and the results. The
  // banner and the passed mark are those of reverse dictation or word order.
  void PassSentence(bool reverse);
  void ShowBackSenBanner(const Str& text);
  void PlaceBackPointer(int i);
  bool IsBackHidden(int i) const;
  // The target i picked on the screen: the specified-word way.
  void ChooseBackTarget(int i, bool hidePopup);
  // The hint popup at rest, under word label i or (i = 0) by the box.
  void OpenBackCueEmpty(int i);
  // A click on word i of the sentence: with the right button the key-word
  // mark (Ctrl), with the left the key-sentence mark (Ctrl) and the notebook
  // (Shift); then the word is looked up, read and shown on its card.
  void WordClick(int i, bool right);
  void ClearCourseResults();
  void WireReverse();
  void WireResults();
  void PlaceResultsCaptions();  // the panel's fixed captions
  void WireHoldTimers();
  void DeferredAction(int i);  // Timer25(i) fired
  void ShowSenBanner(const Str& text);
  // The answer box over label i, at least as wide as MinWidthProbe.
  void PlaceAnswerBox(int i);
  bool IsLetterWord(int i) const;
  // The letters of free spelling's check: P (the first wrong letter's place
  // in the box, 1-based) and WrongCharPos / LetterIndex.
  int CheckLetters();
  void WireWriteBar();
  // The speed menu, which only the default engine offers.
  void PopupSpeedMenu();
  void PopupSettings(const char16_t* menuName);  // a screen's settings menu
  void WireReveals();
  // The whole display black, the first wrong letter (WrongCharPos) red and
  // underlined.
  void MarkWrongLetter();
  // The sentence in full on free spelling's display, in its Arial face.
  void ShowEnglishInFull();
  // The English option on or off; turned on with `reveal` it costs as a reveal.
  void ToggleEnglishOption(bool reveal);
  void LookUpDisplayedWord();  // the word under PenMouseCharIndex
  void HideLastSenTipOnMove();
  void FocusWriteText();       // the panel, then the answer box
  // The hint popup back to its first step and width, without hiding it.
  void ResetCuePopup();
  void WireEvents();
  // The banners' screens, left edges and heights, and reverse dictation's
  // typing box with what it holds (screen_boxes.cpp).
  void DesignScreenBoxes();
  void NextSentenceTimer();  // Timer25(8): the look-alike of "填写" goes on
  // A click on element i of a screen's button array that holds its next,
  // back, lesson-end and first-sentence buttons (-1: none).
  void SentenceButton(int i, int next, int back, int end, int first);
  app::MainWindow& w_;
};

}  // namespace dictation
