#include "platform/system/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/system/files.h"
#include "platform/system/settings_ini.h"
#include "sys_temp_folder.h"

namespace platform::sys {
namespace {

using testing::TempFolder;

class SysSettings : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsRoot(FromUtf8(dir_ / "cfg")); }
  void TearDown() override { SetSettingsRoot(u""); }

  TempFolder dir_;
};

// --- round trips ---------------------------------------------------------------

struct AwkwardValue {
  const char* name;
  Str value;
};

void PrintTo(const AwkwardValue& c, std::ostream* os) { *os << c.name; }

class SysSettingsValues : public SysSettings, public ::testing::WithParamInterface<AwkwardValue> {};

TEST_P(SysSettingsValues, RoundTrip) {
  const Str& value = GetParam().value;
  SaveSetting(u"App", u"Section", u"Key", value);
  SaveSetting(u"App", u"Section", u"Next", u"after");  // a neighbour line must not swallow or be swallowed
  EXPECT_EQ(GetSetting(u"App", u"Section", u"Key", u"default"), value);
  EXPECT_EQ(GetSetting(u"App", u"Section", u"Next"), u"after");
}

INSTANTIATE_TEST_SUITE_P(
    SysSettings, SysSettingsValues,
    ::testing::Values(AwkwardValue{"Plain", u"11025"},
                      AwkwardValue{"Empty", u""},
                      AwkwardValue{"LeadingSpaces", u"  lead"},
                      AwkwardValue{"TrailingSpaces", u"trail  "},
                      AwkwardValue{"OnlySpaces", u"   "},
                      AwkwardValue{"InnerSpaces", u"a  b"},
                      AwkwardValue{"Newlines", u"line 1\nline 2\n"},
                      AwkwardValue{"CrLf", u"\r\n"},
                      AwkwardValue{"Tabs", u"\ttab\t"},
                      AwkwardValue{"WindowsPath", u"C:\\Radio.wav"},
                      AwkwardValue{"BackslashN", u"not\\na newline"},
                      AwkwardValue{"BackslashS", u"\\s"},
                      AwkwardValue{"TrailingBackslash", u"end\\"},
                      AwkwardValue{"Equals", u"a=b=c"},
                      AwkwardValue{"Brackets", u"[Section]"},
                      AwkwardValue{"CommentMarks", u";not a comment # either"},
                      AwkwardValue{"Chinese", u"选择发音引擎 中文"},
                      AwkwardValue{"Emoji", u"\U0001F600"},
                      AwkwardValue{"BomLike", u"\uFEFFx"},
                      AwkwardValue{"ControlCharacter", u"a\x01z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysSettings, AwkwardSectionAndKeyNamesRoundTrip) {
  const Str sections[] = {u"[s]", u"a]b", u" s ", u"s=1", u"中文", u";s", u"a\\b", u"a\nb"};
  const Str keys[] = {u"a=b", u"[k]", u";k", u"#k", u" k ", u"k\\", u"键", u"x\ty", u"=", u"k\\="};
  int n = 0;
  for (const auto& section : sections)
    for (const auto& key : keys) SaveSetting(u"App", section, key, FromUtf8(std::to_string(n++)));
  n = 0;
  for (const auto& section : sections)
    for (const auto& key : keys) {
      SCOPED_TRACE(ToUtf8(section) + " / " + ToUtf8(key));
      EXPECT_EQ(GetSetting(u"App", section, key), FromUtf8(std::to_string(n++)));
    }
}

// --- defaults ------------------------------------------------------------------

TEST_F(SysSettings, DefaultsWhenSomethingIsMissing) {
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"StartUp", u"Rate", u"11025"), u"11025");  // no file
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"StartUp", u"Rate"), u"");                 // default default
  SaveSetting(u"AudioRecorder", u"StartUp", u"Channels", u"1");
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"StartUp", u"Rate", u"11025"), u"11025");    // no key
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"Other", u"Channels", u"2"), u"2");          // no section
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"", u"Channels", u"2"), u"2");               // empty names
  EXPECT_EQ(GetSetting(u"", u"StartUp", u"Channels", u"2"), u"2");
}

