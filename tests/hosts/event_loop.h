#pragma once
// Letting the Qt event loop run, as the program does between its handlers:
// the engines' and devices' news reaches them only while the loop runs.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace hosttest {

// Runs the event loop for `ms` milliseconds (a precise timer, as the
// program's 10 ms sentence poller).
inline void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Runs the event loop until `done()` holds; false after `timeoutMs`.
template <class Done>
bool WaitFor(Done done, int timeoutMs = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    Pump(5);
  }
  return true;
}

}  // namespace hosttest
