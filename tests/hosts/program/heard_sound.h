#pragma once
// What a learner hears, taken from the PulseAudio null sink's monitor rather
// than from an engine's own reports: an engine may say it plays while the
// sink gets silence, start a sentence seconds after its press, or stop it
// before its last word.
//
// A coded-tone lesson makes each sentence's start and end audible and tells
// the sentences apart: from its start time each sentence sounds a short
// marker tone of its own, then a body tone of its own, and over its last
// fifth of a second a rising sweep, whose pitch tells how far into that last
// stretch the sound got; past its end time a tone of its own fills the gap
// up to the next sentence. The first marker heard after a press is the
// sentence's start (a body tone heard first means its start was lost); where
// the sweep stops, or how long the tone past the end sounds, is its end.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace heard {

using Clock = std::chrono::steady_clock;

// One sentence of a lesson, in seconds of its media.
struct Span {
  double start = 0, end = 0;
};

inline constexpr double kMarkerSeconds = 0.15;  // the start's own tone
inline constexpr double kSweepSeconds = 0.2;    // the rising sweep before each end
inline constexpr double kSweepFromHz = 4200;
inline constexpr double kSweepToHz = 6200;
inline constexpr double kPastEndHz = 7500;  // from a sentence's end to the next start
inline constexpr double kPastEndSeconds = 0.5;  // after the last sentence

double MarkerHz(int sentence);
double BodyHz(int sentence);

// Writes the coded tones of `spans` (sentence 0 first) as a mono 16-bit WAV
// of `seconds`, silent before the first sentence.
void WriteCodedTones(const std::string &wavPath, const std::vector<Span> &spans, double seconds);

// What was heard first after a moment.
struct Onset {
  enum Kind { Silent, Start, StartLost } kind = Silent;
  double afterMs = 0;     // from the moment to the first sound of the sentence
  std::int64_t at = -1;   // that sound's first sample on the monitor
  double lostMs = 0;      // of the marker's beginning, not heard (a Start)
};

// Where a reading's sound ended, against its sentence's end time.
struct Ending {
  enum Kind {
    Unjudged,  // its start was not heard
    Heard,     // it ended `ms` past the end (or short of it, when negative)
    IntoNext,  // the next sentence sounded in it
  } kind = Unjudged;
  double ms = 0;
};

// Records the monitor of the sink with `parec` from its construction on,
// keeping every sample with the time it reached this process.
class SinkListener {
 public:
  explicit SinkListener(const std::string &source = "tawei_null.monitor");
  ~SinkListener();
  SinkListener(const SinkListener &) = delete;
  SinkListener &operator=(const SinkListener &) = delete;

  // True once the recorder runs and delivers samples.
  bool Listening() const { return received_.load() > 0; }
  // The first sound of sentence `sentence` heard from `from` on, looked for
  // until `until`. Sound of any other sentence is passed over.
  Onset FirstHeard(Clock::time_point from, Clock::time_point until, int sentence) const;
  // How the reading of `sentence` (its media times `span`) whose start was
  // heard at `onset` ended: its sound followed until the next start of a
  // reading or `until`, whichever comes first.
  Ending EndHeard(const Onset &onset, Clock::time_point until, int sentence, const Span &span) const;
  // For any sound (speech too): how long it sounded from `from` to `until`,
  // from its first to its last sample louder than a hundredth of the
  // loudest, in milliseconds; 0 for silence.
  double SoundedMs(Clock::time_point from, Clock::time_point until) const;
  // How many separate sounds were heard from `from` to `until`: runs of
  // samples loud enough to count as sound, told apart by at least `gapMs`
  // of quiet.
  int SoundsHeard(Clock::time_point from, Clock::time_point until, double gapMs) const;
  // Waits (without an event loop) until the samples up to `t` have arrived.
  bool HeardUpTo(Clock::time_point t) const;

 private:
  void Read();
  // Index of the first sample heard at or after `t`.
  std::int64_t IndexAt(Clock::time_point t) const;
  Clock::time_point TimeOf(std::int64_t index) const;

  struct Chunk {
    std::int64_t endIndex;  // samples received once this chunk had arrived
    Clock::time_point arrived;
  };
  int fd_ = -1;
  int pid_ = -1;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> received_{0};
  mutable std::mutex mutex_;
  std::vector<std::int16_t> samples_;
  std::vector<Chunk> chunks_;
};

// Smallest, median, 95th percentile and largest of `ms`, and how many
// exceed `limitMs`.
struct Spread {
  double min = 0, median = 0, p95 = 0, max = 0;
  int over = 0;
};
Spread SpreadOf(std::vector<double> ms, double limitMs);

}  // namespace heard
