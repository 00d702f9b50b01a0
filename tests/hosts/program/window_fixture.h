#pragma once
// The program started as a learner starts it, on the sample library's own
// settings, on a real X server (ctest runs these suites under xvfb-run with
// the xcb platform): message boxes are closed and remembered, and
// screenshots are kept for people to look at (build/artifacts/), not
// compared.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QTest>

#include "../event_loop.h"
#include "app/main_window.h"
#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "platform/system/files.h"
#include "program_env.h"
#include "qt/app.h"
#include "qt/qt_host.h"
#include "sample_texts.h"

namespace programtest {

using hosttest::Pump;

class ProgramWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
      GTEST_SKIP() << "needs an X display: ctest runs this suite under xvfb-run";
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) qthost::ConfigureApplication(*app);
    // A message box would wait for a learner: it is closed and remembered.
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        box->done(QMessageBox::Ok);
      }
    });
    watchdog.start(50);
    StartProgram();
  }
  void TearDown() override {
    watchdog.stop();
    StopProgram();
  }
  // The program started on the library's own settings (StartSettings): its
  // first lesson, on sentence study; `settle` ms are left for the start's
  // one-shot timers.
  void StartProgram(int settle = 1500) {
    platform::sys::WriteFileAtomic(app::SettingsFilePath(), StartSettings());
    StartOnSavedSettings(settle);
  }
  // The settings the suite's program starts on.
  virtual std::string StartSettings() const { return FreshSettings(); }
  // The program started again on the settings its last run saved.
  void StartOnSavedSettings(int settle = 1500) {
    host = MakeHost();
    w = std::make_unique<app::MainWindow>();
    qthost::SetUpMainWindow(w->Form1);
    qthost::StartEnginesWhenShown([this] { return host->widgetOf(w->Form1); });
    w->startup.Form_Load();
    Pump(settle);
  }
  // The host the program runs on: a suite may watch what it is asked.
  virtual std::unique_ptr<qthost::QtHost> MakeHost() { return std::make_unique<qthost::QtHost>(); }
  void StopProgram() {
    w.reset();
    host.reset();
    Pump(100);
  }

  // The first word of the current sentence that the dictionary gives a
  // phonetic for, selected and looked up on the word card.
  void LookUpAWordWithAPhonetic() {
    for (int i = 1; i <= w->SenWordCount; ++i) {
      w->SenWordIndex = i;
      w->lessons.GetSenWord();
      if (w->SenWordText.empty()) continue;
      w->UserWordIndex = w->SelWordIndex = i;
      w->words.card.LookChinese();
      if (!w->words.card.WordPronTextLabel.Caption().empty()) break;
    }
  }
  // The sample library's long paragraph lesson (lesson 3 of the course in
  // row 40 of the book table) opened on the whole-text screen.
  void OpenLongLessonWholeText() {
    constexpr int kParagraphCourseRow = 40;
    const platform::Str course(lesson::BuiltInBooks()[kParagraphCourseRow - 1].name);
    w->LessonNodeIndex = *lesson::LessonToNode(course, 3);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
    w->screens.TabImage_Click(1);
    Pump(400);
    ASSERT_EQ(w->ModeIndex, 1);
  }
  // A real left click in the middle of the control's widget.
  void Click(const platform::ui::Control& c) {
    QWidget* widget = host->widgetOf(c);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
  // A real left click at `at` (window coordinates), handed to the window as
  // the X server hands it: it reaches whatever the learner sees there.
  void ClickInWindow(QPoint at) {
    QWidget* window = host->widgetOf(w->Form1);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->windowHandle(), nullptr);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
  }
  // The sample library's first video lesson opened at its first sentence.
  void OpenFirstVideoLesson() {
    for (const sample::Course& course : sample::SampleCourses()) {
      const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
      for (const sample::Lesson& l : course.lessons)
        if (lesson::IsVideoLesson(book.name, l.number)) {
          w->LessonNodeIndex = *lesson::LessonToNode(platform::Str(book.name), l.number);
          w->lessons.GetNodeLesson();
          w->SavedSenIndex = 1;
          w->lessons.OpenLesson();
          Pump(800);
          return;
        }
    }
    FAIL() << "the sample library has no video lesson";
  }
  // The whole screen as it is now, kept as artifacts/<name>.
  void KeepScreenshot(const std::string& name) {
    QWidget* window = host->widgetOf(w->Form1);
    ASSERT_NE(window, nullptr);
    const QImage shot = window->screen()->grabWindow(0).toImage();
    const std::filesystem::path dir = TAWEI_ARTIFACT_DIR;
    // A suite run as an ordinary user may find the build folder closed to
    // it (a checkout under a folder only its owner may enter): the picture
    // kept for people is then not kept, and nothing the test judges is lost.
    std::error_code closed;
    std::filesystem::create_directories(dir, closed);
    if (closed) return;
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / name).string()), "PNG"));
  }

  std::unique_ptr<qthost::QtHost> host;
  std::unique_ptr<app::MainWindow> w;
  QTimer watchdog;
  std::vector<std::string> messages;
};

}  // namespace programtest
