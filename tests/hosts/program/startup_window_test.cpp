// What a learner sees when the program starts: the main window on the real
// Qt host and a real X server (ctest runs this suite under xvfb-run with the
// xcb platform), started on the sample library with a settings file that
// saved a lesson, a sentence and a screen. The window is looked at through
// its Qt widgets, and a screenshot of it is kept for people to look at; so
// is the picture of its first paint, which the start's steps that wait for
// the window to show leave as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "platform/str.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/convert.h"
#include "qt/qt_host.h"
#include "qt/widgets.h"
#include "sample_record.h"
#include "sample_texts.h"

namespace programtest {
namespace {

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// The place the settings file saves: not the library's default (its first
// lesson at sentence 1), so that a start that ignores the file shows up.
struct SavedPlace {
  const lesson::Book* book;
  const sample::Lesson* lesson;
  int sentence;  // 1-based
  std::int64_t node;
};

SavedPlace Place() {
  const sample::Course& course = sample::SampleCourses().front();
  const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
  const sample::Lesson& l = course.lessons.at(1);
  return {&book, &l, 4, *lesson::LessonToNode(book.name, l.number)};
}

constexpr int kScreen = 2;  // sentence study

// Distinct colours of the image inside `r`, counted up to `cap`.
int Colours(const QImage& img, QRect r, int cap = 64) {
  QSet<QRgb> seen;
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      seen.insert(img.pixel(x, y));
      if (seen.size() >= cap) return cap;
    }
  return static_cast<int>(seen.size());
}

// One start for the whole suite: each test looks at a different part of the
// same window, as the learner would after the start.
class StartupWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) return;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) qthost::ConfigureApplication(*app);
    const SavedPlace p = Place();
    std::string text = FreshSettings();
    text = WithField(text, 1, std::to_string(p.node));
    text = WithField(text, 2, std::to_string(p.sentence));
    text = WithField(text, 3, std::to_string(kScreen));
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), text);

    host = new qthost::QtHost;
    w = new app::MainWindow;
    qthost::SetUpMainWindow(w->Form1);
    // A message box would wait for a learner: it is closed and remembered.
    watchdog = new QTimer;
    watchdog->setInterval(50);
    QObject::connect(watchdog, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog->start();
    // The picture and the sentence of the first paint; and the picture once
    // the steps the start left for after it have run and been painted.
    qthost::OnFirstPaint([] { return Top(); }, [] {
      firstPaint = Shot();
      firstPaintSentence = ShownSentence();
      firstPaintMode = w->ModeIndex;
    });
    platform::ui::Timer& afterShow = w->startup.AfterShowTimer;
    afterShow.on().Timer = [steps = afterShow.on().Timer](int index) {
      steps(index);
      QTimer::singleShot(100, [] { afterShowSteps = Shot(); });
    };
    w->startup.Form_Load();
    // The deferred steps of the start (player placement, focus back to the
    // screen after a second) run, and the window is mapped and painted.
    Pump(1500);
  }
  static void TearDownTestSuite() {
    delete watchdog;
    delete w;
    delete host;
    watchdog = nullptr;
    w = nullptr;
    host = nullptr;
  }
  void SetUp() override {
    if (w == nullptr) GTEST_SKIP() << "needs an X display: ctest runs this suite under xvfb-run";
  }
  void TearDown() override {
    if (w != nullptr) {
      EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
    }
  }

  static QWidget* Widget(const platform::ui::Control& c) { return host->widgetOf(c); }
  static QWidget* Top() { return Widget(w->Form1); }
  // The sentence as sentence study shows it: its shown token labels' texts.
  static std::string ShownSentence() {
    QString english;
    const auto& tokens = w->reading.SenWordLabel;
    for (int i = 1; i <= tokens.UBound(); ++i)
      if (auto* label = dynamic_cast<qthost::LabelWidget*>(Widget(tokens[i])); label != nullptr && label->isVisible())
        english += qthost::ToQ(label->text());
    return english.toStdString();
  }
  // A control's widget as the learner sees it: shown, and inside the window.
  static void ExpectShownInWindow(const platform::ui::Control& c, const char* what) {
    QWidget* widget = Widget(c);
    ASSERT_NE(widget, nullptr) << what << " has no widget";
    EXPECT_TRUE(widget->isVisible()) << what;
    const QRect inTop(widget->mapTo(Top(), QPoint(0, 0)), widget->size());
    EXPECT_FALSE(inTop.isEmpty()) << what;
    EXPECT_TRUE(Top()->rect().contains(inTop)) << what << " lies outside the window";
  }

  // What the X server shows of the main window, child windows included.
  static QImage Shot() { return Top()->screen()->grabWindow(Top()->winId()).toImage(); }
  // Where a control's widget stands in that picture.
  static QRect AreaOf(const platform::ui::Control& c) {
    QWidget* widget = Widget(c);
    if (widget == nullptr) return {};
    const qreal ratio = Top()->devicePixelRatio();
    return {(widget->mapTo(Top(), QPoint(0, 0)).toPointF() * ratio).toPoint(), widget->size() * ratio};
  }

  static inline qthost::QtHost* host = nullptr;
  static inline app::MainWindow* w = nullptr;
  static inline QTimer* watchdog = nullptr;
  static inline std::vector<std::string> messages;
  static inline QImage firstPaint, afterShowSteps;
  static inline std::string firstPaintSentence;
  static inline int firstPaintMode = 0;
};

