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

// A second of a tone at a volume, from the sink's monitor, each of its two
// channels against the tone's file: 100 as loud as the file, 50 half as loud
// (-6 dB), 0 silent. A stereo WAV at every volume; and lessons' MP3s at 100,
// mono or stereo, at either family of MP3 frames: the backend spreads a mono
// file over the two channels at -3 dB each, and a stereo one must not come
// out louder than its file.
TEST_F(MciVolume, EachVolumeIsHeardOnEachChannelAsItsShareOfTheFilesAmplitude) {
  REQUIRE_AUDIO_OUTPUT();
  struct Case {
    const char* name;
    bool mp3;
    int channels;
    int rate;  // 22050: the frames of MPEG-2, whose side information is laid out otherwise
    int volume;
  };
  const Case cases[] = {
      {"stereo-wav", false, 2, 44100, 100}, {"stereo-wav", false, 2, 44100, 70}, {"stereo-wav", false, 2, 44100, 50},
      {"stereo-wav", false, 2, 44100, 30},  {"stereo-wav", false, 2, 44100, 0},  {"mono", true, 1, 44100, 100},
      {"mono-22k", true, 1, 22050, 100},    {"stereo", true, 2, 44100, 100},
  };
  qtmedia::QtMci mci;
  mci.setTimeFormat(0);
  std::string open;  // the file the player has open
  double file = 0;   // its level
  for (const Case& c : cases) {
    const std::string name = c.name;
    SCOPED_TRACE(name + " at " + std::to_string(c.volume));
    if (name != open) {
      if (!open.empty()) mci.Command(u"close");
      const auto wav = File("media/" + name + ".wav");
      WriteTone(wav, 3.0, 440.0, c.rate, c.channels);
      file = c.mp3 ? EncodeMp3(wav, File("media/" + name + ".mp3")) : hosttest::WavRms(wav.string());
      ASSERT_GT(file, 0) << "ffmpeg could not make or decode the lesson's MP3";
      mci.setFileName(platform::FromUtf8("\\media\\" + name + (c.mp3 ? ".mp3" : ".wav")));
      mci.Command(u"open");
      ASSERT_EQ(mci.Error(), 0) << platform::ToUtf8(mci.ErrorMessage());
      open = name;
    }
    mci.setVolume(c.volume);
    hosttest::SinkRecording ear(2);
    ASSERT_TRUE(ear.Running()) << "nothing came from the sink's monitor (parec and the null sink are needed)";
    mci.setFrom(500);
    mci.Command(u"play");
    ASSERT_TRUE(WaitFor([&] { return mci.Position() >= 1500; }, 3000));
    mci.Command(u"stop");
    Pump(300);  // the output's last samples reach the monitor
    const std::vector<std::int16_t> heard = ear.Finish();
    for (int channel : {0, 1}) {
      SCOPED_TRACE("channel " + std::to_string(channel));
      std::printf("%s, channel %d:\n", c.name, channel);
      hosttest::ExpectHeardAsShare(hosttest::HeardRms(hosttest::Channel(heard, channel, 2)), file, c.volume);
    }
  }
  mci.Command(u"close");
}

}  // namespace
}  // namespace qtmediatest
