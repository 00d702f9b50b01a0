#pragma once
// A main window on the simulated host with a lesson's media open in the
// default engine and a current sentence, as opening a lesson and showing a
// sentence leave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <stdlib.h>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/ui/controls.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "playback/find.h"
#include "scratch_folder.h"
#include "sim/sim_host.h"

namespace playback::testing {

using platform::Str;
using platform::media::PlayState;

inline Str RowName(int row) { return Str(lesson::BuiltInBooks()[static_cast<size_t>(row - 1)].name); }

class PlaybackFixture : public ::testing::Test {
 protected:
  static constexpr double kMediaSeconds = 60;
  const Str kMedia = u"\\Sound\\lesson.mp3";

  void SetUp() override {
    // A program folder of the test's own, for the files a test puts there.
    root_ = sample::MakeScratchFolder("playback-test");
    previous_ = platform::sys::AppPath();
    platform::sys::SetAppPath(platform::FromUtf8(root_.string()));
    w = std::make_unique<app::MainWindow>();
    w->Form1.Load();  // the window's timers run
    host.setMediaLength(kMedia, kMediaSeconds);
    w->CurrentBook = RowName(3);
    w->CurrentLesson = 1;
    w->lessons.SenCountLabel.setCaption(u"5");
    w->CurrentSenIndex = 1;
    OpenMedia();
    Sentence(1.0, 1.5);
  }
  void TearDown() override {
    w.reset();
    platform::sys::SetAppPath(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // An empty file at `relative` below the program folder ("\Word\...").
  void Touch(const Str& relative) const {
    const std::filesystem::path file = platform::sys::ResolvePath(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "";
  }

  // Opens the lesson media in the active engine.
  void OpenMedia() {
    w->MediaFile = kMedia;
    w->engine.VoiceSet();
    w->engine.VoiceOpen();
    host.advance(0);
  }
  // The current sentence, in seconds; the backup engine counts milliseconds.
  void Sentence(double start, double end) {
    const double unit = w->engine.BackupEngine() ? 1000 : 1;
    w->S1 = start * unit;
    w->S2 = end * unit;
    w->repeat.ApplyIntervalCodes();
  }
  platform::media::MediaPlayer& Main() const { return *w->engine.MainPlayer(); }
  platform::media::MediaPlayer& Preview() const { return *w->engine.PreviewPlayer(); }
  bool Playing() const { return Main().playState() == PlayState::Playing; }
  platform::ui::Button& AB() const { return *find::Find<platform::ui::Button>(w->Form1, u"ABReadCommand"); }
  // Times (ms) at which the main player started playing, from `since` on.
  std::vector<std::int64_t> PlayStarts() const { return starts_; }
  void RecordPlayStarts() {
    Main().PlayStateChange = [this](int state) {
      if (state == static_cast<int>(PlayState::Playing)) starts_.push_back(host.now());
    };
  }

  // Sentence study reads the sentence 1.0..1.5 s `count` times, 10 ms apart,
  // from now, with the play starts recorded.
  void StartStudyReadings(int count) {
    w->ModeIndex = 2;
    w->SenReadCount = count;
    w->Timer3Interval = 10;
    Sentence(1.0, 1.5);
    RecordPlayStarts();
    w->repeat.SenPlaySound();
  }

  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w;

 private:
  std::vector<std::int64_t> starts_;
  std::filesystem::path root_;
  Str previous_;
};

}  // namespace playback::testing
