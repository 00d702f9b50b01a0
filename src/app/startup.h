#pragma once
// Starting and ending the program. Form_Load is the whole start-up: it
// measures the screen, sets the state that holds before the settings are
// read, applies the settings file field by field (each value also gets its
// menu mark), builds the course tree, reopens the saved lesson at the saved
// sentence on the saved screen and arms the one-shot timers that finish the
// start once the window shows: the window's last steps, then what the first
// picture need not wait for (the views of the screens it hides, the sweep of
// leftover writes). ExitCommand saves the settings and unloads the windows in
// a fixed order; every way of closing the main window goes through it.
//
// Both run statement by statement: a step that fails is skipped and the next
// one runs, so the start always reaches its end and the exit its last window.
#include <functional>

#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"

namespace app {

class MainWindow;
using platform::Str;
using platform::StrView;

// The lessons a course's results file lists: its entries ("^"-separated)
// that begin with "★" (finished) or "☆" (not yet). An empty or missing file
// counts 0; text after the last "^" is no entry.
int CountResultsLessons(StrView text);

// Shows the ticked or empty check box picture of the program folder; a
// missing picture file leaves the picture the control had.
void ShowCheckPicture(platform::ui::Image& image, bool ticked);

// Begins reading the dictionary on a worker, before the main window is
// built; the start's own opening of it then takes that work over. For the
// program's entry point, called first thing. With `copiesFolder` (a real
// path) the decoded dictionary is kept there for the next start, which then
// maps it instead of decoding the file again.
void StartReadingDictionary(const std::string& copiesFolder = {});

// Removes the hidden temporary files that writes cut short (a kill, a power
// cut) left beside the program's data files, in the folders the program
// writes (never one of a process that still runs, this one included). The
// number removed.
int RemoveLeftoverWrites();

class StartUp {
 public:
  explicit StartUp(MainWindow& w);
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::Timer& WinTimer;              // 10 ms, one-shot: the start's last window steps
  platform::ui::Timer& AfterShowTimer;        // one-shot, armed as the window shows: the start's steps it need not wait for
  platform::ui::Label& BookLessonCountLabel;  // hidden: the open course's lesson count
  platform::ui::Button& ExitCommand;          // the exit button

  // The main window's load: the whole start-up, in order. Shows Form1 at
  // its end.
  void Form_Load();
  // The exit: SetDat, then the main window, both player windows, the menu
  // window, the recorder window and the tooltip window are unloaded.
  void ExitCommand_Click();

  // --- views of the screens the first picture does not show ------------------
  // On a long lesson the whole text with its key-word list (screen 1) and
  // the masking rows (screen 3) are most of the start's work. While the
  // start runs, the layout of such a view whose screen is not the one shown
  // is held; AfterShowTimer lays the held views out once the window shows.
  enum class View { KeyWordList, MaskingRows, WholeText };  // the order they are laid out in
  // Asked first by the layout of each view, with the call itself: true when
  // the call is held (the layout then does nothing; the last call held for a
  // view is made later). After the start, the first layout of any of the
  // views, a switch of screen or layout, a lesson opening and a save lay out
  // what is held first, exactly as the start would have, so that nothing
  // ever sees them unlaid.
  bool HoldsView(View v, std::function<void()> layOut);
  // A screen is about to show: what it shows is laid out first (during the
  // start only that; afterwards everything held).
  void ScreenShowing(int mode);
  // The held views laid out, then the start's steps that follow them.
  void LayOutHeldViews();

 private:
  void StartUpFonts();
  void InitialState();
  void ReadCountsAndPauses();
  void ReadStudyOptions();
  void ReadEngine();
  void ReadPlaceAndMarks();
  void OpenSavedLesson();
  void ColourTree();
  void FirstScreen();
  // The dictation style, before the saved lesson opens on its saved screen.
  void ReadWriteMode();
  void PlaceFirstSpeaker();
  void WinTimer_Timer();
  void AfterShowTimer_Timer();
  bool AnyViewHeld() const;
  bool ViewsMayWait() const;
  bool LessonIsOpen() const;

  MainWindow& w_;
  bool exiting_ = false;
  bool mainUnloading_ = false;
  bool starting_ = false;   // Form_Load is running
  bool mayHold_ = false;    // this start may hold views (ViewsMayWait)
  bool laying_ = false;     // LayOutHeldViews is running
  std::function<void()> held_[3];  // the held call of each View
};

}  // namespace app
