// The capture device on the real input: the PulseAudio null sink's monitor,
// so it records whatever the default output plays.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <QElapsedTimer>

#include "fixture.h"
#include "qtmedia/qt_capture.h"
#include "qtmedia/qt_sounds.h"
#include "qtmedia/wav.h"

namespace qtmediatest {
namespace {

class CaptureTest : public ProgramFolderTest {
 protected:
  void TearDown() override {
    capture_.Close();
    ProgramFolderTest::TearDown();
  }
  std::optional<qtmedia::WavData> ReadWav(const std::string& relative) {
    std::ifstream in(File(relative), std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return qtmedia::ParseWav(bytes_);
  }
  // Records for `ms` of wall time.
  void RecordFor(int ms) {
    ASSERT_TRUE(capture_.Record());
    EXPECT_EQ(capture_.ModeWord(), u"recording");
    Pump(ms);
    capture_.Stop();
    EXPECT_EQ(capture_.ModeWord(), u"stopped");
  }

  qtmedia::QtCapture capture_;
  std::string bytes_;
};

struct Format {
  int bits, rate, channels;
};

void PrintTo(const Format& f, std::ostream* os) {
  *os << f.bits << " bits, " << f.rate << " Hz, " << f.channels << " channels";
}

class CaptureFormatTest : public CaptureTest, public ::testing::WithParamInterface<Format> {};

// About one second of wall time gives about one second of sound. The bounds
// are wide on purpose: the input hands over sound in 50 ms periods, the first
// arrives one period after the start and the last one still buffered at the
// stop is dropped, and a loaded test machine delays the event loop; what the
// test guards against is a recording that is empty, doubled or in the wrong
// unit (bytes for frames, the wrong rate in the header).
TEST_P(CaptureFormatTest, SavesAboutASecondAsAStandardWav) {
  REQUIRE_AUDIO_INPUT();
  const Format f = GetParam();
  ASSERT_TRUE(capture_.Open());
  ASSERT_TRUE(capture_.SetFormat(f.bits, f.rate, f.channels));
  RecordFor(1000);
  EXPECT_EQ(capture_.PositionMs(), capture_.LengthMs()) << "after a recording the position is its end";
  EXPECT_FALSE(capture_.Save(u"\\Voice\\take.wav")) << "a missing folder is a failure, not a crash";
  ASSERT_TRUE(capture_.Save(u"take.wav"));

  const auto wav = ReadWav("take.wav");
  ASSERT_TRUE(wav);
  EXPECT_EQ(qtmedia::BitsOf(wav->layout.kind), f.bits);
  EXPECT_EQ(wav->layout.rate, f.rate);
  EXPECT_EQ(wav->layout.channels, f.channels);
  EXPECT_EQ(bytes_.size(), 44u + wav->pcm.size() + (wav->pcm.size() & 1)) << "one header, one data chunk";
  const auto ms = qtmedia::BytesToMs(static_cast<std::int64_t>(wav->pcm.size()), wav->layout);
  EXPECT_GE(ms, 800);
  EXPECT_LE(ms, 1300);
  EXPECT_EQ(static_cast<std::int64_t>(wav->pcm.size()), capture_.LengthBytes());
  EXPECT_NEAR(static_cast<double>(ms), capture_.LengthMs(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureFormatTest,
                         ::testing::Values(Format{16, 44100, 1}, Format{8, 8000, 1}, Format{16, 22050, 2}),
                         [](const auto& info) {
                           const Format& f = info.param;
                           return "Bits" + std::to_string(f.bits) + "Rate" + std::to_string(f.rate) + "Ch" +
                                  std::to_string(f.channels);
                         });

// A little-endian field of the saved file's header.
std::uint32_t HeaderField(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

class CaptureConversionTest : public CaptureTest, public ::testing::WithParamInterface<qtmedia::PcmSpec> {};

// An input that will not record 16-bit mono at 22050 Hz hands over its own
// format, and the capture converts: the file is still the recorder's format
// throughout its header, and it lasts as long as the device recorded, not
// that again in silence (the length counted in the device's bytes, or the
// header's rate taken from the device). The null sink's monitor takes any
// format, so the device's is asked of it here.
TEST_P(CaptureConversionTest, TheConvertedFileLastsAsLongAsTheRecording) {
  REQUIRE_AUDIO_INPUT();
  const qtmedia::PcmSpec device = GetParam();
  ASSERT_TRUE(capture_.Open());
  capture_.setDeviceFormat(device);
  ASSERT_TRUE(capture_.Record());
  ASSERT_TRUE(capture_.Converting());
  QElapsedTimer held;
  held.start();
  Pump(1000);
  // What the device has handed over by now, in the recorder's milliseconds.
  const std::int32_t before = capture_.LengthMs();
  capture_.Stop();
  const auto wall = held.elapsed();
  ASSERT_TRUE(capture_.Save(u"take.wav"));

  const auto wav = ReadWav("take.wav");
  ASSERT_TRUE(wav);
  const qtmedia::PcmSpec recorder{qtmedia::SampleKind::S16, 1, 22050};
  EXPECT_EQ(wav->layout, recorder);
  EXPECT_EQ(HeaderField(bytes_, 4, 4), bytes_.size() - 8) << "RIFF size";
  EXPECT_EQ(HeaderField(bytes_, 28, 4), 44100u) << "bytes a second";
  EXPECT_EQ(HeaderField(bytes_, 32, 2), 2u) << "bytes a frame";
  EXPECT_EQ(HeaderField(bytes_, 40, 4), wav->pcm.size()) << "data size";
  EXPECT_EQ(bytes_.size(), 44u + wav->pcm.size() + (wav->pcm.size() & 1));
  const auto ms = qtmedia::BytesToMs(static_cast<std::int64_t>(wav->pcm.size()), recorder);
  EXPECT_EQ(ms, capture_.LengthMs());
  // The stop adds at most the device's last periods to what it had handed
  // over; the file is never longer than the time the recording ran (give or
  // take the device's first period).
  EXPECT_GE(ms, before);
  EXPECT_LE(ms, before + 150);
  EXPECT_LE(ms, wall + 20);
  EXPECT_GE(ms, 800);
}

INSTANTIATE_TEST_SUITE_P(DeviceFormats, CaptureConversionTest,
                         ::testing::Values(qtmedia::PcmSpec{qtmedia::SampleKind::F32, 2, 48000},
                                           qtmedia::PcmSpec{qtmedia::SampleKind::S16, 2, 44100},
                                           qtmedia::PcmSpec{qtmedia::SampleKind::S32, 2, 48000},
                                           qtmedia::PcmSpec{qtmedia::SampleKind::F32, 1, 44100},
                                           qtmedia::PcmSpec{qtmedia::SampleKind::S16, 1, 48000}),
                         [](const auto& info) {
                           const qtmedia::PcmSpec& f = info.param;
                           return "Bits" + std::to_string(qtmedia::BitsOf(f.kind)) +
                                  (f.kind == qtmedia::SampleKind::F32 ? "Float" : "") + "Rate" +
                                  std::to_string(f.rate) + "Ch" + std::to_string(f.channels);
                         });

// A recording that grows past what the capture may keep is dropped whole as
// soon as it does, in the capture's own format and while converting alike:
// nothing is left to play back or to save, and the next recording starts
// afresh.
TEST_F(CaptureTest, ARecordingTooLargeToKeepIsDroppedAndSaidSo) {
  REQUIRE_AUDIO_INPUT();
  using qtmedia::PcmSpec;
  using qtmedia::SampleKind;
  for (const PcmSpec device : {PcmSpec{SampleKind::S16, 1, 22050}, PcmSpec{SampleKind::F32, 2, 48000}}) {
    SCOPED_TRACE(device.rate);
    ASSERT_TRUE(capture_.Open());
    capture_.setDeviceFormat(device);
    capture_.setMaxBytes(8000);  // a fifth of a second at the most
    ASSERT_TRUE(capture_.Record());
    EXPECT_EQ(capture_.Converting(), device.rate != 22050);
    // The input's first periods come late on a loaded machine or a sink
    // that has just started; what counts is that the drop comes while the
    // recording still runs.
    EXPECT_TRUE(hosttest::WaitFor([&] { return capture_.Lost(); }, 5000)) << "dropped while the recording runs";
    EXPECT_EQ(capture_.ModeWord(), u"recording");
    EXPECT_EQ(capture_.LengthBytes(), 0);
    capture_.Stop();
    EXPECT_TRUE(capture_.Lost());
    EXPECT_EQ(capture_.LengthMs(), 0);
    EXPECT_FALSE(capture_.Save(u"take.wav"));

    capture_.setMaxBytes(qtmedia::QtCapture::kDefaultMaxBytes);
    ASSERT_TRUE(capture_.Record());
    EXPECT_FALSE(capture_.Lost()) << "the next recording starts afresh";
    hosttest::WaitFor([&] { return capture_.LengthBytes() > 16000; }, 5000);
    capture_.Stop();
    EXPECT_FALSE(capture_.Lost());
    EXPECT_GT(capture_.LengthMs(), 200);
    capture_.Close();
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(CaptureTest, RecordsWhatTheOutputPlays) {
  REQUIRE_AUDIO_INPUT();
  REQUIRE_AUDIO_OUTPUT();
  WriteTone(File("tone.wav"), 1.5);
  qtmedia::QtSounds sounds;
  ASSERT_TRUE(capture_.Open());
  ASSERT_TRUE(capture_.SetFormat(16, 44100, 1));
  ASSERT_TRUE(capture_.Record());
  sounds.Play(u"tone.wav");
  Pump(1000);
  capture_.Stop();
  const std::string& pcm = capture_.Pcm();
  int peak = 0;
  for (std::size_t i = 0; i + 1 < pcm.size(); i += 2) {
    const auto s = static_cast<std::int16_t>(static_cast<unsigned char>(pcm[i]) | (pcm[i + 1] << 8));
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  EXPECT_GT(peak, 4000) << "the tone (peak 12000) should be in the recording";
}

TEST_F(CaptureTest, RecordingAppendsAndPlaysBackFromAPosition) {
  REQUIRE_AUDIO_INPUT();
  REQUIRE_AUDIO_OUTPUT();
  EXPECT_EQ(capture_.ModeWord(), u"not ready");
  EXPECT_FALSE(capture_.Record()) << "nothing is open";
  ASSERT_TRUE(capture_.Open());
  EXPECT_EQ(capture_.ModeWord(), u"stopped");
  RecordFor(400);
  const std::int32_t first = capture_.LengthMs();
  RecordFor(400);
  const std::int32_t both = capture_.LengthMs();
  EXPECT_GT(both, first + 200) << "a second recording appends";

  int ended = 0;
  capture_.PlaybackEnded = [&] { ++ended; };
  const std::int32_t from = both - 300;
  ASSERT_TRUE(capture_.Play(from));
  EXPECT_EQ(capture_.ModeWord(), u"playing");
  EXPECT_GE(capture_.PositionMs(), from);
  ASSERT_TRUE(WaitFor([&] { return ended > 0; }, 2000)) << "the end of play-back is announced";
  Pump(100);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(capture_.ModeWord(), u"stopped");
  EXPECT_EQ(capture_.PositionMs(), both);

  // Stop in the middle holds the position; nothing is announced.
  ASSERT_TRUE(capture_.Play(0));
  Pump(250);
  capture_.Stop();
  EXPECT_GT(capture_.PositionMs(), 0);
  EXPECT_LT(capture_.PositionMs(), both);
  Pump(100);
  EXPECT_EQ(ended, 1);

  // From the end nothing sounds, and the play is over at once.
  ASSERT_TRUE(capture_.Play(both));
  ASSERT_TRUE(WaitFor([&] { return ended == 2; }, 500));
  EXPECT_FALSE(capture_.Play(-1));

  capture_.Close();
  EXPECT_EQ(capture_.ModeWord(), u"not ready");
  EXPECT_EQ(capture_.LengthBytes(), 0);
}

TEST(CaptureFormat, AcceptsOnlyTheFormatsOfTheRecorder) {
  struct Case {
    int bits, rate, channels;
    bool ok;
  };
  const Case cases[] = {
      {8, 8000, 1, true},    {16, 48000, 2, true}, {16, 11025, 1, true}, {12, 8000, 1, false},
      {24, 44100, 1, false}, {16, 7999, 1, false}, {16, 48001, 1, false}, {16, 8000, 0, false},
      {16, 8000, 3, false},
  };
  for (const Case& c : cases) {
    qtmedia::QtCapture capture;
    EXPECT_EQ(capture.SetFormat(c.bits, c.rate, c.channels), c.ok) << c.bits << " bits, " << c.rate << " Hz, "
                                                                 << c.channels << " channels";
    if (c.ok) {
      EXPECT_EQ(capture.BitsPerSample(), c.bits);
      EXPECT_EQ(capture.SamplesPerSec(), c.rate);
      EXPECT_EQ(capture.Channels(), c.channels);
    } else {
      EXPECT_EQ(capture.BitsPerSample(), 16) << "a refused format changes nothing";
    }
  }
}

TEST_F(CaptureTest, KeepsOneFormatPerCapture) {
  REQUIRE_AUDIO_INPUT();
  ASSERT_TRUE(capture_.Open());
  ASSERT_TRUE(capture_.SetFormat(16, 22050, 1));
  RecordFor(200);
  EXPECT_FALSE(capture_.SetFormat(8, 8000, 1)) << "the capture already holds 16-bit sound";
  EXPECT_TRUE(capture_.SetFormat(16, 22050, 1));
  ASSERT_TRUE(capture_.Open());  // a new, empty capture
  EXPECT_EQ(capture_.LengthMs(), 0);
  EXPECT_TRUE(capture_.SetFormat(8, 8000, 1));
}

}  // namespace
}  // namespace qtmediatest
