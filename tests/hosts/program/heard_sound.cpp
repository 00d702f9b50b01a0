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
// A sample this loud is sound; the tones are written at about -8 dBFS.
constexpr int kLoud = 1500;
constexpr double kToneAmplitude = 0.4;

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
    const std::int64_t begin = at(spans[k].start);
    const std::int64_t marker = at(spans[k].start + kMarkerSeconds);
    const std::int64_t end = std::max(marker, at(spans[k].end - kQuietTailSeconds));
    for (std::int64_t i = begin; i < end; ++i) {
      const double hz = i < marker ? MarkerHz(sentence) : BodyHz(sentence);
      // Phase from the sentence's start; a 2 ms ramp at each end keeps clicks
      // (sound of every frequency) out of the silence around it.
      const double t = static_cast<double>(i - begin) / kRate;
      const double ramp = std::min({1.0, t / 0.002, static_cast<double>(end - i) / kRate / 0.002});
      pcm.samples[static_cast<std::size_t>(i)] =
          static_cast<std::int16_t>(32767 * kToneAmplitude * ramp * std::sin(2 * std::numbers::pi * hz * t));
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
    return {kind, std::chrono::duration<double, std::milli>(TimeOf(i) - from).count()};
  }
  return {};
}

Spread SpreadOf(std::vector<double> ms, double limitMs) {
  Spread s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) {
    return ms[static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size())) - 1)];
  };
  s.median = at(0.5);
  s.p95 = at(0.95);
  s.max = ms.back();
  s.over = static_cast<int>(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > limitMs; }));
  return s;
}

}  // namespace heard
