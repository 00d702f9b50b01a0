#include "heard_sound.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "media_tools.h"

namespace heard {
namespace {

constexpr int kRate = 44100;
// 20 ms: fine enough to tell tones 150 Hz apart.
constexpr int kBlock = kRate / 50;
// 5 ms: how finely the end of a reading's sound is followed.
constexpr int kStep = kRate / 200;
// A sample this loud is sound. The tones are written at about -2 dBFS; a
// player may play them at three tenths of that (a course's volume of 30) and
// lower a mono file's channels another 3 dB.
constexpr int kLoud = 600;
constexpr double kToneAmplitude = 0.8;
// How fast the sweep rises, in Hz a second.
constexpr double kSweepRate = (kSweepToHz - kSweepFromHz) / kSweepSeconds;

// The share of a block's power that lies at `hz` (1 for a pure tone there).
double ShareAt(const std::int16_t *x, int n, double hz) {
  const double w = 2 * std::numbers::pi * hz / kRate;
  const double c = 2 * std::cos(w);
  double s1 = 0, s2 = 0, energy = 0;
  for (int i = 0; i < n; ++i) {
    const double v = x[i];
    energy += v * v;
    const double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  if (energy <= 0) return 0;
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;  // |X(hz)|^2
  return 2 * power / (n * energy);
}

// The mean pitch of samples [from, to) from their zero crossings (placed
// between samples), and the moment it stands for (the middle between the
// first and the last crossing, in samples); 0 Hz with fewer than three.
struct Pitch {
  double hz = 0;
  double at = 0;
};
Pitch PitchOf(const std::int16_t *x, std::int64_t from, std::int64_t to) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::int64_t i = from + 1; i < to; ++i) {
    const double a = x[i - 1], b = x[i];
    if ((a < 0) == (b < 0)) continue;
    const double c = static_cast<double>(i - 1) + a / (a - b);
    if (first < 0) first = c;
    last = c;
    ++crossings;
  }
  if (crossings < 3 || last <= first) return {};
  return {(crossings - 1) / (2 * (last - first)) * kRate, (first + last) / 2};
}

// The sweep's pitch at `t` seconds of a sentence ending at `end`.
double SweepHz(double t, double end) { return kSweepToHz - kSweepRate * (end - t); }

}  // namespace

double MarkerHz(int sentence) { return 2500 + 300 * (sentence % 5); }
double BodyHz(int sentence) { return 400 + 150 * (sentence % 8); }

void WriteCodedTones(const std::string &wavPath, const std::vector<Span> &spans, double seconds) {
  sample::Pcm pcm;
  pcm.rate = kRate;
  pcm.samples.assign(static_cast<std::size_t>(seconds * kRate), 0);
  const auto at = [&](double t) {
    return std::clamp<std::int64_t>(std::llround(t * kRate), 0, static_cast<std::int64_t>(pcm.samples.size()));
  };
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const int sentence = static_cast<int>(k);
    const Span &span = spans[k];
    const double markerEnd = std::min(span.start + kMarkerSeconds, span.end);
    const double sweepStart = std::max(markerEnd, span.end - kSweepSeconds);
    const std::int64_t begin = at(span.start);
    const std::int64_t stop = at(k + 1 < spans.size() ? spans[k + 1].start : span.end + kPastEndSeconds);
    // One phase through the sentence's tones: no click where one gives way
    // to the next (a click is sound of every pitch).
    double phase = 0;
    for (std::int64_t i = begin; i < stop; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double hz = t < markerEnd    ? MarkerHz(sentence)
                        : t < sweepStart ? BodyHz(sentence)
                        : t < span.end   ? SweepHz(t, span.end)
                                         : kPastEndHz;
      phase += 2 * std::numbers::pi * hz / kRate;
      // A 2 ms ramp at each end keeps clicks out of the silence around it.
      const double ramp = std::min({1.0, static_cast<double>(i - begin) / kRate / 0.002,
                                    static_cast<double>(stop - i) / kRate / 0.002});
      pcm.samples[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(32767 * kToneAmplitude * ramp * std::sin(phase));
    }
  }
  sample::WriteWav(wavPath, pcm);
}

SinkListener::SinkListener(const std::string &source) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return;
  const std::string device = "--device=" + source;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ::execlp("parec", "parec", device.c_str(), "--format=s16le", "--rate=44100", "--channels=1", "--latency-msec=5",
             "--raw", static_cast<char *>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  if (pid < 0) {
    ::close(pipeFds[0]);
    return;
  }
  pid_ = pid;
  fd_ = pipeFds[0];
  reader_ = std::thread([this] { Read(); });
}

SinkListener::~SinkListener() {
  stop_ = true;
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
  if (fd_ >= 0) ::close(fd_);
}

