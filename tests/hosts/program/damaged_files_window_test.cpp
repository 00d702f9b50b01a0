// Damaged and oversized files met on the real window (ctest runs this suite
// under xvfb-run with the xcb platform and a sound daemon of its own):
// a notebook cut short, told once in a message box seen whole, and opened
// from the course tree with the sentences it holds; a typing click of a
// gigabyte, which must not hold the letters typed on free spelling; the
// typing click heard at the sink for every key; and damaged settings that
// refuse every write, kept once over two runs. Screenshots are kept in
// build/artifacts/damaged-*.png.
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "heard_sound.h"
#include "modal_steps.h"
#include "platform/system/settings_store.h"
#include "typing_pace.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A message box is drawn on the screen once its ground and its text are:
// dark strokes in it, and far fewer of them than its area holds (a window
// not yet painted shows black).
bool BoxDrawn(const QImage& picture, const QWidget& box) {
  const QRect r = pixels::OnScreen(box);
  const int ink = pixels::Ink(picture, r);
  return ink > 300 && ink < r.width() * r.height() / 2;
}

class DamagedFilesWindow : public TypingPace {
 protected:
  Str NotebookPath() const { return lesson::LessonFilePath(lesson::kNotebookCourse, w->NoteBookIndex.Whole()); }
  // Free spelling entered by its tab, nothing read on arrival, its typing
  // box empty and focused.
  void EnterFreeSpelling() {
    w->PenReadCount = 0;
    Enter(7, 1);
    ExpectEmptyFocusedBox(w->dictation.WriteText);
  }
  // The letters a, b, c ... typed one key at a time.
  static xcb_keysym_t Letter(int k) { return static_cast<xcb_keysym_t>('a' + k % 26); }
};

// Three sentences taken into the notebook, the file then cut inside the
// third: the start tells the learner once, in a box seen with its text,
// before any import could write the notebook anew; the notebook opened
// from the course tree shows the two sentences it holds, and says nothing
// more.
TEST_F(DamagedFilesWindow, ACutNotebookIsToldOnceAndOpensWithWhatItHolds) {
  const Str path = NotebookPath();
  const fs::path file = platform::sys::ResolvePath(path);
  fs::remove(file);
  for (int s = 1; s <= 3; ++s) {
    w->CurrentSenIndex = s;
    w->lessons.ShowSentence();
    w->reading.SetNote();
  }
  Pump(200);
  StopProgram();
  std::string bytes = platform::sys::ReadFileBytes(path);
  std::size_t third = 0;
  for (int star = 0; star < 3; ++star) third = bytes.find('*', third + 1);
  ASSERT_NE(third, std::string::npos) << "the notebook holds fewer than three sentences";
  bytes.resize(third + 12);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  // The box is looked at, then closed, here.
  watchdog.stop();
  QString told;
  int boxes = 0;
  auto shown = WhenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                         [&](QWidget& widget) {
                           auto& box = static_cast<QMessageBox&>(widget);
                           // The main window has no picture of its own yet: the screen's,
                           // once the box is drawn on it.
                           const QImage shot =
                               pixels::ScreenOnceDrawn(box, [&](const QImage& picture) { return BoxDrawn(picture, box); });
                           fs::create_directories(TAWEI_ARTIFACT_DIR);
                           shot.save(QStringLiteral(TAWEI_ARTIFACT_DIR "/damaged-notebook-message.png"), "PNG");
                           EXPECT_TRUE(BoxDrawn(shot, box)) << "the message is not drawn";
                           ++boxes;
                           told = box.text();
                           box.done(QMessageBox::Ok);
                         },
                         15000);
  StartProgram();
  watchdog.start(50);
  ASSERT_TRUE(*shown) << "the start told nothing of the cut notebook";
  EXPECT_TRUE(told.startsWith(QStringLiteral("笔记本文件已损坏，只读出了其中的2句："))) << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromStdString(file.string() + ".damaged"))) << told.toStdString();

  auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
  ASSERT_NE(tree, nullptr);
  QTreeWidgetItem* course = tree->topLevelItem(static_cast<int>(lesson::BuiltInBooks().size()));
  ASSERT_NE(course, nullptr);
  ASSERT_EQ(course->text(0), QString::fromStdU16String(Str(lesson::kNotebookCourse)));
  course->setExpanded(true);
  QTreeWidgetItem* notebook = course->child(static_cast<int>(w->NoteBookIndex.Whole()) - 1);
  ASSERT_NE(notebook, nullptr);
  tree->scrollToItem(notebook);
  Pump(100);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(notebook).center());
  Pump(800);
  ASSERT_TRUE(lesson::IsNotebookCourse(w->CurrentBook));
  EXPECT_EQ(w->AllSenCount, 2);
  ExpectPainted(w->reading.SenWordLabel[1], "the notebook's first word");
  KeepScreenshot("damaged-notebook-opened.png");
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(messages.empty()) << "told again: " << messages.front();
  fs::remove(file);
  fs::remove(file.string() + ".damaged");
}

