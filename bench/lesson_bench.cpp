// Lesson data: reading a rich-text data file, reading a lesson into its
// records, and building the whole course tree as start-up does.
//
//   bench_lesson_data [--benchmark_filter=...]
//
// Every data file lives in a temp folder made for the run. Figures: bytes/s
// for the file read, time per lesson and per tree.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "bench_folder.h"

namespace {

using platform::Str;

using bench::Folder;

Folder& TheFolder() {
  static Folder folder("lesson-bench");
  return folder;
}

// A sentence record as the library writes them: eight words, two of them key
// words, a Chinese line and times.
Str Record(int i) {
  // Built by appending: "literal" + string draws a false overlap warning
  // from the optimiser.
  Str r = u"^";
  for (int k = 0; k < 8; ++k) {
    const Str word = Str(u"word").append(platform::rt::CStr(k));
    r.append(word).append(u"$").append(word).append(k % 4 == 1 ? u"$◆$$$$^" : u"$$$$$^");
    r.append(k == 7 ? u".^" : u" ^");
  }
  r.append(u"#这是第").append(platform::rt::CStr(i)).append(u"句的中文翻译，句子不长。#");
  r.append(platform::rt::CStr(i * 3)).append(u".25#").append(platform::rt::CStr(i * 3 + 2)).append(u".5##");
  r.append(i % 3 == 0 ? u"1#" : u"#").append(i % 10 == 0 ? u"@#" : u"");
  return r;
}

Str LessonText(int sentences) {
  Str text = u"*";
  for (int i = 1; i <= sentences; ++i) text += Record(i) + u"*";
  return text;
}

void BM_ReadRichTextFile(benchmark::State& state) {
  TheFolder();
  // About 1 MB on disk: mostly escaped Chinese, as real lessons are.
  Str text = u"*";
  for (int i = 1; text.size() < 640'000; ++i) text += Record(i) + u"*";
  const Str path = u"\\Book\\bench\\big.dat";
  Folder::Write(path, text);
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(platform::sys::ResolvePath(path)));
  sim::SimHost host;
  app::MainWindow w;
  for (auto _ : state) {
    const lesson::DataRead read = w.files.ReadLesson(path);
    w.lessons.LessonRichTextBox.setText(read.text);
    benchmark::DoNotOptimize(w.lessons.LessonRichTextBox.Text().size());
  }
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadRichTextFile)->Unit(benchmark::kMillisecond);

void BM_ReadLesson200(benchmark::State& state) {
  TheFolder();
  const Str course = Str(lesson::BuiltInBooks()[20].name);
  Folder::Write(lesson::LessonFilePath(course, 1), LessonText(200));
  sim::SimHost host;
  app::MainWindow w;
  w.CurrentBook = course;
  w.CurrentLesson = 1;
  for (auto _ : state) {
    if (!w.lessons.ReadLessonFile()) state.SkipWithError("lesson file missing");
    benchmark::DoNotOptimize(w.AllSenCount);
  }
}
BENCHMARK(BM_ReadLesson200)->Unit(benchmark::kMicrosecond);

void BM_BuildCourseTree(benchmark::State& state) {
  TheFolder();
  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    std::vector<Str> titles;
    for (int n = 1; n <= book.lessons; ++n) titles.push_back(Str(u"第").append(platform::rt::CStr(n)).append(u"课 Lesson title"));
    Folder::Write(lesson::CourseListPath(book.name), lesson::CourseListText(titles));
  }
  Folder::Write(lesson::CourseListPath(lesson::kNotebookCourse), lesson::CourseListText({u"笔记本1", u"笔记本2"}));
  sim::SimHost host;
  app::MainWindow w;
  for (auto _ : state) {
    state.PauseTiming();
    w.lessons.TreeView1.Clear();
    state.ResumeTiming();
    for (const lesson::Book& book : lesson::BuiltInBooks()) {
      w.BookName = Str(book.name);
      w.lessons.AddBookList();
    }
    w.BookName = Str(lesson::kNotebookCourse);
    w.lessons.AddBookList();
  }
  if (w.lessons.TreeView1.Count() != lesson::kNotebookNode + 2) state.SkipWithError("wrong node count");
  state.counters["nodes"] = w.lessons.TreeView1.Count();
}
BENCHMARK(BM_BuildCourseTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