TEST_F(SysSettings, UnreadableFileReadsAsDefaultsAndIsNotOverwritten) {
  dir_.MakeDir("cfg/App.ini/inside");  // a folder where the file should be
  EXPECT_EQ(GetSetting(u"App", u"S", u"K", u"default"), u"default");
  try {
    SaveSetting(u"App", u"S", u"K", u"v");
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), ErrorCode::FileAccess);
  }
  EXPECT_TRUE(dir_.Exists("cfg/App.ini/inside"));
}

// What is no file at the store's name (a pipe nothing writes, a link to a
// device that never ends), or a file far larger than any store: read as
// defaults at once, said why, and never written over, whatever is asked.
TEST_F(SysSettings, WhatCannotBeAStoreReadsAsDefaultsAtOnceAndIsKept) {
  const std::string file = dir_ / "cfg/App.ini";
  const struct {
    const char* name;
    std::function<void()> lay;
    int why;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, kIsAPipe},
      {"a link to a device", [&] { std::filesystem::create_symlink("/dev/zero", file); }, kIsADevice},
      {"far too large",
       [&] {
         dir_.Write("cfg/App.ini", "[S]\nK=v\n");
         std::filesystem::resize_file(file, 40 << 20);
       },
       EFBIG},
  };
  ::alarm(60);  // a read held by the pipe, or reading without end, ends the run here
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(file);
    dir_.MakeDir("cfg");
    c.lay();
    const auto kind = std::filesystem::symlink_status(file).type();
    EXPECT_EQ(GetSetting(u"App", u"S", u"K", u"default"), u"default");
    EXPECT_EQ(SettingsReadError(u"App"), c.why);
    EXPECT_THROW(SaveSetting(u"App", u"S", u"K", u"new"), RuntimeError);
    EXPECT_THROW(DeleteSetting(u"App", u"S"), RuntimeError);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), kind);
  }
  ::alarm(0);
  std::filesystem::remove(file);
  EXPECT_EQ(SettingsReadError(u"App"), 0) << "no store is no fault";
  SaveSetting(u"App", u"S", u"K", u"v");
  EXPECT_EQ(SettingsReadError(u"App"), 0);
}

TEST_F(SysSettings, GarbageReadsAsDefaults) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
  dir_.Write("cfg/App.ini", garbage);
  EXPECT_EQ(GetSetting(u"App", u"S", u"K", u"default"), u"default");
}

// A store that holds no settings text reads as defaults; the first save
// keeps its bytes beside it under a name nothing has, then writes the
// store anew, which later saves find whole. A copy that cannot be made
// stops the save, and the store stays as it was.
TEST_F(SysSettings, AStoreThatHoldsNoSettingsIsKeptBesideItBeforeTheFirstSave) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"random bytes", garbage}, {"a text of another kind", "Dear learner,\nRate=8000 is best.\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_ / "cfg");
    dir_.Write("cfg/App.ini", c.bytes);
    dir_.Write("cfg/App.ini.damaged", "an older copy");
    EXPECT_EQ(SettingsDamaged(u"App"), StoreDamage::Whole);
    EXPECT_EQ(SettingsReadError(u"App"), 0);
    EXPECT_EQ(GetSetting(u"App", u"S", u"Rate", u"default"), u"default");
    EXPECT_EQ(SettingsDamagedCopyPath(u"App"), dir_ / "cfg/App.ini.damaged2");
    DeleteSetting(u"App", u"S");  // nothing there to delete: nothing written
    EXPECT_EQ(dir_.Listing("cfg"), "App.ini App.ini.damaged");
    SaveSetting(u"App", u"S", u"K", u"v");
    EXPECT_EQ(dir_.Read("cfg/App.ini.damaged2"), c.bytes);
    EXPECT_EQ(dir_.Read("cfg/App.ini.damaged"), "an older copy");
    EXPECT_EQ(dir_.Read("cfg/App.ini"), "[S]\nK=v\n");
    EXPECT_EQ(SettingsDamaged(u"App"), StoreDamage::None);
    SaveSetting(u"App", u"S", u"K2", u"w");
    EXPECT_EQ(dir_.Listing("cfg"), "App.ini App.ini.damaged App.ini.damaged2");
  }
  // The copy cannot be written whole (no file may grow past 100 bytes).
  std::filesystem::remove_all(dir_ / "cfg");
  dir_.Write("cfg/App.ini", garbage);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  EXPECT_THROW(SaveSetting(u"App", u"S", u"K", u"v"), RuntimeError);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, signal);
  EXPECT_EQ(dir_.Read("cfg/App.ini"), garbage);
  EXPECT_EQ(dir_.Listing("cfg"), "App.ini");
}