// The typing click replaced by a gigabyte (a sparse file): each letter
// typed on free spelling is in the box well within a second, and shows.
TEST_F(DamagedFilesWindow, ATypingClickOfAGigabyteHoldsNoLetterTyped) {
  ASSERT_TRUE(keys.ok());
  const fs::path click = platform::sys::ResolvePath(u"\\SETTING\\Sound\\type.wav");
  const fs::path kept = click.string() + ".kept";
  fs::copy_file(click, kept, fs::copy_options::overwrite_existing);
  struct Restore {
    fs::path click, kept;
    ~Restore() { fs::rename(kept, click); }
  } restore{click, kept};
  fs::resize_file(click, std::uintmax_t{1} << 30);

  EnterFreeSpelling();
  double slowest = 0;
  for (int k = 0; k < 10; ++k) {
    const std::size_t before = w->dictation.WriteText.Text().size();
    const auto pressed = Clock::now();
    keys.Press(Window(), Letter(k), kPaceMs);
    ASSERT_TRUE(hosttest::WaitFor([&] { return w->dictation.WriteText.Text().size() > before; }, 3000))
        << "letter " << k + 1 << " never reached the box";
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
    slowest = std::max(slowest, ms);
    EXPECT_LT(ms, 1000) << "letter " << k + 1;
  }
  std::printf("a gigabyte's typing click: the slowest of 10 letters took %.0f ms to reach the box\n", slowest);
  EXPECT_EQ(w->dictation.WriteText.Text(), u"abcdefghij");
  Pump(200);
  ExpectPainted(w->dictation.WriteText, "the letters typed");
  KeepScreenshot("damaged-type-wav-gigabyte.png");
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The typing click (20 ms) heard at the sink for every key of a learner
// typing a key each 0.3 s on free spelling, each one whole.
TEST_F(DamagedFilesWindow, TwentyKeysGiveTwentyClicksAtTheSink) {
  ASSERT_TRUE(keys.ok());
  heard::SinkListener sink;
  ASSERT_TRUE(hosttest::WaitFor([&] { return sink.Listening(); }, 3000)) << "parec records nothing from the sink";
  EnterFreeSpelling();
  Pump(500);
  constexpr int kKeys = 20;
  std::vector<heard::Clock::time_point> pressed;
  for (int k = 0; k < kKeys; ++k) {
    pressed.push_back(heard::Clock::now());
    keys.Press(Window(), Letter(k), 300);
  }
  Pump(300);
  const auto until = heard::Clock::now();
  ASSERT_TRUE(sink.HeardUpTo(until));
  ASSERT_EQ(w->dictation.WriteText.Text().size(), static_cast<std::size_t>(kKeys));
  const int clicks = sink.SoundsHeard(pressed.front(), until, 150);
  std::printf("20 keys 0.3 s apart on free spelling: %d clicks heard at the sink\n", clicks);
  EXPECT_EQ(clicks, kKeys);
  for (int k = 0; k < kKeys; ++k) {
    // Above a hundredth of its loudest the whole click sounds some 16 ms;
    // one stopped as the output ran dry, a few.
    const auto next = k + 1 < kKeys ? pressed[static_cast<std::size_t>(k) + 1] : until;
    EXPECT_GT(sink.SoundedMs(pressed[static_cast<std::size_t>(k)], next), 12.0) << "click " << k + 1 << " cut short";
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

// The settings file and the recorder's store, both random bytes marked
// read-only, so that no write may replace them: two runs of the program,
// each ended by its exit button, keep one copy of each beside it, equal to
// its bytes, however many writes the runs try. Each run tells of both
// once, in boxes seen with their text; the second says where the copies
// already are.
TEST_F(DamagedFilesWindow, DamagedSettingsThatRefuseEveryWriteAreKeptOnceOverTwoRuns) {
  StopProgram();
  const fs::path settings = platform::sys::ResolvePath(app::SettingsFilePath());
  const fs::path store = platform::sys::SettingsFilePath(u"AudioRecorder");
  fs::create_directories(store.parent_path());
  std::mt19937 random(5);
  const auto randomBytes = [&](std::size_t n) {
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
  };
  // Every copy beside a file, by name.
  const auto copies = [](const fs::path& file) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
      if (e.path().filename().string().starts_with(file.filename().string() + ".damaged"))
        out.push_back(e.path().filename().string());
    return out;
  };
  const auto clear = [&](const fs::path& file) {
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(file);
    for (const std::string& copy : copies(file)) fs::remove(file.parent_path() / copy);
  };
  struct Restore {
    std::function<void()> act;
    ~Restore() { act(); }
  } restore{[&] {
    clear(settings);
    clear(store);
  }};
  const std::string settingsBytes = randomBytes(600), storeBytes = randomBytes(400);
  for (const auto& [file, bytes] : {std::pair{settings, settingsBytes}, std::pair{store, storeBytes}}) {
    clear(file);
    std::ofstream(file, std::ios::binary) << bytes;
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }

  // Each box is looked at once it is painted, then closed.
  watchdog.stop();
  std::vector<QString> told;
  int unseen = 0, run = 0;
  bool looking = false;
  QTimer looker;
  QObject::connect(&looker, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (looking || box == nullptr || !box->isVisible()) return;
    looking = true;
    // The screen's, once the box is drawn on it.
    const QImage shot = pixels::ScreenOnceDrawn(*box, [&](const QImage& picture) { return BoxDrawn(picture, *box); });
    fs::create_directories(TAWEI_ARTIFACT_DIR);
    shot.save(QString::fromStdString(std::string(TAWEI_ARTIFACT_DIR) + "/damaged-settings-run" + std::to_string(run) +
                                     "-box" + std::to_string(told.size() + 1) + ".png"),
              "PNG");
    if (!BoxDrawn(shot, *box)) ++unseen;
    told.push_back(box->text());
    box->done(QMessageBox::Ok);
    looking = false;
  });
  looker.start(50);
  for (run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    told.clear();
    StartOnSavedSettings();
    ASSERT_TRUE(w->AudioRecorder.Loaded()) << "the word-sentence link's manual mode loads the recorder at start";
    w->startup.ExitCommand_Click();
    Pump(200);
    StopProgram();
    const QString where = QString::fromUtf8(run == 1 ? "\n第一次保存前，原文件将另存为：" : "\n原文件已另存为：");
    const auto count = [&](const char* start, const fs::path& file) {
      return std::count_if(told.begin(), told.end(), [&](const QString& t) {
        return t.startsWith(QString::fromUtf8(start)) && t.endsWith(where + QString::fromStdString(file.string()) + QStringLiteral(".damaged"));
      });
    };
    EXPECT_EQ(count("设置文件已损坏，其中的内容无法识别", settings), 1);
    EXPECT_EQ(count("录音设置文件已损坏，其中的内容无法识别", store), 1);
    EXPECT_EQ(unseen, 0) << "a box was not drawn";
    for (const auto& [file, bytes] : {std::pair{settings, settingsBytes}, std::pair{store, storeBytes}}) {
      EXPECT_EQ(copies(file), std::vector<std::string>{file.filename().string() + ".damaged"});
      EXPECT_EQ(platform::sys::native::ReadFileBytes(file.string() + ".damaged"), bytes);
      EXPECT_EQ(platform::sys::native::ReadFileBytes(file.string()), bytes);
    }
  }
  looker.stop();
  watchdog.start(50);
}

}  // namespace
}  // namespace programtest
