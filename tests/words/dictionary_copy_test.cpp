// The dictionary's kept copy, in a folder of the test's own: a copy is used
// only when it provably is the one this build made of this very file. Any
// other copy is passed over, so that the look-ups are those of a start with
// no copy, and is made afresh.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../lesson/lesson_fixture.h"
#include "dictionary_samples.h"
#include "platform/richtext/codec.h"
#include "platform/system/program_folder.h"
#include "words/dictionary_copy.h"
#include "words/dictionary_text.h"

namespace words::testing {
namespace {

namespace fs = std::filesystem;

// The common words a learner clicks first, fillers enough for the text to
// take several blocks of the copy, an entry longer than a block, and the
// awkward entries last.
Str Entries() {
  Str text = u"$box[bɒks]n. 盒子$student[ˈstjuːdnt]n. 学生$cat[kæt]n. 猫$";
  for (int k = 0; k < 3000; ++k) text += u"filler" + platform::FromUtf8(std::to_string(k)) + u"[x]填充$";
  text += u"long[lɒŋ]" + Str(DictionaryCopy::kBlockUnits + 1000, u'长');
  for (int k = 3000; k < 6000; ++k) text += u"$filler" + platform::FromUtf8(std::to_string(k)) + u"[x]填充";
  return text + AwkwardEntries();
}

// Words whose look-ups each case compares: the common ones, an entry that
// spans blocks, the first of two head words that differ in case, a letter
// beyond ASCII, a meaning with units that hold the byte of "$", the last of
// the colliding entries, a miss, a prefix of a head word, and two that hold
// the text's marks (searched through the whole text).
const Str kLookedUp[] = {u"box", u"student", u"cat", u"long",  u"BOOK",   u"café",
                         u"two", u"w299",    u"books", u"bo", u"x]n. 词", u"w1[x"};

// What each word finds: its entry as head "[" phonetic "]" meaning (a long
// meaning cut short, with its length and a sum of all of it), or "-".
std::vector<std::string> LookUps(DictionaryText& dict) {
  std::vector<std::string> found;
  for (const Str& w : kLookedUp) {
    const DictEntryParts e = dict.EntryAt(dict.Find(w));
    std::string entry = platform::ToUtf8(e.head + u"[" + e.phonetic + u"]" + e.meaning.substr(0, 12));
    if (e.meaning.size() > 12)
      entry += "... (" + std::to_string(e.meaning.size()) + " units, sum " +
               std::to_string(std::hash<Str>{}(e.meaning)) + ")";
    found.push_back(e.pos == 0 ? "-" : entry);
  }
  return found;
}

// Where the header keeps each of its fields.
constexpr size_t kMarkAt = 8, kDeviceAt = 16, kInodeAt = 24, kSizeAt = 32, kModifiedAt = 40, kModifiedNanosAt = 48,
                 kChangedAt = 56, kChangedNanosAt = 64, kUnitsAt = 72, kSlotsAt = 80, kChecksumAt = 88;
constexpr size_t kSumsAt = DictionaryCopy::kHeaderBytes;

// Where the parts of a copy lie, as its header says: the blocks' checksums,
// the index, the text.
struct Parts {
  size_t indexAt, textAt, units;
};
Parts PartsOf(const std::string& copy) {
  std::uint64_t units = 0, slots = 0;
  std::memcpy(&units, copy.data() + kUnitsAt, 8);
  std::memcpy(&slots, copy.data() + kSlotsAt, 8);
  const size_t blocks = (units + DictionaryCopy::kBlockUnits - 1) / DictionaryCopy::kBlockUnits;
  const size_t indexAt = kSumsAt + blocks * 8;
  return {indexAt, indexAt + slots * 4, units};
}

std::string Utf16Bytes(const Str& s) { return {reinterpret_cast<const char*>(s.data()), s.size() * 2}; }

class DictionaryCopyTest : public lesson::testing::LessonFixture {
 protected:
  void SetUp() override {
    LessonFixture::SetUp();
    WriteDictionary(Entries());
    folder_ = fs::path(File()).parent_path() / "copies";
    DictionaryText::KeepCopiesIn(folder_.string());
  }
  void TearDown() override {
    DictionaryText::KeepCopiesIn({});
    LessonFixture::TearDown();
  }

  static std::string File() { return platform::sys::ResolvePath(u"\\lib.dll"); }
  std::string Copy() const { return DictionaryCopy::PathIn(folder_.string(), File()); }

