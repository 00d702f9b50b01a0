// Files that were read but are damaged: a notebook cut short, and results
// or settings that hold what is none of the program's (random bytes, a
// text of another kind). The learner is told once, when the file is first
// read; the first write over it keeps its original bytes beside it; what
// is written is a file of its kind again, so nothing more is told or kept.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "app/default_settings.h"
#include "app/settings_file.h"
#include "faults_fixture.h"
#include "platform/richtext/codec.h"
#include "platform/system/settings_store.h"

namespace lesson::testing {
namespace {

std::string RandomBytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(3000, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

class DamagedFilesTest : public FaultsFixture {
 protected:
  // The recorder, which a start loads, keeps its format in a store of the
  // test's own, never the learner's.
  void SetUp() override {
    FaultsFixture::SetUp();
    platform::sys::SetSettingsRoot(platform::FromUtf8((Root() / "store").string()));
  }
  void TearDown() override {
    platform::sys::SetSettingsRoot(u"");
    FaultsFixture::TearDown();
  }
  void Fresh() {
    TearDown();
    SetUp();
  }
  // The program started anew on its folder, as the learner starts it.
  void Start() {
    w.reset();
    w = std::make_unique<app::MainWindow>();
    w->startup.Form_Load();
    host.advance(w->startup.AfterShowTimer.Interval());
  }
  void OpenNotebookFromTree() {
    host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
  }
};

// Notebook 1 cut inside its third sentence: the lesson open that reads it
// as the notebook of the imports tells the learner of the two it holds,
// before an import writes it anew without the third. Opening the notebook
// then tells nothing more, whether the import came first or not.
TEST_F(DamagedFilesTest, ACutNotebookIsToldOnceAtItsFirstRead) {
  const std::string whole = platform::richtext::TextToDocument(Notebook1());
  const std::string cut = whole.substr(0, whole.find("three") + 3);
  for (const bool importFirst : {true, false}) {
    SCOPED_TRACE(importFirst ? "an import, then the notebook opened" : "the notebook opened");
    Fresh();
    WriteBytes(NotebookPath(1), cut);
    host.messageBoxes.clear();
    Open(1);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, u"笔记本文件已损坏，只读出了其中的2句：" +
                                             platform::sys::ShownPath(NotebookPath(1)) +
                                             u"\n第一次保存前，原文件将另存为：" +
                                             platform::sys::ShownPath(NotebookPath(1) + u".damaged"));
    if (importFirst) {
      Do(Action::Import, 4);
      EXPECT_EQ(Bytes(NotebookPath(1) + u".damaged"), cut);
      ASSERT_EQ(Records(NotebookPath(1)).size(), 3u);
      EXPECT_EQ(EnglishText(Records(NotebookPath(1))[2]), u"Four here.");
    }
    OpenNotebookFromTree();
    ASSERT_TRUE(IsNotebookCourse(w->CurrentBook));
    EXPECT_EQ(w->AllSenCount, importFirst ? 3 : 2);
    EXPECT_EQ(CountTold(u"已损坏"), 1);
  }
}

// A results file that is no results text, or one cut short: the lesson
// opens with the marks it holds whole, the learner is told once, the
// lesson finished keeps the original beside the file and writes a results
// text, which the next open reads without a word.
TEST_F(DamagedFilesTest, ResultsThatAreNoResultsTextAreKeptBeforeTheFirstWrite) {
  const std::string whole = platform::richtext::TextToDocument(u"^★第1课^☆第2课^");
  struct Case {
    const char* name;
    std::string bytes;
    Str kept;  // the text written after lesson 1 is finished
  };
  const Case cases[] = {
      {"random bytes", RandomBytes(7), u"^"},
      {"a text of another kind", platform::richtext::TextToDocument(u"Dear learner, ★ ^ here."), u"^"},
      {"not closed by \"^\"", platform::richtext::TextToDocument(u"^☆第1课^☆第2"), u"^☆第1课^"},
      {"cut short", whole.substr(0, whole.rfind('^')), u"^★第1课^"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const Str results = ResultsFilePath(Course());
    WriteBytes(results, c.bytes);
    host.messageBoxes.clear();
    Open(1);
    EXPECT_EQ(w->AllSenCount, 6);
    EXPECT_EQ(CountTold(u"成绩文件已损坏"), 1);
    EXPECT_EQ(CountTold(platform::sys::ShownPath(results + u".damaged")), 1) << "where the original goes, not said";
    EXPECT_FALSE(Exists(results + u".damaged"));
    for (int s = 2; s <= 6; ++s) Pass(s);
    EXPECT_EQ(Bytes(results + u".damaged"), c.bytes);
    EXPECT_EQ(ReadData(results), c.kept);
    Open(2);
    Open(1);
    EXPECT_EQ(CountTold(u"成绩文件"), 1);
    EXPECT_FALSE(Exists(results + u".damaged2"));
  }
}

// A settings file that is no settings text: the start takes none of its
// bytes for a setting and says so once; the exit keeps the bytes beside it
// and writes the settings, which the next start reads without a word.
TEST_F(DamagedFilesTest, SettingsThatAreNoSettingsTextGiveTheDefaultsAndAreKeptAtExit) {
  for (const std::string& bytes : {RandomBytes(11), platform::richtext::TextToDocument(u"设置：第一项，第二项")}) {
    Fresh();
    const Str settings = app::SettingsFilePath();
    WriteBytes(settings, bytes);
    host.messageBoxes.clear();
    Start();
    EXPECT_EQ(CountTold(u"设置文件已损坏，其中的内容无法识别，本次使用默认设置：" + platform::sys::ShownPath(settings)), 1);
    EXPECT_EQ(w->settings.SetRichTextBox.Text(), u"");
    EXPECT_FALSE(Exists(settings + u".damaged"));
    w->startup.ExitCommand_Click();
    EXPECT_EQ(Bytes(settings + u".damaged"), bytes);
    const Str saved = ReadData(settings);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), u'/'), app::kSettingCount);
    Start();
    w->startup.ExitCommand_Click();
    EXPECT_EQ(std::count_if(host.messageBoxes.begin(), host.messageBoxes.end(),
                            [](const auto& m) { return m.text.starts_with(u"设置文件"); }),
              1);
    EXPECT_FALSE(Exists(settings + u".damaged2"));
  }
}

