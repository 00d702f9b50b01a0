#pragma once
// A-B repeat on the sentence-study screen. While the sentence plays, the
// learner presses ABReadCommand once to mark A (the start) and once more to
// mark B (the end); from then on the poller and the follow-up timer repeat
// only A..B, because A-B simply overwrites S1 and S2. A third press gives the
// sentence its own times back.
//
// The button tells the learner what the next press does:
//   "A-B" at rest, "开始点" (next press sets A), "结束点" (next press sets B),
//   "重置" (a span is active; next press restores the sentence).
// Its fore colour is the playing mark of the engine facade: kPlayingMark
// while the media plays, kStoppedMark while it does not; a press while it
// shows stopped only explains that A-B works during reading.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace app {
class MainWindow;
}

namespace playback {

class ABRepeat {
 public:
  explicit ABRepeat(app::MainWindow& w);
  ABRepeat(const ABRepeat&) = delete;
  ABRepeat& operator=(const ABRepeat&) = delete;

  // --- controls of Form1 ---------------------------------------------------------
  platform::ui::PictureBox& ABReadTip;  // Picture7(39): the next step's instruction
  platform::ui::Label& ABTipLabel;      // Label1(84): its text

  // The button's press (mouse down): one step of the A, B, reset cycle.
  void ABReadCommand_MouseDown();
  // The mouse over the button: prepares the first step and shows the tip.
  void ABReadCommand_MouseMove();

 private:
  void ShowTip();

  app::MainWindow& w_;
};

}  // namespace playback
