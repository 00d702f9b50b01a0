// Start-up on the simulated host: the saved place reopens, every place that
// opens nothing falls back to the first lesson, the screen scale, the boxes that offer the edit menu, the exit
// and its order, and the lesson count of the results file.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/screen_scale.h"
#include "platform/system/settings_store.h"
#include "app_fixture.h"

namespace app::testing {
namespace {

class StartUpTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 4);   // node 2, the fallback
    WriteLesson(23, 2, 6);
  }
  // The window as a screen shows it: its normal size, with the tabs and the
  // way into the mini window, and nothing of the mini window.
  void ExpectTheWholeWindow() {
    EXPECT_EQ(w->Form1.Width(), 12090);
    EXPECT_EQ(w->Form1.Height(), 8550);
    EXPECT_FALSE(w->Form1.AlwaysOnTop());
    EXPECT_FALSE(w->reading.MiniModePicture.Visible());
    EXPECT_TRUE(w->layout.MiniSwitchStrip.Visible());
  }
};

TEST_F(StartUpTest, TheSavedLessonSentenceAndScreenReopen) {
  WriteData(kSettings, SettingsWith({{2, u"3"}, {3, u"2"}, {34, u"1"}}, Node(23, 2)));
  Start();
  EXPECT_EQ(w->CurrentBook, lesson::testing::RowName(23));
  EXPECT_EQ(w->CurrentLesson, 2);
  EXPECT_EQ(w->CurrentSenIndex, 3);
  EXPECT_EQ(w->ModeIndex, 2);
  ASSERT_NE(w->lessons.TreeView1.SelectedItem(), nullptr);
  EXPECT_EQ(w->lessons.TreeView1.SelectedItem(), &w->lessons.TreeView1.Node(static_cast<int>(Node(23, 2))));
  EXPECT_TRUE(w->Form1.Visible());
  EXPECT_TRUE(w->engineChoice.Option3.Value());  // the saved backup engine
  EXPECT_FALSE(w->speed.PlayRate.Visible());
}

