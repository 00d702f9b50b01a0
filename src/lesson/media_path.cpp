#include "lesson/media_path.h"

#include "platform/runtime/numbers.h"
#include "platform/system/program_folder.h"

namespace lesson {
namespace {

constexpr int kFirstAudioOnlyLesson = 297;  // EvenLessonVideo: every lesson from here on is audio

// The lesson number of a source tag: the program writes it in plain decimal
// digits. Anything else (a hand-edited or damaged notebook) names no file
// rather than some unrelated one.
std::optional<std::int64_t> TagLessonValue(StrView text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  std::int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The file name for a lesson whose number has the value `n` and is written
// as `written`.
std::optional<Str> MediaName(StrView course, std::int64_t n, StrView written) {
  if (n < 1) return std::nullopt;
  switch (MediaRuleOf(course)) {
    case MediaRule::LessonAudio:
      return Str(written) + u".mp3";
    case MediaRule::LessonVideo:
      return Str(written) + u".wmv";
    case MediaRule::SeriesVideo:
      return platform::rt::CStr((n + 2) / 3) + u".wmv";
    case MediaRule::EvenLessonVideo:
      return Str(written) + (n % 2 == 0 && n < kFirstAudioOnlyLesson ? u".wmv" : u".mp3");
    case MediaRule::GroupedAudio:
      if (const auto group = MediaGroupOf(course, n)) return platform::rt::CStr(*group) + u".mp3";
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Str> InFolder(StrView course, std::optional<Str> name) {
  if (!name) return std::nullopt;
  return MediaFolder(course) + *name;
}

std::optional<Str> TestPath(StrView course, std::optional<Str> lessonPath) {
  if (MediaRuleOf(course) == MediaRule::GroupedAudio) return MediaFolder(course) + u"2.mp3";
  return lessonPath;
}

}  // namespace

Str MediaFolder(StrView course) {
  return platform::sys::AppPath() + u"\\Sound\\" + Str(course) + u"\\";
}

std::optional<Str> LessonMediaPath(StrView course, std::int64_t lesson) {
  return InFolder(course, MediaName(course, lesson, platform::rt::CStr(lesson)));
}

std::optional<Str> LessonMediaPath(StrView course, StrView lessonText) {
  const auto value = TagLessonValue(lessonText);
  if (!value) return std::nullopt;
  return InFolder(course, MediaName(course, *value, lessonText));
}

std::optional<int> MediaGroupOf(StrView course, std::int64_t lesson) {
  const Book* book = FindBook(course);
  if (book == nullptr || book->media != MediaRule::GroupedAudio || lesson < 1) return std::nullopt;
  for (size_t k = 0; k < book->groupEnds.size(); ++k) {
    if (lesson <= book->groupEnds[k]) return static_cast<int>(k + 1);
  }
  return std::nullopt;
}

std::optional<Str> InstalledTestPath(StrView course, std::int64_t lesson) {
  return TestPath(course, LessonMediaPath(course, lesson));
}

std::optional<Str> InstalledTestPath(StrView course, StrView lessonText) {
  return TestPath(course, LessonMediaPath(course, lessonText));
}

bool NoticeWhenMediaMissing(StrView course, std::int64_t lesson, MediaStep step) {
  switch (MediaRuleOf(course)) {
    case MediaRule::LessonAudio:
      return true;
    case MediaRule::LessonVideo:
    case MediaRule::SeriesVideo:
      return lesson > 1;
    case MediaRule::EvenLessonVideo:
      // Opening the course's first lesson stays silent for both kinds; a
      // notebook sentence from an audio lesson is always reported.
      if (step == MediaStep::NoteSource && !IsVideoLesson(course, lesson)) return true;
      return lesson > 1;
    case MediaRule::GroupedAudio:
      return lesson > 3;
  }
  return true;
}

}  // namespace lesson
