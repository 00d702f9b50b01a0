// A lesson with one very long line, on the Qt host: the first OpenLesson
// in a freshly started program, from the call to the end of the window's
// next paint, and then three tab clicks (to the whole text, the masking
// drill and back to sentence study), each to the window's next paint. The
// same 200-sentence lesson is opened three ways: as it is, with its first
// sentence's English one word of 1,000,000 letters without a space (the
// hardest line to wrap: nowhere to break but anywhere), and with its first
// sentence's Chinese 1,000,000 characters long. Every run is a new program,
// the three lessons taking turns.
//
//   bench_long_line_qt [runs]       3 runs of each lesson unless told
//
// Runs on the display it finds (xcb under Xvfb), else offscreen.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>

#include "fresh_runs.h"
#include "learner_window.h"

namespace {

constexpr int kSentences = 200;
constexpr int kLineLength = 1000000;
constexpr int kTabs[] = {1, 3, 2};  // whole text, masking drill, sentence study
enum Lesson { kPlain = 0, kLetters = 1, kChinese = 2 };
constexpr const char* kNames[] = {"without the long line", "1,000,000 letters, no space", "1,000,000 Chinese"};

platform::Str LongLine(char16_t first, int kinds) {
  platform::Str line;
  line.reserve(kLineLength);
  for (int i = 0; i < kLineLength; ++i) line += static_cast<char16_t>(first + i % kinds);
  return line;
}

platform::Str Record(int lesson, int i) {
  const platform::Str plain = bench::FontsRecord(i);
  if (i != 1 || lesson == kPlain) return plain;
  if (lesson == kLetters)
    return u"^" + LongLine(u'a', 26) + u"$long$$$$$^.^#这是第1句的中文。#3.25#5.5###";
  // The Chinese field is the text between the first and second "#".
  const size_t open = plain.find(u'#'), close = plain.find(u'#', open + 1);
  return plain.substr(0, open + 1) + LongLine(u'一', 500) + plain.substr(close);
}

// One run: a new program opens the lesson and clicks the tabs; prints
// "line <open ms> <tab ms> ...", a negative time where no paint came.
int OneRun(int argc, char** argv, int lesson) {
  std::vector<double> times;
  const auto record = [lesson](int i) { return Record(lesson, i); };
  bench::RunAsLearner(argc, argv, "long-line-qt", kSentences, 2, record, [&](bench::LearnerWindow& p) {
    bench::NextPaint paint(p.widget());
    p.app.installEventFilter(&paint);
    p.PickLesson();
    times.push_back(paint.Time([&] { p.w().lessons.OpenLesson(); }));
    bench::Pump(200);
    for (int tab : kTabs) {
      times.push_back(paint.Time([&] { p.w().screens.TabImage_Click(tab); }));
      bench::Pump(200);
    }
    p.app.removeEventFilter(&paint);
    return 0;
  });
  std::printf("line");
  for (double t : times) std::printf(" %.3f", t);
  std::printf("\n");
  return std::any_of(times.begin(), times.end(), [](double t) { return t < 0; }) ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--one-run") == 0) return OneRun(argc, argv, std::atoi(argv[2]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::vector<std::vector<double>> opens(3), tabs(3);
  double slowestTab = 0;
  bench::RunSizesInTurn({kPlain, kLetters, kChinese}, runs, "--one-run ", "line",
                        [&](std::size_t i, const std::vector<double>& got) {
                          if (got.size() < 1 + std::size(kTabs)) return false;
                          if (std::any_of(got.begin(), got.end(), [](double t) { return t < 0; })) return false;
                          opens[i].push_back(got[0]);
                          for (size_t k = 1; k < got.size(); ++k) {
                            tabs[i].push_back(got[k]);
                            if (i != kPlain) slowestTab = std::max(slowestTab, got[k]);
                          }
                          return true;
                        });
  std::printf("A %d-sentence lesson, a new program each run: the first OpenLesson and the tab clicks after it,\n"
              "each to the window's next paint (ms)\n", kSentences);
  std::printf("  %-30s %5s %12s %12s %12s %12s\n", "lesson", "runs", "open med", "open max", "tab med", "tab max");
  for (int i = 0; i < 3; ++i) {
    if (opens[i].empty()) continue;
    std::printf("  %-30s %5zu %12.1f %12.1f %12.1f %12.1f\n", kNames[i], opens[i].size(),
                bench::Percentile(opens[i], 0.5), bench::Percentile(opens[i], 1.0), bench::Percentile(tabs[i], 0.5),
                bench::Percentile(tabs[i], 1.0));
  }
  if (opens[kPlain].empty() || opens[kLetters].empty() || opens[kChinese].empty()) return 1;
  std::printf("slowest tab click with a long line open: %.1f ms (aim: under 1000 ms): %s\n", slowestTab,
              slowestTab < 1000 ? "met" : "NOT met");
  return 0;
}
