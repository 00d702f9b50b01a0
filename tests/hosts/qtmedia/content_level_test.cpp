// Engine 2 heard at the PulseAudio null sink against each kind of file it
// plays: lessons of MPEG audio of layers II and III and of WAV, whatever
// their names say, word sounds, and the sound of a video lesson. Each
// channel of the sink is judged against the file's own level, as ffmpeg
// decodes it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include "../sink_recording.h"
#include "fixture.h"
#include "qtmedia/qt_mci.h"

namespace qtmediatest {
namespace {

using platform::media::MciNotify;

bool Ffmpeg(const QStringList& args) {
  QStringList all = {"-nostdin", "-y", "-loglevel", "error"};
  all += args;
  return QProcess::execute(QStringLiteral("ffmpeg"), all) == 0;
}

// The level of each of the file's `channels` channels: the root mean
// square of its middle half, as ffmpeg decodes it; empty when it cannot.
std::vector<double> FileLevels(const std::filesystem::path& file, int channels) {
  QProcess decode;
  decode.start(QStringLiteral("ffmpeg"), {"-nostdin", "-loglevel", "error", "-i", QString::fromStdString(file.string()),
                                          "-vn", "-f", "s16le", "-"});
  if (!decode.waitForFinished(30000) || decode.exitCode() != 0) return {};
  const QByteArray pcm = decode.readAllStandardOutput();
  std::vector<std::int16_t> samples(static_cast<std::size_t>(pcm.size()) / 2);
  std::memcpy(samples.data(), pcm.constData(), samples.size() * 2);
  std::vector<double> levels;
  for (int c = 0; c < channels; ++c) {
    const std::vector<std::int16_t> one = hosttest::Channel(samples, c, channels);
    levels.push_back(hosttest::Rms(one.data() + one.size() / 4, one.size() / 2));
  }
  return levels;
}

// What the sink's two channels heard, against the file's channels (a mono
// file's one channel for both), in decibels.
std::vector<double> HeardDbs(const std::vector<std::int16_t>& heard, const std::vector<double>& file) {
  std::vector<double> dbs;
  for (int channel : {0, 1}) {
    const double level = hosttest::HeardRms(hosttest::Channel(heard, channel, 2));
    const double reference = file[std::min<std::size_t>(static_cast<std::size_t>(channel), file.size() - 1)];
    dbs.push_back(level > 0 ? hosttest::Db(level, reference) : -200);
  }
  return dbs;
}

struct Lesson {
  const char* name;
  const char* file;  // its name in the program folder: its ending need not say what it holds
  int channels;
  QStringList encode;  // ffmpeg's output options for the tone; none: the tone's WAV itself
  double level;        // heard against the file, in dB
};

void PrintTo(const Lesson& c, std::ostream* os) { *os << c.name; }

class ContentLevelTest : public ProgramFolderTest, public ::testing::WithParamInterface<Lesson> {};

// A lesson at volume 100 is heard on each channel at its file's own level,
// whatever its name says it holds; never louder. The backend cannot be
// given a mono layer II file or a video's mono sound but as it spreads it,
// 3 dB under its file on each channel (README.md says so).
TEST_P(ContentLevelTest, IsHeardOnEachChannelAtItsFilesLevel) {
  REQUIRE_AUDIO_OUTPUT();
  const Lesson& c = GetParam();
  const std::filesystem::path tone = File("tone.wav"), lesson = File(std::string("media/") + c.file);
  WriteTone(tone, 3.0, 440.0, 44100, c.channels);
  std::filesystem::create_directories(lesson.parent_path());
  if (c.encode.isEmpty()) {
    std::filesystem::copy_file(tone, lesson);
  } else {
    QStringList args = {"-i", QString::fromStdString(tone.string())};
    ASSERT_TRUE(Ffmpeg(args + c.encode + QStringList{QString::fromStdString(lesson.string())}))
        << "ffmpeg could not make the lesson";
  }
  const std::vector<double> file = FileLevels(lesson, c.channels);
  ASSERT_EQ(file.size(), static_cast<std::size_t>(c.channels)) << "ffmpeg could not decode the lesson";

  qtmedia::QtMci mci;
  mci.setTimeFormat(0);
  mci.setFileName(platform::FromUtf8(std::string("\\media\\") + c.file));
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
  const std::vector<double> dbs = HeardDbs(ear.Finish(), file);
  for (int channel : {0, 1}) {
    std::printf("%s, channel %d: heard at %+.2f dB against the file\n", c.name, channel, dbs[channel]);
    EXPECT_NEAR(dbs[channel], c.level, 0.5) << "channel " << channel;
  }
  mci.Command(u"close");
}

const QStringList kVideo = {"-f",        "lavfi", "-i",    "color=c=blue:s=160x120:r=10",
                            "-map",      "1:v",   "-map",  "0:a",
                            "-shortest", "-c:v",  "wmv2",  "-b:v",
                            "300k",      "-c:a",  "wmav2", "-b:a",
                            "64k",       "-f",    "asf"};

INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentLevelTest,
    ::testing::Values(
        Lesson{"LayerTwoStereoNamedMp3", "1.mp3", 2, {"-c:a", "mp2", "-b:a", "192k", "-f", "mp2"}, 0.0},
        Lesson{"LayerTwoMonoNamedMp3", "2.mp3", 1, {"-c:a", "mp2", "-b:a", "64k", "-f", "mp2"}, -3.01},
        Lesson{"LayerThreeMonoNamedMp2", "3.mp2", 1, {"-c:a", "libmp3lame", "-b:a", "64k", "-f", "mp3"}, 0.0},
        Lesson{"WavMonoNamedMp3", "4.mp3", 1, {}, 0.0}, Lesson{"VideoWithMonoSound", "5.wmv", 1, kVideo, -3.01}),
    [](const auto& info) { return std::string(info.param.name); });

// A word sound (a mono WAV, as the look-up plays it: the device closed,
// given the word's file, opened and played from its start) is heard at its
// file's level on each channel, its volume the share of the file's
// amplitude, and its end is told once.
class WordSound : public ProgramFolderTest {};

TEST_F(WordSound, IsHeardAtItsFilesLevelOnEachChannelAndItsEndIsTold) {
  REQUIRE_AUDIO_OUTPUT();
  WriteTone(File("Word/a/apple.wav"), 1.0, 440.0, 22050, 1);
  const std::vector<double> file = FileLevels(File("Word/a/apple.wav"), 1);
  ASSERT_EQ(file.size(), 1u) << "ffmpeg could not decode the word";
  qtmedia::QtMci word;
  word.setTimeFormat(0);
  word.setNotify(true);
  std::vector<MciNotify> done;
  word.Done = [&done](MciNotify n) { done.push_back(n); };
  for (int volume : {100, 50}) {
    SCOPED_TRACE(volume);
    done.clear();
    hosttest::SinkRecording ear(2);
    ASSERT_TRUE(ear.Running()) << "nothing came from the sink's monitor (parec and the null sink are needed)";
    word.Command(u"close");
    word.setFileName(u"\\Word\\a\\apple.wav");
    word.Command(u"open");
    ASSERT_EQ(word.Error(), 0) << platform::ToUtf8(word.ErrorMessage());
    EXPECT_EQ(word.Length(), 1000);
    word.setVolume(volume);
    word.Command(u"play");
    ASSERT_TRUE(WaitFor([&] { return !done.empty(); }, 4000)) << "the word's end was not told";
    Pump(300);
    EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Successful});
    EXPECT_GE(word.Position(), 950);
    const std::vector<double> dbs = HeardDbs(ear.Finish(), file);
    for (int channel : {0, 1}) {
      std::printf("word sound at volume %d, channel %d: heard at %+.2f dB against the file\n", volume, channel,
                  dbs[channel]);
      EXPECT_NEAR(dbs[channel], 20 * std::log10(volume / 100.0), 0.5) << "channel " << channel;
    }
  }
}

}  // namespace
}  // namespace qtmediatest
