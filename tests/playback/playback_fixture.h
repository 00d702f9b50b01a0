#pragma once
// A main window on the simulated host with a lesson's media open in the
// default engine and a current sentence, as opening a lesson and showing a
// sentence leave them.
#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "platform/ui/controls.h"
#include "playback/find.h"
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
  void TearDown() override { w.reset(); }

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

  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w;

 private:
  std::vector<std::int64_t> starts_;
};

}  // namespace playback::testing
