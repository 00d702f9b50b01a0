// The sweep of the real window, screen by screen (sweep.h): every menu the
// screen opens walked item by item through the real popups, every button it
// shows pressed, the window judged after each from its pixels. The default
// outputs, as a learner has them; the screen as entered is kept
// (artifacts/sweep-<screen>.png).
#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include <cstdio>
#include <ostream>

#include "sweep.h"

namespace programtest {
namespace {

namespace screen = app::screen;

// A menu a screen opens, as data: the real input that opens it and the
// popup's name in the menu window.
struct MenuOpening {
  enum class By {
    kGear,        // settings gear `index` (Image10)
    kClick,       // a left click on `control`(`index`)
    kRightClick,  // a right click on it
    kWordCard,    // the word card of `control`(`index`), then the card's more button
  };
  By by;
  const char16_t* control;  // empty for a gear
  int index;                // in the control's array, -1 outside one
  const char16_t* menu;
};
MenuOpening Gear(int n, const char16_t* menu) { return {MenuOpening::By::kGear, u"", n, menu}; }
MenuOpening LeftClick(const char16_t* control, int index, const char16_t* menu) {
  return {MenuOpening::By::kClick, control, index, menu};
}
MenuOpening RightClick(const char16_t* control, int index, const char16_t* menu) {
  return {MenuOpening::By::kRightClick, control, index, menu};
}
// The speed menu on the screen's read button, as the right button gives it.
MenuOpening Speed(const char16_t* button, int index) { return RightClick(button, index, u"RightMenu"); }
MenuOpening WordCard(const char16_t* word, int index) {
  return {MenuOpening::By::kWordCard, word, index, u"WordMenu"};
}

// A screen swept, with the menus it opens; a dictation screen with a test
// mode is swept in it again for the menus that practice does not offer.
struct SweptScreen {
  const char* name;
  int mode;
  std::vector<MenuOpening> menus;
  std::vector<MenuOpening> inTest = {};
};

// Named by the screen in the test reports.
void PrintTo(const SweptScreen& s, std::ostream* out) { *out << s.name; }

const SweptScreen kScreens[] = {
    {"WholeText", screen::kWholeText, {Gear(4, u"AllModeSet"), LeftClick(u"WordAddImage", 1, u"WordListSet")}},
    {"SentenceStudy", screen::kSentenceStudy,
     {Gear(2, u"SenModeSet"), Speed(u"SenPlayCommand", -1), Speed(u"VoiceModeCommand", 3),
      WordCard(u"SenWordLabel", 1)}},
    {"Masking", screen::kMasking, {LeftClick(u"OptionCommand", -1, u"Yl"), Speed(u"HornImage", 1)}},
    {"WordOrder", screen::kWordOrder, {Gear(3, u"WriteSet"), Speed(u"WriteCommand", 3)}, {Gear(3, u"WriteSet")}},
    {"Video", screen::kVideo, {Gear(8, u"VideoModeSet"), Speed(u"VideoPlayCommand", -1)}},
    {"WordLink", screen::kWordLink, {Gear(9, u"RecordSet"), LeftClick(u"Label1", 142, u"WordListSet")}},
    {"FreeSpelling", screen::kFreeSpelling, {Gear(5, u"PenModeSet"), Speed(u"WriteModeCommand", 0)}},
    {"Recall", screen::kRecall, {Gear(1, u"ClickSet"), Speed(u"ClickWordModeCommand", 0)}},
    {"Cloze", screen::kCloze,
     {Gear(7, u"CurrentWordModeSet"), Speed(u"Command8", -1), RightClick(u"Command7", 1, u"WordCueMenu")}},
    {"Ordering", screen::kOrdering, {Gear(0, u"OrderSet"), Speed(u"OrderModeCommand", 3)}},
    {"Reverse", screen::kReverse, {Gear(6, u"BackSet"), Speed(u"BackModeCommand", 3)}, {Gear(6, u"BackSet")}},
    {"Mini", screen::kMini, {LeftClick(u"IconImage", 17, u"MiniSet")}},
};

class Sweep : public SweepWindow {
 protected:
  static std::string Named(const platform::Str& control, int index) {
    return platform::ToUtf8(control) + (index >= 0 ? "(" + std::to_string(index) + ")" : "");
  }
  // The real input that opens the menu, on the program as it runs.
  Opener Open(const MenuOpening& m) {
    const platform::Str control(m.control);
    const int index = m.index;
    switch (m.by) {
      case MenuOpening::By::kGear:
        return {m.menu, "gear " + std::to_string(index), [this, index] { ClickControl(w->screens.Image10[index]); }};
      case MenuOpening::By::kClick:
        return {m.menu, "click on " + Named(control, index), [this, control, index] {
                  if (platform::ui::Control* c = Find({control, index})) ClickControl(*c);
                }};
      case MenuOpening::By::kRightClick:
        return {m.menu, "right click on " + Named(control, index), [this, control, index] {
                  if (platform::ui::Control* c = Find({control, index})) ClickControl(*c, Qt::RightButton);
                }};
      case MenuOpening::By::kWordCard:
        break;
    }
    // A word of the sentence clicked for its card, then the card's more
    // button.
    Opener o = Open(LeftClick(u"WordMoreImage", -1, m.menu));
    o.how = "the word card of " + Named(control, index);
    o.prepare = [this, control, index] {
      if (platform::ui::Control* c = Find({control, index})) ClickControl(*c);
    };
    return o;
  }
  std::vector<Opener> Open(const std::vector<MenuOpening>& menus) {
    std::vector<Opener> out;
    for (const MenuOpening& m : menus) out.push_back(Open(m));
    return out;
  }
};

class SweepEachScreen : public Sweep, public ::testing::WithParamInterface<SweptScreen> {};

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

TEST_P(SweepEachScreen, EveryMenuItemPickedAndEveryButtonPressed) {
  const SweptScreen& swept = GetParam();
  SweepScreen(swept.mode, Open(swept.menus));
  if (!swept.inTest.empty()) SweepInTest(swept.mode, Open(swept.inTest));
}
INSTANTIATE_TEST_SUITE_P(Screens, SweepEachScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<SweptScreen>& info) { return info.param.name; });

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
