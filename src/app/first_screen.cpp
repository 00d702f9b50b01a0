// The end of the start: the saved screen is set up (free spelling's
// Chinese line, the scroll bars, the dictation style and mode, the hint
// order, the word-sentence link's settings), the course's lesson count is
// read from its results file, and the one-shot timers are armed that finish
// the start once the window shows: WinTimer restores a maximised layout,
// places the player windows and readies the current sentence.
#include "app/main_window.h"
#include "app/menu_marks.h"
#include "app/startup.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "platform/runtime/strings.h"

namespace app {
namespace {

namespace rt = platform::rt;

// The word repetitions of the word-sentence link: counts of WordReadNumSet's
// items, and pauses (ms) of WordIntTimeSet's.
constexpr int kWordCounts[] = {1, 2, 3, 5, 8, 10, 20};
constexpr int kWordPauses[] = {10, 1000, 2000, 3000, 5000, 10000, 20000, 30000, 60000};

}  // namespace

void StartUp::PlaceFirstSpeaker() {
  MainWindow& w = w_;
  platform::rt::ResumeNext rn;
  // Sentence 1's speaker in the masking view lines up with the whole
  // text's, and its number stands just above.
  rn([&] { w.drills.HornImage.Ensure(1).setTop(w.reading.AllVoiceImage.Ensure(1).Top()); });
  rn([&] { w.reading.SenNumLabel.Ensure(1).setTop(w.reading.AllVoiceImage[1].Top() - 15 * w.DpiRatio); });
}

void StartUp::ReadWriteMode() {
  platform::rt::ResumeNext rn;
  // A saved dictation screen opens as the saved style's screen; on any other
  // screen the three dictation tabs stay as designed until one is shown.
  rn([&] { w_.settings.TakeText(33, w_.WriteMode); });
  rn([&] { w_.screens.ApplyWriteMode(); });
}

void StartUp::FirstScreen() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  SettingsMenus& m = w.settingsMenus;
  dictation::Dictation& dc = w.dictation;
  modes::Screens& sc = w.screens;
  const double d = w.DpiRatio;
  platform::rt::ResumeNext rn;

  // Free spelling's Chinese line: the sentence's Chinese, or its mask.
  if (w.WriteChineseCheck == 0) {
    rn([&] { ShowCheckPicture(dc.ChineseCheckImage, false); });
    rn([&] { dc.WriteSenChineseLabel.setCaption(sc.L1(114).Caption()); });
    rn([&] { dc.WriteSenChineseLabel.setForeColor(sc.L1(114).ForeColor()); });
  } else {
    rn([&] { ShowCheckPicture(dc.ChineseCheckImage, true); });
    rn([&] { dc.WriteSenChineseLabel.setCaption(w.drills.ChineseTextLabel[w.CurrentSenIndex].Caption()); });
    rn([&] { dc.WriteSenChineseLabel.setForeColor(platform::ui::kBlack); });
  }
  // Every box takes its designed place and size for the open lesson: the
  // normal layout. A saved maximised window comes back from WinTimer.
  rn([&] {
    const platform::Str saved = w.WindowMaxState;
    w.layout.NormalCommand_Click();
    w.WindowMaxState = saved;
  });
  rn([&] { w.layout.SetVScroll(); });
  rn([&] { WinTimer.setEnabled(true); });
  rn([&] { w.words.WordPicture.ZOrder(0); });
  rn([&] { w.words.WordEnglishTextLabel.setFontName(u"Times New Roman"); });
  rn([&] { w.drills.TextSen(); });
  rn([&] { w.reading.AllSen(); });

  // The panel of the dictation style the screen is.
  rn([&] {
    if (w.ModeIndex == screen::kFreeSpelling) {
      dc.WriteModePicture.setVisible(true);
      dc.WriteWordModePicture.setVisible(false);
    } else if (w.ModeIndex == screen::kWordOrder) {
      dc.WriteWordModePicture.setVisible(true);
      dc.WriteModePicture.setVisible(false);
    }
  });
  // The cloze screen starts with its sentence cued in the player, paused.
  if (w.ModeIndex == screen::kCloze) {
    rn([&] { w.engine.VoiceSetPosition(); });
    rn([&] { w.engine.VoicePlay(); });
    rn([&] { w.engine.VoicePause(); });
  }
  rn([&] { PlaceFirstSpeaker(); });
  rn([&] {
    if (w.KeySenOnly == 1) w.reading.bmq();
  });