// One damaged content, one copy: the settings file and the recorder's store,
// both random bytes that no write may replace (marked read-only), are each
// kept once, at the first run's exit, however many writes the runs try;
// the second run tells where the copy already is.
TEST_F(DamagedFilesTest, DamagedSettingsThatRefuseEveryWriteAreKeptOnceOverRuns) {
  const Str settings = app::SettingsFilePath();
  const std::string settingsBytes = RandomBytes(21), storeBytes = RandomBytes(22);
  WriteBytes(settings, settingsBytes);
  const std::filesystem::path store = platform::sys::SettingsFilePath(u"AudioRecorder");
  std::filesystem::create_directories(store.parent_path());
  std::ofstream(store, std::ios::binary) << storeBytes;
  const auto perms = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                     std::filesystem::perms::others_read;
  std::filesystem::permissions(Real(settings), perms);
  std::filesystem::permissions(store, perms);
  const Str settingsCopy = settings + u".damaged";
  const std::string storeCopy = store.string() + ".damaged";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    host.messageBoxes.clear();
    Start();
    // The word-sentence link starts in its manual mode: the recorder is loaded.
    ASSERT_TRUE(w->AudioRecorder.Loaded());
    const Str where = run == 1 ? u"\n第一次保存前，原文件将另存为：" : u"\n原文件已另存为：";
    EXPECT_EQ(CountTold(u"设置文件已损坏，其中的内容无法识别，本次使用默认设置：" + platform::sys::ShownPath(settings) +
                        where + platform::sys::ShownPath(settingsCopy)),
              1);
    EXPECT_EQ(CountTold(u"录音设置文件已损坏，其中的内容无法识别，本次使用默认的录音格式：" +
                        platform::FromUtf8(store.string()) + where + platform::FromUtf8(storeCopy)),
              1);
    w->startup.ExitCommand_Click();
    EXPECT_EQ(Bytes(settingsCopy), settingsBytes);
    EXPECT_EQ(Bytes(settings), settingsBytes);
    EXPECT_FALSE(Exists(settings + u".damaged2"));
    std::ifstream kept(storeCopy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), storeBytes);
    EXPECT_FALSE(std::filesystem::exists(store.string() + ".damaged2"));
  }
}

