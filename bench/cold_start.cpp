// Cold start to the first screen: the whole process, from just before the
// launch of the real executable to its main window's first paint on a
// virtual X server, against the same for a bare Qt window.
//
//   bench_cold_start [runs] [other-executable]     (20 runs by default)
//
// With TAWEI_BENCH_NO_HEAP_ROOM set, one more case starts the program on the
// full library without the heap's room (TAWEI_NO_HEAP_ROOM), in turn with
// the others, so that the start with and without it compare on one load.
//
// Five cases: the bare window (bare_window), the program on the sample
// library (make_sample_library), the program on the full library
// (make_full_library: every lesson of every course, 200 sentences each, a
// 100,000-entry dictionary), and the program on the sample library saved on
// its first video lesson, once with each engine (the default engine shows
// its picture in a player window over the main window, the backup engine
// in a floating panel of it), on the engine's real video output. With a second executable (an earlier build of
// the program, say) the program's cases run it too, each on a library of
// its own, in turn with the others, so that two builds compare on the same
// load. Each program folder is made afresh in a temp folder with its own
// copy of the executable and of the module beside it (tawei-qtmedia.so,
// when the build has one), since the program finds its data and that
// module beside itself. One Xvfb serves every run; the engines use their
// null outputs but for the video lessons' pictures. After two warm-up runs
// of each case the cases take turns, `runs`
// times each; every run is killed once it has reported its first paint, so
// no run saves settings and every start sees the same files. The disk cache
// is warm: this is the start of a process, not of a machine.
//
// Figures: median and 95th percentile in ms for each case, and each
// program case against the aim (under 300 ms and under twice the bare
// window). Memory: each program's resident set (VmRSS) and its peak
// (VmHWM) at its first paint, which comes after the saved lesson has opened
// and the current word has been looked up in the dictionary, and again
// kSettleMs later, once the engines have started and every subsystem is
// built; median and max in MB over the runs, against the aim (peak under
// 150 MB). And the windows the X server then holds, the program's however
// deep. The figures are reported, never judged: the exit status is 0
// whenever every run reached its first paint.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

#include "lesson/book_table.h"
#include "sample_texts.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpRuns = 2;
constexpr int kDefaultRuns = 20;
constexpr int kPaintTimeoutMs = 30'000;
constexpr double kAimMs = 300;
constexpr double kAimRatio = 2;
constexpr int kSettleMs = 1500;
constexpr double kMemoryAimMb = 150;

long long NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
}

// A child started in its own process group, so that a kill reaches whatever
// it started too.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd,
            const std::string& logPath, int keepFd = -1) {
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid > 0) {
    ::setpgid(pid, pid);  // also here, so a kill right away cannot miss the group
    return pid;
  }
  ::setpgid(0, 0);
  const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (log >= 0) ::dup2(log, 2);
  ::dup2(stdoutFd >= 0 ? stdoutFd : (log >= 0 ? log : 2), 1);
  for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) ::close(fd);
  ::execvp(args[0], args.data());
  std::fprintf(stderr, "cannot start %s: %s\n", args[0], std::strerror(errno));
  ::_exit(127);
}

