// The layout in the real window, judged from the window's pixels on the X
// server: free spelling's two switches show their boxes and take their
// clicks; the sentence screens' stacks stay inside their panels at the
// largest sentence level. Screenshots:
// build/artifacts/free-spelling-switches.png, build/artifacts/fit-*.png.
#include <algorithm>

#include "design_cases.h"
#include "rows_in_sight.h"
#include "screen_check.h"
#include "screen_pixels.h"
#include "window_fixture.h"

namespace programtest {
namespace {

constexpr int kFreeSpelling = 7;

class LayoutWindow : public ProgramWindow {
 protected:
  void FreeSpelling() {
    w->WriteMode = 1;  // the dictation style that leads to free spelling
    Click(w->screens.TabImage[kFreeSpelling]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, kFreeSpelling);
  }
  void Tab(int mode) {
    // The three dictation screens share one tab; the dictation style picks.
    if (mode == 4 || mode == 7 || mode == 11) w->WriteMode = mode == 4 ? 2 : mode == 7 ? 1 : 5;
    Click(w->screens.TabImage[mode]);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, mode);
  }
};

// A sentence of the sample library, where it is.
struct Pick {
  platform::Str course;
  int lesson, sentence;
};

// The library's sentences of its text lessons by their number of characters
// in one language: the `n` longest, or with `shortest` the `n` shortest.
std::vector<Pick> ByLength(std::size_t n, bool chinese, bool shortest = false) {
  struct Sized {
    Pick pick;
    std::size_t size;
  };
  std::vector<Sized> all;
  for (const sample::Course& course : sample::SampleCourses()) {
    const platform::Str name(lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)].name);
    for (const sample::Lesson& l : course.lessons) {
      if (lesson::IsVideoLesson(name, l.number)) continue;
      for (std::size_t i = 0; i < l.sentences.size(); ++i) {
        const auto& s = l.sentences[i];
        const std::size_t size = platform::FromUtf8(chinese ? s.chinese : s.english).size();
        if (size > 0) all.push_back({{name, l.number, static_cast<int>(i) + 1}, size});
      }
    }
  }
  std::stable_sort(all.begin(), all.end(),
                   [shortest](const Sized& a, const Sized& b) { return shortest ? a.size < b.size : a.size > b.size; });
  std::vector<Pick> picks;
  for (std::size_t k = 0; k < std::min(n, all.size()); ++k) picks.push_back(all[k].pick);
  return picks;
}