// What an editor or a flipped byte makes of the settings file and the
// recorder's store, each case over three starts and exits of the program.
// A line break around a value (where an editor wrapped the text, or a
// plain file's line feeds) and a byte-order mark before the document cost
// nothing: every setting reads as without them and nothing is told. A line
// of the store that cannot be read (no "=", a byte that is not UTF-8, a
// key before the first section) costs that line's key alone; a section
// line that cannot be read costs no key. Either is told once, at the first
// start, and kept once, at its exit; the second and third starts find the
// store whole, tell nothing and keep nothing, and no setting is lost.
TEST_F(DamagedFilesTest, WhatAnEditorOrAFlippedByteLeftInTheSettingsCostsOnlyItsLineOverThreeStarts) {
  const std::map<int, Str> values = {{6, u"1"}, {10, u"5"}, {29, u"True"}, {30, u"False"}, {47, u"4"},
                                     {67, u"False"}, {69, u"1500"}, {73, u"True"}};
  Str clean;
  {
    const Str base = app::DefaultSettingsText(*LessonToNode(Course(), 1));
    const app::SeparatorPositions pos = app::FindSeparators(base);
    for (int n = 1; n <= app::kSettingCount; ++n) {
      const auto it = values.find(n);
      clean += (it != values.end() ? it->second : *app::CutField(base, pos, n)) + u"/";
    }
  }
  const auto replaced = [](Str text, StrView what, StrView with) {
    for (size_t at = 0; (at = text.find(what, at)) != Str::npos; at += with.size()) text.replace(at, what.size(), with);
    return text;
  };
  const std::string document = platform::richtext::TextToDocument(clean);
  const std::string store =
      "[StartUp]\nRate=22050\nChannels=2\nResolution=8\nWaveFileName=D:\\\\voice.wav\nWaveAutomaticSave=False\n";
  const auto storeWith = [&](const std::string& from, const std::string& to) {
    std::string bytes = store;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  struct Case {
    const char* name;
    std::string settings, store;
    bool told;       // the recorder's store is told damaged, and kept
    Str channels;    // the one setting a damaged line may cost
  };
  const Case cases[] = {
      {"a line break after every separator", platform::richtext::TextToDocument(replaced(clean, u"/", u"/\r\n")),
       store, false, u"2"},
      {"a plain file with a line feed around every value", platform::ToUtf8(replaced(clean, u"/", u"\n/\n")), store,
       false, u"2"},
      {"a byte-order mark before the document", "\xEF\xBB\xBF" + document, store, false, u"2"},
      {"a store line without \"=\"", document, storeWith("Channels=2", "Channels 2"), true, u"1"},
      {"a store line that is not UTF-8", document, storeWith("Channels=2", "Channels=\xFF" "2"), true, u"1"},
      {"a store key before its section", document, "Channels=2\n" + storeWith("Channels=2\n", ""), true, u"1"},
      {"a store section line that is not UTF-8", document, storeWith("[StartUp]", "[Start\xFFUp]"), true, u"2"},
  };
  // Each case on a program folder and a store of its own.
  Str settingsPath;
  std::filesystem::path storePath;
  const auto freshWith = [&](const std::string& settingsBytes, const std::string& storeBytes) {
    Fresh();
    settingsPath = app::SettingsFilePath();
    storePath = platform::sys::SettingsFilePath(u"AudioRecorder");
    WriteBytes(settingsPath, settingsBytes);
    std::filesystem::create_directories(storePath.parent_path());
    std::ofstream(storePath, std::ios::binary) << storeBytes;
  };
  // What the program writes at its exit, started on the clean files.
  freshWith(document, store);
  Start();
  w->startup.ExitCommand_Click();
  const Str wanted = ReadData(settingsPath);
  const app::SeparatorPositions wantedPos = app::FindSeparators(wanted);
  ASSERT_EQ(*app::CutField(wanted, wantedPos, 10), u"5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshWith(c.settings, c.store);
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      host.messageBoxes.clear();
      Start();
      ASSERT_TRUE(w->AudioRecorder.Loaded());
      const playback::RecorderSettings& rec = w->AudioRecorder.Settings();
      EXPECT_EQ(rec.Rate, 22050);
      EXPECT_EQ(platform::rt::CStr(static_cast<std::int64_t>(rec.Channels)), c.channels);
      EXPECT_EQ(rec.Resolution, 8);
      EXPECT_EQ(rec.WaveFileName, u"D:\\voice.wav");
      EXPECT_FALSE(rec.WaveAutomaticSave);
      const bool toldNow = c.told && start == 1;
      EXPECT_EQ(host.messageBoxes.size(), toldNow ? 1u : 0u)
          << (host.messageBoxes.empty() ? "" : platform::ToUtf8(host.messageBoxes[0].text));
      if (toldNow) {
        EXPECT_EQ(CountTold(u"录音设置文件已损坏，其中有设置无法识别，这几项使用默认值，其余照常读出：" +
                            platform::FromUtf8(storePath.string()) + u"\n第一次保存前，原文件将另存为：" +
                            platform::FromUtf8(storePath.string()) + u".damaged"),
                  1);
      }
      w->startup.ExitCommand_Click();
      // Every setting as the clean file gives it; the start count counts on.
      const Str saved = ReadData(settingsPath);
      const app::SeparatorPositions pos = app::FindSeparators(saved);
      for (int n = 1; n <= app::kSettingCount; ++n)
        EXPECT_EQ(platform::ToUtf8(*app::CutField(saved, pos, n)),
                  n == 47 ? std::to_string(4 + start) : platform::ToUtf8(*app::CutField(wanted, wantedPos, n)))
            << "field " << n;
      EXPECT_FALSE(Exists(settingsPath + u".damaged"));
      EXPECT_EQ(platform::sys::GetSetting(u"AudioRecorder", u"StartUp", u"Channels"), c.channels);
      EXPECT_EQ(platform::sys::SettingsDamaged(u"AudioRecorder"), platform::sys::StoreDamage::None);
      std::ifstream kept(storePath.string() + ".damaged", std::ios::binary);
      EXPECT_EQ(kept ? std::string(std::istreambuf_iterator<char>(kept), {}) : "<none>", c.told ? c.store : "<none>");
      EXPECT_FALSE(std::filesystem::exists(storePath.string() + ".damaged2"));
    }
  }
}

}  // namespace
}  // namespace lesson::testing