void SinkListener::Read() {
  std::vector<char> buffer(4096);
  std::size_t carry = 0;  // an odd byte left from the last read
  while (!stop_) {
    const ssize_t n = ::read(fd_, buffer.data() + carry, buffer.size() - carry);
    if (n <= 0) return;
    const auto arrived = Clock::now();
    const std::size_t bytes = carry + static_cast<std::size_t>(n);
    const std::size_t count = bytes / 2;
    {
      std::lock_guard lock(mutex_);
      const auto *s = reinterpret_cast<const std::int16_t *>(buffer.data());
      samples_.insert(samples_.end(), s, s + count);
      chunks_.push_back({static_cast<std::int64_t>(samples_.size()), arrived});
    }
    carry = bytes % 2;
    if (carry) buffer[0] = buffer[bytes - 1];
    received_ += static_cast<std::int64_t>(count);
  }
}

Clock::time_point SinkListener::TimeOf(std::int64_t index) const {
  // The chunk holding the sample: its last sample arrived with it.
  auto it = std::upper_bound(chunks_.begin(), chunks_.end(), index,
                             [](std::int64_t i, const Chunk &c) { return i < c.endIndex; });
  if (it == chunks_.end()) return chunks_.empty() ? Clock::time_point{} : chunks_.back().arrived;
  const auto ahead = std::chrono::duration<double>(static_cast<double>(it->endIndex - index) / kRate);
  return it->arrived - std::chrono::duration_cast<Clock::duration>(ahead);
}

std::int64_t SinkListener::IndexAt(Clock::time_point t) const {
  auto it = std::lower_bound(chunks_.begin(), chunks_.end(), t,
                             [](const Chunk &c, Clock::time_point at) { return c.arrived < at; });
  if (it == chunks_.end()) return static_cast<std::int64_t>(samples_.size());
  const double back = std::chrono::duration<double>(it->arrived - t).count() * kRate;
  const std::int64_t before = it == chunks_.begin() ? 0 : std::prev(it)->endIndex;
  return std::max(before, it->endIndex - static_cast<std::int64_t>(back));
}

