// The reading screens on a real X server (ctest runs this suite under
// xvfb-run): the whole text of a long paragraph lesson scrolled halfway,
// and the mini window as a small frameless window above the others.
// Screenshots are kept for people to look at (build/artifacts/), not compared.
#include <cmath>

#include "lesson/book_table.h"
#include "window_fixture.h"

namespace programtest {
namespace {

constexpr int kParagraphCourseRow = 40;  // the sample library's long paragraph lesson is its lesson 3

using ReadingWindow = ProgramWindow;

TEST_F(ReadingWindow, TheLongLessonScrolledHalfwayAndTheMiniWindow) {
  const platform::Str course(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name);
  w->LessonNodeIndex = *lesson::LessonToNode(course, 3);
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  w->screens.TabImage_Click(1);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& rd = w->reading;
  const double range = rd.AllWordMainPicture.Height() - rd.AllWordTextPicture.Height();
  ASSERT_GT(range, 0) << "the lesson does not scroll";
  rd.AllWordMainPicture.setTop(-std::round(range / 2));
  rd.SetAllThumb();
  Pump(300);
  KeepScreenshot("whole-text-scrolled.png");

  rd.MiniLabel_MouseDown();
  rd.MiniLabel_MouseUp();
  Pump(600);
  ASSERT_EQ(w->ModeIndex, 12);
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_LT(window->width(), 1200);
  KeepScreenshot("mini-window.png");

  rd.MiniClose();
  Pump(300);
  EXPECT_EQ(w->ModeIndex, 1);
  EXPECT_FALSE(host->widgetOf(w->Form1)->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