  // Practice or test mode of the dictation screens. A field that cannot be
  // read means practice.
  const std::optional<Str> testField = st.Field(42);
  if (!testField || ReadNumber(*testField) == 0) {
    rn([&] { Check(m.PenStudySet, 0, true); });
    rn([&] { Check(m.BackTestSet, 0, true); });
    rn([&] { Check(m.PenStudySet, 1, false); });
    rn([&] { Check(m.BackTestSet, 1, false); });
    rn([&] { w.WriteTestMode = 0; });
    rn([&] { sc.P7(27).setVisible(false); });  // WriteProgressBox
    rn([&] { sc.L1(71).setVisible(true); });   // WriteDoneCountLabel
    for (Menu* item : {&m.WriteSet0, &m.WriteSet6, &m.LookResults, &m.ms7}) rn([&] { item->setVisible(false); });
    rn([&] { sc.P7(35).setVisible(false); });  // WriteSenPassedMark
    rn([&] { sc.P7(42).setVisible(false); });  // BackSenPassedMark
    rn([&] { m.OpenAutoCue.setVisible(true); });
    rn([&] { m.CueOption.setVisible(m.OpenAutoCue.Caption() != u"开启自动提示"); });
    rn([&] { m.rvt.setVisible(true); });
    for (Menu* item : {&m.SetBackPass, &m.LookTip, &m.LookBackResults, &m.ghd}) rn([&] { item->setVisible(false); });
  } else {
    rn([&] { w.WriteTestMode = 1; });
    rn([&] { Check(m.PenStudySet, 1, true); });
    rn([&] { Check(m.BackTestSet, 1, true); });
    rn([&] { Check(m.PenStudySet, 0, false); });
    rn([&] { Check(m.BackTestSet, 0, false); });
    // The test's progress box, on either screen that scores a test.
    rn([&] {
      if (w.ModeIndex == screen::kWordOrder || w.ModeIndex == screen::kReverse) sc.P7(27).setVisible(true);
    });
    rn([&] { sc.L1(71).setVisible(false); });
    for (Menu* item : {&m.WriteSet0, &m.WriteSet6, &m.LookResults, &m.ms7}) rn([&] { item->setVisible(true); });
    rn([&] {
      const bool passed = w.S4 == u"1";
      sc.P7(35).setVisible(passed);
      sc.P7(42).setVisible(passed);
    });
    for (Menu* item : {&m.OpenAutoCue, &m.CueOption, &m.rvt}) rn([&] { item->setVisible(false); });
    for (Menu* item : {&m.SetBackPass, &m.LookTip, &m.LookBackResults, &m.ghd}) rn([&] { item->setVisible(true); });
  }
  rn([&] { st.Hold(42); });
  rn([&] { w.CueWordIndex = 1; });

  // The course's lesson count, from its results file.
  rn([&] {
    BookLessonCountLabel.setCaption(rt::CStr(static_cast<std::int64_t>(CountResultsLessons(w.ResultsText))));
  });
  rn([&] { st.TakeNumber(50, w.RecordMode); });
  // On word-order dictation the hints and the word card start on the
  // current blank.
  if (w.ModeIndex == screen::kWordOrder) {
    rn([&] { w.CueWordIndex = w.WriteWordIndex; });
    rn([&] { w.SenWordIndex = w.CueWordIndex; });
    rn([&] { w.lessons.GetSenWord(); });
    rn([&] { w.LookupWord = w.SenWordText; });
  }
  rn([&] { dc.SetModeCommand(); });
  rn([&] { sc.SetFocusTimer.setEnabled(true); });
  rn([&] {
    if (w.ModeIndex == screen::kCloze) w.drills.Timer11.setEnabled(true);
  });
  rn([&] { st.TakeNumber(62, w.CueOrderMode); });
  rn([&] { w.hints.WriteCueOrder(); });
  rn([&] { w.reading.AllVoiceImage.Ensure(1).setTop(150 * d); });
  rn([&] { PlaceFirstSpeaker(); });

