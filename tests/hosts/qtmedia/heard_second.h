#pragma once
// What the null sink's monitor hears of a lesson on engine 2: its media
// open, played from 0.5 s to 1.5 s and stopped, as the learner's sentence
// would be.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "../sink_recording.h"
#include "fixture.h"
#include "qtmedia/qt_mci.h"

namespace qtmediatest {

// Both channels, interleaved; empty, with the failure told, when the sink's
// monitor gave nothing or the play never got that far.
inline std::vector<std::int16_t> HeardSecondOf(qtmedia::QtMci& mci) {
  hosttest::SinkRecording ear(2);
  if (!ear.Running()) {
    ADD_FAILURE() << "nothing came from the sink's monitor (parec and the null sink are needed)";
    return {};
  }
  mci.setFrom(500);
  mci.Command(u"play");
  const bool played = WaitFor([&] { return mci.Position() >= 1500; }, 3000);
  mci.Command(u"stop");
  Pump(300);  // the output's last samples reach the monitor
  std::vector<std::int16_t> heard = ear.Finish();
  if (!played) {
    ADD_FAILURE() << "the play never reached 1.5 s";
    return {};
  }
  return heard;
}

}  // namespace qtmediatest
