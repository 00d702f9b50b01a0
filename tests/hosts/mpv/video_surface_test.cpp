// The picture of engine 1: where it goes inside the display control's widget,
// and the mouse events it gives back. libmpv runs with null outputs here, so
// these tests check the window the engine is given, not the pixels it draws.
#include <memory>
#include <tuple>
#include <vector>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "../event_loop.h"
#include "mpv/mpv_player.h"
#include "mpv/video_surface.h"
#include "platform/ui/controls.h"

namespace {

using mpvhost::VideoSurface;
using platform::ui::Rect;

TEST(TwipsToPixels, ConvertsAtTheGivenDpiAndKeepsSharedEdges) {
  struct Case {
    Rect twips;
    double dpi;
    QRect pixels;
  };
  const Case cases[] = {
      {{0, 0, 1440, 720}, 96, QRect(0, 0, 96, 48)},
      {{1440, 720, 2880, 1440}, 144, QRect(144, 72, 288, 144)},
      {{-720, -300, 4320, 2160}, 96, QRect(-48, -20, 288, 144)},  // cropped by the parent
      {{10, 10, 10, 10}, 96, QRect(1, 1, 0, 0)},                  // 0.67 .. 1.33 px
      {{0, 0, -100, 50}, 96, QRect(0, 0, 0, 3)},                  // no negative sizes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mpvhost::TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips.left << "," << c.twips.top;
  }
  // Two rectangles that meet in twips meet in pixels.
  const QRect a = mpvhost::TwipsToPixels({0, 0, 1000, 10}, 96);
  const QRect b = mpvhost::TwipsToPixels({1000, 0, 1000, 10}, 96);
  EXPECT_EQ(a.right() + 1, b.left());
}

TEST(ModelMasks, ButtonsAndShiftKeys) {
  EXPECT_EQ(mpvhost::ButtonMask(Qt::LeftButton), 1);
  EXPECT_EQ(mpvhost::ButtonMask(Qt::RightButton), 2);
  EXPECT_EQ(mpvhost::ButtonMask(Qt::MiddleButton), 4);
  EXPECT_EQ(mpvhost::ButtonMask(Qt::LeftButton | Qt::MiddleButton), 5);
  EXPECT_EQ(mpvhost::ButtonMask(Qt::NoButton), 0);
  EXPECT_EQ(mpvhost::ShiftMask(Qt::ShiftModifier), 1);
  EXPECT_EQ(mpvhost::ShiftMask(Qt::ControlModifier), 2);
  EXPECT_EQ(mpvhost::ShiftMask(Qt::AltModifier), 4);
  EXPECT_EQ(mpvhost::ShiftMask(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

// A display window (a picture box with its Qt widget) and a player placed in it.
class PlayerDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = new QWidget;
    window->resize(400, 300);
    window->show();
    mpvhost::MpvOptions options;
    options.audioOutput = "null";
    options.videoOutput = "null";
    options.resolveWidget = [this](platform::ui::Control* c) -> QWidget* {
      return c == &box && widgetReady ? window.data() : nullptr;
    };
    player = mpvhost::CreateMpvPlayer(options);
    ASSERT_TRUE(player->Ok());
  }
  void TearDown() override {
    player.reset();
    delete window.data();
  }

  VideoSurface* Surface() const {
    if (!window) return nullptr;
    auto found = window->findChildren<VideoSurface*>();
    return found.size() == 1 ? found.front() : nullptr;
  }
  QRect Pixels(const Rect& twips) const { return mpvhost::TwipsToPixels(twips, window->logicalDpiX()); }
  double Twips(int px) const { return px * 1440.0 / window->logicalDpiX(); }

  platform::ui::PictureBox box{u"Picture8"};
  QPointer<QWidget> window;
  bool widgetReady = true;
  std::unique_ptr<platform::media::MediaPlayer> player;
};

TEST_F(PlayerDisplayTest, PictureSitsAtTheRectangleAndFollowsIt) {
  const Rect first{150, 300, 3000, 2250};
  player->setRect(first);
  EXPECT_EQ(Surface(), nullptr);  // no display yet, no window
  player->setDisplay(&box);
  ASSERT_NE(Surface(), nullptr);
  EXPECT_EQ(Surface()->geometry(), Pixels(first));
  EXPECT_TRUE(Surface()->isVisible());
  EXPECT_EQ(player->rect(), first);

  const Rect cropped{-600, -150, 9000, 6000};  // larger than the window, off its corner
  player->setRect(cropped);
  EXPECT_EQ(Surface()->geometry(), Pixels(cropped));
  EXPECT_EQ(Surface()->parentWidget(), window.data());  // the window clips it

  player->setVisible(false);
  EXPECT_FALSE(Surface()->isVisible());
  player->setVisible(true);
  EXPECT_TRUE(Surface()->isVisible());

  player->setDisplay(nullptr);
  EXPECT_EQ(Surface(), nullptr);
}

TEST_F(PlayerDisplayTest, WidgetMadeLaterIsPickedUp) {
  widgetReady = false;
  player->setDisplay(&box);
  EXPECT_EQ(Surface(), nullptr);
  widgetReady = true;
  player->setRect({0, 0, 1440, 1440});
  ASSERT_NE(Surface(), nullptr);
  EXPECT_EQ(Surface()->geometry(), Pixels({0, 0, 1440, 1440}));
}

TEST_F(PlayerDisplayTest, MouseOnThePictureRaisesTheModelsMouseEvents) {
  std::vector<std::tuple<char, int, int, double, double>> got;
  player->MouseDown = [&](int b, int s, double x, double y) { got.emplace_back('D', b, s, x, y); };
  player->MouseMove = [&](int b, int s, double x, double y) { got.emplace_back('M', b, s, x, y); };
  player->MouseUp = [&](int b, int s, double x, double y) { got.emplace_back('U', b, s, x, y); };
  player->setRect({-1440, 0, 6000, 4000});
  player->setDisplay(&box);
  VideoSurface* surface = Surface();
  ASSERT_NE(surface, nullptr);

  auto send = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                        Qt::KeyboardModifiers mods) {
    QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button, held, mods);
    QCoreApplication::sendEvent(surface, &event);
  };
  send(QEvent::MouseButtonPress, {48, 24}, Qt::RightButton, Qt::RightButton, Qt::ControlModifier);
  send(QEvent::MouseMove, {60, 30}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  send(QEvent::MouseButtonRelease, {60, 30}, Qt::LeftButton, Qt::NoButton, Qt::AltModifier);

  // x and y are twips from the picture's own corner, whatever its offset.
  using E = std::tuple<char, int, int, double, double>;
  const std::vector<E> want = {
      E{'D', 2, 2, Twips(48), Twips(24)},
      E{'M', 1, 1, Twips(60), Twips(30)},
      E{'M', 0, 0, Twips(10), Twips(10)},
      E{'U', 1, 4, Twips(60), Twips(30)},
  };
  EXPECT_EQ(got, want);
}

// The host may close the window before the player goes.
TEST_F(PlayerDisplayTest, WindowClosedFirstLeavesAWorkingPlayer) {
  player->setRect({0, 0, 1440, 1440});
  player->setDisplay(&box);
  ASSERT_NE(Surface(), nullptr);
  widgetReady = false;
  delete window.data();
  player->setRect({0, 0, 2880, 2880});
  player->setVisible(true);
  player->setURL(u"");
  hosttest::Pump(20);
  EXPECT_TRUE(player->Ok());
}

}  // namespace
