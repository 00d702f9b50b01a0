// Interface sounds on the real output: one voice, the newest sound wins, and
// a file that cannot be played changes nothing.
#include <fstream>

#include "fixture.h"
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

TEST_F(SoundsTest, ASoundEndsByItself) {
  REQUIRE_AUDIO_OUTPUT();
  sounds_.Play(u"\\SETTING\\Sound\\right.wav");
  ASSERT_TRUE(sounds_.IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return !sounds_.IsPlaying(); }, 1500));
  sounds_.Stop();  // nothing left to stop
  EXPECT_FALSE(sounds_.IsPlaying());
}

}  // namespace
}  // namespace qtmediatest
