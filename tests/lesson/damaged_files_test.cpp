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

#include "app/settings_file.h"
#include "faults_fixture.h"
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

}  // namespace
}  // namespace lesson::testing
