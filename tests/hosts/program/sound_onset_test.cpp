// What the learner hears when pressing "朗读" on sentence study, on either
// engine with its real sound output into the PulseAudio null sink, on an
// audio and on a video lesson: each reading and each repeat of it starts
// sounding within half a second, from the sentence's own start, and sounds
// until the sentence's end and no further than the gap before the next.
// Judged from the sink's monitor on lessons of coded tones, not from what
// the engine says of itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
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

// A reading starts sounding within half a second. Of its sentence it may
// miss no more of the end than a poll's granularity, and of the beginning
// nothing on the default engine, whose seeks are exact, and no more than
// the backup engine's start on the media's frames takes (up to a frame of
// MP3 and a little): never a word's first or last sound.
constexpr onset::Limits kDefaultLimits{500, 15, 30};
constexpr onset::Limits kBackupLimits{500, 45, 30};

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Case {
  bool backup;
  onset::MediaKind kind;
  // Sentences pressed, each read and repeated once: on the video lesson its
  // third too, where the backup engine's figure ran furthest ahead of its
  // sound.
  int presses() const { return kind == onset::MediaKind::Video ? 3 : 2; }
};

class SoundOnset : public ::testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    scratch_ = sample::MakeScratchFolder("sound-onset").string();
    audio_ = std::make_unique<onset::ToneLesson>(onset::MakeToneLesson(scratch_, onset::MediaKind::Audio));
    video_ = std::make_unique<onset::ToneLesson>(onset::MakeToneLesson(scratch_, onset::MediaKind::Video));
  }
  static void TearDownTestSuite() {
    audio_.reset();
    video_.reset();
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
  static std::unique_ptr<onset::ToneLesson> audio_, video_;
  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<app::MainWindow> w;
  QTimer watchdog;
  std::vector<std::string> messages;
};

std::string SoundOnset::scratch_;
std::unique_ptr<onset::ToneLesson> SoundOnset::audio_;
std::unique_ptr<onset::ToneLesson> SoundOnset::video_;

TEST_P(SoundOnset, EveryReadingAndRepeatIsHeardWholeFromItsStartWithinHalfASecond) {
  const bool backup = GetParam().backup;
  const onset::ToneLesson &lesson = GetParam().kind == onset::MediaKind::Video ? *video_ : *audio_;
  const int presses = GetParam().presses();
  const onset::Limits &limits = backup ? kBackupLimits : kDefaultLimits;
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
  const onset::Figures f = onset::PressRead(*w, lesson, ear, presses, 2, limits, Pump, told);
  ASSERT_TRUE(ear.Listening()) << "nothing came from the sink's monitor (parec "
                                  "and the null sink are needed)";
  const std::string report = onset::Describe(f, limits);
  std::printf("%s", report.c_str());
  EXPECT_EQ(f.silent, 0) << report;
  EXPECT_EQ(f.lost, 0) << report;
  EXPECT_EQ(f.told, 0) << report;
  EXPECT_EQ(f.press.size(), static_cast<std::size_t>(presses)) << report;
  EXPECT_EQ(f.repeat.size(), static_cast<std::size_t>(presses)) << report;
  EXPECT_EQ(heard::SpreadOf(f.press, limits.startMs).over, 0) << report;
  EXPECT_EQ(heard::SpreadOf(f.repeat, limits.startMs).over, 0) << report;
  // Every reading heard whole, from its beginning to its end, and none
  // into the next sentence.
  EXPECT_EQ(f.end.size(), static_cast<std::size_t>(2 * presses)) << report;
  EXPECT_EQ(f.clipped, 0) << report;
  EXPECT_EQ(f.cut, 0) << report;
  EXPECT_EQ(f.intoNext, 0) << report;
  EXPECT_TRUE(messages.empty()) << messages.front();
  ::testing::Test::RecordProperty(
      "onset_max_ms", static_cast<int>(std::max(heard::SpreadOf(f.press, 0).max, heard::SpreadOf(f.repeat, 0).max)));
  ::testing::Test::RecordProperty("end_shortest_ms", static_cast<int>(heard::SpreadOf(f.end, 0).min));
}

INSTANTIATE_TEST_SUITE_P(Engines, SoundOnset,
                         ::testing::Values(Case{false, onset::MediaKind::Audio}, Case{false, onset::MediaKind::Video},
                                           Case{true, onset::MediaKind::Audio}, Case{true, onset::MediaKind::Video}),
                         [](const auto &info) {
                           return std::string(info.param.backup ? "Backup" : "Default") +
                                  (info.param.kind == onset::MediaKind::Video ? "Video" : "Audio");
                         });

}  // namespace
}  // namespace programtest