// One damaged content, one copy: a store that refuses every write (marked
// read-only) keeps its damaged bytes beside it at the first save, and the
// saves after it, the next run's included, find them kept. A store whose
// lines are only partly read is kept the same way, and its other keys read.
TEST_F(SysSettings, ADamagedStoreThatRefusesEveryWriteIsKeptOnce) {
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
  const struct {
    const char* name;
    std::string bytes;
    StoreDamage damage;
    Str rate;
  } cases[] = {
      {"random bytes", garbage, StoreDamage::Whole, u"default"},
      {"a value that is not UTF-8", "[S]\nRate=8000\nName=\xC2\xBC\xD2\xF4\n", StoreDamage::SomeLines, u"8000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir_ / "cfg");
    dir_.Write("cfg/App.ini", c.bytes);
    dir_.Write("cfg/App.ini.damaged", "an older copy");
    std::filesystem::permissions(dir_ / "cfg/App.ini", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read);
    EXPECT_EQ(SettingsDamaged(u"App"), c.damage);
    EXPECT_EQ(GetSetting(u"App", u"S", u"Rate", u"default"), c.rate);
    EXPECT_EQ(GetSetting(u"App", u"S", u"Name", u"default"), u"default");
    for (int save = 0; save < 10; ++save) {
      EXPECT_THROW(SaveSetting(u"App", u"S", u"K" + FromUtf8(std::to_string(save)), u"v"), RuntimeError);
      EXPECT_EQ(SettingsDamagedCopyPath(u"App"), dir_ / "cfg/App.ini.damaged2");
    }
    EXPECT_EQ(dir_.Listing("cfg"), "App.ini App.ini.damaged App.ini.damaged2");
    EXPECT_EQ(dir_.Read("cfg/App.ini.damaged2"), c.bytes);
    EXPECT_EQ(dir_.Read("cfg/App.ini.damaged"), "an older copy");
    EXPECT_EQ(dir_.Read("cfg/App.ini"), c.bytes);
  }
  // Writable again: the save writes what could be read, the next is whole.
  std::filesystem::permissions(dir_ / "cfg/App.ini", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  SaveSetting(u"App", u"S", u"K", u"v");
  EXPECT_EQ(dir_.Read("cfg/App.ini"), "[S]\nRate=8000\nK=v\n");
  EXPECT_EQ(SettingsDamaged(u"App"), StoreDamage::None);
  EXPECT_EQ(dir_.Listing("cfg"), "App.ini App.ini.damaged App.ini.damaged2");
}

// Whole: a settings text at all. Intact: every line of it read into the
// settings. A line that cannot be read costs that line's key, not the file;
// a section line that cannot be read costs no key.
TEST(SysSettingsIni, ASettingsTextIsTextWithASectionReadLineByLine) {
  const struct {
    const char* name;
    std::string text;
    bool whole, intact;
  } cases[] = {
      {"empty", "", true, true},
      {"comments and blanks only", "; a comment\n\n# another\r\n", true, true},
      {"a section", "[S]\nK=v\n", true, true},
      {"a key before the first section", "Orphan=1\n[S]\n", true, false},
      {"a line without \"=\"", "[S]\nno equals sign\n", true, false},
      {"a byte-order mark", "\xEF\xBB\xBF[S]\n", true, true},
      {"no section", "K=v\n", false, false},
      {"a control character in a value", "[S]\nK=\x01\n", true, true},
      {"a character of four bytes", "[S]\nK=\xF0\x9F\x98\x80\n", true, true},
      {"a broken sequence", "[S]\nK=\xC3\x28\n", true, false},
      {"a sequence cut at the end", "[S]\nK=\xE4\xB8", true, false},
      {"a longer form than needed", "[S]\nK=\xC0\xAF\n", true, false},
      {"a surrogate", "[S]\nK=\xED\xA0\x80\n", true, false},
      {"only a section that is not UTF-8", "[\xFF]\nK=v\n", true, false},
      {"a line of random bytes between brackets", "[\xC3\x28\xFF]", true, false},
      {"a comment that is not UTF-8", "; \xFF\n", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IniTextWhole(c.text), c.whole) << c.name;
    EXPECT_EQ(IniTextIntact(c.text), c.intact) << c.name;
  }
  const IniFile ini = ParseIni(
      "[S]\nRate=\xC3\x28\nChannels=2\n\xFF=1\nName=\xE5\xBD\x95\xE9\x9F\xB3\n"
      "[\xFF]\nLost=1\n[T]\nKept=1\n");
  ASSERT_EQ(ini.sections.size(), 3u);
  const auto keys = [](const IniFile::Section& s) {
    Str all;
    for (const auto& e : s.entries) all += e.key + u"=" + e.value + u";";
    return all;
  };
  EXPECT_EQ(keys(ini.sections[0]), u"Channels=2;Name=录音;");
  // The keys under a section line that cannot be read are read all the
  // same, for the section asked for when the text names it nowhere else.
  EXPECT_TRUE(ini.sections[1].nameUnread);
  EXPECT_EQ(keys(ini.sections[1]), u"Lost=1;");
  EXPECT_EQ(keys(ini.sections[2]), u"Kept=1;");
  EXPECT_EQ(ini.SectionFor(u"T"), &ini.sections[2]);
  EXPECT_EQ(ini.SectionFor(u"s"), &ini.sections[0]);
  EXPECT_EQ(ini.SectionFor(u"StartUp"), &ini.sections[1]);
  EXPECT_EQ(ParseIni("[T]\nK=1\n").SectionFor(u"StartUp"), nullptr);
}

// --- names and files -------------------------------------------------------------

TEST_F(SysSettings, NamesIgnoreCaseAndKeepTheFirstSpelling) {
  SaveSetting(u"AudioRecorder", u"StartUp", u"Rate", u"11025");
  SaveSetting(u"AUDIORECORDER", u"startup", u"RATE", u"22050");
  EXPECT_EQ(GetSetting(u"audiorecorder", u"STARTUP", u"rate"), u"22050");
  EXPECT_EQ(dir_.Listing("cfg"), "AudioRecorder.ini");
  EXPECT_EQ(dir_.Read("cfg/AudioRecorder.ini"), "[StartUp]\nRate=22050\n");
}

TEST_F(SysSettings, FileFormatIsPlainIni) {
  SaveSetting(u"AudioRecorder", u"StartUp", u"Rate", u"11025");
  SaveSetting(u"AudioRecorder", u"StartUp", u"WaveFileName", u"C:\\Radio.wav");
  SaveSetting(u"AudioRecorder", u"Notes", u"Text", u" two\nlines ");
  EXPECT_EQ(dir_.Read("cfg/AudioRecorder.ini"),
            "[StartUp]\n"
            "Rate=11025\n"
            "WaveFileName=C:\\\\Radio.wav\n"
            "\n"
            "[Notes]\n"
            "Text=\\stwo\\nlines\\s\n");
}

TEST_F(SysSettings, HandWrittenFileIsRead) {
  dir_.Write("cfg/App.ini",
             "\xEF\xBB\xBF; written by hand\r\n"
             "Orphan=before any section\r\n"
             "[StartUp]\r\n"
             "  Rate = 8000  \r\n"
             "WaveFileName=C:\\Radio.wav\r\n"
             "no equals sign here\r\n"
             "# Rate=1\r\n"
             "Rate=44100\r\n"
             "[Other]\n"
             "[startup]\n"
             "Channels=2\n");
  const struct {
    Str section, key, expected;
  } cases[] = {
      {u"StartUp", u"Rate", u"8000"},                  // trimmed; the first of two wins
      {u"StartUp", u"WaveFileName", u"C:\\Radio.wav"},  // unknown escape kept
      {u"StartUp", u"Channels", u"2"},                 // repeated section merged
      {u"StartUp", u"Orphan", u"-"},
      {u"StartUp", u"# Rate", u"-"},
      {u"Other", u"Rate", u"-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.section + u"/" + c.key));
    EXPECT_EQ(GetSetting(u"App", c.section, c.key, u"-"), c.expected);
  }
}

TEST_F(SysSettings, TwoAppsAreKeptApart) {
  SaveSetting(u"AudioRecorder", u"StartUp", u"Rate", u"11025");
  SaveSetting(u"Other", u"StartUp", u"Rate", u"44100");
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"StartUp", u"Rate"), u"11025");
  EXPECT_EQ(GetSetting(u"Other", u"StartUp", u"Rate"), u"44100");
  DeleteSetting(u"Other", u"StartUp");
  EXPECT_EQ(GetSetting(u"AudioRecorder", u"StartUp", u"Rate"), u"11025");
  EXPECT_EQ(GetSetting(u"Other", u"StartUp", u"Rate", u"gone"), u"gone");
  EXPECT_EQ(dir_.Listing("cfg"), "AudioRecorder.ini Other.ini");
}

TEST_F(SysSettings, SeparatorsInAppNameStayInTheFolder) {
  SaveSetting(u"../Evil\\App", u"S", u"K", u"v");
  EXPECT_EQ(dir_.Listing("cfg"), ".._Evil_App.ini");
  EXPECT_EQ(GetSetting(u"../Evil\\App", u"S", u"K"), u"v");
}

// --- deleting ----------------------------------------------------------------------

TEST_F(SysSettings, DeleteRemovesAKeyOrASection) {
  SaveSetting(u"App", u"A", u"One", u"1");
  SaveSetting(u"App", u"A", u"Two", u"2");
  SaveSetting(u"App", u"B", u"Three", u"3");
  DeleteSetting(u"App", u"a", u"ONE");
  EXPECT_EQ(GetSetting(u"App", u"A", u"One", u"-"), u"-");
  EXPECT_EQ(GetSetting(u"App", u"A", u"Two", u"-"), u"2");
  DeleteSetting(u"App", u"b");
  EXPECT_EQ(GetSetting(u"App", u"B", u"Three", u"-"), u"-");
  EXPECT_EQ(dir_.Read("cfg/App.ini"), "[A]\nTwo=2\n");
}

TEST_F(SysSettings, DeletingWhatIsNotThereDoesNothing) {
  DeleteSetting(u"App", u"A");
  DeleteSetting(u"App", u"A", u"K");
  EXPECT_FALSE(dir_.Exists("cfg"));  // nothing was written
  SaveSetting(u"App", u"A", u"K", u"v");
  DeleteSetting(u"App", u"A", u"Missing");
  DeleteSetting(u"App", u"Missing");
  EXPECT_EQ(dir_.Read("cfg/App.ini"), "[A]\nK=v\n");
}

TEST_F(SysSettings, EmptyNamesAreInvalidCalls) {
  const std::function<void()> calls[] = {
      [] { SaveSetting(u"", u"S", u"K", u"v"); },
      [] { SaveSetting(u"A", u"", u"K", u"v"); },
      [] { SaveSetting(u"A", u"S", u"", u"v"); },
      [] { DeleteSetting(u"A", u""); },
      [] { DeleteSetting(u"A", u"S", u""); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), ErrorCode::InvalidCall);
    }
  }
  EXPECT_FALSE(dir_.Exists("cfg"));
}