  // Reading the word after spelling it: its banner is parked out of sight.
  rn([&] {
    if (std::optional<Str> f = st.Field(65))
      if (std::optional<bool> v = ReadFlag(*f)) m.WriteReadWord.setChecked(*v);
  });
  rn([&] {
    if (m.WriteReadWord.Checked()) dc.WriteWordDoneBanner.setTop(-380 * d);
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(66))
      if (std::optional<bool> v = ReadFlag(*f)) m.BackReadWord.setChecked(*v);
  });
  rn([&] { sc.P7(6).setTop(m.BackReadWord.Checked() ? dc.ParkedBackWordBannerTop() : 505 * d); });  // BackWordDoneBanner

  // The word-sentence link: automatic or manual (which records through the
  // recorder window, so it is loaded now), the recording engine, and the
  // word's repetitions.
  rn([&] {
    if (std::optional<Str> f = st.Field(67))
      if (std::optional<bool> v = ReadFlag(*f)) {
        w.WordAutoMode = *v;
        st.Hold(67);
      }
  });
  if (w.WordAutoMode) {
    rn([&] { Check(m.RecordModeSet, 0, true); });
    rn([&] { Check(m.RecordModeSet, 1, false); });
  } else {
    rn([&] { Check(m.RecordModeSet, 0, false); });
    rn([&] { Check(m.RecordModeSet, 1, true); });
    rn([&] { w.AudioRecorder.Load(); });
  }
  rn([&] {
    Check(w.voiceRecording.SenRecSet, 0, w.RecordMode == 1);
    Check(w.voiceRecording.SenRecSet, 1, w.RecordMode != 1);
  });
  rn([&] { st.TakeNumber(68, w.WordReadCount); });
  rn([&] {
    Clear(m.WordReadNumSet, 6);
    for (int k = 0; k < 7; ++k)
      if (w.WordReadCount == kWordCounts[k]) Check(m.WordReadNumSet, k, true);
  });
  rn([&] {
    platform::ui::Timer& pause = w.repeat.RecordWordRepeatTimer();
    if (std::optional<Str> f = st.Field(69)) {
      // An interval a timer cannot take (below 0 or above 65535) is
      // refused: the design's 2000 ms stays. A gap of 0 would never end a
      // word phase: it is taken as the shortest, 10 ms, "无间隔".
      const double ms = rt::Round(ReadNumber(*f));
      if (ms >= 0 && ms <= 65535) pause.setInterval(ms == 0 ? 10 : static_cast<int>(ms));
    }
    for (int k = 0; k < 9; ++k)
      if (pause.Interval() == kWordPauses[k]) Check(m.WordIntTimeSet, k, true);
  });

  rn([&] { w.PronFontSize = 9.75 * d; });
  rn([&] { w.ListPronFontSize = 9.75 * d; });
  rn([&] { dc.AudioOnlyHideTimer().setEnabled(true); });
}

void StartUp::WinTimer_Timer() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  const double d = w.DpiRatio;
  platform::rt::ResumeNext rn;
  // The layout saved last: the window first showed in its normal size.
  rn([&] {
    if (std::optional<Str> f = st.Field(6); f && *f == u"1") w.layout.SetMaxWindow();
  });
  rn([&] { WinTimer.setEnabled(false); });
  rn([&] {
    if (w.SetPlayerFormPos) w.SetPlayerFormPos();
  });
  // The backup engine opens the lesson's media now and reads the sentence.
  if (w.engineChoice.Option3.Value()) {
    rn([&] { w.engine.VoiceOpen(); });
    rn([&] { w.repeat.SenPlayCommand_Click(); });
  }
  rn([&] { PlaceFirstSpeaker(); });
  rn([&] {
    if (w.SetNoteVideo) w.SetNoteVideo();
  });
  // The timing editor floats over the middle of the window, a little right.
  rn([&] {
    platform::ui::PictureBox& panel = w.timingEditor.SenTimePanel;
    auto half = [](double twips) { return static_cast<double>(rt::IDiv(twips, 2)); };
    panel.setLeft(half(w.Form1.Width()) - half(panel.Width()) + 300 * d);
    panel.setTop(half(w.Form1.Height()) - half(panel.Height()));
  });
  // The word-sentence link starts with an empty, focused copy box and the
  // sentence cued in the player.
  if (w.ModeIndex != screen::kWordLink) return;
  rn([&] { w.drills.Text1[3].setText(u"abc"); });
  rn([&] { w.drills.Text1[3].setText(u""); });
  rn([&] {
    if (w.drills.Text1[3].CanFocus()) w.drills.Text1[3].SetFocus();
  });
  rn([&] { w.NoteReadSen = false; });
  rn([&] { w.engine.VoicePause(); });
  rn([&] { w.drills.Timer19.setEnabled(true); });
}

}  // namespace app
