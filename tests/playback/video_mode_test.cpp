// The video screen as a learner uses it: continuous play that follows the
// sentences and ends the lesson, the sentence strip, the subtitle switches
// and the button bar.
#include <functional>
#include <string_view>
#include <utility>

#include "../lesson/open_fixture.h"

namespace playback {
namespace {

using lesson::testing::Numbered;
using lesson::testing::OpenFixture;
using platform::media::PlayState;

constexpr int kVideoRow = 1;

class VideoModeTest : public OpenFixture {
 protected:
  void SetUp() override {
    OpenFixture::SetUp();
    Write(1, Numbered(3), kVideoRow);
    Write(2, Numbered(4), kVideoRow);
    w->ModeIndex = 5;
    // Sentence k runs from k to k + 1 seconds; the lesson opens playing on.
    Open(1, 1, kVideoRow);
  }
  VideoMode& vm() { return w->videoMode; }
  lesson::VideoScreen& vd() { return w->video; }
  platform::media::MediaPlayer& Main() { return *w->engine.MainPlayer(); }
  bool Playing() { return Main().playState() == PlayState::Playing; }
  double Position() { return Main().CurrentPosition(); }
  bool Stopped() { return vd().VideoReadCommand.Visible() && !vd().VideoPauseCommand.Visible(); }
  bool Following() { return vm().VideoTimer.Enabled() && vd().VideoPauseCommand.Visible(); }
};

TEST_F(VideoModeTest, ContinuousPlayFollowsTheSentencesAndStopsAtTheLessonEnd) {
  w->lessons.AutoNextLesson.setChecked(false);
  ASSERT_TRUE(Following());
  EXPECT_EQ(w->CurrentSenIndex, 1);
  host.advance(1050);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  host.advance(1000);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_TRUE(Following());
  host.advance(1000);  // past the last sentence's end
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_TRUE(Stopped());
  EXPECT_FALSE(vm().VideoTimer.Enabled());
  EXPECT_FALSE(Playing());
  EXPECT_EQ(w->CurrentLesson, 1);
  // Play on again: from sentence 1.
  host.click(vd().VideoReadCommand);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_DOUBLE_EQ(Position(), 1.0);
  EXPECT_TRUE(Following());
  host.advance(100);
  EXPECT_TRUE(Playing());
}

TEST_F(VideoModeTest, WithAutomaticLessonChangeTheLessonEndOpensTheNextLessonAndPlaysOn) {
  w->lessons.AutoNextLesson.setChecked(true);
  host.advance(3050);
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_EQ(w->AllSenCount, 4);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_TRUE(Following());
  host.advance(1050);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_TRUE(Playing());
}

TEST_F(VideoModeTest, APositionThatJumpsIsFollowedOneSentenceATick) {
  Main().setCurrentPosition(3.5);
  host.advance(10);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  host.advance(10);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  host.advance(10);
  EXPECT_EQ(w->CurrentSenIndex, 3);
}

TEST_F(VideoModeTest, OffTheVideoScreenContinuousPlayFollowsNothing) {
  w->ModeIndex = 1;
  host.advance(1500);
  EXPECT_FALSE(vm().VideoTimer.Enabled());
  EXPECT_EQ(w->CurrentSenIndex, 1);
}

TEST_F(VideoModeTest, ALessonReopenedAtItsSavedSentencePlaysOnFromThere) {
  // The position of the lesson before lies far beyond this lesson's end.
  w->PlayerPosition = 500;
  Open(2, 3, kVideoRow);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_DOUBLE_EQ(Position(), 3.0);
  EXPECT_TRUE(Following());
}

TEST_F(VideoModeTest, AMediaFileThatEndsBeforeTheLastSentenceStillEndsTheLesson) {
  w->lessons.AutoNextLesson.setChecked(false);
  host.click(vd().VideoPauseCommand);
  host.setMediaLength(w->MediaFile, 2.5);
  w->engine.VoiceOpen();
  w->engine.VoiceSetPosition();
  host.click(vd().VideoReadCommand);
  host.advance(3000);
  EXPECT_TRUE(Stopped());
  EXPECT_FALSE(vm().VideoTimer.Enabled());
}

// Three lessons of a series share one video: lesson 2 starts ten seconds
// into it, and playing on past its last sentence ends it there, with more
// of the video to come.
TEST_F(VideoModeTest, ALessonThatSharesItsVideoEndsAfterItsOwnLastSentence) {
  constexpr int kSeriesRow = 4;
  const std::vector<lesson::testing::Sen> second = {{u"Ten here.", u"十", u"10", u"11"}, {u"Eleven here.", u"十一", u"11", u"12"}};
  for (const bool next : {false, true}) {
    SCOPED_TRACE(next ? "on to the next lesson" : "back to its first sentence");
    Write(2, second, kSeriesRow);
    Write(3, Numbered(2), kSeriesRow);
    w->lessons.AutoNextLesson.setChecked(next);
    Open(2, 1, kSeriesRow);
    ASSERT_TRUE(Following());
    ASSERT_DOUBLE_EQ(Position(), 10.0);
    host.advance(1950);
    EXPECT_EQ(w->CurrentLesson, 2);
    EXPECT_EQ(w->CurrentSenIndex, 2);
    host.advance(200);  // past 12 s: the lesson's end
    EXPECT_EQ(w->CurrentLesson, next ? 3 : 2);
    EXPECT_EQ(Stopped(), !next);
    EXPECT_EQ(Following(), next);
  }
}

TEST_F(VideoModeTest, PauseAndPlayOnResumeAtThePausedFrame) {
  host.advance(500);
  host.click(vd().VideoPauseCommand);
  EXPECT_TRUE(Stopped());
  EXPECT_FALSE(vm().VideoTimer.Enabled());
  host.advance(1000);
  const double paused = Position();
  EXPECT_NEAR(paused, 1.5, 0.02);
  host.click(vd().VideoReadCommand);
  EXPECT_DOUBLE_EQ(Position(), paused);
  EXPECT_TRUE(Following());
}

TEST_F(VideoModeTest, TheFirstSentenceButtonLeavesThePictureStandingAtSentenceOne) {
  host.advance(1500);
  host.click(vm().VideoBegainCommand);
  host.advance(500);
  EXPECT_EQ(w->CurrentSenIndex, 1);
  EXPECT_DOUBLE_EQ(Position(), 1.0);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(Stopped());
  EXPECT_FALSE(vm().VideoTimer.Enabled());
}

TEST_F(VideoModeTest, TheNextButtonAtTheLastSentenceGoesBackToSentenceOneOrToTheNextLesson) {
  for (bool autoNext : {false, true}) {
    SCOPED_TRACE(autoNext);
    w->lessons.AutoNextLesson.setChecked(autoNext);
    host.click(vm().VideoNextCommand);
    host.click(vm().VideoNextCommand);
    ASSERT_EQ(w->CurrentSenIndex, 3);
    host.click(vm().VideoNextCommand);
    EXPECT_EQ(w->CurrentLesson, autoNext ? 2 : 1);
    EXPECT_EQ(w->CurrentSenIndex, 1);
    if (!autoNext) {
      // Sentence 1 is read once, then the bar offers continuous play.
      EXPECT_FALSE(vm().VideoTimer.Enabled());
      host.advance(1100);
      EXPECT_TRUE(Stopped());
      EXPECT_FALSE(Playing());
    }
  }
}

TEST_F(VideoModeTest, HoveringTheNextButtonAtTheLastSentenceTellsOfTheLessonEndForAWhile) {
  host.click(vd().VideoPauseCommand);
  host.mouseMove(vm().VideoNextCommand, 0, 0, 10, 10);
  EXPECT_FALSE(P7(15).Visible());
  host.click(vm().VideoNextCommand);
  host.click(vm().VideoNextCommand);
  host.advance(2000);
  ASSERT_FALSE(P7(15).Visible());
  host.mouseMove(vm().VideoNextCommand, 0, 0, 10, 10);
  EXPECT_TRUE(P7(15).Visible());
  host.advance(1500);
  EXPECT_FALSE(P7(15).Visible());
}

TEST_F(VideoModeTest, TheReadOnceButtonStopsContinuousPlayAndReadsTheSentenceFromItsStart) {
  host.advance(1500);  // sentence 2, half way
  ASSERT_EQ(w->CurrentSenIndex, 2);
  host.click(vm().VideoPlayCommand);
  EXPECT_FALSE(vm().VideoTimer.Enabled());
  EXPECT_DOUBLE_EQ(Position(), 2.0);
  host.advance(1100);
  EXPECT_EQ(w->CurrentSenIndex, 2);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(Stopped());
}

TEST_F(VideoModeTest, TheStripHasOneEqualSegmentASentenceEndingFlushWithTheVideo) {
  const double width = vd().Picture8.Width();
  const double share = width / 3;
  auto& strip = vd().Label3;
  EXPECT_EQ(strip[1].Left(), vd().Picture8.Left());
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(strip[i].Visible());
    EXPECT_EQ(strip[i].Top(), vd().Picture3.Top() + vd().Picture3.Height());
    EXPECT_DOUBLE_EQ(strip[i].Left(), vd().Picture8.Left() + share * (i - 1));
  }
  EXPECT_DOUBLE_EQ(strip[1].Width(), share + 15);
  EXPECT_DOUBLE_EQ(strip[2].Width(), share + 15);
  EXPECT_DOUBLE_EQ(strip[3].Left() + strip[3].Width(), vd().Picture8.Left() + width);
  EXPECT_EQ(P7(36).Top(), strip[0].Top() + 230);
}

TEST_F(VideoModeTest, AClickOnTheStripPlaysOnFromThatSentence) {
  host.click(vm().VideoBegainCommand);
  host.click(vd().Label3[3]);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_DOUBLE_EQ(Position(), 3.0);
  EXPECT_TRUE(Following());
  // The strip is coloured up to the current sentence.
  EXPECT_EQ(vd().Label3[3].BackColor(), platform::ui::RGB(1, 76, 182));
}

TEST_F(VideoModeTest, TheStripTooltipShowsTheHoveredSentenceAndStaysOnTheScreen) {
  host.mouseMove(vd().Label3[2], 0, 0, 10, 10);
  EXPECT_TRUE(P7(36).Visible());
  EXPECT_EQ(L1(56).Caption(), u"Sentence 2 here.");
  EXPECT_EQ(P7(36).Left(), vd().Label3[2].Left());
  EXPECT_EQ(P7(36).Width(), L1(56).Width() + 210);
  // Near the right edge it moves left to end 60 twips inside the screen.
  vd().VideoModePicture.setWidth(vd().Label3[3].Left() + 500);
  host.mouseMove(vd().Label3[3], 0, 0, 10, 10);
  EXPECT_EQ(P7(36).Left() + P7(36).Width(), vd().VideoModePicture.Width() - 60);
  // Moving over the subtitles puts it away.
  host.mouseMove(vd().Picture3, 0, 0, 10, 10);
  EXPECT_FALSE(P7(36).Visible());
  // Another lesson's strip tells of its own sentences.
  Write(2, {lesson::testing::Sen(u"Other one."), lesson::testing::Sen(u"Other two.")}, kVideoRow);
  Open(2, 1, kVideoRow);
  host.mouseMove(vd().Label3[2], 0, 0, 10, 10);
  EXPECT_EQ(L1(56).Caption(), u"Other two.");
}

TEST_F(VideoModeTest, EachTipShowsItsTextInsideIt) {
  // Each way a tip is shown, then the tip and the label that holds its text.
  struct Case {
    std::function<void()> show;
    int tip, text;
    Str caption;
  };
  const Case cases[] = {
      {[&] { host.mouseMove(vd().Label3[2], 0, 0, 10, 10); }, 36, 56, u"Sentence 2 here."},
      {[&] { vm().Image12.RaiseMouseUp(1, 0, 0, 0); }, 18, 126,
       u"该功能为临时显示当前句子英文字幕，请点击右上角“设置”关闭英文字幕后使用"},
      {[&] {
         host.click(vd().VideoPauseCommand);
         host.click(vm().VideoNextCommand);
         host.click(vm().VideoNextCommand);
         host.mouseMove(vm().VideoNextCommand, 0, 0, 10, 10);
       },
       15, 131, u"继续点击将进入下一课，点击“■”返回首句"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(P7(c.tip).Visible());
    c.show();
    const auto& tip = P7(c.tip);
    const auto& text = L1(c.text);
    ASSERT_TRUE(tip.Visible());
    EXPECT_EQ(text.Caption(), c.caption);
    EXPECT_TRUE(text.Visible());
    EXPECT_EQ(text.Parent(), &tip);
    EXPECT_GT(text.Left(), 0);
    EXPECT_LE(text.Left() + text.Width(), tip.Width());
    EXPECT_LE(text.Top() + text.Height(), tip.Height());
  }
  // The strip's tooltip never stays under the pointer.
  host.mouseMove(vd().Label3[1], 0, 0, 10, 10);
  ASSERT_TRUE(P7(36).Visible());
  ASSERT_TRUE(host.mouseMove(L1(56), 0, 0, 10, 10));
  EXPECT_FALSE(P7(36).Visible());
}

// The subtitle tip starts at its button; one that would run past the
// window's right edge (a window narrower than the tip's text from the
// button on, as the normal window is on the real screen) ends 60 inside it.
TEST_F(VideoModeTest, TheSubtitleTipStaysInsideTheWindow) {
  const auto& tip = P7(18);
  for (double width : {8000.0, 30000.0}) {
    w->Form1.Move(0, 0, width, 8550);
    for (platform::ui::Image* button : {&vm().Image12, &vm().Image13}) {
      SCOPED_TRACE(platform::ToUtf8(button->Name()) + " in a window " + std::to_string(static_cast<int>(width)) + " wide");
      button->RaiseMouseUp(1, 0, 0, 0);
      ASSERT_TRUE(tip.Visible());
      const double atButton = button->Left() + vd().VideoModePicture.Left() + 60;
      if (atButton + tip.Width() <= w->Form1.ScaleWidth())
        EXPECT_EQ(tip.Left(), atButton);
      else
        EXPECT_EQ(tip.Left() + tip.Width(), w->Form1.ScaleWidth() - 60);
      EXPECT_GE(tip.Left(), 0);
    }
  }
  EXPECT_EQ(tip.Left(), vm().Image13.Left() + vd().VideoModePicture.Left() + 60) << "the wide window moved it";
}

TEST_F(VideoModeTest, ASubtitleSwitchedOffGivesItsSpaceToTheVideoAndTheStripStays) {
  const double chineseTop = vd().Picture3.Top();
  const double video = vd().Picture8.Height();
  const double english = vd().Picture2.Height();
  ASSERT_GT(english, 15);
  host.pick(vm().VideoSetEnglish);
  EXPECT_EQ(w->VideoEnglishCheck, 0);
  EXPECT_EQ(vm().VideoSetEnglish.Caption(), u"显示英文字幕");
  EXPECT_EQ(vd().Picture2.Height(), 15);
  EXPECT_EQ(vd().Picture3.Top(), chineseTop);
  EXPECT_EQ(vd().Picture8.Height(), video + english - 15);
  EXPECT_EQ(w->VoiceForm.Height(), vd().Picture8.Height());
  host.pick(vm().VideoSetEnglish);
  EXPECT_EQ(w->VideoEnglishCheck, 1);
  EXPECT_EQ(vm().VideoSetEnglish.Caption(), u"关闭英文字幕");
  EXPECT_EQ(vd().Picture8.Height(), video);

  host.pick(vm().VideoSetChinese);
  EXPECT_EQ(vm().VideoSetChinese.Caption(), u"显示中文字幕");
  EXPECT_EQ(vd().Picture3.Height(), 60);
  EXPECT_FALSE(vd().VideoChineseLabel.Visible());
  EXPECT_EQ(vd().Picture3.Top() + 60, vd().VideoModePicture.Height() - 880);
}

TEST_F(VideoModeTest, TheTemporarySubtitleButtonTogglesOnlyAHiddenSubtitle) {
  auto& image = vm().Image12;
  // Shown by the setting: only the tip says what the button is for.
  const double height = vd().Picture2.Height();
  image.RaiseMouseDown(1, 0, 0, 0);
  EXPECT_EQ(image.Picture(), u"\\Bitmap\\EnglishCheck_1.jpg");
  image.RaiseMouseUp(1, 0, 0, 0);
  EXPECT_EQ(image.Picture(), u"\\Bitmap\\EnglishCheck_0.jpg");
  EXPECT_TRUE(P7(18).Visible());
  EXPECT_EQ(L1(126).Caption(), u"该功能为临时显示当前句子英文字幕，请点击右上角“设置”关闭英文字幕后使用");
  EXPECT_EQ(vd().Picture2.Height(), height);
  // Hidden by the setting: two releases open and close it again.
  host.pick(vm().VideoSetEnglish);
  image.RaiseMouseUp(1, 0, 0, 0);
  EXPECT_EQ(vd().Picture2.Height(), height);
  image.RaiseMouseUp(1, 0, 0, 0);
  EXPECT_EQ(vd().Picture2.Height(), 15);
  // The next sentence takes the setting again.
  image.RaiseMouseUp(1, 0, 0, 0);
  host.click(vm().VideoNextCommand);
  EXPECT_EQ(vd().Picture2.Height(), 15);
}

TEST_F(VideoModeTest, ASubtitleWordIsLookedUpAndShiftPutsTheSentenceInTheNotebook) {
  Str looked;
  int notes = 0;
  WriteBytes(u"\\Word\\s\\sentence.wav", "");
  // The look-up puts the word on the card, whose word is the one sounded.
  vm().LookUpWord = [&](const Str& word) {
    looked = word;
    w->words.WordEnglishTextLabel.setCaption(word);
  };
  vm().SetNote = [&] { ++notes; };
  // Token 2 is the space after "Sentence": nothing happens.
  vd().VideoWordLabel[2].RaiseClick();
  EXPECT_TRUE(looked.empty());
  EXPECT_FALSE(w->words.WordPicture.Visible());
  host.advance(10);
  EXPECT_TRUE(w->engine.WordPlayer()->URL().empty());
  w->ShiftDown = true;
  vd().VideoWordLabel[1].RaiseClick();
  EXPECT_EQ(looked, u"sentence");
  EXPECT_EQ(w->LookupWord, u"sentence");
  EXPECT_EQ(notes, 1);
  EXPECT_TRUE(w->words.WordPicture.Visible());
  // The word is pronounced once the click's handler has returned.
  host.advance(10);
  EXPECT_EQ(w->engine.WordPlayer()->URL(), u"\\Word\\s\\sentence.wav");
  // Inside the notebook course the sentence is there already.
  w->CurrentBook = u"我的笔记本";
  vd().VideoWordLabel[1].RaiseClick();
  EXPECT_EQ(notes, 1);
}

TEST_F(VideoModeTest, TheCueingTimerLeavesThePlayerPausedAtTheSentenceStart) {
  host.click(vd().VideoPauseCommand);
  w->ModeIndex = 6;
  w->drills.Timer19.setEnabled(true);
  host.advance(50);
  host.advance(300);
  EXPECT_FALSE(w->drills.Timer19.Enabled());
  EXPECT_FALSE(w->repeat.ReadTimer.Enabled());
  EXPECT_FALSE(Playing());
  EXPECT_DOUBLE_EQ(Position(), 1.0);
}

TEST_F(VideoModeTest, EveryButtonOfTheBarShowsItsSymbolInsideTheBar) {
  // Without pictures for the bar, a blank face would leave the learner guessing.
  const std::pair<platform::ui::Button*, std::u16string_view> bar[] = {
      {&vm().VideoBegainCommand, u"|◀"}, {&vd().VideoBackCommand, u"◀◀"}, {&vd().VideoReadCommand, u"▶"},
      {&vd().VideoPauseCommand, u"❚❚"},  {&vm().VideoNextCommand, u"▶▶"},  {&vm().VideoPlayCommand, u"↻"}};
  for (const auto& [button, symbol] : bar) {
    EXPECT_EQ(button->Caption(), symbol) << platform::ToUtf8(button->Name());
    EXPECT_EQ(button->Parent(), &vm().Picture4) << platform::ToUtf8(button->Name());
  }
}

}  // namespace
}  // namespace playback
