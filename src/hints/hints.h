#pragma once
// The hint popup of word-order dictation (4), sentence recall (8) and reverse
// dictation (11) with its five kinds (cue_popup.cpp), the hint sequence, its
// two orders and the automatic hints (cue_sequence.cpp), the hint penalties
// (penalties.cpp), the hint menus (hint_menus.cpp), the hint button of
// word-order dictation (hint_button.cpp), and the window-wide keyboard
// dispatcher (keyboard.cpp, screen_keys.cpp) with the hint keys
// (hint_keys.cpp).
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace hints {

using platform::Str;
using platform::ui::ControlArray;
using platform::ui::Label;
using platform::ui::PictureBox;

// Rows of the popup, by kind.
inline constexpr int kMeaningRow = 1, kLettersRow = 2, kReadingRow = 3, kPhoneticRow = 4, kWordRow = 5;

class Hints {
 public:
  explicit Hints(app::MainWindow& w);
  Hints(const Hints&) = delete;
  Hints& operator=(const Hints&) = delete;

  // --- the popup -------------------------------------------------------------
  PictureBox& WordCuePicture;
  platform::ui::Shape& Shape1;
  // The five rows (1..5: meaning, first letters, pronunciation, phonetics,
  // whole word), their click areas and key captions (0..4).
  ControlArray<PictureBox>& CueOrderPicture;
  ControlArray<platform::ui::Image>& WordCueImage;
  ControlArray<Label>& CueWordLabel;
  Label& CueChineseLabel;
  Label& CueFristLabel;
  Label& WordReadLabel;
  Label& CuePronLabel;
  Label& CueWordTextLabel;
  // The cloze screen's hint strip: 0 the word, 1 its meaning, 2 its
  // phonetics, 3 its first letters.
  ControlArray<Label>& CurrentWordTextLabel;
  // 10 ms, one-shot: the automatic hints of word-order dictation, after the
  // handler that armed it.
  platform::ui::Timer& Timer20;
  // The hint-order items of word-order and reverse dictation.
  ControlArray<platform::ui::Menu>& CueOrderNum;
  ControlArray<platform::ui::Menu>& BackOrderNum;

  // --- state -----------------------------------------------------------------
  int ah1 = 1, ah2 = 2, ah3 = 3, ah4 = 4, ah5 = 5;  // the step each kind is given at
  int CuePlaceMode = 0;   // reverse dictation: 1 by the typing box, else under CuePlaceIndex
  int CuePlaceIndex = 0;
  int HintWordCount = 0;  // words of word-order dictation finished through the sequence
  int FillTipCount = 0, PhraseTipCount = 0;
  // 1 once a key was released; 0 after Right or F8. Unset (-1) until the
  // first release, so that Right cannot leave a finished sentence before.
  int KeyReleased = -1;

  // --- the popup (cue_popup.cpp) ---------------------------------------------
  void SetCueStart();
  void SetOrderWidth();
  void SetCueWidth();
  // Width back to rest, rows fitted, frames, rest captions; place and
  // visibility stay.
  void ResetPopup();
  // Under word label i (screens 4 and 8: `gap` 1045; a clicked blank of
  // reverse dictation: 1105), or by reverse dictation's typing box.
  void PlaceUnder(int i, double gap = 1045);
  void PlaceByInputBox();
  // The right edge kept 180 inside the window.
  void KeepInside();
  void PlaceWordCuePicture();
  // Shown over the screens' panels.
  void ShowPopup();
  // SenWordIndex := i, its head word looked up for the rows.
  void TakeHintWord(int i);
  // Row k (1..5) given; the letters wrap past the word's end.
  void FillRow(int row);
  void CueChineseClick();
  void CueFristClick();
  void CueReadClick();
  void CuePronClick();
  void CueWordClick();
  Label& RowLabel(int row);
  static const char16_t* RestCaption(int row);
  bool RowGiven(int row) { return RowLabel(row).Caption() != RestCaption(row); }
  // The rest look of one row alone (the kind items of the menu).
  void RestRow(int row);

  // --- the sequence (cue_sequence.cpp) ---------------------------------------
  void WriteCueOrder();
  void SetCueNum();
  void SetClickWordLabel();
  void SetBackLabel();
  void tbm();
  void AutoCue();

  // --- penalties (penalties.cpp) ---------------------------------------------
  void NextCuePenalty();
  void WholeWordPenalty();
  void SetShowEnglish();

  // --- word-order dictation's hint button and sentence reveal ----------------
  void WriteCueMode();
  void HintButtonDown();
  void HintButtonUp(int button);

  // The automatic-hint items of the settings menus, made after this class.
  void WireKindItems();

  // --- the keyboard (keyboard.cpp, screen_keys.cpp, hint_keys.cpp) -----------
  void Form_KeyDown(int keyCode);
  void Form_KeyUp(int keyCode);
  // Ctrl+F9: normal and slow speed swapped in every speed menu and player.
  void SwitchSpeed();

 private:
  void MakePopup();
  void WireRowClicks();
  void WireMenus();
  void RowRelease(int row, int button);
  void StepSequence(int i, const Str& caption, const Str& last);
  void FinishWord();
  // The menu items of the automatic kinds, in row order.
  platform::ui::Menu& KindItem(int row);
  void KindPick(int row);
  void OrderPick(int k, bool backGroup);
  void OpenAutoCueClick();
  // Per-screen rows of the key table.
  void KeysOf4(int key);
  void KeysOf7(int key);
  void KeysOf11(int key);
  void KeysOf6(int key);
  void SentenceKeys(int key);
  void HintKey(int key);
  void LookUpStep();
  void HintKeyRow(int row);
  void F5Key();
  void F6Key();
  void ReplayKey();
  void AcceptBackWord();
  void HideBackBlanks();
  app::MainWindow& w_;
  int lastOrderItem_[2] = {0, 0};
};

}  // namespace hints