void KillGroup(pid_t pid) {
  ::kill(-pid, SIGKILL);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// Runs a tool to its end; throws when it fails.
void RunTool(const std::vector<std::string>& argv, const std::string& logPath) {
  const pid_t pid = Spawn(argv, {}, -1, logPath);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(argv[0] + " failed; see " + logPath);
}

// Reads lines from `fd` until one starts with `prefix` or the deadline
// passes; the rest of that line, or nothing.
std::optional<std::string> ReadLineStartingWith(int fd, const std::string& prefix, int timeoutMs) {
  std::string buffer;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    for (size_t nl; (nl = buffer.find('\n')) != std::string::npos; buffer.erase(0, nl + 1))
      if (buffer.compare(0, prefix.size(), prefix) == 0) return buffer.substr(prefix.size(), nl - prefix.size());
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char chunk[512];
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;  // the child closed its output: it has ended
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

// The X server, started once; its display number comes back on a pipe.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& logPath) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                  "-noreset"},
                 {}, -1, logPath, fds[1]);
    ::close(fds[1]);
    const auto number = ReadLineStartingWith(fds[0], "", 10'000);
    ::close(fds[0]);
    if (!number || number->empty()) {
      KillGroup(pid_);
      throw std::runtime_error("Xvfb did not start; see " + logPath);
    }
    display_ = ":" + *number;
  }
  ~VirtualDisplay() { KillGroup(pid_); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class TempFolder {
 public:
  TempFolder() : path_(sample::MakeScratchFolder("cold-start")) {}
  ~TempFolder() {
    if (keep_) return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  void Keep() { keep_ = true; }

 private:
  fs::path path_;
  bool keep_ = false;
};

// Resident set and its peak, in MB, from /proc/<pid>/status.
struct Memory {
  double rss = 0, hwm = 0;
};

Memory MemoryOf(pid_t pid) {
  Memory m;
  FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  if (f == nullptr) return m;
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) m.rss = static_cast<double>(kb) / 1024;
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) m.hwm = static_cast<double>(kb) / 1024;
  }
  std::fclose(f);
  return m;
}

// The windows the X server holds at `display`, the root's and all theirs,
// however deep: every one a start makes costs it time and flickers as it is
// mapped.
int XWindows(const std::string& display) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  int n = 0;
  if (xcb_connection_has_error(c) == 0) {
    std::vector<xcb_window_t> open = {xcb_setup_roots_iterator(xcb_get_setup(c)).data->root};
    while (!open.empty()) {
      const xcb_window_t w = open.back();
      open.pop_back();
      xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
      if (r == nullptr) continue;
      const xcb_window_t* kids = xcb_query_tree_children(r);
      const int k = xcb_query_tree_children_length(r);
      n += k;
      open.insert(open.end(), kids, kids + k);
      std::free(r);
    }
  }
  xcb_disconnect(c);
  return n;
}

struct Case {
  Case(std::string n, std::string e, std::string l, bool p = true, std::vector<std::string> x = {})
      : name(std::move(n)), executable(std::move(e)), log(std::move(l)), program(p), env(std::move(x)) {}
  std::string name;
  std::string executable;
  std::string log;
  bool program;                  // memory is measured for the program's cases
  std::vector<std::string> env;  // the case's own, beside the common ones
  std::vector<double> ms;
  std::vector<Memory> atPaint, settled;
  std::vector<double> windows;  // the X server's windows once settled
};

// One start: from just before fork to the first-paint line, in ms.
double TimeStart(Case& c, std::vector<std::string> env, const std::string& display, bool measure = false) {
  env.insert(env.end(), c.env.begin(), c.env.end());
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const long long launched = NowMicros();
  const pid_t pid = Spawn({c.executable}, env, fds[1], c.log);
  ::close(fds[1]);
  const auto line = ReadLineStartingWith(fds[0], "first-paint ", kPaintTimeoutMs);
  if (line && measure && c.program) {
    c.atPaint.push_back(MemoryOf(pid));
    ::usleep(kSettleMs * 1000);
    c.settled.push_back(MemoryOf(pid));
    c.windows.push_back(XWindows(display));
  }
  KillGroup(pid);
  ::close(fds[0]);
  if (!line) throw std::runtime_error(c.name + ": no first paint reported; see " + c.log);
  return static_cast<double>(std::stoll(*line) - launched) / 1000.0;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::max<size_t>(rank, 1) - 1];
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

fs::path ProgramFolder(const fs::path& root, const std::string& name, const char* tool,
                       const std::string& executable = TAWEI_EXECUTABLE) {
  const fs::path folder = root / name;
  fs::create_directories(folder);
  fs::copy_file(executable, folder / "tawei");
  // The engines the program opens on first need live beside it; a build
  // that has none linked them in.
  const fs::path module = fs::path(executable).parent_path() / "tawei-qtmedia.so";
  if (fs::exists(module)) fs::copy_file(module, folder / module.filename());
  RunTool({tool, folder.string()}, (root / (name + "-library.log")).string());
  return folder / "tawei";
}