// Each switch shows its box, 13 pixels square, in the margin before the
// first row of the line it keeps shown, uncovered and inside the window;
// a real click on it ticks the box (the picture darkens with the tick) and
// keeps the line shown, and a second click takes the tick away.
TEST_F(LayoutWindow, FreeSpellingsSwitchesShowTheirBoxesBeforeTheirLinesAndTakeClicks) {
  ASSERT_NO_FATAL_FAILURE(FreeSpelling());
  auto& dc = w->dictation;
  KeepScreenshot("free-spelling-switches.png");
  QWidget* window = host->widgetOf(w->Form1);
  struct Case {
    const char* name;
    platform::ui::Image* check;
    const platform::ui::Label* line;
    app::Setting app::MainWindow::*setting;
  } cases[] = {
      {"English", &dc.EnglishCheckImage, &dc.WriteSenEnglishLabel, &app::MainWindow::WriteEnglishCheck},
      {"Chinese", &dc.ChineseCheckImage, &dc.WriteSenChineseLabel, &app::MainWindow::WriteChineseCheck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* box = host->widgetOf(*c.check);
    QWidget* line = host->widgetOf(*c.line);
    ASSERT_TRUE(box != nullptr && box->isVisible()) << "the switch has no widget in sight";
    ASSERT_TRUE(line != nullptr && line->isVisible());
    EXPECT_EQ(box->size(), QSize(13, 13));
    const QRect at = pixels::OnScreen(*box);
    EXPECT_TRUE(pixels::OnScreen(*window).contains(at)) << "the switch lies past the window's edge";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*box)) << "another control lies over the switch";
    const QRect text = pixels::OnScreen(*line);
    EXPECT_LT(at.right(), text.left()) << "the switch lies over its line";
    EXPECT_TRUE(at.center().y() > text.top() && at.center().y() < text.top() + 60)
        << "the switch stands apart from its line's first row";
    const QPoint middle = box->mapTo(window, box->rect().center());
    const bool before = (w.get()->*c.setting) != 0;
    int ink[3] = {};
    for (int k = 0; k < 3; ++k) {
      if (k > 0) {
        ClickInWindow(middle);
        Pump(400);
        EXPECT_EQ((w.get()->*c.setting) != 0, before != (k == 1)) << "click " << k << " on the switch";
      }
      ink[k] = pixels::Ink(GrabWindow(*host, w->Form1), QRect(box->mapTo(window, QPoint(0, 0)), box->size()));
    }
    // The box's frame at least, on every side; the tick adds its strokes.
    EXPECT_GE(std::min(ink[0], ink[1]), 40) << "the switch shows no box";
    EXPECT_NE(ink[0], ink[1]) << "the click left the switch's picture as it was";
    EXPECT_EQ(ink[0], ink[2]) << "the second click did not bring the first picture back";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// At the largest sentence and whole-text levels the screens that stack a
// sentence over its Chinese line (the masking rows, the word-sentence link,
// ordering, reverse dictation), on the library's longest sentences: in the
// normal window
// nothing lies over another control and every row of the texts shows, the
// stack drawn at a smaller level where the learner's own would not fit;
// the learner's level itself stays 7, a short sentence is drawn at 7 again,
// and the maximised window draws every one at 7.
TEST_F(LayoutWindow, LongSentencesAtTheLargestLevelStayInsideTheirScreensInBothLayouts) {
  std::vector<Pick> picks = ByLength(2, true);
  for (const Pick& p : ByLength(2, false)) picks.push_back(p);
  const Pick shortest = ByLength(1, true, true).front();
  auto& dr = w->drills;
  auto& sc = w->screens;
  QWidget* window = host->widgetOf(w->Form1);
  for (const char16_t* item : {u"SenBigFont", u"BigFont"})
    for (int k = 0; k < 7; ++k) w->menuWindow.Item(item).RaiseClick();
  Pump(300);
  ASSERT_EQ(w->SenFontLevel, 7);
  ASSERT_EQ(w->AllFontLevel, 7);
  auto open = [&](const Pick& p) {
    w->LessonNodeIndex = *lesson::LessonToNode(p.course, p.lesson);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = p.sentence;
    w->lessons.OpenLesson();
    Pump(200);
  };
  // The screens' stacked texts, each with its last row's label.
  struct Screen {
    int mode;
    const char* name;
    std::vector<const platform::ui::Label*> texts;
  };
  const Screen screens[] = {
      {3, "masking", {}},
      {6, "word link", {&dr.VoiceChineseTextLabel}},
      {10, "ordering", {&sc.L1(120), &sc.L1(121)}},
      {11, "reverse dictation", {&sc.L1(116), &sc.L1(117)}},
  };
  int smaller = 0;
  for (const char* layout : {"normal", "max"}) {
    const bool max = std::string(layout) == "max";
    if (max) {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (const Pick& p : picks) {
      ASSERT_NO_FATAL_FAILURE(open(p));
      for (const Screen& s : screens) {
        const std::string where = std::string(layout) + " " + s.name + " " + platform::ToUtf8(p.course) + " lesson " +
                                  std::to_string(p.lesson) + " sentence " + std::to_string(p.sentence);
        SCOPED_TRACE(where);
        ASSERT_NO_FATAL_FAILURE(Tab(s.mode));
        ASSERT_EQ(w->CurrentSenIndex, p.sentence);
        EXPECT_EQ(w->SenFontLevel, 7) << "the learner's level moved";
        if (max) {
          EXPECT_EQ(w->fontSizes.SenDrawnLevel(), 7) << "the maximised window draws a smaller level";
        }
        if (w->fontSizes.SenDrawnLevel() < 7) ++smaller;
        const QImage shot = GrabWindow(*host, w->Form1);
        for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, kScreenDesign))
          if (f.check == "covered" || f.check == "clipped" || f.check == "outside") ADD_FAILURE() << Describe(f);
        for (const platform::ui::Label* text : s.texts)
          if (text->Visible()) ExpectEveryRowInSight(*host, *text, shot, window, s.name);
        KeepScreenshot(std::string("fit-") + layout + "-" + std::to_string(s.mode) + "-" +
                       std::to_string(&p - picks.data()) + ".png");
      }
    }
    if (max) break;
    // A short sentence is drawn at the learner's level again.
    ASSERT_NO_FATAL_FAILURE(open(shortest));
    ASSERT_NO_FATAL_FAILURE(Tab(6));
    EXPECT_EQ(w->fontSizes.SenDrawnLevel(), 7) << "a short sentence stays at the smaller level";
  }
  EXPECT_GT(smaller, 0) << "no long sentence needed a smaller level: the cases "
                           "judge nothing of the fit";
  EXPECT_FALSE(w->menuWindow.Item(u"SenBigFont").Enabled()) << "the enlarge item came back at the largest level";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
