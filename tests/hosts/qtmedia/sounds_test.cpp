// Interface sounds on the real output: one voice, the newest sound wins, and
// a file that cannot be played changes nothing.
#include <fstream>
#include <vector>

#include <QElapsedTimer>

#include "../program/heard_sound.h"
#include "fixture.h"
#include "qtmedia/kept_outputs.h"
#include "qtmedia/qt_sounds.h"

namespace qtmediatest {
namespace {

class SoundsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    WriteTone(File("SETTING/Sound/Long.wav"), 2.0, 440.0);
    WriteTone(File("SETTING/Sound/right.wav"), 0.3, 880.0, 22050, 2);
  }
  // Click k (from 0) as a learner typing fast leaves it: the even ones heard
  // to their end, the next key coming as soon as they are over; the odd ones
  // cut by the next key, from at once to well past their end.
  void EndOrCut(int k) {
    if (k % 2 == 0) {
      ASSERT_TRUE(WaitFor([&] { return !sounds_.IsPlaying(); }, 5000)) << "click " << k + 1 << " never ended";
    } else {
      Pump(k / 2 % 10 * 4);
    }
  }
  qtmedia::QtSounds sounds_;
};

TEST_F(SoundsTest, ASecondSoundCutsTheFirst) {
  REQUIRE_AUDIO_OUTPUT();
  sounds_.Play(u"\\SETTING\\Sound\\Long.wav");
  EXPECT_TRUE(sounds_.IsPlaying()) << "a sound starts within the call";
  EXPECT_EQ(sounds_.Current(), u"\\SETTING\\Sound\\Long.wav");
  Pump(200);
  ASSERT_TRUE(sounds_.IsPlaying());

  // The program's names ignore case (platform/system/files.h).
  sounds_.Play(u"\\setting\\SOUND\\Right.wav");
  EXPECT_TRUE(sounds_.IsPlaying());
  EXPECT_EQ(sounds_.Current(), u"\\setting\\SOUND\\Right.wav");
  EXPECT_EQ(sounds_.ActiveVoices(), 1) << "the first sound still sounds beside the second";
  // The short sound is out well before the long one would have been: once it
  // is, nothing sounds any more.
  ASSERT_TRUE(WaitFor([&] { return !sounds_.IsPlaying(); }, 1200))
      << "still playing long after the 0.3 s sound: the first sound was not cut";
  Pump(200);
  EXPECT_FALSE(sounds_.IsPlaying());
  EXPECT_EQ(sounds_.ActiveVoices(), 0);
}

TEST_F(SoundsTest, AFileThatCannotPlayCutsNothing) {
  REQUIRE_AUDIO_OUTPUT();
  std::ofstream(File("SETTING/Sound/text.wav")) << "not a sound";
  std::ofstream(File("SETTING/Sound/empty.wav"));
  sounds_.Play(u"\\SETTING\\Sound\\Long.wav");
  ASSERT_TRUE(sounds_.IsPlaying());
  for (const char16_t* path : {u"\\SETTING\\Sound\\missing.wav", u"\\SETTING\\Sound\\text.wav",
                               u"\\SETTING\\Sound\\empty.wav", u"\\SETTING\\Sound", u""}) {
    sounds_.Play(path);
    EXPECT_TRUE(sounds_.IsPlaying()) << platform::ToUtf8(path) << " cut the sound";
    EXPECT_EQ(sounds_.Current(), u"\\SETTING\\Sound\\Long.wav") << platform::ToUtf8(path);
    EXPECT_EQ(sounds_.ActiveVoices(), 1) << platform::ToUtf8(path);
  }
  sounds_.Stop();
  EXPECT_FALSE(sounds_.IsPlaying());
  EXPECT_EQ(sounds_.ActiveVoices(), 0);
}

// A file far larger than any interface sound is not read: it plays nothing,
// the sound that plays goes on, and the log says so once for the file.
TEST_F(SoundsTest, AFileTooLargeForASoundIsNotReadAndSaidOnce) {
  REQUIRE_AUDIO_OUTPUT();
  WriteTone(File("SETTING/Sound/type.wav"), 50.0, 2000.0);  // a whole sound, of 4.4 MB
  sounds_.Play(u"\\SETTING\\Sound\\Long.wav");
  ASSERT_TRUE(sounds_.IsPlaying());
  ::testing::internal::CaptureStderr();
  for (int k = 0; k < 3; ++k) sounds_.Play(u"\\SETTING\\Sound\\type.wav");
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(sounds_.Current(), u"\\SETTING\\Sound\\Long.wav");
  EXPECT_EQ(sounds_.ActiveVoices(), 1);
  const auto said = log.find("type.wav");
  ASSERT_NE(said, std::string::npos) << log;
  EXPECT_EQ(log.find("type.wav", said + 1), std::string::npos) << "said more than once:\n" << log;
  sounds_.Stop();
}

TEST_F(SoundsTest, ASoundEndsByItself) {
  REQUIRE_AUDIO_OUTPUT();
  sounds_.Play(u"\\SETTING\\Sound\\right.wav");
  ASSERT_TRUE(sounds_.IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return !sounds_.IsPlaying(); }, 1500));
  sounds_.Stop();  // nothing left to stop
  EXPECT_FALSE(sounds_.IsPlaying());
}