// The settings file's field `n` (1-based, "/"-separated) set to `value`.
// The separator is ASCII and never a trail byte of the file's encoding.
void SetField(std::string& text, int n, const std::string& value) {
  std::size_t start = 0;
  for (int field = 1; field < n; ++field) {
    start = text.find('/', start);
    if (start == std::string::npos) throw std::runtime_error("the settings file is short");
    ++start;
  }
  const std::size_t end = text.find('/', start);
  if (end == std::string::npos) throw std::runtime_error("the settings file is short");
  text.replace(start, end - start, value);
}

// The program folder of `executable` saved on the sample library's first
// video lesson, at its first sentence, on sentence study, with `engine`
// (1 backup, 2 default).
fs::path VideoLessonFolder(const fs::path& root, const std::string& name, int engine,
                           const std::string& executable = TAWEI_EXECUTABLE) {
  const fs::path program = ProgramFolder(root, name, MAKE_SAMPLE_LIBRARY, executable);
  std::optional<std::int64_t> node;
  for (const sample::Course& course : sample::SampleCourses()) {
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<std::size_t>(course.row - 1)];
    for (const sample::Lesson& l : course.lessons)
      if (!node && lesson::IsVideoLesson(book.name, l.number)) node = lesson::LessonToNode(book.name, l.number);
  }
  if (!node) throw std::runtime_error("the sample library has no video lesson");
  const fs::path file = program.parent_path() / "SETTING" / "SetFile.dat";
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  SetField(text, 1, std::to_string(*node));
  SetField(text, 2, "1");
  SetField(text, 3, "2");
  SetField(text, 34, std::to_string(engine));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return program;
}

