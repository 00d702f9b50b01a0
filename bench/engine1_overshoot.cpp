// Engine 1 (libmpv, null outputs): how far past a sentence's end playback
// stops when the program polls the position every 10 ms and pauses once it
// has passed the end, and what one position read costs.
//
//   BM_SentenceStopOvershoot   the player polled alone: over 50 segments
//                              of a 60 s tone, seek to the start, play, poll
//                              every 10 ms, pause past the end; overshoot =
//                              a position after the pause minus the
//                              segment's end (median, p95, max ms of media),
//                              twice: "asked", the player's CurrentPosition()
//                              right after Pause(), which is its own clock at
//                              the call, and "engine", the engine's own
//                              position once the pause has taken effect (the
//                              player reports itself paused and the engine's
//                              figure has stood still for kSettleMs), which
//                              is where the sound stopped; and the gap, engine
//                              minus asked, stop by stop; argument: the rate
//                              in percent (100, 50)
//   BM_SentenceStopToldTheEnd  the same, with the player told the end
//                              (setPauseAt) after each play, as the
//                              program's sentence poll does
//   BM_SentenceStopDirectRead  the same loop on a bare libmpv handle that
//                              reads time-pos from the engine at each poll
//                              and right after the pause, for comparison
//   BM_PositionRead            one CurrentPosition() while playing
//   BM_EngineTimePosRead       one mpv_get_property("time-pos") while playing
#include <mpv/client.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../event_loop.h"
#include "mpv/mpv_player.h"
#include "tone_wav.h"

