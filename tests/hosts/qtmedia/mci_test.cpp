// Engine 2 on the real Qt Multimedia backend, playing to the PulseAudio null
// sink: opening (truthfully), playing from a start point, holding the
// position on stop and pause, completion notices, speed, video placement and
// the WaveAudio recorder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QProcess>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>

#include "../undecodable_media.h"
#include "fixture.h"
#include "platform/ui/controls.h"
#include "qtmedia/qt_capture.h"
#include "qtmedia/qt_mci.h"
#include "qtmedia/stall_watch.h"
#include "qtmedia/wav.h"

namespace qtmediatest {
namespace {

using platform::media::MciMode;
using platform::media::MciNotify;

// Silent MPEG-1 Layer III frames, mono, 44.1 kHz: `low` frames at 32 kbit/s
// then `high` at 320 kbit/s, with no table of frames. Each frame is 1152
// samples; its side information and data are all zero, which decodes to
// silence.
void WriteSilentMpegAudio(const std::filesystem::path& path, int low, int high) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  const auto frames = [&out](int count, unsigned char bitRateIndex, std::size_t bytes) {
    std::string frame(bytes, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';  // MPEG-1, Layer III, no CRC
    frame[2] = static_cast<char>(bitRateIndex << 4);  // 44.1 kHz, no padding
    frame[3] = '\xC4';  // mono, original
    for (int i = 0; i < count; ++i) out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
  };
  frames(low, 1, 104);    // 144 * 32000 / 44100
  frames(high, 14, 1044); // 144 * 320000 / 44100
}

class MciTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    mci_.Done = [this](MciNotify n) { done_.push_back(n); };
    mci_.setTimeFormat(0);
  }
  void TearDown() override {
    mci_.Command(u"close");
    ProgramFolderTest::TearDown();
  }
  // Opens a tone of `seconds` written into the program folder.
  void OpenTone(double seconds) {
    WriteTone(File("media/tone.wav"), seconds);
    mci_.setFileName(u"\\media\\tone.wav");
    mci_.Command(u"open");
    ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
    ASSERT_EQ(mci_.Mode(), MciMode::Stopped);
  }

  qtmedia::QtMci mci_;
  std::vector<MciNotify> done_;
};

// The program's sentence loop: start at a point, poll every 10 ms, halt once
// the position passes the sentence end, then read where the media stands.
// What is compared: the last position read before the halting command (the
// one past 2000 ms) with the positions read right after it and 300 ms later;
// both lie within 60 ms of it. A plain "play" then goes on from there.
struct HaltCase {
  const char16_t* start;  // "from": From, then play; "seek": From, seek, plain play
  const char16_t* halt;   // "stop" or "pause"
  MciMode mode;
};

void PrintTo(const HaltCase& c, std::ostream* os) {
  *os << platform::ToUtf8(c.start) << " then " << platform::ToUtf8(c.halt);
}

class MciHaltTest : public MciTest, public ::testing::WithParamInterface<HaltCase> {};

TEST_P(MciHaltTest, HoldsThePositionWhereItHalted) {
  REQUIRE_AUDIO_OUTPUT();
  const HaltCase c = GetParam();
  OpenTone(5.0);
  EXPECT_EQ(mci_.Length(), 5000);

  mci_.setFrom(1000);
  if (platform::Str(c.start) == u"seek") {
    mci_.Command(u"seek");
    EXPECT_NEAR(mci_.Position(), 1000, 5);
  }
  mci_.Command(u"play");
  ASSERT_EQ(mci_.Error(), 0);
  EXPECT_EQ(mci_.Mode(), MciMode::Playing);
  const std::int32_t first = mci_.Position();
  EXPECT_GE(first, 990) << "play started before its start point";
  EXPECT_LT(first, 1200) << "play did not start at its start point";

  std::int32_t last = 0;
  ASSERT_TRUE(WaitFor([&] {
    last = mci_.Position();
    return last > 2000;
  }, 4000)) << "the position never passed 2000 ms; it stands at " << last;
  mci_.Command(c.halt);
  EXPECT_EQ(mci_.Error(), 0);
  EXPECT_EQ(mci_.Mode(), c.mode);
  const std::int32_t right = mci_.Position();
  Pump(300);
  const std::int32_t later = mci_.Position();
  EXPECT_LE(std::abs(right - last), 60) << "halted past 2000 ms at " << last << ", read " << right;
  EXPECT_LE(std::abs(later - last), 60) << "halted at " << last << ", 300 ms later it reads " << later;

  // A plain play goes on from the position, not from the start point or 0.
  mci_.Command(u"play");
  Pump(300);
  const std::int32_t resumed = mci_.Position();
  EXPECT_GT(resumed, later);
  EXPECT_LT(resumed, later + 800);
}

