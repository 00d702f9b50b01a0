#pragma once
// What reaches the PulseAudio null sink of scripts/start-pulse.sh, recorded
// from its monitor with parec while the test runs the event loop, and how
// loud it was against the file that was played: judged by what is heard,
// not by the volume a player says it has.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace hosttest {

inline constexpr int kSinkRate = 44100;

class SinkRecording {
 public:
  // Starts recording the sink's monitor: 16 bits, 44.1 kHz, mono (the
  // sink's two channels mixed) or, asked for 2, each channel on its own,
  // interleaved.
  explicit SinkRecording(int channels = 1) {
    parec_.start(QStringLiteral("parec"), {QStringLiteral("--device=tawei_null.monitor"),
                                          QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                          QStringLiteral("--channels=%1").arg(channels),
                                          QStringLiteral("--latency-msec=20"), QStringLiteral("--raw")});
  }
  ~SinkRecording() { Finish(); }
  SinkRecording(const SinkRecording&) = delete;
  SinkRecording& operator=(const SinkRecording&) = delete;

  // Whether the recorder runs and delivers (waits up to two seconds).
  bool Running() {
    if (!parec_.waitForStarted(2000)) return false;
    if (parec_.bytesAvailable() == 0 && !parec_.waitForReadyRead(2000)) return false;
    bytes_ += parec_.readAllStandardOutput();
    return true;
  }

  // Ends the recording and gives all it heard.
  std::vector<std::int16_t> Finish() {
    if (parec_.state() != QProcess::NotRunning) {
      bytes_ += parec_.readAllStandardOutput();
      parec_.terminate();
      parec_.waitForFinished(3000);
      bytes_ += parec_.readAllStandardOutput();
    }
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes_.size()) / 2);
    std::memcpy(samples.data(), bytes_.constData(), samples.size() * 2);  // little-endian host
    return samples;
  }

 private:
  QProcess parec_;
  QByteArray bytes_;
};

inline double Rms(const std::int16_t* samples, std::size_t count) {
  if (count == 0) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// The level of the sound in a recording: the root mean square of its
// steady middle, from a tenth of a second after its first to a tenth before
// its last sample louder than `floor` (the ramps of the output's start and
// end left out); 0 when nothing as long was heard.
inline double HeardRms(const std::vector<std::int16_t>& samples, int floor = 200) {
  const auto loud = [floor](std::int16_t v) { return std::abs(static_cast<int>(v)) > floor; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  const std::ptrdiff_t margin = kSinkRate / 10;
  if (first == samples.end() || last - first <= 3 * margin) return 0;
  return Rms(&*(first + margin), static_cast<std::size_t>(last - first - 2 * margin));
}

// One channel of interleaved samples.
inline std::vector<std::int16_t> Channel(const std::vector<std::int16_t>& interleaved, int channel, int channels) {
  std::vector<std::int16_t> out;
  for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size(); i += static_cast<std::size_t>(channels))
    out.push_back(interleaved[i]);
  return out;
}

// The root mean square of the samples of a mono 16-bit PCM WAV file with
// the plain 44-byte header (the tests' own tones).
inline double WavRms(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.size() <= 44) return 0;
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return Rms(samples.data(), samples.size());
}

// Decibels of `rms` against `reference`.
inline double Db(double rms, double reference) { return 20 * std::log10(rms / reference); }

// The level `heard` at a player's `volume` is that share of the amplitude
// of the file, whose level is `file`: 50 half as loud (-6 dB), within half
// a decibel; nothing at 0. Prints the figure.
inline void ExpectHeardAsShare(double heard, double file, int volume) {
  if (volume == 0) {
    EXPECT_EQ(heard, 0) << "sound heard at volume 0";
    return;
  }
  const double db = Db(heard, file);
  const double expected = 20 * std::log10(volume / 100.0);
  std::printf("volume %3d: heard at %+.2f dB against the file (the share gives %+.2f dB)\n", volume, db, expected);
  EXPECT_NEAR(db, expected, 0.5);
}

// Stalls the sink: it takes no more sound from its streams, so a player's
// output stands still with sound queued, until it is resumed. False when
// pactl could not do it.
inline bool SuspendSink(bool suspended) {
  return QProcess::execute(QStringLiteral("pactl"),
                           {QStringLiteral("suspend-sink"), QStringLiteral("tawei_null"),
                            suspended ? QStringLiteral("1") : QStringLiteral("0")}) == 0;
}

}  // namespace hosttest
