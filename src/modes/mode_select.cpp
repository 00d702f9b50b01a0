// ModeSelect: the screen of ModeIndex becomes the shown one and the rest of
// the main window is brought into line with it.
//
// Its first steps (dictation style, video fallback, panels, the main player
// window, popups, the notebook's tree view and the backup engine's picture)
// pass a failure on to the caller; from the routing of the player windows on,
// a step that fails is skipped and the next one runs, so that one missing
// control never leaves the window half switched.
//
// Which video window shows, by engine and lesson:
//   engine   lesson           screen 5             screens 1-4, 6-11          screen 12
//   default  with video       VoiceForm, no        VideoForm over Picture6,   both hidden
//                             preview              VoiceForm hidden
//   default  without video    (falls back to 1)    VoiceForm hidden, no       both hidden
//                                                  preview
//   backup   with video       drawn in Picture9,   Picture13 shown, drawn     Picture13 shown
//                             Picture13 hidden     in Picture12
//   backup   without video    (falls back to 1)    Picture13 hidden           Picture13 hidden
#include "app/main_window.h"
#include "lesson/book_table.h"
#include "modes/screens.h"
#include "platform/runtime/resume_next.h"
#include "playback/find.h"

namespace modes {

namespace screen = app::screen;
namespace {


platform::ui::Button& LessonButton(app::MainWindow& w, int i) {
  return playback::find::Element(playback::find::Array<platform::ui::Button>(w.Form1, u"Command12"), i);
}

}  // namespace

void Screens::ModeSelect() {
  app::MainWindow& w = w_;
  const bool backup = w.engine.BackupEngine();

  // 1. The dictation tab leads to the screen of the saved style.
  ApplyWriteMode();
  // 2. A lesson without video has no video screen: the whole text instead.
  if (w.ModeIndex == screen::kVideo && !lesson::IsVideoLesson(w.CurrentBook, w.CurrentLesson)) {
    w.ModeIndex = screen::kWholeText;
    MoveTabMarker();
  }
  const bool video = lesson::IsVideoLesson(w.CurrentBook, w.CurrentLesson);
  // 3. The panel, with what entering it sets.
  EnterPanel();
  // 4. The main player window covers the video screen's picture area.
  if (!backup) {
    if (w.ModeIndex == screen::kVideo)
      w.VoiceForm.Show(&w.Form1);
    else if (w.ModeIndex >= screen::kWholeText && w.ModeIndex <= screen::kLastPanel)
      w.VoiceForm.Hide();
  }
  // 5. Popups of the old screen.
  w.words.WordPicture.setVisible(false);
  w.hints.WordCuePicture.setVisible(false);
  // 6. The notebook's preview follows the sentence's source lesson.
  w.reading.SetNoteTreeView();
  // 7. Where the backup engine draws the picture.
  w.engineChoice.RouteBackupPicture(backup && video);

  // 8. From here on a step that fails is passed over.
  platform::rt::ResumeNext rn;
  // 9.
  if (!backup) rn([&] { RoutePlayerWindows(video); });
  // 10. Whole-lesson reading stops moving on: its pause item offers to go on.
  rn([&] {
    if (w.wholeLesson.AllReadLesson.Caption() == u"停止朗读") w.wholeLesson.PauseReadLesson.setCaption(u"继续朗读");
  });
  // 11.
  rn([&] { w.repeat.CloseTimer(); });
  // 12. The video tab is there only for a lesson with video.
  rn([&] { El(TabImage, screen::kVideo).setVisible(video); });
  rn([&] { L1(44).setVisible(video); });
  // 13. Letter hints start again.
  rn([&] {
    w.wnp = 0;
    w.wnt = 0;
  });
  // 14. First-word and first-sentence notices.
  rn([&] { P7(19).setVisible(false); });  // RecordFirstWordNotice
  rn([&] { P7(29).setVisible(false); });  // FirstSenNotice
  rn([&] { P7(28).setVisible(false); });  // ClozeFirstWordNotice
  // 15.
  rn([&] { RestHintPopup(); });
  // 16.
  rn([&] { LastSenTip().setVisible(false); });
  // The video screen's own tips stand in the window, over whatever screen
  // shows: they go with their screen.
  if (w.ModeIndex != screen::kVideo) {
    rn([&] { P7(18).setVisible(false); });  // SubtitleTip
    rn([&] { VideoLessonEndTip().setVisible(false); });
  }
  // 17. The first rows of the masking view and the whole text line up.
  rn([&] { w.layout.LineUpFirstRows(); });
  // 18.
  rn([&] { ShowProgressBox(); });
  // 19. The course tree, with the video preview above it.
  rn([&] {
    if (lesson::IsNotebookCourse(w.CurrentBook))
      w.reading.SetNoteTreeView();
    else
      w.playerWindows.SetBookTreeView();
  });
  // 20. A test sentence without words that was shown on another screen.
  rn([&] { w.dictation.DecideWordlessSentence(); });
  // 21. The new screen's stack may need a smaller sentence level than the
  // old one's, or allow the learner's own again, whichever way the screen
  // was entered (its tab, a dictation style picked, a results or list row).
  rn([&] { w.fontSizes.FitSentenceLevel(); });
}

void Screens::EnterPanel() {
  app::MainWindow& w = w_;
  const int mode = w.ModeIndex;
  // A view the start held for later is laid out before its screen shows.
  w.startup.ScreenShowing(mode);
  // Screens 4, 6, 7 and 9 are set up before their panel shows.
  switch (mode) {
    case screen::kWordOrder:
      // The automatic hints, unless the sentence is done or a navigation key
      // is held.
      if (!P7(5).Visible() && !w.NavKeyDown) w.hints.Timer20.setEnabled(true);
      break;
    case screen::kWordLink:
      w.drills.SetCurrentNext();
      break;
    case screen::kFreeSpelling: {
      w.WrongCharPos = 1;
      w.LetterIndex = 0;
      w.PenChecked = false;
      // The whole answer display back to plain black: a wrong letter was
      // marked red and underlined.
      platform::ui::RichTextBox& answer = w.dictation.RichTextBox2;
      answer.setSelLength(static_cast<int>(w.reading.SenEnglishTextLabel.Caption().size()));
      answer.setSelFontName(w.WriteEnglishCheck == 1 ? u"Arial" : u"Times New Roman");
      answer.setSelColor(platform::ui::kBlack);
      answer.setSelUnderline(false);
      answer.setSelStart(0);
      break;
    }
    case screen::kCloze: {
      w.drills.SetCurrentNext();
      // The sentence may have changed on another screen, its Chinese line
      // with it: the hint strip goes under the line as it lies now.
      w.drills.SetCue();
      const int i = w.SelWordIndex;
      const platform::ui::Line& from = w.dictation.WriteWordLine[i];
      w.drills.CurrentWordSenLine[i].setEnds(from.X1(), from.Y1(), from.X2(), from.Y2());
      break;
    }
    default:
      break;
  }
  // The mini window (and any number outside the screens) changes no panel.
  if (mode >= screen::kWholeText && mode <= screen::kLastPanel)
    for (int m = screen::kWholeText; m <= screen::kLastPanel; ++m) Panel(m)->setVisible(m == mode);
  switch (mode) {
    case screen::kWholeText:
      w.reading.AllChineseCheckLabel.setVisible(true);
      w.reading.AllChineseCheckImage.setVisible(true);
      LessonButton(w, 24).setVisible(true);  // AllPrevLessonButton
      LessonButton(w, 25).setVisible(true);  // AllNextLessonButton
      w.drills.ResetCommand.setVisible(false);
      break;
    case screen::kSentenceStudy:
      w.reading.ABReadCommand.setCaption(u"A-B");
      w.ABState = 0;
      P7(39).setVisible(false);  // ABReadTip
      break;
    case screen::kMasking:
      w.reading.AllChineseCheckLabel.setVisible(false);
      w.reading.AllChineseCheckImage.setVisible(false);
      LessonButton(w, 24).setVisible(false);
      LessonButton(w, 25).setVisible(false);
      w.drills.ResetCommand.setVisible(true);
      break;
    default:
      break;
  }
}

void Screens::RoutePlayerWindows(bool video) {
  app::MainWindow& w = w_;
  platform::rt::ResumeNext rn;
  if (w.ModeIndex == screen::kMini) {
    rn([&] { w.VideoForm.Hide(); });
    rn([&] { w.VoiceForm.Hide(); });
  } else if (video && w.ModeIndex == screen::kVideo) {
    rn([&] { w.VideoForm.Hide(); });
    rn([&] { w.VoiceForm.Show(&w.Form1); });
  } else if (video) {
    rn([&] { w.VoiceForm.Hide(); });
    rn([&] { w.VideoForm.Show(&w.Form1); });
  } else {
    // The preview is the course tree's to place (step 19).
    rn([&] { w.VoiceForm.Hide(); });
  }
}

void Screens::RestHintPopup() {
  hints::Hints& h = w_.hints;
  if (h.WordCuePicture.Visible()) return;
  h.ResetPopup();
}

void Screens::ShowProgressBox() {
  app::MainWindow& w = w_;
  const bool test = (w.ModeIndex == screen::kReverse && w.dictation.BackTestSet[1].Checked()) ||
                    (w.ModeIndex == screen::kWordOrder && w.WriteTestMode == 1);
  PictureBox& box = P7(27);  // WriteProgressBox
  if (!test) {
    box.setVisible(false);
    return;
  }
  box.setVisible(true);
  const bool passed = w.S4 == u"1";
  P7(42).setVisible(passed);  // BackSenPassedMark
  P7(35).setVisible(passed);  // WriteSenPassedMark
}

}  // namespace modes
