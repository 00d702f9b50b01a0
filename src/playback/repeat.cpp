#include "playback/repeat.h"

#include <cmath>

#include "app/main_window.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "platform/ui/controls.h"
#include "playback/find.h"
#include "playback/intervals.h"

namespace playback {
namespace {

using platform::ui::ControlArray;
using platform::ui::Form;
using platform::ui::Menu;
using platform::ui::Timer;

constexpr int kPollMs = 10;
constexpr int kFollowUpMs = 10;          // before a code is applied
constexpr int kRecordFollowUpMs = 2000;  // the word-sentence link's, likewise
constexpr int kRecordWordRepeat = 11, kRecordSenRepeat = 12;  // elements of Timer25
constexpr int kWordSound = 6;                                   // element of Timer25
constexpr int kRecordWordPauseMs = 2000;  // the word repetitions' pause until a setting gives one
constexpr int kWordSoundMs = 10;

Timer& MakeTimer(Form& form, const Str& name, int interval) {
  Timer& t = find::One<Timer>(form, name);
  t.setEnabled(false);
  t.setInterval(interval);
  return t;
}

ControlArray<Timer>& DeferredTimers(Form& form) {
  ControlArray<Timer>& a = find::Array<Timer>(form, u"Timer25");
  if (!a.Exists(kRecordWordRepeat)) {
    Timer& t = a.Load(kRecordWordRepeat);
    t.setEnabled(false);
    t.setInterval(kRecordWordPauseMs);
  }
  if (!a.Exists(kWordSound)) {
    Timer& t = a.Load(kWordSound);
    t.setEnabled(false);
    t.setInterval(kWordSoundMs);
  }
  if (!a.Exists(kRecordSenRepeat)) {
    Timer& t = a.Load(kRecordSenRepeat);
    t.setEnabled(false);
    t.setInterval(kRecordFollowUpMs);
  }
  return a;
}

// A screen's "间隔时间" submenu in its settings popup, items 0..13.
ControlArray<Menu>& IntervalMenu(Form& menus, const Str& popup, const Str& popupCaption, const Str& sub,
                                 const Str& subCaption, const Str& name) {
  Menu& parent = find::Menu(menus, sub, subCaption, &find::Menu(menus, popup, popupCaption));
  if (auto* a = dynamic_cast<ControlArray<Menu>*>(menus.findArray(name))) return *a;
  ControlArray<Menu>& items = menus.addMenuArray(name, &parent);
  for (int k = 0; k < static_cast<int>(kIntervalCaptions.size()); ++k) {
    Menu& item = find::Element(items, k);
    item.setCaption(Str(kIntervalCaptions[static_cast<size_t>(k)]));
    item.setVisible(true);
    item.setRadioLook(true);
  }
  return items;
}

}  // namespace

Repeat::Repeat(app::MainWindow& w)
    : ReadTimer(MakeTimer(w.Form1, u"ReadTimer", kPollMs)),
      Timer3(MakeTimer(w.Form1, u"Timer3", kFollowUpMs)),
      Timer4(MakeTimer(w.Form1, u"Timer4", kFollowUpMs)),
      Timer5(MakeTimer(w.Form1, u"Timer5", kFollowUpMs)),
      Timer6(MakeTimer(w.Form1, u"Timer6", kFollowUpMs)),
      Timer7(MakeTimer(w.Form1, u"Timer7", kFollowUpMs)),
      Timer9(MakeTimer(w.Form1, u"Timer9", kFollowUpMs)),
      Timer10(MakeTimer(w.Form1, u"Timer10", kFollowUpMs)),
      Timer12(MakeTimer(w.Form1, u"Timer12", kFollowUpMs)),
      Timer25(DeferredTimers(w.Form1)),
      AllReadTimeSet(IntervalMenu(w.Form2, u"AllModeSet", u"全文模式设置", u"AllReadTime", u"间隔时间", u"AllReadTimeSet")),
      SenReadTimeSet(IntervalMenu(w.Form2, u"SenModeSet", u"句子浏览设置", u"SenReadTime", u"间隔时间", u"SenReadTimeSet")),
      WriteReadTimeSet(IntervalMenu(w.Form2, u"WriteSet", u"听写测试设置", u"WriteReadTime", u"间隔时间", u"WriteReadTimeSet")),
      RecordReadTimeSet(IntervalMenu(w.Form2, u"RecordSet", u"跟读对比", u"RecordReadTime", u"句子间隔时间", u"RecordReadTimeSet")),
      PenReadTimeSet(IntervalMenu(w.Form2, u"PenModeSet", u"自由拼写设置", u"PenReadTime", u"间隔时间", u"PenReadTimeSet")),
      ClickReadTimeSet(IntervalMenu(w.Form2, u"ClickSet", u"句子回想设置", u"ClickReadTime", u"间隔时间", u"ClickReadTimeSet")),
      OrderReadTimeSet(IntervalMenu(w.Form2, u"OrderSet", u"句子排序设置", u"OrderReadTime", u"间隔时间", u"OrderReadTimeSet")),
      BackReadTimeSet(IntervalMenu(w.Form2, u"BackSet", u"逆向听写设置", u"BackReadTime", u"间隔时间", u"BackReadTimeSet")),
      MiniReadTimeSet(IntervalMenu(w.Form2, u"MiniSet", u"迷你模式设置", u"MiniReadTime", u"间隔时间", u"MiniReadTimeSet")),
      w_(w),
      screens_{{
          {12, &app::MainWindow::MiniReadCount, &app::MainWindow::Timer12Interval, &Timer12, &MiniReadTimeSet},
          {6, &app::MainWindow::RecordReadCount, &app::MainWindow::RecordInterval, &Timer25[kRecordSenRepeat],
           &RecordReadTimeSet},
          {11, &app::MainWindow::BackReadCount, &app::MainWindow::Timer10Interval, &Timer10, &BackReadTimeSet},
          {10, &app::MainWindow::OrderReadCount, &app::MainWindow::Timer9Interval, &Timer9, &OrderReadTimeSet},
          {4, &app::MainWindow::WriteReadCount, &app::MainWindow::Timer4Interval, &Timer4, &WriteReadTimeSet},
          {8, &app::MainWindow::ClickReadCount, &app::MainWindow::Timer6Interval, &Timer6, &ClickReadTimeSet},
          {2, &app::MainWindow::SenReadCount, &app::MainWindow::Timer3Interval, &Timer3, &SenReadTimeSet},
          {1, &app::MainWindow::AllReadCount, &app::MainWindow::Timer5Interval, &Timer5, &AllReadTimeSet},
          {7, &app::MainWindow::PenReadCount, &app::MainWindow::Timer7Interval, &Timer7, &PenReadTimeSet},
      }} {
  ReadTimer.on().Timer = [this](int) { ReadTimerTick(); };
  Timer3.on().Timer = [this](int) { Timer3Tick(); };
  Timer4.on().Timer = [this](int) { FollowUp(Timer4, w_.WriteReadCount); };
  Timer6.on().Timer = [this](int) { FollowUp(Timer6, w_.ClickReadCount); };
  Timer7.on().Timer = [this](int) { FollowUp(Timer7, w_.PenReadCount); };
  Timer9.on().Timer = [this](int) { FollowUp(Timer9, w_.OrderReadCount); };
  Timer10.on().Timer = [this](int) { FollowUp(Timer10, w_.BackReadCount); };
  for (const Screen& s : screens_) {
    const int mode = s.mode;
    s.menu->on().Click = [this, mode](int k) { IntervalMenuPick(mode, k); };
  }

  // Hooks through which other subsystems reach playback.
  w_.VoicePause = [&w] { w.engine.VoicePause(); };
  w_.UsesBackupEngine = [&w] { return w.engine.BackupEngine(); };
}

Timer& Repeat::RecordWordRepeatTimer() const { return Timer25[kRecordWordRepeat]; }
Timer& Repeat::WordSoundTimer() const { return Timer25[kWordSound]; }

void Repeat::ReadWord() { WordSoundTimer().setEnabled(true); }

void Repeat::CountMenuPick(int screen, int k, ControlArray<platform::ui::Menu>& menu) {
  const Screen* s = ScreenOf(screen);
  if (s == nullptr || k < 0 || k >= static_cast<int>(std::size(app::kReadCounts))) return;
  w_.*(s->count) = app::kReadCounts[k];
  for (int i : menu.Indexes()) menu[i].setChecked(i == k);
}
Timer& Repeat::RecordSenRepeatTimer() const { return Timer25[kRecordSenRepeat]; }

const Repeat::Screen* Repeat::ScreenOf(int mode) const {
  for (const Screen& s : screens_)
    if (s.mode == mode) return &s;
  return nullptr;
}

Timer* Repeat::FollowUpTimer(int screen) const {
  const Screen* s = ScreenOf(screen);
  return s ? s->timer : nullptr;
}

void Repeat::StartReading() {
  w_.engine.VoiceSetPosition();
  w_.engine.VoicePlay();
  ReadTimer.setEnabled(true);
  // Last: a follow-up timer armed for an earlier reading cannot fire into this one.
  CloseTimer();
}

void Repeat::SenPlaySound() {
  w_.CurrentReadCount = 0;
  const int mode = w_.ModeIndex;
  bool read = mode == 3 || mode == 5;
  if (const Screen* s = ScreenOf(mode)) read = w_.*(s->count) > 0;
  if (read) {
    w_.engine.VoiceSetPosition();
    w_.engine.VoicePlay();
    ReadTimer.setEnabled(true);
  }
  CloseTimer();
}

void Repeat::SenPlayCommand_Click() {
  w_.CurrentReadCount = 0;
  StartReading();
}

void Repeat::CloseTimer() {
  for (Timer* t : {&Timer3, &Timer4, &Timer5, &Timer6, &Timer7, &Timer9, &Timer10, &Timer12})
    t->setEnabled(false);
  // Timer25 is the window's array: its elements may be unloaded by their owners.
  for (int i : {kRecordWordRepeat, kRecordSenRepeat})
    if (Timer25.Exists(i)) Timer25[i].setEnabled(false);
}

void Repeat::ApplyIntervalCodes() {
  const double length = SentenceLength(w_.S1, w_.S2, w_.engine.BackupEngine());
  w_.ReadInterval = std::isnan(length) ? 0 : length;
  for (const Screen& s : screens_) {
    const double code = (w_.*(s.code)).Number();
    const auto k = IntervalCodeIndex(code);
    if (!k) continue;  // no code: the timer keeps its interval, no item is marked
    (*s.menu)[*k].setChecked(true);
    s.timer->setInterval(*IntervalOfCode(code, length));
  }
}

void Repeat::IntervalMenuPick(int screen, int k) {
  const Screen* s = ScreenOf(screen);
  if (s == nullptr || k < 0 || k >= static_cast<int>(kIntervalCodes.size())) return;
  const int code = kIntervalCodes[static_cast<size_t>(k)];
  w_.*(s->code) = code;
  s->timer->setInterval(*IntervalOfCode(code, w_.ReadInterval));
  for (int i = 0; i < static_cast<int>(kIntervalCodes.size()); ++i) (*s->menu)[i].setChecked(i == k);
}

void Repeat::ReadTimerTick() {
  // Resume-next: a step that fails is passed over and the next one runs.
  platform::rt::ResumeNext rn;
  rn([&] { w_.engine.VoiceGetPosition(); });
  // An end time that is no number counts as passed; so does the media's own
  // end, which a sentence running past it would otherwise wait for forever.
  const bool passed = rn.Cond([&] {
    return std::isnan(w_.S2) || w_.PlayerPosition > w_.S2 || w_.engine.MediaAtEnd();
  });
  if (!passed) {
    // A poll notices the end up to a tick late; the engine, told where the
    // end lies, stops the sound on time and this poll then finds it passed.
    // Armed at every tick, so that a resumed play or a moved end is covered.
    rn([&] { w_.engine.VoiceSetEnd(); });
    return;
  }
  rn([&] { w_.engine.VoicePause(); });
  // Whatever the screen, the video bar offers play again.
  if (auto* play = find::Find<platform::ui::Button>(w_.Form1, u"VideoReadCommand")) rn([&] { play->setVisible(true); });
  if (auto* pause = find::Find<platform::ui::Button>(w_.Form1, u"VideoPauseCommand")) rn([&] { pause->setVisible(false); });
  rn([&] { ReadTimer.setEnabled(false); });
  ++w_.CurrentReadCount;
  // The screen current now, not the one the reading started on.
  rn([&] {
    if (Timer* t = FollowUpTimer(w_.ModeIndex)) t->setEnabled(true);
  });
}

void Repeat::FollowUp(Timer& timer, const app::Setting& count) {
  timer.setEnabled(false);
  if (w_.CurrentReadCount < count) StartReading();
}

void Repeat::Timer3Tick() {
  FollowUp(Timer3, w_.SenReadCount);
  // The advance comes only once the last reading has ended (equality), so a
  // count lowered below the readings done stops here for this sentence.
  if (w_.PlayMode != 1 || w_.CurrentReadCount != w_.SenReadCount) return;
  const double count = platform::rt::Val(w_.lessons.SenCountLabel.Caption());
  if (w_.CurrentSenIndex < count) {
    if (SenNextCommand_Click) SenNextCommand_Click();
  } else if (SenBegainCommand_Click) {
    SenBegainCommand_Click();
  }
}

}  // namespace playback
