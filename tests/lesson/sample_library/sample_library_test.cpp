// The sample library builder, run on a fresh program folder with made-up
// sound: what it writes reads back through the program's own readers, and
// its check finds a library that is wrong.
#include "sample_library.h"
#include "sample_record.h"
#include "sample_sounds.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/main_window.h"
#include "layout/frame_pieces.h"
#include "lesson/course_files.h"
#include "lesson/media_path.h"
#include "platform/richtext/codec.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "sample_texts.h"
#include "scratch_folder.h"

namespace sample {
namespace {

using platform::Str;

// Speech is a tone of 50 ms per character; a media file is a few bytes and
// remembers how long its sound was.
class FakeMaker : public MediaMaker {
 public:
  Pcm Speak(const std::string& text, const std::string&) override {
    Pcm pcm;
    pcm.rate = 8000;
    pcm.samples.assign(text.size() * 400, 3000);
    return pcm;
  }
  void Encode(const Pcm& sound, lesson::MediaRule, const std::vector<sample::Caption>&, const std::string& file) override {
    std::ofstream(file) << "media";
    const std::string name = file.ends_with(".part") ? file.substr(0, file.size() - 5) : file;
    seconds[name] = sound.Seconds();
  }
  double Seconds(const std::string& file) override {
    const auto it = seconds.find(file);
    return it == seconds.end() ? 0 : it->second;
  }
  std::map<std::string, double> seconds;
};

class SampleLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = sample::MakeScratchFolder("sample-library-test");
    previous_ = platform::sys::AppPath();
    platform::sys::SetAppPath(platform::FromUtf8(root_.string()));
  }
  void TearDown() override {
    platform::sys::SetAppPath(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  static Str Read(const Str& path) {
    return platform::richtext::DocumentToText(platform::sys::ReadFileBytes(path));
  }
  static void Write(const Str& path, const Str& text) {
    platform::sys::WriteFileAtomic(path, platform::richtext::TextToDocument(text));
  }
  static const lesson::Book& BookOf(const Course& c) { return lesson::BuiltInBooks()[static_cast<size_t>(c.row - 1)]; }

  FakeMaker maker;

 private:
  std::filesystem::path root_;
  Str previous_;
};

TEST_F(SampleLibraryTest, AFreshLibraryPassesItsOwnCheck) {
  const Counts counts = WriteSampleLibrary(&maker);
  EXPECT_NO_THROW(VerifySampleLibrary(&maker));
  EXPECT_EQ(counts.mediaFiles, static_cast<int>(maker.seconds.size()));
  EXPECT_GT(counts.lessons, 0);
}

TEST_F(SampleLibraryTest, EveryLessonOpensWithItsSentencesAndEveryCourseHasResults) {
  WriteSampleLibrary(&maker);
  app::MainWindow w;
  for (const Course& c : SampleCourses()) {
    const lesson::Book& book = BookOf(c);
    const auto titles = lesson::CourseListTitles(Read(lesson::CourseListPath(book.name)));
    ASSERT_EQ(static_cast<int>(titles.size()), book.lessons);
    // One "☆" entry per lesson of the course, by its title.
    Str results = u"^";
    for (const Str& title : titles) results += u"☆" + title + u"^";
    EXPECT_EQ(Read(lesson::ResultsFilePath(book.name)), results) << platform::ToUtf8(book.name);
    for (const Lesson& l : c.lessons) {
      w.CurrentBook = Str(book.name);
      w.CurrentLesson = l.number;
      ASSERT_TRUE(w.lessons.ReadLessonFile());
      EXPECT_EQ(w.AllSenCount, static_cast<int>(l.sentences.size()));
      EXPECT_TRUE(platform::sys::FileExists(*lesson::LessonMediaPath(book.name, l.number)));
    }
  }
  EXPECT_TRUE(platform::sys::FileExists(lesson::ResultsFilePath(lesson::kNotebookCourse)));
}

TEST_F(SampleLibraryTest, TheCheckFindsASentenceBeyondItsMediaFile) {
  WriteSampleLibrary(&maker);
  auto& [file, seconds] = *maker.seconds.begin();
  seconds -= 2.0;  // the file is shorter than its last sentence's end (1.3 s of silence follow it)
  try {
    VerifySampleLibrary(&maker);
    FAIL() << "a sentence after the end of " << file << " passed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("ends after its media file"), std::string::npos) << e.what();
  }
}

TEST_F(SampleLibraryTest, TheCheckFindsADamagedLesson) {
  WriteSampleLibrary(&maker);
  const Course& c = SampleCourses().front();
  const Str path = lesson::LessonFilePath(BookOf(c).name, c.lessons.front().number);
  Str text = Read(path);
  text.erase(text.rfind(u"###"), 1);  // the last record loses a field
  Write(path, text);
  EXPECT_THROW(VerifySampleLibrary(&maker), std::runtime_error);
}

TEST_F(SampleLibraryTest, WithoutMediaTheLessonsAreStillWritten) {
  const Counts counts = WriteSampleLibrary(nullptr);
  EXPECT_NO_THROW(VerifySampleLibrary(nullptr));
  EXPECT_EQ(counts.mediaFiles, 0);
  const Course& c = SampleCourses().front();
  EXPECT_FALSE(platform::sys::FileExists(*lesson::LessonMediaPath(BookOf(c).name, c.lessons.front().number)));
}

TEST_F(SampleLibraryTest, TheCheckAsksForTheWordSoundsTheChartAndTheSpeakers) {
  WriteSampleLibrary(&maker);
  // Every word is found as the program names its sound (first letter as the
  // word writes it), the chart's recordings under their own names.
  EXPECT_TRUE(platform::sys::FileExists(u"\\Word\\A\\Anna.wav"));
  EXPECT_TRUE(platform::sys::FileExists(u"\\Word\\g\\good morning.wav"));
  EXPECT_TRUE(platform::sys::FileExists(u"\\SETTING\\Sound\\pron\\^-sound.mp3"));
  for (const Str path : {u"\\Word\\g\\garden.wav", u"\\SETTING\\Sound\\pron\\uer.mp3", u"\\Bitmap\\Read_1.bmp"}) {
    SCOPED_TRACE(platform::ToUtf8(path));
    const std::string bytes = platform::sys::ReadFileBytes(path);
    platform::sys::DeleteFile(path);
    EXPECT_THROW(VerifySampleLibrary(&maker), std::runtime_error);
    platform::sys::WriteFileAtomic(path, bytes);
    EXPECT_NO_THROW(VerifySampleLibrary(&maker));
  }
}

// Each frame piece's picture has the piece's designed size in pixels at 96
// dpi, and every row of the band is one colour, so that its tiles, laid
// over each other along the window's foot, join without a seam.
TEST_F(SampleLibraryTest, FramePicturesHaveTheirPiecesSizesAndTheBandTiles) {
  WriteSampleLibrary(&maker);
  auto u32 = [](const std::string& b, size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
  };
  for (const layout::FramePiece& piece : layout::kFramePieces) {
    SCOPED_TRACE(platform::ToUtf8(piece.picture));
    const std::string bmp = platform::sys::ReadFileBytes(piece.picture);
    ASSERT_GE(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<double>(u32(bmp, 18)) * 15, piece.place.width);
    EXPECT_EQ(static_cast<double>(u32(bmp, 22)) * 15, piece.place.height);
    if (Str(piece.array) != u"Image5") continue;
    const size_t width = u32(bmp, 18), row = (width * 3 + 3) / 4 * 4;
    for (size_t y = 0; y < u32(bmp, 22); ++y) {
      const std::string line = bmp.substr(54 + y * row, width * 3);
      for (size_t x = 1; x < width; ++x) ASSERT_EQ(line.substr(x * 3, 3), line.substr(0, 3)) << "row " << y;
    }
  }
  const Str band = layout::kFramePieces[0].picture;
  const std::string bytes = platform::sys::ReadFileBytes(band);
  platform::sys::DeleteFile(band);
  EXPECT_THROW(VerifySampleLibrary(&maker), std::runtime_error);
  platform::sys::WriteFileAtomic(band, bytes);
  EXPECT_NO_THROW(VerifySampleLibrary(&maker));
}

// A paragraph course's sentence: its closing mark takes the space, a
// sentence that ends on a word gets a space token, and one that ends its
// paragraph keeps its last token; the spoken text follows.
TEST(SpaceAfterClosingMark, GivesTheClosingMarkItsSpaceButNotTheParagraphMark) {
  struct Case {
    const char* markup;
    const char16_t* tokens;
    const char* spoken;
  };
  const Case cases[] = {
      {"Go.", u"^Go$go$$$$$^. ^", "Go. "},
      {"Is it?", u"^Is$be$$$$$^ ^it$it$$$$$^? ^", "Is it? "},
      {"Go", u"^Go$go$$$$$^ ^", "Go "},
      {"Go.|", u"^Go$go$$$$$^.^|^", "Go.|"},
  };
  for (const Case& c : cases) {
    MarkedSentence m = MarkSentence(c.markup);
    SpaceAfterClosingMark(m);
    EXPECT_EQ(m.tokens, c.tokens) << c.markup;
    EXPECT_EQ(m.spoken, c.spoken) << c.markup;
  }
}

TEST(SplitAtPauses, CutsAtPausesOnlyAndTrimsEachPart) {
  auto run = [](std::initializer_list<std::pair<bool, double>> pieces) {
    Pcm pcm;
    pcm.rate = 1000;
    for (const auto& [loud, seconds] : pieces)
      pcm.samples.insert(pcm.samples.end(), static_cast<size_t>(seconds * 1000), loud ? 5000 : 0);
    return pcm;
  };
  struct Case {
    Pcm pcm;
    std::vector<size_t> lengths;
  };
  const Case cases[] = {
      {run({{false, 0.1}, {true, 0.2}, {false, 0.5}, {true, 0.1}, {false, 0.3}}), {200, 100}},
      // A short quiet inside a word is no pause.
      {run({{true, 0.1}, {false, 0.1}, {true, 0.1}}), {300}},
      {run({{false, 1.0}}), {}},
  };
  for (const Case& c : cases) {
    const std::vector<Pcm> parts = SplitAtPauses(c.pcm, 0.25);
    ASSERT_EQ(parts.size(), c.lengths.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].samples.size(), c.lengths[i]);
      EXPECT_EQ(parts[i].rate, 1000);
    }
  }
}

}  // namespace
}  // namespace sample
