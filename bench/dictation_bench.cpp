// The dictation screens on the test host: one character typed into the
// answer box of word-order dictation and of reverse dictation (the typed-word
// check through the banners), and the results panel of a course of 730
// lessons.
//
//   bench_dictation [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <memory>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "sim/sim_host.h"
#include "bench_folder.h"

namespace {

using platform::Str;
using platform::rt::CStr;

Str Word(const Str& w) { return w + u"$" + w + u"$$$$$^"; }

// Twelve words and a full stop.
Str Record(int i) {
  Str tokens = u"^";
  for (int k = 0; k < 12; ++k) {
    tokens += Word(u"word" + Str(1, static_cast<char16_t>(u'a' + k)));
    tokens += k + 1 < 12 ? Str(u" ^") : Str(u".^");
  }
  return tokens + u"#第" + CStr(i) + u"句。#" + CStr(i * 3) + u"#" + CStr(i * 3 + 2) + u"###";
}

struct Program {
  bench::Folder folder{"dictation-bench"};
  sim::SimHost host;
  std::unique_ptr<app::MainWindow> w = std::make_unique<app::MainWindow>();

  // A 200-sentence lesson of the course of `row`, open on screen `mode`.
  Program(int mode, int row) {
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<size_t>(row - 1)];
    const Str course = Str(book.name);
    for (const lesson::Book& b : lesson::BuiltInBooks()) {
      w->BookName = Str(b.name);
      w->lessons.AddBookList();
    }
    Str results = u"^";
    for (int n = 1; n <= book.lessons; ++n) results += Str(n % 3 ? u"☆" : u"★") + u"第" + CStr(n) + u"课^";
    bench::Folder::Write(lesson::ResultsFilePath(course), results);
    Str text = u"*";
    for (int i = 1; i <= 200; ++i) text += Record(i) + u"*";
    bench::Folder::Write(lesson::LessonFilePath(course, 1), text);
    w->ModeIndex = mode;
    w->WriteMode = mode == 4 ? 2 : 5;
    w->Form1.Show();
    w->LessonNodeIndex = *lesson::LessonToNode(course, 1);
    w->lessons.GetNodeLesson();
    w->SavedSenIndex = 1;
    w->lessons.OpenLesson();
    w->screens.ModeSelect();
  }
};

// Each step types one character: a letter, then the Backspace that takes it
// back, so the box never fills.
void TypeCharacters(benchmark::State& state, Program& p, platform::ui::TextBox& box) {
  p.host.focus(box);
  p.host.type(p.w->Form1, u"wor");
  bool letter = true;
  for (auto _ : state) {
    p.host.type(p.w->Form1, letter ? u"d" : u"\b");
    letter = !letter;
  }
}

void BM_WordOrderCharacter(benchmark::State& state) {
  Program p(4, 21);
  TypeCharacters(state, p, p.w->dictation.WriteWordText);
}
BENCHMARK(BM_WordOrderCharacter)->Unit(benchmark::kMicrosecond);

void BM_ReverseCharacter(benchmark::State& state) {
  Program p(11, 21);
  TypeCharacters(state, p, p.w->dictation.BackText);
}
BENCHMARK(BM_ReverseCharacter)->Unit(benchmark::kMicrosecond);

void BM_ShowResults730(benchmark::State& state) {
  int row = 1;
  while (lesson::BuiltInBooks()[static_cast<size_t>(row - 1)].lessons != 730) ++row;
  Program p(4, row);
  for (auto _ : state) p.w->dictation.ShowResults();
  state.counters["lessons"] = platform::rt::Val(p.w->dictation.BookLessonCountLabel.Caption());
}
BENCHMARK(BM_ShowResults730)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
