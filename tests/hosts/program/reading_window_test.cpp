// The reading screens on a real X server (ctest runs this suite under
// xvfb-run): the whole text of a long paragraph lesson scrolled halfway,
// and the mini window as a small frameless window above the others.
// Screenshots are kept for people to look at (build/artifacts/), not compared.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/qt_host.h"

namespace programtest {
namespace {

constexpr int kParagraphCourseRow = 40;  // the sample library's long paragraph lesson is its lesson 3

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

class ReadingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display: ctest runs this suite under xvfb-run";
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) qthost::ConfigureApplication(*app);
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), FreshSettings());
    host = std::make_unique<qthost::QtHost>();
    w = std::make_unique<app::MainWindow>();
    qthost::SetUpMainWindow(w->Form1);
    qthost::StartEnginesWhenShown([this] { return host->widgetOf(w->Form1); });
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog.start(50);
    w->startup.Form_Load();
    Pump(1500);
  }
  void TearDown() override {
    watchdog.stop();
    w.reset();
    host.reset();
    Pump(100);
  }
  void KeepScreenshot(const std::string& name) {
    const QImage shot = host->widgetOf(w->Form1)->screen()->grabWindow(0).toImage();
    const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / name).string()), "PNG"));
  }

  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<app::MainWindow> w;
  QTimer watchdog;
  std::vector<std::string> messages;
};

TEST_F(ReadingWindow, TheLongLessonScrolledHalfwayAndTheMiniWindow) {
  const platform::Str course(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name);
  w->LessonNodeIndex = *lesson::LessonToNode(course, 3);
  w->lessons.GetNodeLesson();
  w->SavedSenIndex = 1;
  w->lessons.OpenLesson();
  w->screens.TabImage_Click(1);
  Pump(400);
  ASSERT_EQ(w->ModeIndex, 1);
  auto& rd = w->reading;
  const double range = rd.AllWordMainPicture.Height() - rd.AllWordTextPicture.Height();
  ASSERT_GT(range, 0) << "the lesson does not scroll";
  rd.AllWordMainPicture.setTop(-std::round(range / 2));
  rd.SetAllThumb();
  Pump(300);
  KeepScreenshot("whole-text-scrolled.png");

  rd.MiniLabel_MouseDown();
  rd.MiniLabel_MouseUp();
  Pump(600);
  ASSERT_EQ(w->ModeIndex, 12);
  QWidget* window = host->widgetOf(w->Form1);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_LT(window->width(), 1200);
  KeepScreenshot("mini-window.png");

  rd.MiniClose();
  Pump(300);
  EXPECT_EQ(w->ModeIndex, 1);
  EXPECT_FALSE(host->widgetOf(w->Form1)->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(messages.empty()) << "unexpected message: " << messages.front();
}

}  // namespace
}  // namespace programtest
