#pragma once
// A full library, for measuring the program's start on the largest library a
// learner can have: every lesson of the 45 built-in courses present, each of
// 200 sentences, the course lists and results files of every course and of
// the notebook course, a dictionary of 100,000 entries, and a settings file
// that opens the same lesson as the sample library's (with 200 sentences
// here).
//
// Every lesson file holds the same document. The first one is written and
// the others are hard links to it (copies where the file system has none),
// so the lessons take the room of one; the dictionary and the one media file
// make most of the library's 16 MB. Only the opened lesson gets a media
// file: the start opens no other.
#include <cstdint>

#include "platform/str.h"
#include "sample_library.h"

namespace sample {

inline constexpr int kFullLessonSentences = 200;
inline constexpr int kFullDictionaryEntries = 100'000;

// A lesson text of `sentences` records made from the sample texts in turn,
// timed one after the other from the start of the media file.
platform::Str FullLessonText(int sentences);

// A dictionary text of `entries` entries, "$" head word "[" phonetic "]"
// meaning each, closed by a last "$": the head words of the sample texts
// first, then made-up words (all different) with a few kinds of meaning.
platform::Str DictionaryText(int entries);

struct FullCounts {
  int lessons = 0;       // lesson files, links included
  int mediaFiles = 0;
  int dictionaryEntries = 0;
};

// Writes the full library into the program folder (platform::sys::AppPath()).
// The opened lesson's media file is made by `maker` as silence of the
// lesson's length (none without a maker; the first lesson of a video course
// opens without a notice then).
FullCounts WriteFullLibrary(MediaMaker* maker);

// Reads the library back through the program's readers and throws
// std::runtime_error naming the first thing that is wrong: a course list
// whose titles are not its course's lesson count, a missing lesson file, the
// opened lesson not reading as 200 well-formed records, a dictionary with the
// wrong number of entries or an entry the look-up could not split, or a
// settings file that does not name that lesson.
void VerifyFullLibrary();

}  // namespace sample
