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
#include "screen_pixels.h"
#include "seen_text.h"
#include "window_fixture.h"
#include "x_hand.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kVideoScreen = 5;
// The sample library's videos: each sentence in white on this colour.
constexpr QRgb kVideoGround = 0x1f3a5f;

// The share of the pixels of `r` (window coordinates) in the colour of the
// videos' ground: the lesson's picture covers most of its display.
double PictureShare(const QImage& shot, const QRect& r) {
  const QRect in = r & shot.rect();
  if (in.isEmpty()) return 0;
  int n = 0;
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x) {
      const QRgb c = shot.pixel(x, y);
      if (std::abs(qRed(c) - qRed(kVideoGround)) < 24 && std::abs(qGreen(c) - qGreen(kVideoGround)) < 24 &&
          std::abs(qBlue(c) - qBlue(kVideoGround)) < 24)
        ++n;
    }
  return static_cast<double>(n) / (in.width() * in.height());
}

// Pixels of `r` near white: the sentence written over the picture.
int Lettering(const QImage& shot, const QRect& r) {
  int n = 0;
  const QRect in = r & shot.rect();
  for (int y = in.top(); y <= in.bottom(); ++y)
    for (int x = in.left(); x <= in.right(); ++x)
      if (qGray(shot.pixel(x, y)) > 200) ++n;
  return n;
}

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
    QWidget* widget = host->widgetOf(c);
    QWidget* seen = SeenAt(window->mapToGlobal(at));
    return widget != nullptr && seen != nullptr && (seen == widget || widget->isAncestorOf(seen));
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
    Pump(800);
    ASSERT_EQ(w->ModeIndex, s.tab);
    ASSERT_NO_FATAL_FAILURE(WaitForTheReadingToEnd());
    ASSERT_NO_FATAL_FAILURE(ExpectThePanelInFront());
    ASSERT_NO_FATAL_FAILURE(s.read());
    Pump(600);
    ASSERT_EQ(w->CurrentSenIndex, s.sentence);
    ASSERT_TRUE(Playing()) << "the screen's button reads nothing";
    const QImage shot = WindowShot(window);
    KeepScreenshot(std::string("backup-video-") + s.name + ".png");
    const QRect picture = Rect(ec.Picture12).adjusted(2, 2, -2, -2);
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
  Pump(400);
  KeepScreenshot("backup-video-dragged.png");
  EXPECT_NEAR(ec.Picture13.Left(), left + by.x() * tpp, 2 * tpp);
  EXPECT_NEAR(ec.Picture13.Top(), top + by.y() * tpp, 2 * tpp);
  const QRect now = Rect(ec.Picture13);
  EXPECT_NEAR(now.left(), was.left() + by.x(), 2);
  EXPECT_NEAR(now.top(), was.top() + by.y(), 2);
  const QRect picture = Rect(ec.Picture12);
  EXPECT_TRUE(SeenThere(ec.Picture13, picture.center())) << "nothing of the panel is seen where it was dragged";
  EXPECT_GT(PictureShare(WindowShot(window), picture.adjusted(2, 2, -2, -2)), 0.6)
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
  Pump(400);
  KeepScreenshot("backup-video-word-card.png");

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

}  // namespace
}  // namespace programtest
