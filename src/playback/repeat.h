#pragma once
// Reading the current sentence and repeating it.
//
// A reading plays the segment S1..S2 of the lesson media: seek to S1, play,
// ReadTimer on, then CloseTimer. ReadTimer polls the position every 10 ms;
// once it has passed S2 it pauses (which cancels every follow-up timer),
// counts the reading in CurrentReadCount and arms the follow-up timer of the
// current screen. That timer fires once after the screen's pause and reads
// the sentence again while the screen's repeat count is not reached. Since
// every reading start and every pause runs CloseTimer, at most one follow-up
// timer is ever pending.
//
// Screens, their settings and their follow-up timers:
//   1 whole text         AllReadCount    Timer5Interval   Timer5
//   2 sentence study     SenReadCount    Timer3Interval   Timer3 (and automatic advance)
//   4 word-order dict.   WriteReadCount  Timer4Interval   Timer4
//   6 word-sentence link RecordReadCount RecordInterval   RecordSenRepeatTimer (Timer25(12))
//   7 free spelling      PenReadCount    Timer7Interval   Timer7
//   8 sentence recall    ClickReadCount  Timer6Interval   Timer6
//  10 word ordering      OrderReadCount  Timer9Interval   Timer9
//  11 reverse dictation  BackReadCount   Timer10Interval  Timer10
//  12 mini window        MiniReadCount   Timer12Interval  Timer12
// Screens 3 (masking) and 5 (video) read once on arrival, 9 (cloze) never;
// none of them repeats. The handlers of Timer5, Timer12 and
// RecordSenRepeatTimer, which also move on by themselves, belong to their
// screens; the others are here.
#include <array>
#include <functional>

#include "app/setting.h"
#include "platform/str.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace app {
class MainWindow;
}

namespace playback {

class Repeat {
 public:
  explicit Repeat(app::MainWindow& w);
  Repeat(const Repeat&) = delete;
  Repeat& operator=(const Repeat&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::Timer& ReadTimer;  // 10 ms sentence-end poller
  platform::ui::Timer& Timer3;     // follow-up timers, one-shot
  platform::ui::Timer& Timer4;
  platform::ui::Timer& Timer5;
  platform::ui::Timer& Timer6;
  platform::ui::Timer& Timer7;
  platform::ui::Timer& Timer9;
  platform::ui::Timer& Timer10;
  platform::ui::Timer& Timer12;
  platform::ui::ControlArray<platform::ui::Timer>& Timer25;  // the window's deferred actions
  platform::ui::Timer& RecordWordRepeatTimer() const;  // Timer25(11)
  platform::ui::Timer& RecordSenRepeatTimer() const;   // Timer25(12)

  // --- controls of Form2: each screen's "间隔时间" items 0..13 --------------------
  platform::ui::ControlArray<platform::ui::Menu>& AllReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& SenReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& WriteReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& RecordReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& PenReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& ClickReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& OrderReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& BackReadTimeSet;
  platform::ui::ControlArray<platform::ui::Menu>& MiniReadTimeSet;

  // --- procedures ------------------------------------------------------------------
  // On arrival at a sentence (after ShowSentence): a fresh series of
  // readings when the screen reads on arrival, then CloseTimer.
  void SenPlaySound();
  // The read button and every explicit replay: one fresh reading of S1..S2
  // whatever the screen and its count.
  void SenPlayCommand_Click();
  // Seek to S1, play, ReadTimer on, CloseTimer: a reading that keeps the
  // count (the follow-up timers' repeat).
  void StartReading();
  // Cancels every pending follow-up timer (not ReadTimer, not VideoTimer).
  void CloseTimer();
  // The interval step of showing a sentence: ReadInterval from S1 and S2,
  // and each screen's follow-up interval and menu mark from its code.
  void ApplyIntervalCodes();
  // One tick of ReadTimer.
  void ReadTimerTick();
  // The learner picks item k of a screen's interval menu (screen = ModeIndex).
  void IntervalMenuPick(int screen, int k);
  // The learner picks item k of a screen's "朗读次数" menu: the screen's
  // ReadCount becomes 0, 1, 2, 3, 5, 8, 10 or 20 and only that item is
  // marked. The next decision of the running cycle reads the new count.
  void CountMenuPick(int screen, int k, platform::ui::ControlArray<platform::ui::Menu>& menu);
  // Every action that pronounces a word: the word sound starts about 10 ms
  // later (WordSoundTimer, element 6 of Timer25), after the handler that
  // asked for it has finished.
  void ReadWord();
  platform::ui::Timer& WordSoundTimer() const;

  // The follow-up timer of a screen, or null for screens without one.
  platform::ui::Timer* FollowUpTimer(int screen) const;

  // Sentence navigation used by sentence study's automatic advance: the
  // lesson subsystem's next sentence and lesson-end action (tests put their
  // own here; unset: nothing happens).
  std::function<void()> SenNextCommand_Click;
  std::function<void()> SenBegainCommand_Click;

 private:
  // A screen that repeats: its settings, follow-up timer and interval menu.
  struct Screen {
    int mode;
    app::Setting app::MainWindow::*count;  // its ReadCount
    app::Setting app::MainWindow::*code;   // its IntervalCode
    platform::ui::Timer* timer;
    platform::ui::ControlArray<platform::ui::Menu>* menu;
  };
  const Screen* ScreenOf(int mode) const;
  void FollowUp(platform::ui::Timer& timer, const app::Setting& count);
  void Timer3Tick();

  app::MainWindow& w_;
  std::array<Screen, 9> screens_;  // in the order the interval step applies them
};

}  // namespace playback
