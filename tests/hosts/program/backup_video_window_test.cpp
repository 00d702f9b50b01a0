// The backup engine's picture of a video lesson in the real window, on Qt
// Multimedia's real video output: the floating panel over sentence study,
// the whole text and word-order dictation, seen in front at its place by
// the window's right edge and showing the lesson's moving picture while the
// screen's own button reads a sentence; dragged by its top strip with the X
// server's own pointer, and slid out of sight by its close icon; and the
// video screen's picture area, which shows the lesson's picture from the
// moment the screen shows, nothing of the screen before it; the word card
// opened by the picture after a tab change, in front of it.
// Screenshots: build/artifacts/backup-video-<screen>.png,
// backup-video-dragged.png, backup-video-screen-entry.png and
// backup-video-word-card.png.
#include <QElapsedTimer>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "lesson/word_labels.h"
#include "lesson_picture.h"
#include "platform/ui/layers.h"
#include "screen_pixels.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_hand.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kVideoScreen = 5;
using picture::Lettering;
using picture::PictureShare;

class BackupVideoWindow : public ProgramWindow {
 protected:
  void SetUp() override {
    ProgramWindow::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(OpenFirstVideoLesson());
    window = host->widgetOf(w->Form1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(w->ModeIndex, 2) << "the program starts on sentence study";
  }
  // The backup engine, picked on its panel by a click on its option.
  void UseBackupEngine() {
    w->engineChoice.ShowPanel();
    Pump(300);
    ASSERT_NO_FATAL_FAILURE(ClickSeen(w->engineChoice.Option3));
    Pump(1500);
    ASSERT_TRUE(w->engine.BackupEngine());
  }
  // The control's widget in the window's coordinates.
  QRect Rect(const platform::ui::Control& c) {
    QWidget* widget = host->widgetOf(c);
    return widget == nullptr ? QRect() : QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  }
  // Whether the X server shows `c`, or something it holds, at `at` (window
  // coordinates): nothing lies over it there.
  bool SeenThere(const platform::ui::Control& c, QPoint at) {
    return programtest::SeenThere(host->widgetOf(c), window->mapToGlobal(at));
  }
  // A real click in the middle of a control the learner sees there.
  void ClickSeen(const platform::ui::Control& c) {
    const QRect r = Rect(c);
    ASSERT_FALSE(r.isEmpty()) << platform::ToUtf8(c.Name()) << " has no widget";
    ASSERT_TRUE(SeenThere(c, r.center())) << platform::ToUtf8(c.Name()) << " is not seen where it lies";
    ClickInWindow(r.center());
  }
  // The whole text's label of the second sentence's first word: the first
  // word after the first sentence's end mark.
  const platform::ui::Label& FirstWordOfSentence2() {
    auto& labels = w->reading.AllWordTextLabel;
    int i = 1;
    while (i <= w->AllWordCount && !labels[i].Caption().starts_with(u"#")) ++i;
    while (i <= w->AllWordCount && !lesson::BeginsWithLetter(labels[i].Caption())) ++i;
    return labels[i];
  }
  bool Playing() { return w->engine.MMControl2()->Mode() == platform::media::MciMode::Playing; }
  void WaitForTheReadingToEnd() {
    ASSERT_TRUE(hosttest::WaitFor([&] { return !w->repeat.ReadTimer.Enabled() && !Playing(); }, 8000))
        << "the reading did not end";
    Pump(300);
  }
  // The floating panel: shown whole at its place, nothing over its strip,
  // its close icon or its picture.
  void ExpectThePanelInFront() {
    auto& ec = w->engineChoice;
    ASSERT_TRUE(ec.Picture13.Visible());
    const double tpp = host->twipsPerPixel();
    EXPECT_EQ(ec.Picture13.Left(), w->Form1.Width() - ec.Picture13.Width() - 700 * w->DpiRatio);
    EXPECT_EQ(ec.Picture13.Top(), 2175 * w->DpiRatio);
    const QRect panel = Rect(ec.Picture13), picture = Rect(ec.Picture12);
    EXPECT_NEAR(panel.left(), ec.Picture13.Left() / tpp, 1);
    EXPECT_NEAR(panel.top(), ec.Picture13.Top() / tpp, 1);
    EXPECT_EQ(SeenRect(host->widgetOf(ec.Picture13), window), panel) << "cut off";
    ASSERT_TRUE(panel.contains(picture)) << "the picture lies outside its panel";
    EXPECT_GT(picture.width(), panel.width() * 3 / 4);
    EXPECT_GT(picture.height(), panel.height() / 2);
    const QRect inner = picture.adjusted(3, 3, -3, -3);
    for (const QPoint p : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(),
                           QPoint(panel.left() + 20, (panel.top() + picture.top()) / 2)})
      EXPECT_TRUE(SeenThere(ec.Picture13, p)) << "covered at " << p.x() << "," << p.y();
    EXPECT_TRUE(SeenThere(ec.VideoPanelCloseButton, Rect(ec.VideoPanelCloseButton).center())) << "its close icon is covered";
  }

