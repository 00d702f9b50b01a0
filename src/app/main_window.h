#pragma once
// The main window object. It owns the program's windows and all shared state
// for the life of the program: the public variables every subsystem reads and
// writes (the open lesson's identity, the current sentence, the screen
// number, the settings) live here as plain members. Each subsystem is a class
// of its own folder (lesson/, playback/, ...), held here as a member: it makes
// the controls it owns on the windows, keeps its private state, and its
// procedures reach the shared state through the MainWindow it belongs to.
#include <cstdint>

#include "platform/str.h"
#include "platform/ui/form.h"

namespace app {

using platform::Str;

// The windows come first, so that every subsystem can put its controls on
// them while it is constructed.
struct Windows {
  platform::ui::Form Form1{u"Form1"};          // the main window
  platform::ui::Form Form2{u"Form2"};          // the menu window: never shown, owns the popup menus
  platform::ui::Form VoiceForm{u"VoiceForm"};  // the main player and the large video window
  platform::ui::Form VideoForm{u"VideoForm"};  // the small muted video preview
};

class MainWindow : public Windows {
 public:
  MainWindow();
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // --- the open lesson -------------------------------------------------------
  Str CurrentBook;                     // course name of the open lesson
  int CurrentLesson = 0;               // 1-based lesson number within the course
  std::int64_t LessonNodeIndex = 0;    // the same lesson as a course-tree node number
  Str BookName;                        // the course being added to the tree

  // --- the current screen ----------------------------------------------------
  int ModeIndex = 0;                   // 1..12, see the screens of the program
};

}  // namespace app
