// The real window maximised by its own title button on a real X server
// (ctest runs this suite under xvfb-run with the xcb platform): it covers
// the screen's available area, the shown screen's panel stretches inside
// it, a screenshot of a few screens maximised is kept for people to look at
// (build/artifacts/maximised-N.png, not compared), and the restore button
// brings back the normal window's size. Every screen, in the normal and
// the maximised window, shows nothing that runs past the window's edge, and
// its screenshot is kept (screen-N-normal.png, screen-N-max.png).
#include <cstdlib>

#include "../../layout/shown_controls.h"
#include "lesson/book_table.h"
#include "sample_texts.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

class MaxWindow : public ProgramWindow {};

TEST_F(MaxWindow, TitleButtonsMaximiseOverTheAvailableAreaAndRestore) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  const QRect screen = window->screen()->geometry();
  const QRect available = window->screen()->availableGeometry();
  ASSERT_TRUE(host->widgetOf(w->layout.MaxCommand)->isVisible());
  Click(w->layout.MaxCommand);
  Pump(500);
  EXPECT_EQ(w->WindowMaxState, u"1");
  const QRect max = window->geometry();
  EXPECT_EQ(max.topLeft(), screen.topLeft());
  EXPECT_EQ(max.width(), screen.width());
  // Off 96 dpi the layout adds 15 twips, one pixel at most.
  EXPECT_LE(std::abs(max.bottom() - available.bottom()), 1);
  // Each screen tried stands inside the maximised window and is wider than
  // the normal window's screens.
  auto& tabs = w->screens.TabImage;
  for (int tab : {2, 1, 3, 4}) {
    if (!tabs.Exists(tab) || host->widgetOf(tabs[tab]) == nullptr || !host->widgetOf(tabs[tab])->isVisible()) continue;
    Click(tabs[tab]);
    Pump(400);
    SCOPED_TRACE("screen " + std::to_string(w->ModeIndex));
    const platform::ui::PictureBox* panel = w->screens.Panel(w->ModeIndex);
    ASSERT_NE(panel, nullptr);
    const QWidget* pw = host->widgetOf(*panel);
    ASSERT_NE(pw, nullptr);
    EXPECT_TRUE(pw->isVisible());
    const QRect inWindow(pw->mapTo(window, QPoint(0, 0)), pw->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), max.size()).contains(inWindow));
    EXPECT_GT(pw->width(), host->px(9075));
    KeepScreenshot("maximised-" + std::to_string(w->ModeIndex) + ".png");
  }
  ASSERT_TRUE(host->widgetOf(w->layout.NormalCommand)->isVisible());
  Click(w->layout.NormalCommand);
  Pump(500);
  EXPECT_EQ(w->WindowMaxState, u"0");
  EXPECT_EQ(window->width(), host->px(12090));
  EXPECT_EQ(window->height(), host->px(8550));
  EXPECT_TRUE(host->widgetOf(w->layout.MaxCommand)->isVisible());
}

// The part of a widget that its own panels let through, in the window's
// coordinates: a view clips what it scrolls and what it parks out of sight,
// the window's edge clips nothing here.
QRect SeenPart(const QWidget* widget, const QWidget* window) {
  QRect seen(widget->mapTo(window, QPoint(0, 0)), widget->size());
  for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  return seen;
}

// The frame pieces and the title picture run past the window's edge on
// purpose: the edge clips them.
constexpr layout::testing::AllowedOutside kPastTheEdge[] = {
    {"Image5(*)", "frame piece"}, {"Image8(*)", "frame piece"}, {"Image9(*)", "frame piece"},
    {"Image14(*)", "frame piece"}, {"FaceImage(*)", "title picture"},
};

TEST_F(MaxWindow, NoScreenShowsAnythingPastTheWindowsEdgeInEitherLayout) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  // The library's first video lesson, so that the video screen has its tab.
  bool video = false;
  for (const sample::Course& course : sample::SampleCourses()) {
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
    for (const sample::Lesson& l : course.lessons)
      if (!video && lesson::IsVideoLesson(book.name, l.number)) {
        w->LessonNodeIndex = *lesson::LessonToNode(platform::Str(book.name), l.number);
        video = true;
      }
  }
  ASSERT_TRUE(video) << "the sample library has no video lesson";
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  Pump(500);
  ASSERT_TRUE(w->screens.TabImage[5].Visible());
  for (const char* layout : {"normal", "max"}) {
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    for (int screen = 1; screen <= 11; ++screen) {
      // A dictation screen is reached through the style that leads to it.
      if (screen == 4 || screen == 7 || screen == 11) w->WriteMode = screen == 4 ? 2 : screen == 7 ? 1 : 5;
      w->screens.TabImage_Click(screen);
      Pump(300);
      const std::string where = "screen " + std::to_string(screen) + " " + layout;
      SCOPED_TRACE(where);
      ASSERT_EQ(w->ModeIndex, screen);
      const QRect inside = window->rect();
      for (const platform::ui::Control* c : w->Form1.AllControls()) {
        const QWidget* widget = host->widgetOf(*c);
        if (widget == nullptr || !widget->isVisible() || widget->window() != window) continue;
        const std::string name = layout::testing::NameOf(*c);
        if (layout::testing::Allowed(kPastTheEdge, name)) continue;
        const QRect seen = SeenPart(widget, window);
        if (seen.isEmpty()) continue;
        EXPECT_TRUE(inside.contains(seen)) << name << " at " << seen.x() << "," << seen.y() << " " << seen.width()
                                           << "x" << seen.height() << " runs past the window (" << inside.width()
                                           << "x" << inside.height() << ")";
      }
      KeepScreenshot("screen-" + std::to_string(screen) + "-" + layout + ".png");
    }
  }
}

}  // namespace
}  // namespace programtest

