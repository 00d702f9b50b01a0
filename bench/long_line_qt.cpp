// A lesson with one very long line, on the Qt host: the first OpenLesson
// in a freshly started program, from the call to the end of the window's
// next paint; then a click on every tab and on each dictation style, each to
// the window's next paint; the peak of the process's memory (VmHWM) after
// the opening and after the clicks; and the close of the window, from the
// learner's close to the main window and its widgets gone.
//
// The same 200-sentence lesson is opened in these forms:
//   - as it is;
//   - its first sentence's English one word of 1,000,000 letters with no
//     space (the hardest line to wrap: nowhere to break but anywhere);
//   - the file filled to the largest a lesson may be (16 MiB) by its first
//     sentence: one word of letters, one word whose letters are words with
//     spaces between them, or the sentence's Chinese (the file then in plain
//     code page 936, two bytes a character, as a learner's editor may save
//     it: the most characters such a file holds).
// Every run is a new program, the lessons taking turns. A step that has not
// ended after two minutes ends the run; what it had is reported with the
// step marked.
//
//   bench_long_line_qt [runs]       1 run of each lesson unless told
//
// With LONG_LINE_LESSONS naming a folder, the lesson files are kept there
// (made where missing), and "--one-run <lesson 0-4>" runs one lesson alone.
// With LONG_LINE_SHOTS naming a folder, the screen as the display shows it
// after each click is kept there, "<lesson>-<click>.png", to be looked at.
//
// Runs on the display it finds (xcb under Xvfb), else offscreen.
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "fresh_runs.h"
#include "learner_window.h"
#include "process_memory.h"

