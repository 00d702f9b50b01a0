// Word look-up on the full library's 100,000-entry dictionary, as the
// program calls it (LookupWord set, LookUpWord, the card's labels filled):
// a word with its own entry, a miss that tries every candidate of its
// inflection group, and a word found only through its word form.
//
//   bench_look_up
//
// First the dictionary file itself: decoding its document to text, and the
// whole load as the start makes it (opened, then read, decoded and indexed
// on the worker until a look-up can answer), median and 95th percentile.
// Then the first look-up on text given directly (which decodes and indexes
// it) once, and the median and 95th percentile of each case over many calls.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "full_library.h"
#include "platform/richtext/codec.h"
#include "platform/system/program_folder.h"
#include "sim/sim_host.h"
#include "words/dictionary_text.h"

namespace {

using Clock = std::chrono::steady_clock;
using platform::Str;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void Case(app::MainWindow& w, const char* name, const Str& word, int runs) {
  std::vector<double> times;
  times.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    w.words.look.LastLookupWord.clear();  // every call looks up, none is a skipped repeat
    w.LookupWord = word;
    const auto start = Clock::now();
    w.words.look.LookUpWord();
    times.push_back(Micros(Clock::now() - start));
  }
  std::sort(times.begin(), times.end());
  std::printf("%-34s median %6.2f us   p95 %6.2f us   -> %s\n", name, times[times.size() / 2],
              times[times.size() * 95 / 100], platform::ToUtf8(w.words.card.WordChineseTextLabel.Caption()).c_str());
}

// Median and 95th percentile of `runs` timings of `step`, in milliseconds,
// and the first run apart: it alone meets fresh memory, as a start does.
void Timed(const char* name, int runs, const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    step();
    times.push_back(Micros(Clock::now() - start) / 1000);
  }
  const double first = times.front();
  std::sort(times.begin(), times.end());
  std::printf("%-34s median %6.1f ms   p95 %6.1f ms   first %6.1f ms   (%d runs)\n", name, times[times.size() / 2],
              times[std::min(times.size() - 1, times.size() * 95 / 100)], first, runs);
}

// The dictionary file of the full library in a folder of its own, decoded
// and loaded as the start does it.
void FileCases(const std::string& document) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_look_up_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "lib.dll", std::ios::binary) << document;
  const Str previous = platform::sys::AppPath();
  platform::sys::SetAppPath(platform::FromUtf8(folder.string()));

  constexpr int kRuns = 15;
  std::printf("dictionary document: %.1f MB\n", static_cast<double>(document.size()) / 1e6);
  Timed("decode (DocumentToText)", kRuns, [&] { (void)platform::richtext::DocumentToText(document); });
  Timed("decode and index (first answer)", kRuns, [&] {
    words::DictionaryText dict;
    dict.setDocument(document);
    (void)dict.Find(u"neighbour");
  });
  Timed("open to first answer (worker)", kRuns, [] {
    words::DictionaryText dict;
    dict.openFile(platform::sys::AppPath() + u"\\lib.dll");
    (void)dict.Find(u"neighbour");
  });

  platform::sys::SetAppPath(previous);
  std::filesystem::remove_all(folder);
}

}  // namespace

int main() {
  sim::SimHost host;
  app::MainWindow w;
  const std::string document = platform::richtext::TextToDocument(sample::DictionaryText(sample::kFullDictionaryEntries));
  FileCases(document);
  w.DictText.setDocument(document);

  w.LookupWord = u"neighbour";
  const auto start = Clock::now();
  w.words.look.LookUpWord();
  std::printf("first look-up (decodes and indexes %d entries): %.1f ms\n", sample::kFullDictionaryEntries,
              Micros(Clock::now() - start) / 1000);

  constexpr int kRuns = 20000;
  Case(w, "hit (neighbour)", u"neighbour", kRuns);
  Case(w, "miss, every candidate (qwxzled)", u"qwxzled", kRuns);
  Case(w, "through its form (studies)", u"studies", kRuns);
  return 0;
}