// --- writing -------------------------------------------------------------------------

TEST_F(SysSettings, WritesLeaveNoTempFiles) {
  for (int i = 0; i < 20; ++i) SaveSetting(u"App", u"S", u"K", FromUtf8(std::to_string(i)));
  EXPECT_EQ(dir_.Listing("cfg"), "App.ini");
}

TEST_F(SysSettings, SavingTheSameValueDoesNotRewrite) {
  SaveSetting(u"App", u"S", u"K", u"v");
  struct stat before {}, after {};
  ::stat((dir_ / "cfg/App.ini").c_str(), &before);
  SaveSetting(u"App", u"s", u"k", u"v");
  ::stat((dir_ / "cfg/App.ini").c_str(), &after);
  EXPECT_EQ(before.st_ino, after.st_ino);  // a rewrite renames a new file in
}

TEST_F(SysSettings, ThreadsDoNotLoseEachOthersWrites) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 10; ++i)
        SaveSetting(u"App", u"S", FromUtf8("K" + std::to_string(t) + "_" + std::to_string(i)), u"v");
    });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(GetSetting(u"App", u"S", FromUtf8("K" + std::to_string(t) + "_" + std::to_string(i))), u"v");
}

// --- where the files go -------------------------------------------------------------

// Sets or clears an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SysSettings, DefaultFolderFollowsXdgThenHome) {
  SetSettingsRoot(u"");
  const std::string xdg = dir_ / "xdg";
  const std::string home = dir_ / "home";
  const struct {
    const char* name;
    const char* xdg;
    std::string expected;
  } cases[] = {
      {"XDG_CONFIG_HOME set", xdg.c_str(), xdg + "/tawei"},
      {"XDG_CONFIG_HOME unset", nullptr, home + "/.config/tawei"},
      {"XDG_CONFIG_HOME empty", "", home + "/.config/tawei"},
      {"XDG_CONFIG_HOME relative", "relative/cfg", home + "/.config/tawei"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdgEnv("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(SettingsFolder(), c.expected);
    SaveSetting(u"AudioRecorder", u"StartUp", u"Rate", u"11025");
    EXPECT_EQ(SettingsFilePath(u"audiorecorder"), c.expected + "/AudioRecorder.ini");
    EXPECT_EQ(GetSetting(u"AudioRecorder", u"StartUp", u"Rate"), u"11025");
  }
  EXPECT_TRUE(dir_.Exists("xdg/tawei/AudioRecorder.ini"));
  EXPECT_TRUE(dir_.Exists("home/.config/tawei/AudioRecorder.ini"));
}

// --- the INI text itself -------------------------------------------------------------

// What the store writes reads back as it was, every line of it read: a
// file the program wrote is never taken for a damaged one.
TEST(SysSettingsIni, FormatThenParseGivesTheSameModel) {
  IniFile ini;
  ini.sections.push_back({u" [odd] section ", {{u"=key=", u" value\n"}, {u"#k", u"\\"}}});
  ini.sections.push_back({u"Empty", {}});
  const std::string text = FormatIni(ini);
  EXPECT_TRUE(IniTextIntact(text)) << text;
  IniFile odd;
  odd.sections.push_back({u"S]", {{u"[k", u""}, {u";k", u"\r\n"}, {u" ", u"="}, {u"k\tl", u" "}}});
  EXPECT_TRUE(IniTextIntact(FormatIni(odd))) << FormatIni(odd);
  EXPECT_EQ(ParseIni(FormatIni(odd)).sections[0].entries.size(), 4u);
  const IniFile back = ParseIni(text);
  ASSERT_EQ(back.sections.size(), 2u);
  EXPECT_EQ(back.sections[0].name, u" [odd] section ");
  ASSERT_EQ(back.sections[0].entries.size(), 2u);
  EXPECT_EQ(back.sections[0].entries[0].key, u"=key=");
  EXPECT_EQ(back.sections[0].entries[0].value, u" value\n");
  EXPECT_EQ(back.sections[0].entries[1].key, u"#k");
  EXPECT_EQ(back.sections[0].entries[1].value, u"\\");
  EXPECT_EQ(back.sections[1].name, u"Empty");
  EXPECT_TRUE(back.sections[1].entries.empty());
}

}  // namespace
}  // namespace platform::sys
