#pragma once
// sim::SimHost — the headless host that tests run on. No display, no sound
// card, no real time: everything happens on a virtual clock that only moves
// when the test says so, so a test of minutes of lesson play runs in
// milliseconds and always the same way.
//
//   sim::SimHost host;                     // installs itself (platform::SetHost)
//   host.setMediaLength(u"\\Book\\1.mp3", 12.5);
//   MainForm form;  form.Show();
//   host.click(form.PlayButton);           // MouseDown, MouseUp, Click
//   host.advance(1500);                    // timers and players run 1.5 s
//   EXPECT_EQ(host.players()[0]->playState(), platform::media::PlayState::Playing);
//   EXPECT_EQ(host.messageBoxes.size(), 1u);
//
// CLOCK. now() starts at 0. advance(ms) runs, in order of due time and then of
// arming (or scheduling) order, every timer and simulated-engine event due in
// (now, now + ms] — and those due exactly at now — setting the clock to each
// one's due time before running it; then the clock reads now + ms.
// advance(0) runs what is due at this very moment: the engines post their
// events (PlayStateChange, Error, Done) "between handlers", i.e. at the
// current time, so they run at the next advance, advance(0) included.
// Timers follow src/platform/ui/timer.h (the model decides when a timer is
// armed; the host keeps the queue):
//   - a timer armed at T with interval I is due at T + I; after a firing at F
//     it is due again at F + I, unless its handler re-armed it (switched it
//     off and on, or changed Interval): then it is due I after that re-arming;
//   - a handler may let time run (advance() from a message-box hook, or
//     directly). Everything due meanwhile runs once, nested; the clock never
//     goes back. A timer never re-enters its own handler: periods it missed
//     while its handler ran collapse into one firing at the moment the
//     handler returns (a late timer catches up once, never in a burst);
//   - disarming (Enabled = False, Interval = 0, unloading the form,
//     destroying the timer) removes it from the queue.
// schedule(delay, fn) puts any function in the same queue (tests may use it
// to act "later", e.g. a learner's click at 2.5 s during a long handler).
//
// TEXT. MeasureText is platform::FallbackMeasure; CharFromPos follows the rule
// in hosts/sim/measure.h, with the same character widths.
//
// MODAL INTERACTION, recorded so that tests can assert what a learner saw:
//   messageBoxes   {text, title, time} of each MessageBox; onMessageBox, when
//                  set, runs while the box is "open" (it may call advance()
//                  to let timers run meanwhile). MessageBox returns 1 (OK).
//   popups         {form, menu, at, time} of each PopupMenu; onPopupMenu
//                  returns the item the learner picks (default: none). The
//                  picked item's Click runs before Form::PopupMenu returns.
//   colorAnswers   queued answers of ChooseColor, front first (nullopt =
//                  cancel); when empty the learner cancels. colorRequests
//                  keeps the initial colour of each call.
// SYSTEM. clipboard (text), shellOpened (each ShellOpen target; returns
// shellOpenResult), screen (default 1920x1080 px at 96 dpi = 28800x16200
// twips, work area less a 40-pixel taskbar at the bottom), cursor (screen
// twips), setPicturePixels(path, width, height) (the pictures there are;
// PicturePixels knows no other). changes / focusSets / destroyed count
// ControlChanged, FocusSet and ControlDestroyed calls.
//
// INPUT, raising the model's events in the order the Qt host raises them
// (qt_host.h). A
// mouse action on a control that is not shown (itself and every container up
// to a visible form) or not enabled (itself or a container) raises nothing
// and returns false. The focus does not move by itself: use focus(ctl). The
// default point is the centre of the control (its own twips). A sequence
// stops when a handler hides, disables or destroys the control.
//   click(ctl[, x, y])        MouseDown, MouseUp, Click            (left button)
//   doubleClick(ctl[, x, y])  MouseDown, MouseUp, Click, DblClick, MouseUp
//   rightClick(ctl[, x, y])   MouseDown, MouseUp                   (right button)
//   mouseDown / mouseMove / mouseUp(ctl, button, shift, x, y)
//   keyDown(form, code, shift), keyUp(form, code, shift), keyPress(form, ascii)
//                             through Form::Dispatch* (KeyPreview, focus, typing
//                             boxes); keyPress alone is a character without a
//                             key and goes to the control with the focus
//   pressKey(form, code, shift)  KeyDown, KeyPress (only for keys that give a
//                             character, as on the US layout: letters — lower
//                             case without Shift —, digits or with Shift their
//                             symbols, numeric pad digits, punctuation, Space,
//                             Backspace 8, Tab 9, Return 13, Esc 27), KeyUp;
//                             the character goes where its key went down
//   type(form, text)          per character: KeyDown (letters: the upper-case
//                             letter code, Shift for capitals; digits and space
//                             their code; US-layout punctuation its VK_OEM code;
//                             "\r\n" or "\n": Return; "\b": Back; "\t": Tab;
//                             anything else, e.g.
//                             Chinese: 229, what an input method gives),
//                             KeyPress with the character, KeyUp
//   pick(menu)                a learner's menu pick (Menu::Pick), if the item and
//                             every menu above it are enabled and visible
//   clickNode(tree, index)    TreeView::RaiseNodeClick on node `index` (1-based)
//   focus(ctl)                Control::SetFocus (raises InvalidCall as it does)
//
// MEDIA (sim_media.h). Media() is a SimMediaFactory. setMediaLength(path,
// seconds) makes a file "exist" for every engine; paths compare without
// regard to ASCII case or to "\" versus "/". failEngine1 makes new engine-1
// players fail (Ok() false); failEngine2 makes new engine-2 devices fail as
// a device whose driver cannot load; captureAvailable = false makes capture Open()
// fail; captureRoomMs makes a longer recording unkeepable, on a WaveAudio
// device and on a capture alike
// (sim_media.h). players(), mcis(), captures() list the live simulated objects in
// creation order; sounds() is the interface-sound player.
//
// The destructor closes the capture devices of the command-string
// interpreter (platform::media::MciSendString "close all"), cancels what is
// still queued and puts back the host that was current before.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/ui/control.h"
#include "sim/sim_media.h"