bool SinkListener::HeardUpTo(Clock::time_point t) const {
  for (int i = 0; i < 200; ++i) {
    {
      std::lock_guard lock(mutex_);
      if (!chunks_.empty() && chunks_.back().arrived >= t) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

Onset SinkListener::FirstHeard(Clock::time_point from, Clock::time_point until, int sentence) const {
  std::lock_guard lock(mutex_);
  const std::int64_t last = std::min(IndexAt(until), static_cast<std::int64_t>(samples_.size()) - kBlock);
  for (std::int64_t i = IndexAt(from); i < last; ++i) {
    if (std::abs(samples_[static_cast<std::size_t>(i)]) < kLoud) continue;
    const std::int16_t *block = samples_.data() + i;
    Onset::Kind kind = Onset::Silent;
    if (ShareAt(block, kBlock, MarkerHz(sentence)) > 0.5)
      kind = Onset::Start;
    else if (ShareAt(block, kBlock, BodyHz(sentence)) > 0.5)
      kind = Onset::StartLost;
    if (kind == Onset::Silent) {
      i += kBlock / 4;  // another sentence's sound, or a click: look further on
      continue;
    }
    double lostMs = 0;
    if (kind == Onset::Start) {
      // The block may begin a little before the marker, on the tone past
      // the previous sentence's end: the marker's own first sound, then
      // where the body takes over from it.
      const std::int16_t *x = samples_.data();
      const auto near = [&](std::int64_t j, double hz, double within) {
        return std::abs(PitchOf(x, j, j + kStep).hz - hz) < within;
      };
      constexpr int kMs = kRate / 1000;
      const std::int64_t first = i;
      while (i < first + kBlock / 2 && !near(i, MarkerHz(sentence), 150)) i += kMs;
      const std::int64_t limit = std::min(i + static_cast<std::int64_t>(kMarkerSeconds * kRate) + kBlock,
                                          static_cast<std::int64_t>(samples_.size()) - kStep);
      std::int64_t body = i;
      while (body < limit && !near(body, BodyHz(sentence), 0.15 * BodyHz(sentence))) body += kMs;
      lostMs = std::max(0.0, (kMarkerSeconds - static_cast<double>(body - i) / kRate) * 1000);
    }
    return {kind, std::chrono::duration<double, std::milli>(TimeOf(i) - from).count(), i, lostMs};
  }
  return {};
}

Ending SinkListener::EndHeard(const Onset &onset, Clock::time_point until, int sentence, const Span &span) const {
  if (onset.kind != Onset::Start || onset.at < 0) return {};
  std::lock_guard lock(mutex_);
  const std::int16_t *x = samples_.data();
  const std::int64_t last = std::min(IndexAt(until), static_cast<std::int64_t>(samples_.size()) - kBlock);
  const auto share = [&](std::int64_t i, double hz) { return ShareAt(x + i, kBlock, hz) > 0.5; };
  const auto lastLoud = [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = to - 1; i >= from; --i)
      if (std::abs(x[i]) >= kLoud) return i;
    return from;
  };
  bool left = false;                            // past the marker heard first
  std::int64_t previous = -1;                   // the last step with sound, and what it held
  enum { None, Sweep, Past } previousTone = None;
  std::int64_t soundEnd = onset.at;             // the last sound of the marker and body
  std::int64_t sweepFrom = -1, sweepEnd = -1;   // the last run of the sweep heard
  std::int64_t pastFrom = -1, pastEnd = -1;     // the tone past the end
  for (std::int64_t i = onset.at; i < last; i += kStep) {
    if (std::none_of(x + i, x + i + kStep, [](std::int16_t v) { return std::abs(v) >= kLoud; })) continue;
    const std::int64_t loudEnd = lastLoud(i, i + kStep) + 1;
    if (share(i, MarkerHz(sentence))) {
      if (left) break;  // the next reading of the sentence begins
      soundEnd = loudEnd;
      continue;
    }
    if (share(i, MarkerHz(sentence + 1)) || share(i, BodyHz(sentence + 1))) return {Ending::IntoNext, 0};
    left = true;
    if (share(i, BodyHz(sentence))) {
      if (sweepEnd >= 0 || pastEnd >= 0) break;  // a next reading whose start was lost
      soundEnd = loudEnd;
      continue;
    }
    const double hz = PitchOf(x, i, i + kStep).hz;
    const bool follows = previous == i - kStep;
    if (hz > kSweepFromHz - 150 && hz < kSweepToHz + 150) {
      if (!follows || previousTone != Sweep) sweepFrom = i;
      sweepEnd = loudEnd;
      previousTone = Sweep;
    } else if (hz > kSweepToHz + 150 && hz < kPastEndHz + 250 && follows && previousTone != None) {
      // Past the end only straight on from the sweep: the same tone after a
      // silence is the lead-in of a next reading started a little early.
      if (pastFrom < 0) pastFrom = i;
      pastEnd = loudEnd;
      previousTone = Past;
    } else {
      previousTone = None;
    }
    previous = i;
  }
  const double length = span.end - span.start;
  if (pastEnd >= 0) {
    const std::int64_t end = sweepEnd >= 0 ? sweepEnd : pastFrom;
    return {Ending::Heard, static_cast<double>(pastEnd - end) * 1000.0 / kRate};
  }
  if (sweepEnd >= 0) {
    // The sweep's pitch over its last 20 ms heard tells where in the media
    // the sound stopped.
    const std::int64_t from = std::max(sweepFrom, sweepEnd - kBlock);
    const Pitch p = PitchOf(x, from, sweepEnd);
    if (p.hz > 0) {
      const double beforeEnd = (kSweepToHz - p.hz) / kSweepRate;  // where the pitch was measured
      const double onFrom = (static_cast<double>(sweepEnd) - p.at) / kRate;
      return {Ending::Heard, (onFrom - beforeEnd) * 1000.0};
    }
  }
  // Stopped before the sweep: as long as it sounded.
  return {Ending::Heard, (static_cast<double>(soundEnd - onset.at) / kRate - length) * 1000.0};
}

double SinkListener::SoundedMs(Clock::time_point from, Clock::time_point until) const {
  std::lock_guard lock(mutex_);
  const auto begin = samples_.begin() + IndexAt(from), end = samples_.begin() + IndexAt(until);
  int loudest = 0;
  for (auto it = begin; it < end; ++it) loudest = std::max(loudest, std::abs(static_cast<int>(*it)));
  if (loudest == 0) return 0;
  const auto sound = [&](std::int16_t v) { return std::abs(static_cast<int>(v)) * 100 > loudest; };
  const auto first = std::find_if(begin, end, sound);
  const auto last = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first), sound);
  return static_cast<double>(last.base() - first) * 1000.0 / kRate;
}

int SinkListener::SoundsHeard(Clock::time_point from, Clock::time_point until, double gapMs) const {
  std::lock_guard lock(mutex_);
  const std::int64_t gap = static_cast<std::int64_t>(gapMs * kRate / 1000);
  const std::int64_t last = IndexAt(until);
  int sounds = 0;
  std::int64_t lastLoud = -gap - 1;
  for (std::int64_t i = IndexAt(from); i < last; ++i) {
    if (std::abs(samples_[static_cast<std::size_t>(i)]) < kLoud) continue;
    if (i - lastLoud > gap) ++sounds;
    lastLoud = i;
  }
  return sounds;
}

Spread SpreadOf(std::vector<double> ms, double limitMs) {
  Spread s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) {
    return ms[static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size())) - 1)];
  };
  s.min = ms.front();
  s.median = at(0.5);
  s.p95 = at(0.95);
  s.max = ms.back();
  s.over = static_cast<int>(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > limitMs; }));
  return s;
}

}  // namespace heard
