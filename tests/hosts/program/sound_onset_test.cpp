// What the learner hears when pressing "朗读" on sentence study, on either
// engine with its real sound output into the PulseAudio null sink: each
// reading and each repeat of it starts sounding within half a second, from
// the sentence's own start. Judged from the sink's monitor on a lesson of
// coded tones, not from what the engine says of itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_file.h"
#include "heard_sound.h"
#include "onset_run.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/qt_host.h"
#include "scratch_folder.h"

namespace programtest {
namespace {

constexpr double kLimitMs = 500;

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

class SoundOnset : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    scratch_ = sample::MakeScratchFolder("sound-onset").string();
    lesson_ = std::make_unique<onset::ToneLesson>(onset::MakeToneLesson(scratch_));
  }
  static void TearDownTestSuite() {
    lesson_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
  }

  void SetUp() override {
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), FreshSettings());
    host = std::make_unique<qthost::QtHost>();
    w = std::make_unique<app::MainWindow>();
    qthost::SetUpMainWindow(w->Form1);
    watchdog.setInterval(50);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog.start();
    w->startup.Form_Load();
    Pump(100);
  }
  void TearDown() override {
    watchdog.stop();
    w.reset();
    host.reset();
  }

  static std::string scratch_;
  static std::unique_ptr<onset::ToneLesson> lesson_;
  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<app::MainWindow> w;
  QTimer watchdog;
  std::vector<std::string> messages;
};

std::string SoundOnset::scratch_;
std::unique_ptr<onset::ToneLesson> SoundOnset::lesson_;

TEST_P(SoundOnset, EveryReadingAndRepeatIsHeardFromItsStartWithinHalfASecond) {
  const bool backup = GetParam();
  if (backup) {
    // The learner releases the mouse on "备用引擎" in the engine panel.
    w->engineChoice.EngineChoicePanel.setVisible(true);
    w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
  }
  ASSERT_EQ(w->engine.BackupEngine(), backup);
  heard::SinkListener ear;
  std::size_t seen = 0;
  const auto told = [&] {
    const bool now = messages.size() > seen;
    seen = messages.size();
    return now;
  };
  // Three sentences, each read and repeated once.
  const onset::Figures f = onset::PressRead(*w, *lesson_, ear, 3, 2, Pump, told);
  ASSERT_TRUE(ear.Listening()) << "nothing came from the sink's monitor (parec "
                                  "and the null sink are needed)";
  const std::string report = onset::Describe(f, kLimitMs);
  EXPECT_EQ(f.silent, 0) << report;
  EXPECT_EQ(f.lost, 0) << report;
  EXPECT_EQ(f.told, 0) << report;
  EXPECT_EQ(f.press.size(), 3u) << report;
  EXPECT_EQ(f.repeat.size(), 3u) << report;
  EXPECT_EQ(heard::SpreadOf(f.press, kLimitMs).over, 0) << report;
  EXPECT_EQ(heard::SpreadOf(f.repeat, kLimitMs).over, 0) << report;
  EXPECT_TRUE(messages.empty()) << messages.front();
  ::testing::Test::RecordProperty(
      "onset_max_ms", static_cast<int>(std::max(heard::SpreadOf(f.press, 0).max, heard::SpreadOf(f.repeat, 0).max)));
}

INSTANTIATE_TEST_SUITE_P(Engines, SoundOnset, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Backup" : "Default"; });

}  // namespace
}  // namespace programtest