INSTANTIATE_TEST_SUITE_P(Cases, MciHaltTest,
                         ::testing::Values(HaltCase{u"from", u"stop", MciMode::Stopped},
                                           HaltCase{u"from", u"pause", MciMode::Paused},
                                           HaltCase{u"seek", u"stop", MciMode::Stopped}),
                         [](const auto& info) {
                           return platform::ToUtf8(info.param.start) + "_" + platform::ToUtf8(info.param.halt);
                         });

struct OpenFailure {
  const char* label;
  const char* name;
  std::optional<std::string> contents;  // nothing: the file does not exist
  int error;
};

void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.label; }

// Every file the device cannot play, the backend's word aside: the FFmpeg
// backend takes random bytes for an MP3 without an error, and plays nothing.
std::vector<OpenFailure> OpenFailures() {
  std::vector<OpenFailure> cases = {
      {"Missing", "missing.wav", std::nullopt, platform::media::mcierr::FileNotFound},
      {"Unreadable", "notes.mp3", "these are words, not sound\n", platform::media::mcierr::InvalidFile},
  };
  for (const hosttest::UndecodableMedia& m : hosttest::UndecodableMediaCases())
    cases.push_back({m.name, "lesson.mp3", m.bytes, platform::media::mcierr::InvalidFile});
  // MPEG audio in free format (no bit rate in its headers), which the
  // backend has no reader for: silent frames, mono, 48 kHz.
  std::string frame(300, '\0');
  frame.replace(0, 4, "\xFF\xFB\x04\xC4", 4);
  std::string free;
  for (int i = 0; i < 200; ++i) free += frame;
  cases.push_back({"FreeFormatMpegAudio", "lesson.mp3", free, platform::media::mcierr::InvalidFile});
  return cases;
}

class MciOpenFailureTest : public MciTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(MciOpenFailureTest, SetsErrorAndStaysClosed) {
  const OpenFailure& c = GetParam();
  if (c.contents) hosttest::WriteBytes(File(c.name), *c.contents);
  mci_.setFileName(platform::FromUtf8(c.name));
  QElapsedTimer clock;
  clock.start();
  mci_.Command(u"open");
  EXPECT_LT(clock.elapsed(), 2500) << "open must answer within its bound";
  EXPECT_EQ(mci_.Error(), c.error);
  EXPECT_FALSE(mci_.ErrorMessage().empty());
  EXPECT_EQ(mci_.Mode(), MciMode::NotOpen);
  EXPECT_EQ(mci_.Position(), 0);
  EXPECT_EQ(mci_.Length(), 0);

  mci_.setNotify(true);
  mci_.Command(u"play");
  EXPECT_NE(mci_.Error(), 0) << "play with nothing open";
  Pump(100);
  EXPECT_TRUE(done_.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MciOpenFailureTest, ::testing::ValuesIn(OpenFailures()),
                         [](const auto& info) { return std::string(info.param.label); });

// What the device judges a file by costs a file that plays little: a tone
// opens in well under the bound, each time (the time is printed).
TEST_F(MciTest, AFileThatPlaysOpensQuickly) {
  WriteTone(File("media/tone.wav"), 2.0);
  WriteSilentMpegAudio(File("media/silence.mp3"), 40, 0);
  for (const char16_t* file : {u"\\media\\tone.wav", u"\\media\\silence.mp3"}) {
    mci_.setFileName(file);
    qint64 slowest = 0;
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer clock;
      clock.start();
      mci_.Command(u"open");
      slowest = std::max(slowest, clock.elapsed());
      ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
      EXPECT_GT(mci_.Length(), 0);
    }
    std::printf("%s opens in %lld ms at most\n", platform::ToUtf8(file).c_str(), static_cast<long long>(slowest));
    EXPECT_LT(slowest, 1000);
  }
}

