// The lift of mono MPEG audio frames (layer III), as the backend reads the
// lesson through the view the device gives it: each frame's global gains
// two steps up wherever the frame lies, on files of every shape a lesson
// comes in, and the same bytes however the reads fall.
//
// The files are written here, frame by frame, with the side information of
// each frame laid out bit by bit and random bytes for the audio data (0xFF
// among them): each file is written twice, once as it is and once as the
// lift must make it, with the same random bytes.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <gtest/gtest.h>

#include "qtmedia/media_source.h"
#include "qtmedia/mono_lift.h"

namespace qtmediatest {
namespace {

// The bit rates of layer III, kbit/s: MPEG-1, then MPEG-2 and 2.5.
constexpr int kMpeg1Kbps[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kLsfKbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

enum Version { kMpeg25 = 0, kMpeg2 = 2, kMpeg1 = 3 };

struct FrameSpec {
  Version version = kMpeg1;
  int sampleIndex = 0;  // 44.1 kHz in MPEG-1
  int rateIndex = 5;    // 64 kbit/s in MPEG-1; 0: free format
  int freeLength = 0;   // free format: the bytes of a frame without padding
  bool crc = false;
  bool stereo = false;
  bool encoderTag = false;  // an "Info" frame, which holds no sound
};

int SampleRate(const FrameSpec& f) {
  static constexpr int kRates[4][3] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  return kRates[f.version][f.sampleIndex];
}

int FrameBytes(const FrameSpec& f, bool padding) {
  if (f.rateIndex == 0) return f.freeLength + (padding ? 1 : 0);
  const bool lsf = f.version != kMpeg1;
  const int kbps = (lsf ? kLsfKbps : kMpeg1Kbps)[f.rateIndex];
  return (lsf ? 72000 : 144000) * kbps / SampleRate(f) + (padding ? 1 : 0);
}

class BitWriter {
 public:
  void Put(unsigned value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (bit_ / 8 >= static_cast<int>(bytes_.size())) bytes_.push_back('\0');
      if ((value >> i) & 1U) bytes_[static_cast<std::size_t>(bit_ / 8)] |= static_cast<char>(0x80 >> (bit_ % 8));
      ++bit_;
    }
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  int bit_ = 0;
};

std::uint16_t Crc16(const std::string& bytes) {
  std::uint16_t crc = 0xFFFF;
  for (char c : bytes) {
    for (int i = 7; i >= 0; --i) {
      const bool top = ((crc >> 15) ^ ((static_cast<unsigned char>(c) >> i) & 1U)) != 0;
      crc = static_cast<std::uint16_t>(crc << 1);
      if (top) crc ^= 0x8005;
    }
  }
  return crc;
}

// A file written twice: as it is, and as the lift must make it.
class TwoFiles {
 public:
  void Raw(const std::string& bytes) {
    plain += bytes;
    lifted += bytes;
  }
  // A frame with these global gains (one a granule); `liftable` says
  // whether the lift must raise them.
  void Frame(const FrameSpec& f, std::vector<unsigned> gains, bool padding, bool liftable) {
    frameStarts.push_back(static_cast<std::int64_t>(plain.size()));
    const std::uint32_t seed = static_cast<std::uint32_t>(frameStarts.size());
    const std::string a = FrameBytesWith(f, gains, padding, seed);
    if (liftable) {
      for (unsigned& g : gains) g = g <= 253 ? g + 2 : g;
    }
    const std::string b = FrameBytesWith(f, gains, padding, seed);
    plain += a;
    lifted += b;
  }
  // `count` sound frames from the first gains on, every third padded.
  void Frames(const FrameSpec& f, int count, bool liftable, unsigned firstGain = 120) {
    const bool lsf = f.version != kMpeg1;
    for (int i = 0; i < count; ++i) {
      const unsigned g = (firstGain + 7 * static_cast<unsigned>(i)) % 256;
      Frame(f, lsf ? std::vector<unsigned>{g} : std::vector<unsigned>{g, (g + 3) % 256}, i % 3 == 0, liftable);
    }
  }

  std::string plain, lifted;
  std::vector<std::int64_t> frameStarts;

 private:
  static std::string FrameBytesWith(const FrameSpec& f, const std::vector<unsigned>& gains, bool padding,
                                    std::uint32_t seed) {
    std::mt19937 random(seed);
    const auto any = [&random](int bits) { return static_cast<unsigned>(random()) & ((1U << bits) - 1); };
    std::string header(4, '\0');
    header[0] = '\xFF';
    header[1] = static_cast<char>(0xE0 | (f.version << 3) | (1 << 1) | (f.crc ? 0 : 1));  // layer III
    header[2] = static_cast<char>((f.rateIndex << 4) | (f.sampleIndex << 2) | (padding ? 2 : 0));
    header[3] = static_cast<char>(((f.stereo ? 0 : 3) << 6) | 0x04);  // original
    const bool lsf = f.version != kMpeg1;
    BitWriter side;
    const int channels = f.stereo ? 2 : 1;
    side.Put(any(lsf ? 8 : 9), lsf ? 8 : 9);                     // main_data_begin
    side.Put(0, lsf ? (f.stereo ? 2 : 1) : (f.stereo ? 3 : 5));  // private bits
    if (!lsf) side.Put(any(4 * channels), 4 * channels);         // scfsi
    for (std::size_t gr = 0; gr < (lsf ? 1u : 2u); ++gr) {
      for (int ch = 0; ch < channels; ++ch) {
        side.Put(any(12), 12);  // part2_3_length
        side.Put(any(9), 9);    // big_values
        side.Put(gains[std::min(gr, gains.size() - 1)], 8);
        side.Put(any(lsf ? 9 : 4), lsf ? 9 : 4);  // scalefac_compress
        side.Put(0, 1);                           // no window switching
        side.Put(any(15), 15);                    // table_select
        side.Put(any(7), 7);                      // region counts
        side.Put(any(lsf ? 2 : 3), lsf ? 2 : 3);  // preflag (MPEG-1), scalefac_scale, count1table_select
      }
    }
    std::string frame = header;
    if (f.crc) {
      const std::uint16_t crc = Crc16(header.substr(2, 2) + side.bytes());
      frame += static_cast<char>(crc >> 8);
      frame += static_cast<char>(crc & 0xFF);
    }
    frame += side.bytes();
    if (f.encoderTag) frame += "Info";
    const int length = FrameBytes(f, padding);
    while (static_cast<int>(frame.size()) < length) frame += static_cast<char>(random() % 7 == 0 ? 0xFF : random());
    frame.resize(static_cast<std::size_t>(length));
    return frame;
  }
};

// An ID3v2 tag of `body` bytes whose body holds what looks like frames of
// MPEG audio (a picture's bytes may), and zeros past it.
std::string Id3v2(int body) {
  std::string tag = "ID3\x03";
  tag += '\0';
  tag += '\0';  // no flags
  tag += static_cast<char>((body >> 21) & 0x7F);
  tag += static_cast<char>((body >> 14) & 0x7F);
  tag += static_cast<char>((body >> 7) & 0x7F);
  tag += static_cast<char>(body & 0x7F);
  std::string inside = "APIC";
  while (static_cast<int>(inside.size()) + 4 < body)
    inside += std::string("\xFF\xFB\x50\xC4", 4) + std::string(52, 'x');
  inside.resize(static_cast<std::size_t>(body) - 40);
  inside += std::string(40, '\0');  // padding
  return tag + inside;
}

std::string Id3v1() { return "TAG" + std::string(125, 'z'); }

// Forty frames of one kind.
TwoFiles Uniform(const FrameSpec& frames) {
  TwoFiles f;
  f.Frames(frames, 40, true);
  return f;
}

struct LiftCase {
  const char* name;
  TwoFiles (*make)();
};

void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.name; }

std::vector<LiftCase> LiftCases() {
  return {
      {"Plain",
       [] {
         TwoFiles f;
         FrameSpec info;
         info.encoderTag = true;
         f.Frame(info, {150, 150}, false, false);
         f.Frames(FrameSpec{}, 30, true);
         // The top of the scale: 253 goes up to 255, 254 and 255 stay.
         f.Frame(FrameSpec{}, {253, 254}, false, true);
         f.Frame(FrameSpec{}, {255, 0}, true, true);
         f.Frames(FrameSpec{}, 5, true);
         return f;
       }},
      // Files of one kind of frame from start to end.
      {"CrcProtected", [] { return Uniform({.crc = true}); }},
      {"Mpeg2", [] { return Uniform({.version = kMpeg2, .rateIndex = 8}); }},  // 64 kbit/s at 22.05 kHz
      {"Mpeg25Protected",
       [] { return Uniform({.version = kMpeg25, .rateIndex = 4, .crc = true}); }},  // 32 kbit/s at 11.025 kHz
      {"FreeFormat", [] { return Uniform({.sampleIndex = 1, .rateIndex = 0, .freeLength = 300}); }},  // 48 kHz
      {"TagsAtTheHeadAndTheEnd",
       [] {
         TwoFiles f;
         f.Raw(Id3v2(3000));
         f.Frames(FrameSpec{}, 30, true);
         f.Raw("APETAGEX" + std::string(56, 'a'));
         f.Raw(Id3v1());
         return f;
       }},
      {"Damaged",
       [] {
         TwoFiles f;
         f.Frames(FrameSpec{}, 20, true);
         // A frame whose first hundred bytes were written over: its header
         // is gone, and the chain of frames breaks there.
         std::mt19937 noise(99);
         std::string junk(100, '\0');
         for (char& c : junk) c = static_cast<char>(noise());
         f.frameStarts.push_back(static_cast<std::int64_t>(f.plain.size()));
         f.Raw(junk);
         f.Raw(std::string(FrameBytes(FrameSpec{}, false) - 100, 'q'));
         f.Frames(FrameSpec{}, 20, true);
         // A frame cut short: the next one starts in its middle.
         TwoFiles cut;
         cut.Frames(FrameSpec{}, 1, true);
         f.frameStarts.push_back(static_cast<std::int64_t>(f.plain.size()));
         f.plain += cut.plain.substr(0, 150);
         f.lifted += cut.lifted.substr(0, 150);
         f.Frames(FrameSpec{}, 20, true, 30);
         return f;
       }},
      {"Joined",
       [] {
         // Three files one after the other: a lesson with its encoder's
         // frame, another tagged at its head at another bit rate, and a
         // stereo one, which is not lifted.
         TwoFiles f;
         FrameSpec info;
         info.encoderTag = true;
         f.Frame(info, {150, 150}, false, false);
         f.Frames(FrameSpec{}, 20, true);
         f.Raw(Id3v2(500));
         f.Frame(info, {150, 150}, false, false);
         FrameSpec faster;
         faster.rateIndex = 9;  // 128 kbit/s
         f.Frames(faster, 20, true, 60);
         FrameSpec stereo;
         stereo.stereo = true;
         f.Frames(stereo, 10, false);
         f.Frames(FrameSpec{}, 10, true, 200);
         return f;
       }},
  };
}

// The lift as the backend reads it: the view the device gives the backend
// for the file.
class LiftedRead {
 public:
  explicit LiftedRead(const std::string& bytes) : bytes_(QByteArray::fromStdString(bytes)) {
    buffer_.setBuffer(&bytes_);
    buffer_.open(QIODevice::ReadOnly);
    source_ = qtmedia::SourceFor(&buffer_, QStringLiteral("/lesson/1.mp3"), true);
  }
  QIODevice* view() { return source_.view.get(); }
  std::string Read(qint64 from, qint64 count) {
    if (!view()->seek(from)) return {};
    return view()->read(count).toStdString();
  }

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  qtmedia::BackendSource source_;
};

class MonoLiftTest : public ::testing::TestWithParam<LiftCase> {};

// One whole read of the view is the file with every mono sound frame
// lifted: gains two steps up, checksums anew, every other byte as it was.
TEST_P(MonoLiftTest, AWholeReadLiftsEverySoundFrame) {
  const TwoFiles f = GetParam().make();
  ASSERT_NE(f.plain, f.lifted) << "nothing to lift in the case";
  LiftedRead read(f.plain);
  ASSERT_NE(read.view(), nullptr) << "the file was not told as mono MPEG audio";
  EXPECT_EQ(read.view()->size(), static_cast<qint64>(f.plain.size()));
  const std::string whole = read.Read(0, static_cast<qint64>(f.plain.size()));
  ASSERT_EQ(whole.size(), f.lifted.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] != f.lifted[i]) {
      ADD_FAILURE() << "byte " << i << " is " << int(static_cast<unsigned char>(whole[i])) << ", not "
                    << int(static_cast<unsigned char>(f.lifted[i])) << " (plain "
                    << int(static_cast<unsigned char>(f.plain[i])) << ")";
      break;
    }
  }
}