TEST_F(StartupWindow, MainWindowIsShownOnTheXServer) {
  QWidget* top = Top();
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->windowTitle(), QStringLiteral("塔维软件"));
  ASSERT_NE(top->windowHandle(), nullptr);
  EXPECT_TRUE(top->windowHandle()->isExposed()) << "the X server never showed the window";
  EXPECT_GT(top->width(), 400);
  EXPECT_GT(top->height(), 300);
}

TEST_F(StartupWindow, CourseTreeListsTheCoursesWithTheSavedLessonSelected) {
  const SavedPlace p = Place();
  auto* tree = qobject_cast<QTreeWidget*>(Widget(w->lessons.TreeView1));
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->isVisible());

  // Every built-in course, then the notebook course.
  const auto books = lesson::BuiltInBooks();
  ASSERT_EQ(tree->topLevelItemCount(), static_cast<int>(books.size()) + 1);
  for (std::size_t i = 0; i < books.size(); ++i)
    EXPECT_EQ(tree->topLevelItem(static_cast<int>(i))->text(0).toStdString(), platform::ToUtf8(books[i].name))
        << "course " << i + 1;
  EXPECT_EQ(tree->topLevelItem(static_cast<int>(books.size()))->text(0).toStdString(),
            platform::ToUtf8(lesson::kNotebookCourse));

  // The sample course's lessons carry the titles of its course list.
  const QTreeWidgetItem* course = tree->topLevelItem(p.book->row - 1);
  ASSERT_EQ(course->childCount(), p.book->lessons);
  for (const sample::Lesson& l : sample::SampleCourses().front().lessons) {
    const QString text = course->child(l.number - 1)->text(0);
    EXPECT_TRUE(text.endsWith(QString::fromStdString(l.title))) << text.toStdString();
  }

  // The saved lesson is the selected item.
  QTreeWidgetItem* current = tree->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current, course->child(p.lesson->number - 1)) << current->text(0).toStdString();
  EXPECT_TRUE(current->isSelected());
}

// The tree beside the screens, scrolled to the saved lesson.
TEST_F(StartupWindow, CourseTreeStandsInTheWindowWithTheSavedLessonInView) {
  ExpectShownInWindow(w->lessons.TreeView1, "the course tree");
  auto* tree = qobject_cast<QTreeWidget*>(Widget(w->lessons.TreeView1));
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->currentItem(), nullptr);
  EXPECT_TRUE(tree->viewport()->rect().contains(tree->visualItemRect(tree->currentItem())))
      << "the saved lesson is outside the tree's view";
  EXPECT_GT(Colours(Shot(), AreaOf(w->lessons.TreeView1)), 2) << "the course tree looks blank";
}