void PrintMemory(const char* when, bool settled, const Case& c, double Memory::*field, const char* what) {
  std::vector<double> v;
  for (const Memory& m : settled ? c.settled : c.atPaint) v.push_back(m.*field);
  if (v.empty()) return;
  std::printf("  %-30s %-18s %-6s %8.1f %8.1f\n", c.name.c_str(), when, what, Median(v),
              *std::max_element(v.begin(), v.end()));
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
  const std::string other = argc > 2 ? fs::absolute(argv[2]).string() : std::string();
  TempFolder root;
  try {
    const fs::path& r = root.path();
    std::printf("making the program folders in %s ...\n", r.c_str());
    std::fflush(stdout);
    std::vector<Case> cases = {
        {"bare Qt window", BARE_WINDOW_EXECUTABLE, (r / "bare.log").string(), false},
        {"program, sample library", ProgramFolder(r, "sample", MAKE_SAMPLE_LIBRARY).string(),
         (r / "sample.log").string()},
        {"program, full library", ProgramFolder(r, "full", MAKE_FULL_LIBRARY).string(), (r / "full.log").string()},
    };
    if (std::getenv("TAWEI_BENCH_NO_HEAP_ROOM") != nullptr)
      cases.emplace_back("program, full, no room", cases[2].executable, (r / "full-no-room.log").string(), true,
                         std::vector<std::string>{"TAWEI_NO_HEAP_ROOM=1"});
    // The lesson's picture drawn as a learner sees it, on the engine's real
    // video output.
    const std::vector<std::string> realPicture = {"TAWEI_MPV_VO="};
    cases.emplace_back("program, video, default", VideoLessonFolder(r, "video-default", 2).string(),
                       (r / "video-default.log").string(), true, realPicture);
    cases.emplace_back("program, video, backup", VideoLessonFolder(r, "video-backup", 1).string(),
                       (r / "video-backup.log").string(), true, realPicture);
    if (!other.empty()) {
      cases.emplace_back("other build, sample library",
                         ProgramFolder(r, "other-sample", MAKE_SAMPLE_LIBRARY, other).string(),
                         (r / "other-sample.log").string());
      cases.emplace_back("other build, full library", ProgramFolder(r, "other", MAKE_FULL_LIBRARY, other).string(),
                         (r / "other.log").string());
      cases.emplace_back("other build, video, default", VideoLessonFolder(r, "other-video-default", 2, other).string(),
                         (r / "other-video-default.log").string(), true, realPicture);
      cases.emplace_back("other build, video, backup", VideoLessonFolder(r, "other-video-backup", 1, other).string(),
                         (r / "other-video-backup.log").string(), true, realPicture);
    }

    VirtualDisplay display((r / "xvfb.log").string());
    const std::vector<std::string> env = {"DISPLAY=" + display.name(), "QT_QPA_PLATFORM=xcb", "TAWEI_MPV_AO=null",
                                          "TAWEI_MPV_VO=null", "TAWEI_REPORT_FIRST_PAINT=1"};
    for (Case& c : cases)
      for (int i = 0; i < kWarmUpRuns; ++i) TimeStart(c, env, display.name());
    for (int i = 0; i < runs; ++i)
      for (Case& c : cases) c.ms.push_back(TimeStart(c, env, display.name(), true));

    std::printf("\ncold start to first paint on Xvfb %s: %d runs each after %d warm-up runs (ms)\n",
                display.name().c_str(), runs, kWarmUpRuns);
    std::printf("  %-30s %8s %8s %8s %8s\n", "", "median", "p95", "min", "max");
    for (const Case& c : cases)
      std::printf("  %-30s %8.1f %8.1f %8.1f %8.1f\n", c.name.c_str(), Median(c.ms), Percentile(c.ms, 0.95),
                  *std::min_element(c.ms.begin(), c.ms.end()), *std::max_element(c.ms.begin(), c.ms.end()));

    const double bare = Median(cases[0].ms);
    std::printf("aim: under %.0f ms and under %.0fx the bare window (medians)\n", kAimMs, kAimRatio);
    for (size_t k = 1; k < cases.size(); ++k) {
      const double m = Median(cases[k].ms);
      const bool met = m < kAimMs && m < kAimRatio * bare;
      std::printf("  %-30s %8.1f ms = %.2fx bare: %s\n", cases[k].name.c_str(), m, m / bare, met ? "met" : "NOT met");
    }

    std::printf("\nmemory of the program (MB): at its first paint and %d ms later\n", kSettleMs);
    std::printf("  %-30s %-18s %-6s %8s %8s\n", "", "", "", "median", "max");
    for (const Case& c : cases) {
      if (!c.program) continue;
      for (const bool settled : {false, true}) {
        const char* when = settled ? "settled" : "first paint";
        PrintMemory(when, settled, c, &Memory::rss, "VmRSS");
        PrintMemory(when, settled, c, &Memory::hwm, "VmHWM");
      }
    }
    std::printf("\nwindows on the X server %d ms after the first paint (the program's, however deep)\n", kSettleMs);
    std::printf("  %-30s %8s %8s\n", "", "median", "max");
    for (const Case& c : cases)
      if (!c.windows.empty())
        std::printf("  %-30s %8.0f %8.0f\n", c.name.c_str(), Median(c.windows),
                    *std::max_element(c.windows.begin(), c.windows.end()));

    std::printf("aim: peak (VmHWM, settled, max) under %.0f MB\n", kMemoryAimMb);
    for (const Case& c : cases) {
      if (c.settled.empty()) continue;
      double peak = 0;
      for (const Memory& m : c.settled) peak = std::max(peak, m.hwm);
      std::printf("  %-30s %8.1f MB: %s\n", c.name.c_str(), peak, peak < kMemoryAimMb ? "met" : "NOT met");
    }
    return 0;
  } catch (const std::exception& e) {
    root.Keep();  // the logs tell why
    std::fprintf(stderr, "bench_cold_start: %s\n", e.what());
    return 1;
  }
}
