// The mini window entered from a maximised window on a real X server, as a
// learner enters it: the server's own pointer pressed and released on
// "迷你模式", which must reach the label and not the header pictures that
// the maximised layout tiles along the title bar. The window then is the
// mini window's strip at the strip's size and place, its sentence painted,
// and its × brings back the window as it was. The same from a window that
// the window system maximised, as a desktop's own maximise does.
// Screenshots are kept (build/artifacts/mini-from-*.png).
#include <QScreen>

#include <string>

#include "reach.h"
#include "screen_pixels.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kSentenceStudy = 2;
constexpr int kMini = 12;

class MiniFromMax : public ProgramWindow {
 protected:
  QWidget* Window() { return host->widgetOf(w->Form1); }
  // A real click where the learner presses `c`; it must reach `c`.
  void ClickOnServer(const platform::ui::Control& c, const std::string& name) {
    const Reach r = ClickAndWatch(*host, c, 300);
    ASSERT_TRUE(r.aimed) << name << " cannot be seen";
    ASSERT_TRUE(r.reached) << r.Fault(name);
  }
  // Every point of the label's text row, from its first character to its
  // last, shows the label: nothing of the window lies over any of it.
  void ExpectLabelSeenAcross(const platform::ui::Control& label) {
    QWidget* widget = host->widgetOf(label);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible());
    const QRect r = pixels::OnScreen(*widget);
    for (int x = r.left() + 1; x < r.right(); x += 3) {
      QWidget* seen = SeenAt(QPoint(x, r.center().y()));
      ASSERT_TRUE(seen == widget) << "at " << x - r.left() << " px into \"" << platform::ToUtf8(label.Caption())
                                  << "\" the learner sees "
                                  << (seen != nullptr && host->controlOf(seen) != nullptr
                                          ? platform::ToUtf8(host->controlOf(seen)->Name())
                                          : std::string("no control of the window"));
    }
  }
  // Into the mini window by the label, then checked on the screen: the
  // window is the strip, at 90 twips from the screen's corner, with the
  // sentence painted on it, and nothing of the window lies beyond it.
  void EnterAndSeeTheStrip(const std::string& shot) {
    ClickOnServer(w->reading.MiniLabel, "迷你模式");
    hosttest::WaitFor([&] { return w->ModeIndex == kMini; }, 2000);
    ASSERT_EQ(w->ModeIndex, kMini) << "the press on 迷你模式 did not lead into the mini window";
    Pump(600);
    QWidget* window = Window();
    auto& rd = w->reading;
    EXPECT_FALSE(window->isMaximized()) << "the window system still holds the window maximised";
    EXPECT_EQ(window->pos(), QPoint(host->px(90), host->px(90)));
    EXPECT_EQ(window->size(), QSize(host->px(rd.MiniModePicture.Width()), host->px(rd.MiniModePicture.Height())))
        << "the window is not the strip's size";
    const QRect screen = window->screen()->geometry();
    EXPECT_LT(window->width(), screen.width() / 2);
    EXPECT_LT(window->height(), screen.height() / 4);
    // Beyond the strip the screen shows none of the program's windows.
    for (const QPoint beyond : {QPoint(screen.center()), QPoint(screen.right() - 40, 12),
                                QPoint(window->geometry().right() + 30, window->geometry().center().y())}) {
      QWidget* seen = SeenAt(beyond);
      EXPECT_TRUE(seen == nullptr || seen->window() != window)
          << "the main window still shows at " << beyond.x() << "," << beyond.y();
    }
    // The sentence is painted, uncovered, on the strip's own ground.
    QWidget* line = host->widgetOf(rd.Text3);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    const QRect lineOnScreen = pixels::OnScreen(*line);
    QWidget* seen = SeenAt(lineOnScreen.center());
    EXPECT_TRUE(seen == line || line->isAncestorOf(seen)) << "the English line is covered";
    const QImage shotImage = window->screen()->grabWindow(0).toImage();
    EXPECT_GT(pixels::Ink(shotImage, lineOnScreen), 40) << "no sentence painted on the strip";
    const QRect ground(window->geometry().left() + 2, lineOnScreen.bottom() + 2, window->width() - 4, 3);
    EXPECT_LT(pixels::Differing(shotImage, ground, qRgb(240, 247, 255)), ground.width() * ground.height() / 2)
        << "the strip's ground is not its light blue";
    KeepScreenshot(shot);
  }
};

// The program's own maximise: its button, then 迷你模式 on the tiled title
// bar, the strip, its ×, and the maximised window back over the work area
// with its screen; on an audio lesson and on a video lesson, whose preview
// gives the window's controls windows of their own on the X server.
TEST_F(MiniFromMax, TheMaximisedWindowBecomesTheStripAndItsCrossBringsItBack) {
  QWidget* window = Window();
  ASSERT_NE(window, nullptr);
  ClickOnServer(w->layout.MaxCommand, "the maximise button");
  Pump(500);
  ASSERT_EQ(w->WindowMaxState, u"1");
  const QRect maximised = window->geometry();
  ASSERT_EQ(maximised.width(), window->screen()->geometry().width());
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "video lesson" : "audio lesson");
    if (video) OpenFirstVideoLesson();
    ASSERT_EQ(w->layout.MiniLabel.Caption(), u"迷你模式");
    ExpectLabelSeenAcross(w->layout.MiniLabel);
    ASSERT_NO_FATAL_FAILURE(EnterAndSeeTheStrip(video ? "mini-from-max-video.png" : "mini-from-max.png"));
    ClickOnServer(w->reading.MiniCloseButton, "the mini window's ×");
    Pump(600);
    EXPECT_EQ(w->ModeIndex, kSentenceStudy);
    EXPECT_EQ(w->WindowMaxState, u"1");
    EXPECT_EQ(window->geometry(), maximised) << "the × did not bring back the maximised window";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*host->widgetOf(*w->screens.Panel(kSentenceStudy))));
    ExpectLabelSeenAcross(w->layout.MiniLabel);
    KeepScreenshot(video ? "mini-from-max-video-back.png" : "mini-from-max-back.png");
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// A window the window system maximised (a desktop's own maximise, which
// leaves the program's layout normal) becomes the strip all the same, and
// its × gives the normal window back.
TEST_F(MiniFromMax, AWindowTheSystemMaximisedBecomesTheStripAndComesBackNormal) {
  QWidget* window = Window();
  ASSERT_NE(window, nullptr);
  window->showMaximized();
  Pump(500);
  ASSERT_TRUE(window->isMaximized());
  ASSERT_EQ(w->WindowMaxState, u"0");
  ASSERT_NO_FATAL_FAILURE(EnterAndSeeTheStrip("mini-from-system-max.png"));
  ClickOnServer(w->reading.MiniCloseButton, "the mini window's ×");
  Pump(600);
  EXPECT_EQ(w->ModeIndex, kSentenceStudy);
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->size(), QSize(host->px(12090), host->px(8550)));
  KeepScreenshot("mini-from-system-max-back.png");
}

}  // namespace
}  // namespace programtest
