#pragma once
// Reading the whole lesson aloud on the whole-text screen, from its first
// sentence to its last. The state lives in the captions of two items of the
// whole-text settings popup, which the whole-text follow-up timer (Timer5),
// the screen switch and the whole-text word click read and write too:
//
//   off      AllReadLesson "全文朗读"  PauseReadLesson "暂停朗读", disabled
//   reading  AllReadLesson "停止朗读"  PauseReadLesson "暂停朗读"
//   paused   AllReadLesson "停止朗读"  PauseReadLesson "继续朗读"
//
// The advance from one sentence to the next is Timer5's: the sentence-end
// poller arms it after every reading on the whole-text screen, and while
// AllReadLesson reads "停止朗读" it moves on once the sentence has been read
// AllReadCount times.
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace app {
class MainWindow;
}

namespace playback {

class WholeLesson {
 public:
  explicit WholeLesson(app::MainWindow& w);
  WholeLesson(const WholeLesson&) = delete;
  WholeLesson& operator=(const WholeLesson&) = delete;

  // --- controls of Form2: items of the whole-text settings popup ---------------
  platform::ui::Menu& AllReadLesson;    // "全文朗读" / "停止朗读"
  platform::ui::Menu& PauseReadLesson;  // "暂停朗读" / "继续朗读"

  // Starts the reading at sentence 1, or stops it and shows sentence 1.
  void AllReadCom();
  // Pauses the reading, or resumes it.
  void PauseReadCom();
  // The engine gave up in the middle of the reading: it pauses as the
  // learner's pause would, so "继续朗读" takes up from there. Nothing when
  // the lesson is not being read (or is paused already).
  void PauseOnEngineFailure();
  // The whole-text screen's follow-up after each reading: the next reading
  // of the sentence, the move to the next sentence while the lesson is being
  // read, and the end of the reading at the last sentence.
  void Timer5Tick();

 private:
  void ReadCurrent();
  void ScrollToTop();
  void FocusCombo2();

  app::MainWindow& w_;
};

}  // namespace playback
