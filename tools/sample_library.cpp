/*
 * Writes the sample library into the program folder, then reads it back with the program's own
 * readers and throws at the first mismatch. Lessons are grouped by media file, so that the
 * sentence times in their records can be measured on one growing sound, or estimated from word
 * counts when there is no maker. The same marking and title helpers serve both the writing and the
 * check. The check must follow a finished write, and may be given a maker only if the write had
 * one.
 */
#include "sample_library.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/default_settings.h"
#include "app/settings_file.h"
#include "frame_pictures.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "lesson/media_path.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"
#include "icon_pictures.h"
#include "mini_pictures.h"
#include "scroll_pictures.h"
#include "sample_dictionary.h"
#include "sample_record.h"
#include "sample_sounds.h"
#include "words/dictionary_text.h"
#include "words/list_pictures.h"
#include "sample_texts.h"
#include "video_pictures.h"

namespace sample {
namespace {

namespace fs = std::filesystem;
using platform::FromUtf8;
using platform::Str;
using platform::StrView;
using platform::ToUtf8;

constexpr double kLeadIn = 0.5;        // seconds of silence before the first sentence of a file
constexpr double kGap = 0.8;           // between two sentences
constexpr double kTail = 0.5;          // after the last one
// With made-up times a sentence of three words lasts 1.2 seconds.
constexpr double kSecondsPerWord = 0.4;  // sentence length when no speech can be made
constexpr int kNotebooks = 10;

// The reverse of WriteDataFile: it decodes the rich-text document back to the plain text that was
// handed in.
Str ReadDataFile(StrView programPath) {
  return platform::richtext::DocumentToText(
      platform::sys::native::ReadFileBytes(platform::sys::ResolvePath(programPath)));
}

// The count of zero samples is cut to a whole number and depends on pcm.rate, so the rate must be
// set first: at rate 0 nothing is added.
void AppendSilence(Pcm& pcm, double seconds) {
  pcm.samples.insert(pcm.samples.end(), static_cast<size_t>(seconds * pcm.rate), 0);
}

// Picture of a course's videos: a different generated pattern per media kind.
bool IsVideoFile(const std::string& file) { return file.ends_with(".wmv") || file.ends_with(".WMV"); }

// In a dialogue the speakers take turns by sentence index: 0, 2, 4 get "en-us" and 1, 3, 5 get
// "en-us+f3". Other lessons keep one voice throughout.
std::string VoiceOf(const Lesson& lesson, size_t sentence) {
  if (!lesson.dialogue) return "en-gb";
  return sentence % 2 == 0 ? "en-us" : "en-us+f3";
}

// Course rows count from 1, so row 1 is the table's index 0. The row must be one of the table's,
// as it is not checked here.
const lesson::Book& BookOf(const Course& course) {
  return lesson::BuiltInBooks()[static_cast<size_t>(course.row - 1)];
}

// A sentence as its course's lesson files hold it.
MarkedSentence MarkInCourse(const Course& course, const Sentence& sentence) {
  MarkedSentence marked = MarkSentence(sentence.english);
  // WriteCourse and VerifySampleLibrary both get their sentences here, so a change to the spacing
  // reaches the files and the expected values together.
  if (BookOf(course).paragraphs) SpaceAfterClosingMark(marked);
  return marked;
}

// One media file and the lessons it holds, in lesson order.
struct MediaPlan {
  // A program path, which still has to go through ResolvePath or PrepareFile before a file is
  // opened.
  Str path;
  // These point into Course::lessons, so the course must outlive its plans.
  std::vector<const Lesson*> lessons;
};

// Starts a new plan whenever the path differs from that of the plan before. Only neighbours are
// compared, so lessons that share a file must stand next to each other in the course; otherwise
// the file would get two plans, and the second would replace the first's media.
std::vector<MediaPlan> MediaPlans(const Course& course) {
  const lesson::Book& book = BookOf(course);
  std::vector<MediaPlan> plans;
  for (const Lesson& l : course.lessons) {
    const auto path = lesson::LessonMediaPath(book.name, l.number);
    if (!path) throw std::logic_error("a sample lesson outside its course's media files");
    if (plans.empty() || plans.back().path != *path) plans.push_back({*path, {}});
    plans.back().lessons.push_back(&l);
  }
  return plans;
}

// For each media file, builds the sound and the lesson texts side by side, since a record needs
// the start and end of its sentence within the whole file. The lessons of a plan share `sound`,
// `captions` and `clock`, so a second lesson's times carry on from the first's.
void WriteCourse(const Course& course, MediaMaker* maker, Counts& counts) {
  const lesson::Book& book = BookOf(course);
  for (const MediaPlan& plan : MediaPlans(course)) {
    Pcm sound;  // the whole file; its times are the records' times
    std::vector<Caption> captions;
    // Used only without a maker; with one, the length of `sound` is the clock.
    double clock = kLeadIn;
    for (const Lesson* l : plan.lessons) {
      // Each record adds its own closing "*", so two records give "*r1*r2*". A lesson without
      // sentences would stay a lone "*", which the check refuses.
      Str text = u"*";
      for (size_t i = 0; i < l->sentences.size(); ++i) {
        const MarkedSentence marked = MarkInCourse(course, l->sentences[i]);
        double start = clock, end = 0;
        if (maker != nullptr) {
          Pcm speech = maker->Speak(marked.spoken, VoiceOf(*l, i));
          // Must come before the times are taken, or the silence around the speech would count as
          // part of the sentence.
          TrimSilence(speech);
          // The first speech sets the rate of the whole file, and the lead-in has to wait for it
          // because its sample count depends on the rate.
          if (sound.rate == 0) {
            sound.rate = speech.rate;
            AppendSilence(sound, kLeadIn);
          }
          // `sound` has a single rate, so samples of another rate would play at the wrong speed
          // and spoil every later time.
          if (speech.rate != sound.rate) throw std::runtime_error("the speech changed its sample rate");
          // Times come from the sample count, so rounding in the silences cannot build up. At
          // 16000 samples a second the lead-in is 8000 samples and the first sentence starts at
          // 0.5; 32000 samples of speech end it at 2.5, and the gap of 12800 puts the next start
          // at 3.3.
          start = sound.Seconds();
          sound.samples.insert(sound.samples.end(), speech.samples.begin(), speech.samples.end());
          end = sound.Seconds();
          captions.push_back({marked.spoken, start, end});
          AppendSilence(sound, kGap);
        } else {
          // For a first sentence of three words: start 0.5, end 0.5 + 1.2 = 1.7, and the clock
          // moves on to 2.5.
          const auto words = static_cast<double>(platform::rt::Split(FromUtf8(marked.spoken)).size());
          end = start + words * kSecondsPerWord;
          clock = end + kGap;
        }
        text += SentenceRecord(marked, l->sentences[i].chinese, start, end) + u"*";
        ++counts.sentences;
      }
      WriteDataFile(lesson::LessonFilePath(book.name, l->number), text);
      ++counts.lessons;
    }
    // Without a maker the lesson files are still written, but `sound` is empty and there is
    // nothing to encode.
    if (maker == nullptr) continue;

    // Follows the gap already added after the last sentence, so the file runs about 1.3 seconds
    // past the last speech.
    AppendSilence(sound, kTail);
    const std::string file = PrepareFile(plan.path);
    const std::string part = file + ".part";  // a broken run never leaves a half-made media file
    maker->Encode(sound, book.media, captions, part);
    // The part file lies in the target's own folder, so this is a plain rename, and it replaces a
    // media file left by an earlier run.
    fs::rename(part, file);
    ++counts.mediaFiles;
  }
}

// Gives "第3课" for lesson 3 without a name, and the name after a space when there is one.
Str LessonTitle(int n, const std::string& name) {
  Str title = u"第" + platform::rt::CStr(n) + u"课";
  if (!name.empty()) title += u" " + FromUtf8(name);
  return title;
}

// Every lesson title of a course, those of the sample lessons with their names.
std::vector<Str> CourseTitles(const lesson::Book& book) {
  // Stays null for a book with no sample course; its lessons then all get titles without names.
  const Course* sample = nullptr;
  for (const Course& c : SampleCourses())
    if (c.row == book.row) sample = &c;
  std::vector<Str> titles;
  // Runs over the book's full lesson count, not just the sample lessons, because the check
  // compares the length of the list with book.lessons.
  for (int n = 1; n <= book.lessons; ++n) {
    std::string name;
    if (sample != nullptr)
      for (const Lesson& l : sample->lessons)
        if (l.number == n) name = l.title;
    titles.push_back(LessonTitle(n, name));
  }
  return titles;
}

// Only the sample courses and the notebook course get a results file, while WriteCourseLists
// covers every built-in book. Both take their titles from the same functions, and the check relies
// on that match.
void WriteResultsFiles() {
  for (const Course& c : SampleCourses())
    WriteDataFile(lesson::ResultsFilePath(BookOf(c).name), NewResultsText(CourseTitles(BookOf(c))));
  WriteDataFile(lesson::ResultsFilePath(lesson::kNotebookCourse), NewResultsText(NotebookTitles()));
}

void WriteCourseLists() {
  for (const lesson::Book& book : lesson::BuiltInBooks())
    WriteDataFile(lesson::CourseListPath(book.name), lesson::CourseListText(CourseTitles(book)));
  WriteDataFile(lesson::CourseListPath(lesson::kNotebookCourse), lesson::CourseListText(NotebookTitles()));
}

// Throws at once, so code after a Check may rely on it, as CheckRecord does when it uses a token
// just tested for a value.
void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("the written library is wrong: " + what);
}

// One record as the screens read it: six fields, a token field of word and
// plain tokens that spells the sentence, and times in order.
void CheckRecord(StrView record, const MarkedSentence& marked, const std::string& where) {
  const auto pos = lesson::FieldPositions(record);
  Check(pos[5] != 0, where + ": fewer than six fields");
  const Str words = lesson::RecordField(record, 1);
  // A lone "^" would be both front and back, hence the least length of two.
  Check(words.size() >= 2 && words.front() == u'^' && words.back() == u'^', where + ": token field");
  for (std::int64_t n = 1;; ++n) {
    const auto token = lesson::TokenAt(words, n);
    Check(token.has_value(), where + ": token field");
    // Token positions count from 1, so the position equal to the field's size is its last
    // character. Any gap in the tokens before it fails the check above.
    if (token->caretPos == static_cast<std::int64_t>(words.size())) break;  // the closing "^"
    Check(!token->text.empty(), where + ": empty token");
    if (lesson::IsWordToken(token->text))
      Check(!lesson::TokenSurface(token->text).empty() && !lesson::TokenHeadWord(token->text).empty(),
            where + ": word token");
  }
  Check(lesson::EnglishText(record) == FromUtf8(marked.spoken), where + ": English text");
  Check(lesson::IsKeySentence(record) == marked.key, where + ": key sentence mark");
  Check(!lesson::IsPassed(record) && lesson::RecordField(record, 5).empty(), where + ": note or passed flag");
  Check(!lesson::NoteSourceOf(record), where + ": source tag");
}

// Every word of the sample lessons is found in the dictionary as the
// program looks it up: by its head word, in one probe.
void CheckDictionary() {
  words::DictionaryText dict;
  dict.setDocument(platform::sys::native::ReadFileBytes(platform::sys::ResolvePath(u"\\lib.dll")));
  const Str& text = dict.text();
  // The length test refuses a dictionary of bare "$" signs with no entry between them.
  Check(text.size() > 2 && text.front() == u'$' && text.back() == u'$', "dictionary not opened and closed by \"$\"");
  for (const Course& c : SampleCourses())
    for (const Lesson& l : c.lessons)
      for (const Sentence& s : l.sentences) {
        const Str tokens = MarkSentence(s.english).tokens;
        for (std::int64_t n = 1;; ++n) {
          const auto token = lesson::TokenAt(tokens, n);
          // A missing token just ends the walk here; CheckRecord is where a broken token field is
          // reported.
          if (!token || token->caretPos == static_cast<std::int64_t>(tokens.size())) break;
          if (!lesson::IsWordToken(token->text)) continue;
          const Str head = lesson::TokenHeadWord(token->text);
          Check(dict.Find(head) > 0, "dictionary: no entry of " + ToUtf8(head));
        }
      }
}

}  // namespace

