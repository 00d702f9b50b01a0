// The dictionary's text and its index: every word finds exactly the entry
// that the plain search of "$" w "[" over the text finds, and a file opened
// at start is read as it was when it was opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../lesson/lesson_fixture.h"
#include "platform/richtext/codec.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "words/dictionary_copy.h"
#include "words/dictionary_text.h"

namespace words::testing {
namespace {

using platform::Str;

// The first "$" w "[" in the text, ASCII letters without case; 1-based, or 0.
std::int64_t PlainSearch(const Str& t, const Str& w) {
  auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  const Str pattern = u"$" + w + u"[";
  for (size_t i = 0; i + pattern.size() <= t.size(); ++i) {
    size_t k = 0;
    while (k < pattern.size() && fold(t[i + k]) == fold(pattern[k])) ++k;
    if (k == pattern.size()) return static_cast<std::int64_t>(i) + 1;
  }
  return 0;
}

// Enough entries that the table's slots collide; head words that differ
// only in case (the first stays), that prefix one another, an entry without
// "[", and a last entry without its closing "$". Meanings hold units that
// have a byte 0x24 ("$" is 0x0024) without being "$": 两 (U+4E24) and ⑤
// (U+2464).
Str AwkwardEntries() {
  Str text = u"$";
  for (int k = 0; k < 300; ++k) text += u"w" + platform::FromUtf8(std::to_string(k)) + u"[x]n. 词$";
  return text + u"$Book[bʊk]n. 书$book[x]第二$boo[x]嘘$bo$ok[y]断开$$[empty]空$Café[kæˈfeɪ]咖啡馆$pair[peə]一对，两个$two[tuː]二⑤两$tail[teɪl]尾";
}

const Str kAwkwardWords[] = {u"book", u"BOOK", u"boo",  u"bo",   u"ok",   u"boOk", u"books", u"w0",     u"W299",
                             u"w300", u"café", u"CAFÉ", u"pair", u"two",  u"tail", u"",      u"x]n. 词", u"w1[x"};

TEST(DictionaryTextIndex, EveryWordFindsWhatThePlainSearchFinds) {
  const Str text = AwkwardEntries();
  DictionaryText dict;
  dict.setDocument(platform::richtext::TextToDocument(text));
  ASSERT_EQ(dict.text(), text);
  for (const Str& w : kAwkwardWords) EXPECT_EQ(dict.Find(w), PlainSearch(text, w)) << platform::ToUtf8(w);
  // "É" is no ASCII letter: only the dictionary's own spelling finds it.
  EXPECT_EQ(dict.Find(u"CAFÉ"), 0);
  EXPECT_EQ(dict.EntryAt(dict.Find(u"BOOK")).meaning, u"n. 书");
}

TEST(DictionaryTextIndex, AnEditedMeaningIsFoundAtItsNewPlace) {
  DictionaryText dict;
  dict.setDocument(platform::richtext::TextToDocument(u"$a[x]短$b[y]二$"));
  ASSERT_EQ(dict.Find(u"b"), 7);
  EXPECT_EQ(dict.ReplaceMeaning(u"a", u"x", u"短", u"很长的解释"), 1);
  EXPECT_EQ(dict.EntryAt(dict.Find(u"b")).meaning, u"二");
  EXPECT_EQ(dict.Find(u"b"), PlainSearch(dict.text(), u"b"));
}

class DictionaryFileTest : public lesson::testing::LessonFixture {};

TEST_F(DictionaryFileTest, TheFileIsReadAsItWasWhenOpened) {
  WriteData(u"\\lib.dll", u"$old[x]旧$");
  DictionaryText dict;
  dict.openFile(u"\\lib.dll");
  // Replaced as a save replaces it: a new file renamed over the old.
  const std::filesystem::path path = platform::sys::ResolvePath(u"\\lib.dll");
  std::ofstream(path.string() + ".new", std::ios::binary) << platform::richtext::TextToDocument(u"$new[y]新$");
  std::filesystem::rename(path.string() + ".new", path);
  EXPECT_GT(dict.Find(u"old"), 0);
  EXPECT_EQ(dict.Find(u"new"), 0);
  EXPECT_EQ(dict.text(), u"$old[x]旧$");
}

// A look-up made as soon as the file is read, while the worker is still
// building the index of a hundred thousand entries, searches the text and
// finds the same entries; so do the look-ups after it.
TEST_F(DictionaryFileTest, ALookUpWhileTheIndexIsBeingBuiltFindsWhatTheIndexFinds) {
  Str text = u"$";
  for (int k = 0; k < 100000; ++k) text += u"filler" + platform::FromUtf8(std::to_string(k)) + u"[x]填充$";
  text += AwkwardEntries().substr(1);
  WriteData(u"\\lib.dll", text);
  DictionaryText dict;
  dict.openFile(u"\\lib.dll");
  for (int round = 0; round < 2; ++round) {
    for (const Str& w : kAwkwardWords) {
      const std::int64_t at = dict.Find(w);
      ASSERT_EQ(at, PlainSearch(text, w)) << platform::ToUtf8(w) << " round " << round;
      if (at > 0) {
        EXPECT_EQ(u"$" + dict.EntryAt(at).head + u"[", Str(text.substr(at - 1, w.size() + 2)));
      }
    }
    EXPECT_EQ(dict.EntryAt(dict.Find(u"BOOK")).meaning, u"n. 书");
    EXPECT_EQ(dict.text(), text);  // from here on the index answers
  }
}

TEST_F(DictionaryFileTest, NoFileOrAFolderGivesAnEmptyDictionary) {
  DictionaryText missing;
  missing.openFile(u"\\lib.dll");
  EXPECT_EQ(missing.Find(u"book"), 0);
  EXPECT_TRUE(missing.text().empty());

  std::filesystem::create_directories(platform::ToUtf8(platform::sys::AppPath()) + "/lib.dll");
  DictionaryText folder;
  folder.openFile(u"\\lib.dll");
  EXPECT_EQ(folder.Find(u"book"), 0);
  EXPECT_TRUE(folder.text().empty());
}

TEST_F(DictionaryFileTest, TextGivenAfterAnOpenReplacesWhatTheOpenReads) {
  WriteData(u"\\lib.dll", u"$old[x]旧$");
  DictionaryText dict;
  dict.openFile(u"\\lib.dll");
  dict.setDocument(platform::richtext::TextToDocument(u"$new[y]新$"));
  EXPECT_EQ(dict.Find(u"old"), 0);
  EXPECT_GT(dict.Find(u"new"), 0);
}

// The work begun before the window is built is taken over only when it is
// of the very file the start opens; otherwise the start reads afresh.
TEST_F(DictionaryFileTest, AnEarlyStartIsTakenOverOnlyForTheSameUnchangedFile) {
  const std::filesystem::path path = platform::sys::ResolvePath(u"\\lib.dll");
  const auto replace = [&](const Str& text) {
    std::ofstream(path.string() + ".new", std::ios::binary) << platform::richtext::TextToDocument(text);
    std::filesystem::rename(path.string() + ".new", path);
  };
  struct Case {
    const char* name;
    std::function<void()> between;  // what happens after the early start
    Str opened;                      // the file the start then opens
    const char16_t* found;
    const char16_t* notFound;
  };
  const Case cases[] = {
      {"same file", [] {}, u"\\lib.dll", u"old", u"new"},
      {"replaced since", [&] { replace(u"$new[y]新$"); }, u"\\lib.dll", u"new", u"old"},
      {"another file", [&] { WriteData(u"\\other.dll", u"$new[y]新$"); }, u"\\other.dll", u"new", u"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteData(u"\\lib.dll", u"$old[x]旧$");
    DictionaryText::StartEarly(u"\\lib.dll");
    c.between();
    DictionaryText dict;
    dict.openFile(c.opened);
    EXPECT_GT(dict.Find(c.found), 0);
    EXPECT_EQ(dict.Find(c.notFound), 0);
  }

  // Begun before the file was there: the start finds the file it opens then.
  std::filesystem::remove(path);
  DictionaryText::StartEarly(u"\\lib.dll");
  WriteData(u"\\lib.dll", u"$late[z]迟$");
  DictionaryText late;
  late.openFile(u"\\lib.dll");
  EXPECT_GT(late.Find(u"late"), 0);

  // Taken over once: a second opening reads the file again.
  WriteData(u"\\lib.dll", u"$old[x]旧$");
  DictionaryText::StartEarly(u"\\lib.dll");
  DictionaryText first, second;
  first.openFile(u"\\lib.dll");
  replace(u"$new[y]新$");
  second.openFile(u"\\lib.dll");
  EXPECT_GT(first.Find(u"old"), 0);
  EXPECT_GT(second.Find(u"new"), 0);
}


// Decoded copies kept between runs, in a folder of the test's own. A copy
// is told from the file by a meaning changed in the copy alone: "n. 本"
// where the file says "n. 书".
class DictionaryCopyTest : public DictionaryFileTest {
 protected:
  void SetUp() override {
    DictionaryFileTest::SetUp();
    WriteDictionary(AwkwardEntries());
    folder_ = std::filesystem::path(File()).parent_path() / "copies";
    DictionaryText::KeepCopiesIn(folder_.string());
  }
  void TearDown() override {
    DictionaryText::KeepCopiesIn({});
    DictionaryFileTest::TearDown();
  }

  static std::string File() { return platform::sys::ResolvePath(u"\\lib.dll"); }
  std::string Copy() const { return DictionaryCopy::PathIn(folder_.string(), File()); }

  // The dictionary file, last changed `age` ago: a copy is made only of a
  // file that has been left alone a while.
  static void WriteDictionary(const Str& text, std::chrono::seconds age = std::chrono::hours(1)) {
    std::ofstream(File() + ".new", std::ios::binary) << platform::richtext::TextToDocument(text);
    std::filesystem::rename(File() + ".new", File());
    std::filesystem::last_write_time(File(), std::filesystem::file_time_type::clock::now() - age);
  }
  // One reading of the file; its worker keeps the copy before it ends.
  static void ReadOnce() {
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    EXPECT_GT(dict.Find(u"book"), 0);
  }

  std::string CopyBytes() const {
    std::ifstream in(Copy(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void SetCopyBytes(const std::string& bytes) const { std::ofstream(Copy(), std::ios::binary) << bytes; }
  // Changes the copy's "n. 书" to "n. 本", the same length.
  void MarkCopy() const {
    std::string bytes = CopyBytes();
    const std::u16string book = u"n. 书", marked = u"n. 本";
    const std::string from(reinterpret_cast<const char*>(book.data()), book.size() * 2);
    const size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), reinterpret_cast<const char*>(marked.data()), marked.size() * 2);
    SetCopyBytes(bytes);
  }
  static Str MeaningOfBook(const DictionaryText& dict) { return dict.EntryAt(dict.Find(u"book")).meaning; }

  std::filesystem::path folder_;
};

// Opened directly or begun before the window is built, an unchanged file is
// read from its copy: every word finds what the file's own text finds, and
// the text asked for as a whole (to change a meaning, to save) is the
// copy's.
TEST_F(DictionaryCopyTest, AnUnchangedFileIsReadFromItsCopy) {
  ReadOnce();
  ASSERT_TRUE(std::filesystem::exists(Copy()));
  MarkCopy();
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "begun early" : "opened");
    if (early) DictionaryText::StartEarly(u"\\lib.dll");
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    EXPECT_EQ(MeaningOfBook(dict), u"n. 本");
    const Str text = AwkwardEntries();
    for (const Str& w : kAwkwardWords) EXPECT_EQ(dict.Find(w), PlainSearch(text, w)) << platform::ToUtf8(w);
    EXPECT_FALSE(dict.empty());
    EXPECT_EQ(dict.ReplaceMeaning(u"two", u"tuː", u"二⑤两", u"二"), 1);
    EXPECT_EQ(dict.EntryAt(dict.Find(u"two")).meaning, u"二");
    EXPECT_EQ(MeaningOfBook(dict), u"n. 本");
    EXPECT_NE(dict.text().find(u"$book[x]第二$"), Str::npos);
  }
}

// A copy that does not belong to the file as it is now, or does not read
// back whole, is never used: the file is decoded, and where the file has
// been left alone a while the copy is made afresh from it.
TEST_F(DictionaryCopyTest, ACopyIsUsedOnlyWhenItIsWholeAndOfTheFileAsItIsNow) {
  const auto changeFile = [] {  // the same size, another text
    Str text = AwkwardEntries();
    text.replace(text.find(u"第二"), 2, u"第三");
    WriteDictionary(text);
  };
  const auto spoilCopy = [this](auto change) {
    std::string bytes = CopyBytes();
    change(bytes);
    SetCopyBytes(bytes);
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char16_t* secondBook;  // the second "book"'s meaning the next opening reads
  };
  const Case cases[] = {
      {"file replaced", changeFile, u"第三"},
      {"file rewritten in place",
       [] {
         std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
         std::string bytes{std::istreambuf_iterator<char>(f), {}};
         f.seekp(0);
         f << bytes;  // the same bytes, a new modification time
         f.close();
         std::filesystem::last_write_time(File(), std::filesystem::file_time_type::clock::now() -
                                                      std::chrono::minutes(30));
       },
       u"第二"},
      {"copy cut short", [&] { spoilCopy([](std::string& b) { b.resize(b.size() - 4); }); }, u"第二"},
      {"a pipe in the copy's place",
       [this] {
         std::filesystem::remove(Copy());
         ASSERT_EQ(::mkfifo(Copy().c_str(), 0600), 0);
       },
       u"第二"},
      {"copy of another layout", [&] { spoilCopy([](std::string& b) { b[7] = '9'; }); }, u"第二"},
      {"index pointing past the text",
       [&] {
         spoilCopy([](std::string& b) {
           // The last slot that holds a position gets one past the text.
           for (size_t at = b.size() - 4;; at -= 4) {
             std::uint32_t slot = 0;
             std::memcpy(&slot, b.data() + at, 4);
             if (slot == 0) continue;
             slot = 0x7fffffff;
             std::memcpy(b.data() + at, &slot, 4);
             break;
           }
         });
       },
       u"第二"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDictionary(AwkwardEntries());
    ReadOnce();
    MarkCopy();
    c.spoil();
    {
      DictionaryText dict;
      dict.openFile(u"\\lib.dll");
      EXPECT_EQ(MeaningOfBook(dict), u"n. 书");
      EXPECT_EQ(dict.EntryAt(dict.Find(u"book") + 14).meaning, c.secondBook);
    }
    // That opening made the copy afresh from the file, and the next one
    // reads it.
    MarkCopy();
    DictionaryText again;
    again.openFile(u"\\lib.dll");
    EXPECT_EQ(MeaningOfBook(again), u"n. 本");
    EXPECT_EQ(again.EntryAt(again.Find(u"book") + 14).meaning, c.secondBook);
  }
}

// A file changed a moment ago gets no copy: a change within the clock's
// resolution of its reading could leave it looking unchanged.
TEST_F(DictionaryCopyTest, ARecentFileGetsNoCopy) {
  WriteDictionary(AwkwardEntries(), std::chrono::seconds(0));
  ReadOnce();
  EXPECT_FALSE(std::filesystem::exists(Copy()));
  WriteDictionary(AwkwardEntries());
  ReadOnce();
  EXPECT_TRUE(std::filesystem::exists(Copy()));
}

// The folder keeps the most recent copies, a few program folders' worth:
// making one more removes the oldest.
TEST_F(DictionaryCopyTest, OnlyTheMostRecentCopiesAreKept) {
  constexpr int kFolders = DictionaryCopy::kKeptCopies + 1;
  std::vector<std::string> copies;
  for (int k = 1; k <= kFolders; ++k) {
    const Str dictionary = u"\\p" + platform::FromUtf8(std::to_string(k)) + u"\\lib.dll";
    WriteData(dictionary, AwkwardEntries());
    const std::string file = platform::sys::ResolvePath(dictionary);
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    {
      DictionaryText dict;
      dict.openFile(dictionary);
      EXPECT_GT(dict.Find(u"book"), 0);
    }
    copies.push_back(DictionaryCopy::PathIn(folder_.string(), file));
    ASSERT_TRUE(std::filesystem::exists(copies.back())) << k;
    // Made in turn, a minute apart.
    std::filesystem::last_write_time(copies.back(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(kFolders - k));
  }
  EXPECT_FALSE(std::filesystem::exists(copies.front()));
  for (int k = 1; k < kFolders; ++k) EXPECT_TRUE(std::filesystem::exists(copies[k])) << k + 1;
}

// A folder that cannot be made (a file stands where it would go) keeps no
// copy, and the dictionary reads as without one.
TEST_F(DictionaryCopyTest, NoFolderForCopiesStillReadsTheDictionary) {
  std::ofstream(folder_.string(), std::ios::binary) << "in the way";
  ReadOnce();
  DictionaryText dict;
  dict.openFile(u"\\lib.dll");
  EXPECT_EQ(MeaningOfBook(dict), u"n. 书");
  EXPECT_TRUE(std::filesystem::is_regular_file(folder_));
}

}  // namespace
}  // namespace words::testing