// Whatever refused the last file, the backend's word on it included, the
// next file opens: a lesson that plays after one that did not.
TEST_F(MciTest, OpensAgainAfterAFailedOpen) {
  for (const OpenFailure& c : OpenFailures()) {
    SCOPED_TRACE(c.label);
    if (c.contents) hosttest::WriteBytes(File(c.name), *c.contents);
    mci_.setFileName(platform::FromUtf8(c.name));
    mci_.Command(u"open");
    ASSERT_EQ(mci_.Error(), c.error);
    OpenTone(1.0);
    EXPECT_EQ(mci_.Length(), 1000);
  }
}

// The program folder's media may be named in Chinese (the courses' own
// folders are): such a file opens and sounds like any other.
TEST_F(MciTest, OpensAndPlaysAFileWithAChineseName) {
  REQUIRE_AUDIO_OUTPUT();
  std::filesystem::create_directories(File("课文"));
  WriteTone(File("课文/第一课.wav"), 2.0);
  mci_.setFileName(u"\\课文\\第一课.wav");
  mci_.Command(u"open");
  ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
  EXPECT_EQ(mci_.Length(), 2000);
  mci_.setFrom(500);
  mci_.Command(u"play");
  EXPECT_TRUE(WaitFor([&] { return mci_.Position() > 800; }, 3000)) << "stands at " << mci_.Position();
}

// The backend moves its figure in steps of about 100 ms; the program's
// 10 ms poll must see a sentence's end when it comes, so the position read
// while playing moves between the backend's steps, and never goes back.
// Judged by the share of the time the position was seen standing still
// (from the first to the last poll that read one value): a figure that
// moved only in the backend's steps would stand still nearly all the time,
// while a machine busy with other work only makes a step late now and then.
TEST_F(MciTest, ThePositionWhilePlayingMovesWithTheClock) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(3.0);
  mci_.setFrom(1000);
  mci_.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return mci_.Position() > 1100; }, 3000));
  QElapsedTimer clock;
  clock.start();
  std::int32_t last = mci_.Position();
  qint64 stillFrom = 0, stillSeen = 0, still = 0;
  while (clock.elapsed() < 800) {
    Pump(5);
    const qint64 at = clock.elapsed();
    const std::int32_t now = mci_.Position();
    EXPECT_GE(now, last - 15) << "the position went back";
    if (now == last) {
      stillSeen = at;
    } else {
      still += stillSeen - stillFrom;
      stillFrom = stillSeen = at;
      last = now;
    }
  }
  still += stillSeen - stillFrom;
  EXPECT_LT(still, clock.elapsed() / 2) << "the position stood still for " << still << " of " << clock.elapsed()
                                        << " ms while playing";
}

// The backend's figure counts the sound it has handed to the output, up
// to a tenth of a second ahead of the sound at the start of a play; the
// position the program reads never runs ahead of the time the play has had,
// or a sentence would be stopped before its end is heard. The figure is set
// ahead here behind the device's back.
TEST_F(MciTest, ThePositionNeverRunsAheadOfThePlaysTime) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(4.0);
  mci_.setFrom(1000);
  QElapsedTimer clock;
  clock.start();
  mci_.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return mci_.Position() > 1100; }, 3000));
  mci_.BackendPlayer()->setPosition(2500);
  std::int32_t ahead = -1000;
  while (clock.elapsed() < 700) {
    Pump(5);
    ahead = std::max<std::int32_t>(ahead, mci_.Position() - 1000 - static_cast<std::int32_t>(clock.elapsed()));
  }
  EXPECT_LE(ahead, 5) << "the position ran " << ahead << " ms ahead of the time since the play";
  EXPECT_GT(mci_.Position(), 1300) << "the play did not move on";
}