namespace {

constexpr int kSentences = 200;
constexpr int kMillion = 1000000;
constexpr std::int64_t kLargest = lesson::kLargestLessonFile;
constexpr int kStepLimitS = 120;

enum Lesson { kPlain = 0, kMillionLetters, kFileOfLetters, kFileOfWords, kFileOfChinese, kLessons };
constexpr const char* kNames[] = {"as it is", "1 M letters, no space", "16 MiB: letters, no space",
                                  "16 MiB: words with spaces", "16 MiB: Chinese"};

// The clicks after the opening: the tabs left to right, the dictation tab
// on word-order dictation, then its two other styles picked in its menu.
struct Click {
  const char* name;
  int tab;    // TabImage_Click(tab), or
  int style;  // WriteStylePick(0, style) when tab is 0
};
constexpr Click kClicks[] = {{"全文浏览", 1, 0}, {"翻译练习", 3, 0}, {"句子学习", 2, 0}, {"单词排序", 10, 0},
                             {"句子回想", 8, 0}, {"词句联动", 6, 0}, {"句子填空", 9, 0}, {"听写练习", 4, 0},
                             {"自由拼写", 0, 2}, {"反向听写", 0, 1}, {"视频播放", 5, 0}};
constexpr int kClickCount = static_cast<int>(std::size(kClicks));

platform::Str Run(size_t length, const char16_t* pattern) {
  platform::Str line;
  line.reserve(length);
  const size_t n = std::char_traits<char16_t>::length(pattern);
  for (size_t i = 0; i < length; ++i) line += pattern[i % n];
  return line;
}

const char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyz";
const char16_t kWords[] = u"listen and write the words you hear ";

// Sentence 1's record, its long part `length` characters long.
platform::Str FirstRecord(int lesson, size_t length) {
  const platform::Str plain = bench::FontsRecord(1);
  if (lesson == kPlain) return plain;
  if (lesson == kFileOfChinese) {
    // The Chinese field is the text between the first and second "#".
    std::u16string chinese;
    chinese.reserve(length);
    for (size_t i = 0; i < length; ++i) chinese += static_cast<char16_t>(u'一' + i % 500);
    const size_t open = plain.find(u'#'), close = plain.find(u'#', open + 1);
    return plain.substr(0, open + 1) + chinese + plain.substr(close);
  }
  const platform::Str word = Run(length, lesson == kFileOfWords ? kWords : kLetters);
  return u"^" + word + u"$long$$$$$^.^#这是第1句的中文。#3.25#5.5###";
}

platform::Str LessonText(int lesson, size_t length) {
  platform::Str text = u"*";
  for (int i = 1; i <= kSentences; ++i) text += (i == 1 ? FirstRecord(lesson, length) : bench::FontsRecord(i)) + u"*";
  return text;
}

std::string Gbk(const platform::Str& text) {
  iconv_t cd = iconv_open("GBK", "UTF-16LE");
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
  size_t inLeft = text.size() * 2, outLeft = out.size();
  char* to = out.data();
  iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// The lesson file's bytes: the long part as long as the file may hold.
std::string LessonFile(int lesson) {
  if (lesson == kPlain) return platform::richtext::TextToDocument(LessonText(lesson, 0));
  if (lesson == kMillionLetters) return platform::richtext::TextToDocument(LessonText(lesson, kMillion));
  if (lesson == kFileOfChinese) {
    const size_t rest = Gbk(LessonText(lesson, 0)).size();
    return Gbk(LessonText(lesson, static_cast<size_t>(kLargest - static_cast<std::int64_t>(rest)) / 2));
  }
  const size_t rest = platform::richtext::TextToDocument(LessonText(lesson, 0)).size();
  return platform::richtext::TextToDocument(LessonText(lesson, static_cast<size_t>(kLargest) - rest));
}

// Ends a run whose step has taken longer than the limit: prints what the
// run had, the step marked -1, and ends the process.
class Watchdog {
 public:
  explicit Watchdog(std::vector<double>& figures) : figures_(figures), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(m_);
      done_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  // A step ended with this figure; the next one's clock starts.
  void Add(double figure) {
    std::lock_guard<std::mutex> lock(m_);
    figures_.push_back(figure);
    ++step_;
    cv_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(m_);
    while (!done_) {
      const int step = step_;
      if (cv_.wait_for(lock, std::chrono::seconds(kStepLimitS + 15), [&] { return done_ || step_ != step; })) continue;
      std::printf("line");
      for (double f : figures_) std::printf(" %.3f", f);
      std::printf(" -1\n");
      std::fflush(stdout);
      std::_Exit(3);
    }
  }
  std::vector<double>& figures_;
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  int step_ = 0;
  std::thread thread_;
};

// One run: a new program opens the lesson, clicks, closes; prints
// "line <open ms> <hwm MB> <click ms> ... <hwm MB> <close ms>", a negative
// time where no paint came.
// The lesson files are made once, by the run that starts the others, so
// that making them counts in no program's memory.
constexpr const char* kFilesVariable = "LONG_LINE_LESSONS";

std::filesystem::path MadeFile(int lesson) {
  const char* folder = std::getenv(kFilesVariable);
  return std::filesystem::path(folder ? folder : ".") / (std::to_string(lesson) + ".dat");
}

int OneRun(int argc, char** argv, int lesson) {
  std::vector<double> figures;
  std::unique_ptr<Watchdog> watch;
  bench::RunAsLearner(argc, argv, "long-line-qt", kSentences, 2, bench::FontsRecord, [&](bench::LearnerWindow& p) {
    const std::filesystem::path path = platform::sys::ResolvePath(lesson::LessonFilePath(p.course, 1));
    std::filesystem::copy_file(MadeFile(lesson), path, std::filesystem::copy_options::overwrite_existing);
    watch = std::make_unique<Watchdog>(figures);
    bench::NextPaint paint(p.widget());
    p.app.installEventFilter(&paint);
    p.PickLesson();
    watch->Add(paint.Time([&] { p.w().lessons.OpenLesson(); }, kStepLimitS * 1000));
    // The long line is there, in the sentence's English or its Chinese.
    const size_t longest = std::max(p.w().drills.EnglishTextLabel[1].Caption().size(),
                                    p.w().drills.ChineseTextLabel[1].Caption().size());
    if (lesson != kPlain && longest < kMillion) {
      std::fprintf(stderr, "the lesson's long line did not open\n");
      std::_Exit(4);
    }
    bench::Pump(200);
    watch->Add(bench::MemoryNow().hwm);
    const char* shots = std::getenv("LONG_LINE_SHOTS");
    for (const Click& c : kClicks) {
      watch->Add(paint.Time([&] {
        if (c.tab > 0) p.w().screens.TabImage_Click(c.tab);
        else p.w().screens.WriteStylePick(0, c.style);
      }, kStepLimitS * 1000));
      bench::Pump(200);
      if (shots != nullptr) {
        // What the display shows, video windows and all; taken after the
        // step's figure, so it costs no step.
        const std::string name = std::to_string(lesson) + "-" + c.name + ".png";
        p.widget()->screen()->grabWindow(0).toImage().save(
            QString::fromStdString((std::filesystem::path(shots) / name).string()));
      }
    }
    watch->Add(bench::MemoryNow().hwm);
    p.app.removeEventFilter(&paint);
    // The learner's close: the window unloads (saving what it keeps) and
    // goes, with every widget of it.
    QElapsedTimer close;
    close.start();
    p.w().Form1.Unload();
    p.window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    watch->Add(static_cast<double>(close.nsecsElapsed()) / 1e6);
    return 0;
  });
  watch.reset();
  std::printf("line");
  for (double t : figures) std::printf(" %.3f", t);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--one-run") == 0) return OneRun(argc, argv, std::atoi(argv[2]));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  // A folder named in the variable is kept, its files made where missing,
  // so that one run can be looked at on its own ("--one-run 2" with it set).
  const bool keep = std::getenv(kFilesVariable) != nullptr;
  const std::filesystem::path files = keep ? MadeFile(0).parent_path() : sample::MakeScratchFolder("long-line-lessons");
  setenv(kFilesVariable, files.c_str(), 1);
  std::filesystem::create_directories(files);
  for (int lesson = 0; lesson < kLessons; ++lesson)
    if (!keep || !std::filesystem::exists(MadeFile(lesson)))
      std::ofstream(MadeFile(lesson), std::ios::binary | std::ios::trunc) << LessonFile(lesson);
  // Per lesson, every run's figures: open, HWM, the clicks, HWM, close.
  constexpr size_t kFigures = 2 + kClickCount + 2;
  constexpr size_t kHwmEnd = 2 + kClickCount, kClose = kFigures - 1;
  std::vector<std::vector<std::vector<double>>> got(kLessons);
  bench::RunSizesInTurn({kPlain, kMillionLetters, kFileOfLetters, kFileOfWords, kFileOfChinese}, runs,
                        "--one-run ", "line", [&](std::size_t i, const std::vector<double>& figures) {
                          got[i].push_back(figures);
                          return true;
                        });
  std::printf("A %d-sentence lesson, a new program each run, %d run(s) of each: the first OpenLesson and each click\n"
              "after it, to the window's next paint (s, the slowest run; \"> %d\" a step that had not ended after\n"
              "%d s, \"-\" a step never reached); VmHWM after the\n"
              "opening and after the clicks; the close, from the main window's unload to its widgets gone (s)\n",
              kSentences, runs, kStepLimitS, kStepLimitS);
  std::printf("%-26s %7s", "lesson", "open");
  for (const Click& c : kClicks) std::printf(" %s", c.name);
  std::printf(" %8s %8s %7s\n", "HWMopen", "HWMend", "close");
  double slowestClick = 0, slowestClose = 0, mostMemory = 0;
  bool whole = true;
  for (int i = 0; i < kLessons; ++i) {
    if (got[i].empty()) continue;
    auto cell = [&](size_t k, bool memory) {
      double worst = 0;
      std::string mark;
      for (const std::vector<double>& run : got[i]) {
        if (k >= run.size()) mark = mark.empty() ? "-" : mark;
        else if (run[k] < 0 && k + 1 == run.size()) mark = "> " + std::to_string(kStepLimitS);
        else if (run[k] < 0) mark = mark.empty() ? "> " + std::to_string(kStepLimitS) : mark;
        else worst = std::max(worst, run[k]);
      }
      char text[32];
      if (!mark.empty()) {
        whole = false;
        return mark;
      }
      if (memory) std::snprintf(text, sizeof text, "%.0f MB", worst);
      else std::snprintf(text, sizeof text, "%.2f", worst / 1000);
      if (memory && k == kHwmEnd) mostMemory = std::max(mostMemory, worst);
      if (!memory && k == kClose) slowestClose = std::max(slowestClose, worst);
      if (!memory && k >= 2 && k < kHwmEnd) slowestClick = std::max(slowestClick, worst);
      return std::string(text);
    };
    std::printf("%-26s %7s", kNames[i], cell(0, false).c_str());
    for (size_t k = 2; k < kHwmEnd; ++k) std::printf(" %8s", cell(k, false).c_str());
    std::printf(" %8s %8s %7s\n", cell(1, true).c_str(), cell(kHwmEnd, true).c_str(), cell(kClose, false).c_str());
  }
  std::error_code ignored;
  if (!keep) std::filesystem::remove_all(files, ignored);
  std::printf("aims: every click within 1 s: %s (slowest %.2f s); VmHWM under 500 MB: %s (most %.0f MB);\n"
              "the close within 1 s: %s (slowest %.2f s)\n",
              whole && slowestClick < 1000 ? "met" : "NOT met", slowestClick / 1000,
              whole && mostMemory < 500 ? "met" : "NOT met", mostMemory,
              whole && slowestClose < 1000 ? "met" : "NOT met", slowestClose / 1000);
  return 0;
}