  QWidget* window = nullptr;
};

// Over sentence study, the whole text and word-order dictation the panel
// stands in front, whole, at its place; while the screen's own button reads
// a sentence (sentence 1, 2 and 3 in turn) its picture shows the lesson's
// video with that sentence written on it, a picture each time other than
// the last.
TEST_F(BackupVideoWindow, ThePanelShowsTheMovingPictureInFrontOfTheScreens) {
  auto& ec = w->engineChoice;
  ASSERT_NO_FATAL_FAILURE(UseBackupEngine());
  struct Screen {
    int tab;
    const char* name;
    int sentence;
    std::function<void()> read;  // the screen's own way of reading the sentence
  };
  w->WriteMode = 2;  // the dictation tab leads to word-order dictation
  const std::vector<Screen> screens = {
      {2, "sentence-study", 1, [&] { ClickSeen(w->reading.SenPlayCommand); }},
      {1, "whole-text", 2, [&] { ClickSeen(FirstWordOfSentence2()); }},
      {4, "word-order", 3,
       [&] {
         ClickSeen(w->dictation.WriteCommand[2]);  // 下一句
         Pump(300);
         WaitForTheReadingToEnd();
         ClickSeen(w->dictation.WriteCommand[3]);  // 朗读
       }},
  };
  std::vector<QImage> pictures;
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    ASSERT_NO_FATAL_FAILURE(ClickSeen(w->screens.TabImage[s.tab]));
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == s.tab; }, 3000)) << "the tab did not take";
    ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
    ASSERT_NO_FATAL_FAILURE(ExpectThePanelInFront());
    ASSERT_NO_FATAL_FAILURE(s.read());
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->CurrentSenIndex == s.sentence && Playing(); }, 5000))
        << "the screen's button reads nothing";
    const QRect inWindow = Rect(ec.Picture12).adjusted(2, 2, -2, -2);
    const QRect picture(window->mapToGlobal(inWindow.topLeft()), inWindow.size());
    const auto moving = [&](const QImage& seen) {
      if (!picture::LessonPictureIn(seen, picture)) return false;
      for (const QImage& before : pictures)
        if (seen.copy(picture) == before) return false;
      return true;
    };
    const QImage shot = pixels::ScreenOnceDrawn(*window, moving, 8000);
    KeepScreenshot(std::string("backup-video-") + s.name + ".png");
    EXPECT_GT(PictureShare(shot, picture), 0.6) << "the panel does not show the lesson's picture";
    EXPECT_GT(Lettering(shot, picture), 40) << "no sentence is written on the picture";
    for (const QImage& before : pictures)
      EXPECT_NE(shot.copy(picture), before) << "the picture stands still";
    pictures.push_back(shot.copy(picture));
    ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Pressed on its strip by the X server's pointer and moved with the button
