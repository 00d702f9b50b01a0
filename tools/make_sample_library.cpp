// make_sample_library <program folder>
//
// Fills a program folder with a small library made here: the course lists of
// every built-in course and of the notebook course, and real lessons for one
// course of each media kind and one paragraph course, with speech from
// espeak-ng and .mp3/.wmv files from ffmpeg. Every file name comes from the
// lesson library's own rules, so the program finds exactly what is written.
//
// The course lists (the SETTING folder) are written last: their presence marks
// a finished library, and the set-up script only runs this tool when they are
// missing. Without espeak-ng or ffmpeg the lessons are still written, without
// media, and the program then reports the missing voice files itself.
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/media_path.h"
#include "media_tools.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sample_record.h"
#include "sample_texts.h"

namespace {

namespace fs = std::filesystem;
using platform::FromUtf8;
using platform::Str;
using platform::StrView;
using platform::ToUtf8;

constexpr double kLeadIn = 0.5;        // seconds of silence before the first sentence of a file
constexpr double kGap = 0.8;           // between two sentences
constexpr double kTail = 0.5;          // after the last one
constexpr double kSecondsPerWord = 0.4;  // sentence length when no speech can be made
constexpr int kNotebooks = 10;

// A scratch folder for the speech of one run, removed with everything in it.
class WorkFolder {
 public:
  WorkFolder() {
    std::string tmpl = (fs::temp_directory_path() / "sample-library-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = tmpl;
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// The real file of a program path, its folders made.
std::string PrepareFile(StrView programPath) {
  const std::string file = platform::sys::ResolvePath(programPath);
  platform::sys::native::MakeDirs(fs::path(file).parent_path().string());
  return file;
}

void WriteDataFile(StrView programPath, StrView text) {
  platform::sys::native::WriteFileAtomic(PrepareFile(programPath), platform::richtext::TextToDocument(text));
}

Str ReadDataFile(StrView programPath) {
  return platform::richtext::DocumentToText(
      platform::sys::native::ReadFileBytes(platform::sys::ResolvePath(programPath)));
}

void AppendSilence(sample::Pcm& pcm, double seconds) {
  pcm.samples.insert(pcm.samples.end(), static_cast<size_t>(seconds * pcm.rate), 0);
}

// Picture of a course's videos: a different generated pattern per media kind.
std::string PatternOf(lesson::MediaRule rule) {
  switch (rule) {
    case lesson::MediaRule::SeriesVideo: return "smptebars";
    case lesson::MediaRule::EvenLessonVideo: return "testsrc";
    default: return "testsrc2";
  }
}

std::string VoiceOf(const sample::Lesson& lesson, size_t sentence) {
  if (!lesson.dialogue) return "en-gb";
  return sentence % 2 == 0 ? "en-us" : "en-us+f3";
}

// One media file and the lessons it holds, in lesson order.
struct MediaPlan {
  Str path;
  std::vector<const sample::Lesson*> lessons;
};

struct Counts {
  int lessons = 0;
  int sentences = 0;
  int mediaFiles = 0;
};

void WriteCourse(const sample::Course& course, bool withMedia, const WorkFolder& work, Counts& counts) {
  const lesson::Book& book = lesson::BuiltInBooks()[static_cast<size_t>(course.row - 1)];
  std::vector<MediaPlan> plans;
  for (const sample::Lesson& l : course.lessons) {
    const auto path = lesson::LessonMediaPath(book.name, l.number);
    if (!path) throw std::logic_error("a sample lesson outside its course's media files");
    if (plans.empty() || plans.back().path != *path) plans.push_back({*path, {}});
    plans.back().lessons.push_back(&l);
  }

  for (const MediaPlan& plan : plans) {
    sample::Pcm sound;  // the whole file; its times are the records' times
    double clock = kLeadIn;
    for (const sample::Lesson* l : plan.lessons) {
      Str text = u"*";
      for (size_t i = 0; i < l->sentences.size(); ++i) {
        const sample::MarkedSentence marked = sample::MarkSentence(l->sentences[i].english);
        double start = clock, end = 0;
        if (withMedia) {
          sample::Pcm speech = sample::Speak(marked.spoken, VoiceOf(*l, i), work / "sentence.wav");
          sample::TrimSilence(speech);
          if (sound.rate == 0) {
            sound.rate = speech.rate;
            AppendSilence(sound, kLeadIn);
          }
          if (speech.rate != sound.rate) throw std::runtime_error("espeak-ng changed its sample rate");
          start = sound.Seconds();
          sound.samples.insert(sound.samples.end(), speech.samples.begin(), speech.samples.end());
          end = sound.Seconds();
          AppendSilence(sound, kGap);
        } else {
          const auto words = static_cast<double>(platform::rt::Split(FromUtf8(marked.spoken)).size());
          end = start + words * kSecondsPerWord;
          clock = end + kGap;
        }
        text += sample::SentenceRecord(marked, l->sentences[i].chinese, start, end) + u"*";
        ++counts.sentences;
      }
      WriteDataFile(lesson::LessonFilePath(book.name, l->number), text);
      ++counts.lessons;
    }
    if (!withMedia) continue;

    AppendSilence(sound, kTail);
    const std::string wav = work / "lesson.wav";
    sample::WriteWav(wav, sound);
    const std::string file = PrepareFile(plan.path);
    const std::string part = file + ".part";  // a broken run never leaves a half-made media file
    if (file.ends_with(".wmv") || file.ends_with(".WMV"))
      sample::EncodeWmv(wav, PatternOf(book.media), part);
    else
      sample::EncodeMp3(wav, part);
    fs::rename(part, file);
    ++counts.mediaFiles;
  }
}

Str LessonTitle(int n, const std::string& name) {
  Str title = u"第" + platform::rt::CStr(n) + u"课";
  if (!name.empty()) title += u" " + FromUtf8(name);
  return title;
}

void WriteCourseLists() {
  std::map<int, std::map<int, std::string>> sampleTitles;  // row -> lesson -> title
  for (const sample::Course& c : sample::SampleCourses())
    for (const sample::Lesson& l : c.lessons) sampleTitles[c.row][l.number] = l.title;

  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    std::vector<Str> titles;
    for (int n = 1; n <= book.lessons; ++n) {
      const auto row = sampleTitles.find(book.row);
      const bool made = row != sampleTitles.end() && row->second.contains(n);
      titles.push_back(LessonTitle(n, made ? row->second.at(n) : std::string()));
    }
    WriteDataFile(lesson::CourseListPath(book.name), lesson::CourseListText(titles));
  }
  std::vector<Str> notebooks;
  for (int n = 1; n <= kNotebooks; ++n) notebooks.push_back(u"笔记本" + platform::rt::CStr(n));
  WriteDataFile(lesson::CourseListPath(lesson::kNotebookCourse), lesson::CourseListText(notebooks));
}

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("the written library is wrong: " + what);
}

// Reads back what was written, through the same rules the program uses.
void Verify(bool withMedia) {
  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    const auto titles = lesson::CourseListTitles(ReadDataFile(lesson::CourseListPath(book.name)));
    Check(static_cast<int>(titles.size()) == book.lessons, "course list of " + ToUtf8(book.name));
  }
  Check(lesson::CourseListTitles(ReadDataFile(lesson::CourseListPath(lesson::kNotebookCourse))).size() == kNotebooks,
        "notebook course list");

