#pragma once
// A main window with an audio lesson or a video lesson open, on either
// engine, for the screen-switching tests.
#include "../lesson/open_fixture.h"
#include "sim/sim_media.h"

namespace modes::testing {

using platform::Str;

class ScreensFixture : public lesson::testing::OpenFixture {
 protected:
  static constexpr int kVideoRow = 3, kAudioRow = 21;

  // Lesson 1 of a course with video or without, five sentences.
  void OpenLesson(bool video, int mode = 2) {
    const int row = video ? kVideoRow : kAudioRow;
    Write(1, lesson::testing::Numbered(5), row);
    w->ModeIndex = mode;
    Open(1, 1, row);
  }
  void UseBackupEngine() {
    w->engineChoice.Option3.setValue(true);
    w->engine.VoiceOpen();
  }
  Screens& sc() { return w->screens; }
  sim::SimMci* Mci() { return static_cast<sim::SimMci*>(w->engine.MMControl2()); }
  bool MarkerOn(int tab) {
    return sc().ActiveTabImage().Left() == sc().TabImage[tab].Left() &&
           sc().ModeShape[18].Left() == sc().TabImage[tab].Left() - 30 * w->DpiRatio;
  }
  bool Playing() { return w->engine.MainPlayer()->playState() == platform::media::PlayState::Playing; }
};

}  // namespace modes::testing
