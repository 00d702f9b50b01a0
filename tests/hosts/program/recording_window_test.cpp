// The learner's voice recording on sentence study, on a real X server with
// the default audio devices (the PulseAudio null sink of
// scripts/start-pulse.sh, whose monitor is the default input): the buttons
// pressed as a learner presses them while the sentence plays, the recording
// played back, and the program folder looked at for anything written.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>

#include <filesystem>
#include <map>
#include <utility>

#include "platform/media/mci_device.h"
#include "window_fixture.h"

namespace programtest {
namespace {

using hosttest::WaitFor;
using platform::media::MciMode;

// Every file under `folder`, with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> FilesUnder(
    const std::string& folder) {
  std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
  return files;
}

using RecordingWindow = ProgramWindow;

// The first engine keeps the recording in memory: play-back gives all of
// it, not that and as long again of silence, while nothing is written in the
// program folder, neither at the stop nor at play-back. The sentence plays
// meanwhile, as it does when a learner records over it.
TEST_F(RecordingWindow, ARecordingPlaysBackWholeWithoutAFileInTheProgramFolder) {
  if (QMediaDevices::defaultAudioInput().isNull()) GTEST_SKIP() << "no audio input: source scripts/start-pulse.sh";
  ASSERT_EQ(w->ModeIndex, 2);
  w->RecordMode = 1;
  auto& rd = w->reading;
  const std::filesystem::path library = LibraryFolder();
  std::filesystem::remove(library / "Recorder.wav");  // whatever an earlier build left there
  const auto before = FilesUnder(library.string());

  w->engine.VoiceSetPosition();
  w->engine.VoicePlay();
  Click(rd.RecordCommand);
  ASSERT_TRUE(rd.RecordStopCommand.Visible());
  QElapsedTimer held;
  held.start();
  Pump(3000);
  Click(rd.RecordStopCommand);
  const double recorded = held.elapsed() / 1000.0;
  Pump(500);
  ASSERT_TRUE(rd.RecordCommand.Visible());
  ASSERT_TRUE(rd.UserVoiceCommand.Enabled());
  const platform::media::MciDevice* device = w->voiceRecording.MMControl1();
  ASSERT_NE(device, nullptr);
  const double length = device->Length() / 1000.0;
  EXPECT_NEAR(length, recorded, 0.4) << "the recording lasts " << length << " s after " << recorded
                                     << " s of recording";

  Click(rd.UserVoiceCommand);
  QElapsedTimer played;
  played.start();
  EXPECT_EQ(device->Mode(), MciMode::Playing);
  EXPECT_TRUE(WaitFor([&] { return device->Mode() != MciMode::Playing; }, static_cast<int>(length * 1000) + 3000))
      << "the play-back does not end";
  const double heard = played.elapsed() / 1000.0;
  EXPECT_GT(heard, length - 0.4) << "the play-back ended " << heard << " s into a recording of " << length << " s";
  EXPECT_LT(heard, length + 1.5);
  EXPECT_EQ(device->Position(), device->Length()) << "played to its end";

  EXPECT_EQ(FilesUnder(library.string()), before) << "a file of the program folder was written";
  EXPECT_FALSE(std::filesystem::exists(library / "Recorder.wav"));
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
