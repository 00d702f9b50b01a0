// Every lesson of the sample library opens and can be walked sentence by
// sentence to its end, on three screens, on the simulated host (the program
// never runs without a host); the lessons are written without their media.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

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

// The lines of the whole text as they read: the shown labels of each line
// (one Top) joined left to right.
std::map<double, std::map<double, Str>> ShownLines(const app::MainWindow& w) {
  std::map<double, std::map<double, Str>> lines;
  for (int i = 1; i <= w.AllWordCount; ++i) {
    const auto& l = w.reading.AllWordTextLabel[i];
    if (l.Visible()) lines[l.Top()][l.Left()] += l.Caption();
  }
  return lines;
}

// A paragraph lesson's whole text runs its sentences on in one line, as the
// lesson files of the paragraph courses hold them: each sentence's closing
// mark is parted from the next sentence by a space, never run into it
// ("lighthouse.For"). The other courses' sentences end on their mark.
TEST_F(OpenSampleLessonsTest, TheParagraphLessonsPartTheirSentencesInTheRunningText) {
  int paragraphLessons = 0;
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    for (int n = 1; n <= b.lessons; ++n) {
      if (!platform::sys::FileExists(lesson::LessonFilePath(b.name, n))) continue;
      SCOPED_TRACE(platform::ToUtf8(b.name) + " lesson " + std::to_string(n));
      w->ModeIndex = 1;
      w->AllChineseCheck = 0;
      w->LessonNodeIndex = b.node + n;
      w->lessons.GetNodeLesson();
      w->SavedSenIndex = 1;
      w->lessons.OpenLesson();
      ASSERT_GT(w->AllSenCount, 1);
      for (int s = 1; s <= w->AllSenCount; ++s) {
        const Str english = lesson::EnglishText(w->lessons.BasicLabel[s].Caption());
        const bool endsParagraph = english.find(u'|') != Str::npos;
        EXPECT_EQ(english.ends_with(u" "), b.paragraphs && !endsParagraph) << platform::ToUtf8(english);
      }
      if (!b.paragraphs) continue;
      ++paragraphLessons;
      for (const auto& [top, line] : ShownLines(*w)) {
        Str text;
        for (const auto& [left, caption] : line) text += caption;
        for (size_t k = 0; k + 1 < text.size(); ++k) {
          const char16_t mark = text[k], next = text[k + 1];
          const bool closing = mark == u'.' || mark == u'!' || mark == u'?';
          EXPECT_FALSE(closing && ((next >= u'A' && next <= u'Z') || (next >= u'a' && next <= u'z')))
              << "a sentence runs into the next: " << platform::ToUtf8(text);
        }
      }
    }
  }
  EXPECT_GT(paragraphLessons, 0);
}

}  // namespace
}  // namespace sample