TEST_F(StartupWindow, SavedSentenceIsShownOnTheSavedScreen) {
  const SavedPlace p = Place();
  const sample::Sentence& s = p.lesson->sentences.at(static_cast<std::size_t>(p.sentence - 1));

  // Only the saved screen's panel is up.
  for (int mode = 1; mode <= 12; ++mode) {
    const platform::ui::PictureBox* panel = w->screens.Panel(mode);
    ASSERT_NE(panel, nullptr) << "screen " << mode;
    const QWidget* widget = Widget(*panel);
    EXPECT_EQ(widget != nullptr && widget->isVisible(), mode == kScreen) << "screen " << mode;
  }

  // The English reads as the lesson file has it, one shown label a token,
  // each inside the window.
  const auto& tokens = w->reading.SenWordLabel;
  for (int i = 1; i <= tokens.UBound(); ++i)
    if (Widget(tokens[i]) != nullptr && Widget(tokens[i])->isVisible())
      ExpectShownInWindow(tokens[i], "a word of the sentence");
  EXPECT_EQ(ShownSentence(), sample::MarkSentence(s.english).spoken);

  ExpectShownInWindow(w->reading.SenChineseLabel, "the sentence's Chinese");
  // Its switch shows the ticked box of the library's pictures.
  EXPECT_EQ(w->reading.SenChineseCheckImage.Picture(), u"\\Bitmap\\check_1.jpg");
  auto* chinese = dynamic_cast<qthost::LabelWidget*>(Widget(w->reading.SenChineseLabel));
  ASSERT_NE(chinese, nullptr);
  const std::string shown = qthost::ToQ(chinese->text()).toStdString();
  EXPECT_EQ(shown, s.chinese) << "shown: " << shown << "\nwanted: " << s.chinese;
}

// The first paint already shows the saved screen, lesson and sentence, and
// what the start does once the window shows (the views of the other
// screens, the sweep of leftover writes) changes none of its pixels.
TEST_F(StartupWindow, TheFirstPaintIsTheFinishedFirstScreen) {
  const SavedPlace p = Place();
  const sample::Sentence& s = p.lesson->sentences.at(static_cast<std::size_t>(p.sentence - 1));
  ASSERT_FALSE(firstPaint.isNull()) << "no first paint was seen";
  ASSERT_FALSE(afterShowSteps.isNull()) << "the steps after the window shows never ran";
  EXPECT_EQ(firstPaintMode, kScreen);
  EXPECT_EQ(firstPaintSentence, sample::MarkSentence(s.english).spoken);
  EXPECT_GT(Colours(firstPaint, AreaOf(w->reading.SenChineseLabel)), 2) << "the Chinese line was painted blank";
  EXPECT_GT(Colours(firstPaint, AreaOf(w->lessons.TreeView1)), 2) << "the course tree was painted blank";
  ASSERT_EQ(firstPaint.size(), afterShowSteps.size());
  int differ = 0;
  QRect where;
  for (int y = 0; y < firstPaint.height(); ++y)
    for (int x = 0; x < firstPaint.width(); ++x)
      if (firstPaint.pixel(x, y) != afterShowSteps.pixel(x, y)) {
        ++differ;
        where |= QRect(x, y, 1, 1);
      }
  EXPECT_EQ(differ, 0) << "pixels changed after the first paint, within " << where.x() << "," << where.y() << " "
                       << where.width() << "x" << where.height();
  const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(firstPaint.save(QString::fromStdString((dir / "startup-first-paint.png").string()), "PNG"));
}

TEST_F(StartupWindow, ScreenshotOfTheWindowIsKept) {
  QWidget* top = Top();
  ASSERT_NE(top, nullptr);
  const QImage shot = Shot();
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), top->size() * top->devicePixelRatio());

  const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "startup.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  // Not a blank picture, and the Chinese line drew something where its
  // widget stands (text is several shades, a blank area one).
  EXPECT_GE(Colours(shot, shot.rect()), 16);
  EXPECT_GT(Colours(shot, AreaOf(w->reading.SenChineseLabel)), 2) << "the Chinese line looks blank";
}

}  // namespace
}  // namespace programtest