// held, the panel follows the pointer and shows its picture where it now
// stands; a click on its close icon slides it out of the window.
TEST_F(BackupVideoWindow, ThePanelIsDraggedByItsStripAndClosedByItsIcon) {
  auto& ec = w->engineChoice;
  ASSERT_NO_FATAL_FAILURE(UseBackupEngine());
  ASSERT_NO_FATAL_FAILURE(ExpectThePanelInFront());
  const double tpp = host->twipsPerPixel();
  const QRect was = Rect(ec.Picture13);
  const double left = ec.Picture13.Left(), top = ec.Picture13.Top();
  const QPoint grip(was.left() + 30, (was.top() + Rect(ec.Picture12).top()) / 2);
  ASSERT_TRUE(SeenThere(ec.Picture13, grip));
  const QPoint from = window->mapToGlobal(grip), by(-160, 90);
  ASSERT_TRUE(hand::MouseDown(from)) << "no X test input (xdotool)";
  Pump(150);
  for (int step = 1; step <= 4; ++step) {
    const QPoint to = from + by * step / 4;
    ASSERT_TRUE(hand::Xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}));
    Pump(120);
  }
  ASSERT_TRUE(hand::MouseUp());
  ASSERT_TRUE(hosttest::WaitFor(
      [&] { return (Rect(ec.Picture13).topLeft() - (was.topLeft() + by)).manhattanLength() <= 4; }, 3000))
      << "the panel did not follow the pointer";
  const QRect picture = Rect(ec.Picture12);
  const QRect pictureOnScreen(window->mapToGlobal(picture.topLeft()), picture.size());
  const QImage shot = pixels::ScreenOnceDrawn(
      *window, [&](const QImage& s) { return PictureShare(s, pictureOnScreen.adjusted(2, 2, -2, -2)) > 0.6; });
  KeepScreenshot("backup-video-dragged.png");
  EXPECT_NEAR(ec.Picture13.Left(), left + by.x() * tpp, 2 * tpp);
  EXPECT_NEAR(ec.Picture13.Top(), top + by.y() * tpp, 2 * tpp);
  const QRect now = Rect(ec.Picture13);
  EXPECT_NEAR(now.left(), was.left() + by.x(), 2);
  EXPECT_NEAR(now.top(), was.top() + by.y(), 2);
  EXPECT_TRUE(SeenThere(ec.Picture13, picture.center())) << "nothing of the panel is seen where it was dragged";
  EXPECT_GT(PictureShare(shot, pictureOnScreen.adjusted(2, 2, -2, -2)), 0.6)
      << "the picture does not go with its panel";

  ASSERT_NO_FATAL_FAILURE(ClickSeen(ec.VideoPanelCloseButton));
  Pump(300);
  EXPECT_EQ(ec.Picture13.Left(), -ec.Picture13.Width() - 60 * w->DpiRatio);
  EXPECT_FALSE(SeenThere(ec.Picture13, picture.center())) << "the closed panel is still seen";
  EXPECT_TRUE((Rect(ec.Picture13) & window->rect()).isEmpty()) << "the closed panel is still in the window";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Entered with the backup engine before anything was played on it (sentence
// study reads nothing by itself), the video screen shows the lesson's
// picture in its picture area in every look taken from the moment the
// screen is seen, never what the screen before it had there; the floating
// panel is gone with the screen it stood over, and nothing plays.
TEST_F(BackupVideoWindow, TheVideoScreenShowsThePictureFromTheFirstMoment) {
  auto& ec = w->engineChoice;
  w->SenReadCount = 0;
  ASSERT_NO_FATAL_FAILURE(UseBackupEngine());
  ASSERT_FALSE(Playing());
  const QRect tab = Rect(w->screens.TabImage[kVideoScreen]);
  ASSERT_TRUE(SeenThere(w->screens.TabImage[kVideoScreen], tab.center()));
  ClickInWindow(tab.center());
  ASSERT_EQ(w->ModeIndex, kVideoScreen);
  QWidget* display = host->widgetOf(ec.Picture9);
  ASSERT_NE(display, nullptr);
  const QRect subtitle = Rect(w->video.Picture2), area = SeenRect(display, window).adjusted(2, 2, -2, -2);
  ASSERT_FALSE(area.isEmpty());
  int looks = 0;
  bool fault = false;
  QElapsedTimer clock;
  clock.start();
  while (!fault && clock.elapsed() < 1000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QImage shot = WindowShot(window);
    // The screen is seen once its English subtitle is.
    if (pixels::Ink(shot, subtitle) < 100) continue;
    ++looks;
    if (const double share = PictureShare(shot, area); share < 0.6) {
      shot.save(QString::fromStdString(std::string(TAWEI_ARTIFACT_DIR) + "/backup-video-screen-entry-fault.png"));
      ADD_FAILURE() << "look " << looks << ", " << clock.elapsed() << " ms after the click: the picture area shows "
                    << static_cast<int>(share * 100) << "% of the lesson's picture";
      fault = true;
    }
  }
  if (!fault) {
    EXPECT_GE(looks, 3) << "the video screen is not seen";
  }
  KeepScreenshot("backup-video-screen-entry.png");
  EXPECT_FALSE(ec.Picture13.Visible());
  EXPECT_FALSE(Playing()) << "the screen plays by itself";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Sentence study, the whole text and sentence study again under the backup
// engine: the card of the word nearest the floating picture, opened by the
// X server's own click, lies over the picture and stands in front of it,
// whole, its head word and meaning painted and its more button uncovered;
// where the card leaves the picture, the picture is still seen.
TEST_F(BackupVideoWindow, TheWordCardStandsInFrontOfThePictureAfterATabChange) {
  auto& ec = w->engineChoice;
  auto& card = w->words.card;
  ASSERT_NO_FATAL_FAILURE(UseBackupEngine());
  for (int tab : {1, 2}) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    ASSERT_NO_FATAL_FAILURE(ClickSeen(w->screens.TabImage[tab]));
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == tab; }, 5000)) << "the tab did not switch";
    Pump(300);
  }
  ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
  ASSERT_NO_FATAL_FAILURE(ExpectThePanelInFront());

  // The word the learner sees nearest the picture.
  const QRect panel = Rect(ec.Picture13);
  const platform::ui::Label* nearest = nullptr;
  int best = 0;
  for (int i = 1; i <= w->SenWordCount; ++i) {
    const platform::ui::Label& l = w->reading.SenWordLabel[i];
    const QRect r = Rect(l);
    if (!l.IsShown() || !lesson::BeginsWithLetter(l.Caption()) || r.isEmpty() || !SeenThere(l, r.center())) continue;
    const int dx = std::max({0, panel.left() - r.center().x(), r.center().x() - panel.right()});
    const int dy = std::max({0, panel.top() - r.center().y(), r.center().y() - panel.bottom()});
    if (nearest == nullptr || dx * dx + dy * dy < best) {
      nearest = &l;
      best = dx * dx + dy * dy;
    }
  }
  ASSERT_NE(nearest, nullptr) << "sentence study shows no word";
  ASSERT_TRUE(hand::MouseDown(window->mapToGlobal(Rect(*nearest).center()))) << "no X test input (xdotool)";
  ASSERT_TRUE(hand::MouseUp());
  QWidget* face = nullptr;
  ASSERT_TRUE(hosttest::WaitFor(
      [&] {
        face = host->widgetOf(card.WordPicture);
        return card.WordPicture.IsShown() && face != nullptr && face->isVisible();
      },
      5000))
      << "no card for " << platform::ToUtf8(nearest->Caption());
  const QImage shot =
      pixels::ScreenOnceDrawn(*window, [&](const QImage& s) { return pixels::ShownAsPainted(s, *face) >= 0.99; });
  KeepScreenshot("backup-video-word-card.png");
  EXPECT_GE(pixels::ShownAsPainted(shot, *face), 0.99) << "the screen does not show the card as it paints itself";

  const QRect whole = Rect(card.WordPicture);
  const QRect over = whole & panel;
  ASSERT_FALSE(over.isEmpty()) << "the card does not reach the picture: nothing here to judge";
  const QColor ground = face->palette().color(QPalette::Window);
  ExpectSeenWithText(*host, card.WordPicture, card.WordEnglishTextLabel, window, ground, "the head word");
  ExpectSeenWithText(*host, card.WordPicture, card.WordChineseTextLabel, window, ground, "the meaning", 20);
  EXPECT_TRUE(SeenThere(card.WordMoreImage, Rect(card.WordMoreImage).center())) << "its more button is covered";
  // Where the two meet the X server shows the card, corners and middle.
  const QRect inner = over.adjusted(1, 1, -1, -1);
  for (const QPoint p : {inner.center(), inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()})
    EXPECT_TRUE(SeenThere(card.WordPicture, p)) << "the picture covers the card at " << p.x() << "," << p.y();
  // And the picture, beside the card, over the screen.
  const QRect picture = Rect(ec.Picture12);
  for (const QPoint p : {picture.topLeft() + QPoint(3, 3), picture.topRight() + QPoint(-3, 3),
                         picture.bottomLeft() + QPoint(3, -3), picture.bottomRight() + QPoint(-3, -3)}) {
    if (!whole.contains(p)) {
      EXPECT_TRUE(SeenThere(ec.Picture13, p)) << "the picture is covered at " << p.x() << "," << p.y();
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The engine panel, whose window was made under the default engine, opened
// again over the picture its switch brought: the X server shows the panel
// as it paints itself, its options included, where it meets the picture.
TEST_F(BackupVideoWindow, TheEnginePanelStandsInFrontOfThePictureItsSwitchBrought) {
  auto& ec = w->engineChoice;
  ASSERT_NO_FATAL_FAILURE(UseBackupEngine());
  ASSERT_NO_FATAL_FAILURE(ExpectThePanelInFront());
  ec.SelectPlayer.Pick();
  QWidget* panel = host->widgetOf(ec.EngineChoicePanel);
  ASSERT_TRUE(hosttest::WaitFor([&] { return panel != nullptr && panel->isVisible(); }, 3000));
  ASSERT_TRUE(Rect(ec.EngineChoicePanel).intersects(Rect(ec.Picture13)))
      << "the panel does not reach the picture: nothing here to judge";
  const QImage shot =
      pixels::ScreenOnceDrawn(*window, [&](const QImage& s) { return pixels::ShownAsPainted(s, *panel) >= 0.99; });
  KeepScreenshot("backup-video-engine-panel.png");
  EXPECT_GE(pixels::ShownAsPainted(shot, *panel), 0.99) << "the picture covers the panel";
  for (const platform::ui::OptionButton* option : {&ec.Option4, &ec.Option3})
    EXPECT_TRUE(SeenThere(*option, Rect(*option).center())) << platform::ToUtf8(option->Caption()) << " is covered";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// Started on the backup engine, as a learner who chose it starts the
// program again.
class BackupVideoStartedOnIt : public BackupVideoWindow {
 protected:
  std::string StartSettings() const override { return WithField(FreshSettings(), 34, "1"); }
  // 选择发音引擎 of the whole text's settings, and a click on `option` of
  // the panel it shows.
  void PickEngine(const platform::ui::OptionButton& option) {
    ASSERT_NO_FATAL_FAILURE(ClickSeen(w->screens.TabImage[1]));
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == 1; }, 3000));
    w->engineChoice.SelectPlayer.Pick();
    ASSERT_TRUE(hosttest::WaitFor([&] { return SeenThere(option, Rect(option).center()); }, 3000))
        << "the engine panel is not seen";
    ASSERT_NO_FATAL_FAILURE(ClickSeen(option));
    ASSERT_TRUE(hosttest::WaitFor([&] { return !w->engineChoice.EngineChoicePanel.Visible(); }, 5000))
        << "the switch did not end";
    Pump(500);
  }
  // Where the learner sees `display` on the screen (what its panels let
  // through), a little inside.
  QRect SeenOnScreen(const platform::ui::Control& display) {
    QWidget* d = host->widgetOf(display);
    if (d == nullptr || !d->isVisible()) return {};
    const QRect seen = SeenRect(d, window).adjusted(2, 2, -2, -2);
    return QRect(window->mapToGlobal(seen.topLeft()), seen.size());
  }
  // The screen once `display` shows a picture of the lesson where the
  // learner sees it (what its panels let through); the picture there, for
  // the next to be told from it. `other` (when given) must differ from it.
  // A picture standing still may be one between two sentences, the ground
  // alone: `writing` asks for a sentence written on it.
  QImage ExpectTheLessonIn(const platform::ui::Control& display, const std::string& where, bool writing = true,
                           const QImage* other = nullptr) {
    const QRect r = SeenOnScreen(display);
    EXPECT_FALSE(r.isEmpty()) << where << ": no picture shows";
    if (r.isEmpty()) return {};
    const auto shows = [&](const QImage& s) {
      return (writing ? picture::LessonPictureIn(s, r) : PictureShare(s, r) > 0.6) &&
             (other == nullptr || s.copy(r) != *other);
    };
    const QImage shot = pixels::ScreenOnceDrawn(*window, shows, 8000);
    EXPECT_TRUE(shows(shot)) << where << ": the picture shows " << static_cast<int>(PictureShare(shot, r) * 100)
                             << "% of the lesson's ground and " << Lettering(shot, r) << " pixels of its writing"
                             << (other != nullptr ? ", or stands still" : "");
    return shot.copy(r);
  }
};

