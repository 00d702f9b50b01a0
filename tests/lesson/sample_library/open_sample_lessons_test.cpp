// Every lesson of the sample library opens and can be walked sentence by
// sentence to its end, on three screens, on the simulated host (the program
// never runs without a host); the lessons are written without their media.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/main_window.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sample_library.h"
#include "scratch_folder.h"
#include "sim/sim_host.h"

namespace sample {
namespace {

using platform::Str;

class OpenSampleLessonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = sample::MakeScratchFolder("open-sample-test");
    previous_ = platform::sys::AppPath();
    platform::sys::SetAppPath(platform::FromUtf8(root_.string()));
    WriteSampleLibrary(nullptr);  // lessons, lists and results; no media
    w = std::make_unique<app::MainWindow>();
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w->BookName = Str(b.name);
      w->lessons.AddBookList();
    }
  }
  void TearDown() override {
    w.reset();
    platform::sys::SetAppPath(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w;

 private:
  std::filesystem::path root_;
  Str previous_;
};

TEST_F(OpenSampleLessonsTest, EverySampleLessonOpensAndWalksToItsEnd) {
  int opened = 0;
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    for (int n = 1; n <= b.lessons; ++n) {
      if (!platform::sys::FileExists(lesson::LessonFilePath(b.name, n))) continue;
      for (int mode : {2, 4, 10}) {
        w->ModeIndex = mode;
        w->LessonNodeIndex = b.node + n;
        w->lessons.GetNodeLesson();
        w->SavedSenIndex = 1;
        w->lessons.OpenLesson();
        ASSERT_EQ(w->CurrentBook, b.name);
        ASSERT_EQ(w->CurrentLesson, n);
        ASSERT_GT(w->AllSenCount, 0);
        for (int i = 1; i <= w->AllSenCount; ++i) {
          ASSERT_EQ(w->CurrentSenIndex, i);
          const Str& record = w->lessons.BasicLabel[i].Caption();
          EXPECT_EQ(w->reading.SenEnglishTextLabel.Caption(), lesson::EnglishText(record));
          EXPECT_EQ(w->reading.SenChineseLabel.Caption(), lesson::RecordField(record, 2));
          EXPECT_GT(w->S2, w->S1);
          EXPECT_EQ(w->reading.SenNextCommand.Enabled(), i < w->AllSenCount);
          w->lessons.SenNextCommand_Click();
        }
        ++opened;
      }
    }
  }
  EXPECT_GT(opened, 0);
}

}  // namespace
}  // namespace sample
