#include "app/startup.h"

#include "app/main_window.h"
#include "app/screen_scale.h"
#include "lesson/book_table.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "platform/runtime/strings.h"
#include "platform/system/program_folder.h"
#include "playback/find.h"

namespace app {
namespace {

namespace rt = platform::rt;
namespace find = playback::find;

constexpr int kWinTimerMs = 10;
// Long enough for the window system to show the window first (a few ms),
// short enough to be done long before a learner can act.
constexpr int kAfterShowMs = 40;

}  // namespace

int CountResultsLessons(StrView text) {
  int count = 0;
  std::int64_t from = 1;
  // Each entry runs from just after one "^" to the next one; the scan ends
  // when no further "^" is found, whatever the text ends with.
  for (;;) {
    const std::int64_t open = from <= rt::Len(text) ? rt::InStr(from, text, u"^") : 0;
    if (open == 0) break;
    const std::int64_t close = open < rt::Len(text) ? rt::InStr(open + 1, text, u"^") : 0;
    if (close == 0) break;
    const Str first = rt::Mid(text, open + 1, 1);
    if (first == u"★" || first == u"☆") ++count;
    from = close;
  }
  return count;
}

StartUp::StartUp(MainWindow& w)
    : WinTimer(find::One<platform::ui::Timer>(w.Form1, u"WinTimer")),
      AfterShowTimer(find::One<platform::ui::Timer>(w.Form1, u"AfterShowTimer")),
      BookLessonCountLabel(find::One<platform::ui::Label>(w.Form1, u"BookLessonCountLabel")),
      ExitCommand(find::One<platform::ui::Button>(w.Form1, u"ExitCommand")),
      w_(w) {
  WinTimer.setEnabled(false);
  WinTimer.setInterval(kWinTimerMs);
  WinTimer.on().Timer = [this](int) { WinTimer_Timer(); };
  AfterShowTimer.setEnabled(false);
  AfterShowTimer.setInterval(kAfterShowMs);
  AfterShowTimer.on().Timer = [this](int) { AfterShowTimer_Timer(); };
  BookLessonCountLabel.setVisible(false);
  ExitCommand.setToolTipText(u"退出");
  ExitCommand.on().Click = [this](int) { ExitCommand_Click(); };
  // However the main window is closed (the exit button, the window
  // manager, Alt+F4), the settings are saved and every window goes.
  w.Form1.onForm().Unload = [this](int&) {
    if (exiting_) return;
    mainUnloading_ = true;  // this very unload closes the main window
    ExitCommand_Click();
  };
}

bool StartUp::LessonIsOpen() const { return !w_.CurrentBook.empty() && w_.AllSenCount > 0; }

void StartUp::Form_Load() {
  MainWindow& w = w_;
  platform::rt::ResumeNext rn;
  starting_ = true;

  // Screen and controls. Off 96 dots per inch every control is rescaled
  // once, and the learner sees the rest of the start on the scaled window.
  rn([&] {
    platform::Host* host = platform::CurrentHost();
    w.DPI = host ? host->Screen().dpi : 0;
  });
  rn([&] { w.DpiRatio = DpiRatioFor(w.DPI); });
  if (w.DpiRatio != 1.0) {
    rn([&] { ScaleWindow(w.Form1, w.DpiRatio); });
    rn([&] { w.Form1.Show(); });
  }
  rn([&] { w.NoteReadSen = true; });
  rn([&] { w.LastWordCount = 0; });
  rn([&] { w.LastSenCount = 0; });
  rn([&] { LimitEditMenus(w.Form1); });
  rn([&] { StartUpFonts(); });
  rn([&] { w.tips.RaiseTips(); });

  // State before the settings.
  rn([&] { InitialState(); });
  rn([&] { w.settings.Load(); });

  // Settings.
  rn([&] { ReadCountsAndPauses(); });
  rn([&] { ReadStudyOptions(); });
  rn([&] { ReadEngine(); });
  rn([&] { ReadPlaceAndMarks(); });

  // Course and lesson.
  rn([&] { ReadWriteMode(); });
  rn([&] { mayHold_ = ViewsMayWait(); });
  rn([&] { OpenSavedLesson(); });

  // First screen.
  rn([&] { FirstScreen(); });
  rn([&] {
    if (!w.Form1.Visible()) w.Form1.Show();
  });
  // What the first picture does not show: once the window has shown.
  starting_ = false;
  rn([&] { AfterShowTimer.setEnabled(true); });
}

void StartUp::ExitCommand_Click() {
  if (exiting_) return;
  exiting_ = true;
  MainWindow& w = w_;
  platform::rt::ResumeNext rn;
  // A save that fails tells the learner once and the exit goes on. The
  // recorder's format is saved here too, while the main window still shows
  // a failure: once it has unloaded, the program is ending and a message
  // would not be seen.
  rn([&] { w.settings.SetDat(); });
  rn([&] {
    if (w.AudioRecorder.Loaded()) w.AudioRecorder.WriteSettings();
  });
  rn([&] {
    if (!mainUnloading_ && w.Form1.Loaded()) w.Form1.Unload();
  });
  rn([&] { w.VoiceForm.Unload(); });
  rn([&] { w.VideoForm.Unload(); });
  rn([&] { w.Form2.Unload(); });
  // The recorder, when loaded, writes its own settings as it goes and then
  // ends the program.
  rn([&] {
    if (w.AudioRecorder.Loaded()) w.AudioRecorder.Unload();
  });
  rn([&] {
    if (w.words.Form3.Loaded()) w.words.Form3.Unload();
  });
  // The chart is a window of its own: left open, it would keep the program
  // running after the main window has gone.
  rn([&] { w.words.Form19.Unload(); });
}

}  // namespace app