// Two reads split anywhere near a frame's start, the header or the side
// information cut in two, give what one whole read gives; so do reads of a
// byte each over the first frames, and reads that go back.
TEST_P(MonoLiftTest, ReadsSplitAnywhereLiftAsOneWholeRead) {
  const TwoFiles f = GetParam().make();
  LiftedRead read(f.plain);
  ASSERT_NE(read.view(), nullptr);
  const auto size = static_cast<qint64>(f.plain.size());
  for (std::int64_t start : f.frameStarts) {
    for (std::int64_t split = start - 2; split <= start + 26; ++split) {
      if (split <= 0 || split >= size) continue;
      const std::string two = read.Read(0, split) + read.Read(split, size - split);
      ASSERT_EQ(two, f.lifted) << "split at " << split << ", " << split - start << " bytes into a frame";
    }
  }
  std::string bytewise;
  for (qint64 i = 0; i < std::min<qint64>(size, 2000); ++i) bytewise += read.Read(i, 1);
  EXPECT_EQ(bytewise, f.lifted.substr(0, bytewise.size()));
  std::string backwards(static_cast<std::size_t>(size), '\0');
  for (qint64 end = size; end > 0; end -= 37) {
    const qint64 from = std::max<qint64>(0, end - 37);
    const std::string part = read.Read(from, end - from);
    ASSERT_EQ(static_cast<qint64>(part.size()), end - from);
    backwards.replace(static_cast<std::size_t>(from), part.size(), part);
  }
  EXPECT_EQ(backwards, f.lifted);
}

