// Engine 2's volume heard at the PulseAudio null sink: the share of the
// file's amplitude, as on engine 1 (tests/hosts/mpv/sink_test.cpp).

#include <gtest/gtest.h>

#include "../sink_recording.h"
#include "fixture.h"
#include "qtmedia/qt_mci.h"

namespace qtmediatest {
namespace {

using platform::media::MciMode;

class MciVolume : public ProgramFolderTest {};

// A second of a tone at each volume, from the sink's monitor, against the
// tone's file: 100 as loud as the file, 50 half as loud (-6 dB), 0 silent.
// The tone is stereo, as the sink: the backend mixes a mono file into two
// channels at -3 dB each, whatever the volume.
TEST_F(MciVolume, EachVolumeIsHeardAsItsShareOfTheFilesAmplitude) {
  REQUIRE_AUDIO_OUTPUT();
  WriteTone(File("media/tone.wav"), 3.0, 440.0, 44100, 2);
  const double file = hosttest::WavRms(File("media/tone.wav").string());
  ASSERT_GT(file, 0);
  qtmedia::QtMci mci;
  mci.setTimeFormat(0);
  mci.setFileName(u"\\media\\tone.wav");
  mci.Command(u"open");
  ASSERT_EQ(mci.Error(), 0) << platform::ToUtf8(mci.ErrorMessage());
  for (int volume : {100, 70, 50, 30, 0}) {
    SCOPED_TRACE(volume);
    mci.setVolume(volume);
    hosttest::SinkRecording ear;
    ASSERT_TRUE(ear.Running()) << "nothing came from the sink's monitor (parec and the null sink are needed)";
    mci.setFrom(500);
    mci.Command(u"play");
    ASSERT_TRUE(WaitFor([&] { return mci.Position() >= 1500; }, 3000));
    mci.Command(u"stop");
    Pump(300);  // the output's last samples reach the monitor
    const double heard = hosttest::HeardRms(ear.Finish());
    hosttest::ExpectHeardAsShare(heard, file, volume);
  }
  mci.Command(u"close");
}

}  // namespace
}  // namespace qtmediatest
