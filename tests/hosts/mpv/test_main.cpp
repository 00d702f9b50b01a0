// The engine tests run headless: Qt's offscreen platform, libmpv with its null
// outputs (set by each test), and a Qt application so that the players' news
// arrives through the event loop as it does in the program.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
