// The window's key handlers. The window sees every key before the control
// with the focus and never swallows one: after it, the typing box that had
// the focus as the key went down gets the same key, even when the key's
// action here has put the focus elsewhere. Key-down runs the key's rows for the current screen, then the
// after-steps of every key; key-up clears the modifier flags, which follow
// key events, not the keyboard's state.
#include "app/main_window.h"
#include "hints/hints.h"

namespace hints {

namespace screen = app::screen;

namespace key = platform::ui::key;

namespace {

bool IsNavKey(int k) { return k == key::Left || k == key::Right || k == key::F7 || k == key::F8; }

}  // namespace

void Hints::Form_KeyDown(int keyCode) {
  const int k = keyCode;
  CuePlaceMode = 1;
  // Completion codes, before any screen test.
  if (k == key::Right) w_.FinishTrigger = 4;
  if (k == key::F6) w_.FinishTrigger = 5;
  if (k == key::F8) w_.FinishTrigger = 7;
  if (k == key::F5) w_.FinishTrigger = 8;
  if (k == key::Shift) w_.ShiftDown = true;
  if (k == key::Control) w_.SenSetWord = w_.AllSetWord = w_.CtrlDown = true;

  const int mode = w_.ModeIndex;
  if (k == key::F9) {
    ReplayKey();
  } else {
    switch (mode) {
      case screen::kWordOrder: KeysOf4(k); break;
      case screen::kWordLink: KeysOf6(k); break;
      case screen::kFreeSpelling: KeysOf7(k); break;
      case screen::kReverse: KeysOf11(k); break;
      case screen::kCloze: {
        // The cloze screen's keys and hint strip are its own.
        int code = k;
        w_.drills.ClozeKeyDown(code, 0);
        break;
      }
      case screen::kRecall:
        if (k >= key::F1 && k <= key::F5) HintKey(k);
        if (k == key::F12) w_.drills.ResetClickWord();
        SentenceKeys(k);
        break;
      case screen::kWholeText:
        if (k == key::F1) w_.reading.CopyChinese();
        SentenceKeys(k);
        break;
      default:
        SentenceKeys(k);
        break;
    }
  }
  if (k == key::Right || k == key::F8) KeyReleased = 0;

  // After-steps of every key.
  auto& dc = w_.dictation;
  if (mode == screen::kWordOrder && w_.WriteTestMode == 0 && IsNavKey(k) && !w_.NavKeyDown) w_.NavKeyDown = true;
  if (mode == screen::kWordOrder && k != key::F9 && k != key::F10 && k != key::F11 && w_.drills.Text1.Exists(2) &&
      w_.drills.Text1[2].Visible())
    dc.ReturnWrite();
  if (mode == screen::kWordOrder || (mode == screen::kReverse && k != key::Control))
    w_.words.WordPicture.setVisible(false);
}

void Hints::Form_KeyUp(int keyCode) {
  w_.SenSetWord = w_.AllSetWord = w_.CtrlDown = w_.ShiftDown = false;
  KeyReleased = 1;
  if (w_.ModeIndex == screen::kWordOrder && w_.WriteTestMode == 0 && IsNavKey(keyCode)) {
    // A held navigation key is over: the automatic hints run once more.
    if (w_.NavKeyDown && !WordCuePicture.Visible()) Timer20.setEnabled(true);
    w_.NavKeyDown = false;
  }
}

void Hints::ReplayKey() {
  if (w_.CtrlDown) SwitchSpeed();
  if (w_.ModeIndex == screen::kCloze) {
    w_.NoteReadSen = true;
    w_.repeat.SenPlayCommand_Click();
    return;
  }
  w_.repeat.SenPlaySound();
  if (w_.ModeIndex == screen::kWordLink) w_.repeat.SenPlayCommand_Click();
}

void Hints::SwitchSpeed() {
  // The main player's own rate decides; where it was never made (the backup
  // engine), the rate the speed menus show.
  const auto* player = w_.engine.MainPlayer();
  const double rate = player ? player->Rate() : w_.speed.Rate();
  const int item = rate == 0.5 ? 0 : 1;
  for (auto* group : w_.speed.Groups()) {
    (*group)[item].setChecked(true);
    (*group)[1 - item].setChecked(false);
  }
  // The remembered speed index stays, and nothing is saved.
  w_.engine.SetPlayerRate(item == 0 ? 1.0 : 0.5);
}

}  // namespace hints