INSTANTIATE_TEST_SUITE_P(Files, MonoLiftTest, ::testing::ValuesIn(LiftCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A file another program cuts while the backend reads it: its size read
// by the view before the read, then again once the view reads, far smaller.
// The read gives what the file holds there (nothing), and ends no program.
TEST(MonoLift, AFileCutWhileTheViewReadsItGivesNothingPastItsEnd) {
  TwoFiles f;
  f.Frames(FrameSpec{}, 60, true);
  QByteArray bytes = QByteArray::fromStdString(f.plain);
  struct Cutting : QBuffer {
    mutable int looks = 0;
    qint64 size() const override { return ++looks > 1 ? 10 : QBuffer::size(); }
  } file;
  file.setBuffer(&bytes);
  file.open(QIODevice::ReadOnly);
  const qtmedia::mpeg::Window head{f.plain, 0, static_cast<std::int64_t>(f.plain.size())};
  const auto stream = qtmedia::mpeg::StreamAt(head, 0);
  ASSERT_TRUE(stream);
  qtmedia::LiftedMpegAudio view(&file, *stream);
  ASSERT_TRUE(view.seek(8000));
  file.looks = 0;  // the view looks at the size before its read, which looks again
  EXPECT_TRUE(view.read(1000).isEmpty());
}

}  // namespace
}  // namespace qtmediatest
