#include "onset_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "lesson/media_path.h"
#include "media_tools.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "sample_texts.h"

namespace onset {

using heard::Clock;

ToneLesson MakeToneLesson(const std::string &scratch, MediaKind kind) {
  const lesson::MediaRule rule =
      kind == MediaKind::Video ? lesson::MediaRule::LessonVideo : lesson::MediaRule::LessonAudio;
  for (const sample::Course &c : sample::SampleCourses()) {
    const lesson::Book &book = lesson::BuiltInBooks()[static_cast<std::size_t>(c.row - 1)];
    if (book.media != rule || c.lessons.empty()) continue;
    ToneLesson out;
    out.book = platform::Str(book.name);
    out.lesson = c.lessons.front().number;
    out.node = book.node + out.lesson;
    const auto media = lesson::LessonMediaPath(out.book, out.lesson);
    if (!media || !platform::sys::FileExists(*media)) throw std::runtime_error("the tone lesson has no media");
    const platform::Str text = lesson::NormaliseLessonText(
        platform::richtext::DocumentToText(platform::sys::ReadFileBytes(lesson::LessonFilePath(out.book, out.lesson))));
    double last = 0;
    for (platform::StrView record : lesson::LessonRecords(text)) {
      out.spans.push_back(
          {platform::rt::Val(lesson::RecordField(record, 3)), platform::rt::Val(lesson::RecordField(record, 4))});
      last = std::max(last, out.spans.back().end);
    }
    const std::string wav = (std::filesystem::path(scratch) / "coded-tones.wav").string();
    heard::WriteCodedTones(wav, out.spans, last + 1);
    const std::string target = platform::sys::ResolvePath(*media);
    const std::string extension = std::filesystem::path(target).extension().string();
    if (extension == ".wav")
      std::filesystem::copy_file(wav, target, std::filesystem::copy_options::overwrite_existing);
    else if (kind == MediaKind::Video)
      sample::EncodeWmv(wav, {}, scratch, target);
    else
      sample::EncodeMp3(wav, target);
    return out;
  }
  throw std::runtime_error(kind == MediaKind::Video ? "the sample library has no video lesson"
                                                    : "the sample library has no audio lesson");
}

Figures PressRead(app::MainWindow &w, const ToneLesson &lesson, heard::SinkListener &ear, int presses, int readings,
                  const Limits &limits, const std::function<void(int)> &pump, const std::function<bool()> &told) {
  w.SenReadCount = 0;  // nothing reads on arrival at a sentence
  w.PlayMode = 0;      // nor moves on by itself
  w.LessonNodeIndex = lesson.node;
  w.lessons.GetNodeLesson();
  w.SavedSenIndex = 1;
  w.lessons.OpenLesson();
  pump(500);
  w.repeat.IntervalMenuPick(2,
                            0);  // "无间隔": the shortest pause between readings

  // Each start of a reading: the press, and the follow-up timer's repeats.
  std::vector<Heard> starts;
  std::vector<Clock::time_point> at;
  auto previous = w.repeat.Timer3.on().Timer;
  w.repeat.Timer3.on().Timer = [&, previous](int i) {
    if (w.CurrentReadCount < w.SenReadCount) {
      starts.push_back({w.CurrentSenIndex - 1, true, {}, false});
      at.push_back(Clock::now());
    }
    previous(i);
  };

  Figures f;
  for (int p = 0; p < presses; ++p) {
    const std::size_t first = starts.size();
    w.SenReadCount = readings;
    starts.push_back({w.CurrentSenIndex - 1, false, {}, false});
    at.push_back(Clock::now());
    w.reading.SenPlayCommand.RaiseClick();
    // Until the series has ended, or the program has said it cannot play.
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(30);
    bool wasTold = false;
    while (Clock::now() < giveUp) {
      pump(5);
      if (told()) {
        wasTold = true;
        break;
      }
      if (w.CurrentReadCount >= readings && !w.repeat.ReadTimer.Enabled() && !w.repeat.Timer3.Enabled()) break;
    }
    w.repeat.ReadTimer.setEnabled(false);
    w.engine.VoicePause();
    pump(300);  // the last sound reaches the sink, then silence
    const Clock::time_point end = Clock::now();
    ear.HeardUpTo(end);
    for (std::size_t i = first; i < starts.size(); ++i) {
      Heard &h = starts[i];
      h.onset = ear.FirstHeard(at[i], i + 1 < starts.size() ? at[i + 1] : end, h.sentence);
      h.told = wasTold && i + 1 == starts.size();
      const char *what = h.repeat ? "repeat" : "press";
      char line[160];
      if (h.onset.kind == heard::Onset::Start) {
        (h.repeat ? f.repeat : f.press).push_back(h.onset.afterMs);
        f.missed.push_back(h.onset.lostMs);
        if (h.onset.lostMs > limits.missedMs) {
          ++f.clipped;
          std::snprintf(line, sizeof line, "%s %d, sentence %d: its first %.0f ms not heard", what, p + 1,
                        h.sentence + 1, h.onset.lostMs);
          f.faults.push_back(line);
        }
        // Its sound until the next reading's start, or the silence after the series.
        const heard::Ending ending =
            ear.EndHeard(h.onset, end, h.sentence, lesson.spans[static_cast<std::size_t>(h.sentence)]);
        if (ending.kind == heard::Ending::IntoNext) {
          ++f.intoNext;
          std::snprintf(line, sizeof line, "%s %d, sentence %d: the next sentence heard in it", what, p + 1,
                        h.sentence + 1);
          f.faults.push_back(line);
        } else if (ending.kind == heard::Ending::Heard) {
          f.end.push_back(ending.ms);
          if (ending.ms < -limits.shortMs) {
            ++f.cut;
            std::snprintf(line, sizeof line, "%s %d, sentence %d: cut short, its sound ended %.0f ms before its end",
                          what, p + 1, h.sentence + 1, -ending.ms);
            f.faults.push_back(line);
          }
        }
      } else if (h.told) {
        ++f.told;
      } else {
        if (h.onset.kind == heard::Onset::Silent) {
          ++f.silent;
          std::snprintf(line, sizeof line, "%s %d, sentence %d: nothing of it heard", what, p + 1, h.sentence + 1);
        } else {
          ++f.lost;
          std::snprintf(line, sizeof line, "%s %d, sentence %d: its start lost, first heard %.0f ms after", what, p + 1,
                        h.sentence + 1, h.onset.afterMs);
        }
        f.faults.push_back(line);
      }
    }
    // The next sentence, or the first after the last.
    w.SenReadCount = 0;
    if (w.CurrentSenIndex < static_cast<int>(lesson.spans.size()))
      w.lessons.SenNextCommand_Click();
    else
      w.lessons.SenFrist();
    pump(50);
  }
  w.repeat.Timer3.on().Timer = previous;
  return f;
}

std::string Describe(const Figures &f, const Limits &limits) {
  std::string out;
  char line[240];
  for (const auto &[what, ms] :
       {std::pair{"from the press", &f.press}, std::pair{"from a repeat's start", &f.repeat}}) {
    const heard::Spread s = heard::SpreadOf(*ms, limits.startMs);
    std::snprintf(line, sizeof line,
                  "  start %-22s %3zu heard: median %5.0f ms, p95 %5.0f ms, max "
                  "%5.0f ms, %d over %.0f ms\n",
                  what, ms->size(), s.median, s.p95, s.max, s.over, limits.startMs);
    out += line;
  }
  const heard::Spread m = heard::SpreadOf(f.missed, limits.missedMs);
  std::snprintf(line, sizeof line,
                "  beginning not heard          %3zu heard: median %5.0f ms, p95 %5.0f ms, max "
                "%5.0f ms, %d over %.0f ms\n",
                f.missed.size(), m.median, m.p95, m.max, m.over, limits.missedMs);
  out += line;
  const heard::Spread e = heard::SpreadOf(f.end, 0);
  std::snprintf(line, sizeof line,
                "  end, past the sentence's end %3zu heard: median %5.0f ms, p95 %5.0f ms, max "
                "%5.0f ms, shortest %5.0f ms;\n"
                "    %d cut over %.0f ms short, %d into the next sentence\n",
                f.end.size(), e.median, e.p95, e.max, e.min, f.cut, limits.shortMs, f.intoNext);
  out += line;
  std::snprintf(line, sizeof line, "  silent %d, start lost %d, told it could not play %d\n", f.silent, f.lost, f.told);
  out += line;
  for (const std::string &fault : f.faults) out += "    " + fault + "\n";
  return out;
}

}  // namespace onset
