// A lesson's media file that is there but cannot be played (empty, random
// bytes): the learner is told once for the lesson, and the readings are
// still timed, on either engine. The simulated engines cannot play a file
// they know no length of; one on disk is a file that opens and cannot play.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "playback_fixture.h"

namespace playback {
namespace {

using testing::PlaybackFixture;

class SilentMediaTest : public PlaybackFixture {
 protected:
  const Str kDamaged = u"\\Sound\\damaged.mp3";
  const Str kAlsoDamaged = u"\\Sound\\also damaged.mp3";

  void SetUp() override {
    PlaybackFixture::SetUp();
    Touch(kMedia);  // the file that plays is there too
    Touch(kDamaged);
    Touch(kAlsoDamaged);
  }

  Str Told(const Str& file) const {
    return u"当前课程的语音文件无法播放（文件已损坏，或不是能识别的声音、视频格式）：" +
           platform::sys::ShownPath(file) + u"\n本课将没有声音，各句仍按原有的时间进行。";
  }
  std::vector<Str> Messages() const {
    std::vector<Str> texts;
    for (const auto& box : host.messageBoxes) {
      EXPECT_EQ(box.title, u"提示");
      texts.push_back(box.text);
    }
    return texts;
  }
  void UseEngine(bool backup) {
    w->engineChoice.Option3.setValue(backup);
    host.messageBoxes.clear();
  }
  // `test` on the default engine, then on the backup one.
  void OnEitherEngine(const std::function<void(bool backup)>& test) {
    for (const bool backup : {false, true}) {
      SCOPED_TRACE(backup ? "backup engine" : "default engine");
      UseEngine(backup);
      test(backup);
    }
  }
  // A lesson opens `file`, as opening a lesson does (nothing runs between).
  void OpenLesson(const Str& file) {
    w->MediaFile = file;
    w->engine.VoiceSet();
    w->engine.VoiceOpen();
  }
  // A notebook sentence from another lesson opens that lesson's file.
  void OpenSource(const Str& file) {
    w->MediaFile = file;
    w->engine.NoteVoiceSet();
    w->engine.VoiceOpen();
  }
  // Sentence study reads 1.0..1.5 s `count` times with 10 ms pauses.
  void StudyReadings(int count) {
    w->ModeIndex = 2;
    w->SenReadCount = count;
    w->Timer3Interval = 10;
    Sentence(1.0, 1.5);
    w->repeat.SenPlaySound();
  }
};

// Opened and read at once, as a lesson's opening reads its first sentence
// (engine 1 hears only afterwards that the file does not play): each reading
// ends at S2 by the clock, the repeats follow, and a press of the read button
// reads it once more; the learner is told once.
TEST_F(SilentMediaTest, AFileThatCannotBePlayedIsToldOnceAndItsReadingsAreTimed) {
  OnEitherEngine([&](bool backup) {
    OpenLesson(kDamaged);
    StudyReadings(3);
    host.advance(505);
    EXPECT_TRUE(w->engine.LessonMediaSilent());
    EXPECT_EQ(Messages(), std::vector<Str>{Told(kDamaged)});
    EXPECT_EQ(w->CurrentReadCount, 0) << "ended before its end";
    host.advance(5);  // the poll after S2
    EXPECT_EQ(w->CurrentReadCount, 1);
    EXPECT_NEAR(w->PlayerPosition, 1.51 * (backup ? 1000 : 1), 1e-9);
    host.advance(1040);  // two more readings, 10 ms apart, ending at 1030 and 1550 ms
    EXPECT_EQ(w->CurrentReadCount, 3);
    EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
    host.advance(1000);
    EXPECT_EQ(w->CurrentReadCount, 3) << "read past the count";

    w->repeat.SenPlayCommand_Click();
    host.advance(400);
    w->engine.VoiceGetPosition();
    EXPECT_NEAR(w->PlayerPosition, 1.4 * (backup ? 1000 : 1), 1e-9);
    host.advance(110);
    EXPECT_EQ(w->CurrentReadCount, 1);
    EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
    EXPECT_EQ(Messages().size(), 1u);
  });
}

// Once for each lesson opened and file: opened again without a new lesson
// (the start's second opening on the backup engine), or shown again from a
// notebook, it is not told again; another file is, and so is the same file
// when a lesson opens it anew.
TEST_F(SilentMediaTest, ItIsToldOnceForEachLessonOpened) {
  OnEitherEngine([&](bool) {
    OpenLesson(kDamaged);
    host.advance(0);
    w->engine.VoiceOpen();
    host.advance(0);
    OpenSource(kDamaged);
    host.advance(0);
    EXPECT_EQ(Messages(), std::vector<Str>{Told(kDamaged)});
    OpenSource(kAlsoDamaged);
    host.advance(0);
    OpenSource(kDamaged);
    host.advance(0);
    EXPECT_EQ(Messages(), (std::vector<Str>{Told(kDamaged), Told(kAlsoDamaged)}));
    OpenLesson(kDamaged);
    host.advance(0);
    EXPECT_EQ(Messages(), (std::vector<Str>{Told(kDamaged), Told(kAlsoDamaged), Told(kDamaged)}));
  });
}

// Engine 1 tells of a file that did not open a moment after it was given:
// only that news of the file open now counts. A file that plays, given in
// the same moment after one that does not, plays and nothing is told; the
// other way round, the file that does not play is told.
TEST_F(SilentMediaTest, OnlyNewsOfTheFileOpenNowCounts) {
  UseEngine(false);
  OpenLesson(kDamaged);
  OpenLesson(kMedia);
  StudyReadings(1);
  host.advance(600);
  EXPECT_FALSE(w->engine.LessonMediaSilent());
  EXPECT_EQ(w->CurrentReadCount, 1);
  EXPECT_TRUE(Messages().empty());

  OpenLesson(kMedia);
  OpenLesson(kDamaged);
  host.advance(0);
  EXPECT_TRUE(w->engine.LessonMediaSilent());
  EXPECT_EQ(Messages(), std::vector<Str>{Told(kDamaged)});
}

// Where no file stands that an engine could try, the engine tells nothing
// (the lesson's opening does). What is no file (a folder, a pipe) is given
// to neither engine, since a pipe would hold its opening for good, and its
// readings are timed; a missing file keeps its ways and, as ever, plays
// nothing that ends.
TEST_F(SilentMediaTest, WhatIsNoFileIsGivenToNoEngineAndAMissingFileKeepsItsWays) {
  std::filesystem::create_directories(platform::sys::ResolvePath(u"\\Sound\\folder.mp3"));
  ASSERT_EQ(::mkfifo(platform::sys::ResolvePath(u"\\Sound\\pipe.mp3").c_str(), 0600), 0);
  const struct {
    Str file;
    bool silent;
  } cases[] = {{u"\\Sound\\folder.mp3", true}, {u"\\Sound\\pipe.mp3", true}, {u"\\Sound\\missing.mp3", false}};
  OnEitherEngine([&](bool backup) {
    for (const auto& c : cases) {
      SCOPED_TRACE(platform::ToUtf8(c.file));
      host.messageBoxes.clear();
      OpenLesson(c.file);
      const Str given = backup ? w->engine.MMControl2()->FileName() : Main().URL();
      EXPECT_EQ(given, c.silent ? Str() : c.file);
      StudyReadings(1);
      host.advance(2000);
      EXPECT_EQ(w->engine.LessonMediaSilent(), c.silent);
      EXPECT_EQ(w->CurrentReadCount, c.silent ? 1 : 0);
      EXPECT_TRUE(Messages().empty());
    }
  });
}

// A silent reading keeps the speed, the pauses and the start points it is
// given as a playing one would: at half speed a half-second sentence takes
// a second, a speed change on the way counts from there, and a pause holds.
TEST_F(SilentMediaTest, ASilentReadingFollowsTheSpeedAndThePause) {
  UseEngine(false);
  w->speed.AllSpeedSet[0].setChecked(false);
  w->speed.AllSpeedSet[1].setChecked(true);
  OpenLesson(kDamaged);
  StudyReadings(1);
  host.advance(1005);
  EXPECT_EQ(w->CurrentReadCount, 0);
  host.advance(5);
  EXPECT_EQ(w->CurrentReadCount, 1);

  w->repeat.SenPlayCommand_Click();
  host.advance(200);           // 0.1 s of media at half speed
  w->engine.SetPlayerRate(1);  // the rest, 0.4 s, at normal speed
  host.advance(395);
  EXPECT_EQ(w->CurrentReadCount, 0);
  host.advance(15);
  EXPECT_EQ(w->CurrentReadCount, 1);

  w->repeat.SenPlayCommand_Click();
  host.advance(200);
  w->engine.VoicePause();
  host.advance(1000);
  w->engine.VoiceGetPosition();
  EXPECT_NEAR(w->PlayerPosition, 1.2, 1e-9);
  EXPECT_EQ(w->CurrentReadCount, 0);
}

// The word-sentence link only cues the media: a start is stopped at once
// unless the sentence is meant to be heard. A silent start is stopped the
// same, and one meant to be heard is timed.
TEST_F(SilentMediaTest, TheWordSentenceLinkStopsASilentStartAsItStopsAPlay) {
  UseEngine(false);
  OpenLesson(kDamaged);
  host.advance(0);
  w->ModeIndex = 6;
  Sentence(1.0, 1.5);
  for (const bool heard : {false, true}) {
    SCOPED_TRACE(heard ? "meant to be heard" : "only cued");
    w->NoteReadSen = heard;
    w->repeat.SenPlayCommand_Click();
    host.advance(600);
    w->engine.VoiceGetPosition();
    EXPECT_EQ(w->CurrentReadCount, heard ? 1 : 0);
    EXPECT_NEAR(w->PlayerPosition, heard ? 1.51 : 1.0, 1e-9);
  }
}

}  // namespace
}  // namespace playback
