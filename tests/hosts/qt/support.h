#pragma once
// A Qt host and one window for each test; what a test needs to look at the
// widgets and to act as the learner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <algorithm>
#include <vector>

#include <time.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "qt/qt_host.h"

namespace qthost::test {

// Runs the event loop until `done` or the time runs out.
template <class F>
inline bool RunUntil(F done, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QTest::qWait(5);
  return done();
}

// Runs `f` on the next modal dialog or popup that opens.
template <class F>
inline void OnNextModal(F f) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, f] {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    f(w);
  });
  poll->start(10);
}

// A font of the program's by its name, size and flags.
inline platform::ui::Font FontOf(const char16_t* name, double size, bool bold = false, bool italic = false,
                                 bool underline = false) {
  platform::ui::Font f;
  f.name = name;
  f.size = size;
  f.bold = bold;
  f.italic = italic;
  f.underline = underline;
  return f;
}

// The processor time this thread takes over `f`, in seconds: the least of
// `runs` runs. A busy machine spreads a thread's time over a longer wall
// clock but does not add to it, and the least of a few runs is the run
// nothing else got in the way of. A cost is judged against a control
// measured the same way in the same test.
template <class F>
inline double LeastCost(F f, int runs = 3) {
  double least = 1e300;
  for (int i = 0; i < runs; ++i) {
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    const double seconds =
        static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9;
    least = std::min(least, seconds);
  }
  return least;
}

// A rectangle in twips as the host places it, in pixels.
inline QRect Px(const QtHost& host, double left, double top, double width, double height) {
  const double tpp = host.twipsPerPixel();
  return QRect(qRound(left / tpp), qRound(top / tpp), qRound(width / tpp), qRound(height / tpp));
}

class QtHostTest : public ::testing::Test {
 protected:
  QtHostTest() : form_(std::make_unique<platform::ui::Form>(u"TestForm")) {
    form().Move(0, 0, 9000, 6000);
  }
  void TearDown() override {
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::ui::Form& form() { return *form_; }
  QWidget* widget(const platform::ui::Control& c) { return host.widgetOf(c); }
  template <class W>
  W* widgetAs(const platform::ui::Control& c) {
    return dynamic_cast<W*>(widget(c));
  }
  // Shows the window and waits until the window system has made it active.
  void showActive() {
    form().Show();
    QWidget* w = widget(form());
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  // A mouse event as the window system delivers it, through the application.
  void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, mods);
    e.setTimestamp(++time_);
    QApplication::sendEvent(w, &e);
  }

  QtHost host;
  std::vector<std::string> log;

 private:
  std::unique_ptr<platform::ui::Form> form_;
  quint64 time_ = 1000;
};

}  // namespace qthost::test