// The typing click is 20 ms: the output takes the whole of it at once and
// says it ran dry before the sound server has played it. Each click of a
// learner typing at a steady pace is heard at the sink, and heard whole.
TEST_F(SoundsTest, EveryShortClickIsHeardWhole) {
  REQUIRE_AUDIO_OUTPUT();
  // As the program's own: 20 ms of 2000 Hz at 22050 Hz, dying away.
  WriteTone(File("SETTING/Sound/type.wav"), 0.02, 2000.0, 22050, 1, true);
  heard::SinkListener sink;
  ASSERT_TRUE(WaitFor([&] { return sink.Listening(); }, 3000)) << "parec records nothing from the null sink";
  Pump(300);
  constexpr int kKeys = 20;
  std::vector<heard::Clock::time_point> pressed;
  for (int k = 0; k < kKeys; ++k) {
    pressed.push_back(heard::Clock::now());
    sounds_.Play(u"\\SETTING\\Sound\\type.wav");
    Pump(300);
  }
  Pump(300);
  const auto until = heard::Clock::now();
  ASSERT_TRUE(sink.HeardUpTo(until));
  EXPECT_EQ(sink.SoundsHeard(pressed.front(), until, 150), kKeys);
  for (int k = 0; k < kKeys; ++k) {
    // Above a hundredth of its loudest, the whole click sounds some 16 ms;
    // one stopped as the output ran dry, a few.
    const auto next = k + 1 < kKeys ? pressed[k + 1] : until;
    EXPECT_GT(sink.SoundedMs(pressed[k], next), 12.0) << "click " << k + 1 << " cut short";
  }
}

// A learner typing fast: clicks back to back, some heard to their end and
// some cut by the next key at every moment around their end. The output's
// server thread answers a click that ran out just as the click is done
// with, and that answer must never find its output gone: this ran into
// freed memory now and then, and more often the busier the machine. The
// clicks change format after each click heard to its end, so the next one
// starts on another output than the one just let play out: one voice all
// the same. And the outputs the 400 clicks leave are no more than sound at
// once, one for each format: none is made anew for a click.
TEST_F(SoundsTest, ClicksBackToBackEndOrAreCutAtAnyMomentAndThePlayerLives) {
  REQUIRE_AUDIO_OUTPUT();
  WriteTone(File("SETTING/Sound/type.wav"), 0.01, 2000.0, 22050, 1, true);
  WriteTone(File("SETTING/Sound/tick.wav"), 0.01, 3000.0, 44100, 2, true);
  const int kept = qtmedia::KeptOutputs();
  constexpr int kClicks = 400;
  for (int k = 0; k < kClicks; ++k) {
    sounds_.Play((k + 1) % 4 < 2 ? u"\\SETTING\\Sound\\type.wav" : u"\\SETTING\\Sound\\tick.wav");
    ASSERT_TRUE(sounds_.IsPlaying()) << "click " << k + 1;
    EXPECT_LE(sounds_.ActiveVoices(), 1) << "click " << k + 1 << " as it starts";
    ASSERT_NO_FATAL_FAILURE(EndOrCut(k));
    EXPECT_LE(sounds_.ActiveVoices(), 1) << "click " << k + 1;
  }
  sounds_.Stop();
  EXPECT_EQ(sounds_.ActiveVoices(), 0);
  EXPECT_LE(qtmedia::KeptOutputs() - kept, 2) << "outputs made for " << kClicks << " clicks of two formats";
}

// A sound started on the output that the sound before it has just left,
// heard to its end or cut at any moment: the output may still bring news of
// that last sound (late, from the server's thread), and none of it cuts the
// new one. The new sound is two seconds long: looked at for a while after
// it started, it still plays, unless its two seconds have gone by.
TEST_F(SoundsTest, NewsOfAnOutputsLastSoundNeverCutsTheNextSoundOnIt) {
  REQUIRE_AUDIO_OUTPUT();
  WriteTone(File("SETTING/Sound/type.wav"), 0.01, 2000.0, 22050, 1, true);
  WriteTone(File("SETTING/Sound/Long22.wav"), 2.0, 440.0, 22050, 1);
  const int kept = qtmedia::KeptOutputs();
  for (int k = 0; k < 40; ++k) {
    sounds_.Play(u"\\SETTING\\Sound\\type.wav");
    ASSERT_TRUE(sounds_.IsPlaying()) << "click " << k + 1;
    ASSERT_NO_FATAL_FAILURE(EndOrCut(k));
    QElapsedTimer playing;
    playing.start();
    sounds_.Play(u"\\SETTING\\Sound\\Long22.wav");
    ASSERT_TRUE(sounds_.IsPlaying()) << "after click " << k + 1;
    const bool ended = WaitFor([&] { return !sounds_.IsPlaying(); }, 150);
    EXPECT_TRUE(!ended || playing.elapsed() >= 2000)
        << "after click " << k + 1 << " (" << (k % 2 == 0 ? "heard to its end" : "cut")
        << "), the sound on its output ended after " << playing.elapsed() << " ms of its 2 s";
  }
  sounds_.Stop();
  EXPECT_LE(qtmedia::KeptOutputs() - kept, 1) << "the two sounds of one format took more than one output";
}

}  // namespace
}  // namespace qtmediatest
