#pragma once
// The main window object. It owns the program's windows and all shared state
// for the life of the program: the public variables every subsystem reads and
// writes (the open lesson's identity, the current sentence, the screen
// number, the settings) live here as plain members. Each subsystem is a class
// of its own folder (lesson/, playback/, ...), held here as a member: it makes
// the controls it owns on the windows, keeps its private state, and its
// procedures reach the shared state through the MainWindow it belongs to.
#include <cstdint>

#include "lesson/data_files.h"
#include "lesson/lessons.h"
// Opening a lesson, the current sentence and navigation: the screens' least
// classes that the sentence display fills (each completed in its own folder).
#include "dictation/dictation.h"
#include "drills/drills.h"
#include "hints/hints.h"
#include "layout/layout.h"
#include "lesson/video_screen.h"
#include "modes/screens.h"
#include "modes/tips.h"
#include "modes/caption_links.h"
#include "modes/menu_window.h"
#include "reading/reading.h"
#include "words/dictionary_text.h"
#include "words/words.h"
#include <functional>
#include "platform/str.h"
#include "platform/ui/form.h"
#include "playback/engine.h"
#include "playback/engine_choice.h"
#include "playback/recorder_window.h"
#include "playback/repeat.h"
#include "playback/speed.h"
// Whole-lesson reading, A-B repeat and the sentence-timing editor.
#include "playback/ab_repeat.h"
#include "playback/timing_editor.h"
#include "playback/whole_lesson.h"
// The player windows and the video screen.
#include "playback/player_windows.h"
#include "playback/video_mode.h"
// Recording the learner's voice.
#include "playback/voice_recording.h"
// Start-up, the settings file and exit.
#include "app/screen_numbers.h"
#include "app/setting.h"
#include "app/settings_file.h"
#include "app/settings_menus.h"
#include "app/startup.h"
// The font-size levels and their menu items.
#include "fonts/font_levels.h"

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
  int ModeIndex = 0;                   // the screen shown: screen::kWholeText .. screen::kMini

  // --- the learner's data files (lesson/) --------------------------------------
  // Which files may be written over, and which write failures were told.
  lesson::DataFiles files;

  // --- lesson in memory (lesson/) ---------------------------------------------
  // The records themselves are the captions of BasicLabel(1..AllSenCount);
  // these are the texts and positions the record readers and editors share.
  Str LessonText;                      // the open lesson's text as read (normalised), or KeySenText
  Str KeySenText;                      // the key sentences alone, while only they are shown
  Setting KeySenOnly;                  // 1 while only key sentences are shown (PointSen's caption rules)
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

  // --- opening a lesson and the current sentence (lesson/) ---------------------
  double DpiRatio = 1;                 // 96 / display dpi; every stated twips constant is multiplied by it
  int SavedSenIndex = 1;               // the sentence a lesson (re)opens at
  std::int64_t PrevNodeIndex = 0;      // the last lesson whose file opened
  Str PrevBook;
  int PrevLesson = 0;
  Setting NoteBookIndex = Setting::Unset(1);    // the selected notebook, 1..10
  Setting PointMode = Setting::Unset(1);        // masking drill: 1 Chinese, 2 English, 3 both covered
  Setting AllChineseCheck = Setting::Unset(1);  // whole text with its Chinese lines
  Setting SenColor = Setting::Unset(0xC0FFFF);  // back colour of key sentences
  Setting WordColor = Setting::Unset(0xFF);     // fore colour of key words
  int AllWordCount = 0;                // whole-text labels in use
  double AllTextMaxWidth = 0;          // wrap width of the masking drill's sentences
  Str ResultsText;                     // the open course's results file
  std::int64_t LastRecordPos = 0, LastFieldPos1 = 0, LastFieldPos2 = 0, LastFieldPos3 = 0, LastFieldPos4 = 0;
  double LessonStartPos = 0, LessonSpan = 0;  // where the lesson lies in its media, engine units
  int WordHoverRow = 0;
  int LastSenCount = 0, LastWordCount = 0;    // elements made so far (never destroyed)
  int WordLabelIndex = 0;              // last label filled by the last build
  int SenWordCount = 0;                // tokens of the current sentence
  int LetterWordCount = 0;             // words of the current sentence (begin with a-z)
  Str OrderWords;                      // "$" w1 "$" ... "$": the ordering screen's buttons
  int SenWordOffset = 0;               // whole-text label SenWordOffset + k is word k of the sentence
  int UserWordIndex = 0;
  int SelWordIndex = 0;                // the current sentence's selected word, kept by GetWord
  bool NavKeyDown = false;
  Str LastCueWord, LastBackCueWord;
  int CueStep = 0;
  int WriteWordIndex = 0;
  int PenCaretPos = 0;
  double SenTextMaxWidth = 0, WriteTextMaxWidth = 0;
  double S1 = 0, S2 = 0;               // current sentence's start and end, in the active engine's unit
  double ReadInterval = 0;             // its length in ms, at most 20000
  Str S3, S4;                          // note and passed flag of the current sentence
  // Settings the sentence display reads (0 off, any other value on).
  Setting WriteEnglishCheck = Setting::Unset(1), SenChineseCheck = Setting::Unset(1),
      VideoChineseCheck = Setting::Unset(1), VideoEnglishCheck = Setting::Unset(1), MiniNextLesson, AutoCueMode,
      ClickChineseCheck = Setting::Unset(1), WordChineseCheck = Setting::Unset(1),
      WriteChineseCheck = Setting::Unset(1), GetChineseCheck = Setting::Unset(1),
      OrderChineseCheck = Setting::Unset(1), BackChineseCheck = Setting::Unset(1);
  int WriteTestMode = 0, StartCount = 0;
  // Per-sentence state of the screens, reset by each sentence change.
  int OrderIndex = 0, OrderWrongCount = 0, OrderHoverIndex = 0, BackWordIndex = 0, ABState = 0;
  int WrongCharPos = 1, LetterIndex = 0;
  bool PenChecked = false;
  Str LastCueIndex, OldStartText, OldEndText;
  Str EndActionText, WordEndActionText; // what the lesson end does, for the screens' messages
  int TreeMoveCount = 0;
  Str TextMoveCount, AllMoveCount;
  bool NoteReadSen = true;
  // Playback operations, filled in by playback (empty: skipped). The lesson
  // code calls the ones playback has built directly; the rest through here.
  std::function<void()> VoicePause, SetNoteVideo, SetPlayerFormPos, SetPos, VideoReadCommandClick, imk,
      StopUserRecord;
  std::function<void(bool)> SetVideoTimer;
  std::function<bool()> UsesBackupEngine;  // Option3 selected: times in milliseconds

  // --- playback: engines, sentence reading and its repeats (playback/) --------
  // S1, S2, ReadInterval, LessonStartPos and LessonSpan are with the current
  // sentence above. An unset count or code is 0, as an unset setting reads.
  double PlayerPosition = 0;           // position last read by VoiceGetPosition (s, or ms on the backup engine)
  int CurrentReadCount = 0;            // readings of the current sentence finished since its fresh start
  int PlayEngine = 2;                  // saved engine choice: 2 default engine, 1 backup engine
  int WmpEnable = 0;                   // 1 once VideoForm loaded, i.e. the default engine can start
  Setting PlayMode;                    // sentence study: 1 moves on by itself after the last reading
  Str EngineRepairPage = u"https://mpv.io/installation/";  // help when the default engine cannot start
  Str SupportMailAddress = u"support@tawei.example";         // where mailLabel's mail goes
  Str MaskText = u"■■■■■■";                                // a hidden meaning of the word-sentence link
  // Repeat counts (ReadCount) and pause codes (IntervalCode) of the screens.
  Setting AllReadCount, SenReadCount, WriteReadCount, RecordReadCount, PenReadCount, ClickReadCount, OrderReadCount,
      BackReadCount, MiniReadCount;
  Setting Timer5Interval, Timer3Interval, Timer4Interval, RecordInterval, Timer7Interval, Timer6Interval,
      Timer9Interval, Timer10Interval, Timer12Interval;

  // --- subsystems ------------------------------------------------------------
  // Declared after the state above, which they may read while they are made.
  playback::Engine engine{*this};      // the media engine facade
  lesson::Lessons lessons{*this};      // lesson model, course tree, lesson media
  // The screens' controls that a sentence change fills (least classes).
  modes::Screens screens{*this};
  reading::Reading reading{*this};
  drills::Drills drills{*this};
  dictation::Dictation dictation{*this};
  modes::Tips tips{*this};             // the first-sentence notice and the last-sentence tip
  hints::Hints hints{*this};
  layout::Layout layout{*this};
  words::Words words{*this};
  lesson::VideoScreen video{*this};
  // Playback, made after the screens whose controls it shares (the A-B
  // button, the video bar, Picture7, Timer25, the settings popups).
  playback::Repeat repeat{*this};      // sentence reading, ReadTimer, follow-up timers, interval codes
  playback::Speed speed{*this};        // normal or slow speed
  playback::EngineChoice engineChoice{*this};  // the engine panel and the switches
  // The recorder window, the second engine of voice recording: loaded
  // hidden, never shown. Start-up sets its EndProgram to the program's exit.
  playback::AudioRecorder AudioRecorder;

  // --- playback: whole-lesson reading, A-B repeat, sentence-timing editor ------
  // Made after the screens and the sentence reading whose controls and
  // timers they use (the whole-text popup, ABReadCommand, Text1, Command12).
  playback::WholeLesson wholeLesson{*this};    // AllReadLesson / PauseReadLesson
  playback::ABRepeat abRepeat{*this};          // the A-B button's presses and tip
  playback::TimingEditor timingEditor{*this};  // SenTimePanel and the Command12 handler

  // --- playback: the player windows and the video screen ---------------------
  // Shared with the window layouts and the keyboard, which set them.
  Str WindowMaxState = u"0";           // "1" maximised layout, "0" normal layout
  bool ShiftDown = false;              // Shift is held (the window's key handlers)
  // Made after the engine, the engine panel and the video screen's controls
  // whose hooks they fill.
  playback::PlayerWindows playerWindows{*this};  // VoiceForm / VideoForm: placement, routing, Timer8
  playback::VideoMode videoMode{*this};          // VideoTimer, the strip, subtitles, the bar, VideoModeSet

  // --- playback: recording the learner's voice (sentence study) ---------------
  // Made after the sentence-study buttons, the recorder window and the
  // sentence reading it drives; fills StopUserRecord.
  playback::VoiceRecording voiceRecording{*this};  // RecordCommand / RecordStopCommand / UserVoiceCommand, SenRecSet

  // --- start-up, settings and exit (app/) --------------------------------------
  // Settings that only the settings file and their menus keep; an unset one
  // is 0 (see setting.h). WindowMaxState is with the player windows.
  Setting SetFraction;                 // pass mark of the dictation tests: 60, 70, 80, 90 or 100
  Setting WriteMode;                   // dictation style: 1, 2 or 5
  Setting ShowSenIndex;                // whole text: 1 with sentence numbers
  Setting MiniShowChinese;             // mini window: 0 Chinese shown, 1 hidden
  Setting RecordMode;                  // recording engine: 1 or 2
  Setting CueOrderMode;                // hint order: 1 or 2
  Setting CloseWord;                   // 1: the key-word list under the whole text is hidden
  Setting WordReadCount;               // word-sentence link: readings of the word
  bool WordAutoMode = false;           // word-sentence link: automatic (true) or manual
  // Word cursors and key flags that hold before any lesson is open.
  int AllWordIndex = 0;                // whole-text label last pointed at
  std::int64_t WordFieldStart = 1, WordFieldEnd = 1;  // bounds of the token last cut from a record
  bool SenSetWord = false;             // a click on a sentence word toggles its key-word mark
  bool AllSetWord = false;             // the same in the whole text
  bool CtrlDown = false;               // Ctrl is held (the window's key handlers)
  bool BackSpecified = false;          // reverse dictation asks for a picked word, not any heard one
  int CueWordIndex = 0;                // the word the hint popup works on
  // How the current word was completed, for the banners' wording: 1 the fill
  // button, 2 a typed key, 3 the hint button, 4 Right, 5 F6, 6 a click on the
  // answer box or the word, 7 F8, 8 F5, 9 F10.
  int FinishTrigger = 0;
  int wnt = 0;                         // letters the letter hint of the dictation screens has revealed
  int wnp = 0;                         // letters the letter hint of the cloze and word-sentence link revealed
  Str LookupWord;                      // the word the word card looks up
  int AllCurrentWord = 0;              // the whole-text label last clicked
  // The sentence-end label before AllCurrentWord's sentence (0 for the
  // first): the whole-text click sets it and the key-word toggle reads it to
  // find the sentence label of the same word.
  int AllScanIndex = 0;
  // Font levels (0..7) of the four groups; every start is at level 0.
  int VideoFontLevel = 0, MiniFontLevel = 0, AllFontLevel = 0, SenFontLevel = 0;
  // Point sizes of the phonetic labels of the word-sentence link and of the
  // key-word list; the font levels step them.
  double PronFontSize = 0, ListPronFontSize = 0;
  int DPI = 0;                         // the display's dots per inch as reported (0: unknown)
  words::DictionaryText DictText;      // the dictionary's whole text
  // Made last: they reach every subsystem's menus and controls.
  SettingsMenus settingsMenus{Form2};  // the settings popups' restored items
  // Every popup of the menu window whole and in order, once each subsystem
  // has made the items it owns; the gears and the caption links.
  modes::MenuWindow menuWindow{*this};
  modes::CaptionLinks captionLinks{*this};
  fonts::FontSizes fontSizes{*this};   // the eight font items of the settings popups
  Settings settings{*this};            // SetFile.dat, SetDat
  StartUp startup{*this};              // Form_Load, ExitCommand
};

}  // namespace app
