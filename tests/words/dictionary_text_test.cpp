// The dictionary's text and its index: every word finds exactly the entry
// that the plain search of "$" w "[" over the text finds, and a file opened
// at start is read as it was when it was opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include "../lesson/lesson_fixture.h"
#include "dictionary_samples.h"
#include "platform/richtext/codec.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "words/dictionary_text.h"

namespace words::testing {
namespace {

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

// A hundred thousand entries, then the awkward ones.
Str ManyEntries() {
  Str text = u"$";
  for (int k = 0; k < 100000; ++k) text += u"filler" + platform::FromUtf8(std::to_string(k)) + u"[x]填充$";
  return text + AwkwardEntries().substr(1);
}

// A look-up made as soon as the file is read, while the worker is still
// building the index of a hundred thousand entries, searches the text and
// finds the same entries; so do the look-ups after it.
TEST_F(DictionaryFileTest, ALookUpWhileTheIndexIsBeingBuiltFindsWhatTheIndexFinds) {
  const Str text = ManyEntries();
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

// A meaning changed as soon as the file is read, while the worker is still
// building the index, stays changed: what the reading ends in comes before
// the change, never over it.
TEST_F(DictionaryFileTest, AMeaningChangedWhileTheIndexIsBeingBuiltStaysChanged) {
  WriteData(u"\\lib.dll", ManyEntries());
  DictionaryText dict;
  dict.openFile(u"\\lib.dll");
  ASSERT_GT(dict.Find(u"two"), 0);
  EXPECT_EQ(dict.ReplaceMeaning(u"two", u"tuː", u"二⑤两", u"二"), 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(dict.EntryAt(dict.Find(u"two")).meaning, u"二") << k;
  EXPECT_NE(dict.text().find(u"$two[tuː]二$"), Str::npos);
}

// No file at the dictionary's name, or one that is no plain file, gives an
// empty dictionary; a pipe there, which nothing writes, holds neither the
// start nor a look-up.
TEST_F(DictionaryFileTest, NoFileOrAFolderOrAPipeGivesAnEmptyDictionary) {
  DictionaryText missing;
  missing.openFile(u"\\lib.dll");
  EXPECT_EQ(missing.Find(u"book"), 0);
  EXPECT_TRUE(missing.text().empty());

  const std::string path = platform::ToUtf8(platform::sys::AppPath()) + "/lib.dll";
  std::filesystem::create_directories(path);
  DictionaryText folder;
  folder.openFile(u"\\lib.dll");
  EXPECT_EQ(folder.Find(u"book"), 0);
  EXPECT_TRUE(folder.text().empty());

  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  ::alarm(60);  // a start held by the pipe ends the run here
  DictionaryText::StartEarly(u"\\lib.dll");
  DictionaryText pipe;
  pipe.openFile(u"\\lib.dll");
  EXPECT_EQ(pipe.Find(u"book"), 0);
  EXPECT_TRUE(pipe.empty());
  ::alarm(0);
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

}  // namespace
}  // namespace words::testing
