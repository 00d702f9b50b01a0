// The markers and the pictures that change with what the learner does,
// judged by their colour in the real window's pixels: reverse dictation's
// green target mark under each target the arrow keys choose, the active
// tab's light-blue band on every tab, and the speakers lit while the
// learner holds the button on them. The presses and keys are the X
// server's own (xdotool, and key events sent to the window).
// Screenshots: build/artifacts/reverse-marker-1.png, reverse-marker-2.png
// (the mark under the first and the second target) and
// reverse-marker-targets.png (the two strips under the targets, one above
// the other).
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/screen_numbers.h"
#include "modes/icon_pictures.h"
#include "platform/system/files.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_keyboard.h"

namespace programtest {
namespace {

namespace screen = app::screen;

constexpr xcb_keysym_t kRight = 0xff53, kLeft = 0xff51;
constexpr int kKeyPaceMs = 250;

// Near enough in every channel to be taken for the colour.
bool Near(QColor a, QColor b, int slack = 24) {
  return std::abs(a.red() - b.red()) <= slack && std::abs(a.green() - b.green()) <= slack &&
         std::abs(a.blue() - b.blue()) <= slack;
}

// Pixels of r (window coordinates) near `colour`.
int CountNear(const QImage& shot, const QRect& r, QColor colour, int slack = 24) {
  int n = 0;
  const QRect in = r & shot.rect();
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (Near(shot.pixelColor(x, y), colour, slack)) ++n;
  return n;
}

// The X server's pointer at `global` with the left button pressed or
// released there.
bool RealButton(QPoint global, bool down) {
  static const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  if (xdotool.isEmpty()) return false;
  return QProcess::execute(xdotool, {QStringLiteral("mousemove"), QString::number(global.x()),
                                     QString::number(global.y()),
                                     down ? QStringLiteral("mousedown") : QStringLiteral("mouseup"),
                                     QStringLiteral("1")}) == 0;
}

class Markers : public ProgramWindow {
 protected:
  QWidget* Window() { return host->widgetOf(w->Form1); }
  QRect InWindow(const platform::ui::Control& c) {
    const QWidget* widget = host->widgetOf(c);
    return widget == nullptr ? QRect() : QRect(widget->mapTo(Window(), QPoint(0, 0)), widget->size());
  }
  void Key(xcb_keysym_t sym) {
    XKeyboard keys;
    ASSERT_TRUE(keys.ok()) << "no keyboard on the X server";
    keys.Press(static_cast<xcb_window_t>(Window()->winId()), sym, kKeyPaceMs);
  }
  void Keep(const QImage& image, const std::string& name) {
    std::filesystem::create_directories(TAWEI_ARTIFACT_DIR);
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(TAWEI_ARTIFACT_DIR) + "/" + name), "PNG"));
  }

  // The strip just under the target word, as wide as the word: the green
  // mark shows there, centred under the word, and the word's own label is
  // the target's. Returns the strip as seen.
  QImage ExpectMarkUnder(int target, const std::string& shotName) {
    SCOPED_TRACE("target " + std::to_string(target));
    auto& dc = w->dictation;
    EXPECT_EQ(w->BackWordIndex, target);
    const QImage shot = WindowShot(Window());
    Keep(shot, shotName);
    const QRect word = InWindow(dc.BackLabel[target]);
    // From the word's foot to a little below it, over the word's width and
    // a little more each side.
    const QRect strip(word.left() - 6, word.bottom() + 1, word.width() + 12, 8);
    const QColor green(60, 204, 60);
    int left = INT_MAX, right = -1, count = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
      for (int x = strip.left(); x <= strip.right(); ++x)
        if (shot.rect().contains(x, y) && Near(shot.pixelColor(x, y), green)) {
          ++count;
          left = std::min(left, x);
          right = std::max(right, x);
        }
    // 60 by 60 twips: 4 by 4 pixels at 96 dots per inch.
    const int side = static_cast<int>(std::lround(60 * w->DpiRatio / 15.0));
    EXPECT_GE(count, side * side * 3 / 4) << "no green mark under the word: " << count << " green pixels";
    if (count > 0) {
      const int middle = (left + right) / 2, wordMiddle = word.left() + word.width() / 2;
      EXPECT_LE(std::abs(middle - wordMiddle), 2) << "the mark is not centred under the word: at " << middle
                                                  << ", the word's middle at " << wordMiddle;
    }
    return shot.copy(strip.adjusted(-20, -word.height() - 4, 20, 4));
  }
};

