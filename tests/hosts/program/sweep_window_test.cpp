// The sweep of the real window, screen by screen (sweep.h): every menu the
// screen opens walked item by item through the real popups, every button it
// shows pressed, the window judged after each from its pixels. The default
// outputs, as a learner has them; the screen as entered is kept
// (artifacts/sweep-<screen>.png).
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include <cstdio>

#include "sweep.h"

namespace programtest {
namespace {

namespace screen = app::screen;

class Sweep : public SweepWindow {
 protected:
  static std::string Named(const platform::Str& control, int index) {
    return platform::ToUtf8(control) + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
  }
  // Gear n of the settings gears opens `menu`.
  Opener Gear(int n, const char16_t* menu) {
    return {menu, "gear " + std::to_string(n), [this, n] { ClickControl(w->screens.Image10[n]); }};
  }
  Opener LeftClick(const platform::Str& control, int index, const char16_t* menu) {
    return {menu, "click on " + Named(control, index), [this, control, index] {
              if (platform::ui::Control* c = Find({control, index})) ClickControl(*c);
            }};
  }
  Opener RightClick(const platform::Str& control, int index, const char16_t* menu) {
    return {menu, "right click on " + Named(control, index), [this, control, index] {
              if (platform::ui::Control* c = Find({control, index})) ClickControl(*c, Qt::RightButton);
            }};
  }
  // The speed menu on the screen's read button, as the right button gives it.
  Opener Speed(const platform::Str& button, int index) { return RightClick(button, index, u"RightMenu"); }
  // The word menu: a word of the sentence clicked for its card, then the
  // card's more button.
  Opener WordCard(const platform::Str& word, int index) {
    Opener o = LeftClick(u"WordMoreImage", -1, u"WordMenu");
    o.how = "the word card of " + Named(word, index);
    o.prepare = [this, word, index] {
      if (platform::ui::Control* c = Find({word, index})) ClickControl(*c);
    };
    return o;
  }
};

// The suite's size, told once all screens are swept.
class Totals : public ::testing::Environment {
 public:
  void TearDown() override {
    const SweepTally& t = Tally();
    std::printf(
        "sweep: %d picks, %d presses and %d paths, %d controls judged, %d captions judged by their ink, %d steps "
        "changed nothing, %d restarts\n",
        t.picks, t.presses, t.paths, t.judged, t.captions, t.unchanged, t.restarts);
    DropKeptFiles();
  }
};
[[maybe_unused]] ::testing::Environment* const kTotals = ::testing::AddGlobalTestEnvironment(new Totals);

TEST_F(Sweep, WholeText) {
  SweepScreen(screen::kWholeText, {Gear(4, u"AllModeSet"), LeftClick(u"WordAddImage", 1, u"WordListSet")});
}
TEST_F(Sweep, SentenceStudy) {
  SweepScreen(screen::kSentenceStudy,
              {Gear(2, u"SenModeSet"), Speed(u"SenPlayCommand", -1), Speed(u"VoiceModeCommand", 3),
               WordCard(u"SenWordLabel", 1)});
}
TEST_F(Sweep, Masking) {
  SweepScreen(screen::kMasking, {LeftClick(u"OptionCommand", -1, u"Yl"), Speed(u"HornImage", 1)});
}
TEST_F(Sweep, WordOrder) {
  SweepScreen(screen::kWordOrder, {Gear(3, u"WriteSet"), Speed(u"WriteCommand", 3)});
  SweepInTest(screen::kWordOrder, {Gear(3, u"WriteSet")});
}
TEST_F(Sweep, Video) { SweepScreen(screen::kVideo, {Gear(8, u"VideoModeSet"), Speed(u"VideoPlayCommand", -1)}); }
TEST_F(Sweep, WordLink) {
  SweepScreen(screen::kWordLink, {Gear(9, u"RecordSet"), LeftClick(u"Label1", 142, u"WordListSet")});
}
TEST_F(Sweep, FreeSpelling) {
  SweepScreen(screen::kFreeSpelling, {Gear(5, u"PenModeSet"), Speed(u"WriteModeCommand", 0)});
}
TEST_F(Sweep, Recall) {
  SweepScreen(screen::kRecall, {Gear(1, u"ClickSet"), Speed(u"ClickWordModeCommand", 0)});
}
TEST_F(Sweep, Cloze) {
  SweepScreen(screen::kCloze, {Gear(7, u"CurrentWordModeSet"), Speed(u"Command8", -1),
                               RightClick(u"Command7", 1, u"WordCueMenu")});
}
TEST_F(Sweep, Ordering) {
  SweepScreen(screen::kOrdering, {Gear(0, u"OrderSet"), Speed(u"OrderModeCommand", 3)});
}
TEST_F(Sweep, Reverse) {
  SweepScreen(screen::kReverse, {Gear(6, u"BackSet"), Speed(u"BackModeCommand", 3)});
  SweepInTest(screen::kReverse, {Gear(6, u"BackSet")});
}
TEST_F(Sweep, Mini) { SweepScreen(screen::kMini, {LeftClick(u"IconImage", 17, u"MiniSet")}); }

// What one pick or press does not reach, each on the way a learner takes to
// it.
TEST_F(Sweep, PathsOfMoreThanOneStep) {
  // In a test, the results panel turned to the course's page.
  Path(screen::kWordOrder, "in a test, 查看听写成绩, then 本册成绩", [this] {
    w->settingsMenus.PenStudySet[1].Pick();
    Pump(200);
    w->Form2.findAs<platform::ui::Menu>(u"LookResults")->Pick();
    Pump(300);
    ClickControl(w->dictation.Option1);
  }, "sweep-path-course-page.png");
  // The timing panel opened on the whole text, then the dictation tab.
  Path(screen::kWordOrder, "语音调节 on the whole text, then 听写练习", [this] {
    w->screens.TabImage_Click(screen::kWholeText);
    Pump(200);
    w->Form2.findAs<platform::ui::Menu>(u"SetReadSound")->Pick();
    Pump(200);
    ClickControl(w->screens.TabImage[screen::kWordOrder]);
  }, "sweep-path-timing-panel.png");
  // The pointer on the video strip's first sentence.
  Path(screen::kVideo, "the pointer over the strip's first sentence", [this] {
    QWidget* first = host->widgetOf(w->video.Label3[1]);
    ASSERT_NE(first, nullptr);
    QCursor::setPos(first->mapToGlobal(first->rect().center()));
    QTest::mouseMove(first, first->rect().center());
  }, "sweep-path-video-strip.png");
}

}  // namespace
}  // namespace programtest
