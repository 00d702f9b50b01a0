// Engine 2's volume heard at the PulseAudio null sink: the share of the
// file's amplitude, as on engine 1 (tests/hosts/mpv/sink_test.cpp).

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <QProcess>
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

// The lesson's MP3 of a tone, made by ffmpeg from `wav`, and its own level:
// the root mean square of its middle, as ffmpeg decodes it.
double EncodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3) {
  const auto run = [](const QStringList& args) { return QProcess::execute(QStringLiteral("ffmpeg"), args) == 0; };
  const QString in = QString::fromStdString(wav.string()), out = QString::fromStdString(mp3.string());
  if (!run({"-nostdin", "-y", "-loglevel", "error", "-i", in, "-c:a", "libmp3lame", "-b:a", "64k", out})) return 0;
  QProcess decode;
  decode.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", out, "-f", "s16le", "-"});
  if (!decode.waitForFinished(30000) || decode.exitCode() != 0) return 0;
  const QByteArray pcm = decode.readAllStandardOutput();
  std::vector<std::int16_t> samples(static_cast<std::size_t>(pcm.size()) / 2);
  std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
  return hosttest::Rms(samples.data() + samples.size() / 4, samples.size() / 2);
}

// A lesson at volume 100 is heard on each of the sink's two channels at its
// file's own level, mono or stereo, at either family of MP3 frames: the backend spreads a mono file over
// the two channels at -3 dB each, and a stereo one must not come out
// louder than its file.
TEST_F(MciVolume, ALessonAtVolume100IsHeardOnEachChannelAtItsFilesLevel) {
  REQUIRE_AUDIO_OUTPUT();
  qtmedia::QtMci mci;
  mci.setTimeFormat(0);
  struct Case {
    const char* name;
    int channels;
    int rate;  // 22050: the frames of MPEG-2, whose side information is laid out otherwise
  };
  for (const Case& c : {Case{"mono", 1, 44100}, Case{"mono-22k", 1, 22050}, Case{"stereo", 2, 44100}}) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    WriteTone(File("media/" + name + ".wav"), 3.0, 440.0, c.rate, c.channels);
    const double file = EncodeMp3(File("media/" + name + ".wav"), File("media/" + name + ".mp3"));
    ASSERT_GT(file, 0) << "ffmpeg could not make or decode the lesson's MP3";
    mci.setFileName(platform::FromUtf8("\\media\\" + name + ".mp3"));
    mci.Command(u"open");
    ASSERT_EQ(mci.Error(), 0) << platform::ToUtf8(mci.ErrorMessage());
    mci.setVolume(100);
    hosttest::SinkRecording ear(2);
    ASSERT_TRUE(ear.Running()) << "nothing came from the sink's monitor (parec and the null sink are needed)";
    mci.setFrom(500);
    mci.Command(u"play");
    ASSERT_TRUE(WaitFor([&] { return mci.Position() >= 1500; }, 3000));
    mci.Command(u"stop");
    Pump(300);  // the output's last samples reach the monitor
    const std::vector<std::int16_t> heard = ear.Finish();
    for (int channel : {0, 1}) {
      const double level = hosttest::HeardRms(hosttest::Channel(heard, channel, 2));
      ASSERT_GT(level, 0) << "channel " << channel << " heard nothing";
      const double db = hosttest::Db(level, file);
      std::printf("%s lesson, channel %d: heard at %+.2f dB against the file\n", name.c_str(), channel, db);
      EXPECT_NEAR(db, 0.0, 0.5) << "channel " << channel;
    }
    mci.Command(u"close");
  }
}

}  // namespace
}  // namespace qtmediatest
