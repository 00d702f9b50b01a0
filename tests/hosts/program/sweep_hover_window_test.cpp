// The hover sweep of the real window (sweep_hover.h), screen by screen: the
// lesson-end tip on every screen that has a lesson-end button, at the
// lesson's last sentence (last key word) with the lesson's end going on to
// the next lesson; the video screen's lesson-end tip and its strip's tip;
// the A-B tip of a sentence playing; the whole text's speakers; and every
// tool tip the screens, the word card and the hint popup show. The lesson-end
// tip on sentence study is kept as artifacts/hover-lesson-end-tip-2.png.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdio>
#include <ostream>

#include "platform/runtime/numbers.h"
#include "sweep_hover.h"

namespace programtest {
namespace {

namespace screen = app::screen;

class Hover : public HoverSweep {
 protected:
  // The screen's lesson-end button hovered for the lesson-end tip, then
  // every tool tip the screen shows.
  void LessonEnd(int mode, const platform::ui::Control& button) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheEnd(mode));
    HoverForTip(button, w->screens.LastSenTip(), "hover-lesson-end-tip-" + std::to_string(mode) + ".png");
    HoverEveryToolTip();
  }
  // The word card of the current sentence's first word, opened by a real
  // click, then its tool tips.
  void WordCardOf(const platform::ui::ControlArray<platform::ui::Label>& words) {
    for (int i = 1; i <= w->SenWordCount && words.Exists(i); ++i)
      if (words[i].MousePointer() == 99 && words[i].Visible()) {
        ASSERT_NO_FATAL_FAILURE(RealClickOn(words[i]));
        break;
      }
    ASSERT_TRUE(w->words.WordPicture.Visible()) << "the word card did not open";
    HoverEveryToolTip();
  }
};

class Totals : public ::testing::Environment {
 public:
  void TearDown() override {
    const HoverTally& t = Hovers();
    std::printf("hover sweep: %d controls hovered on %zu screens, %d tips of the window and %d tool tips judged\n",
                t.hovered, t.screens.size(), t.tips, t.toolTips);
  }
};
[[maybe_unused]] ::testing::Environment* const kTotals = ::testing::AddGlobalTestEnvironment(new Totals);

// The speakers of the whole text say which sentence they read, of how many.
TEST_F(Hover, WholeText) {
  ASSERT_NO_FATAL_FAILURE(EnterAtTheEnd(screen::kWholeText));
  auto& rd = w->reading;
  rd.TheSenIndex();  // speakers in place of the sentence numbers
  Pump(200);
  // The lesson's last two sentences, in view at its end.
  const platform::Str count = w->lessons.SenCountLabel.Caption();
  const int last = static_cast<int>(platform::rt::Val(count));
  for (int n : {last - 1, last}) {
    ASSERT_TRUE(rd.AllVoiceImage.Exists(n) && rd.AllVoiceImage[n].Visible()) << n;
    HoverForToolTip(rd.AllVoiceImage[n], u"本课共有" + count + u"句，当前是第" + platform::rt::CStr(n) + u"句");
  }
  HoverEveryToolTip();
}

// Sentence study: the lesson-end tip; the A-B tip while the sentence plays;
// the word card's tool tips.
TEST_F(Hover, SentenceStudy) {
  LessonEnd(screen::kSentenceStudy, w->reading.SenBegainCommand);
  RealClickOn(w->reading.SenPlayCommand);
  HoverForTip(w->reading.ABReadCommand, w->abRepeat.ABReadTip);
  w->engine.VoicePause();
  WordCardOf(w->reading.SenWordLabel);
}

TEST_F(Hover, Masking) {
  ASSERT_NO_FATAL_FAILURE(EnterAtTheEnd(screen::kMasking));
  HoverEveryToolTip();
}

// Word-order dictation: the lesson-end tip, then the hint popup's tool tip.
TEST_F(Hover, WordOrder) {
  LessonEnd(screen::kWordOrder, w->dictation.WriteCommand[0]);
  // F1 in the answer box, where the learner types.
  w->screens.FocusModeInput();
  Pump(100);
  const platform::ui::Control* focused = w->Form1.ActiveControl();
  QWidget* box = focused != nullptr ? host->widgetOf(*focused) : nullptr;
  QTest::keyClick(box != nullptr ? box : host->widgetOf(w->Form1), Qt::Key_F1);
  Pump(400);
  ASSERT_TRUE(w->hints.WordCuePicture.Visible()) << "F1 opened no hint popup";
  HoverEveryToolTip();
}

// The video screen's own lesson-end tip on its next button, and the strip's
// tip over its first, middle and last sentence.
TEST_F(Hover, Video) {
  ASSERT_NO_FATAL_FAILURE(EnterAtTheEnd(screen::kVideo));
  HoverForTip(w->videoMode.VideoNextCommand, w->screens.VideoLessonEndTip(), "hover-video-lesson-end-tip.png");
  const int last = w->AllSenCount;
  for (int i : {1, (last + 1) / 2, last}) HoverForTip(w->video.Label3[i], w->screens.P7(36));
  HoverEveryToolTip();
}

// The screens whose tips are the lesson-end tip on their lesson-end button
// and their tool tips, nothing more.
struct LessonEndScreen {
  const char* name;
  int mode;
  const platform::ui::Control& (*button)(app::MainWindow&);  // the lesson-end button
};

// Named by the screen in the test reports.
void PrintTo(const LessonEndScreen& s, std::ostream* out) { *out << s.name; }

const LessonEndScreen kLessonEndScreens[] = {
    {"WordLink", screen::kWordLink, [](app::MainWindow& w) -> const platform::ui::Control& {
       return w.drills.VoiceModeCommand[0];
     }},
    {"FreeSpelling", screen::kFreeSpelling, [](app::MainWindow& w) -> const platform::ui::Control& {
       return w.dictation.WriteModeCommand[3];
     }},
    {"Recall", screen::kRecall, [](app::MainWindow& w) -> const platform::ui::Control& {
       return w.drills.WordBegainCommand;
     }},
    {"Cloze", screen::kCloze, [](app::MainWindow& w) -> const platform::ui::Control& { return w.drills.Command6; }},
    {"Ordering", screen::kOrdering, [](app::MainWindow& w) -> const platform::ui::Control& {
       return w.drills.OrderModeCommand[0];
     }},
    {"Reverse", screen::kReverse, [](app::MainWindow& w) -> const platform::ui::Control& {
       return w.dictation.BackModeCommand[0];
     }},
};

class HoverLessonEnd : public Hover, public ::testing::WithParamInterface<LessonEndScreen> {};

TEST_P(HoverLessonEnd, TheLessonEndTipAndEveryToolTip) { LessonEnd(GetParam().mode, GetParam().button(*w)); }
INSTANTIATE_TEST_SUITE_P(Screens, HoverLessonEnd, ::testing::ValuesIn(kLessonEndScreens),
                         [](const ::testing::TestParamInfo<LessonEndScreen>& info) { return info.param.name; });

}  // namespace
}  // namespace programtest
