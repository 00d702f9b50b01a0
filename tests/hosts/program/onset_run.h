#pragma once
// Presses of "朗读" on sentence study, each sentence read a given number of
// times, timed from the press (and from each repeat's start) to the first
// sound of that sentence on the sink's monitor (heard_sound.h), and each
// reading's sound followed to where it ended against the sentence's end, on
// the engine chosen now. Shared by the test of the real hosts and the
// benchmark.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "heard_sound.h"
#include "platform/str.h"

namespace app {
class MainWindow;
}

namespace onset {

enum class MediaKind { Audio, Video };

// The first sample lesson of a course with a media file of this kind for
// each lesson.
struct ToneLesson {
  platform::Str book;
  int lesson = 0;
  std::int64_t node = 0;  // its node in the course tree
  std::vector<heard::Span> spans;
};

// Writes coded tones (heard_sound.h) over the media of the first sample
// lesson of `kind`, at its sentences' times, encoded as the sample library
// encodes its media; `scratch` holds the working files. Throws when the
// lesson or its media is missing.
ToneLesson MakeToneLesson(const std::string &scratch, MediaKind kind);

// One start of a reading and what was heard after it.
struct Heard {
  int sentence = 0;  // 0-based
  bool repeat = false;
  heard::Onset onset;
  bool told = false;  // the program said it could not play
};

// What is a fault.
struct Limits {
  double startMs = 500;   // from a press or a repeat's start to the first sound
  double missedMs = 45;   // of a sentence's beginning not heard
  double shortMs = 30;    // of a sentence's end not heard
};

struct Figures {
  std::vector<double> press, repeat;  // ms to the sentence's first sound
  std::vector<double> missed;         // ms of the sentence's beginning not heard
  std::vector<double> end;            // ms from the sentence's end to its sound's (short of it: below 0)
  int silent = 0;                     // starts followed by nothing of their sentence, untold
  int lost = 0;                       // starts whose first sound was past the sentence's start
  int told = 0;                       // starts the program said it could not make
  int clipped = 0;                    // readings whose beginning was not heard, by more than the limit
  int cut = 0;                        // readings that ended short of their end by more than the limit
  int intoNext = 0;                   // readings in which the next sentence sounded
  std::vector<std::string> faults;    // one line for each fault
};

// Presses sentence study's read button `presses` times on `lesson` (opened
// here at its first sentence), each sentence read `readings` times with
// the shortest pause, moving on a sentence after each series. `pump` runs
// the event loop for some milliseconds; `told` answers whether the program
// has shown a message since the last call (and forgets it).
Figures PressRead(app::MainWindow &w, const ToneLesson &lesson, heard::SinkListener &ear, int presses, int readings,
                  const Limits &limits, const std::function<void(int)> &pump, const std::function<bool()> &told);

// Readable lines for a report.
std::string Describe(const Figures &f, const Limits &limits);

}  // namespace onset