// The output plays on for up to a tenth of a second after a stop; a play
// that comes at once (a sentence read again with no pause) starts the
// backend once that sound has ended, or its position would count the old
// sound as its own. The device plays meanwhile, at the position it holds.
TEST_F(MciTest, APlayRightAfterAStopWaitsForTheStopsSoundToEnd) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(5.0);
  mci_.setFrom(1000);
  mci_.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return mci_.Position() > 1500; }, 3000));
  mci_.Command(u"stop");
  mci_.setFrom(1000);
  mci_.Command(u"play");
  EXPECT_EQ(mci_.Mode(), MciMode::Playing);
  Pump(60);
  EXPECT_NE(mci_.BackendPlayer()->playbackState(), QMediaPlayer::PlayingState)
      << "the backend started while the stop's sound still played";
  EXPECT_EQ(mci_.Position(), 1000);
  EXPECT_TRUE(WaitFor([&] { return mci_.BackendPlayer()->playbackState() == QMediaPlayer::PlayingState; }, 300))
      << "the play never started";
  ASSERT_TRUE(WaitFor([&] { return mci_.Position() > 1200; }, 1000)) << "the play never moved on";

  // A play long after its stop starts the backend at once.
  mci_.Command(u"stop");
  Pump(300);
  mci_.setFrom(1000);
  mci_.Command(u"play");
  EXPECT_EQ(mci_.BackendPlayer()->playbackState(), QMediaPlayer::PlayingState);
}

TEST_F(MciTest, NotifiesSuccessOnceAtTheEnd) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(0.5);
  mci_.setNotify(true);
  mci_.setFrom(0);
  mci_.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 3000)) << "no Done at the end of the media";
  Pump(300);
  EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Successful});
  EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
  EXPECT_GE(mci_.Position(), 450) << "the position stays at the end";

  // A plain play at the end plays nothing and is done at once.
  mci_.Command(u"play");
  EXPECT_EQ(mci_.Error(), 0);
  ASSERT_TRUE(WaitFor([&] { return done_.size() == 2; }, 1000));
  EXPECT_EQ(done_.back(), MciNotify::Successful);
  EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
}

// The media file is cut while it plays, to 1.5 s of its tone: the sound
// stops well short of the media's length. The play has failed and says so,
// the position stands where the sound stopped, not at the length, and a
// play from there or from before the cut fails the same way. Alike for a
// mono WAV and a mono MP3, each of which the backend reads through a view of
// the file. The backend reads 32 KiB ahead of its sound, a fifth of a second
// of the WAV and four seconds of the MP3 (64 kbit/s): the MP3 is longer.
TEST_F(MciTest, AFileCutShortWhileItPlaysFailsThePlayWhereTheSoundStopped) {
  REQUIRE_AUDIO_OUTPUT();
  struct Case {
    const char* name;
    int seconds;
    std::int32_t stopsBefore;  // ms: where the sound stops at the latest
  };
  for (const Case c : {Case{"tone.wav", 8, 4000}, Case{"tone.mp3", 16, 8000}}) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = File(std::string("media/") + c.name);
    WriteTone(File("media/tone.wav"), c.seconds);
    if (file.extension() == ".mp3") {
      ASSERT_EQ(QProcess::execute(QStringLiteral("ffmpeg"), {"-nostdin", "-y", "-loglevel", "error", "-i",
                                                              QString::fromStdString(File("media/tone.wav").string()),
                                                              "-c:a", "libmp3lame", "-b:a", "64k",
                                                              QString::fromStdString(file.string())}),
                0)
          << "ffmpeg could not make the MP3";
    }
    done_.clear();
    mci_.setFileName(platform::FromUtf8(std::string("\\media\\") + c.name));
    mci_.Command(u"open");
    ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
    mci_.setNotify(true);
    mci_.setFrom(0);
    mci_.Command(u"play");
    Pump(200);
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(std::filesystem::file_size(file) * 1.5 / c.seconds));
    ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 8000)) << "the play never ended";
    Pump(300);
    EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Failure});
    EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
    EXPECT_NEAR(mci_.Length(), c.seconds * 1000, 50);
    const std::int32_t stood = mci_.Position();
    EXPECT_GE(stood, 1000);
    EXPECT_LT(stood, c.stopsBefore) << "the position went to the media's length";

    for (const std::optional<std::int32_t> from : {std::optional<std::int32_t>(), std::optional<std::int32_t>(500)}) {
      SCOPED_TRACE(from ? "from before the cut" : "a plain play on");
      done_.clear();
      if (from) mci_.setFrom(*from);
      mci_.Command(u"play");
      ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 8000)) << "the play never ended";
      EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Failure});
      EXPECT_LT(mci_.Position(), c.stopsBefore);
    }
    mci_.Command(u"close");
  }
}

