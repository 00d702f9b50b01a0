// The learner's voice recording on sentence study, on a real X server with
// the default audio devices (the PulseAudio null sink of
// scripts/start-pulse.sh, whose monitor is the default input): the buttons
// pressed as a learner presses them while the sentence plays, and the file
// the first recording engine leaves behind measured.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "window_fixture.h"

namespace programtest {
namespace {

// Seconds of sound in a PCM WAV file: the "data" chunk's size over the
// "fmt " chunk's bytes a second; a negative value when the file is not one.
double WavSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return -1;
  std::uint32_t bytesPerSec = 0, dataSize = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "fmt ") == 0 && at + 20 <= bytes.size()) std::memcpy(&bytesPerSec, bytes.data() + at + 16, 4);
    if (bytes.compare(at, 4, "data") == 0) dataSize = size;
    at += 8 + size + (size & 1);
  }
  return bytesPerSec == 0 ? -1 : static_cast<double>(dataSize) / bytesPerSec;
}

using RecordingWindow = ProgramWindow;

// Recorder.wav holds what was recorded between the two presses, not that
// and as long again of silence: the sentence plays meanwhile, as it does
// when a learner records over it.
TEST_F(RecordingWindow, RecorderWavLastsAsLongAsTheRecording) {
  if (QMediaDevices::defaultAudioInput().isNull()) GTEST_SKIP() << "no audio input: source scripts/start-pulse.sh";
  ASSERT_EQ(w->ModeIndex, 2);
  w->RecordMode = 1;
  auto& rd = w->reading;
  const std::string wav = LibraryFolder() + "/Recorder.wav";
  std::filesystem::remove(wav);

  w->engine.VoiceSetPosition();
  w->engine.VoicePlay();
  Click(rd.RecordCommand);
  ASSERT_TRUE(rd.RecordStopCommand.Visible());
  QElapsedTimer held;
  held.start();
  Pump(3000);
  Click(rd.RecordStopCommand);
  const double recorded = held.elapsed() / 1000.0;
  Pump(1500);

  ASSERT_TRUE(rd.RecordCommand.Visible());
  const double seconds = WavSeconds(wav);
  EXPECT_NEAR(seconds, recorded, 0.4) << "Recorder.wav lasts " << seconds << " s after " << recorded
                                     << " s of recording";
  EXPECT_TRUE(rd.UserVoiceCommand.Enabled());
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
