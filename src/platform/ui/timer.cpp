#include "platform/ui/timer.h"

#include "platform/error.h"
#include "platform/host.h"

namespace platform::ui {

void Timer::setInterval(int ms) {
  if (ms < 0 || ms > 65535) Raise(ErrorCode::InvalidPropertyValue, "Interval outside 0..65535");
  if (ms == interval_) return;
  interval_ = ms;
  changed(Prop::Value);
  rearm();  // a new interval on a running timer starts its count again
}

void Timer::setEnabled(bool v) {
  if (v == Enabled()) return;  // on while on: the count goes on
  Control::setEnabled(v);
  rearm();
}

void Timer::setEnabledQuiet(bool v) { Control::setEnabled(v); }

void Timer::Suspend() {
  suspended_ = true;
  rearm();
}

void Timer::Resume() {
  suspended_ = false;
  rearm();
}

void Timer::rearm() {
  Host* h = CurrentHost();
  const bool want = Enabled() && interval_ > 0 && !suspended_;
  if (armed_ && h) h->DisarmTimer(*this);
  armed_ = false;
  if (want) {
    armed_ = true;
    if (h) h->ArmTimer(*this, interval_);
  }
}

void Timer::Fire() {
  if (!armed_) return;
  if (on().Timer) on().Timer(Index());
}

std::unique_ptr<Control> Timer::makeClone() const {
  auto c = std::make_unique<Timer>(Name());
  c->copyFrom(*this);
  c->interval_ = interval_;
  return c;
}

}  // namespace platform::ui
