// Double clicks on the real window by the X server's own pointer (xdotool:
// press, release, press, release within the double-click time), as a
// learner makes them: the whole text's Chinese balloon under the sentence,
// shown with the Chinese lines off and put away by a click on the text
// area; sentence recall's word, after which the whole sentence shows; and
// the header band, the title filler and the window's bare ground, which
// toggle the normal and the maximised layout. Screenshots are kept
// (build/artifacts/double-click-*.png).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lesson/word_labels.h"
#include "reach.h"
#include "screen_pixels.h"
#include "window_fixture.h"
#include "x_pointer.h"

namespace programtest {
namespace {

constexpr int kWholeText = 1;
constexpr int kRecall = 8;
constexpr int kVideoTab = 5;
constexpr platform::ui::Color kShownWhole = platform::ui::RGB(255, 255, 255);

// The mouse events the program's windows hear from the server, before any
// widget does: the double-click is over once its second release came.
class HeardFromTheServer : public QObject {
 public:
  HeardFromTheServer() { qApp->installEventFilter(this); }
  ~HeardFromTheServer() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (obj->isWindowType() && e->type() == QEvent::MouseButtonRelease) ++releases;
    if (obj->isWidgetType() && e->type() == QEvent::MouseButtonDblClick && !dblClickAt) dblClickAt = clock.elapsed();
    return false;
  }
  int releases = 0;
  std::optional<qint64> dblClickAt;  // ms on `clock`
  QElapsedTimer clock;
};

class DoubleClicks : public ProgramWindow {
 protected:
  // A real double-click at `at`, the loop run until the window heard its
  // second release; `heard` watches it.
  void DoubleClickAt(QPoint at, HeardFromTheServer& heard) {
    heard.clock.start();
    ASSERT_TRUE(RealDoubleClick(at)) << "no xdotool";
    ASSERT_TRUE(hosttest::WaitFor([&] { return heard.releases >= 2; }, 5000))
        << "the window heard " << heard.releases << " of the double-click's two releases";
  }
  void DoubleClickAt(QPoint at) {
    HeardFromTheServer heard;
    DoubleClickAt(at, heard);
  }
  // The learner's next click comes after the double-click time: it is no
  // third click of the same double-click.
  static void PastTheDoubleClickTime() { Pump(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150); }
  QWidget* Seen(const platform::ui::Control& c) {
    QWidget* widget = host->widgetOf(c);
    return widget != nullptr && widget->isVisible() ? widget : nullptr;
  }
  QImage Screenshot() { return host->widgetOf(w->Form1)->screen()->grabWindow(0).toImage(); }
};

// With the Chinese lines off, a double click on a word of the second
// sentence shows that sentence's Chinese in the balloon just under the
// sentence, painted in front of the text; it stays after the second
// release, and a click on the text area puts it away.
TEST_F(DoubleClicks, AWholeTextWordShowsItsSentencesChineseUnderTheSentenceUntilTheTextAreaIsClicked) {
  Click(w->screens.TabImage[kWholeText]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, kWholeText);
  auto& rd = w->reading;
  if (w->AllChineseCheck == 1) {
    Click(rd.AllChineseCheckLabel);
    Pump(400);
  }
  ASSERT_EQ(w->AllChineseCheck, 0);
  // The second sentence's labels: after the first end label, up to the next.
  auto& labels = rd.AllWordTextLabel;
  int first = 1;
  while (first <= w->AllWordCount && !labels[first].Caption().starts_with(u"#")) ++first;
  ++first;
  int end = first;
  while (end <= w->AllWordCount && !labels[end].Caption().starts_with(u"#")) ++end;
  ASSERT_LE(end, w->AllWordCount) << "the lesson has no second sentence";
  const platform::ui::Label* word = nullptr;
  int sentenceBottom = 0;
  for (int k = first; k < end; ++k) {
    QWidget* widget = Seen(labels[k]);
    if (widget == nullptr) continue;
    sentenceBottom = std::max(sentenceBottom, pixels::OnScreen(*widget).bottom());
    if (word == nullptr && lesson::BeginsWithLetter(labels[k].Caption()) && pixels::SeenAtItsMiddle(*widget))
      word = &labels[k];
  }
  ASSERT_NE(word, nullptr) << "no word of the second sentence can be seen";
  const QString chinese = QString::fromStdU16String(w->drills.ChineseTextLabel[2].Caption());
  ASSERT_FALSE(chinese.isEmpty());
  QWidget* view = host->widgetOf(rd.AllWordTextPicture);
  ASSERT_NE(view, nullptr);

  DoubleClickAt(pixels::OnScreen(*host->widgetOf(*word)).center());
  EXPECT_EQ(w->CurrentSenIndex, 2) << "the first click did not make the sentence current";
  // The balloon shows after the second release, and stays.
  PastTheDoubleClickTime();
  const platform::ui::PictureBox& balloon = w->screens.P7(16);
  const platform::ui::Label& text = w->screens.L1(129);
  EXPECT_TRUE(balloon.Visible()) << "the double click showed no balloon";
  QWidget* box = Seen(balloon);
  QWidget* line = Seen(text);
  ASSERT_NE(box, nullptr) << "the balloon does not show in the window";
  ASSERT_NE(line, nullptr) << "the balloon's text does not show in the window";
  EXPECT_EQ(QString::fromStdU16String(text.Caption()), chinese);
  EXPECT_TRUE(box->isAncestorOf(line)) << "the Chinese lies outside its balloon";
  const QRect onScreen = pixels::OnScreen(*box);
  // Under the sentence, not over it nor far below it, and inside the view.
  EXPECT_GE(onScreen.top(), sentenceBottom - 1) << "the balloon lies over the sentence";
  EXPECT_LE(onScreen.top(), sentenceBottom + host->px(600)) << "the balloon lies far below the sentence";
  EXPECT_TRUE(pixels::OnScreen(*view).contains(onScreen)) << "the balloon runs out of the text area";
  // In front of the lesson's words, its Chinese painted.
  EXPECT_TRUE(pixels::SeenAtItsMiddle(*box));
  EXPECT_TRUE(pixels::SeenAtItsMiddle(*line)) << "the balloon's text is covered";
  EXPECT_EQ(SeenAt(pixels::OnScreen(*line).center()), line) << "the X server shows something else over the Chinese";
  const QImage painted = pixels::ScreenOnceDrawn(
      *line, [&](const QImage& picture) { return pixels::Ink(picture, pixels::OnScreen(*line)) > 40; });
  EXPECT_GT(pixels::Ink(painted, pixels::OnScreen(*line)), 40) << "no Chinese painted in the balloon";
  KeepScreenshot("double-click-balloon.png");

  // A click on the text area's bare ground puts it away.
  const std::optional<QPoint> ground = AimAt(*host, rd.AllWordMainPicture);
  ASSERT_TRUE(ground.has_value()) << "no bare ground of the text can be seen";
  ASSERT_TRUE(RealClick(*ground)) << "no xdotool";
  EXPECT_TRUE(hosttest::WaitFor([&] { return !balloon.Visible() && !box->isVisible(); }, 3000))
      << "a click on the text area left the balloon";
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// A double click on a covered word of sentence recall: a moment later (the
// screen waits 200 ms) every word of the sentence shows on white.
TEST_F(DoubleClicks, ARecallWordShowsTheWholeSentenceAMomentLater) {
  Click(w->screens.TabImage[kRecall]);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, kRecall);
  auto& d = w->drills;
  const platform::ui::Label* covered = nullptr;
  int words = 0;
  for (int k = 1; k <= w->SenWordCount; ++k) {
    const platform::ui::Label& l = d.ClickWordLabel[k];
    if (l.ForeColor() != l.BackColor()) continue;
    ++words;
    QWidget* widget = Seen(l);
    if (covered == nullptr && widget != nullptr && pixels::SeenAtItsMiddle(*widget)) covered = &l;
  }
  ASSERT_GE(words, 2) << "the sentence shows no covered words";
  ASSERT_NE(covered, nullptr) << "no covered word can be seen";
  EXPECT_EQ(pixels::Ink(Screenshot(), pixels::OnScreen(*host->widgetOf(*covered))), 0) << "a covered word is readable";

  auto shownWhole = [&] {
    for (int k = 1; k <= w->SenWordCount; ++k)
      if (d.ClickWordLabel[k].BackColor() != kShownWhole) return false;
    return true;
  };
  HeardFromTheServer heard;
  DoubleClickAt(pixels::OnScreen(*host->widgetOf(*covered)).center(), heard);
  ASSERT_TRUE(heard.dblClickAt.has_value()) << "the window heard no double click";
  ASSERT_TRUE(hosttest::WaitFor(shownWhole, 5000)) << "the double click did not show the whole sentence";
  // The screen's own wait; a timer never fires much before its time.
  EXPECT_GE(heard.clock.elapsed() - *heard.dblClickAt, 150) << "the sentence showed without the screen's wait";
  // The words judged on the screen once they are all drawn readable.
  std::vector<std::pair<const platform::ui::Label*, QWidget*>> shown;
  for (int k = 1; k <= w->SenWordCount; ++k) {
    const platform::ui::Label& l = d.ClickWordLabel[k];
    if (!lesson::BeginsWithLetter(l.Caption())) continue;
    QWidget* widget = Seen(l);
    ASSERT_NE(widget, nullptr) << platform::ToUtf8(l.Caption());
    shown.emplace_back(&l, widget);
  }
  const QImage shot = pixels::ScreenOnceDrawn(*host->widgetOf(w->Form1), [&](const QImage& picture) {
    return std::all_of(shown.begin(), shown.end(),
                       [&](const auto& s) { return pixels::Ink(picture, pixels::OnScreen(*s.second)) > 0; });
  });
  for (const auto& [l, widget] : shown)
    EXPECT_GT(pixels::Ink(shot, pixels::OnScreen(*widget)), 0) << platform::ToUtf8(l->Caption()) << " is not readable";
  KeepScreenshot("double-click-recall.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The drag areas of the window: a double click maximises the window, and
// one at the same area of the maximised window brings the normal one back.
TEST_F(DoubleClicks, TheHeaderBandTheTitleFillerAndTheBareWindowToggleTheLayouts) {
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  const QRect screen = window->screen()->geometry();
  const QSize normal(host->px(12090), host->px(8550));
  // Where each area is clicked in the layout of the moment.
  auto header = [&]() -> std::optional<QPoint> {
    for (int i = w->layout.FaceImage.LBound(); i <= w->layout.FaceImage.UBound(); ++i)
      if (w->layout.FaceImage.Exists(i))
        if (auto at = AimAt(*host, w->layout.FaceImage[i])) return at;
    return std::nullopt;
  };
  // An audio lesson has no video tab: the header's filler stands in its
  // place.
  ASSERT_FALSE(w->screens.TabImage[kVideoTab].Visible());
  auto filler = [&]() -> std::optional<QPoint> {
    const platform::ui::Image& tab = w->screens.TabImage[kVideoTab];
    QWidget* row = tab.Parent() != nullptr ? host->widgetOf(*tab.Parent()) : nullptr;
    if (row == nullptr || !row->isVisible()) return std::nullopt;
    return row->mapToGlobal(QPoint(host->px(tab.Left() + tab.Width() / 2), host->px(tab.Top() + tab.Height() / 2)));
  };
  auto bare = [&] { return AimAt(*host, w->Form1); };
  const struct {
    const char* name;
    const char* shot;
    std::function<std::optional<QPoint>()> aim;
  } areas[] = {{"the header band", "header", header},
               {"the title filler", "filler", filler},
               {"the window's bare ground", "ground", bare}};
  for (const auto& area : areas) {
    SCOPED_TRACE(area.name);
    ASSERT_EQ(w->WindowMaxState, u"0");
    std::optional<QPoint> at = area.aim();
    ASSERT_TRUE(at.has_value()) << area.name << " cannot be seen in the normal window";
    DoubleClickAt(*at);
    EXPECT_TRUE(hosttest::WaitFor([&] { return window->geometry().width() == screen.width(); }, 3000));
    EXPECT_EQ(w->WindowMaxState, u"1") << "the double click did not maximise the window";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*host->widgetOf(*w->screens.Panel(w->ModeIndex))));
    KeepScreenshot(std::string("double-click-max-") + area.shot + ".png");
    PastTheDoubleClickTime();
    at = area.aim();
    ASSERT_TRUE(at.has_value()) << area.name << " cannot be seen in the maximised window";
    DoubleClickAt(*at);
    EXPECT_TRUE(hosttest::WaitFor([&] { return window->size() == normal; }, 3000));
    EXPECT_EQ(w->WindowMaxState, u"0") << "the double click did not bring back the normal window";
    EXPECT_TRUE(pixels::SeenAtItsMiddle(*host->widgetOf(*w->screens.Panel(w->ModeIndex))));
    PastTheDoubleClickTime();
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
