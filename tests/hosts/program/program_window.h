#pragma once
// The program started on the sample library in a real window (the suites
// that include this run under xvfb-run with the xcb platform): message boxes
// are closed and remembered, and screenshots are kept in build/artifacts/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_file.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/qt_host.h"

namespace programtest {

inline void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

class ProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display: ctest runs this suite under xvfb-run";
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) qthost::ConfigureApplication(*app);
    // The library's own settings: its first lesson, on sentence study.
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), FreshSettings());
    host = std::make_unique<qthost::QtHost>();
    w = std::make_unique<app::MainWindow>();
    qthost::SetUpMainWindow(w->Form1);
    qthost::StartEnginesWhenShown([this] { return host->widgetOf(w->Form1); });
    // A message box would wait for a learner: it is closed and remembered.
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog.start(50);
    w->startup.Form_Load();
    Pump(1500);
  }
  void TearDown() override {
    watchdog.stop();
    w.reset();
    host.reset();
    Pump(100);
  }
  void KeepScreenshot(const std::string& name) {
    const QImage shot = host->widgetOf(w->Form1)->screen()->grabWindow(0).toImage();
    const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / name).string()), "PNG"));
  }

  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<app::MainWindow> w;
  QTimer watchdog;
  std::vector<std::string> messages;
};

}  // namespace programtest
