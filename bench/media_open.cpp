// Opening a mono lesson of 1, 60 and 180 minutes (an MP3 of 64 kbit/s, as
// the sample library encodes its lessons) on the backup engine (Qt
// Multimedia, the device the program drives) against the default engine
// (libmpv), each as the program opens and reads a lesson: open, then play
// from the start. Timed from the open to the lesson's first sound on the
// PulseAudio null sink's monitor; beside it what the open took of memory:
// the peak's growth (VmHWM, brought down to the resident set just before
// the open) and what stays (the resident set's growth, the lesson open and
// playing). Each run is a new program, which first opens and plays a short
// lesson on the same engine, so that what is measured is a lesson's open,
// not the engine's start; the engines and lengths take turns, so that a
// load on the machine falls on all alike.
//
//   bench_media_open [runs] [lesson folder]     (5 runs unless told; the
//                                               lessons are made in a temp
//                                               folder unless one that holds
//                                               them is given, and kept)
//
// Needs the null sink of scripts/start-pulse.sh (PULSE_SERVER or
// XDG_RUNTIME_DIR as that script leaves them), parec and ffmpeg.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fresh_runs.h"
#include "heard_sound.h"
#include "media_tools.h"
#include "mpv/mpv_player.h"
#include "platform/str.h"
#include "platform/system/program_folder.h"
#include "process_memory.h"
#include "qtmedia/backend.h"
#include "qtmedia/qt_mci.h"
#include "scratch_folder.h"

namespace {

constexpr int kMinutes[] = {1, 60, 180};
constexpr const char* kEngines[] = {"backup", "default"};
// The lesson's first seconds: sentence 0's coded tones (heard_sound.h),
// then a plain tone to the end.
constexpr double kCodedSeconds = 30;
// How long a run listens for the first sound.
constexpr int kListenMs = 8000;
// After the first sound, before the memory is read: the engine reads on
// ahead of what it plays.
constexpr int kAfterMs = 1000;

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

std::string LessonName(int minutes) { return std::to_string(minutes) + ".mp3"; }

bool MakeLessons(const std::filesystem::path& folder) {
  const std::string coded = (folder / "coded.wav").string();
  heard::WriteCodedTones(coded, {{0.0, kCodedSeconds - 5}}, kCodedSeconds);
  std::vector<int> minutes(std::begin(kMinutes), std::end(kMinutes));
  minutes.push_back(0);  // the short lesson each run opens first
  for (int m : minutes) {
    const std::filesystem::path out = folder / LessonName(m);
    if (std::filesystem::exists(out)) continue;
    std::fprintf(stderr, "making the %d-minute lesson ...\n", m);
    std::vector<std::string> args = {"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-i", coded};
    const double rest = m * 60.0 - kCodedSeconds;
    if (rest > 0) {
      args.insert(args.end(),
                  {"-f", "lavfi", "-i", "sine=frequency=330:sample_rate=44100:duration=" + std::to_string(rest),
                   "-filter_complex", "[0:a][1:a]concat=n=2:v=0:a=1"});
    }
    args.insert(args.end(), {"-ac", "1", "-c:a", "libmp3lame", "-b:a", "64k", "-f", "mp3", out.string() + ".part"});
    if (!sample::RunProgram(args)) return false;
    std::filesystem::rename(out.string() + ".part", out);
  }
  return true;
}

// The engine under test, driven as the program drives it.
class Engine {
 public:
  explicit Engine(bool backup) : backup_(backup) {
    if (backup_) {
      mci_ = std::make_unique<qtmedia::QtMci>();
      mci_->setTimeFormat(0);
    } else {
      mpv_ = mpvhost::CreateMpvPlayer(mpvhost::MpvOptions{{}, "pulse", "null"});
      mpv_->setAutoStart(false);
    }
  }
  bool Ok() const { return backup_ || mpv_->Ok(); }
  // Opens the lesson (a program path) and plays it from its start; false
  // when the engine refused it.
  bool OpenAndPlay(const std::string& lesson) {
    if (backup_) {
      mci_->Command(u"close");
      mci_->setFileName(platform::FromUtf8(lesson));
      mci_->Command(u"open");
      if (mci_->Error() != 0) return false;
      mci_->setFrom(0);
      mci_->Command(u"play");
      return mci_->Error() == 0;
    }
    mpv_->setURL(platform::FromUtf8(lesson));
    mpv_->setCurrentPosition(0);
    mpv_->Play();
    return true;
  }
  void Stop() {
    if (backup_) {
      mci_->Command(u"stop");
    } else {
      mpv_->Pause();
    }
  }