// Makes the parent folders only; the file itself is left for the caller to create.
std::string PrepareFile(StrView programPath) {
  const std::string file = platform::sys::ResolvePath(programPath);
  platform::sys::native::MakeDirs(fs::path(file).parent_path().string());
  return file;
}

std::string PrepareFolder(StrView programPath) {
  const std::string folder = platform::sys::ResolvePath(programPath);
  platform::sys::native::MakeDirs(folder);
  return folder;
}

void WriteDataFile(StrView programPath, StrView text) {
  platform::sys::native::WriteFileAtomic(PrepareFile(programPath), platform::richtext::TextToDocument(text));
}

std::vector<Str> NotebookTitles() {
  std::vector<Str> titles;
  for (int n = 1; n <= kNotebooks; ++n) titles.push_back(u"笔记本" + platform::rt::CStr(n));
  return titles;
}

// Titles A and B give "^☆A^☆B^", and an empty list gives a single "^". The check compares whole
// texts, so any change of form here changes what it expects too.
Str NewResultsText(const std::vector<Str>& titles) {
  Str text = u"^";
  for (const Str& title : titles) text += u"☆" + title + u"^";
  return text;
}

// Returns one sound a text, in the same order. The phoneme flag is ignored here, so a maker that
// must tell phoneme names from words has to override this.
std::vector<Pcm> MediaMaker::SpeakEach(const std::vector<std::string>& texts, const std::string& voice, bool) {
  std::vector<Pcm> sounds;
  for (const std::string& t : texts) sounds.push_back(Speak(t, voice));
  return sounds;
}

