// The layout in the real window, judged from the window's pixels on the X
// server: free spelling's two switches show their boxes and take their
// clicks; the sentence screens' stacks stay inside their panels at the
// largest sentence level, on entry and with the learner's work kept through
// a maximise, a restore and a trip to another tab. Screenshots:
// build/artifacts/free-spelling-switches.png, build/artifacts/fit-*.png,
// build/artifacts/work-kept-*.png.
#include <algorithm>
#include <functional>

#include <QTest>

#include "design_cases.h"
#include "modal_steps.h"
#include "platform/runtime/numbers.h"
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

// The sample library's lesson 1 of 英语课文朗读第二册 ("The Old Lighthouse"),
// at sentence `sentence`, at the largest sentence level.
class WorkWindow : public LayoutWindow {
 protected:
  void OpenAtLargestLevel(int sentence) {
    for (int k = 0; k < 7; ++k) w->menuWindow.Item(u"SenBigFont").RaiseClick();
    ASSERT_EQ(w->SenFontLevel, 7);
    w->LessonNodeIndex = *lesson::LessonToNode(u"英语课文朗读第二册", 1);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = sentence;
    w->lessons.OpenLesson();
    Pump(300);
    ASSERT_EQ(w->CurrentSenIndex, sentence);
  }
  QWidget& Widget(const platform::ui::Control& c) {
    QWidget* widget = host->widgetOf(c);
    EXPECT_NE(widget, nullptr) << "no widget for " << platform::ToUtf8(c.Name());
    return widget != nullptr ? *widget : *host->widgetOf(w->Form1);
  }
  // Typed as a learner types, into whatever has the focus.
  void Type(const platform::Str& text) {
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr) << "nothing has the keyboard focus";
    QTest::keyClicks(box, QString::fromStdU16String(text));
    Pump(100);
  }
  // The control shown on the screen, uncovered at its middle, with the
  // strokes of a text in it (or, with `inked` false, without any).
  void ExpectShown(const platform::ui::Control& c, const QImage& shot, bool inked, const std::string& what) {
    SCOPED_TRACE(what);
    QWidget& widget = Widget(c);
    ASSERT_TRUE(widget.isVisible()) << "not shown";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(widget)) << "something lies over it";
    const QRect r = SeenRect(&widget, widget.window());
    ASSERT_FALSE(r.isEmpty()) << "out of sight";
    if (inked) {
      EXPECT_GT(pixels::Ink(shot, r), 0) << "its text does not show";
    } else {
      EXPECT_EQ(pixels::Ink(shot, r), 0) << "a text shows in it";
    }
  }
};