 private:
  bool backup_;
  std::unique_ptr<qtmedia::QtMci> mci_;
  std::unique_ptr<platform::media::MediaPlayer> mpv_;
};

// One run: prints "open <first sound ms> <open call ms> <peak growth MB>
// <kept MB>"; the peak growth is -1 where the kernel does not let the peak
// be brought down.
int OneRun(int argc, char** argv, bool backup, int minutes, const std::string& folder) {
  qtmedia::ChooseBackend();
  QApplication app(argc, argv);
  platform::sys::SetAppPath(platform::FromUtf8(folder));
  heard::SinkListener ear;
  Engine engine(backup);
  if (!engine.Ok()) return 1;
  const auto heardStart = [&ear](heard::Clock::time_point from) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kListenMs) {
      Pump(20);
      const heard::Onset onset = ear.FirstHeard(from, heard::Clock::now(), 0);
      if (onset.kind == heard::Onset::Start) return onset.afterMs;
    }
    return -1.0;
  };
  // The engine's own start, on a short lesson.
  const auto warm = heard::Clock::now();
  if (!engine.OpenAndPlay("\\" + LessonName(0)) || heardStart(warm) < 0) return 1;
  engine.Stop();
  Pump(500);

  const bench::Memory before = bench::MemoryNow();
  const bool peakReset = bench::ResetPeak();
  const auto start = heard::Clock::now();
  QElapsedTimer call;
  call.start();
  if (!engine.OpenAndPlay("\\" + LessonName(minutes))) return 1;
  const double callMs = static_cast<double>(call.nsecsElapsed()) / 1e6;
  const double firstMs = heardStart(start);
  if (firstMs < 0) return 1;
  Pump(kAfterMs);
  const bench::Memory after = bench::MemoryNow();
  engine.Stop();
  std::printf("open %.1f %.1f %.1f %.1f\n", firstMs, callMs, peakReset ? after.hwm - before.rss : -1.0,
              after.rss - before.rss);
  return 0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (!getenv("PULSE_SERVER")) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime ? runtime : "/tmp/tawei-pulse-" + std::to_string(getuid());
    setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
  }
  if (argc == 5 && std::string(argv[1]) == "--one-run")
    return OneRun(argc, argv, std::string(argv[2]) == "backup", std::atoi(argv[3]), argv[4]);

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::filesystem::path folder;
  try {
    folder = argc > 2 ? std::filesystem::path(argv[2]) : sample::MakeScratchFolder("media-open-bench");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::filesystem::create_directories(folder);
  if (!MakeLessons(folder)) {
    std::fprintf(stderr, "ffmpeg could not make the lessons\n");
    return 1;
  }
  std::printf("lessons in %s; %d runs of each, each a new program\n", folder.string().c_str(), runs);

  struct Figures {
    std::vector<double> first, call, peak, kept;
  };
  Figures figures[2][std::size(kMinutes)];
  for (int run = 0; run < runs; ++run) {
    for (std::size_t m = 0; m < std::size(kMinutes); ++m) {
      for (int e = 0; e < 2; ++e) {
        const std::vector<double> f = bench::RunSelf(std::string("--one-run ") + kEngines[e] + " " +
                                                         std::to_string(kMinutes[m]) + " \"" + folder.string() + "\"",
                                                     "open");
        if (f.size() != 4) {
          std::fprintf(stderr, "run %d, %s engine, %d minutes: no figures (the run failed)\n", run + 1, kEngines[e],
                       kMinutes[m]);
          continue;
        }
        Figures& into = figures[e][m];
        into.first.push_back(f[0]);
        into.call.push_back(f[1]);
        if (f[2] >= 0) into.peak.push_back(f[2]);
        into.kept.push_back(f[3]);
      }
    }
  }
  std::printf(
      "\n| engine | lesson | open to first sound, ms (median, largest) | the open call, ms | peak growth, MB | kept, "
      "MB |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (int e = 0; e < 2; ++e) {
    for (std::size_t m = 0; m < std::size(kMinutes); ++m) {
      const Figures& f = figures[e][m];
      const double largest = f.first.empty() ? -1 : *std::max_element(f.first.begin(), f.first.end());
      std::printf("| %s | %d min (%.1f MB) | %.0f, %.0f | %.0f | %.1f | %.1f |\n", kEngines[e], kMinutes[m],
                  static_cast<double>(std::filesystem::file_size(folder / LessonName(kMinutes[m]))) / 1e6,
                  Median(f.first), largest, Median(f.call), Median(f.peak), Median(f.kept));
    }
  }
  return 0;
}