namespace programtest {
namespace {

// Sentence study's bar in both layouts: "朗读" and "下一句" are seen whole
// inside the screen's panel, nothing lies over their middle, and a real
// click on each does what the learner pressed it for.
TEST_F(MaxWindow, SentenceStudysReadAndNextButtonsAreSeenAndAnswerAClick) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  for (const char* layout : {"normal", "max"}) {
    SCOPED_TRACE(layout);
    if (std::string(layout) == "max") {
      Click(w->layout.MaxCommand);
      Pump(500);
      ASSERT_EQ(w->WindowMaxState, u"1");
    }
    w->screens.TabImage_Click(2);
    Pump(300);
    ASSERT_EQ(w->ModeIndex, 2);
    const QWidget* panel = host->widgetOf(w->reading.SenModePicture);
    ASSERT_NE(panel, nullptr);
    const QRect panelRect(panel->mapTo(window, QPoint(0, 0)), panel->size());
    for (const platform::ui::Button* b : {&w->reading.SenPlayCommand, &w->reading.SenNextCommand}) {
      QWidget* button = host->widgetOf(*b);
      ASSERT_NE(button, nullptr);
      const std::string name = layout::testing::NameOf(*b);
      EXPECT_TRUE(button->isVisible()) << name;
      EXPECT_GE(button->width(), host->px(900)) << name;
      EXPECT_GE(button->height(), host->px(300)) << name;
      EXPECT_TRUE(panelRect.contains(SeenPart(button, window))) << name << " runs past its panel";
      const QPoint middle = button->mapToGlobal(button->rect().center());
      QWidget* top = SeenAt(middle);
      EXPECT_TRUE(top == button || button->isAncestorOf(top))
          << name << " is covered by " << (top ? top->metaObject()->className() : "nothing") << " "
          << (top ? top->objectName().toStdString() : "");
    }
    const int before = w->CurrentSenIndex;
    ASSERT_TRUE(w->reading.SenNextCommand.Enabled()) << "the lesson has one sentence";
    Click(w->reading.SenNextCommand);
    Pump(300);
    EXPECT_EQ(w->CurrentSenIndex, before + 1);
    w->repeat.ReadTimer.setEnabled(false);
    Click(w->reading.SenPlayCommand);
    Pump(50);
    EXPECT_TRUE(w->repeat.ReadTimer.Enabled()) << "the click did not start a reading";
    // Back to the first sentence for the other layout.
    w->lessons.SenBackCommand_Click();
    Pump(200);
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The bottom band of the normal window looks the same before a maximise and
// after the restore: nothing the maximised layout brought to the front (the
// caption-less mail link) stays on it as a square of its own.
TEST_F(MaxWindow, TheBottomBandIsTheSameAfterAMaximiseAndARestore) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  auto band = [&] {
    const QImage shot = window->screen()->grabWindow(0, window->x(), window->y(), window->width(), window->height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    return shot.copy(0, shot.height() - host->px(330), shot.width() / 2, host->px(330));
  };
  const QImage before = band();
  Click(w->layout.MaxCommand);
  Pump(500);
  ASSERT_EQ(w->WindowMaxState, u"1");
  Click(w->layout.NormalCommand);
  Pump(500);
  ASSERT_EQ(w->WindowMaxState, u"0");
  const QImage after = band();
  KeepScreenshot("max-restored.png");
  ASSERT_EQ(before.size(), after.size());
  int differ = 0;
  QRect where;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x)
      if (before.pixel(x, y) != after.pixel(x, y)) {
        ++differ;
        where |= QRect(x, y, 1, 1);
      }
  EXPECT_EQ(differ, 0) << "the band differs at " << where.x() << "," << where.y() << " " << where.width() << "x"
                       << where.height();
}

}  // namespace
}  // namespace programtest
