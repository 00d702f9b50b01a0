// How far past a sentence's end the program stops the lesson media on
// engine 1 (libmpv, null outputs), through its own operations: the read
// button's reading (seek to S1, play, ReadTimer on), ReadTimer's 10 ms ticks
// on the real Qt event loop, and the pause it makes once the position has
// passed S2 (the player, told S2 at each tick, stops the sound itself just
// past it). Overshoot = a position after that pause minus S2, in
// milliseconds of media, over 50 sentences of the sample library's audio
// lessons, at normal and at slow speed, twice: "asked", the main player's
// CurrentPosition() once the reading has ended, which is the player's own
// clock when the pause was asked, and "engine", the engine's own position
// once the pause has taken effect (its figure has stood still for 20 ms),
// which is where the sound stopped; and the gap between them, stop by stop.
//
//   bench_playback_overshoot [program-folder]
//
// The program folder holds the sample library (tools/make_sample_library);
// without one, the library is made in a temp folder first (espeak-ng and
// ffmpeg needed; this takes a while).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "lesson/media_path.h"
#include "mpv/mpv_player.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/qt_host.h"
#include "sample_folder.h"
#include "sample_library.h"
#include "sample_texts.h"

namespace {

using platform::Str;

constexpr int kSentences = 50;

struct Sentence {
  Str book;
  int lesson;
  Str media;
  double start, end;
};

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

template <class Done>
bool WaitFor(Done done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    Pump(1);
  }
  return true;
}

// The first sentences of the sample audio lessons, as their lesson files
// give them.
std::vector<Sentence> SampleSentences() {
  std::vector<Sentence> out;
  for (const sample::Course& course : sample::SampleCourses()) {
    const Str book(lesson::BuiltInBooks()[static_cast<size_t>(course.row - 1)].name);
    for (const sample::Lesson& l : course.lessons) {
      if (lesson::IsVideoLesson(book, l.number)) continue;
      const auto media = lesson::LessonMediaPath(book, l.number);
      if (!media || !platform::sys::FileExists(*media)) continue;
      const Str text = lesson::NormaliseLessonText(platform::richtext::DocumentToText(
          platform::sys::ReadFileBytes(lesson::LessonFilePath(book, l.number))));
      for (platform::StrView record : lesson::LessonRecords(text)) {
        if (static_cast<int>(out.size()) == kSentences) return out;
        out.push_back({book, l.number, *media, platform::rt::Val(lesson::RecordField(record, 3)),
                       platform::rt::Val(lesson::RecordField(record, 4))});
      }
    }
  }
  return out;
}

struct Spread {
  double min = 0, median = 0, p95 = 0, max = 0;
};

Spread SpreadOf(std::vector<double> ms) {
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[static_cast<size_t>(q * static_cast<double>(ms.size() - 1))]; };
  return {ms.front(), at(0.5), at(0.95), ms.back()};
}

struct Figures {
  Spread asked, engine, gap;  // gap: engine minus asked, stop by stop
  int missed;     // readings that never ended
  int unsettled;  // stops where the engine's position never stood still
};

// Where the engine stopped: its own position once two reads 20 ms apart
// agree; nothing when it does not settle within half a second.
std::optional<double> EngineStop(const platform::media::MediaPlayer& player) {
  std::optional<double> last = mpvhost::EnginePosition(player);
  for (int i = 0; i < 25 && last; ++i) {
    Pump(20);
    const std::optional<double> now = mpvhost::EnginePosition(player);
    if (now && std::abs(*now - *last) < 1e-4) return now;
    last = now;
  }
  return std::nullopt;
}

Figures Measure(app::MainWindow& w, const std::vector<Sentence>& sentences, double rate) {
  std::vector<double> asked, engine, gap;
  int missed = 0, unsettled = 0;
  for (const Sentence& s : sentences) {
    if (w.MediaFile != s.media) {
      w.CurrentBook = s.book;
      w.CurrentLesson = s.lesson;
      w.engine.VoiceSet();
      w.MediaFile = s.media;
      w.engine.VoiceOpen();
      WaitFor([&] { return w.engine.MainPlayer()->Duration() > 0; }, 5000);
    }
    w.S1 = s.start;
    w.S2 = s.end;
    w.repeat.SenPlayCommand_Click();
    const int timeout = static_cast<int>((s.end - s.start) / rate * 1000) + 3000;
    if (!WaitFor([&] { return !w.repeat.ReadTimer.Enabled(); }, timeout)) {
      ++missed;
      if (std::getenv("TAWEI_BENCH_TRACE"))
        std::fprintf(stderr, "missed: pos %.3f S1 %.3f S2 %.3f state %d dur %.3f timer %d\n",
                     w.engine.MainPlayer()->CurrentPosition(), s.start, s.end,
                     static_cast<int>(w.engine.MainPlayer()->playState()), w.engine.MainPlayer()->Duration(),
                     w.repeat.ReadTimer.Armed());
      w.repeat.ReadTimer.setEnabled(false);
      w.engine.VoicePause();
      continue;
    }
    asked.push_back((w.engine.MainPlayer()->CurrentPosition() - s.end) * 1000);
    // The learner's pause before the next sentence, in which the engine's
    // own position settles.
    if (const std::optional<double> stopped = EngineStop(*w.engine.MainPlayer())) {
      engine.push_back((*stopped - s.end) * 1000);
      gap.push_back(engine.back() - asked.back());
    } else {
      ++unsettled;
    }
  }
  return {SpreadOf(asked), SpreadOf(engine), SpreadOf(gap), missed, unsettled};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("TAWEI_MPV_AO", "null", 0);
  setenv("TAWEI_MPV_VO", "null", 0);
  qthost::PrepareDisplay();  // as the program does
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  bench::SampleFolder folder(argc, argv, "playback-bench");
  if (!folder.ok()) return 1;

  const std::vector<Sentence> sentences = SampleSentences();
  if (sentences.empty()) {
    std::fprintf(stderr, "no sample audio lesson in %s\n", folder.path().string().c_str());
    return 1;
  }

  int status = 0;
  {
    qthost::QtHost host;
    app::MainWindow w;
    w.Form1.Load();
    w.ModeIndex = 3;  // a screen that reads each sentence once
    std::printf("engine 1, %zu sentences, poll %d ms (ReadTimer)\n", sentences.size(), w.repeat.ReadTimer.Interval());
    for (int index : {0, 1}) {
      w.speed.PlayRateIndex = index;
      w.speed.SetRateMenu();  // reads the current sentence once: let it end
      WaitFor([&] { return !w.repeat.ReadTimer.Enabled(); }, 5000);
      const double rate = index == 0 ? 1.0 : 0.5;
      const Figures f = Measure(w, sentences, rate);
      std::printf("%s speed (%.1f): overshoot past S2, ms of media, missed %d, unsettled %d\n",
                  index == 0 ? "normal" : "slow", rate, f.missed, f.unsettled);
      const auto print = [](const char* what, const Spread& d) {
        std::printf("  %-38s median %6.1f, p95 %6.1f, min %6.1f, max %6.1f\n", what, d.median, d.p95, d.min, d.max);
      };
      print("asked (player's clock at the pause):", f.asked);
      print("engine (where it stopped):", f.engine);
      print("engine minus asked:", f.gap);
      if (f.missed > 0 || f.unsettled > 0) status = 2;
    }
  }
  return status;
}