TEST_F(StartUpTest, APlaceThatOpensNothingFallsBackToTheFirstLesson) {
  struct Case {
    const char* why;
    std::optional<Str> settings;
  };
  const Case cases[] = {
      {"no settings file", std::nullopt},
      {"a course node", SettingsWith({}, Node(2, 0))},
      {"node 0", SettingsWith({}, 0)},
      {"node 3708", SettingsWith({}, 3708)},
      {"node far beyond", SettingsWith({}, 999999)},
      {"the lesson file is gone", SettingsWith({}, Node(23, 3))},
      {"no node at all", SettingsWith({{1, u""}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove(platform::sys::ResolvePath(kSettings));
    if (c.settings) WriteData(kSettings, *c.settings);
    Restart();
    EXPECT_EQ(w->CurrentBook, lesson::testing::RowName(1));
    EXPECT_EQ(w->CurrentLesson, 1);
    EXPECT_EQ(w->CurrentSenIndex, 1);
    EXPECT_EQ(w->LessonNodeIndex, 2);
    EXPECT_EQ(w->AllSenCount, 4);
  }
}

// The saved lesson's file is there and cannot be read: no lesson was open to
// stay on the screen, so the learner is told why it did not open and which
// lesson opened in its place, in one box.
TEST_F(StartUpTest, ASavedLessonThatCannotBeReadIsToldWithTheLessonThatOpensInstead) {
  const Str saved = lesson::LessonFilePath(lesson::testing::RowName(23), 2);
  const std::filesystem::path file = platform::sys::ResolvePath(saved);
  const std::string bytes = platform::sys::ReadFileBytes(saved);
  struct Case {
    const char* name;
    std::function<void()> spoil;
    Str why;
  };
  const Case cases[] = {
      {"a folder in its place",
       [&] {
         std::filesystem::remove(file);
         std::filesystem::create_directories(file / "inside");
       },
       u"课文文件无法读取（该位置是一个文件夹），无法打开："},
      {"far too large", [&] { std::filesystem::resize_file(file, 40 << 20); },
       u"课文文件过大，不是本软件的课文，无法打开："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(file);
    WriteBytes(saved, bytes);
    c.spoil();
    WriteData(kSettings, SettingsWith({{2, u"3"}}, Node(23, 2)));
    host.messageBoxes.clear();
    Restart();
    EXPECT_EQ(w->CurrentBook, lesson::testing::RowName(1));
    EXPECT_EQ(w->CurrentLesson, 1);
    EXPECT_EQ(w->CurrentSenIndex, 1);
    EXPECT_EQ(w->AllSenCount, 4);
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, c.why + platform::sys::ShownPath(saved) + u"\n已改为打开：" +
                                             lesson::testing::RowName(1) + u" " + w->lessons.LessonTitleOfNode(2));
  }
}

// A kill between a write and its rename leaves the hidden temporary file
// beside the data file; the next start clears such leftovers from the
// folders the program writes, and nothing else, once its window shows.
TEST_F(StartUpTest, TheStartRemovesWhatKilledWritesLeftBehind) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const Str suffix = u".tmp." + platform::rt::CStr(child) + u".0";
  const Str course = lesson::testing::RowName(23);
  const std::vector<Str> leftovers = {u"\\SETTING\\.SetFile.dat" + suffix, u"\\SETTING\\Results\\." + course + u".dat" + suffix,
                                      u"\\Book\\" + course + u"\\.2.dat" + suffix, u"\\.lib.dll" + suffix};
  const std::vector<Str> kept = {u"\\Sound\\.x.mp3" + suffix, u"\\Book\\" + course + u"\\2.dat.keep"};
  for (const Str& path : leftovers) WriteData(path, u"half");
  for (const Str& path : kept) WriteData(path, u"mine");
  // The per-user settings store lies outside the program folder and is
  // written the same way.
  const std::filesystem::path store = std::filesystem::path(platform::sys::ResolvePath(u"\\")) / "store";
  std::filesystem::create_directories(store);
  platform::sys::SetSettingsRoot(platform::FromUtf8(store.string()));
  const std::filesystem::path storeLeftover = store / (".AudioRecorder.ini" + platform::ToUtf8(suffix));
  const std::filesystem::path storeFile = store / "AudioRecorder.ini";
  std::ofstream(storeLeftover) << "half";
  std::ofstream(storeFile) << "mine";
  // So do the dictionary's kept copies, in the learner's cache.
  const std::filesystem::path copies = std::filesystem::path(platform::sys::ResolvePath(u"\\")) / "cache";
  std::filesystem::create_directories(copies);
  words::DictionaryText::KeepCopiesIn(copies.string());
  const std::filesystem::path copyLeftover = copies / (".dictionary-00000000000000ab" + platform::ToUtf8(suffix));
  const std::filesystem::path copyFile = copies / "dictionary-00000000000000ab";
  std::ofstream(copyLeftover) << "half";
  std::ofstream(copyFile) << "mine";
  Start();
  AfterTheWindowShows();
  platform::sys::SetSettingsRoot(u"");
  words::DictionaryText::KeepCopiesIn({});
  for (const Str& path : leftovers) EXPECT_FALSE(platform::sys::FileExists(path)) << platform::ToUtf8(path);
  for (const Str& path : kept) EXPECT_TRUE(platform::sys::FileExists(path)) << platform::ToUtf8(path);
  for (const std::filesystem::path& gone : {storeLeftover, copyLeftover}) EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
  for (const std::filesystem::path& mine : {storeFile, copyFile}) EXPECT_TRUE(std::filesystem::exists(mine)) << mine;
  EXPECT_EQ(w->CurrentBook, lesson::testing::RowName(1));
}

// A settings file or a dictionary of tens of megabytes is no file of the
// program's: neither is read, so the start is not held; the settings take
// their defaults and the dictionary is empty, and the learner is told of
// each once, at the start (which looks up its current word).
TEST_F(StartUpTest, SettingsAndDictionaryFilesFarTooLargeAreNotRead) {
  // Read, it would reopen the whole-text screen (field 3).
  WriteBytes(kSettings, "{\\rtf1\\ansi 2/1/1/" + std::string(2 << 20, '2') + "}");
  WriteBytes(u"\\lib.dll", "{\\rtf1\\ansi\\ansicpg936 $apple[a]n. \\'c6\\'bb\\'b9\\'fb$" + std::string(33 << 20, 'x') + "$}");
  Start();
  EXPECT_EQ(w->CurrentBook, lesson::testing::RowName(1));
  EXPECT_EQ(w->ModeIndex, 2);
  EXPECT_EQ(w->DictText.Find(u"apple"), 0);
  // Each is told at the start, why and what it means, and nothing more.
  ASSERT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_TRUE(host.messageBoxes[0].text.starts_with(u"设置文件无法读取（文件过大），本次使用默认设置"))
      << platform::ToUtf8(host.messageBoxes[0].text);
  EXPECT_TRUE(host.messageBoxes[1].text.starts_with(u"词典文件无法读取")) << platform::ToUtf8(host.messageBoxes[1].text);
}

TEST_F(StartUpTest, AStartWithNoScreenToReturnToShowsSentenceStudy) {
  struct Case {
    const char* why;
    std::optional<Str> settings;
  };
  const Case cases[] = {
      {"no settings file", std::nullopt},
      {"an empty settings file", u""},
      {"an empty field 3", SettingsWith({{3, u""}})},
      {"field 3 names no screen", SettingsWith({{3, u"0"}}, Node(23, 2))},
      {"field 3 names the mini window, which has no screen of its own", SettingsWith({{3, u"12"}}, Node(23, 2))},
      {"the settings end before field 3", u"2/1/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove(platform::sys::ResolvePath(kSettings));
    if (c.settings) WriteData(kSettings, *c.settings);
    Restart();
    EXPECT_EQ(w->ModeIndex, 2);
    EXPECT_TRUE(w->reading.SenModePicture.Visible());
    ExpectTheWholeWindow();
    EXPECT_EQ(w->screens.ActiveTabImage().Left(), w->screens.TabImage[2].Left());
    EXPECT_FALSE(w->reading.SenEnglishTextLabel.Caption().empty());
    // The next start finds the screen saved.
    w->startup.ExitCommand_Click();
    const Str saved = SavedText();
    EXPECT_EQ(*CutField(saved, FindSeparators(saved), 3), u"2");
    Restart();
    EXPECT_EQ(w->ModeIndex, 2);
    EXPECT_TRUE(w->reading.SenModePicture.Visible());
  }
}

TEST_F(StartUpTest, WithoutASettingsFileEverySwitchStartsAsAFirstStartDoes) {
  std::filesystem::remove(platform::sys::ResolvePath(kSettings));
  Restart();
  SettingsMenus& m = w->settingsMenus;
  modes::Screens& sc = w->screens;
  // The mini window loops within the lesson and shows its Chinese.
  EXPECT_TRUE(m.LessonReturnSet[0].Checked());
  EXPECT_FALSE(m.LessonReturnSet[1].Checked());
  EXPECT_EQ(m.MiniChinese.Caption(), u"隐藏中文");
  // No notebook is chosen.
  for (int k = 0; k <= 9; ++k) EXPECT_FALSE(m.CurrentNoteIndex[k].Checked()) << k;
  // Automatic hints off, their five options unchecked and out of sight.
  for (Menu* item : {&m.CueChinese, &m.CueFrist, &m.CueRead, &m.CuePron, &m.CueWord})
    EXPECT_FALSE(item->Checked());
  EXPECT_EQ(m.OpenAutoCue.Caption(), u"开启自动提示");
  EXPECT_FALSE(m.CueOption.Visible());
  // Sentence study shows its Chinese and moves on by hand.
  EXPECT_EQ(w->reading.SenModeChinese.Caption(), u"隐藏中文");
  EXPECT_TRUE(w->reading.SenChineseLabel.Visible());
  EXPECT_FALSE(sc.L1(114).Visible());
  EXPECT_TRUE(m.SenReadSet[0].Checked());
  EXPECT_FALSE(m.SenReadSet[1].Checked());
  // The other five screens start masked, their items offering the Chinese.
  struct Masked {
    Menu* item;
    platform::ui::Label* chinese;
    int mask;
  };
  for (const Masked& s : {Masked{&w->drills.ClickSetChinese, &w->drills.ClickWordChineseLabel, 122},
                          Masked{&w->dictation.SenSetChinese, &w->dictation.WriteWordChineseLabel, 115},
                          Masked{&w->drills.GetChinese, &sc.L1(118), 119},
                          Masked{&w->drills.OrderSetChinese, &sc.L1(120), 121},
                          Masked{&w->dictation.BackSetChinese, &sc.L1(116), 117}}) {
    SCOPED_TRACE(s.mask);
    EXPECT_EQ(s.item->Caption(), u"显示中文");
    EXPECT_FALSE(s.chinese->Visible());
    EXPECT_TRUE(sc.L1(s.mask).Visible());
  }
  EXPECT_DOUBLE_EQ(w->drills.WordRestCommand.Left(), 6390);
  // Both subtitles off.
  EXPECT_EQ(m.VideoSetEnglish.Caption(), u"显示英文字幕");
  EXPECT_DOUBLE_EQ(w->video.Picture2.Height(), 15);
  EXPECT_EQ(m.VideoSetChinese.Caption(), u"显示中文字幕");
  EXPECT_DOUBLE_EQ(w->video.Picture3.Height(), 60);
  EXPECT_FALSE(w->video.VideoChineseLabel.Visible());
  // The cloze hint options unchecked.
  for (Menu* item : {&m.CurrentWordChinese, &m.CurrentWordFrist, &m.CurrentWordPron, &m.CurrentWordEnglish,
                     &m.CurrentWordRead})
    EXPECT_FALSE(item->Checked());
  // The default engine, with its speed menu.
  EXPECT_TRUE(w->engineChoice.Option4.Value());
  EXPECT_FALSE(w->engineChoice.Option3.Value());
  EXPECT_TRUE(w->speed.PlayRate.Visible());
  // No sentence numbers; the first start.
  EXPECT_EQ(w->reading.ShowIndex.Caption(), u"显示句子序号");
  EXPECT_EQ(w->StartCount, 1);
  // The values that hold before any setting is read: Chinese in the whole
  // text and the spelling screens, the English of free spelling hidden.
  EXPECT_EQ(w->AllChineseCheck, 1);
  EXPECT_EQ(w->WriteChineseCheck, 1);
  EXPECT_EQ(w->WriteEnglishCheck, 0);
  // The first exit writes the file: the unset settings as empty text.
  w->startup.ExitCommand_Click();
  const Str saved = SavedText();
  const SeparatorPositions pos = FindSeparators(saved);
  EXPECT_EQ(*CutField(saved, pos, 58), u"");
  EXPECT_EQ(*CutField(saved, pos, 21), u"");
  EXPECT_EQ(*CutField(saved, pos, 47), u"1");
}

TEST_F(StartUpTest, WithoutTheFallbackLessonTheProgramRunsWithNoLesson) {
  std::filesystem::remove(platform::sys::ResolvePath(lesson::LessonFilePath(lesson::testing::RowName(1), 1)));
  Restart();
  EXPECT_TRUE(w->Form1.Visible());
  EXPECT_EQ(w->AllSenCount, 0);
  // Sentence and playback actions do nothing.
  w->lessons.SenNextCommand_Click();
  w->lessons.SenBackCommand_Click();
  w->repeat.SenPlayCommand_Click();
  host.advance(3000);
  w->startup.ExitCommand_Click();
  EXPECT_TRUE(Exists(kSettings));
}

TEST_F(StartUpTest, TheScreenScaleFollowsTheDisplay) {
  struct Case {
    int dpi;
    float ratio;
    bool shownDuringLoad;
  };
  for (const Case c : {Case{96, 1.0F, false}, Case{120, 0.8F, true}, Case{144, 96.0F / 144, true},
                       Case{0, 1.0F, false}}) {
    SCOPED_TRACE(c.dpi);
    EXPECT_FLOAT_EQ(DpiRatioFor(c.dpi), c.ratio);
    host.screen.dpi = c.dpi;
    w.reset();
    w = std::make_unique<app::MainWindow>();
    // A button that no layout places, to see the scale alone.
    platform::ui::Button& exit = w->Form1.add<platform::ui::Button>(u"ScaleProbe");
    exit.Move(1000, 500, 1200, 300);
    // Whether the window first shows before the course tree is built, in
    // the middle of the load.
    std::optional<bool> shownEarly;
    w->Form1.onForm().Resize = [&] {
      if (!shownEarly && w->Form1.Visible()) shownEarly = w->lessons.TreeView1.Count() == 0;
    };
    Start();
    EXPECT_FLOAT_EQ(static_cast<float>(w->DpiRatio), c.ratio);
    EXPECT_NEAR(w->Form1.Width(), 12090 * c.ratio, 0.01);
    EXPECT_NEAR(exit.Width(), 1200 * c.ratio, 0.01);
    EXPECT_NEAR(exit.Left(), 1000 * c.ratio, 0.01);
    EXPECT_EQ(shownEarly.value_or(false), c.shownDuringLoad);
  }
}

// An image that does not stretch shows its picture at the picture's own
// size, so it keeps the picture's pixels at every scale and only its place
// is scaled; a stretched image, and one with no picture to show, are scaled
// like any control. At 96 dots per inch nothing changes.
TEST_F(StartUpTest, AnImageThatDoesNotStretchKeepsItsPicturesPixelsAtAnyScale) {
  host.setPicturePixels(u"\\Bitmap\\probe.bmp", 20, 12);
  for (const int dpi : {96, 120, 144, 72}) {
    SCOPED_TRACE(dpi);
    host.screen.dpi = dpi;
    host.screen.twipsPerPixelX = host.screen.twipsPerPixelY = 1440.0 / dpi;
    w.reset();
    w = std::make_unique<app::MainWindow>();
    auto probe = [&](const char16_t* name, const char16_t* picture, bool stretch) -> platform::ui::Image& {
      auto& image = w->Form1.add<platform::ui::Image>(name);
      image.setPicture(picture);
      image.setStretch(stretch);
      image.Move(1500, 600, 450, 300);  // not the picture's size at 96 dots per inch
      return image;
    };
    const auto& plain = probe(u"PlainProbe", u"\\Bitmap\\probe.bmp", false);
    const auto& stretched = probe(u"StretchedProbe", u"\\Bitmap\\probe.bmp", true);
    const auto& missing = probe(u"MissingProbe", u"\\Bitmap\\none.bmp", false);
    Start();
    const double r = w->DpiRatio, tpp = 1440.0 / dpi;
    EXPECT_NEAR(plain.Left(), 1500 * r, 0.01);
    EXPECT_NEAR(plain.Top(), 600 * r, 0.01);
    EXPECT_NEAR(plain.Width(), dpi == 96 ? 450 : 20 * tpp, 0.01);
    EXPECT_NEAR(plain.Height(), dpi == 96 ? 300 : 12 * tpp, 0.01);
    for (const platform::ui::Image* scaled : {&stretched, &missing}) {
      EXPECT_NEAR(scaled->Width(), 450 * r, 0.01) << platform::ToUtf8(scaled->Name());
      EXPECT_NEAR(scaled->Height(), 300 * r, 0.01) << platform::ToUtf8(scaled->Name());
      EXPECT_NEAR(scaled->Left(), 1500 * r, 0.01) << platform::ToUtf8(scaled->Name());
    }
  }
}

// Each kind of control by its own rule: a place and size by the ratio; a
// label's font, and the window's own, by the ratio; a disabled button still
// disabled, its caption kept; a line's ends by the ratio, the line brought to
// the front of its panel.
TEST_F(StartUpTest, EveryKindOfControlScalesByItsRule) {
  for (const int dpi : {96, 120, 72}) {
    SCOPED_TRACE(dpi);
    host.screen.dpi = dpi;
    w.reset();
    w = std::make_unique<app::MainWindow>();
    const double fontBefore = w->Form1.font().size;
    auto& panel = w->Form1.add<platform::ui::PictureBox>(u"ScalePanel");
    panel.Move(300, 300, 6000, 3000);
    auto& label = w->Form1.add<platform::ui::Label>(u"ScaleLabel", &panel);
    label.Move(1500, 150, 3000, 300);
    label.setFontSize(12);
    auto& line = w->Form1.add<platform::ui::Line>(u"ScaleLine", &panel);
    line.setEnds(0, 150, 3000, 150);
    auto& button = w->Form1.add<platform::ui::Button>(u"ScaleButton", &panel);
    button.setCaption(u"下一句");
    button.setEnabled(false);
    ASSERT_EQ(panel.Children().front(), &label);  // made first: in front of the line
    Start();
    const double r = w->DpiRatio;
    EXPECT_NEAR(label.Left(), 1500 * r, 0.01);
    EXPECT_NEAR(label.Width(), 3000 * r, 0.01);
    EXPECT_NEAR(label.font().size, 12 * r, 1e-4);
    EXPECT_NEAR(w->Form1.font().size, fontBefore * r, 1e-4);
    EXPECT_NEAR(line.X1(), 0, 1e-9);
    EXPECT_NEAR(line.Y1(), 150 * r, 0.01);
    EXPECT_NEAR(line.X2(), 3000 * r, 0.01);
    EXPECT_NEAR(line.Y2(), 150 * r, 0.01);
    EXPECT_EQ(panel.Children().front() == &line, dpi != 96) << "the scaled line is not in front";
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(button.Caption(), u"下一句");
  }
}

TEST_F(StartUpTest, OnlyTheTimeCopyMeaningAndNoteBoxesOfferTheEditMenu) {
  WriteData(kSettings, SettingsWith({}, Node(23, 2)));
  Start();
  ASSERT_TRUE(w->drills.Text2.Exists(6));  // made for the lesson's sentences
  std::vector<Str> offering, refusing;
  for (platform::ui::Control* c : w->Form1.AllControls()) {
    auto* box = dynamic_cast<platform::ui::TextBox*>(c);
    if (!box) continue;
    const Str name = box->Name() + (box->InArray() ? u"(" + platform::rt::CStr(box->Index()) + u")" : u"");
    (box->EditMenuItems().empty() ? refusing : offering).push_back(name);
  }
  std::sort(offering.begin(), offering.end());
  EXPECT_EQ(offering,
            (std::vector<Str>{u"AllNoteText", u"SenNoteText", u"Text1(0)", u"Text1(1)", u"Text1(3)", u"Text4"}));
  for (const Str name : {u"CurrentWordWriteText", u"WriteWordText", u"BackText", u"Text1(2)", u"Text2(0)",
                         u"Text2(1)", u"Text2(6)", u"WriteText", u"Text3"})
    EXPECT_NE(std::find(refusing.begin(), refusing.end(), name), refusing.end()) << platform::ToUtf8(name);
}

TEST_F(StartUpTest, ExitSavesThenUnloadsEveryWindowInOrder) {
  WriteData(kSettings, SettingsWith({{10, u"5"}}, Node(23, 2)));
  Start();
  w->SenReadCount = 8;  // the learner changed it
  w->Form2.Load();
  w->AudioRecorder.Load();
  std::vector<Str> order;
  Str savedAtRecorder;
  for (platform::ui::Form* f : {static_cast<platform::ui::Form*>(&w->VoiceForm), &w->VideoForm, &w->Form2})
    f->onForm().Unload = [&order, f, prev = f->onForm().Unload](int& cancel) {
      if (prev) prev(cancel);
      order.push_back(f->Name());
    };
  bool ended = false;
  w->AudioRecorder.EndProgram = [&] {
    ended = true;
    order.push_back(u"AudioRecorder");
    savedAtRecorder = SavedText();
  };
  w->startup.ExitCommand_Click();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(w->Form1.Loaded());
  EXPECT_FALSE(w->AudioRecorder.Loaded());
  const std::vector<Str> expected = {u"VoiceForm", u"VideoForm", u"Form2", u"AudioRecorder"};
  EXPECT_EQ(order, expected);
  // The settings were written first, with the learner's change.
  const Str text = savedAtRecorder;
  EXPECT_EQ(*CutField(text, FindSeparators(text), 10), u"8");
}

TEST_F(StartUpTest, ClosingTheWindowAnyOtherWayAlsoSavesAndClosesEverything) {
  Start();
  w->SenReadCount = 2;
  w->VideoForm.Load();
  w->Form1.Unload();  // the window manager's close
  EXPECT_FALSE(w->Form1.Loaded());
  EXPECT_FALSE(w->VideoForm.Loaded());
  EXPECT_FALSE(w->Form2.Loaded());
  const Str text = SavedText();
  EXPECT_EQ(*CutField(text, FindSeparators(text), 10), u"2");
}

// The program may end while the mini window shows: closed by the window
// system or at the session's end, or by its exit. The screen saved is the
// one the mini window was entered from, and the next start shows it whole.
TEST_F(StartUpTest, EndingWhileTheMiniWindowShowsSavesTheScreenItWasEnteredFrom) {
  constexpr int kLeft = 1;
  for (const bool byTheWindowSystem : {true, false}) {
    for (const int screen : {1, 2, 3}) {
      SCOPED_TRACE((byTheWindowSystem ? "closed by the window system, screen " : "the exit, screen ") +
                   std::to_string(screen));
      WriteData(kSettings, SettingsWith({{3, platform::rt::CStr(screen)}, {34, u"1"}}, Node(23, 2)));
      Restart();
      ASSERT_EQ(w->ModeIndex, screen);
      host.mouseDown(w->reading.MiniLabel, kLeft, 0, 10, 10);
      host.mouseUp(w->reading.MiniLabel, kLeft, 0, 10, 10);
      ASSERT_EQ(w->ModeIndex, 12);
      if (byTheWindowSystem)
        w->Form1.Unload();
      else
        w->startup.ExitCommand_Click();
      ASSERT_FALSE(w->Form1.Loaded());
      const Str saved = SavedText();
      EXPECT_EQ(*CutField(saved, FindSeparators(saved), 3), platform::rt::CStr(screen));
      Restart();
      EXPECT_EQ(w->ModeIndex, screen);
      ASSERT_NE(w->screens.Panel(screen), nullptr);
      EXPECT_TRUE(w->screens.Panel(screen)->Visible());
      EXPECT_EQ(w->screens.ActiveTabImage().Left(), w->screens.TabImage[screen].Left());
      ExpectTheWholeWindow();
    }
  }
}

TEST_F(StartUpTest, AnEngineFieldThatSaysNothingTriesTheDefaultEngineAndFallsBack) {
  struct Case {
    const char* why;
    Str settings;
    bool engineWorks;
    bool backup;
  };
  const Case cases[] = {
      {"empty, working engine", SettingsWith({{34, u""}}, Node(23, 2)), true, false},
      {"empty, broken engine", SettingsWith({{34, u""}}, Node(23, 2)), false, true},
      {"absent, broken engine", u"2/1/2/", false, true},
      {"saved default, broken engine", SettingsWith({{34, u"2"}}, Node(23, 2)), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    host.failEngine1 = !c.engineWorks;
    WriteData(kSettings, c.settings);
    Restart();
    EXPECT_EQ(w->engineChoice.Option3.Value(), c.backup);
    EXPECT_EQ(w->engineChoice.Option4.Value(), !c.backup);
    EXPECT_EQ(w->PlayEngine, c.backup ? 1 : 2);
    EXPECT_EQ(w->speed.PlayRate.Visible(), !c.backup);
  }
}

// The saved backup engine on a machine where it cannot start at all (Qt
// Multimedia without a backend): the learner is told once, at the reading
// that ends the start, not at every reading or lesson after it; the start
// goes on as ever, and the default engine can still be chosen. Where the
// engine starts nothing is said.
TEST_F(StartUpTest, ABackupEngineThatCannotStartIsToldOnceAndTheStartGoesOn) {
  const Str told =
      u"您系统中的备用发音引擎出现问题，备用发音引擎无法使用。您可以在“选择发音引擎”中改用默认引擎。";
  for (const bool starts : {true, false}) {
    SCOPED_TRACE(starts ? "the backup engine starts" : "the backup engine cannot start");
    host.messageBoxes.clear();
    host.failEngine2 = !starts;
    WriteData(kSettings, SettingsWith({{34, u"1"}}, Node(23, 2)));
    Restart();
    host.advance(1100);  // the window's own step opens the media again and reads the sentence
    EXPECT_TRUE(w->Form1.Visible());
    EXPECT_EQ(w->CurrentLesson, 2);
    EXPECT_TRUE(w->engine.BackupEngine());
    w->lessons.OpenLesson();
    w->repeat.SenPlayCommand_Click();
    w->repeat.SenPlayCommand_Click();
    if (starts) {
      EXPECT_TRUE(host.messageBoxes.empty());
      continue;
    }
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].text, told);
    EXPECT_EQ(host.messageBoxes[0].title, u"提示");
    w->engineChoice.Option4.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
    EXPECT_FALSE(w->engine.BackupEngine());
    EXPECT_EQ(w->engine.MainPlayer()->URL(), w->MediaFile);
    EXPECT_EQ(host.messageBoxes.size(), 1u);
  }
}

TEST_F(StartUpTest, TheStartEndsWithItsOneShotTimersAndTheCourseLessonCount) {
  // A results file whose last entry has no closing mark.
  WriteData(lesson::ResultsFilePath(lesson::testing::RowName(23)), u"^★第1课^☆第2课^☆第3课");
  WriteData(kSettings, SettingsWith({}, Node(23, 2)));
  Start();
  EXPECT_EQ(w->startup.BookLessonCountLabel.Caption(), u"2");
  EXPECT_TRUE(w->startup.WinTimer.Enabled());
  EXPECT_TRUE(w->screens.SetFocusTimer.Enabled());
  host.advance(1100);
  EXPECT_FALSE(w->startup.WinTimer.Enabled());
  EXPECT_FALSE(w->screens.SetFocusTimer.Enabled());
}

TEST(ResultsCountTest, OnlyEntriesClosedByAMarkAreCounted) {
  struct Case {
    Str text;
    int count;
  };
  const Case cases[] = {
      {u"^★第1课^☆第2课^", 2},
      {u"^★第1课^☆第2课", 1},  // no closing "^": the scan ends
      {u"★第1课", 0},           // no "^" at all
      {u"", 0},
      {u"^第1课^☆第2课^^", 1},
      {u"^", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CountResultsLessons(c.text), c.count) << platform::ToUtf8(c.text);
}

// The recorder's format that cannot be saved at the exit (its store marked
// read-only, holding a value the recorder does not take) is told while the
// main window is still loaded: once it has gone, the program is ending and
// a message would not be seen.
TEST_F(StartUpTest, ARecorderFormatThatCannotBeSavedIsToldBeforeTheMainWindowGoes) {
  const std::filesystem::path store = std::filesystem::path(platform::sys::ResolvePath(u"\\")) / "store";
  std::filesystem::create_directories(store);
  platform::sys::SetSettingsRoot(platform::FromUtf8(store.string()));
  const std::filesystem::path file = store / "AudioRecorder.ini";
  std::ofstream(file) << "[StartUp]\nRate=abc\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  Start();
  AfterTheWindowShows();
  ASSERT_TRUE(w->AudioRecorder.Loaded());
  host.messageBoxes.clear();
  std::vector<Str> toldWhileLoaded;
  w->Form1.onForm().Unload = [&, unload = w->Form1.onForm().Unload](int& cancel) {
    for (const auto& m : host.messageBoxes) toldWhileLoaded.push_back(m.text);
    if (unload) unload(cancel);
  };
  w->startup.ExitCommand_Click();
  platform::sys::SetSettingsRoot(u"");
  EXPECT_EQ(toldWhileLoaded, std::vector<Str>{u"无法保存文件（文件为只读）：" + platform::FromUtf8(file.string())});
  EXPECT_EQ(host.messageBoxes.size(), 1u) << "told again as the recorder unloaded";
  EXPECT_FALSE(w->AudioRecorder.Loaded());
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[StartUp]\nRate=abc\n");
}

}  // namespace
}  // namespace app::testing