void MediaMaker::EncodeSounds(const std::vector<std::pair<Pcm, std::string>>& sounds) {
  for (const auto& [pcm, file] : sounds) WriteWav(file, pcm);
}

// The maker's working files have fixed names in `scratch` and are overwritten by each call, so two
// makers must not use the same folder at the same time.
std::unique_ptr<MediaMaker> ToolMediaMaker(const std::string& scratch) {
  class ToolMaker : public MediaMaker {
   public:
    explicit ToolMaker(std::string scratch) : scratch_(std::move(scratch)) {}
    Pcm Speak(const std::string& text, const std::string& voice) override {
      // The qualifier is needed: inside the class a bare Speak finds only the member with two
      // parameters.
      return sample::Speak(text, voice, scratch_ + "/sentence.wav");
    }
    void Encode(const Pcm& sound, lesson::MediaRule, const std::vector<Caption>& captions,
                const std::string& file) override {
      const std::string wav = scratch_ + "/lesson.wav";
      WriteWav(wav, sound);
      // The target may end in ".part": the kind of file is the name before it.
      const std::string name = file.ends_with(".part") ? file.substr(0, file.size() - 5) : file;
      // The media rule is not used here; the extension alone chooses the encoder. For "a.wmv.part"
      // the name tested is "a.wmv", while the output still goes to the part file.
      if (IsVideoFile(name))
        EncodeWmv(wav, captions, scratch_, file);
      else
        EncodeMp3(wav, file);
    }
    double Seconds(const std::string& file) override { return MediaSeconds(file, scratch_ + "/probe.txt"); }
    std::vector<Pcm> SpeakEach(const std::vector<std::string>& texts, const std::string& voice,
                               bool phonemes) override {
      return SpeakEachWithEspeak(texts, voice, phonemes, scratch_);
    }
    void EncodeSounds(const std::vector<std::pair<Pcm, std::string>>& sounds) override {
      EncodeMp3Each(sounds, scratch_);
    }
    void WritePictures(const std::string& folder) override {
      WriteCheckPictures(folder, scratch_);
      WriteChartPicture(folder, scratch_);
      WriteGearPicture(folder, scratch_);
      WriteSubtitlePictures(folder, scratch_);
    }
    bool WritesPictures() const override { return true; }

   private:
    std::string scratch_;
  };
  // Each program is run once with its version flag. One that cannot be started or exits with an
  // error makes the result nullptr, which the library functions take as "no media".
  for (const auto& [program, flag] : {std::pair{"espeak-ng", "--version"}, {"ffmpeg", "-version"}, {"ffprobe", "-version"}})
    if (!RunProgram({program, flag})) return nullptr;
  return std::make_unique<ToolMaker>(scratch);
}

