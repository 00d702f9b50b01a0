#pragma once
// The main window object. It owns the program's windows and all shared state
// for the life of the program: the public variables every subsystem reads and
// writes (the open lesson's identity, the current sentence, the screen
// number, the settings) live here as plain members. Each subsystem is a class
// of its own folder (lesson/, playback/, ...), held here as a member: it makes
// the controls it owns on the windows, keeps its private state, and its
// procedures reach the shared state through the MainWindow it belongs to.
#include <cstdint>

#include "lesson/lessons.h"
#include "platform/str.h"
#include "platform/ui/form.h"
#include "playback/engine.h"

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

  // --- lesson in memory (lesson/) ---------------------------------------------
  // The records themselves are the captions of BasicLabel(1..AllSenCount);
  // these are the texts and positions the record readers and editors share.
  Str LessonText;                      // the open lesson's text as read (normalised), or KeySenText
  Str KeySenText;                      // the key sentences alone, while only they are shown
  int KeySenOnly = 0;                  // 1 while only key sentences are shown (PointSen's caption rules)
  int AllSenCount = 0;                 // records of the open lesson
  int CurrentSenIndex = 0;             // the current sentence, 1-based
  int SenWordIndex = 0;                // token asked of GetSenWord, 1-based, plain tokens counted
  std::int64_t WordFieldPos = 0;       // GetSenWord: position of the "^" that opens that token
  Str SenWordText;                     // GetSenWord: that token's head word
  // Positions (1-based) of the first six "#" of the record parsed last; the
  // record editors rebuild the note and passed-flag fields with them.
  std::int64_t FieldPos1 = 0, FieldPos2 = 0, FieldPos3 = 0, FieldPos4 = 0, FieldPos5 = 0, FieldPos6 = 0;

  // --- lesson media (lesson/, read by playback/) ------------------------------
  Str MediaFile;                       // path the engine was last told to open; empty: no media
  Str OpenMediaKey;                    // course and lesson of the notebook source whose media is open
  Str NoteSrcBook;                     // source course of the notebook sentence shown
  Str NoteSrcLesson;                   // its lesson number, as the sentence's tag writes it

  // --- subsystems ------------------------------------------------------------
  // Declared after the state above, which they may read while they are made.
  playback::Engine engine{*this};      // the media engine facade
  lesson::Lessons lessons{*this};      // lesson model, course tree, lesson media
};

}  // namespace app
