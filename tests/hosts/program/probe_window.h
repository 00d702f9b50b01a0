#pragma once
// A bare borderless window of the program's own controls on the real X
// server, for checks that are tried on a small layout made for them before
// they judge the program's screens.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>

#include "../event_loop.h"
#include "platform/ui/form.h"
#include "qt/qt_host.h"

namespace programtest {

class ProbeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display: ctest runs this suite under xvfb-run";
    host = std::make_unique<qthost::QtHost>();
    probe = std::make_unique<platform::ui::Form>(u"Probe");
    probe->setBorderStyle(0);
    probe->Move(0, 0, 6000, 4500);
  }
  void TearDown() override {
    if (probe) probe->Unload();
    probe.reset();
    host.reset();
    hosttest::Pump(50);
  }
  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<platform::ui::Form> probe;
};

}  // namespace programtest