// An MPEG audio file without a table of its frames, whose first frames are
// of a low bit rate: the backend estimates its length from them, far past
// its true end (about 13.7 s for 5.0 s). Played to its true end, the whole
// file read, it has played whole.
TEST_F(MciTest, AnEndPastWhichTheLengthWasOnlyEstimatedIsTheMediasEnd) {
  REQUIRE_AUDIO_OUTPUT();
  WriteSilentMpegAudio(File("media/estimated.mp3"), 40, 150);
  mci_.setFileName(u"\\media\\estimated.mp3");
  mci_.Command(u"open");
  ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
  ASSERT_GT(mci_.Length(), 8000) << "the length is the frames' own: nothing to show here";
  mci_.setNotify(true);
  mci_.setFrom(0);
  mci_.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 12000)) << "the play never ended";
  EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Successful});
  EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
}

TEST_F(MciTest, InterruptedPlaysAreSupersededOrAborted) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(5.0);
  mci_.setNotify(true);
  mci_.setFrom(0);
  mci_.Command(u"play");
  Pump(100);
  mci_.setFrom(3000);
  mci_.Command(u"play");  // the first play is superseded
  EXPECT_TRUE(done_.empty()) << "Done is raised after the handler, never inside the command";
  Pump(100);
  mci_.Command(u"stop");  // the second is aborted
  Pump(100);
  mci_.Command(u"stop");  // nothing left to answer
  Pump(100);
  EXPECT_EQ(done_, (std::vector<MciNotify>{MciNotify::Superseded, MciNotify::Aborted}));

  // Without Notify nothing is raised.
  mci_.setNotify(false);
  mci_.Command(u"play");
  mci_.Command(u"stop");
  Pump(100);
  EXPECT_EQ(done_.size(), 2u);
}

// A play that stops moving while the device plays is set going again from
// where it stood. The stall is made by pausing the backend's player behind the
// device's back; a play that moves is left alone.
TEST_F(MciTest, AStalledPlayGoesOnFromWhereItStood) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(6.0);
  mci_.setNotify(true);
  mci_.setFrom(1000);
  mci_.Command(u"play");
  Pump(600);
  EXPECT_EQ(mci_.StallRestarts(), 0) << "a moving play was restarted";
  mci_.BackendPlayer()->pause();
  Pump(100);
  const std::int32_t stood = mci_.Position();
  EXPECT_EQ(mci_.Mode(), MciMode::Playing);

  ASSERT_TRUE(WaitFor([&] { return mci_.Position() > stood + 300; }, 4000)) << "the stalled play never went on";
  EXPECT_EQ(mci_.StallRestarts(), 1);
  EXPECT_TRUE(done_.empty());
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 8000)) << "no Done at the end of the media";
  EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Successful});
  EXPECT_EQ(mci_.StallRestarts(), 1);
}