  for (const sample::Course& c : sample::SampleCourses()) {
    const lesson::Book& book = lesson::BuiltInBooks()[static_cast<size_t>(c.row - 1)];
    for (const sample::Lesson& l : c.lessons) {
      const std::string where = ToUtf8(book.name) + " lesson " + std::to_string(l.number);
      const Str text = ReadDataFile(lesson::LessonFilePath(book.name, l.number));
      Check(text.size() > 2 && text.front() == u'*' && text.back() == u'*', where + ": not closed by \"*\"");
      const auto records = platform::rt::Split(StrView(text).substr(1, text.size() - 2), u"*");
      Check(records.size() == l.sentences.size(), where + ": sentence count");
      double previousEnd = 0;
      for (const Str& record : records) {
        const auto fields = platform::rt::Split(record, u"#");
        Check(fields.size() >= 7 && fields[0].front() == u'^' && fields[0].back() == u'^', where + ": record form");
        const double start = platform::rt::Val(fields[2]);
        const double end = platform::rt::Val(fields[3]);
        Check(start >= previousEnd && end > start, where + ": sentence times");
        previousEnd = end;
      }
      if (withMedia)
        Check(platform::sys::FileExists(*lesson::LessonMediaPath(book.name, l.number)), where + ": media file");
    }
  }
}

bool HaveProgram(const std::string& name, const std::string& versionFlag) {
  return sample::RunProgram({name, versionFlag});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample_library <program folder>\n";
    return 2;
  }
  try {
    fs::path dest = fs::absolute(argv[1]).lexically_normal();
    if (!dest.has_filename()) dest = dest.parent_path();  // "folder/" names the folder itself
    fs::create_directories(dest);
    platform::sys::SetAppPath(FromUtf8(dest.string()));

    const bool withMedia = HaveProgram("espeak-ng", "--version") && HaveProgram("ffmpeg", "-version");
    if (!withMedia)
      std::cerr << "make_sample_library: espeak-ng or ffmpeg is missing; the lessons are written without media\n";

    WorkFolder work;
    Counts counts;
    for (const sample::Course& course : sample::SampleCourses()) WriteCourse(course, withMedia, work, counts);
    WriteCourseLists();
    Verify(withMedia);
    std::cout << "sample library in " << dest.string() << ": " << lesson::kBookCount + 1 << " course lists, "
              << counts.lessons << " lessons, " << counts.sentences << " sentences, " << counts.mediaFiles
              << " media files\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "make_sample_library: " << e.what() << "\n";
    return 1;
  }
}
