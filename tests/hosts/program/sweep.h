#pragma once
// The sweep of the real window: on one screen, every item of every menu the
// screen opens is picked through the real popup, and every button the screen
// shows is pressed with a real click by the X server (a press that another
// control lying over it takes is a fault, unless the design lays that one
// there); after each, the whole window is judged
// by CheckScreen (screen_check.h) and compared with the screenshot before
// it. A pick or press that changes nothing (no pixel, no dialog, no menu, no
// page opened, no window, no reading or sound begun) is a fault unless
// sweep_cases.h says why it is meant so, and so is an item that no pass over
// the screen could pick, unless sweep_cases.h says the screen does not offer
// it by design. Each popup's items are judged by their ink as the popup
// shows (CheckMenu). Each pick or press is undone before the next: the
// setting is set back, a toggle picked again, the screen entered afresh, and
// when the window still differs from the screen's first picture the program
// is started again, so one fault never hides the next.
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/menu.h"
#include "screen_check.h"
#include "sweep_cases.h"
#include "window_fixture.h"

namespace programtest {

// A control or menu item by name, and index inside its array (-1 outside
// one): it is found again in a program started afresh.
struct Ref {
  platform::Str name;
  int index = -1;
};

// What opens a menu: the real input that pops it up on the screen swept.
struct Opener {
  const char16_t* menu;  // the popup's name in the menu window
  std::string how;       // as the sweep's reports name it
  std::function<void()> open;
  std::function<void()> prepare = {};  // what must show first (a word card)
};

// The sweep's tally over the whole suite.
struct SweepTally {
  int picks = 0, presses = 0, paths = 0, judged = 0, captions = 0, restarts = 0, unchanged = 0;
};
SweepTally& Tally();
// The copy of the learner's files the sweep starts each screen on, removed.
void DropKeptFiles();

class SweepWindow : public ProgramWindow {
 protected:
  void SetUp() override;
  std::unique_ptr<qthost::QtHost> MakeHost() override;
  void TearDown() override;

  // Sweeps screen `mode` (1..12): its menus through `openers`, then its
  // buttons. Every fault is told with the screen, the step and the check.
  void SweepScreen(int mode, const std::vector<Opener>& openers);
  // Then the same screen in the dictation test mode: the items of `openers`
  // that practice did not offer are picked.
  void SweepInTest(int mode, const std::vector<Opener>& openers);

  // A few steps in a row that one pick or press does not reach: on screen
  // `mode`, as entered, `act` is done and the window judged as after a
  // step, its screenshot kept as artifacts/<screenshot>.
  void Path(int mode, const std::string& step, const std::function<void()>& act, const std::string& screenshot);
  void Tell(const std::string& control, const std::string& check, const std::string& detail);

  // Real input.
  void ClickControl(const platform::ui::Control& c, Qt::MouseButton button = Qt::LeftButton);
  platform::ui::Control* Find(const Ref& r) const;

 private:
  void Enter();
  // The screen entered and left to settle, then judged as `step`; false on a
  // fatal failure.
  bool Begin(const std::string& step);
  void Restart();
  void WalkMenu(const Opener& opener);
  void Pick(const Opener& opener, const Ref& item);
  // The buttons the screen shows as entered, in the window's order.
  std::vector<Ref> Buttons();
  void Press(const Ref& button);
  // The picture and what the program did besides, at one moment.
  struct State {
    QImage shot;
    size_t messages = 0, dialogs = 0, menus = 0, pages = 0, sounds = 0;
    platform::Str clipboard;
    std::string shown;             // the controls the model shows
    std::string windows;           // the other top-level windows shown, and where
  };
  State Now();
  State first_;  // the screen as entered
  // The parts of the window a video paints: they change by themselves.
  std::vector<QRect> MovingPictures() const;
  // What changed between two states, or empty.
  std::string Change(const State& before, const State& after) const;
  // The window judged now; each fault told once a screen.
  void Judge();
  // A popup menu as it shows, each item's words judged once a screen.
  void JudgeMenu(const QMenu& menu);
  // The items no pass over the screen could pick, but those sweep_cases.h
  // says are not offered there by design, told as faults.
  void TellSkipped();
  // The tips and notices shown, with a size.
  std::set<const platform::ui::Control*> ShownNotices() const;
  // Back to the screen as it was entered: entered again, else the program
  // started again.
  void FirstPictureAgain();
  bool AsEntered();
  void Settle(int ms);
  // Whatever reads is stopped: a step that reads or sounds is then seen to.
  void Silence();

  int mode_ = 0;
  std::string step_;            // the step being made, for the faults
  std::set<std::string> told_;  // faults told on this screen
  int steps_ = 0, kept_ = -1;    // steps made on this screen; the last whose window was kept
  // Popups and dialogs that no step walks are closed and counted, and so
  // are the pages the program asks the system to open.
  QTimer closer_;
  size_t dialogs_ = 0, menus_ = 0, pages_ = 0, sounds_ = 0;
  bool walking_ = false;  // a menu is being walked on purpose
  bool test_ = false;     // the screen is swept in the dictation test mode
  int paths_ = 0;         // paths walked by this test
  std::set<std::string> picked_;  // the items picked on this screen
  // The items not offered when their menu showed, by their path, and the
  // menus whose words were judged on this screen.
  std::map<std::string, std::string> skipped_;
  std::set<std::string> menusJudged_;
  QObject* pageCatcher_ = nullptr;
};

}  // namespace programtest
