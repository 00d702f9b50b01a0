// A lesson whose media file opens but holds nothing to play (empty, random
// bytes), opened by a real click in the course tree on either engine, with
// the default outputs: one message, seen whole in front of the window with
// its text, and the next press of "朗读" still timed, its reading ending at
// the sentence's end though nothing sounds.
// Screenshots: build/artifacts/damaged-media-<engine>-<case>.png (the
// message) and damaged-media-<engine>-<case>-read.png (the window after the
// press).
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "../undecodable_media.h"
#include "lesson/media_path.h"
#include "screen_pixels.h"
#include "window_fixture.h"
#include "x_hand.h"

namespace programtest {
namespace {

constexpr int kCourseRow = 23;       // the sample library's first course, opened at the start
constexpr int kDamagedLesson = 2;    // its second lesson, whose file is damaged here

// What the learner saw of the one message box.
struct SeenBox {
  bool looking = false;  // a box is being looked at (its wait runs the loop)
  int count = 0;
  QString text;
  bool inFront = false, onScreen = false;
  int boxInk = 0, textInk = 0;
};

class DamagedMediaWindow : public ProgramWindow, public ::testing::WithParamInterface<const char*> {
 protected:
  bool Backup() const { return std::string(GetParam()) == "backup"; }
  platform::Str Course() const { return platform::Str(lesson::BuiltInBooks()[kCourseRow - 1].name); }

  // A real click of the X server's pointer at `global` (screen pixels).
  static void ClickAt(QPoint global) {
    ASSERT_TRUE(hand::MouseDown(global)) << "no xdotool";
    Pump(40);
    ASSERT_TRUE(hand::MouseUp());
  }
  // Lesson n of the course, clicked in the course tree.
  void ClickLesson(int n) {
    auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* course = tree->topLevelItem(kCourseRow - 1);
    ASSERT_NE(course, nullptr);
    course->setExpanded(true);
    ASSERT_GE(course->childCount(), n);
    QTreeWidgetItem* item = course->child(n - 1);
    tree->scrollToItem(item);
    Pump(100);
    ASSERT_NO_FATAL_FAILURE(ClickAt(tree->viewport()->mapToGlobal(tree->visualItemRect(item).center())));
  }
  // Every message box that shows from now on is looked at and closed.
  std::shared_ptr<SeenBox> WatchBoxes(const std::string& shot) {
    watchdog.stop();
    auto seen = std::make_shared<SeenBox>();
    auto* poll = new QTimer(&watchdog);
    QObject::connect(poll, &QTimer::timeout, poll, [this, seen, shot] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (seen->looking || box == nullptr || !box->isVisible()) return;
      seen->looking = true;
      if (++seen->count == 1) {
        const QRect r = pixels::OnScreen(*box);
        seen->text = box->text();
        // Looked at once the box and its text are drawn.
        pixels::ScreenOnceDrawn(*box, [&](const QImage& picture) {
          seen->boxInk = pixels::Ink(picture, r);
          seen->textInk = 0;
          for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text() == seen->text) seen->textInk = pixels::Ink(picture, pixels::OnScreen(*label));
          return seen->boxInk > 200 && seen->textInk > 100;
        });
        KeepScreenshot(shot);
        seen->inFront = QApplication::topLevelAt(r.center()) == box;
        seen->onScreen = box->screen()->geometry().contains(r);
      }
      box->done(QMessageBox::Ok);
      seen->looking = false;
    });
    poll->start(20);
    return seen;
  }
  void StopWatching() {
    for (QTimer* t : watchdog.findChildren<QTimer*>()) delete t;
    watchdog.start(50);
  }
  platform::Str Told() const {
    return u"当前课程的语音文件无法播放（文件已损坏，或不是能识别的声音、视频格式）：" +
           platform::sys::ShownPath(*lesson::LessonMediaPath(Course(), kDamagedLesson)) +
           u"\n本课将没有声音，各句仍按原有的时间进行。";
  }
};

TEST_P(DamagedMediaWindow, OneMessageAndTheNextPressIsStillTimed) {
  if (Backup()) {
    w->engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
    Pump(1500);
    ASSERT_TRUE(w->engine.BackupEngine());
  }
  ASSERT_EQ(w->CurrentBook, Course());
  const std::filesystem::path file = platform::sys::ResolvePath(*lesson::LessonMediaPath(Course(), kDamagedLesson));
  for (const hosttest::UndecodableMedia& m : hosttest::UndecodableMediaCases()) {
    // The engines' own suites judge the rest.
    if (std::string(m.name) != "Empty" && std::string(m.name) != "RandomBytes") continue;
    SCOPED_TRACE(m.name);
    const std::string name = std::string("damaged-media-") + GetParam() + "-" + m.name;
    hosttest::WriteBytes(file, m.bytes);
    auto seen = WatchBoxes(name + ".png");
    ASSERT_NO_FATAL_FAILURE(ClickLesson(kDamagedLesson));
    // Engine 1 hears of the file a moment after it was given; engine 2 as
    // it opens it.
    EXPECT_TRUE(hosttest::WaitFor([&] { return seen->count > 0; }, 5000)) << "nothing was told";
    ASSERT_EQ(w->CurrentLesson, kDamagedLesson);
    Pump(300);
    EXPECT_TRUE(w->engine.LessonMediaSilent());

    // The next press of "朗读": the reading ends at the sentence's end.
    const double unit = Backup() ? 1 : 1000;  // ms per engine unit
    const double span = (w->S2 - w->S1) * unit;
    ASSERT_GT(span, 300);
    QWidget* read = host->widgetOf(w->reading.SenPlayCommand);
    ASSERT_NE(read, nullptr);
    QElapsedTimer clock;
    ASSERT_NO_FATAL_FAILURE(ClickAt(read->mapToGlobal(read->rect().center())));
    clock.start();
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->repeat.ReadTimer.Enabled() && w->CurrentReadCount == 0; }, 1000))
        << "the press started no reading";
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->CurrentReadCount >= 1; }, static_cast<int>(span) + 3000))
        << "the reading never ended";
    const qint64 took = clock.elapsed();
    std::printf("%s: a reading of %.0f ms ended after %lld ms\n", name.c_str(), span, static_cast<long long>(took));
    EXPECT_GT(took, span - 100) << "ended before the sentence's end";
    EXPECT_LT(took, span + 600) << "ended well after the sentence's end";
    EXPECT_GT(w->PlayerPosition, w->S2);
    KeepScreenshot(name + "-read.png");
    Pump(300);
    StopWatching();

    EXPECT_EQ(seen->count, 1) << "told more than once";
    EXPECT_EQ(seen->text.toStdU16String(), Told());
    EXPECT_TRUE(seen->inFront) << "the message is not in front";
    EXPECT_TRUE(seen->onScreen) << "the message is not whole on the screen";
    EXPECT_GT(seen->boxInk, 200) << "the box is not drawn";
    EXPECT_GT(seen->textInk, 100) << "the message's text is not drawn";

    // Back to the first lesson, which plays: nothing is told.
    ASSERT_NO_FATAL_FAILURE(ClickLesson(1));
    Pump(800);
    ASSERT_EQ(w->CurrentLesson, 1);
    EXPECT_FALSE(w->engine.LessonMediaSilent());
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

INSTANTIATE_TEST_SUITE_P(Engines, DamagedMediaWindow, ::testing::Values("default", "backup"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace programtest
