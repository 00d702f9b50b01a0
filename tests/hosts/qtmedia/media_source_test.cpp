// What the backend is given to read for a media file, told by the file's
// bytes and not its name: a mono WAV as a stereo WAV with each sample twice,
// MPEG audio of layer II as a WAV that names it, and anything else as it is.
// The views' bytes are judged against files written here, read whole and
// in pieces.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <gtest/gtest.h>

#include "qtmedia/media_source.h"

namespace qtmediatest {
namespace {

std::string Le(std::uint32_t v, int width) {
  std::string out;
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

std::string Noise(std::uint32_t seed, std::size_t count) {
  std::mt19937 bits(seed);
  std::string out(count, '\0');
  for (char& c : out) c = static_cast<char>(bits());
  return out;
}

// The source the device would give the backend for `bytes`, read whole.
class Source {
 public:
  Source(const std::string& bytes, const QString& name, bool spreadsMono = true)
      : bytes_(QByteArray::fromStdString(bytes)) {
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    source_ = qtmedia::SourceFor(&buffer_, name, spreadsMono);
  }
  QIODevice* view() const { return source_.view.get(); }
  QString name() const { return source_.name; }
  std::string Read(qint64 from, qint64 count) const {
    if (!view()->seek(from)) return {};
    return view()->read(count).toStdString();
  }
  std::string Whole() const { return Read(0, view()->size()); }

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  qtmedia::BackendSource source_;
};

// Reads split at every place of `splits` give what one whole read gives.
void ExpectSplitReadsAsWhole(const Source& s, const std::vector<qint64>& splits) {
  const std::string whole = s.Whole();
  for (qint64 split : splits) {
    if (split <= 0 || split >= static_cast<qint64>(whole.size())) continue;
    EXPECT_EQ(s.Read(0, split) + s.Read(split, static_cast<qint64>(whole.size()) - split), whole)
        << "split at " << split;
  }
}

struct MonoWav {
  const char* name;
  int tag;          // the format named in the file
  bool extensible;  // named in an extensible header's subformat
  int bytesPerSample;
  std::string before;     // chunks between the format and the samples
  std::uint32_t claimed;  // what the data chunk says it holds; 0: what it holds
  std::string after;      // a chunk after the samples
};

void PrintTo(const MonoWav& c, std::ostream* os) { *os << c.name; }

class MonoWavTest : public ::testing::TestWithParam<MonoWav> {};

// A mono WAV of any sample kind, whatever chunks lie around its samples and
// whatever its data chunk claims, is given as a stereo WAV of the same
// samples, each twice; the file ends with its last whole sample.
TEST_P(MonoWavTest, IsGivenAsStereoWithEachSampleTwice) {
  const MonoWav& c = GetParam();
  constexpr int kRate = 22050;
  const std::string samples = Noise(5, 999);  // not a whole number of 2- or 4-byte samples
  std::string fmt = Le(c.extensible ? 0xFFFE : static_cast<std::uint32_t>(c.tag), 2) + Le(1, 2) + Le(kRate, 4) +
                    Le(kRate * c.bytesPerSample, 4) + Le(static_cast<std::uint32_t>(c.bytesPerSample), 2) +
                    Le(static_cast<std::uint32_t>(8 * c.bytesPerSample), 2);
  if (c.extensible) {
    fmt += Le(22, 2) + Le(static_cast<std::uint32_t>(8 * c.bytesPerSample), 2) + Le(4, 4) +
           Le(static_cast<std::uint32_t>(c.tag), 2) +
           std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  const std::string file = "RIFF" + Le(0, 4) + "WAVE" + "fmt " + Le(static_cast<std::uint32_t>(fmt.size()), 4) + fmt +
                           c.before + "data" + Le(c.claimed, 4) + samples + c.after;
  const Source s(file, QStringLiteral("/Word/a/apple.wav"));
  ASSERT_NE(s.view(), nullptr);
  EXPECT_TRUE(s.name().endsWith(QStringLiteral(".wav")));

  std::size_t held = c.after.empty() ? samples.size() : samples.size() + c.after.size();
  if (c.claimed != 0) held = std::min<std::size_t>(held, c.claimed);
  held -= held % static_cast<std::size_t>(c.bytesPerSample);
  std::string doubled;
  const std::string there = (samples + c.after).substr(0, held);
  for (std::size_t i = 0; i < held; i += static_cast<std::size_t>(c.bytesPerSample)) {
    doubled += there.substr(i, static_cast<std::size_t>(c.bytesPerSample));
    doubled += there.substr(i, static_cast<std::size_t>(c.bytesPerSample));
  }
  const int b = c.bytesPerSample;
  const std::string expected = "RIFF" + Le(static_cast<std::uint32_t>(36 + doubled.size()), 4) + "WAVEfmt " +
                               Le(16, 4) + Le(static_cast<std::uint32_t>(c.tag), 2) + Le(2, 2) + Le(kRate, 4) +
                               Le(static_cast<std::uint32_t>(kRate * 2 * b), 4) +
                               Le(static_cast<std::uint32_t>(2 * b), 2) + Le(static_cast<std::uint32_t>(8 * b), 2) +
                               "data" + Le(static_cast<std::uint32_t>(doubled.size()), 4) + doubled;
  EXPECT_EQ(s.Whole(), expected);
  std::vector<qint64> splits;
  for (qint64 i = 1; i < 60; ++i) splits.push_back(i);
  for (qint64 i = 44; i < 44 + 4 * b + 2; ++i) splits.push_back(i + 301);
  ExpectSplitReadsAsWhole(s, splits);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonoWavTest,
                         ::testing::Values(MonoWav{"Pcm16", 1, false, 2, "", 999, ""},
                                           MonoWav{"Pcm8AmongOtherChunks", 1, false, 1,
                                                   "LIST" + Le(3, 4) + "abc" + std::string(1, '\0'), 999,
                                                   "id3 " + Le(4, 4) + "tags"},
                                           MonoWav{"Pcm24Extensible", 1, true, 3, "", 999, ""},
                                           MonoWav{"Float32ClaimingMoreThanThere", 3, false, 4, "", 5000, ""},
                                           MonoWav{"ALawWrittenWithoutItsLength", 6, false, 1, "", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// MPEG-1 layer II frames, mono, 44.1 kHz, 64 kbit/s, padded as an encoder
// pads them.
std::string LayerTwoFrames(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const bool padded = i % 3 == 0;
    std::string frame = std::string("\xFF\xFD", 2) + static_cast<char>(0x40 | (padded ? 2 : 0)) + '\xC4';
    frame += Noise(static_cast<std::uint32_t>(i), static_cast<std::size_t>(208 + (padded ? 1 : 0) - 4));
    out += frame;
  }
  return out;
}

// A layer II lesson named .mp3, tags at either end, is given as a WAV whose
// format names MPEG audio (its channels, rate and bytes a second those of
// the frames) and whose samples are the frames, the tags left out.
TEST(BackendSource, LayerTwoIsGivenAsAWavThatNamesIt) {
  const std::string id3v2 = std::string("ID3\x03\x00\x00\x00\x00\x01\x00", 10) + std::string(128, 'p');
  const std::string frames = LayerTwoFrames(40);
  const Source s(id3v2 + frames + "TAG" + std::string(125, 't'), QStringLiteral("/Sound/c/1.mp3"));
  ASSERT_NE(s.view(), nullptr);
  EXPECT_EQ(s.name(), QStringLiteral("/Sound/c/1.mp3.wav"));
  const std::string expected = "RIFF" + Le(static_cast<std::uint32_t>(36 + frames.size()), 4) + "WAVEfmt " + Le(16, 4) +
                               Le(0x50, 2) + Le(1, 2) + Le(44100, 4) + Le(64000 / 8, 4) + Le(1, 2) + Le(0, 2) + "data" +
                               Le(static_cast<std::uint32_t>(frames.size()), 4) + frames;
  EXPECT_EQ(s.Whole(), expected);
  ExpectSplitReadsAsWhole(s, {1, 20, 43, 44, 45, 46, 47, 48, 252, 253, 254, 255});
}

// What is not mono sound the backend would spread, or is of no kind told
// here, goes to the backend as it is; MPEG audio and WAV under a name that
// says what they are.
TEST(BackendSource, WhatNeedsNoViewIsGivenAsItIs) {
  std::string stereoMp3;
  for (int i = 0; i < 20; ++i) stereoMp3 += std::string("\xFF\xFB\x50\x04", 4) + Noise(7, 204);
  std::string monoMp3;
  for (int i = 0; i < 20; ++i) monoMp3 += std::string("\xFF\xFB\x50\xC4", 4) + Noise(7, 204);
  const std::string stereoWav = "RIFF" + Le(0, 4) + "WAVEfmt " + Le(16, 4) + Le(1, 2) + Le(2, 2) + Le(8000, 4) +
                                Le(32000, 4) + Le(4, 2) + Le(16, 2) + "data" + Le(8, 4) + Noise(3, 8);
  struct Case {
    const char* what;
    std::string bytes;
    bool spreadsMono;
    QString name;  // what the backend is told
  };
  const Case cases[] = {
      {"stereo MPEG audio named .wav", stereoMp3, true, QStringLiteral("/m/1.wav.mp3")},
      {"mono MPEG audio on an output that takes it whole", monoMp3, false, QStringLiteral("/m/1.mp3")},
      {"a stereo WAV named .mp3", stereoWav, true, QStringLiteral("/m/1.mp3.wav")},
      {"random bytes", Noise(1, 20000), true, QStringLiteral("/m/1.mp3")},
      {"random bytes after a frame header", std::string("\xFF\xFB\x90\xC4", 4) + Noise(7, 30000), true,
       QStringLiteral("/m/1.mp3")},
      {"words", "these are words, not sound\n", true, QStringLiteral("/m/1.mp3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = c.name.left(c.name.indexOf(QLatin1Char('.')) + 4);
    const Source s(c.bytes, path, c.spreadsMono);
    EXPECT_EQ(s.view(), nullptr);
    EXPECT_EQ(s.name(), c.name);
  }
}

}  // namespace
}  // namespace qtmediatest
