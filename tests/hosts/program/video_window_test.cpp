// Video lessons on the real default video output of engine 1 (not the null
// one), on a real X server without a GPU: ctest runs this suite under
// xvfb-run with the xcb platform, where OpenGL is Mesa's software renderer.
// The program must stay up while video lessons are opened from the tree and
// while it starts on a saved video lesson, the engine must leave the
// program's standard input alone, and the picture must be drawn inside the
// program's own player window, never in a window of the engine's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "mpv/deferred_player.h"
#include "mpv/video_surface.h"
#include "platform/str.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/qt_host.h"
#include "sample_texts.h"

namespace programtest {
namespace {

constexpr int kVideoScreen = 5;

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct VideoLesson {
  const lesson::Book* book;
  int lesson;
  std::int64_t node;
};

// Every lesson of the sample library that has video, in tree order.
std::vector<VideoLesson> VideoLessons() {
  std::vector<VideoLesson> out;
  for (const sample::Course& course : sample::SampleCourses()) {
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
    for (const sample::Lesson& l : course.lessons)
      if (lesson::IsVideoLesson(book.name, l.number)) out.push_back({&book, l.number, *lesson::LessonToNode(book.name, l.number)});
  }
  return out;
}

// The file behind standard input, to see that nobody closed it under us.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool open = false;
  bool operator==(const FileId&) const = default;
};
FileId StandardInput() {
  struct stat st {};
  if (::fstat(0, &st) != 0) return {};
  return {st.st_dev, st.st_ino, true};
}

// The X server's view of the windows, asked on a connection of our own.
class XServer {
 public:
  XServer() : c_(xcb_connect(nullptr, nullptr)) {}
  ~XServer() { xcb_disconnect(c_); }
  bool ok() const { return xcb_connection_has_error(c_) == 0; }

  std::vector<xcb_window_t> children(xcb_window_t w) const {
    std::vector<xcb_window_t> out;
    xcb_query_tree_reply_t* r = xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr);
    if (r == nullptr) return out;
    const xcb_window_t* kids = xcb_query_tree_children(r);
    out.assign(kids, kids + xcb_query_tree_children_length(r));
    std::free(r);
    return out;
  }
  xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }
  // The class part of WM_CLASS ("instance\0class\0").
  std::string windowClass(xcb_window_t w) const {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    if (r == nullptr) return {};
    const char* data = static_cast<const char*>(xcb_get_property_value(r));
    const std::string both(data, static_cast<std::size_t>(xcb_get_property_value_length(r)));
    std::free(r);
    const std::size_t cut = both.find('\0');
    return cut == std::string::npos ? std::string() : std::string(both.c_str() + cut + 1);
  }
  bool mapped(xcb_window_t w) const {
    xcb_get_window_attributes_reply_t* r =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
    const bool on = r != nullptr && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return on;
  }
  // Top-level windows that the engine made for itself.
  int engineTopLevels() const {
    int n = 0;
    for (xcb_window_t w : children(root()))
      if (windowClass(w) == "mpv") ++n;
    return n;
  }

 private:
  xcb_connection_t* c_;
};

// Distinct colours of the image inside `r`, counted up to `cap`.
int Colours(const QImage& img, QRect r, int cap = 64) {
  QSet<QRgb> seen;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); y += 2)
    for (int x = r.left(); x <= r.right(); x += 2) {
      seen.insert(img.pixel(x, y));
      if (seen.size() >= cap) return cap;
    }
  return static_cast<int>(seen.size());
}

class VideoWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) qthost::ConfigureApplication(*app);
    host = new qthost::QtHost;
    stdinAtStart = StandardInput();
  }
  static void TearDownTestSuite() {
    delete host;
    host = nullptr;
  }
  void SetUp() override {
    if (host == nullptr) GTEST_SKIP() << "needs an X display: ctest runs this suite under xvfb-run";
    ASSERT_GE(VideoLessons().size(), 3u) << "the sample library has too few video lessons";
    ASSERT_TRUE(x.ok());
  }
  void TearDown() override { Close(); }

  // Starts the program as main() does, on the settings' saved lesson and
  // screen, and lets it paint, start its engines and play for a while.
  void Start(std::int64_t node, int screen) {
    std::string text = FreshSettings();
    text = WithField(text, 1, std::to_string(node));
    text = WithField(text, 2, "1");
    text = WithField(text, 3, std::to_string(screen));
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), text);
    w = new app::MainWindow;
    qthost::SetUpMainWindow(w->Form1);
    qthost::StartEnginesWhenShown([this] { return host->widgetOf(w->Form1); });
    // The engine's library loads after the first picture, not before it.
    enginesWaitedAtFirstPaint = std::nullopt;
    qthost::OnFirstPaint([this] { return host->widgetOf(w->Form1); },
                         [this] { enginesWaitedAtFirstPaint = mpvhost::DeferringStarts(); });
    watchdog = new QTimer;
    watchdog->setInterval(50);
    QObject::connect(watchdog, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog->start();
    w->startup.Form_Load();
    Pump(2500);
  }
  void Close() {
    delete watchdog;
    watchdog = nullptr;
    delete w;
    w = nullptr;
    Pump(100);
  }

  // A click on the lesson's item of the course tree, as a learner makes it.
  void ClickInTree(const VideoLesson& l) {
    auto* tree = qobject_cast<QTreeWidget*>(host->widgetOf(w->lessons.TreeView1));
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* course = tree->topLevelItem(l.book->row - 1);
    ASSERT_NE(course, nullptr);
    course->setExpanded(true);
    QTreeWidgetItem* item = course->child(l.lesson - 1);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    const QRect at = tree->visualItemRect(item);
    ASSERT_FALSE(at.isEmpty());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at.center());
  }
  // A click on the tab of screen `mode`.
  void ClickTab(int mode) {
    QWidget* tab = host->widgetOf(w->screens.TabImage[mode]);
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(tab->isVisible());
    QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
  }

  // The main player's picture surface inside the player window.
  mpvhost::VideoSurface* MainSurface() const {
    QWidget* player = host->widgetOf(w->VoiceForm);
    if (player == nullptr) return nullptr;
    for (auto* s : player->findChildren<mpvhost::VideoSurface*>())
      if (s->isVisible()) return s;
    return nullptr;
  }

  // What a learner sees on the video screen: the main player's window up,
  // the engine drawing into a window inside our surface, a picture with
  // colour in it, and no window of the engine's own anywhere.
  void ExpectVideoInThePlayerWindow(const std::string& when) {
    EXPECT_EQ(w->ModeIndex, kVideoScreen) << when;
    EXPECT_EQ(StandardInput(), stdinAtStart) << when << ": standard input was closed under the program";
    EXPECT_EQ(x.engineTopLevels(), 0) << when << ": the engine opened a window of its own";
    mpvhost::VideoSurface* surface = MainSurface();
    ASSERT_NE(surface, nullptr) << when << ": the player window shows no picture surface";
    int drawing = 0;
    for (xcb_window_t child : x.children(static_cast<xcb_window_t>(surface->winId())))
      if (x.mapped(child)) ++drawing;
    EXPECT_GE(drawing, 1) << when << ": the engine draws nowhere inside the player window";
    const QImage shot = surface->screen()->grabWindow(surface->winId()).toImage();
    EXPECT_GT(Colours(shot, shot.rect()), 4) << when << ": the player window shows no picture";
  }

  static inline qthost::QtHost* host = nullptr;
  static inline FileId stdinAtStart;
  XServer x;
  app::MainWindow* w = nullptr;
  QTimer* watchdog = nullptr;
  std::vector<std::string> messages;
  std::optional<bool> enginesWaitedAtFirstPaint;
};

TEST_F(VideoWindow, VideoLessonsOpenedFromTheTreeTenTimesPlayInsideThePlayerWindow) {
  const std::vector<VideoLesson> lessons = VideoLessons();
  Start(lessons.front().node, kVideoScreen);
  ExpectVideoInThePlayerWindow("at the start");
  for (int open = 1; open <= 10; ++open) {
    const VideoLesson& l = lessons[static_cast<std::size_t>(open) % lessons.size()];
    ClickInTree(l);
    Pump(1500);
    ASSERT_EQ(w->LessonNodeIndex, l.node) << "open " << open;
    ExpectVideoInThePlayerWindow("open " + std::to_string(open));
    if (open % 3 == 0) {
      // Away to the whole text (the video goes to the small preview) and back.
      ClickTab(1);
      Pump(800);
      EXPECT_EQ(w->ModeIndex, 1);
      EXPECT_EQ(x.engineTopLevels(), 0) << "open " << open << ", whole text: the engine opened a window of its own";
      EXPECT_EQ(StandardInput(), stdinAtStart);
      ClickTab(kVideoScreen);
      Pump(1200);
      ExpectVideoInThePlayerWindow("open " + std::to_string(open) + ", back on the video screen");
    }
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

TEST_F(VideoWindow, ProgramStartsThreeTimesOnASavedVideoLessonOnTheVideoScreen) {
  const VideoLesson l = VideoLessons().back();
  for (int start = 1; start <= 3; ++start) {
    Start(l.node, kVideoScreen);
    ASSERT_EQ(w->LessonNodeIndex, l.node) << "start " << start;
    EXPECT_EQ(enginesWaitedAtFirstPaint, std::optional<bool>(true)) << "start " << start;
    // What was asked of the player before its engine was up shows all the same.
    ExpectVideoInThePlayerWindow("start " + std::to_string(start));
    if (start == 3) {
      // What the learner sees, kept for people to look at.
      QWidget* top = host->widgetOf(w->Form1);
      const QImage shot = top->screen()->grabWindow(0).toImage();
      const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
      std::filesystem::create_directories(dir);
      EXPECT_TRUE(shot.save(QString::fromStdString((dir / "video.png").string()), "PNG"));
    }
    Close();
  }
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
