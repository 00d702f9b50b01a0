// The dictionary's kept copy, on the sample library's dictionary and on the
// full library's 100,000 entries: how big the copy is, and what reading it
// costs against decoding the file.
//
//   bench_dictionary_copy [runs]     (30 by default)
//
// For each dictionary, in milliseconds (median, 95th percentile, and the
// first run apart, the only one to meet a process's fresh memory):
// - open the copy: what a start with a copy does on its worker instead
//   (DictionaryCopy::Open: the header checked, the blocks' checksums and the
//   index read and verified), and a look-up's first block read and verified;
// - read and verify the whole copy: opened, and every block of its text read
//   and verified (what a search through the whole text, or an edit, adds);
// - read the copy's bytes: the same bytes read into fresh memory with no
//   check at all, the floor of any reading of the whole copy;
// - map the copy and check its index: a copy mapped rather than read, its
//   index scanned whole (what a mapped copy costs before its first use);
// - open to first answer, with a copy and without: DictionaryText::openFile
//   to the first look-up's answer (a look-up made at once waits for the
//   text and its index);
// - index the text: what making the index adds to decoding the file, and
//   so what a look-up made just as the decoding ends waits.
// The disk cache is warm: the copy was just written.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "full_library.h"
#include "platform/richtext/codec.h"
#include "platform/system/program_folder.h"
#include "sample_dictionary.h"
#include "scratch_folder.h"
#include "words/dictionary_copy.h"
#include "words/dictionary_text.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::Str;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Times the part of each run that `step` gives.
void TimedPart(const char* name, int runs, const std::function<Clock::duration()>& step) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(Millis(step()));
  const double first = times.front();
  std::sort(times.begin(), times.end());
  std::printf("  %-38s median %7.2f ms   p95 %7.2f ms   first %7.2f ms\n", name, times[times.size() / 2],
              times[std::min(times.size() - 1, times.size() * 95 / 100)], first);
}

void Timed(const char* name, int runs, const std::function<void()>& step) {
  TimedPart(name, runs, [&] {
    const auto start = Clock::now();
    step();
    return Clock::now() - start;
  });
}

void Cases(const char* name, const Str& text, int runs) {
  const fs::path folder = sample::MakeScratchFolder("bench-dictionary-copy");
  const fs::path file = folder / "lib.dll";
  const std::string document = platform::richtext::TextToDocument(text);
  std::ofstream(file, std::ios::binary) << document;
  fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
  const Str previous = platform::sys::AppPath();
  platform::sys::SetAppPath(platform::FromUtf8(folder.string()));
  const std::string copies = (folder / "copies").string();
  const std::string source = fs::canonical(file).string();
  const std::string copy = words::DictionaryCopy::PathIn(copies, source);
  struct stat st {};
  ::stat(source.c_str(), &st);
  const std::uint64_t mark = words::DictionaryText::LayoutMark();

  words::DictionaryText::KeepCopiesIn({});
  // Up to the answer: not the worker's end after it (a copy kept).
  const auto openAndLookUp = [] {
    words::DictionaryText dict;
    const auto start = Clock::now();
    dict.openFile(u"\\lib.dll");
    if (dict.Find(u"student") == 0) std::abort();
    return Clock::now() - start;
  };
  std::printf("%s: file %.2f MB, %zu units of text\n", name, static_cast<double>(document.size()) / 1e6, text.size());
  TimedPart("open to first answer, no copy", runs, openAndLookUp);
  Timed("index the text", runs, [&] {
    if (words::DictionarySource::IndexOf(text) == nullptr) std::abort();
  });

  words::DictionaryText::KeepCopiesIn(copies);
  openAndLookUp();  // makes the copy
  if (!fs::exists(copy)) std::abort();
  std::printf("  copy: %.2f MB\n", static_cast<double>(fs::file_size(copy)) / 1e6);
  Timed("open the copy, read a block", runs, [&] {
    const auto kept = words::DictionaryCopy::Open(copies, source, st, mark);
    if (!kept || !kept->Ready(0, 1)) std::abort();
  });
  Timed("read and verify the whole copy", runs, [&] {
    const auto kept = words::DictionaryCopy::Open(copies, source, st, mark);
    if (!kept || !kept->ReadyAll()) std::abort();
  });
  Timed("read the copy's bytes (no check)", runs, [&] {
    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    const auto size = static_cast<size_t>(fs::file_size(copy));
    std::unique_ptr<char[]> bytes(new char[size]);
    for (size_t at = 0; at < size;) {
      const ssize_t n = ::pread(fd, bytes.get() + at, std::min<size_t>(size - at, 256 << 10), static_cast<off_t>(at));
      if (n <= 0) std::abort();
      at += static_cast<size_t>(n);
    }
    ::close(fd);
  });
  Timed("map the copy and check its index", runs, [&] {
    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    const auto size = static_cast<size_t>(fs::file_size(copy));
    void* base = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) std::abort();
    const size_t blocks = (text.size() + words::DictionaryCopy::kBlockUnits - 1) / words::DictionaryCopy::kBlockUnits;
    const size_t indexAt = words::DictionaryCopy::kHeaderBytes + blocks * 8;
    const auto* slots = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(base) + indexAt);
    std::uint32_t most = 0;
    for (size_t k = 0; k < (size - indexAt - text.size() * 2) / 4; ++k) most = std::max(most, slots[k]);
    if (most > text.size()) std::abort();
    ::munmap(base, size);
  });
  TimedPart("open to first answer, with the copy", runs, openAndLookUp);

  words::DictionaryText::KeepCopiesIn({});
  platform::sys::SetAppPath(previous);
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
  Cases("sample dictionary", sample::SampleDictionaryText(), runs);
  Cases("full library's dictionary", sample::DictionaryText(sample::kFullDictionaryEntries), runs);
  return 0;
}
