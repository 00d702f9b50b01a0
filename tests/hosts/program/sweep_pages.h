#pragma once
// Catches the pages the program asks the system to open (a web look-up, a
// help page, a mail link): the sweep counts them as what a step did, and no
// browser starts.
#include <QObject>
#include <QUrl>

#include <cstddef>

namespace programtest {

class PageCatcher : public QObject {
  Q_OBJECT

 public:
  explicit PageCatcher(std::size_t* count) : count_(count) {}

 public Q_SLOTS:
  void open(const QUrl&) { ++*count_; }

 private:
  std::size_t* count_;
};

}  // namespace programtest