// The arrow keys choose the target: the first Right shows the mark under
// the first blank, the next moves it to the next one. The mark shows under
// each target in its green, and under no other word.
TEST_F(Markers, ReverseDictationsMarkIsGreenUnderEachTarget) {
  w->WriteMode = 5;
  w->screens.TabImage_Click(screen::kReverse);
  Pump(1200);
  ASSERT_EQ(w->ModeIndex, screen::kReverse);
  auto& dc = w->dictation;
  ASSERT_FALSE(dc.BackWordPointer.Visible()) << "the mark shows before a key chose a target";
  ASSERT_NO_FATAL_FAILURE(Key(kRight));
  const int first = w->BackWordIndex;
  const QImage one = ExpectMarkUnder(first, "reverse-marker-1.png");
  ASSERT_NO_FATAL_FAILURE(Key(kRight));
  const int second = w->BackWordIndex;
  ASSERT_NE(second, first) << "Right did not move the target";
  const QImage two = ExpectMarkUnder(second, "reverse-marker-2.png");
  // Gone from under the first target.
  const QImage shot = WindowShot(Window());
  const QRect firstWord = InWindow(dc.BackLabel[first]);
  EXPECT_EQ(CountNear(shot, QRect(firstWord.left(), firstWord.bottom() + 1, firstWord.width(), 8), QColor(60, 204, 60)),
            0)
      << "a green mark stays under the first target";
  // And back with Left.
  ASSERT_NO_FATAL_FAILURE(Key(kLeft));
  ExpectMarkUnder(first, "reverse-marker-back.png");
  // The two strips, one above the other, for people to look at.
  QImage both(std::max(one.width(), two.width()), one.height() + two.height() + 4, QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter p(&both);
  p.drawImage(0, 0, one);
  p.drawImage(0, one.height() + 4, two);
  p.end();
  Keep(both.scaled(both.size() * 4), "reverse-marker-targets.png");
}

// The active tab carries its light-blue band, lighter at its top, on every
// tab the learner clicks; the tabs beside it show the strip's grey.
TEST_F(Markers, TheActiveTabsBandIsLightBlueOnEveryTab) {
  ASSERT_TRUE(platform::sys::FileExists(modes::kActiveTabPicture)) << "the library has no picture for the band";
  auto& sc = w->screens;
  for (int tab = screen::kWholeText; tab <= screen::kLastPanel; ++tab) {
    if (tab == screen::kVideo || tab == screen::kFreeSpelling || tab == screen::kReverse) continue;  // shared places
    SCOPED_TRACE("tab " + std::to_string(tab));
    const QRect tabRect = InWindow(sc.TabImage[tab]);
    ASSERT_TRUE(RealButton(Window()->mapToGlobal(tabRect.center()), true));
    ASSERT_TRUE(RealButton(Window()->mapToGlobal(tabRect.center()), false));
    Pump(400);
    ASSERT_EQ(w->ModeIndex == screen::kFreeSpelling || w->ModeIndex == screen::kReverse ? screen::kWordOrder
                                                                                       : w->ModeIndex,
              tab);
    const QImage shot = WindowShot(Window());
    const QRect band = InWindow(sc.ActiveTabImage());
    ASSERT_EQ(band.left(), tabRect.left()) << "the band is not on the tab";
    // Its top rows, above the caption: light blue, lighter than its foot.
    const QRect top(band.left() + 2, band.top() + 1, band.width() - 4, 3);
    const QRect foot(band.left() + 2, band.bottom() - 3, band.width() - 4, 3);
    const QColor topColour = shot.pixelColor(top.center()), footColour = shot.pixelColor(foot.center());
    EXPECT_GT(topColour.blue(), topColour.red() + 8) << "the band's top is " << topColour.name().toStdString();
    EXPECT_GT(footColour.blue(), footColour.red() + 40) << "the band's foot is " << footColour.name().toStdString();
    EXPECT_GT(topColour.lightness(), footColour.lightness()) << "the band is not lighter at its top";
    EXPECT_GE(CountNear(shot, foot, footColour, 8), foot.width() * foot.height() * 9 / 10)
        << "the band's foot is not one colour across";
    // A tab that is not active shows no band.
    const int other = tab == screen::kWholeText ? screen::kSentenceStudy : screen::kWholeText;
    const QRect otherTab = InWindow(sc.TabImage[other]);
    const QColor bare = shot.pixelColor(otherTab.left() + 3, band.bottom() - 2);
    EXPECT_FALSE(Near(bare, footColour, 8)) << "tab " << other << " shows the band too";
  }
  KeepScreenshot("active-tab.png");
}

// A speaker the learner holds the button on shows its lit picture, blue,
// until the button comes up: the word-sentence link's word speaker and the
// key-word list's row speakers.
TEST_F(Markers, ASpeakerHeldDownIsLitBlueAndGreyAgainOnRelease) {
  const QColor lit(0x1E, 0x6F, 0xD9), idle(0x70, 0x70, 0x70);
  auto judge = [&](const platform::ui::Control& speaker, const std::string& what) {
    SCOPED_TRACE(what);
    const QRect r = InWindow(speaker);
    ASSERT_FALSE(r.isEmpty()) << "not shown";
    const QPoint at = Window()->mapToGlobal(r.center());
    ASSERT_TRUE(RealButton(at, true)) << "the X server's test input (xdotool) is not there";
    Pump(250);
    QImage shot = WindowShot(Window());
    EXPECT_GE(CountNear(shot, r, lit), 12) << "held down, it is not lit";
    EXPECT_EQ(CountNear(shot, r, idle, 8), 0) << "held down, it still shows its grey";
    ASSERT_TRUE(RealButton(at, false));
    Pump(250);
    shot = WindowShot(Window());
    EXPECT_EQ(CountNear(shot, r, lit), 0) << "released, it stays lit";
    EXPECT_GE(CountNear(shot, r, idle, 8), 12) << "released, its grey picture is not back";
  };
  w->screens.TabImage_Click(screen::kWordLink);
  Pump(600);
  ASSERT_EQ(w->ModeIndex, screen::kWordLink);
  w->engine.VoicePause();
  judge(w->drills.RecordSpeakerIcon, "the link screen's word speaker");
  ASSERT_NO_FATAL_FAILURE(OpenLongLessonWholeText());
  auto& wd = w->words;
  ASSERT_GT(wd.WordRowCount, 1) << "the lesson has no key words";
  auto& rd = w->reading;
  rd.AllWordMainPicture.setTop(
      std::max(-wd.WordListPicture.Top(), rd.AllWordTextPicture.Height() - rd.AllWordMainPicture.Height()));
  rd.SetAllThumb();
  Pump(300);
  judge(wd.WordReadImage[1], "the key-word list's first row speaker");
}

}  // namespace
}  // namespace programtest
