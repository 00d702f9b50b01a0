#pragma once
// What the Qt-host benchmarks share: timing a change to the next paint of a
// window, waiting on the event loop, message boxes closed unread, and the
// percentiles they report.
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "event_loop.h"

namespace bench {

using hosttest::Pump;

// The display there is (xcb under Xvfb), else Qt's offscreen platform.
inline void DisplayOrOffscreen() {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Closes each message box as it opens: nobody is there to read it.
class CloseMessageBoxes {
 public:
  CloseMessageBoxes() {
    QObject::connect(&poll_, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    poll_.start(50);
  }

 private:
  QTimer poll_;
};

// Ends the clock once the window's next paint has been handed on: the
// zero timer runs after the paint event that follows the change is done.
// Install it on the application.
//
// Each change has its own timeout, stopped when the change is timed, and a
// paint counts only for the change it follows: a timeout left running from
// an earlier change would end a later change's wait early, and from then on
// every change would be stopped by the paint of the one before it, which
// measures little more than the click.
class NextPaint : public QObject {
 public:
  explicit NextPaint(QWidget* window) : window_(window) {
    timeout_.setSingleShot(true);
    QObject::connect(&timeout_, &QTimer::timeout, &loop_, &QEventLoop::quit);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (armed_ && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_) {
      armed_ = false;
      QTimer::singleShot(0, this, [this, change = change_] {
        if (change != change_) return;  // a change given up on
        elapsedNs_ = clock_.nsecsElapsed();
        loop_.quit();
      });
    }
    return false;
  }
  // Runs `change`, then waits for the paint; the time in milliseconds, or
  // a negative number when no paint came within `timeoutMs` (five seconds
  // unless told: a loaded machine may take seconds over a first opening).
  template <class F>
  double Time(F change, int timeoutMs = 5000) {
    ++change_;
    elapsedNs_ = -1;
    armed_ = true;
    clock_.start();
    change();
    changeNs_ = clock_.nsecsElapsed();
    if (elapsedNs_ < 0) {
      timeout_.start(timeoutMs);
      loop_.exec();
      timeout_.stop();
    }
    armed_ = false;
    return elapsedNs_ < 0 ? -1 : static_cast<double>(elapsedNs_) / 1e6;
  }
  // How long the last change itself took, before any waiting: the rest of
  // its time is the event loop's, painting included.
  double changeMs() const { return static_cast<double>(changeNs_) / 1e6; }

 private:
  QWidget* window_;
  bool armed_ = false;
  int change_ = 0;
  QElapsedTimer clock_;
  QEventLoop loop_;
  QTimer timeout_;
  qint64 elapsedNs_ = -1;
  qint64 changeNs_ = 0;
};

inline double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

}  // namespace bench