namespace platform::ui {
class TreeView;
}

namespace sim {

using platform::Str;

struct MessageBoxCall {
  Str text, title;
  std::int64_t time = 0;
};

struct PopupCall {
  platform::ui::Form* form = nullptr;
  platform::ui::Menu* menu = nullptr;
  std::optional<platform::ui::Point> at;
  std::int64_t time = 0;
};

class SimHost : public platform::Host {
 public:
  SimHost();
  ~SimHost() override;
  SimHost(const SimHost&) = delete;
  SimHost& operator=(const SimHost&) = delete;

  // --- virtual clock --------------------------------------------------------
  std::int64_t now() const { return now_; }
  void advance(int ms);
  // Runs `fn` once, `delayMs` from now (>= 0), in the timers' queue; returns
  // an id for cancel(). Events due at the same time run in scheduling order.
  std::uint64_t schedule(std::int64_t delayMs, std::function<void()> fn);
  bool cancel(std::uint64_t id);  // false when not (or no longer) queued
  bool scheduled(std::uint64_t id) const { return events_.count(id) != 0; }
  // When an armed timer is next due (nullopt when not queued, e.g. disarmed).
  std::optional<std::int64_t> dueTime(const platform::ui::Timer& timer) const;
  std::optional<std::int64_t> nextDue() const;
  std::size_t queued() const { return queue_.size(); }

  // --- modal interaction ------------------------------------------------------
  std::vector<MessageBoxCall> messageBoxes;
  std::function<void(const MessageBoxCall&)> onMessageBox;
  std::vector<PopupCall> popups;
  std::function<platform::ui::Menu*(const PopupCall&)> onPopupMenu;
  std::deque<std::optional<platform::ui::Color>> colorAnswers;
  std::vector<platform::ui::Color> colorRequests;

  // --- system ---------------------------------------------------------------------
  Str clipboard;
  std::vector<Str> shellOpened;
  bool shellOpenResult = true;
  platform::ScreenInfo screen = DefaultScreen();
  platform::ui::Point cursor;
  // The pictures the test says exist, with their size in pixels; paths
  // compare as media paths do. Any other picture is not there.
  void setPicturePixels(const Str& path, int width, int height);
  int changes = 0, focusSets = 0, destroyed = 0;
  // What a text box of several rows lays between its rows beyond a label's
  // row (twips): a real toolkit's font leading.
  double boxRowLeading = 0;
  static platform::ScreenInfo DefaultScreen();

  // --- media ------------------------------------------------------------------------
  void setMediaLength(const Str& path, double seconds);
  void removeMedia(const Str& path);
  std::optional<double> mediaLength(const Str& path) const;  // seconds
  bool failEngine1 = false;
  bool failEngine2 = false;
  bool captureAvailable = true;
  // The longest recording (ms) a WaveAudio device can keep; none: any.
  std::optional<std::int64_t> captureRoomMs;
  SimMediaFactory& media() { return factory_; }
  const std::vector<SimPlayer*>& players() const { return factory_.players(); }
  const std::vector<SimMci*>& mcis() const { return factory_.mcis(); }
  const std::vector<SimCapture*>& captures() const { return factory_.captures(); }
  SimSounds& sounds() { return factory_.sounds(); }

