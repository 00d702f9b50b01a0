// The real program started as a learner starts it, on a copy of the sample
// library in which a pipe stands at a file the start reads: the settings
// file, or the saved lesson's file. Nothing ever writes to such a pipe, so a
// start that opened it as a file would wait there for good, with no window.
// The learner is told within seconds which file it is and why, in a box on
// the screen; the window then shows; and after the exit the pipe is still
// there, never written over.
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../event_loop.h"
#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qtmedia/module_api.h"
#include "sample_texts.h"
#include "screen_pixels.h"
#include "x_keyboard.h"

namespace programtest {
namespace {

namespace fs = std::filesystem;
using hosttest::Pump;

// A shown top-level window of the X server, found by its title.
struct XWindow {
  xcb_window_t id = XCB_WINDOW_NONE;
  QRect on;  // where it stands on the screen
};

class XWindows {
 public:
  XWindows() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_) == 0) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~XWindows() { xcb_disconnect(c_); }
  XWindows(const XWindows&) = delete;
  XWindows& operator=(const XWindows&) = delete;

  // The shown window whose title is `title`, if any.
  std::optional<XWindow> Find(const std::string& title) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (tree == nullptr) return std::nullopt;
    std::optional<XWindow> found;
    const xcb_window_t* kids = xcb_query_tree_children(tree);
    for (int k = 0; k < xcb_query_tree_children_length(tree) && !found; ++k) {
      xcb_get_window_attributes_reply_t* a =
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, kids[k]), nullptr);
      const bool shown = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
      std::free(a);
      if (!shown || Title(kids[k]) != title) continue;
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, kids[k]), nullptr);
      if (g != nullptr) found = XWindow{kids[k], QRect(g->x, g->y, g->width, g->height)};
      std::free(g);
    }
    std::free(tree);
    return found;
  }

  // Asks the window to close, as a window manager does for the learner.
  void Close(xcb_window_t window) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = Atom("WM_PROTOCOLS");
    e.data.data32[0] = Atom("WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c_);
  }

 private:
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r != nullptr ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
  }
  std::string Title(xcb_window_t w) {
    for (const xcb_atom_t name : {Atom("_NET_WM_NAME"), static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
      xcb_get_property_reply_t* p =
          xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
      std::string title;
      if (p != nullptr)
        title.assign(static_cast<const char*>(xcb_get_property_value(p)),
                     static_cast<size_t>(xcb_get_property_value_length(p)));
      std::free(p);
      if (!title.empty()) return title;
    }
    return {};
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

// What the program said and showed, and how soon.
struct Seen {
  std::vector<std::string> messages;  // each box's text, in order
  qint64 firstMessageMs = -1;         // from the start to the first box
  qint64 firstPaintMs = -1;           // from the start to the window's first paint
  int boxInk = 0;                     // dark strokes inside the first box
  bool boxOnScreen = false;           // the first box lies wholly on the screen
  int windowColours = 0;              // colours of the main window once painted
  int exitCode = -1;                  // -1: did not end after its exit
};

class StartWithPipes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X display";
    folder_ = fs::path(LibraryFolder()).string() + ".pipes";
    fs::remove_all(folder_);
    fs::copy(LibraryFolder(), folder_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const fs::path exe = TAWEI_EXECUTABLE;
    fs::copy_file(exe, folder_ / "tawei");
    if (fs::exists(exe.parent_path() / qtmedia::kModuleFile))
      fs::copy_file(exe.parent_path() / qtmedia::kModuleFile, folder_ / qtmedia::kModuleFile);
    fs::create_directories(Home());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::remove_all(Home(), ignored);
  }

  fs::path Home() const { return folder_.string() + ".home"; }
  // Where a program path of the library lies in the copy.
  fs::path InCopy(const platform::Str& path) const {
    return folder_ / fs::path(platform::sys::ResolvePath(path)).lexically_relative(LibraryFolder());
  }
  // The settings saving lesson 2 of the first sample course on sentence study.
  void SaveThePlace() const {
    const sample::Course& course = sample::SampleCourses().front();
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
    std::string text = FreshSettings();
    text = WithField(text, 1, std::to_string(*lesson::LessonToNode(book.name, course.lessons.at(1).number)));
    text = WithField(text, 2, "1");
    text = WithField(text, 3, "2");
    fs::remove(InCopy(app::SettingsFilePath()));
    std::ofstream(InCopy(app::SettingsFilePath()), std::ios::binary) << text;
  }
  platform::Str SavedLesson() const {
    const sample::Course& course = sample::SampleCourses().front();
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
    return lesson::LessonFilePath(book.name, course.lessons.at(1).number);
  }
  static std::string Shown(const fs::path& file) { return file.string(); }

  // Starts the program in the copy and takes what it shows: each box is
  // looked at on the screen and answered as a learner answers it (Return),
  // until the window has painted; then the window is closed as a learner
  // closes it, and the exit awaited. Screenshots go to artifacts/ as
  // `name`-box.png and `name`-window.png.
  Seen Run(const std::string& name) {
    Seen seen;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAWEI_REPORT_FIRST_PAINT", "1");
    env.insert("TAWEI_REPORT_MESSAGES", "1");
    env.insert("TAWEI_MPV_AO", "null");
    env.insert("TAWEI_MPV_VO", "null");
    // The learner's own folders (the recorder's store, the kept copies) are
    // the test's.
    env.insert("HOME", QString::fromStdString(Home().string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString((Home() / "config").string()));
    env.insert("XDG_CACHE_HOME", QString::fromStdString((Home() / "cache").string()));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    program.start(QString::fromStdString((folder_ / "tawei").string()), {});
    if (!program.waitForStarted(10'000)) return seen;
    XWindows x;
    XKeyboard keys;
    const fs::path artifacts = TAWEI_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    // A minute is far more than any start takes, loaded machine or not: a
    // start held by the pipe never ends.
    constexpr qint64 kHeld = 60'000;
    auto answerBoxes = [&](const std::string& line) {
      if (!line.starts_with("message ")) return;
      seen.messages.push_back(line.substr(8));
      if (seen.firstMessageMs < 0) seen.firstMessageMs = clock.elapsed();
      std::optional<XWindow> box;
      hosttest::WaitFor([&] { return (box = x.Find("提示")).has_value(); }, 10'000);
      if (!box) return;
      Pump(300);  // painted
      if (seen.messages.size() == 1) {
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        seen.boxInk = pixels::Ink(shot, box->on);
        seen.boxOnScreen = shot.rect().contains(box->on);
        shot.copy(box->on).save(QString::fromStdString((artifacts / (name + "-box.png")).string()), "PNG");
      }
      keys.Press(box->id, xkey::kReturn, 80);
      hosttest::WaitFor([&] { return !x.Find("提示").has_value(); }, 5'000);
    };
    std::string pending;
    auto readLines = [&](const std::function<void(const std::string&)>& take) {
      pending += program.readAllStandardOutput().toStdString();
      for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        take(line);
      }
    };
    while (seen.firstPaintMs < 0 && clock.elapsed() < kHeld && program.state() == QProcess::Running) {
      program.waitForReadyRead(100);
      readLines([&](const std::string& line) {
        if (line.starts_with("first-paint") && seen.firstPaintMs < 0) seen.firstPaintMs = clock.elapsed();
        answerBoxes(line);
      });
      Pump(10);
    }
    if (seen.firstPaintMs < 0) {
      program.kill();
      program.waitForFinished(5'000);
      return seen;
    }
    // The steps the start leaves for after the window shows, then the window.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1500) {
      program.waitForReadyRead(50);
      readLines(answerBoxes);
      Pump(10);
    }
    if (const std::optional<XWindow> window = x.Find("塔维软件")) {
      const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(window->on);
      QSet<QRgb> colours;
      for (int y = 0; y < shot.height() && colours.size() < 64; y += 2)
        for (int xx = 0; xx < shot.width(); xx += 2) colours.insert(shot.pixel(xx, y));
      seen.windowColours = static_cast<int>(colours.size());
      shot.save(QString::fromStdString((artifacts / (name + "-window.png")).string()), "PNG");
      x.Close(window->id);
    }
    QElapsedTimer ending;
    ending.start();
    while (program.state() != QProcess::NotRunning && ending.elapsed() < 30'000) {
      program.waitForFinished(100);
      readLines(answerBoxes);
      Pump(10);
    }
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5'000);
      return seen;
    }
    seen.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    return seen;
  }

  // The checks every case makes: the one box said `told`, drawn on the
  // screen, within seconds; the window showed; the program ended cleanly.
  static void ExpectToldOnceAndStarted(const Seen& seen, const std::string& told) {
    ASSERT_GE(seen.firstMessageMs, 0) << "no box came up: the start is held";
    EXPECT_LT(seen.firstMessageMs, 30'000) << "the box came up only after " << seen.firstMessageMs << " ms";
    ASSERT_EQ(seen.messages.size(), 1u) << "told: " << ::testing::PrintToString(seen.messages);
    EXPECT_EQ(seen.messages.front(), told);
    EXPECT_GT(seen.boxInk, 200) << "the box's text is not drawn";
    EXPECT_TRUE(seen.boxOnScreen) << "the box lies partly off the screen";
    ASSERT_GE(seen.firstPaintMs, 0) << "the window never showed";
    EXPECT_GE(seen.windowColours, 16) << "the window looks blank";
    EXPECT_EQ(seen.exitCode, 0) << "the program did not end cleanly after its exit";
    std::printf("box after %lld ms, window painted after %lld ms\n", static_cast<long long>(seen.firstMessageMs),
                static_cast<long long>(seen.firstPaintMs));
  }

  fs::path folder_;
};

// A pipe at the settings file: the start takes the default settings and
// says why; the exit, which would save the settings, leaves the pipe be.
TEST_F(StartWithPipes, APipeAtTheSettingsFileIsToldAndTheWindowShows) {
  const fs::path settings = InCopy(app::SettingsFilePath());
  fs::remove(settings);
  ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
  const Seen seen = Run("start-pipe-settings");
  ExpectToldOnceAndStarted(seen, "设置文件无法读取（该位置是一个管道，不是文件），本次使用默认设置；为保护其中原有的设置，"
                                 "退出时不会写入该文件：" + Shown(settings));
  EXPECT_TRUE(fs::is_fifo(settings)) << "the pipe was written over";
}

// A pipe at the saved lesson's file: the start opens the first lesson of
// the first course instead and says which, and why; the pipe stays.
TEST_F(StartWithPipes, APipeAtTheSavedLessonIsToldAndAnotherLessonOpens) {
  SaveThePlace();
  const fs::path saved = InCopy(SavedLesson());
  fs::remove(saved);
  ASSERT_EQ(::mkfifo(saved.c_str(), 0600), 0);
  const Seen seen = Run("start-pipe-lesson");
  ASSERT_FALSE(seen.messages.empty()) << "no box came up: the start is held";
  const std::string told = "课文文件无法读取（该位置是一个管道，不是文件），无法打开：" + Shown(saved) + "\\n已改为打开：";
  EXPECT_TRUE(seen.messages.front().starts_with(told)) << seen.messages.front();
  ExpectToldOnceAndStarted(seen, seen.messages.front());
  EXPECT_TRUE(fs::is_fifo(saved)) << "the pipe was written over";
}

}  // namespace
}  // namespace programtest