  // The dictionary file, last changed `age` ago: a copy is made only of a
  // file that has been left alone a while.
  static void WriteDictionary(const Str& text, std::chrono::seconds age = std::chrono::hours(1)) {
    std::ofstream(File() + ".new", std::ios::binary) << platform::richtext::TextToDocument(text);
    fs::rename(File() + ".new", File());
    fs::last_write_time(File(), fs::file_time_type::clock::now() - age);
  }
  // One reading of the file; its worker keeps the copy before it ends.
  static void ReadOnce() {
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    EXPECT_GT(dict.Find(u"book"), 0);
  }
  // The look-ups of a start that keeps no copies.
  static std::vector<std::string> LookUpsWithoutCopy() {
    const std::string folder = DictionaryText::CopiesFolder();
    DictionaryText::KeepCopiesIn({});
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    std::vector<std::string> found = LookUps(dict);
    DictionaryText::KeepCopiesIn(folder);
    return found;
  }
  // The copy a start makes now of the file as it is, made in a folder of
  // its own.
  std::string FreshCopyBytes() const {
    const fs::path fresh = folder_.parent_path() / "fresh";
    fs::remove_all(fresh);
    DictionaryText::KeepCopiesIn(fresh.string());
    ReadOnce();
    DictionaryText::KeepCopiesIn(folder_.string());
    return Bytes(DictionaryCopy::PathIn(fresh.string(), File()));
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string CopyBytes() const { return Bytes(Copy()); }
  // Rewritten in place: the copy keeps its inode.
  void SetCopyBytes(const std::string& bytes) const { std::ofstream(Copy(), std::ios::binary) << bytes; }
  void ChangeCopy(const std::function<void(std::string&)>& change) const {
    std::string bytes = CopyBytes();
    change(bytes);
    SetCopyBytes(bytes);
  }
  // Changes `from` in the copy to `to`, the same length, and seals it: a
  // look-up that reads `to` read the copy.
  void MarkCopy(const Str& from = u"n. 书", const Str& to = u"n. 本") const {
    ChangeCopy([&](std::string& bytes) {
      const size_t at = bytes.find(Utf16Bytes(from));
      ASSERT_NE(at, std::string::npos);
      bytes.replace(at, from.size() * 2, Utf16Bytes(to));
      DictionaryCopy::Seal(bytes);
    });
  }
  static Str MeaningOfBook(DictionaryText& dict) { return dict.EntryAt(dict.Find(u"book")).meaning; }

  fs::path folder_;
};

// Opened directly or begun before the window is built, an unchanged file is
// read from its copy: every word finds what the file's own text finds, and
// the text asked for as a whole (to change a meaning, to save) is the
// copy's.
TEST_F(DictionaryCopyTest, AnUnchangedFileIsReadFromItsCopy) {
  ReadOnce();
  ASSERT_TRUE(fs::exists(Copy()));
  MarkCopy();
  for (const bool early : {false, true}) {
    SCOPED_TRACE(early ? "begun early" : "opened");
    if (early) DictionaryText::StartEarly(u"\\lib.dll");
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    EXPECT_EQ(MeaningOfBook(dict), u"n. 本");
    const Str text = Entries();
    for (const Str& w : kAwkwardWords) EXPECT_EQ(dict.Find(w), PlainSearch(text, w)) << platform::ToUtf8(w);
    EXPECT_FALSE(dict.empty());
    EXPECT_EQ(dict.ReplaceMeaning(u"two", u"tuː", u"二⑤两", u"二"), 1);
    EXPECT_EQ(dict.EntryAt(dict.Find(u"two")).meaning, u"二");
    EXPECT_EQ(MeaningOfBook(dict), u"n. 本");
    EXPECT_NE(dict.text().find(u"$book[x]第二$"), Str::npos);
  }
}

// Every way a copy can fail to be the one this build made of this very
// file: each byte range changed, cut short at each part, emptied, another
// dictionary's, another build's, the file replaced behind it. The look-ups
// are those of a start with no copy, and the start makes the copy afresh.
TEST_F(DictionaryCopyTest, ACopyThatIsNotProvablyOfThisFileIsPassedOverAndMadeAfresh) {
  const auto flip = [this](size_t at) {
    return [this, at] { ChangeCopy([at](std::string& b) { b[at] = static_cast<char>(b[at] ^ 1); }); };
  };
  const auto sealed = [this](std::function<void(std::string&)> change) {
    return [this, change] {
      ChangeCopy([&](std::string& b) {
        change(b);
        DictionaryCopy::Seal(b);
      });
    };
  };
  // At a place the pristine copy's header gives.
  const auto flipAt = [this](std::function<size_t(const Parts&)> at) {
    return [this, at] {
      ChangeCopy([&](std::string& b) {
        const size_t k = at(PartsOf(b));
        b[k] = static_cast<char>(b[k] ^ 1);
      });
    };
  };
  const auto cut = [this](std::function<size_t(const Parts&)> size) {
    return [this, size] { fs::resize_file(Copy(), size(PartsOf(CopyBytes()))); };
  };
  const auto setSlots = [](std::string& b, const std::function<std::uint32_t(std::uint32_t)>& slot) {
    const Parts parts = PartsOf(b);
    for (size_t at = parts.indexAt; at < parts.textAt; at += 4) {
      std::uint32_t v = 0;
      std::memcpy(&v, b.data() + at, 4);
      v = slot(v);
      std::memcpy(b.data() + at, &v, 4);
    }
  };
  // The file rewritten with another text of the same size, and its
  // modification and access times put back: only its change time tells.
  const auto replaceFile = [](bool inPlace) {
    return [inPlace] {
      struct stat before {};
      ASSERT_EQ(::stat(File().c_str(), &before), 0);
      Str text = Entries();
      text.replace(text.find(u"盒子"), 2, u"炸弹");
      const std::string document = platform::richtext::TextToDocument(text);
      ASSERT_EQ(document.size(), static_cast<size_t>(before.st_size));
      if (inPlace) {
        std::ofstream(File(), std::ios::binary) << document;
      } else {
        std::ofstream(File() + ".new", std::ios::binary) << document;
        fs::rename(File() + ".new", File());
      }
      const struct timespec times[2] = {before.st_atim, before.st_mtim};
      struct stat after {};
      // Put back until the clock has moved on from the file's last change.
      for (;;) {
        ASSERT_EQ(::utimensat(AT_FDCWD, File().c_str(), times, 0), 0);
        ASSERT_EQ(::stat(File().c_str(), &after), 0);
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      EXPECT_EQ(after.st_size, before.st_size);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
      if (inPlace) {
        EXPECT_EQ(after.st_ino, before.st_ino);
      }
    };
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"header: format", flip(6)},
      {"header: layout mark", flip(kMarkAt)},
      {"header: device", flip(kDeviceAt)},
      {"header: inode", flip(kInodeAt)},
      {"header: file size", flip(kSizeAt)},
      {"header: modification time", flip(kModifiedAt)},
      {"header: modification nanoseconds", flip(kModifiedNanosAt)},
      {"header: change time", flip(kChangedAt)},
      {"header: change nanoseconds", flip(kChangedNanosAt)},
      {"header: text length", flip(kUnitsAt)},
      {"header: index length", flip(kSlotsAt + 1)},
      {"checksum", flip(kChecksumAt + 7)},
      {"a block's checksum", flip(kSumsAt + 8)},
      {"text: a meaning changed (盒子 to 炸弹)",
       [this] {
         ChangeCopy([](std::string& b) {
           const size_t at = b.find(Utf16Bytes(u"盒子"));
           ASSERT_NE(at, std::string::npos);
           b.replace(at, 4, Utf16Bytes(u"炸弹"));
         });
       }},
      {"text: a stretch overwritten",
       [this] { ChangeCopy([](std::string& b) { b.replace(PartsOf(b).textAt, 60, 60, 'x'); }); }},
      {"text: inside the entry that spans blocks", flipAt([](const Parts& p) {
         return p.textAt + 2 * (PlainSearch(Entries(), u"long") + DictionaryCopy::kBlockUnits / 2);
       })},
      {"text: its last unit", flipAt([](const Parts& p) { return p.textAt + 2 * p.units - 2; })},
      {"index: a slot moved to another entry",
       [&] {
         ChangeCopy([&](std::string& b) {
           setSlots(b, [](std::uint32_t v) { return v == 1 ? static_cast<std::uint32_t>(PlainSearch(Entries(), u"cat")) : v; });
         });
       }},
      {"index: its last byte", flipAt([](const Parts& p) { return p.textAt - 1; })},
      {"index: a slot past the text, sealed",
       sealed([&](std::string& b) {
         bool done = false;
         setSlots(b, [&](std::uint32_t v) { return v == 0 || std::exchange(done, true) ? v : 0x7fffffffu; });
       })},
      {"index: every slot filled, sealed", sealed([&](std::string& b) { setSlots(b, [](std::uint32_t) { return 1u; }); })},
      {"another build's layout mark, sealed", sealed([](std::string& b) { b[kMarkAt] = static_cast<char>(b[kMarkAt] ^ 1); })},
      {"the format before this one, sealed", sealed([](std::string& b) { b[7] = '1'; })},
      {"emptied", cut([](const Parts&) { return 0; })},
      {"cut short in the header", cut([](const Parts&) { return 40; })},
      {"cut short after the header", cut([](const Parts&) { return kSumsAt; })},
      {"cut short in the blocks' checksums", cut([](const Parts&) { return kSumsAt + 12; })},
      {"cut short in the index", cut([](const Parts& p) { return p.textAt - 6; })},
      {"cut short after the index", cut([](const Parts& p) { return p.textAt; })},
      {"cut short in the text", cut([](const Parts& p) { return p.textAt + p.units; })},
      {"cut short in the text's last unit", cut([](const Parts& p) { return p.textAt + 2 * p.units - 1; })},
      {"a byte more at the end", [this] { std::ofstream(Copy(), std::ios::binary | std::ios::app) << 'x'; }},
      {"another dictionary's copy",
       [this] {
         WriteData(u"\\other\\lib.dll", Entries());
         const std::string other = platform::sys::ResolvePath(u"\\other\\lib.dll");
         fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(1));
         {
           DictionaryText dict;  // its worker keeps the other's copy before it ends
           dict.openFile(u"\\other\\lib.dll");
           EXPECT_GT(dict.Find(u"box"), 0);
         }
         fs::copy_file(DictionaryCopy::PathIn(folder_.string(), other), Copy(), fs::copy_options::overwrite_existing);
       }},
      {"a pipe in the copy's place",
       [this] {
         fs::remove(Copy());
         ASSERT_EQ(::mkfifo(Copy().c_str(), 0600), 0);
       }},
      {"the file replaced in place, the same size, its times put back", replaceFile(true)},
      {"the file replaced by another, the same size, its times put back", replaceFile(false)},
  };
  // A look-up that never returns ends the run here rather than hold the
  // whole suite.
  ::alarm(120);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDictionary(Entries());
    ReadOnce();
    ASSERT_TRUE(fs::is_regular_file(Copy()));
    c.spoil();
    const std::vector<std::string> expected = LookUpsWithoutCopy();
    {
      DictionaryText dict;
      dict.openFile(u"\\lib.dll");
      EXPECT_EQ(LookUps(dict), expected);
    }
    EXPECT_TRUE(CopyBytes() == FreshCopyBytes()) << "the copy was not made afresh";
  }
  ::alarm(0);
}

// Cut short, emptied or overwritten while the program runs with it, the
// copy changes no look-up and crashes nothing: what was read of it is the
// program's own, and a block it can no longer read whole lets the copy go,
// for the file itself.
TEST_F(DictionaryCopyTest, ACopyChangedWhileInUseChangesNoLookUp) {
  ReadOnce();
  const std::vector<std::string> expected = LookUpsWithoutCopy();
  // "pair", which no compared look-up reaches, tells the copy in use.
  MarkCopy(u"一对，两个", u"一双，两个");
  const std::string marked = CopyBytes();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"cut short to 64 bytes", [this] { fs::resize_file(Copy(), 64); }},
      {"emptied", [this] { fs::resize_file(Copy(), 0); }},
      {"overwritten in place",
       [&] {
         std::fstream f(Copy(), std::ios::in | std::ios::out | std::ios::binary);
         f << std::string(marked.size(), 'x');
       }},
  };
  for (const Case& c : cases) {
    for (const bool early : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (early ? ", begun early" : ", opened"));
      SetCopyBytes(marked);
      if (early) DictionaryText::StartEarly(u"\\lib.dll");
      DictionaryText dict;
      dict.openFile(u"\\lib.dll");
      ASSERT_EQ(dict.EntryAt(dict.Find(u"pair")).meaning, u"一双，两个");
      c.change();
      EXPECT_EQ(LookUps(dict), expected);
      EXPECT_NE(dict.text().find(u"$cat[kæt]n. 猫$"), Str::npos);
    }
  }
}