// A stall that no restart mends: the backend's player is paused again as
// soon as it plays. After its last restart the play fails: the device stops
// where it stands and the notified play is answered with Failure, once.
TEST_F(MciTest, AStallThatNoRestartMendsFailsThePlay) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(30.0);
  mci_.setNotify(true);
  mci_.setFrom(1000);
  mci_.Command(u"play");
  Pump(300);
  QObject::connect(mci_.BackendPlayer(), &QMediaPlayer::playbackStateChanged, mci_.BackendPlayer(),
                   [this](QMediaPlayer::PlaybackState s) {
                     if (s == QMediaPlayer::PlayingState) mci_.BackendPlayer()->pause();
                   }, Qt::QueuedConnection);
  mci_.BackendPlayer()->pause();
  // Four stalls of about two seconds each: the first three restarted.
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 20000)) << "the stalled play never ended";
  EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Failure});
  EXPECT_EQ(mci_.StallRestarts(), 3);
  EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
  const std::int32_t stood = mci_.Position();
  EXPECT_LT(stood, 3000);
  Pump(2500);
  EXPECT_EQ(done_.size(), 1u);
  EXPECT_EQ(mci_.StallRestarts(), 3) << "the watch goes on after the play failed";
  EXPECT_EQ(mci_.Position(), stood);
}

TEST(StallWatch, CallsAStallOnceThePositionStandsStillForEnoughChecks) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> positions;
    std::vector<bool> stalled;
  };
  const Case cases[] = {
      {"moving", {0, 10, 20, 30, 40, 50}, {false, false, false, false, false, false}},
      {"still from the start", {5, 5, 5, 5, 5, 5, 5}, {false, false, false, true, false, false, true}},
      {"moves again before the count", {5, 5, 5, 6, 6, 6, 6}, {false, false, false, false, false, false, true}},
      {"backwards counts as moving", {9, 9, 9, 3, 3}, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    qtmedia::StallWatch watch(3);
    for (std::size_t i = 0; i < c.positions.size(); ++i)
      EXPECT_EQ(watch.Stalled(c.positions[i]), c.stalled[i]) << c.what << ", check " << i;
  }
  qtmedia::StallWatch watch(2);
  watch.Stalled(7);
  watch.Stalled(7);
  watch.Reset();  // a new play: the same position is seen afresh
  EXPECT_FALSE(watch.Stalled(7));
  EXPECT_FALSE(watch.Stalled(7));
  EXPECT_TRUE(watch.Stalled(7));
}

TEST_F(MciTest, HalfSpeedPlaysHalfTheMediaInTheSameTime) {
  REQUIRE_AUDIO_OUTPUT();
  OpenTone(5.0);
  mci_.setRate(0.5);
  mci_.setFrom(500);
  mci_.Command(u"play");
  Pump(300);  // past the start-up of the audio stream
  const std::int32_t a = mci_.Position();
  QElapsedTimer clock;
  clock.start();
  Pump(1000);
  const std::int32_t advanced = mci_.Position() - a;
  const double expected = 0.5 * static_cast<double>(clock.elapsed());
  EXPECT_GT(advanced, expected * 0.6);
  EXPECT_LT(advanced, expected * 1.4);
}

TEST_F(MciTest, DrawsVideoInsideTheDisplayWindow) {
  QWidget window;
  window.resize(320, 240);
  window.show();  // a hidden window hears of its new size only when shown
  platform::ui::PictureBox picture9(u"Picture9"), picture12(u"Picture12");
  QWidget panel(&window);
  panel.setGeometry(10, 10, 160, 90);
  qtmedia::QtMci mci([&](platform::ui::Control* c) -> QWidget* {
    if (c == &picture9) return &window;
    if (c == &picture12) return &panel;
    return nullptr;
  });
  mci.setDisplay(&picture9);
  QVideoWidget* video = mci.VideoWidget();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->parentWidget(), &window);
  EXPECT_EQ(video->geometry(), window.rect());
  window.resize(400, 300);
  EXPECT_EQ(video->geometry(), window.rect()) << "the picture follows its window's size";

  mci.setDisplay(&picture12);
  EXPECT_EQ(mci.VideoWidget(), video);
  EXPECT_EQ(video->parentWidget(), &panel);
  EXPECT_EQ(video->geometry(), panel.rect());

  mci.setDisplay(nullptr);
  EXPECT_TRUE(video->isHidden());

  // Without a resolver, a display is accepted and nothing is drawn.
  mci_.setDisplay(&picture9);
  EXPECT_EQ(mci_.VideoWidget(), nullptr);
}

