// Word look-up on the full library's 100,000-entry dictionary, as the
// program calls it (LookupWord set, LookUpWord, the card's labels filled):
// a word with its own entry, a miss that tries every candidate of its
// inflection group, and a word found only through its word form.
//
//   bench_look_up
//
// Prints the first look-up (which decodes and indexes the text) once, then
// the median and 95th percentile of each case over many calls.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/main_window.h"
#include "full_library.h"
#include "platform/richtext/codec.h"
#include "sim/sim_host.h"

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

}  // namespace

int main() {
  sim::SimHost host;
  app::MainWindow w;
  const std::string document = platform::richtext::TextToDocument(sample::DictionaryText(sample::kFullDictionaryEntries));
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
