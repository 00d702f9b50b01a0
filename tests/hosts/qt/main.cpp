// The Qt host's tests run on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt/app.h"
#include "qt/media.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
