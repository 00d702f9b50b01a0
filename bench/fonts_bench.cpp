// One step of the whole-text font level with a 200-sentence lesson open, on
// the test host: the whole text's and the masking rows' labels resized, both
// views laid out again, the text boxes and the key-word list (100 rows)
// following. Enlarge and shrink alternate between levels 0 and 3, so every
// step re-lays the same amount of text; 60 steps are timed one by one and
// reported as the median and the 95th percentile.
//
//   bench_fonts
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/main_window.h"
#include "bench_folder.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "sim/sim_host.h"

namespace {

using platform::Str;
using platform::rt::CStr;

constexpr int kRow = 21;

Str Word(const Str& w, bool key) { return w + u"$" + w + u"$" + (key ? u"◆" : u"") + u"$$$$^"; }

// Eight words a sentence, one key word in every other sentence.
Str Record(int i) {
  Str tokens = u"^";
  for (int k = 0; k < 8; ++k) {
    tokens += Word(u"word" + CStr(k % 7), k == 0 && i % 2 == 1);
    tokens += k + 1 < 8 ? Str(u" ^") : Str(u".^");
  }
  return tokens + u"#这是第" + CStr(i) + u"句的中文。#" + CStr(i * 3) + u".25#" + CStr(i * 3 + 2) + u".5###";
}

}  // namespace

int main() {
  bench::Folder folder("fonts-bench");
  sim::SimHost host;
  auto w = std::make_unique<app::MainWindow>();
  const Str course(lesson::BuiltInBooks()[kRow - 1].name);
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    w->BookName = Str(b.name);
    w->lessons.AddBookList();
  }
  Str text = u"*";
  for (int i = 1; i <= 200; ++i) text += Record(i) + u"*";
  bench::Folder::Write(lesson::LessonFilePath(course, 1), text);
  Str dict = u"$";
  for (int k = 0; k < 7; ++k) dict += u"word" + CStr(k) + u"[wɜːd]n. 单词" + CStr(k) + u"$";
  bench::Folder::Write(u"\\lib.dll", dict);
  w->DictText.setDocument(platform::sys::ReadFileBytes(u"\\lib.dll"));
  w->ModeIndex = 1;
  w->Form1.Show();
  w->LessonNodeIndex = *lesson::LessonToNode(course, 1);
  w->lessons.GetNodeLesson();
  w->lessons.OpenLesson();

  std::vector<double> ms;
  for (int run = 0; run < 60; ++run) {
    const bool up = (run / 3) % 2 == 0;
    const auto t0 = std::chrono::steady_clock::now();
    if (up)
      w->fontSizes.AllSetFontBig();
    else
      w->fontSizes.AllSetFontSmall();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("whole-text font step, 200 sentences (%d labels, %d list rows): median %.2f ms, p95 %.2f ms\n",
              w->AllWordCount, w->words.WordRowCount, ms[ms.size() / 2], ms[ms.size() * 95 / 100]);
  return 0;
}
