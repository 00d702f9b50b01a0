#pragma once
// Starting and ending the program. Form_Load is the whole start-up: it
// measures the screen, sets the state that holds before the settings are
// read, applies the settings file field by field (each value also gets its
// menu mark), builds the course tree, reopens the saved lesson at the saved
// sentence on the saved screen and arms the one-shot timers that finish the
// start once the window shows. ExitCommand saves the settings and unloads
// the windows in a fixed order; every way of closing the main window goes
// through it.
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
// program's entry point, called first thing.
void StartReadingDictionary();

// Removes the hidden temporary files that writes cut short (a kill, a power
// cut) left beside the program's data files, in the folders the program
// writes. The number removed.
int RemoveLeftoverWrites();

class StartUp {
 public:
  explicit StartUp(MainWindow& w);
  StartUp(const StartUp&) = delete;
  StartUp& operator=(const StartUp&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::Timer& WinTimer;              // 10 ms, one-shot: the start's last window steps
  platform::ui::Label& BookLessonCountLabel;  // hidden: the open course's lesson count
  platform::ui::Button& ExitCommand;          // the exit button

  // The main window's load: the whole start-up, in order. Shows Form1 at
  // its end.
  void Form_Load();
  // The exit: SetDat, then the main window, both player windows, the menu
  // window, the recorder window and the tooltip window are unloaded.
  void ExitCommand_Click();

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
  bool LessonIsOpen() const;

  MainWindow& w_;
  bool exiting_ = false;
  bool mainUnloading_ = false;
};

}  // namespace app