lesson::NodeLesson StartLesson() {
  // The number is fixed at 1, so the first sample course has to hold its lesson 1 for this lesson
  // to have a file.
  return {Str(BookOf(SampleCourses().front()).name), 1};
}

void WriteDefaultSettings() {
  const lesson::NodeLesson start = StartLesson();
  WriteDataFile(app::SettingsFilePath(), app::DefaultSettingsText(*lesson::LessonToNode(start.book, start.lesson)));
}

Counts WriteSampleLibrary(MediaMaker* maker) {
  Counts counts;
  for (const Course& course : SampleCourses()) WriteCourse(course, maker, counts);
  // Only these steps need a maker. The pictures and interface sounds below are made without one,
  // so they are written on every run.
  if (maker != nullptr) {
    maker->WritePictures(PrepareFolder(u"\\Bitmap"));
    WriteWordSounds(*maker);
    WriteChartSounds(*maker);
  }
  WriteSpeakerPictures();
  WriteWordMorePicture();
  WriteFramePictures();
  WriteMiniPictures();
  WriteIconPictures();
  WriteScrollPictures();
  WriteInterfaceSounds(PrepareFolder(u"\\SETTING\\Sound"));
  WriteResultsFiles();
  // Despite its extension this is a rich-text data file like the others, and CheckDictionary reads
  // it back as one.
  WriteDataFile(u"\\lib.dll", SampleDictionaryText());
  WriteCourseLists();
  WriteDefaultSettings();
  WriteHelpPage();
  return counts;
}