namespace {

using platform::media::MediaPlayer;
using platform::media::PlayState;
using Clock = std::chrono::steady_clock;

constexpr double kFileSeconds = 60;
constexpr int kSegments = 50;
constexpr int kPollMs = 10;
// The engine's position counts as where it stopped once two reads this far
// apart agree; a stop that never settles within kSettleTries is counted.
constexpr int kSettleMs = 20;
constexpr int kSettleTries = 25;

struct Segment {
  double start, end;
};

// Sentences of 0.3 to 0.7 s spread over the file.
std::vector<Segment> Segments() {
  std::vector<Segment> s;
  for (int i = 0; i < kSegments; ++i) {
    const double start = 0.5 + i * 1.15;
    s.push_back({start, start + 0.3 + 0.1 * (i % 5)});
  }
  return s;
}

const std::string& ToneFile() {
  static QTemporaryDir dir;
  static const std::string path = [] {
    std::string p = dir.filePath("tone60.wav").toStdString();
    mpvtest::WriteToneWav(p, kFileSeconds);
    return p;
  }();
  return path;
}

std::unique_ptr<MediaPlayer> OpenTone() {
  mpvhost::MpvOptions options;
  options.audioOutput = "null";
  options.videoOutput = "null";
  auto player = mpvhost::CreateMpvPlayer(options);
  player->setURL(platform::FromUtf8(ToneFile()));
  hosttest::WaitFor([&] { return player->playState() == PlayState::Ready; }, 5000);
  return player;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = p * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(at);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

void Report(benchmark::State& state, const std::string& name, const std::string& counter,
            const std::vector<double>& overshootMs) {
  if (overshootMs.empty()) return;
  const double median = Percentile(overshootMs, 0.5);
  const double p95 = Percentile(overshootMs, 0.95);
  const double lo = *std::min_element(overshootMs.begin(), overshootMs.end());
  const double hi = *std::max_element(overshootMs.begin(), overshootMs.end());
  state.counters[counter + "median_ms"] = median;
  state.counters[counter + "p95_ms"] = p95;
  state.counters[counter + "min_ms"] = lo;
  state.counters[counter + "max_ms"] = hi;
  std::printf("%s: %zu segments, overshoot median %.1f ms, p95 %.1f ms (min %.1f, max %.1f)\n", name.c_str(),
              overshootMs.size(), median, p95, lo, hi);
}

// Where the engine stopped: its own position once the player reports the
// pause and two reads kSettleMs apart agree; nothing when it never settles.
std::optional<double> EngineStop(MediaPlayer& player) {
  if (!hosttest::WaitFor([&] { return player.playState() == PlayState::Paused; }, 2000)) return std::nullopt;
  std::optional<double> last = mpvhost::EnginePosition(player);
  for (int i = 0; i < kSettleTries && last; ++i) {
    hosttest::Pump(kSettleMs);
    const std::optional<double> now = mpvhost::EnginePosition(player);
    if (now && std::abs(*now - *last) < 1e-4) return now;
    last = now;
  }
  return std::nullopt;
}

// The program's way with a segment: seek, play, (tell the end,) poll every
// 10 ms until past the end, pause.
void SentenceStops(benchmark::State& state, bool tellTheEnd) {
  auto player = OpenTone();
  if (player->playState() != PlayState::Ready) {
    state.SkipWithError("the tone did not open");
    return;
  }
  const double rate = static_cast<double>(state.range(0)) / 100.0;
  player->setRate(rate);
  std::vector<double> asked, engine, gap;
  int unsettled = 0;
  for (auto _ : state) {
    asked.clear();
    engine.clear();
    gap.clear();
    unsettled = 0;
    for (const Segment& seg : Segments()) {
      player->setCurrentPosition(seg.start);
      player->Play();
      if (tellTheEnd) player->setPauseAt(seg.end);
      const auto started = Clock::now();
      double pos = player->CurrentPosition();
      while (pos <= seg.end && Clock::now() - started < std::chrono::seconds(10)) {
        hosttest::Pump(kPollMs);
        pos = player->CurrentPosition();
      }
      player->Pause();
      asked.push_back((player->CurrentPosition() - seg.end) * 1000);
      if (const std::optional<double> stopped = EngineStop(*player)) {
        engine.push_back((*stopped - seg.end) * 1000);
        gap.push_back(engine.back() - asked.back());
      } else {
        ++unsettled;
      }
    }
  }
  const std::string name = std::string(tellTheEnd ? "player told the end" : "player polled alone") +
                           (rate < 1 ? ", slow" : ", normal");
  Report(state, name + ", asked (player's clock at Pause)", "asked_", asked);
  Report(state, name + ", engine (where it stopped)", "engine_", engine);
  Report(state, name + ", engine minus asked", "gap_", gap);
  state.counters["unsettled"] = unsettled;
  if (unsettled > 0) std::printf("%s: %d stops where the engine's position did not settle\n", name.c_str(), unsettled);
}

void BM_SentenceStopOvershoot(benchmark::State& state) { SentenceStops(state, false); }
BENCHMARK(BM_SentenceStopOvershoot)->Arg(100)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SentenceStopToldTheEnd(benchmark::State& state) { SentenceStops(state, true); }
BENCHMARK(BM_SentenceStopToldTheEnd)->Arg(100)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A bare handle, paused at the start of the tone; null when libmpv fails.
mpv_handle* OpenBare() {
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* h = mpv_create();
  if (!h) return nullptr;
  for (const char* kv : {"ao=null", "vo=null", "idle=yes", "keep-open=yes", "hr-seek=yes", "pause=yes"}) {
    const std::string s(kv);
    const auto eq = s.find('=');
    mpv_set_option_string(h, s.substr(0, eq).c_str(), s.substr(eq + 1).c_str());
  }
  if (mpv_initialize(h) < 0) {
    mpv_terminate_destroy(h);
    return nullptr;
  }
  const char* load[] = {"loadfile", ToneFile().c_str(), nullptr};
  mpv_command(h, load);
  for (;;) {
    mpv_event* e = mpv_wait_event(h, 5);
    if (e->event_id == MPV_EVENT_FILE_LOADED) return h;
    if (e->event_id == MPV_EVENT_NONE || e->event_id == MPV_EVENT_END_FILE) break;
  }
  mpv_terminate_destroy(h);
  return nullptr;
}

double EngineTimePos(mpv_handle* h) {
  double pos = 0;
  mpv_get_property(h, "time-pos", MPV_FORMAT_DOUBLE, &pos);
  return pos;
}

void SetPause(mpv_handle* h, bool paused) {
  int flag = paused ? 1 : 0;
  mpv_set_property(h, "pause", MPV_FORMAT_FLAG, &flag);
}

void BM_SentenceStopDirectRead(benchmark::State& state) {
  mpv_handle* h = OpenBare();
  if (!h) {
    state.SkipWithError("libmpv did not start");
    return;
  }
  std::vector<double> overshoot;
  for (auto _ : state) {
    overshoot.clear();
    for (const Segment& seg : Segments()) {
      const std::string target = std::to_string(seg.start);
      const char* seek[] = {"seek", target.c_str(), "absolute+exact", nullptr};
      mpv_command(h, seek);
      SetPause(h, false);
      const auto started = Clock::now();
      double pos = EngineTimePos(h);
      while (pos <= seg.end && Clock::now() - started < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        while (mpv_wait_event(h, 0)->event_id != MPV_EVENT_NONE) {
        }
        pos = EngineTimePos(h);
      }
      SetPause(h, true);
      overshoot.push_back((EngineTimePos(h) - seg.end) * 1000);
    }
  }
  mpv_terminate_destroy(h);
  Report(state, "bare handle (engine read each poll), engine right after the pause", "engine_", overshoot);
}
BENCHMARK(BM_SentenceStopDirectRead)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PositionRead(benchmark::State& state) {
  auto player = OpenTone();
  player->Play();
  hosttest::WaitFor([&] { return player->playState() == PlayState::Playing; });
  hosttest::Pump(200);
  for (auto _ : state) benchmark::DoNotOptimize(player->CurrentPosition());
}
BENCHMARK(BM_PositionRead)->Unit(benchmark::kNanosecond);

void BM_EngineTimePosRead(benchmark::State& state) {
  mpv_handle* h = OpenBare();
  if (!h) {
    state.SkipWithError("libmpv did not start");
    return;
  }
  SetPause(h, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  double worst = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(EngineTimePos(h));
    worst = std::max(worst, std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  state.counters["max_us"] = worst;
  mpv_terminate_destroy(h);
}
BENCHMARK(BM_EngineTimePosRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the players' news arrives through its event loop
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
