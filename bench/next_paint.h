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
class NextPaint : public QObject {
 public:
  explicit NextPaint(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (armed_ && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_) {
      armed_ = false;
      QTimer::singleShot(0, [this] {
        elapsedNs_ = clock_.nsecsElapsed();
        loop_.quit();
      });
    }
    return false;
  }
  // Runs `change`, then waits for the paint; the time in milliseconds, or
  // a negative number when no paint came within five seconds (a loaded
  // machine may take seconds over a first opening).
  template <class F>
  double Time(F change) {
    elapsedNs_ = -1;
    armed_ = true;
    clock_.start();
    change();
    QTimer::singleShot(5000, &loop_, &QEventLoop::quit);
    if (elapsedNs_ < 0) loop_.exec();
    armed_ = false;
    return elapsedNs_ < 0 ? -1 : static_cast<double>(elapsedNs_) / 1e6;
  }

 private:
  QWidget* window_;
  bool armed_ = false;
  QElapsedTimer clock_;
  QEventLoop loop_;
  qint64 elapsedNs_ = -1;
};

inline double Percentile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
}

}  // namespace bench
