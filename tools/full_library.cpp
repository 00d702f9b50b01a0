/*
 * Fills a program folder at its largest size, then reads it back to prove the result.
 * FullLessonText turns the sample sentences into one timed lesson; WriteLessonFiles stores that
 * text once and links the other lesson paths to it, and WriteStartMedia takes the length of its
 * silence from the same text. DictionaryText supplies the look-up data. WriteFullLibrary runs
 * these steps in order, and VerifyFullLibrary must come after it on the same program folder: the
 * two share nothing in memory, just the files, the paths and the two size constants.
 */
#include "full_library.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/settings_file.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "lesson/media_path.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "platform/runtime/strings.h"
#include "sample_dictionary.h"
#include "sample_record.h"
#include "sample_texts.h"

namespace sample {
namespace {

namespace fs = std::filesystem;
using platform::FromUtf8;
using platform::Str;
using platform::StrView;

// The same pace as the sample lessons made without speech.
constexpr double kLeadIn = 0.5, kGap = 0.8, kTail = 0.5, kSecondsPerWord = 0.4;
constexpr int kSampleRate = 16000;

// The list holds addresses, not copies, so the courses must outlive it.
std::vector<const Sentence*> SampleSentences() {
  std::vector<const Sentence*> out;
  for (const Course& c : SampleCourses())
    for (const Lesson& l : c.lessons)
      for (const Sentence& s : l.sentences) out.push_back(&s);
  return out;
}

std::vector<std::string> SampleTitles() {
  std::vector<std::string> out;
  for (const Course& c : SampleCourses())
    for (const Lesson& l : c.lessons) out.push_back(l.title);
  return out;
}

// "第n课 " and a sample title, in turn.
std::vector<Str> FullCourseTitles(const lesson::Book& book) {
  // Built once and shared by the calls for all the books. Lesson n takes name (n - 1) % size, so
  // the names start again when they run out; there must be at least one.
  static const std::vector<std::string> names = SampleTitles();
  std::vector<Str> titles;
  for (int n = 1; n <= book.lessons; ++n)
    titles.push_back(u"第" + platform::rt::CStr(n) + u"课 " + FromUtf8(names[static_cast<size_t>(n - 1) % names.size()]));
  return titles;
}

// Made-up word k: k + 24 written in base 24 with a syllable for each digit,
// so every k gives a different word of at least two syllables.
Str MadeUpWord(int k) {
  static const char16_t* const kSyllables[] = {u"ba", u"ce", u"di", u"fo", u"gu", u"ha", u"je", u"ki",
                                               u"lo", u"mu", u"na", u"pe", u"ri", u"so", u"tu", u"va",
                                               u"we", u"xi", u"yo", u"zu", u"bra", u"cle", u"dri", u"sto"};
  // Adding the base keeps the number at two digits or more: k = 0 gives 24, digits 1 and 0,
  // "ceba"; k = 552 gives 576, digits 1, 0, 0, "cebaba". Each syllable ends in its one vowel, so a
  // word splits back into syllables in a single way and two numbers can't spell the same word. A
  // new syllable must keep to that.
  constexpr int kBase = 24;
  std::vector<int> digits;
  // The lowest digit comes out first, hence the reversed walk below.
  for (int v = k + kBase; v > 0; v /= kBase) digits.push_back(v % kBase);
  Str word;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) word += kSyllables[*it];
  return word;
}

// A dictionary's usual mix: nouns, verbs (whose meanings begin with "v"),
// adjectives and adverbs, one to three senses each.
StrView Meaning(int k) {
  // No meaning may hold "$", since that character opens the next entry and would cut this one
  // short.
  static const StrView kMeanings[] = {
      u"n. 书；书籍；著作",
      u"vt. 学习；研究；细看",
      u"adj. 安静的；平静的",
      u"n. 邻居；邻国",
      u"vi. 叹气；叹息 n. 叹息声",
      u"adv. 很快地；迅速地",
      u"adj. 美味的；可口的；令人愉快的",
      u"n. 雨伞；保护伞",
      u"v. 提供；提议；出价",
      u"prep. 除了……之外 conj. 只是",
  };
  return kMeanings[static_cast<size_t>(k) % std::size(kMeanings)];
}

// Gives "$ceba['ceba]n. …" for "ceba" and k = 0. The entry has no end mark of its own: the "$" of
// the next entry, or the last one added by DictionaryText, closes it.
Str Entry(StrView head, int k) { return u"$" + Str(head) + u"['" + Str(head) + u"]" + Str(Meaning(k)); }

Str DictionaryPath() { return platform::sys::AppPath() + u"\\lib.dll"; }

// Writes one lesson file and makes every other lesson path of the library the
// same file.
int WriteLessonFiles(StrView text) {
  const lesson::NodeLesson start = StartLesson();
  const Str firstPath = lesson::LessonFilePath(start.book, start.lesson);
  WriteDataFile(firstPath, text);
  const fs::path first = platform::sys::ResolvePath(firstPath);
  int count = 0;
  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    for (int n = 1; n <= book.lessons; ++n, ++count) {
      const Str path = lesson::LessonFilePath(book.name, n);
      // Without this the loop would remove the one real file and then have nothing to link to. The
      // count goes up in the loop's head, so this lesson is still counted.
      if (path == firstPath) continue;
      const fs::path file = PrepareFile(path);
      std::error_code linkFailed;
      // A hard link can't be made over an existing name, so a file left by an earlier run has to
      // go first.
      fs::remove(file);
      fs::create_hard_link(first, file, linkFailed);
      // A refused link is no error here, but a failed copy throws. Linked lessons are one file on
      // disk: writing into one in place changes them all.
      if (linkFailed) fs::copy_file(first, file, fs::copy_options::overwrite_existing);
    }
  }
  return count;
}

