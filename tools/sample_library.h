#pragma once
// The sample library: what make_sample_library writes into a program folder,
// and the check that reads it back through the program's own readers.
//
// The speech and the media files come from a MediaMaker, so that the whole
// library can also be made and checked quickly with made-up sound.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lesson/book_table.h"
#include "media_tools.h"
#include "platform/str.h"

namespace sample {

class MediaMaker {
 public:
  virtual ~MediaMaker() = default;
  // One sentence read aloud by `voice`.
  virtual Pcm Speak(const std::string& text, const std::string& voice) = 0;
  // Writes the media file `file` (a real path) holding `sound`, with a
  // picture when the course's rule names a video: each sentence's text on a
  // plain background while it is spoken.
  virtual void Encode(const Pcm& sound, lesson::MediaRule rule, const std::vector<Caption>& captions,
                      const std::string& file) = 0;
  // The playing time of a file it made, read from the file itself.
  virtual double Seconds(const std::string& file) = 0;
  // Each text spoken on its own: words, or espeak-ng phoneme names when
  // `phonemes`. One Speak a text unless a maker knows a quicker way.
  virtual std::vector<Pcm> SpeakEach(const std::vector<std::string>& texts, const std::string& voice, bool phonemes);
  // Short sounds into .mp3 files (real paths); a maker without an encoder
  // writes them as they are.
  virtual void EncodeSounds(const std::vector<std::pair<Pcm, std::string>>& sounds);
  // The pictures the screens show, into the real folder `folder`; a maker
  // without an image encoder writes none.
  virtual void WritePictures(const std::string& folder) {}
  virtual bool WritesPictures() const { return false; }
};

// espeak-ng for the speech, ffmpeg for .mp3 and .wmv, ffprobe for lengths;
// nullptr when one of them is missing. `scratch` is a folder for its
// working files.
std::unique_ptr<MediaMaker> ToolMediaMaker(const std::string& scratch);

struct Counts {
  int lessons = 0;
  int sentences = 0;
  int mediaFiles = 0;
};

// Writes the library into the program folder (platform::sys::AppPath()): the
// lessons of the sample courses with their media (none without a maker),
// a results file for each of those courses and for the notebook course, and
// last the course lists of every course.
Counts WriteSampleLibrary(MediaMaker* maker);

// The lesson a fresh program folder opens: the first lesson of the first
// sample course.
lesson::NodeLesson StartLesson();
// The settings file of a fresh program folder: a first-time learner's
// defaults, opening StartLesson().
void WriteDefaultSettings();

// The real file of a program path, its folders made.
std::string PrepareFile(platform::StrView programPath);
// The real folder of a program path, made when missing.
std::string PrepareFolder(platform::StrView programPath);
// Writes `text` as a data file of the program (a rich-text document).
void WriteDataFile(platform::StrView programPath, platform::StrView text);
// The titles of the notebook course's list.
std::vector<platform::Str> NotebookTitles();
// A results file lists each lesson of its course by its title, marked "☆"
// until the learner finishes it.
platform::Str NewResultsText(const std::vector<platform::Str>& titles);

// Reads the library back and throws std::runtime_error naming the first
// thing that is wrong: every course list holds its course's lesson count;
// every sample lesson reads as records of six fields whose word tokens,
// times and counts the program can use, its sentences in order; each results
// file lists every lesson of its course as not yet finished, by the course
// list's titles; and with a maker, every media file is there and every
// sentence lies inside the file's real playing time.
void VerifySampleLibrary(MediaMaker* maker);

// The word card's help page "\word.htm" (help_page.cpp), a page of our own.
const char* HelpPageHtml();
void WriteHelpPage();

}  // namespace sample
