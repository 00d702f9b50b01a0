#pragma once
// The program's timers: one thread; a timer fires only
// between handlers (or while a handler waits in a message box or a popup
// menu). Interval is 0..65535 ms and 0 never fires. Switching a timer on arms
// a full interval from now; switching on a timer that is already on changes
// nothing; changing the interval of a running timer starts its count again.
// The host keeps the clock: it is told when a timer is armed or disarmed and
// calls Fire() when one is due.
#include "platform/ui/control.h"

namespace platform::ui {

class Timer : public Control {
 public:
  explicit Timer(Str name) : Control(Kind::Timer, std::move(name)) { Control::setVisible(false); }
  int Interval() const { return interval_; }
  // Outside 0..65535 fails with InvalidPropertyValue and changes nothing.
  void setInterval(int ms);
  void setEnabled(bool v) override;
  // True while armed: enabled, with an interval above 0, on a loaded form.
  bool Armed() const { return armed_; }
  // Called by the host when the timer is due: raises the Timer event.
  void Fire();

  // Stops the timer without changing Enabled (its form unloads).
  void Suspend();
  void Resume();

 protected:
  std::unique_ptr<Control> makeClone() const override;

 private:
  void setEnabledQuiet(bool v);
  void rearm();
  int interval_ = 0;
  bool armed_ = false;
  bool suspended_ = false;
};

}  // namespace platform::ui
