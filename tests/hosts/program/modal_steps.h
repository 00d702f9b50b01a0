#pragma once
// Acting inside what a learner's click opens and then waits on: a popup
// menu, a dialog, a message box. Each runs an event loop of its own until
// it closes, so the test acts on it from a timer that looks for it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace programtest {

// Runs `act` once on the first shown widget that `find` returns, looking
// every 20 ms for up to `ms`. The flag it returns turns true when `act` ran.
inline std::shared_ptr<bool> WhenShown(std::function<QWidget*()> find, std::function<void(QWidget&)> act,
                                       int ms = 4000) {
  auto ran = std::make_shared<bool>(false);
  auto* poll = new QTimer;
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    QWidget* w = find();
    if (w != nullptr && w->isVisible()) {
      poll->stop();
      poll->deleteLater();
      *ran = true;
      act(*w);
    } else if (clock->elapsed() > ms) {
      poll->stop();
      poll->deleteLater();
    }
  });
  poll->start(20);
  return ran;
}

inline QWidget* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// The shown item of `menu` whose text is `caption`, or null.
inline QAction* MenuItem(QMenu& menu, const QString& caption) {
  for (QAction* a : menu.actions())
    if (a->isVisible() && a->text() == caption) return a;
  return nullptr;
}

// The menu that pops up next: `look` sees it as it shows, then its item
// `caption` is clicked where the learner sees it (the menu is closed
// unpicked when it has no such item). The flag turns true when the item
// was clicked.
inline std::shared_ptr<bool> PickInNextMenu(const QString& caption, std::function<void(QMenu&)> look = {}) {
  auto picked = std::make_shared<bool>(false);
  WhenShown(OpenMenu, [=](QWidget& w) {
    auto& menu = static_cast<QMenu&>(w);
    // Shown and laid out: one more round of its own loop.
    QTest::qWait(150);
    if (look) look(menu);
    QAction* item = MenuItem(menu, caption);
    if (item == nullptr) {
      ADD_FAILURE() << "the menu has no item \"" << caption.toStdString() << "\"";
      menu.close();
      return;
    }
    *picked = true;
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
  });
  return picked;
}

}  // namespace programtest