// The picture moved into another display while no play draws frames shows
// at once the frame where the media stands, the film's frames telling by
// their colours which one: after the media was opened and sought, before
// any play, and after a play stopped; the position and the mode stay. At
// the end of the media the move leaves the end where it is: a plain "play"
// there still completes at once.
TEST_F(MciTest, APictureMovedToAnotherDisplayShowsTheFrameWhereTheMediaStands) {
  REQUIRE_AUDIO_OUTPUT();
  // A second each: red, green, blue, yellow.
  constexpr QRgb kColours[] = {0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
  WriteColourFilm(File("media/film.avi"), {std::begin(kColours), std::end(kColours)}, 1);
  const auto frameAt = [&kColours](std::int32_t ms) { return kColours[std::clamp(ms / 1000, 0, 3)]; };
  QWidget window;
  window.resize(400, 300);
  QWidget first(&window), second(&window);
  first.setGeometry(0, 0, 200, 150);
  second.setGeometry(200, 150, 200, 150);
  window.show();
  platform::ui::PictureBox picture12(u"Picture12"), picture9(u"Picture9");
  qtmedia::QtMci mci([&](platform::ui::Control* c) -> QWidget* {
    return c == &picture12 ? &first : c == &picture9 ? &second : nullptr;
  });
  mci.setTimeFormat(0);
  mci.Done = [this](MciNotify n) { done_.push_back(n); };
  mci.setDisplay(&picture12);
  mci.setFileName(u"\\media\\film.avi");
  mci.Command(u"open");
  ASSERT_EQ(mci.Error(), 0) << platform::ToUtf8(mci.ErrorMessage());
  QVideoSink* sink = mci.VideoWidget()->videoSink();
  // The colour in the middle of the frame the display is given, or 0.
  const auto shown = [sink]() -> QRgb {
    const QImage image = sink->videoFrame().toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
  };
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 && std::abs(qBlue(a) - qBlue(b)) < 40;
  };

  // Opened and sought to the third frame, never played.
  mci.setFrom(2000);
  mci.Command(u"seek");
  Pump(200);
  mci.setDisplay(&picture9);
  EXPECT_TRUE(WaitFor([&] { return near(shown(), frameAt(2000)); }, 2000))
      << "opened and sought: the display shows " << std::hex << shown();
  EXPECT_EQ(mci.Position(), 2000);
  EXPECT_EQ(mci.Mode(), MciMode::Stopped);

  // Stopped in the middle of a play.
  mci.setFrom(0);
  mci.Command(u"play");
  Pump(300);
  mci.Command(u"stop");
  const std::int32_t held = mci.Position();
  Pump(200);
  mci.setDisplay(&picture12);
  Pump(200);
  // The frame it stopped on or the next, as the backend has it ready.
  EXPECT_TRUE(near(shown(), frameAt(held)) || near(shown(), frameAt(held + 1000)))
      << "stopped at " << held << ", the display shows " << std::hex << shown();
  EXPECT_EQ(mci.Position(), held);
  EXPECT_EQ(mci.Mode(), MciMode::Stopped);

  // Played to the end: the end stays.
  mci.setNotify(true);
  mci.setFrom(3800);
  mci.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 3000)) << "no Done at the end";
  done_.clear();
  mci.setDisplay(&picture9);
  Pump(200);
  EXPECT_EQ(mci.Position(), mci.Length());
  mci.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 500)) << "a play at the end does not complete at once";
  EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Successful});
  EXPECT_EQ(mci.Position(), mci.Length());
  mci.Command(u"close");
}

