// The tab strip and the keyboard focus: a click on a tab makes its screen
// current, silences whatever was playing before the new screen's own entry
// steps run, and puts the focus into the new screen's input box.
#include "app/main_window.h"
#include "modes/screens.h"

namespace modes {

namespace screen = app::screen;
namespace {


}  // namespace

void Screens::TabImage_Click(int index) {
  app::MainWindow& w = w_;
  w.ModeIndex = index;
  // The cloze screen only cues its sentence; every other screen reads it.
  w.NoteReadSen = index != screen::kCloze;
  MoveTabMarker();
  ModeSelect();
  FocusModeInput();
  w.CurrentReadCount = 0;
  // No repeat of the old screen follows.
  for (int screen : {1, 2, 4, 7, 8, 10, 11, 12})
    if (platform::ui::Timer* t = w.repeat.FollowUpTimer(screen)) t->setEnabled(false);
  SettleNewScreen(index);
  // Settling the screen can change its stack again (the cloze's hint strip,
  // the link's word): fitted once more around it.
  w.fontSizes.FitSentenceLevel();
}

void Screens::SettleNewScreen(int index) {
  app::MainWindow& w = w_;
  w.video.VideoReadCommand.setVisible(true);
  w.video.VideoPauseCommand.setVisible(false);
  w.repeat.ReadTimer.setEnabled(false);
  w.videoMode.VideoTimer.setEnabled(false);
  w.engine.VoicePause();
  // Word-order dictation's hints start on the current blank.
  if (w.ModeIndex == screen::kWordOrder) {
    w.hints.SetCueStart();
    w.CueWordIndex = w.WriteWordIndex;
    w.SenWordIndex = w.CueWordIndex;
    w.lessons.GetSenWord();
    w.LookupWord = w.SenWordText;
  }
  if (index == screen::kCloze) w.drills.IntoWordMode();
  if (index == screen::kWordLink) w.drills.IntoRecord();
  // The two screens that show the sentence's note show the same text.
  if (index == screen::kWholeText) w.reading.AllNoteText.setText(w.reading.SenNoteText.Text());
  if (index == screen::kSentenceStudy) w.reading.SenNoteText.setText(w.reading.AllNoteText.Text());
  w.reading.NoneNotePicture.setVisible(w.SenChineseCheck == 1 && w.reading.SenNoteText.Text().empty());
  // The video screen's large player, when the lesson kept that screen.
  if (!w.engine.BackupEngine() && index == screen::kVideo && w.ModeIndex == screen::kVideo) w.VoiceForm.Show(&w.Form1);
}

void Screens::FocusModeInput() {
  app::MainWindow& w = w_;
  platform::ui::Control* box = nullptr;
  switch (w.ModeIndex) {
    case screen::kWholeText: box = &w.reading.Combo2; break;
    case screen::kMasking: box = &w.drills.Combo1; break;
    case screen::kFreeSpelling: box = &w.dictation.WriteText; break;
    case screen::kWordOrder: if (w.dictation.WriteWordText.Visible()) box = &w.dictation.WriteWordText; break;
    case screen::kCloze: if (w.drills.CurrentWordWriteText.Visible()) box = &w.drills.CurrentWordWriteText; break;
    case screen::kReverse: box = &w.dictation.BackText; break;
    case screen::kWordLink: box = &w.drills.Text1.Ensure(3); break;
    default: break;  // no input box: the focus stays where it is
  }
  // Called from some twenty handlers, none of which could do anything with a
  // refusal: a box that cannot take the focus is passed over.
  if (box != nullptr && box->CanFocus()) box->SetFocus();
}

}  // namespace modes