// Silence as long as the lesson's last sentence and a tail.
int WriteStartMedia(StrView lessonText, MediaMaker* maker) {
  if (maker == nullptr) return 0;
  const auto records = lesson::LessonRecords(lessonText);
  // The text must hold at least one record. Field 4 is a sentence's end in seconds, so an end of
  // 100 gives 100.5 seconds, or 1,608,000 samples.
  const double end = platform::rt::Val(lesson::RecordField(records.back(), 4)) + kTail;
  Pcm silence;
  silence.rate = kSampleRate;
  silence.samples.assign(static_cast<size_t>(end * kSampleRate), 0);
  const lesson::NodeLesson start = StartLesson();
  const std::string file = PrepareFile(*lesson::LessonMediaPath(start.book, start.lesson));
  // Encoded under a passing name and renamed when done, so an encoder that throws leaves no
  // half-made file under the name the program opens.
  const std::string part = file + ".part";
  maker->Encode(silence, lesson::MediaRuleOf(start.book), {}, part);
  fs::rename(part, file);
  return 1;
}

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("the written full library is wrong: " + what);
}

Str ReadDataFile(StrView programPath) {
  return platform::richtext::DocumentToText(platform::sys::ReadFileBytes(programPath));
}

}  // namespace

Str FullLessonText(int sentences) {
  const std::vector<const Sentence*> sample = SampleSentences();
  // Records share their separators: two of them read "*first*second*", and zero sentences leave a
  // lone "*".
  Str text = u"*";
  double clock = kLeadIn;
  for (int i = 0; i < sentences; ++i) {
    const Sentence& s = *sample[static_cast<size_t>(i) % sample.size()];
    const MarkedSentence marked = MarkSentence(s.english);
    // Words are counted as spaces plus one, so the spoken text needs single spaces between words.
    // Five words last 2 seconds: the first sentence would run from 0.5 to 2.5 and the next start
    // at 3.3.
    const auto words = static_cast<double>(std::count(marked.spoken.begin(), marked.spoken.end(), ' ') + 1);
    const double start = clock, end = start + words * kSecondsPerWord;
    clock = end + kGap;
    text += SentenceRecord(marked, s.chinese, start, end) + u"*";
  }
  return text;
}

Str DictionaryText(int entries) {
  // The sample dictionary first, so that every word of the lessons is found
  // as it is in the sample library; then made-up words.
  Str text;
  // Kept in lower case because the made-up words are, so a capital in a sample head word can't
  // hide a clash.
  std::set<Str> heads;
  int k = 0;
  for (const DictionaryWord& w : SampleDictionary()) {
    if (k == entries) break;
    heads.insert(platform::rt::LCase(w.head));
    text += u"$" + Str(w.head) + u"[" + w.phonetic + u"]" + w.meaning;
    ++k;
  }
  // "made" moves on at each try but k just when an entry is added, so a skipped word doesn't lower
  // the total.
  for (int made = 0; k < entries; ++made) {
    const Str head = MadeUpWord(made);
    if (heads.contains(head)) continue;  // a real word that the syllables happen to spell
    text += Entry(head, k++);
  }
  return text + u"$";
}

