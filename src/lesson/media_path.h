#pragma once
// The media file of a lesson: "\Sound\<course>\<name>" under the program
// folder, the name chosen by the course's MediaRule. Some courses keep several
// lessons in one file; their sentence times are positions in the shared file.
#include <cstdint>
#include <optional>

#include "lesson/book_table.h"

namespace lesson {

// The program folder, then "\Sound\", the course and "\".
Str MediaFolder(StrView course);

// The full path of lesson n's media. A course that is no row follows
// LessonAudio. Nothing for a lesson below 1 or, in a grouped course, outside
// every group: such a lesson has no file, and the caller keeps the media it
// has open.
std::optional<Str> LessonMediaPath(StrView course, std::int64_t lesson);

// The same for a notebook sentence's source lesson as its tag spells it: the
// rules that write the lesson number write this text unchanged, the others
// use its value. A text that is not a number names no file.
std::optional<Str> LessonMediaPath(StrView course, StrView lessonText);

// The group file that holds lesson n of a grouped course (1-based), or
// nothing outside the groups and for other courses.
std::optional<int> MediaGroupOf(StrView course, std::int64_t lesson);

// Which step looks for the media: opening a lesson, or showing a notebook
// sentence whose source lesson is not the media already open.
enum class MediaStep { OpenLesson, NoteSource };

// The file whose absence means the course's media is not installed: the
// lesson's own file, except that a grouped course is tested on its second
// group file whatever the lesson.
std::optional<Str> InstalledTestPath(StrView course, std::int64_t lesson);
std::optional<Str> InstalledTestPath(StrView course, StrView lessonText);

// Whether a missing media file is worth a notice to the learner. The first
// lesson of a video course and the first three of a grouped course open
// without one; the lesson is usable either way, only without sound.
bool NoticeWhenMediaMissing(StrView course, std::int64_t lesson, MediaStep step);

}  // namespace lesson