// A copy that breaks while in use gives way, for good, to the very file it
// was made of, as that was when it was opened: not to another file put at
// its name since, nor to the copy again once it is whole again. With the
// file unchanged, the copy is made afresh for the next start.
TEST_F(DictionaryCopyTest, ACopyThatBreaksInUseGivesWayForGoodToTheFileItWasMadeOf) {
  ReadOnce();
  const std::vector<std::string> expected = LookUpsWithoutCopy();
  MarkCopy(u"一对，两个", u"一双，两个");
  const std::string marked = CopyBytes();
  {
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    ASSERT_EQ(dict.EntryAt(dict.Find(u"pair")).meaning, u"一双，两个");
    Str other = Entries();
    other.replace(other.find(u"盒子"), 2, u"炸弹");
    WriteDictionary(other);
    fs::resize_file(Copy(), 64);
    EXPECT_EQ(LookUps(dict), expected);
    EXPECT_EQ(dict.EntryAt(dict.Find(u"pair")).meaning, u"一对，两个");
    SetCopyBytes(marked);
    EXPECT_EQ(dict.EntryAt(dict.Find(u"pair")).meaning, u"一对，两个");
    EXPECT_EQ(LookUps(dict), expected);
  }

  WriteDictionary(Entries());
  ReadOnce();
  const std::string fresh = CopyBytes();
  {
    DictionaryText dict;
    dict.openFile(u"\\lib.dll");
    ASSERT_GT(dict.Find(u"box"), 0);
    ChangeCopy([](std::string& b) {
      const size_t text = PartsOf(b).textAt;
      b.replace(text, b.size() - text, b.size() - text, 'x');
    });
    EXPECT_EQ(LookUps(dict), expected);
  }
  EXPECT_TRUE(CopyBytes() == fresh) << "the broken copy was not made afresh";
}

