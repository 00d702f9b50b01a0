// The tab strip and the keyboard focus: a click on a tab makes its screen
// current, silences whatever was playing before the new screen's own entry
// steps run, and puts the focus into the new screen's input box.
#include "app/main_window.h"
#include "modes/screens.h"

namespace modes {
namespace {

constexpr int kWholeText = 1, kSentenceStudy = 2, kWordOrder = 4, kVideo = 5, kWordLink = 6, kCloze = 9;

}  // namespace

void Screens::TabImage_Click(int index) {
  app::MainWindow& w = w_;
  w.ModeIndex = index;
  // The cloze screen only cues its sentence; every other screen reads it.
  w.NoteReadSen = index != kCloze;
  MoveTabMarker();
  ModeSelect();
  FocusModeInput();
  w.CurrentReadCount = 0;
  // No repeat of the old screen follows.
  for (int screen : {1, 2, 4, 7, 8, 10, 11, 12})
    if (platform::ui::Timer* t = w.repeat.FollowUpTimer(screen)) t->setEnabled(false);
  SettleNewScreen(index);
}

void Screens::SettleNewScreen(int index) {
  app::MainWindow& w = w_;
  w.video.VideoReadCommand.setVisible(true);
  w.video.VideoPauseCommand.setVisible(false);
  w.repeat.ReadTimer.setEnabled(false);
  w.videoMode.VideoTimer.setEnabled(false);
  w.engine.VoicePause();
  // Word-order dictation's hints start on the current blank.
  if (w.ModeIndex == kWordOrder) {
    w.hints.SetCueStart();
    w.CueWordIndex = w.WriteWordIndex;
    w.SenWordIndex = w.CueWordIndex;
    w.lessons.GetSenWord();
    w.LookupWord = w.SenWordText;
  }
  if (index == kCloze) w.drills.IntoWordMode();
  if (index == kWordLink) w.drills.IntoRecord();
  // The two screens that show the sentence's note show the same text.
  if (index == kWholeText) w.reading.AllNoteText.setText(w.reading.SenNoteText.Text());
  if (index == kSentenceStudy) w.reading.SenNoteText.setText(w.reading.AllNoteText.Text());
  w.reading.NoneNotePicture.setVisible(w.SenChineseCheck == 1 && w.reading.SenNoteText.Text().empty());
  // The video screen's large player, when the lesson kept that screen.
  if (!w.engine.BackupEngine() && index == kVideo && w.ModeIndex == kVideo) w.VoiceForm.Show(&w.Form1);
}

void Screens::FocusModeInput() {
  app::MainWindow& w = w_;
  platform::ui::Control* box = nullptr;
  switch (w.ModeIndex) {
    case 1: box = &w.reading.Combo2; break;
    case 3: box = &w.drills.Combo1; break;
    case 7: box = &w.dictation.WriteText; break;
    case 4: if (w.dictation.WriteWordText.Visible()) box = &w.dictation.WriteWordText; break;
    case 9: if (w.drills.CurrentWordWriteText.Visible()) box = &w.drills.CurrentWordWriteText; break;
    case 11: box = &w.dictation.BackText; break;
    case 6: box = &w.drills.Text1.Ensure(3); break;
    default: break;  // no input box: the focus stays where it is
  }
  // Called from some twenty handlers, none of which could do anything with a
  // refusal: a box that cannot take the focus is passed over.
  if (box != nullptr && box->CanFocus()) box->SetFocus();
}

}  // namespace modes
