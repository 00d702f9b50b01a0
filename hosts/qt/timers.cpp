// Timers: one precise, periodic QTimer for each armed model timer. A timer
// never re-enters its own handler: periods that pass while its handler runs
// (in a message box, say) collapse into one firing when the handler returns.
#include <QTimer>

#include "platform/ui/timer.h"
#include "qt/convert.h"
#include "qt/qt_host.h"

namespace qthost {

void QtHost::ArmTimer(platform::ui::Timer& t, int intervalMs) {
  auto& slot = timers_[&t];
  if (!slot) {
    slot = std::make_unique<TimerSlot>();
    slot->timer = new QTimer(anchor_.get());
    slot->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(slot->timer, &QTimer::timeout, anchor_.get(), [this, tp = &t] { fireTimer(tp); });
  }
  slot->missed = false;
  slot->timer->start(intervalMs);  // a fresh count from now
}

void QtHost::DisarmTimer(platform::ui::Timer& t) {
  auto it = timers_.find(&t);
  if (it == timers_.end()) return;
  it->second->timer->stop();
  it->second->missed = false;
}

void QtHost::dropTimer(const platform::ui::Control* t) {
  auto it = timers_.find(t);
  if (it == timers_.end()) return;
  it->second->timer->stop();
  // Possibly inside its own timeout: let Qt delete it afterwards.
  it->second->timer->deleteLater();
  timers_.erase(it);
}

void QtHost::fireTimer(platform::ui::Timer* t) {
  auto it = timers_.find(t);
  if (it == timers_.end()) return;
  TimerSlot* slot = it->second.get();
  if (slot->busy) {
    slot->missed = true;
    return;
  }
  slot->busy = true;
  for (;;) {
    slot->missed = false;
    Guarded("Timer", [&] { t->Fire(); });
    // The handler may have destroyed its timer (and its slot with it).
    it = timers_.find(t);
    if (it == timers_.end() || it->second.get() != slot) return;
    if (!slot->missed || !slot->timer->isActive()) break;
  }
  slot->busy = false;
}

std::int64_t QtHost::NowMs() { return clock_.elapsed(); }

}  // namespace qthost