FullCounts WriteFullLibrary(MediaMaker* maker) {
  FullCounts counts;
  const Str lessonText = FullLessonText(kFullLessonSentences);
  counts.lessons = WriteLessonFiles(lessonText);
  counts.mediaFiles = WriteStartMedia(lessonText, maker);
  WriteDataFile(DictionaryPath(), DictionaryText(kFullDictionaryEntries));
  counts.dictionaryEntries = kFullDictionaryEntries;
  // The SETTING folder last, as the sample builder does: its presence marks
  // a finished library.
  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    // One list of titles feeds both files, which keeps their lessons in step.
    const std::vector<Str> titles = FullCourseTitles(book);
    WriteDataFile(lesson::ResultsFilePath(book.name), NewResultsText(titles));
    WriteDataFile(lesson::CourseListPath(book.name), lesson::CourseListText(titles));
  }
  WriteDataFile(lesson::ResultsFilePath(lesson::kNotebookCourse), NewResultsText(NotebookTitles()));
  WriteDataFile(lesson::CourseListPath(lesson::kNotebookCourse), lesson::CourseListText(NotebookTitles()));
  WriteDefaultSettings();
  return counts;
}

void VerifyFullLibrary() {
  for (const lesson::Book& book : lesson::BuiltInBooks()) {
    const std::string name = platform::ToUtf8(book.name);
    Check(lesson::CourseListTitles(ReadDataFile(lesson::CourseListPath(book.name))).size() ==
              static_cast<size_t>(book.lessons),
          "course list of " + name);
    for (int n = 1; n <= book.lessons; ++n)
      Check(platform::sys::FileExists(lesson::LessonFilePath(book.name, n)),
            name + " lesson " + std::to_string(n) + " is missing");
  }

  const lesson::NodeLesson start = StartLesson();
  const Str settings = ReadDataFile(app::SettingsFilePath());
  const auto field = app::CutField(settings, app::FindSeparators(settings), 1);
  Check(field && app::ReadNumber(*field) == *lesson::LessonToNode(start.book, start.lesson),
        "the settings file opens another lesson");
  const Str text = ReadDataFile(lesson::LessonFilePath(start.book, start.lesson));
  const auto records = lesson::LessonRecords(text);
  // Must pass before the times are checked: with no records the loop below would have nothing to
  // find wrong.
  Check(records.size() == kFullLessonSentences, "the opened lesson's sentence count");
  double previousEnd = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string at = "sentence " + std::to_string(i + 1);
    Check(lesson::FieldPositions(records[i])[5] != 0, at + ": fewer than six fields");
    Check(!lesson::EnglishText(records[i]).empty(), at + ": no English");
    const double from = platform::rt::Val(lesson::RecordField(records[i], 3));
    const double to = platform::rt::Val(lesson::RecordField(records[i], 4));
    // Sentences may touch but not overlap, and each must last some time.
    Check(from >= previousEnd && to > from, at + ": times");
    previousEnd = to;
  }

  // Entry by entry as the look-up cuts them: from one "$" to the next, the
  // head word before the first "[", the phonetic up to the first "]".
  const Str dict = ReadDataFile(DictionaryPath());
  Check(!dict.empty() && dict.front() == u'$' && dict.back() == u'$', "dictionary not opened and closed by \"$\"");
  int entries = 0;
  // The last "$" has nothing after it and ends the loop, and the check above makes sure that find
  // meets a "$" each time. In "$a[b]c$" the entry is "a[b]c", with brackets at 1 and 3; the walk
  // then stands at 6, the end, with one entry counted.
  for (size_t open = 0; open + 1 < dict.size(); ++entries) {
    const size_t next = dict.find(u'$', open + 1);
    const StrView entry = StrView(dict).substr(open + 1, next - open - 1);
    const size_t bracket = entry.find(u'['), close = entry.find(u']');
    // The head word and the meaning must not be empty; an empty phonetic "[]" passes.
    Check(bracket != StrView::npos && bracket > 0 && close != StrView::npos && close > bracket &&
              close + 1 < entry.size(),
          "dictionary entry " + std::to_string(entries + 1));
    open = next;
  }
  Check(entries == kFullDictionaryEntries, "dictionary entry count");
}

}  // namespace sample
