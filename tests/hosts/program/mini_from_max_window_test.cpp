// The mini window entered from a maximised window on a real X server, as a
// learner enters it: the server's own pointer pressed and released on
// "迷你模式", which must reach the label and not the header pictures that
// the maximised layout tiles along the title bar. The window then is the
// mini window's strip at the strip's size and place, its sentence painted,
// and its × brings back the window as it was. The same from a window that
// the window system maximised, as a desktop's own maximise does.
// Screenshots are kept (build/artifacts/mini-from-*.png).
// And the program's end around the mini window: a double-click on the
// strip's × where the learner left the strip, at the screen's top-right
// corner, whose first click brings back the maximised window with its own ×
// (the exit) under the pointer, must not end the program; the window closed
// by the window system while it is the mini window starts next time on the
// screen the mini window was entered from, whole, at the window's size
// (build/artifacts/mini-ends-*.png).
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "reach.h"
#include "screen_pixels.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kSentenceStudy = 2;
constexpr int kMini = 12;

// Asks the window to close, as a window manager does when the learner
// closes it (or the session ends). The server is waited for until it has
// taken the message: a connection that goes at once may take its last
// request with it, as a busy server finds the request and the hang-up
// together, and the window is then never asked.
void CloseAsTheWindowSystemDoes(WId window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_EQ(xcb_connection_has_error(c), 0);
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
  };
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = static_cast<xcb_window_t>(window);
  e.type = atom("WM_PROTOCOLS");
  e.data.data32[0] = atom("WM_DELETE_WINDOW");
  e.data.data32[1] = XCB_CURRENT_TIME;
  xcb_generic_error_t* error =
      xcb_request_check(c, xcb_send_event_checked(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e)));
  const int code = error != nullptr ? error->error_code : 0;
  std::free(error);
  xcb_disconnect(c);
  ASSERT_EQ(code, 0) << "the server refused the close message";
}

class MiniFromMax : public ProgramWindow {
 protected:
  QWidget* Window() { return host->widgetOf(w->Form1); }
  // A real click where the learner presses `c`; it must reach `c`.
  void ClickOnServer(const platform::ui::Control& c, const std::string& name) {
    const Reach r = ClickAndWatch(*host, c, 300);
    ASSERT_TRUE(r.aimed) << name << " cannot be seen";
    ASSERT_TRUE(r.reached) << r.Fault(name);
  }
  // The program's own maximise, by a real click on its button.
  void MaximiseByItsButton() {
    ClickOnServer(w->layout.MaxCommand, "the maximise button");
    Pump(500);
    ASSERT_EQ(w->WindowMaxState, u"1");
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
  ASSERT_NO_FATAL_FAILURE(MaximiseByItsButton());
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

// The strip left in the screen's top-right corner: its × lies where the
// maximised window's own × comes back. A double-click on it brings back the
// maximised window and no more; a click of the learner's own on the
// window's × then still ends the program.
TEST_F(MiniFromMax, ADoubleClickOnTheStripsCrossInTheScreensCornerBringsBackTheWindowAndEndsNothing) {
  QWidget* window = Window();
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(MaximiseByItsButton());
  const QRect maximised = window->geometry();
  QWidget* exit = host->widgetOf(w->startup.ExitCommand);
  ASSERT_NE(exit, nullptr);
  const QRect exitOnScreen = pixels::OnScreen(*exit);
  ASSERT_NO_FATAL_FAILURE(EnterAndSeeTheStrip("mini-ends-strip.png"));
  // The learner drags the strip out of the way, into the top-right corner.
  const double screenWidth = host->twips(window->screen()->geometry().width());
  w->Form1.Move(screenWidth - w->Form1.Width(), 0, w->Form1.Width(), w->Form1.Height());
  Pump(500);
  QWidget* cross = host->widgetOf(w->reading.MiniCloseButton);
  ASSERT_NE(cross, nullptr);
  const QRect both = pixels::OnScreen(*cross).intersected(exitOnScreen);
  ASSERT_FALSE(both.isEmpty()) << "the strip's × does not lie where the window's own × comes back";
  KeepScreenshot("mini-ends-strip-in-the-corner.png");
  ASSERT_TRUE(RealDoubleClick(both.center())) << "no xdotool";
  Pump(1500);
  ASSERT_TRUE(w->Form1.Loaded()) << "the second click of the double-click on the strip's × ended the program";
  EXPECT_EQ(w->ModeIndex, kSentenceStudy);
  EXPECT_EQ(w->WindowMaxState, u"1") << "the second click of the double-click changed the layout";
  EXPECT_EQ(window->geometry(), maximised) << "the maximised window did not come back";
  EXPECT_TRUE(pixels::SeenAtItsMiddle(*host->widgetOf(*w->screens.Panel(kSentenceStudy))));
  KeepScreenshot("mini-ends-double-click-back.png");
  Pump(600);
  ClickOnServer(w->startup.ExitCommand, "the window's ×");
  Pump(300);
  EXPECT_FALSE(w->Form1.Loaded()) << "the window's × no longer ends the program";
}

TEST_F(MiniFromMax, TheNextStartAfterTheWindowSystemClosedTheMiniWindowShowsTheScreenWhole) {
  ClickOnServer(w->reading.MiniLabel, "迷你模式");
  hosttest::WaitFor([&] { return w->ModeIndex == kMini; }, 2000);
  ASSERT_EQ(w->ModeIndex, kMini) << "the press on 迷你模式 did not lead into the mini window";
  Pump(600);
  QWidget* window = Window();
  ASSERT_NE(window, nullptr);
  CloseAsTheWindowSystemDoes(window->winId());
  hosttest::WaitFor([&] { return !w->Form1.Loaded(); }, 5000);
  ASSERT_FALSE(w->Form1.Loaded()) << "the window system's close did not end the program";
  StopProgram();
  StartOnSavedSettings();
  window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(w->ModeIndex, kSentenceStudy);
  EXPECT_EQ(window->size(), QSize(host->px(12090), host->px(8550))) << "the window is not its normal size";
  EXPECT_FALSE(w->reading.MiniModePicture.Visible());
  for (const platform::ui::Control* seen : std::initializer_list<const platform::ui::Control*>{
           w->screens.Panel(kSentenceStudy), &w->screens.TabImage[1], &w->screens.TabImage[kSentenceStudy],
           &w->reading.SenWordLabel[1], &w->reading.SenChineseLabel, &w->reading.MiniLabel}) {
    QWidget* widget = host->widgetOf(*seen);
    ASSERT_NE(widget, nullptr) << platform::ToUtf8(seen->Name());
    EXPECT_TRUE(widget->isVisible()) << platform::ToUtf8(seen->Name());
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*widget)) << platform::ToUtf8(seen->Name()) << " is covered or off the window";
  }
  const QImage shot = window->screen()->grabWindow(0).toImage();
  EXPECT_GT(pixels::Ink(shot, pixels::OnScreen(*host->widgetOf(w->reading.SenChineseLabel))), 40)
      << "the sentence's Chinese is not painted";
  KeepScreenshot("mini-ends-next-start.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