// At the largest level, on 英语课文朗读第二册 lesson 1 sentence 2 (drawn at a
// smaller level in the normal window than in the maximised one), the work
// in progress on reverse dictation, word ordering and the word-sentence link
// is there, and shows, after a real maximise, a real restore and, on the
// screens whose entry keeps it, a real trip to another tab and back.
// Screenshots: build/artifacts/work-kept-<screen>-<step>.png.
TEST_F(WorkWindow, TheWorkInProgressStaysThroughAMaximiseARestoreAndATabTripAtTheLargestLevel) {
  ASSERT_NO_FATAL_FAILURE(OpenAtLargestLevel(2));
  auto& dc = w->dictation;
  auto& dr = w->drills;
  // "For a hundred years, its light guided ships safely into the harbour."
  auto token = [&](const platform::Str& word) {
    for (int i = 1; i <= w->SenWordCount; ++i)
      if (w->reading.SenWordLabel[i].Caption() == word) return i;
    ADD_FAILURE() << "no word " << platform::ToUtf8(word);
    return 0;
  };
  const int first = token(u"For"), second = token(u"a"), found = token(u"ships"), hidden = token(u"safely");
  auto button = [&](const platform::Str& word) -> platform::ui::Label& {
    for (int k = 1; k <= w->LetterWordCount; ++k)
      if (dr.ShowClickLabel[k].Caption() == word) return dr.ShowClickLabel[k];
    return dr.ShowClickLabel[0];
  };
  struct Screen {
    int mode;
    const char* name;
    bool tabTrip;  // entering the link empties its copy box, as its tab wants
    std::function<void()> work;
    std::function<platform::Str()> seen;
    std::function<void(const QImage&)> shows;
  };
  const Screen screens[] = {
      {11, "reverse", true, [&] { Type(u"ships saf"); },
       [&] {
         const auto grey = platform::ui::RGB(240, 240, 240);
         return platform::Str(dc.BackLabel[found].BackColor() == grey ? u"ships hidden" : u"ships found") + u"|" +
                (dc.BackLabel[hidden].BackColor() == grey ? u"safely hidden" : u"safely found") + u"|" +
                dc.BackText.Text();
       },
       [&](const QImage& shot) {
         ExpectShown(dc.BackLabel[found], shot, true, "the word found");
         ExpectShown(dc.BackLabel[hidden], shot, false, "a word not found yet");
         ExpectShown(dc.BackText, shot, true, "the letters typed");
       }},
      {10, "ordering", true,
       [&] {
         Click(button(u"For"));
         Pump(150);
         Click(button(u"a"));
         Pump(150);
       },
       [&] {
         return platform::rt::CStr(w->OrderIndex) + u"|" + (dr.OrderLabel[first].Visible() ? u"For" : u"") +
                (dr.OrderLabel[second].Visible() ? u" a" : u"") + u"|" + (button(u"For").Visible() ? u"For" : u"") +
                (button(u"a").Visible() ? u" a" : u"");
       },
       [&](const QImage& shot) {
         ExpectShown(dr.OrderLabel[first], shot, true, "a word placed");
         ExpectShown(dr.OrderLabel[second], shot, true, "another word placed");
         EXPECT_FALSE(Widget(button(u"For")).isVisible()) << "the placed word's button is back";
       }},
      {6, "link", false, [&] { Type(u"ha"); }, [&] { return dr.Text1[3].Text(); },
       [&](const QImage& shot) { ExpectShown(dr.Text1[3], shot, true, "the letters copied"); }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    ASSERT_NO_FATAL_FAILURE(Tab(s.mode));
    ASSERT_NO_FATAL_FAILURE(s.work());
    const platform::Str work = s.seen();
    const int drawn = w->fontSizes.SenDrawnLevel();
    EXPECT_LT(drawn, 7) << "the normal window draws the learner's level: the case judges nothing of the fit";
    s.shows(GrabWindow(*host, w->Form1));
    auto step = [&](const char* what, const platform::ui::Control& button) {
      SCOPED_TRACE(what);
      Click(button);
      Pump(600);
      EXPECT_EQ(s.seen(), work);
      const QImage shot = GrabWindow(*host, w->Form1);
      s.shows(shot);
      KeepScreenshot(std::string("work-kept-") + s.name + "-" + what + ".png");
    };
    step("max", w->layout.MaxCommand);
    ASSERT_EQ(w->WindowMaxState, u"1");
    EXPECT_GT(w->fontSizes.SenDrawnLevel(), drawn) << "the maximised window draws the same level";
    step("restored", w->layout.NormalCommand);
    ASSERT_EQ(w->WindowMaxState, u"0");
    EXPECT_EQ(w->fontSizes.SenDrawnLevel(), drawn);
    if (s.tabTrip) {
      Click(w->screens.TabImage[2]);
      Pump(400);
      step("tab-trip", w->screens.TabImage[s.mode]);
      ASSERT_EQ(w->ModeIndex, s.mode);
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Entering word ordering, reverse dictation (by its tab, and by its style
// picked in word-order dictation's settings menu), the word-sentence link
// and the cloze at the largest level on a sentence whose stack is too tall
// for the normal window at that level (英语课文朗读第二册 lesson 1 sentence
// 2, and 1 for the cloze): the stack is drawn at a level at which it ends
// above the panel's foot line, and that line is seen whole under it.
// Screenshots: build/artifacts/fit-entry-<screen>.png.
TEST_F(WorkWindow, EnteringAScreenAtTheLargestLevelDrawsItsStackAboveTheFootLine) {
  ASSERT_NO_FATAL_FAILURE(OpenAtLargestLevel(2));
  auto& sc = w->screens;
  QWidget* window = host->widgetOf(w->Form1);
  // The cloze's stack ends with the lowest hint of its strip.
  auto lowestHint = [&]() -> const platform::ui::Control& {
    const platform::ui::Label* lowest = &sc.L1(118);
    for (int k = 0; k <= 3; ++k) {
      const platform::ui::Label& hint = w->hints.CurrentWordTextLabel[k];
      if (!hint.Caption().empty() && hint.Top() + hint.Height() > lowest->Top() + lowest->Height()) lowest = &hint;
    }
    return *lowest;
  };
  // Reverse dictation picked in the style list of word-order dictation's
  // settings menu, which its gear opens.
  auto pickReverse = [&] {
    ASSERT_NO_FATAL_FAILURE(Tab(4));
    const auto picked = PickInNextMenu(QStringLiteral("听出哪词写哪词"));
    Click(sc.Image10[3]);
    ASSERT_TRUE(hosttest::WaitFor([&] { return *picked; }, 4000)) << "the settings menu did not come up";
    Pump(600);
    ASSERT_EQ(w->ModeIndex, 11);
  };
  struct Screen {
    int mode;
    const char* name;
    int sentence;
    std::function<const platform::ui::Control&()> last;  // the stack's lowest control
    int frame;                                            // ModeShape: the panel's page frame
    std::function<void()> enter = {};                     // else its tab
  };
  const Screen screens[] = {
      {10, "ordering", 2, [&]() -> const platform::ui::Control& { return sc.L1(120); }, 10},
      {11, "reverse", 2, [&]() -> const platform::ui::Control& { return sc.P7(3); }, 13},
      {11, "reverse-picked", 2, [&]() -> const platform::ui::Control& { return sc.P7(3); }, 13, pickReverse},
      {6, "link", 2, [&]() -> const platform::ui::Control& { return w->drills.VoiceChineseTextLabel; }, 4},
      {9, "cloze", 1, lowestHint, 0},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    ASSERT_NO_FATAL_FAILURE(Tab(2));
    // To the sentence by sentence study's own buttons.
    while (w->CurrentSenIndex != s.sentence) {
      Click(w->CurrentSenIndex > s.sentence ? w->reading.SenBackCommand : w->reading.SenNextCommand);
      Pump(200);
    }
    if (s.enter) {
      ASSERT_NO_FATAL_FAILURE(s.enter());
    } else {
      ASSERT_NO_FATAL_FAILURE(Tab(s.mode));
    }
    const QImage shot = GrabWindow(*host, w->Form1);
    KeepScreenshot(std::string("fit-entry-") + s.name + ".png");
    QWidget& last = Widget(s.last());
    QWidget& frame = Widget(sc.ModeShape[s.frame]);
    ASSERT_TRUE(last.isVisible() && frame.isVisible());
    const QRect lastOn(last.mapTo(window, QPoint(0, 0)), last.size());
    const QRect frameOn(frame.mapTo(window, QPoint(0, 0)), frame.size());
    EXPECT_LT(lastOn.bottom(), frameOn.bottom()) << "the stack reaches the foot line";
    // The foot line under the stack has the colour it has at its left end.
    const int y = frameOn.bottom();
    const QRgb line = shot.pixel(frameOn.left() + 2, y);
    const QRect under(lastOn.left(), y, lastOn.width(), 1);
    EXPECT_EQ(pixels::Differing(shot, under, line), 0) << "the foot line is covered under the stack";
    if (s.mode == 10)
      ExpectEveryRowInSight(*host, sc.L1(120), shot, window, "the ordering screen's Chinese");
    for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, kScreenDesign))
      if (f.check == "covered" || f.check == "clipped" || f.check == "outside") ADD_FAILURE() << Describe(f);
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest

namespace programtest {
namespace {

// At the largest level, on 英语课文朗读第二册 lesson 1 sentence 2, the foot
// rows show uncovered: sentence study's counter and its "中文" switch under
// the note box, free spelling's counter and key hints under its typing box,
// which ends above them; and word-order dictation's "设置" link lies over
// none of the sentence's words. Screenshots:
// build/artifacts/foot-row-<screen>.png.
TEST_F(WorkWindow, AtTheLargestLevelTheFootRowsShowUncoveredUnderTheStack) {
  ASSERT_NO_FATAL_FAILURE(OpenAtLargestLevel(2));
  auto& sc = w->screens;
  auto& rd = w->reading;
  auto& dc = w->dictation;
  auto top = [&](const platform::ui::Control& c) { return pixels::OnScreen(Widget(c)).top(); };
  auto bottom = [&](const platform::ui::Control& c) { return pixels::OnScreen(Widget(c)).bottom(); };

  ASSERT_NO_FATAL_FAILURE(Tab(2));
  QImage shot = GrabWindow(*host, w->Form1);
  KeepScreenshot("foot-row-sentence-study.png");
  ExpectShown(sc.L1(9), shot, true, "the counter");
  ExpectShown(rd.SenShowChineseLabel, shot, true, "the 中文 caption");
  EXPECT_TRUE(pixels::SeenAtItsMiddle(Widget(rd.SenChineseCheckImage))) << "the 中文 check box is covered";
  EXPECT_GT(pixels::Ink(shot, SeenRect(&Widget(rd.SenChineseCheckImage), host->widgetOf(w->Form1))), 0)
      << "the 中文 check box is not drawn";
  for (const platform::ui::Control* c : {static_cast<const platform::ui::Control*>(&rd.SenNoteText),
                                         static_cast<const platform::ui::Control*>(&rd.NoneNotePicture)})
    if (Widget(*c).isVisible()) {
      EXPECT_LT(bottom(*c), top(sc.L1(9))) << platform::ToUtf8(c->Name()) << " reaches the counter";
      EXPECT_LT(bottom(*c), top(rd.SenChineseCheckImage)) << platform::ToUtf8(c->Name()) << " reaches the switch";
    }

  ASSERT_NO_FATAL_FAILURE(Tab(kFreeSpelling));
  shot = GrabWindow(*host, w->Form1);
  KeepScreenshot("foot-row-free-spelling.png");
  ExpectShown(sc.L1(10), shot, true, "the counter");
  ExpectShown(sc.L1(14), shot, true, "the key hints");
  EXPECT_TRUE(pixels::SeenAtItsMiddle(Widget(dc.WriteText))) << "the typing box is covered";
  const QRect box = SeenRect(&Widget(dc.WriteText), host->widgetOf(w->Form1));
  const int empty = pixels::Ink(shot, box);  // its frame and caret
  for (const platform::ui::Control* c : {&sc.L1(10), &sc.L1(14), &sc.L1(155)})
    EXPECT_LT(bottom(dc.WriteText), top(*c)) << "the typing box reaches " << platform::ToUtf8(c->Name());
  // The letters typed are drawn in the box.
  Type(u"For a hun");
  shot = GrabWindow(*host, w->Form1);
  KeepScreenshot("foot-row-free-spelling-typed.png");
  ASSERT_EQ(dc.WriteText.Text(), u"For a hun");
  EXPECT_GT(pixels::Ink(shot, box), empty + 100) << "the typed letters do not show";

  ASSERT_NO_FATAL_FAILURE(Tab(4));
  shot = GrabWindow(*host, w->Form1);
  KeepScreenshot("foot-row-word-order.png");
  auto* link = w->Form1.findAs<platform::ui::Label>(u"WriteSetLabel");
  ASSERT_NE(link, nullptr);
  ExpectShown(*link, shot, true, "the 设置 link");
  for (int i = 1; i <= w->SenWordCount; ++i)
    EXPECT_FALSE(pixels::OnScreen(Widget(*link)).intersects(pixels::OnScreen(Widget(dc.WriteWordLabel[i]))))
        << "the 设置 link lies over word " << i << " " << platform::ToUtf8(dc.WriteWordLabel[i].Caption());
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
