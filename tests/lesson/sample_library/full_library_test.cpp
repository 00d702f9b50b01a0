// The full library of the start-up benchmark: the program starts on it at
// the long lesson with the whole tree and dictionary, and its check finds a
// library that is not what the benchmark claims to measure.
#include "full_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "app/main_window.h"
#include "app/default_settings.h"
#include "app/settings_file.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "lesson/media_path.h"
#include "platform/richtext/codec.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "scratch_folder.h"
#include "sim/sim_host.h"

namespace sample {
namespace {

using platform::Str;
using platform::StrView;

// Remembers what it was asked to encode; a media file is a few bytes.
class RecordingMaker : public MediaMaker {
 public:
  Pcm Speak(const std::string&, const std::string&) override { return {}; }
  void Encode(const Pcm& sound, lesson::MediaRule, const std::vector<Caption>&, const std::string& file) override {
    std::ofstream(file) << "media";
    files.push_back(file.ends_with(".part") ? file.substr(0, file.size() - 5) : file);
    seconds = sound.Seconds();
  }
  double Seconds(const std::string&) override { return seconds; }
  std::vector<std::string> files;
  double seconds = 0;
};

// One library for the whole suite: writing it takes a second.
class FullLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new std::filesystem::path(sample::MakeScratchFolder("full-library-test"));
    previous_ = new Str(platform::sys::AppPath());
    platform::sys::SetAppPath(platform::FromUtf8(root_->string()));
    maker_ = new RecordingMaker;
    counts_ = WriteFullLibrary(maker_);
  }
  static void TearDownTestSuite() {
    platform::sys::SetAppPath(*previous_);
    std::error_code ignored;
    std::filesystem::remove_all(*root_, ignored);
    delete root_;
    delete previous_;
    delete maker_;
  }

  static Str Read(const Str& path) { return platform::richtext::DocumentToText(platform::sys::ReadFileBytes(path)); }
  static void Write(const Str& path, const Str& text) {
    platform::sys::WriteFileAtomic(path, platform::richtext::TextToDocument(text));
  }

  static inline std::filesystem::path* root_ = nullptr;
  static inline Str* previous_ = nullptr;
  static inline RecordingMaker* maker_ = nullptr;
  static inline FullCounts counts_;
};

TEST_F(FullLibraryTest, TheProgramStartsOnItAtTheLongLessonWithEveryCourseAndTheDictionary) {
  EXPECT_NO_THROW(VerifyFullLibrary());
  sim::SimHost host;  // the program never starts without a host
  app::MainWindow w;
  w.startup.Form_Load();

  const lesson::NodeLesson start = StartLesson();
  EXPECT_EQ(w.CurrentBook, start.book);
  EXPECT_EQ(w.CurrentLesson, start.lesson);
  EXPECT_EQ(w.AllSenCount, kFullLessonSentences);
  EXPECT_EQ(w.lessons.TreeView1.Count(), lesson::kNotebookNode + static_cast<int>(NotebookTitles().size()));
  const Str& dict = w.DictText;
  EXPECT_EQ(std::count(dict.begin(), dict.end(), u'$'), kFullDictionaryEntries + 1);

  int lessons = 0;
  for (const lesson::Book& b : lesson::BuiltInBooks()) lessons += b.lessons;
  EXPECT_EQ(counts_.lessons, lessons);
  // The opened lesson's media, and only that: long enough for its last sentence.
  ASSERT_EQ(maker_->files.size(), 1u);
  EXPECT_EQ(maker_->files[0], platform::sys::ResolvePath(*lesson::LessonMediaPath(start.book, start.lesson)));
  const auto records = lesson::LessonRecords(Read(lesson::LessonFilePath(start.book, start.lesson)));
  EXPECT_GT(maker_->seconds, platform::rt::Val(lesson::RecordField(records.back(), 4)));
}

TEST_F(FullLibraryTest, TheCheckFindsWhatWouldMeasureSomethingElse) {
  const lesson::NodeLesson start = StartLesson();
  const lesson::Book& lastBook = lesson::BuiltInBooks().back();
  const Str lastLesson = lesson::LessonFilePath(lastBook.name, lastBook.lessons);
  const Str opened = lesson::LessonFilePath(start.book, start.lesson);
  const Str dictionary = platform::sys::AppPath() + u"\\lib.dll";
  const Str settings = app::SettingsFilePath();
  struct Damage {
    const char* what;
    Str path;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"a lesson file gone", lastLesson, [&] { platform::sys::DeleteFile(lastLesson); }},
      {"the opened lesson one sentence short", opened,
       [&] {
         Str text = Read(opened);
         text.erase(text.rfind(u'*', text.size() - 2) + 1);
         Write(opened, text);
       }},
      {"the dictionary one entry short", dictionary,
       [&] {
         Str text = Read(dictionary);
         text.erase(text.rfind(u'$', text.size() - 2) + 1);
         Write(dictionary, text);
       }},
      {"an entry without its phonetic", dictionary,
       [&] {
         Str text = Read(dictionary);
         text.erase(text.find(u'['), 1);
         Write(dictionary, text);
       }},
      {"the settings opening another lesson", settings,
       [&] { Write(settings, app::DefaultSettingsText(*lesson::LessonToNode(start.book, start.lesson + 1))); }},
  };
  for (const Damage& d : damages) {
    const std::string bytes = platform::sys::ReadFileBytes(d.path);
    d.apply();
    EXPECT_THROW(VerifyFullLibrary(), std::runtime_error) << d.what;
    platform::sys::WriteFileAtomic(d.path, bytes);
    ASSERT_NO_THROW(VerifyFullLibrary()) << "after putting back " << d.what;
  }
}

TEST(DictionaryTextTest, HoldsExactlyTheEntriesAskedForEachWithItsOwnHeadWord) {
  for (int entries : {1, 2, 300, 5000}) {
    const Str text = DictionaryText(entries);
    ASSERT_TRUE(text.size() > 2 && text.front() == u'$' && text.back() == u'$') << entries;
    std::set<Str> heads;
    int count = 0;
    for (size_t open = 0; open + 1 < text.size(); ++count) {
      const size_t next = text.find(u'$', open + 1);
      const StrView entry = StrView(text).substr(open + 1, next - open - 1);
      const size_t bracket = entry.find(u'['), close = entry.find(u']');
      ASSERT_NE(bracket, StrView::npos) << entries;
      ASSERT_GT(close, bracket) << entries;
      EXPECT_LT(close + 1, entry.size()) << "no meaning: " << platform::ToUtf8(entry);
      heads.insert(Str(entry.substr(0, bracket)));
      open = next;
    }
    EXPECT_EQ(count, entries);
    EXPECT_EQ(heads.size(), static_cast<size_t>(entries)) << "a head word twice among " << entries;
  }
}

}  // namespace
}  // namespace sample