// With a null maker the media files and their lengths are left unchecked. Passing a maker after a
// write without one fails at the first media file that is not there.
void VerifySampleLibrary(MediaMaker* maker) {
  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    const auto titles = lesson::CourseListTitles(ReadDataFile(lesson::CourseListPath(book.name)));
    Check(static_cast<int>(titles.size()) == book.lessons, "course list of " + ToUtf8(book.name));
  }
  const auto notebooks = lesson::CourseListTitles(ReadDataFile(lesson::CourseListPath(lesson::kNotebookCourse)));
  Check(notebooks.size() == kNotebooks, "notebook course list");
  // The expected text is rebuilt from the titles just read back, which proves that the list and
  // the results file agree with each other.
  Check(ReadDataFile(lesson::ResultsFilePath(lesson::kNotebookCourse)) == NewResultsText(notebooks),
        "results of the notebook course");

  CheckDictionary();
  VerifyWordFiles(maker);
  VerifyFramePictures();
  VerifyMiniPictures();
  VerifyIconPictures();
  VerifyScrollPictures();
  Check(platform::sys::FileExists(u"\\word.htm"), "help page word.htm");

  // A maker that draws no pictures is not held to having them.
  if (maker != nullptr && maker->WritesPictures()) {
    for (const char16_t* picture : {u"\\Bitmap\\check_0.jpg", u"\\Bitmap\\check_1.jpg", u"\\Bitmap\\setting.bmp",
                                      words::kListSetPicture})
      Check(platform::sys::FileExists(picture), ToUtf8(picture) + ": picture");
    VerifySubtitlePictures();
  }
  for (const char16_t* sound : {u"\\SETTING\\Sound\\MouDown.wav", u"\\SETTING\\Sound\\MouUp.wav",
                                u"\\SETTING\\Sound\\type.wav", u"\\SETTING\\Sound\\wrong.wav",
                                u"\\SETTING\\Sound\\WordRight.wav", u"\\SETTING\\Sound\\SenDone.wav",
                                u"\\SETTING\\Sound\\SenWrong.wav", u"\\SETTING\\Sound\\Reg.wav"})
    Check(platform::sys::FileExists(sound), ToUtf8(sound) + ": interface sound");
  for (const Course& c : SampleCourses()) {
    const lesson::Book& book = BookOf(c);
    const auto titles = lesson::CourseListTitles(ReadDataFile(lesson::CourseListPath(book.name)));
    Check(ReadDataFile(lesson::ResultsFilePath(book.name)) == NewResultsText(titles),
          "results of " + ToUtf8(book.name));

    for (const MediaPlan& plan : MediaPlans(c)) {
      // Stays 0 without a maker, when it is never compared.
      double length = 0;
      if (maker != nullptr) {
        Check(platform::sys::FileExists(plan.path), ToUtf8(plan.path) + ": media file");
        length = maker->Seconds(platform::sys::ResolvePath(plan.path));
      }
      double previousEnd = 0;  // lessons that share a file follow each other in it
      for (const Lesson* l : plan.lessons) {
        const std::string where = ToUtf8(book.name) + " lesson " + std::to_string(l->number);
        const Str text = ReadDataFile(lesson::LessonFilePath(book.name, l->number));
        Check(text.size() > 2 && text.front() == u'*' && text.back() == u'*', where + ": not closed by \"*\"");
        Check(lesson::NormaliseLessonText(text) == text, where + ": spelling the reader would change");
        const auto records = lesson::LessonRecords(text);
        // Also keeps the loop below in range, since it uses the record index on the lesson's own
        // sentences.
        Check(records.size() == l->sentences.size(), where + ": sentence count");
        for (size_t i = 0; i < records.size(); ++i) {
          const std::string at = where + " sentence " + std::to_string(i + 1);
          CheckRecord(records[i], MarkInCourse(c, l->sentences[i]), at);
          const double start = platform::rt::Val(lesson::RecordField(records[i], 3));
          const double end = platform::rt::Val(lesson::RecordField(records[i], 4));
          // A sentence may start exactly where the last one ended, but must have some length: one
          // timed from no words at all would end at its start and fail.
          Check(start >= previousEnd && end > start, at + ": sentence times");
          // The closing gap and tail leave about 1.3 seconds to spare, so an encoded file slightly
          // shorter than its sound still passes.
          if (maker != nullptr) Check(end <= length, at + ": ends after its media file");
          previousEnd = end;
        }
      }
    }
  }
}

}  // namespace sample
