// The reading cycle of the word-sentence link: the word read WordReadCount
// times with the word gap after each reading, then the sentence read
// RecordReadCount times with the sentence pause after each; in automatic
// mode the next key word follows and the cycle starts again. The cycle moves
// on at the end of each sound, so any word reading on the screen opens a
// word phase, and every CloseTimer drops the pending step.
#include "app/main_window.h"
#include "lesson/controls_make.h"

namespace drills {

namespace screen = app::screen;

void Drills::WordSoundEnded() {
  if (w_.ModeIndex == screen::kWordLink) w_.repeat.RecordWordRepeatTimer().setEnabled(true);
}

void Drills::LinkGoOn() {
  // The lesson end is taken even where its button is off: with no key
  // words it does nothing and the cycle goes round on the same word.
  if (Command1.Enabled()) {
    NextKeyWord();
  } else {
    FirstWordOrNextLesson();
  }
  WordView();
}

void Drills::RecordWordRepeatTimer_Timer() {
  w_.repeat.RecordWordRepeatTimer().setEnabled(false);
  ++PlayStateNum;
  if (PlayStateNum < w_.WordReadCount) {
    w_.repeat.ReadWord();
    return;
  }
  PlayStateNum = 0;
  const bool readSentence = !w_.settingsMenus.RecordModeReadSet[0].Checked();
  if (readSentence) {
    w_.NoteReadSen = true;
    w_.repeat.SenPlayCommand_Click();
    if (w_.WordAutoMode) {
      ShowRecordMeaning();
      ShowRecordChinese();
    }
  } else if (w_.WordAutoMode) {
    LinkGoOn();
  }
}

void Drills::RecordSenRepeatTimer_Timer() {
  w_.repeat.RecordSenRepeatTimer().setEnabled(false);
  if (w_.CurrentReadCount < w_.RecordReadCount) w_.repeat.StartReading();
  if (w_.CurrentReadCount == w_.RecordReadCount && w_.WordAutoMode) {
    LinkGoOn();
    TextBox& copy = lesson::make::El(Text1, 3);
    if (copy.CanFocus()) copy.SetFocus();
  }
}

}  // namespace drills