// Three round trips on the engine panel, as the learner makes them from the
// whole text's settings: 默认引擎, then 备用引擎. After each, the video
// screen's picture area shows the lesson while its button reads the first
// sentence and a new picture with the second; the floating picture shows
// the lesson's picture over sentence study, sentence recall and word
// ordering, and over the whole text while the whole lesson is read aloud,
// a new picture with the next sentence.
TEST_F(BackupVideoStartedOnIt, ThePictureShowsTheLessonAfterEveryEngineRoundTrip) {
  auto& ec = w->engineChoice;
  auto& vm = w->videoMode;
  ASSERT_TRUE(w->engine.BackupEngine());
  w->SenReadCount = 0;
  for (int trip = 1; trip <= 3; ++trip) {
    SCOPED_TRACE("round trip " + std::to_string(trip));
    ASSERT_NO_FATAL_FAILURE(PickEngine(ec.Option4));
    ASSERT_FALSE(w->engine.BackupEngine());
    // The default engine's picture, in a window of its own, gives none of
    // the main window's panels one: a window each would cost the start its
    // time and flicker as they are made. Only what stands in front of the
    // panels has one.
    for (const WId child : ChildWindows(window->winId())) {
      const QWidget* widget = WidgetOfWindow(child);
      const platform::ui::Control* c = widget != nullptr ? host->controlOf(widget) : nullptr;
      if (c != nullptr && platform::ui::LayerOf(*c) == 0)
        ADD_FAILURE() << platform::ToUtf8(c->Name()) << " has a window of its own on the X server";
    }
    ASSERT_NO_FATAL_FAILURE(PickEngine(ec.Option3));
    ASSERT_TRUE(w->engine.BackupEngine());
    ASSERT_NO_FATAL_FAILURE(ClickSeen(w->screens.TabImage[kVideoScreen]));
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == kVideoScreen; }, 3000));
    // The first sentence read by the screen's button, then the second.
    ASSERT_NO_FATAL_FAILURE(ClickSeen(vm.VideoPlayCommand));
    ASSERT_TRUE(hosttest::WaitFor([&] { return Playing(); }, 5000)) << "视频播放 plays nothing";
    const QImage sentence1 = ExpectTheLessonIn(ec.Picture9, "视频播放, sentence 1");
    ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
    ASSERT_NO_FATAL_FAILURE(ClickSeen(vm.VideoNextCommand));
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->CurrentSenIndex == 2; }, 3000));
    ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
    ASSERT_NO_FATAL_FAILURE(ClickSeen(vm.VideoPlayCommand));
    ASSERT_TRUE(hosttest::WaitFor([&] { return Playing(); }, 5000)) << "视频播放 plays nothing";
    ExpectTheLessonIn(ec.Picture9, "视频播放, sentence 2", true, &sentence1);
    KeepScreenshot("backup-video-round-trip-" + std::to_string(trip) + "-video-screen.png");
    ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
    for (const int tab : {2, 8, 10}) {
      ASSERT_NO_FATAL_FAILURE(ClickSeen(w->screens.TabImage[tab]));
      ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == tab; }, 3000));
      ExpectTheLessonIn(ec.Picture12, "screen " + std::to_string(tab), false);
    }
    KeepScreenshot("backup-video-round-trip-" + std::to_string(trip) + ".png");

    ASSERT_NO_FATAL_FAILURE(ClickSeen(w->screens.TabImage[1]));
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->ModeIndex == 1; }, 3000));
    w->wholeLesson.AllReadLesson.Pick();
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->CurrentSenIndex == 1 && Playing(); }, 5000))
        << "全文朗读 reads nothing";
    const QImage first = ExpectTheLessonIn(ec.Picture12, "全文朗读, sentence 1");
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->CurrentSenIndex == 2 && Playing(); }, 20000))
        << "全文朗读 did not go on to sentence 2";
    ExpectTheLessonIn(ec.Picture12, "全文朗读, sentence 2", true, &first);
    w->wholeLesson.AllReadLesson.Pick();  // 停止朗读
    ASSERT_TRUE(hosttest::WaitFor([&] { return !Playing(); }, 5000));
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
