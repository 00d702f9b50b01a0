// The video screen in the real window, on the first video lesson: its
// sentence of two subtitle rows seen whole, nothing of the video's display
// over it, with either engine and at the two smallest subtitle sizes; the
// two temporary subtitle buttons shown with their pictures on the bar and
// pressed where the learner sees them; the tip one of them shows gone with
// its screen; its first sentence, read by the video screen's and sentence
// study's buttons, heard whole at the sound daemon's null sink with either
// engine.
// Screenshots: build/artifacts/video-subtitle-<engine>-<level>.png,
// video-subtitle-buttons.png, video-subtitle-button-held.png and
// video-subtitle-tip-gone.png.
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>

#include "design_cases.h"
#include "heard_sound.h"
#include "modal_steps.h"
#include "platform/system/files.h"
#include "playback/subtitle_pictures.h"
#include "screen_check.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kVideoScreen = 5;
// The first video lesson's sentence that its subtitle shows in two rows.
constexpr int kTwoRowSentence = 5;
constexpr int kSubtitleTip = 18, kSubtitleTipText = 126;  // Picture7 and Label1 elements

// The longest run of dark pixels along any row of `r` (window coordinates):
// letters give short runs, a black band across the text a long one.
int LongestDarkRun(const QImage& shot, const QRect& r) {
  int longest = 0;
  const QRect in = r & shot.rect();
  for (int y = in.top(); y <= in.bottom(); ++y) {
    int run = 0;
    for (int x = in.left(); x <= in.right(); ++x) {
      run = qGray(shot.pixel(x, y)) < 64 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

class VideoScreenWindow : public ProgramWindow {
 protected:
  void SetUp() override {
    ProgramWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
    Click(w->screens.TabImage[kVideoScreen]);
    Pump(800);
    ASSERT_EQ(w->ModeIndex, kVideoScreen);
    window = host->widgetOf(w->Form1);
    ASSERT_NE(window, nullptr);
  }
  // Sentence n on the screen, reached by the bar's buttons: the first
  // sentence, then the next one again and again.
  void GoToSentence(int n) {
    Click(w->videoMode.VideoBegainCommand);
    Pump(300);
    for (int i = 1; i < n; ++i) {
      Click(w->videoMode.VideoNextCommand);
      Pump(300);
    }
    ASSERT_EQ(w->CurrentSenIndex, n);
  }
  // The engine the test goes on with: the default one it starts on, or the
  // backup one, picked by the learner's release on its option.
  void ChooseEngine(const std::string& engine) {
    if (engine != "backup") return;
    w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
    Pump(1500);
    ASSERT_TRUE(w->engine.BackupEngine());
  }
  // The video settings menu's item `caption`, picked through the real popup.
  void PickVideoSetting(const QString& caption) {
    auto picked = PickInNextMenu(caption);
    Click(w->screens.Image10[8]);
    Pump(400);
    ASSERT_TRUE(*picked) << "the video settings menu did not pop up";
  }
  // The English subtitle of the current sentence as the learner sees it:
  // every word painted whole and under nothing, and no dark band across
  // either subtitle panel. Returns the rows the words take.
  int ExpectSubtitleWhole() {
    const QImage shot = WindowShot(window);
    auto& vd = w->video;
    const QColor ground = host->widgetOf(vd.Picture2)->palette().color(QPalette::Window);
    int rows = 0, lastTop = -1;
    for (int i = 1; i <= w->WordLabelIndex && vd.VideoWordLabel.Exists(i); ++i) {
      const auto& word = vd.VideoWordLabel[i];
      const platform::Str& caption = word.Caption();
      if (std::none_of(caption.begin(), caption.end(), [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); })) continue;
      ExpectSeenWithText(*host, word, word, window, ground, platform::ToUtf8(caption), 20);
      if (QWidget* label = host->widgetOf(word); label != nullptr && label->mapTo(window, QPoint(0, 0)).y() > lastTop) {
        lastTop = label->mapTo(window, QPoint(0, 0)).y();
        ++rows;
      }
    }
    for (const platform::ui::PictureBox* panel : {&vd.Picture2, &vd.Picture3}) {
      QWidget* p = host->widgetOf(*panel);
      if (p == nullptr || !p->isVisible()) continue;
      EXPECT_LT(LongestDarkRun(shot, SeenRect(p, window)), 60)
          << platform::ToUtf8(panel->Name()) << ": a dark band lies across the subtitles";
    }
    return rows;
  }

  QWidget* window = nullptr;
};

// Sentence 5 wraps into two rows. With the default engine and then with the
// backup one, which shows the video in a display window of its own inside
// the video area, at subtitle sizes 0 and 1: the two rows are seen whole,
// the display cut off where the video area ends.
TEST_F(VideoScreenWindow, ATwoRowSubtitleIsSeenWholeWithEitherEngine) {
  for (const char* engine : {"default", "backup"}) {
    SCOPED_TRACE(std::string(engine) + " engine");
    ASSERT_NO_FATAL_FAILURE(ChooseEngine(engine));
    ASSERT_NO_FATAL_FAILURE(GoToSentence(kTwoRowSentence));
    for (int level = 0; level <= 1; ++level) {
      SCOPED_TRACE("subtitle size " + std::to_string(level));
      if (level == 1) {
        ASSERT_NO_FATAL_FAILURE(PickVideoSetting(QStringLiteral("放大字体")));
      }
      ASSERT_EQ(w->VideoFontLevel, level);
      Pump(300);
      KeepScreenshot(std::string("video-subtitle-") + engine + "-" + std::to_string(level) + ".png");
      EXPECT_EQ(ExpectSubtitleWhole(), 2) << "the sentence's subtitle does not take two rows";
    }
    ASSERT_NO_FATAL_FAILURE(PickVideoSetting(QStringLiteral("缩小字体")));
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Both buttons show their pictures on the bar, whole and uncovered. A press
// shows the pressed picture; with the subtitle shown already, the release
// shows the tip that says what the button is for, whole inside the window;
// with it switched off, a release shows that subtitle for this sentence and
// the next release hides it again.
TEST_F(VideoScreenWindow, TheSubtitleButtonsShowTheirPicturesAndTakeTheirPresses) {
  auto& vm = w->videoMode;
  auto& vd = w->video;
  KeepScreenshot("video-subtitle-buttons.png");
  QWidget* bar = host->widgetOf(vm.Picture4);
  ASSERT_NE(bar, nullptr);
  const QColor ground = bar->palette().color(QPalette::Window);
  struct Button {
    const platform::ui::Image* image;
    const char16_t* const* pictures;
    const char* setting;  // the menu item that switches its subtitle off
    const platform::ui::PictureBox* panel;
    double offHeight;
  };
  const Button buttons[] = {
      {&vm.Image12, playback::kEnglishSubtitlePictures, "关闭英文字幕", &vd.Picture2, 15},
      {&vm.Image13, playback::kChineseSubtitlePictures, "关闭中文字幕", &vd.Picture3, 60},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(platform::ToUtf8(b.image->Name()));
    QWidget* button = host->widgetOf(*b.image);
    ASSERT_TRUE(button != nullptr && button->isVisible()) << "not shown";
    const QImage picture(QString::fromStdString(platform::sys::ResolvePath(b.pictures[0])));
    ASSERT_FALSE(picture.isNull()) << "the library has no picture for it";
    EXPECT_EQ(button->size(), picture.size()) << "not the size of its picture";
    const QRect whole(button->mapTo(window, QPoint(0, 0)), button->size());
    EXPECT_EQ(SeenRect(button, window), whole) << "cut off";
    EXPECT_TRUE(SeenRect(bar, window).contains(whole)) << "not on the bar";
    const QRect inner = whole.adjusted(2, 2, -2, -2);
    for (const QPoint p : {inner.center(), inner.topLeft(), inner.bottomRight()})
      EXPECT_EQ(SeenAt(window->mapToGlobal(p)), button) << "covered at " << p.x() << "," << p.y();
    const QImage released = WindowShot(window).copy(whole);
    EXPECT_GE(InkIn(WindowShot(window), whole, ground), 20) << "its picture is not painted";

    // Held: the pressed picture. Released: the tip, the subtitle shown already.
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, whole.center());
    Pump(200);
    if (b.image == &vm.Image12) KeepScreenshot("video-subtitle-button-held.png");
    EXPECT_EQ(b.image->Picture(), b.pictures[1]);
    EXPECT_NE(WindowShot(window).copy(whole), released) << "the press does not show";
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, whole.center());
    Pump(300);
    EXPECT_EQ(b.image->Picture(), b.pictures[0]);
    const auto& tip = w->screens.P7(kSubtitleTip);
    ASSERT_TRUE(tip.Visible()) << "the release with the subtitle shown gives no tip";
    ExpectSeenWithText(*host, tip, w->screens.L1(kSubtitleTipText), window,
                       host->widgetOf(tip)->palette().color(QPalette::Window), "the tip");
    KeepScreenshot("video-subtitle-tip-" + platform::ToUtf8(b.image->Name()) + ".png");

    // The subtitle switched off: two releases show it and hide it again.
    ASSERT_NO_FATAL_FAILURE(PickVideoSetting(QString::fromUtf8(b.setting)));
    ASSERT_EQ(b.panel->Height(), b.offHeight);
    for (bool shown : {true, false}) {
      ClickInWindow(whole.center());
      Pump(300);
      EXPECT_EQ(b.panel->Height() != b.offHeight, shown) << (shown ? "not shown" : "not hidden");
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The subtitle tip says what the video screen's button is for: with
// another screen chosen it goes with its screen, and nothing of word-order
// dictation lies under it.
TEST_F(VideoScreenWindow, TheSubtitleTipGoesWithItsScreen) {
  auto& vm = w->videoMode;
  QWidget* button = host->widgetOf(vm.Image13);
  ASSERT_TRUE(button != nullptr && button->isVisible());
  const QPoint at = button->mapTo(window, button->rect().center());
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
  Pump(200);
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
  Pump(300);
  const auto& tip = w->screens.P7(kSubtitleTip);
  QWidget* box = host->widgetOf(tip);
  ASSERT_TRUE(tip.Visible() && box != nullptr && box->isVisible()) << "the release gives no tip";
  const QRect was(box->mapTo(window, QPoint(0, 0)), box->size());

  w->WriteMode = 2;
  Click(w->screens.TabImage[4]);
  Pump(600);
  ASSERT_EQ(w->ModeIndex, 4);
  KeepScreenshot("video-subtitle-tip-gone.png");
  EXPECT_FALSE(tip.Visible());
  EXPECT_FALSE(box->isVisible()) << "the tip stays over word-order dictation";
  const QWidget* seen = SeenAt(window->mapToGlobal(was.center()));
  EXPECT_TRUE(seen != box && (seen == nullptr || !box->isAncestorOf(seen))) << "the tip is still seen where it stood";
  const QImage shot = GrabWindow(*host, w->Form1);
  for (const ScreenFault& f : CheckScreen(*host, w->Form1, shot, kScreenDesign))
    if (f.detail.find("Picture7(18)") != std::string::npos || f.detail.find("Label1(126)") != std::string::npos)
      ADD_FAILURE() << Describe(f);
}

// The first sentence's speech, read by the video screen's button for one
// sentence and by sentence study's read button, with the default engine and
// then with the backup one, each engine on its real default sound output: at
// the null sink's monitor it sounds as long as the sentence's times say (the
// sample library's times are those of its speech), none of its beginning or
// end missing, and nothing of the next sentence, 0.8 s on.
TEST_F(VideoScreenWindow, TheFirstSentenceReadByItsButtonsIsHeardWholeWithEitherEngine) {
  heard::SinkListener ear;
  w->SenReadCount = 1;  // sentence study reads it once, as the video screen does
  for (const char* engine : {"default", "backup"}) {
    SCOPED_TRACE(std::string(engine) + " engine");
    ASSERT_NO_FATAL_FAILURE(ChooseEngine(engine));
    for (const int screen : {kVideoScreen, 2}) {
      SCOPED_TRACE(screen == 2 ? "sentence study" : "video screen");
      Click(w->screens.TabImage[screen]);
      Pump(800);
      ASSERT_EQ(w->ModeIndex, screen);
      if (screen == kVideoScreen) {
        ASSERT_NO_FATAL_FAILURE(GoToSentence(1));
      }
      ASSERT_EQ(w->CurrentSenIndex, 1);
      w->engine.VoicePause();
      Pump(500);
      const double length = (w->S2 - w->S1) * (w->engine.BackupEngine() ? 1.0 : 1000.0);
      const heard::Clock::time_point from = heard::Clock::now();
      Click(screen == 2 ? static_cast<const platform::ui::Control&>(w->reading.SenPlayCommand)
                        : static_cast<const platform::ui::Control&>(w->videoMode.VideoPlayCommand));
      Pump(300);
      ASSERT_TRUE(hosttest::WaitFor([&] { return !w->repeat.ReadTimer.Enabled(); }, 6000))
          << "the reading did not end";
      Pump(400);
      const heard::Clock::time_point until = heard::Clock::now();
      ASSERT_TRUE(ear.HeardUpTo(until)) << "nothing came from the sink's monitor";
      const double heardMs = ear.SoundedMs(from, until);
      std::printf("%s engine, %s: heard %.0f ms of a sentence of %.0f ms\n", engine,
                  screen == 2 ? "sentence study" : "video screen", heardMs, length);
      EXPECT_GE(heardMs, length - 30) << "heard for " << heardMs << " ms of a sentence of " << length << " ms";
      EXPECT_LE(heardMs, length + 300) << "heard for " << heardMs << " ms of a sentence of " << length << " ms";
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