// The recording lives in memory: the stop writes nothing, not even under the
// file name the device was opened on; "save" writes it there when asked.
TEST_F(MciTest, WaveAudioRecordsIntoMemoryAndPlaysItBack) {
  REQUIRE_AUDIO_INPUT();
  REQUIRE_AUDIO_OUTPUT();
  mci_.setDeviceType(u"WaveAudio");
  mci_.setFileName(u"\\Recorder.wav");
  mci_.Command(u"open");
  ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
  mci_.Command(u"record");
  ASSERT_EQ(mci_.Error(), 0);
  EXPECT_EQ(mci_.Mode(), MciMode::Recording);
  Pump(600);
  mci_.Command(u"stop");
  EXPECT_EQ(mci_.Error(), 0);
  EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
  const std::int32_t length = mci_.Length();
  EXPECT_GT(length, 400);
  EXPECT_LT(length, 900);
  EXPECT_EQ(mci_.Position(), length);
  EXPECT_TRUE(std::filesystem::is_empty(dir_)) << "nothing is written in the program folder";

  mci_.setNotify(true);
  mci_.setFrom(0);
  mci_.Command(u"play");
  ASSERT_EQ(mci_.Error(), 0);
  EXPECT_EQ(mci_.Mode(), MciMode::Playing);
  ASSERT_TRUE(WaitFor([&] { return !done_.empty(); }, 3000));
  EXPECT_EQ(done_, std::vector<MciNotify>{MciNotify::Successful});
  EXPECT_EQ(mci_.Mode(), MciMode::Stopped);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));

  mci_.Command(u"save");
  ASSERT_EQ(mci_.Error(), 0);
  std::ifstream in(File("Recorder.wav"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto wav = qtmedia::ParseWav(bytes);
  ASSERT_TRUE(wav) << "save writes the recording to FileName as a WAV";
  EXPECT_NEAR(static_cast<double>(qtmedia::BytesToMs(static_cast<std::int64_t>(wav->pcm.size()), wav->layout)),
              length, 1.0);

  mci_.setDeviceType(u"MPEGVideo");
  mci_.Command(u"close");
  mci_.Command(u"record");
  EXPECT_NE(mci_.Error(), 0) << "record with nothing open";
}

// A recording the capture could not keep is told by the stop that ends it;
// it plays nothing, and the next opening records afresh.
TEST_F(MciTest, WaveAudioStopTellsOfARecordingItCouldNotKeep) {
  REQUIRE_AUDIO_INPUT();
  mci_.setDeviceType(u"WaveAudio");
  mci_.Command(u"open");
  ASSERT_EQ(mci_.Error(), 0) << platform::ToUtf8(mci_.ErrorMessage());
  ASSERT_NE(mci_.Recorder(), nullptr);
  mci_.Recorder()->setMaxBytes(4000);
  mci_.Command(u"record");
  Pump(500);
  mci_.Command(u"stop");
  EXPECT_EQ(mci_.Error(), platform::media::mcierr::OutOfMemory);
  EXPECT_EQ(mci_.Length(), 0);
  mci_.Command(u"stop");
  EXPECT_EQ(mci_.Error(), 0) << "told once, by the stop that ends the recording";

  mci_.Recorder()->setMaxBytes(qtmedia::QtCapture::kDefaultMaxBytes);
  mci_.Command(u"open");
  mci_.Command(u"record");
  Pump(300);
  mci_.Command(u"stop");
  EXPECT_EQ(mci_.Error(), 0);
  EXPECT_GT(mci_.Length(), 100);
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(MciTest, UnknownCommandSetsAnError) {
  mci_.Command(u"eject");
  EXPECT_EQ(mci_.Error(), platform::media::mcierr::UnrecognizedCommand);
  mci_.Command(u"close");
  EXPECT_EQ(mci_.Error(), 0) << "each command sets Error afresh";
}

}  // namespace
}  // namespace qtmediatest