  // --- input ----------------------------------------------------------------------------
  bool click(platform::ui::Control& c);
  bool click(platform::ui::Control& c, double x, double y);
  bool doubleClick(platform::ui::Control& c);
  bool doubleClick(platform::ui::Control& c, double x, double y);
  bool rightClick(platform::ui::Control& c);
  bool rightClick(platform::ui::Control& c, double x, double y);
  bool mouseDown(platform::ui::Control& c, int button, int shift, double x, double y);
  bool mouseMove(platform::ui::Control& c, int button, int shift, double x, double y);
  bool mouseUp(platform::ui::Control& c, int button, int shift, double x, double y);
  void keyDown(platform::ui::Form& f, int keyCode, int shift = 0);
  void keyUp(platform::ui::Form& f, int keyCode, int shift = 0);
  void keyPress(platform::ui::Form& f, int keyAscii);
  void pressKey(platform::ui::Form& f, int keyCode, int shift = 0);
  void type(platform::ui::Form& f, const Str& text);
  bool pick(platform::ui::Menu& item);
  bool clickNode(platform::ui::TreeView& tree, int index);
  void focus(platform::ui::Control& c);
  // What a learner can click: shown and enabled (see INPUT above).
  static bool Clickable(const platform::ui::Control& c);
  // The character a key gives in KeyPress (0: none), by the pressKey rule.
  static int AsciiOfKey(int keyCode, int shift);

  // --- platform::Host -----------------------------------------------------------------
  void ControlChanged(platform::ui::Control&, platform::ui::Prop) override { ++changes; }
  void ControlDestroyed(platform::ui::Control& c) override;
  void FocusSet(platform::ui::Control&) override { ++focusSets; }
  platform::ui::TextSize MeasureText(const platform::ui::Font& font, platform::StrView text,
                                     double wrapWidth) override;
  int CharFromPos(const platform::ui::TextBox& box, double x, double y) override;
  // A label's row plus boxRowLeading.
  double BoxRowsHeight(const platform::ui::Font& font, int rows) override;
  void ArmTimer(platform::ui::Timer& timer, int intervalMs) override;
  void DisarmTimer(platform::ui::Timer& timer) override;
  std::int64_t NowMs() override { return now_; }
  int MessageBox(const Str& text, const Str& title) override;
  platform::ui::Menu* PopupMenu(platform::ui::Form& form, platform::ui::Menu& menu,
                                std::optional<platform::ui::Point> at) override;
  std::optional<platform::ui::Color> ChooseColor(platform::ui::Color initial) override;
  void ClipboardClear() override { clipboard.clear(); }
  void ClipboardSetText(const Str& text) override { clipboard = text; }
  Str ClipboardText() override { return clipboard; }
  bool ShellOpen(const Str& target) override;
  platform::ScreenInfo Screen() override { return screen; }
  platform::ui::Point CursorPos() override { return cursor; }
  std::optional<platform::PixelSize> PicturePixels(const Str& picture) override;
  platform::media::MediaFactory& Media() override { return factory_; }

 private:
  using Key = std::pair<std::int64_t, std::uint64_t>;  // due time, arming order
  struct Entry {
    const platform::ui::Control* timer = nullptr;  // a timer, or
    std::uint64_t event = 0;                        // an event of events_
  };
  struct TimerInfo {
    platform::ui::Timer* timer = nullptr;
    int interval = 0;
    std::uint64_t seq = 0;
    std::int64_t armedAt = 0;
  };
  void fireTimer(const platform::ui::Control* key, std::int64_t at);
  void unqueueTimer(const platform::ui::Control* key);
  // Runs a mouse/keyboard sequence step while the control is still there.
  bool alive(const platform::ui::Control& c) const;

  std::int64_t now_ = 0;
  std::uint64_t nextSeq_ = 1;
  std::map<Key, Entry> queue_;
  std::unordered_map<const platform::ui::Control*, TimerInfo> timers_;  // armed
  std::unordered_map<const platform::ui::Control*, Key> timerKeys_;     // queued
  std::unordered_map<std::uint64_t, std::pair<Key, std::function<void()>>> events_;
  std::vector<const platform::ui::Control*> busy_;     // timers whose handler runs
  std::vector<const platform::ui::Control*> watched_;  // controls an input sequence uses
  std::map<Str, double> lengths_;
  std::map<Str, platform::PixelSize> pictures_;
  SimMediaFactory factory_;
  platform::Host* previous_ = nullptr;
};

}  // namespace sim