// The dictionary file is held open only while its kept copy stands for it:
// once the dictionary is a text in memory, decoded or read whole from the
// copy, a file replaced since (as a meaning edit's save replaces it) does
// not stay on the disk for the rest of the run.
TEST_F(DictionaryCopyTest, TheFileIsHeldOpenOnlyWhileItsCopyStandsForIt) {
  const auto held = [] {
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      const std::string target = fs::read_symlink(fd.path(), error).string();
      if (target == File() || target == File() + " (deleted)") return true;
    }
    return false;
  };
  // A worker lets it go when it ends, after keeping its copy.
  const auto letGo = [&] {
    for (int k = 0; k < 1000 && held(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !held();
  };
  {
    DictionaryText decoded;
    decoded.openFile(u"\\lib.dll");
    EXPECT_EQ(MeaningOfBook(decoded), u"n. 书");
    WriteDictionary(Entries());
    EXPECT_TRUE(letGo());
  }
  ReadOnce();
  DictionaryText kept;
  kept.openFile(u"\\lib.dll");
  EXPECT_EQ(MeaningOfBook(kept), u"n. 书");
  WriteDictionary(Entries());
  EXPECT_TRUE(held());
  EXPECT_NE(kept.text().find(u"$cat[kæt]n. 猫$"), Str::npos);
  EXPECT_TRUE(letGo());
  EXPECT_EQ(MeaningOfBook(kept), u"n. 书");
}

// A file changed a moment ago gets no copy: a change within the clock's
// resolution of its reading could leave it looking unchanged.
TEST_F(DictionaryCopyTest, ARecentFileGetsNoCopy) {
  WriteDictionary(Entries(), std::chrono::seconds(0));
  ReadOnce();
  EXPECT_FALSE(fs::exists(Copy()));
  WriteDictionary(Entries());
  ReadOnce();
  EXPECT_TRUE(fs::exists(Copy()));
}

// A file that is not read whole, or not a dictionary's text, gives only the
// entries it holds whole, and no copy: a document cut inside an entry (the
// cut meaning is not shown as if it were all there), megabytes of random
// bytes. The same file whole is read as it is, and kept.
TEST_F(DictionaryCopyTest, AFileNotReadWholeGivesItsWholeEntriesAndNoCopy) {
  const Str whole = u"$box[bɒks]n. 盒子$neighbour[ˈneɪbə]n. 邻居$";
  const std::string document = platform::richtext::TextToDocument(whole);
  std::mt19937 random(11);
  std::string noise(4 << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  const struct {
    const char* name;
    std::string bytes;
    bool damaged;
    std::int64_t box;  // where "box" is found, 0: nowhere
  } cases[] = {
      {"whole", document, false, 1},
      // Without "居", the final "$" and the closing "\\par }": "n. 邻".
      {"a document cut inside an entry", document.substr(0, document.size() - 17), true, 1},
      {"random bytes", noise, true, 0},
  };
  ::alarm(120);  // a reading that never ends ends the run here
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.bytes;
    fs::last_write_time(File(), fs::file_time_type::clock::now() - std::chrono::hours(1));
    {
      DictionaryText dict;
      dict.openFile(u"\\lib.dll");
      EXPECT_EQ(dict.damaged(), c.damaged);
      EXPECT_EQ(dict.Find(u"box"), c.box);
      EXPECT_EQ(dict.Find(u"neighbour") > 0, !c.damaged);
      if (c.damaged && !dict.empty()) {
        EXPECT_EQ(dict.text().front(), u'$');
        EXPECT_EQ(dict.text().back(), u'$');
      }
    }  // the worker has ended: what it keeps is kept
    EXPECT_EQ(fs::exists(Copy()), !c.damaged);
  }
  ::alarm(0);
}

// The folder keeps the most recent copies, a few program folders' worth:
// making one more removes the oldest.
TEST_F(DictionaryCopyTest, OnlyTheMostRecentCopiesAreKept) {
  constexpr int kFolders = DictionaryCopy::kKeptCopies + 1;
  std::vector<std::string> copies;
  for (int k = 1; k <= kFolders; ++k) {
    const Str dictionary = u"\\p" + platform::FromUtf8(std::to_string(k)) + u"\\lib.dll";
    WriteData(dictionary, Entries());
    const std::string file = platform::sys::ResolvePath(dictionary);
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
    {
      DictionaryText dict;
      dict.openFile(dictionary);
      EXPECT_GT(dict.Find(u"book"), 0);
    }
    copies.push_back(DictionaryCopy::PathIn(folder_.string(), file));
    ASSERT_TRUE(fs::exists(copies.back())) << k;
    // Made in turn, a minute apart.
    fs::last_write_time(copies.back(), fs::file_time_type::clock::now() - std::chrono::minutes(kFolders - k));
  }
  EXPECT_FALSE(fs::exists(copies.front()));
  for (int k = 1; k < kFolders; ++k) EXPECT_TRUE(fs::exists(copies[k])) << k + 1;
}

// A link at the copy's name, to a file anywhere, to a folder or to nothing,
// is replaced by the copy: what it led to is never written, and the next
// start reads the copy.
TEST_F(DictionaryCopyTest, ALinkAtTheCopysNameIsReplacedNeverWrittenThrough) {
  const fs::path victim = folder_.parent_path() / "victim";
  const struct {
    const char* name;
    fs::path to;
  } cases[] = {
      {"a file outside the folder", victim},
      {"a folder outside", folder_.parent_path() / "elsewhere"},
      {"nothing", folder_.parent_path() / "gone"},
  };
  const std::string fresh = FreshCopyBytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(victim, std::ios::binary) << "not a copy";
    fs::create_directories(folder_.parent_path() / "elsewhere");
    fs::create_symlink(c.to, Copy());
    ReadOnce();
    EXPECT_EQ(Bytes(victim), "not a copy");
    EXPECT_TRUE(fs::is_empty(folder_.parent_path() / "elsewhere"));
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "gone"));
    ASSERT_FALSE(fs::is_symlink(Copy()));
    EXPECT_EQ(CopyBytes(), fresh);
  }
}

// A folder that cannot be made (a file stands where it would go) keeps no
// copy, and the dictionary reads as without one.
TEST_F(DictionaryCopyTest, NoFolderForCopiesStillReadsTheDictionary) {
  std::ofstream(folder_.string(), std::ios::binary) << "in the way";
  ReadOnce();
  DictionaryText dict;
  dict.openFile(u"\\lib.dll");
  EXPECT_EQ(MeaningOfBook(dict), u"n. 书");
  EXPECT_EQ(LookUps(dict), LookUpsWithoutCopy());
  EXPECT_TRUE(fs::is_regular_file(folder_));
}

}  // namespace
}  // namespace words::testing
