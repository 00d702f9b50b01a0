// The settings file: cutting fields, reading values, the round trip of all
// 73 settings, missing, short and odd files, and a save that cannot write.
#include <filesystem>
#include <set>

#include "app_fixture.h"

namespace app::testing {
namespace {

TEST(SettingsFieldsTest, FieldsAreCutBetweenSeparators) {
  const Str text = u"a/bb//d/";
  const SeparatorPositions pos = FindSeparators(text);
  EXPECT_EQ(pos[1], 2);
  EXPECT_EQ(pos[4], 8);
  EXPECT_EQ(pos[5], 0);  // missing, and so is every later one
  EXPECT_EQ(pos[73], 0);
  EXPECT_EQ(*CutField(text, pos, 1), u"a");
  EXPECT_EQ(*CutField(text, pos, 2), u"bb");
  EXPECT_EQ(*CutField(text, pos, 3), u"");  // present but empty
  EXPECT_EQ(*CutField(text, pos, 4), u"d");
  EXPECT_FALSE(CutField(text, pos, 5));     // absent
  EXPECT_FALSE(CutField(u"", FindSeparators(u""), 1));
}

// What the start takes for a settings text: fields without control
// characters and at least one "/"; what follows the last of the 73 fields
// is not looked at. A field is readable when it holds what the program
// writes: printable ASCII.
TEST(SettingsFieldsTest, ASettingsTextIsFieldsWithoutControlCharacters) {
  Str full;
  for (int n = 1; n <= kSettingCount; ++n) full += u"1/";
  const struct {
    const char* name;
    Str text;
    bool whole;
  } cases[] = {
      {"nothing", u"", true},
      {"blanks", u" \r\n", true},
      {"short", u"2/3/True/abc/", true},
      {"a line break at the end", u"2/3/\r\n", true},
      {"anything after the last field", full + u"其后的文字\x01", true},
      {"a Chinese field", u"2/设置/", true},
      {"a full-width digit", u"2/３/", true},
      {"a byte that is no character", u"2/\uFFFD/", true},
      {"no separator", u"2 3 True", false},
      {"a control character", u"2/\x01/", false},
      {"a delete", u"2/\x7F/", false},
      {"a control character past ASCII", u"2/\x85/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SettingsTextWhole(c.text), c.whole) << c.name;
  for (const Str& readable : {Str(u""), Str(u"-1200.5"), Str(u"True"), Str(u"abc ~"), Str(u" 3\r\n")})
    EXPECT_TRUE(FieldReadable(readable)) << platform::ToUtf8(readable);
  for (const Str& unreadable : {Str(u"是"), Str(u"３"), Str(u"1\uFFFD"), Str(u"Tr\u00FCe")})
    EXPECT_FALSE(FieldReadable(unreadable)) << platform::ToUtf8(unreadable);
}

TEST(SettingsFieldsTest, ValuesReadAsTheirColumnSays) {
  struct Case {
    Str text;
    double number;
    std::optional<double> strict;
    std::optional<bool> flag;
  };
  const Case cases[] = {
      {u"3", 3, 3, true},
      {u"70000", 70000, 70000, true},
      {u"12abc", 12, 12, std::nullopt},
      {u"-1200.5", -1200.5, -1200.5, true},
      {u"", 0, std::nullopt, std::nullopt},
      {u"abc", 0, std::nullopt, std::nullopt},
      {u"0", 0, 0, false},
      {u"True", 0, std::nullopt, true},
      {u"false", 0, std::nullopt, false},
      {u" TRUE ", 0, std::nullopt, true},
      {u"2.5", 2.5, 2.5, true},
      {u"-1", -1, -1, true},
      {u"0.0", 0, 0, false},
      {u"1e999", 0, 0, std::nullopt},  // too large for a Double: no value, no flag
      {u"&H0", 0, std::nullopt, false},
      {u"yes", 0, std::nullopt, std::nullopt},
      // Blanks an editor put in are read as if they were not there.
      {u"\r\n3", 3, 3, true},
      {u"3\r\n", 3, 3, true},
      {u"\r-1200.5\n", -1200.5, -1200.5, true},
      {u"\r\nTrue", 0, std::nullopt, true},
      {u"False\r\n", 0, std::nullopt, false},
      {u"\tTr ue\r", 0, std::nullopt, true},
      {u"\r\n", 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.text));
    EXPECT_EQ(ReadNumber(c.text), c.number);
    EXPECT_EQ(ReadStrictNumber(c.text), c.strict);
    EXPECT_EQ(ReadFlag(c.text), c.flag);
  }
}

class SettingsFileTest : public AppFixture {};

TEST_F(SettingsFileTest, EverySettingComesBackAfterSavingAndStartingAgain) {
  WriteCourseLists();
  // Values of every form: odd numbers, fractions and signs, flags both ways,
  // the word-link mode and the word interval.
  Str saved = SettingsWith({{2, u"4"},         {3, u"8"},       {4, u"-1200.5"}, {5, u"800.25"}, {6, u"1"},
                            {9, u"85"},        {10, u"4"},      {11, u"80000"},  {28, u"65280"}, {29, u"False"},
                            {30, u"True"},     {34, u"1"},      {40, u"123456"}, {46, u"7"},     {47, u"4"},
                            {48, u"-3"},       {51, u"False"},  {58, u"3"},      {67, u"False"}, {69, u"1500"},
                            {71, u"1500"},     {72, u"True"},   {73, u"True"}},
                           Node(23, 1));
  WriteLesson(23, 1, 6);
  WriteData(kSettings, saved);
  Start();
  EXPECT_EQ(w->StartCount, 5);
  w->settings.SetDat();
  const Str first = SavedText();
  // Only the start counter moved on.
  EXPECT_EQ(*CutField(first, FindSeparators(first), 47), u"5");
  Restart();
  w->settings.SetDat();
  const Str second = SavedText();
  const SeparatorPositions a = FindSeparators(first), b = FindSeparators(second), s = FindSeparators(saved);
  for (int n = 1; n <= kSettingCount; ++n) {
    SCOPED_TRACE(n);
    if (n == 47) continue;
    // Six sentences fit the masking view: its saved scroll pair comes back
    // as the view's top, content at 0 and the thumb at its upper stop.
    const Str expected = n == 4 ? Str(u"0") : n == 5 ? Str(u"255") : *CutField(saved, s, n);
    EXPECT_EQ(*CutField(first, a, n), expected);
    EXPECT_EQ(*CutField(second, b, n), expected);
  }
  EXPECT_EQ(*CutField(second, b, 47), u"6");
}

// Values a hand-edited or older file may hold: each is kept as the field
// reads (a number, or the text of a text field), marks only the item it
// equals, and a save with no change writes the number's own text back.
TEST_F(SettingsFileTest, OddValuesGoBackAsReadAndMarkOnlyTheirOwnItem) {
  struct Case {
    int field;
    Str text, saved;
    int checked = -1;  // the one checked item of the field's menu group, or none
  };
  const Case cases[] = {
      {10, u"2.5", u"2.5"},           // a count outside the list
      {12, u"-1", u"-1"},
      {14, u"99999999999", u"99999999999"},
      {16, u"", u"0", 0},           // empty text reads as 0
      {18, u"3abc", u"3", 3},         // the leading number
      {36, u"1e20", u"1E+20"},
      {38, u"007", u"7"},
      {70, u"20", u"20", 7},
      {11, u"1000.5", u"1000.5"},                                      // a pause
      {13, u"4294967296", u"4294967296"},
      {9, u"85.5", u"85.5"},              // text fields keep their text
      {8, u"abc", u"abc"},
      {56, u"abc", u"abc"},
      {35, u"1.0", u"1.0"},
      {28, u"-1", u"-1"},                                              // colours
      {40, u"99999999999", u"99999999999"},
      {46, u"-2.25", u"-2.25"},                                        // the reserved values
      {48, u"1e999", u"0"},                                            // too large: no number, 0
      {63, u"4", u"4"},
      {68, u"2.5", u"2.5"},
      {4, u"-1200.5", u"0"},  // a lesson that fits its view shows from its top
      {5, u"800.3", u"255"},
  };
  WriteCourseLists();
  WriteLesson(23, 1, 6);
  std::map<int, Str> fields;
  for (const Case& c : cases) fields[c.field] = c.text;
  WriteData(kSettings, SettingsWith(fields, Node(23, 1)));
  Start();
  SettingsMenus& m = w->settingsMenus;
  const std::map<int, platform::ui::ControlArray<platform::ui::Menu>*> groups = {
      {10, &m.SenModeReadSet},   {12, &m.WriteModeReadSet}, {14, &m.AllModeReadSet}, {16, &m.ClickModeReadSet},
      {18, &m.PenModeReadSet},   {36, &m.OrderModeReadSet}, {70, &m.RecordModeReadSet}, {9, &m.WriteFraSet},
      {8, &m.RSW},               {63, &m.WordPoint},        {68, &m.WordReadNumSet}};
  for (const Case& c : cases) {
    auto it = groups.find(c.field);
    if (it == groups.end()) continue;
    SCOPED_TRACE(c.field);
    for (int k : it->second->Indexes()) EXPECT_EQ((*it->second)[k].Checked(), k == c.checked) << "item " << k;
  }
  EXPECT_EQ(w->settingsMenus.OpenAutoCue.Caption(), u"开启自动提示");  // text that is no number acts as 0
  w->startup.ExitCommand_Click();
  const Str text = SavedText();
  const SeparatorPositions pos = FindSeparators(text);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(platform::ToUtf8(*CutField(text, pos, c.field)), platform::ToUtf8(c.saved));
  }
}

TEST_F(SettingsFileTest, SettingsThatNeverGotAValueAreSavedAsEmptyText) {
  WriteCourseLists();
  WriteLesson(1, 1, 4);
  WriteData(kSettings, platform::rt::CStr(Node(1, 1)) + u"/1/2/");  // the place, nothing else
  Start();
  ASSERT_EQ(w->CurrentLesson, 1);
  w->startup.ExitCommand_Click();
  const Str text = SavedText();
  const SeparatorPositions pos = FindSeparators(text);
  // What the start gives a value whatever the file holds: the place and the
  // view, the display switches set before the file is read, the engine, the
  // dictation mode, the start counter, the check marks and the word timer.
  const std::set<int> given = {1,  2,  3,  4,  5,  6,  7,  20, 23, 24, 29, 30, 31, 32, 34, 42, 47,
                               51, 52, 53, 54, 55, 57, 65, 66, 67, 69, 72, 73};
  for (int n = 1; n <= kSettingCount; ++n) {
    SCOPED_TRACE(n);
    if (given.contains(n))
      EXPECT_NE(*CutField(text, pos, n), u"");
    else
      EXPECT_EQ(platform::ToUtf8(*CutField(text, pos, n)), "");
  }
  EXPECT_EQ(*CutField(text, pos, 23), u"0");  // the English of free spelling starts hidden
}

TEST_F(SettingsFileTest, TheStartCountStopsAtItsLargestValue) {
  for (const Str& saved : {Str(u"2147483646"), Str(u"2147483647"), Str(u"99999999999")}) {
    SCOPED_TRACE(platform::ToUtf8(saved));
    WriteData(kSettings, SettingsWith({{47, saved}}));
    Restart();
    EXPECT_EQ(w->StartCount, 2147483647);
    w->startup.ExitCommand_Click();
    const Str text = SavedText();
    EXPECT_EQ(*CutField(text, FindSeparators(text), 47), u"2147483647");
  }
}

TEST_F(SettingsFileTest, WithoutAFileTheFirstSaveWritesUnsetSettingsAsEmptyText) {
  Start();
  EXPECT_TRUE(w->Form1.Visible());
  EXPECT_EQ(w->StartCount, 1);
  // Every count menu starts at "不朗读"; the pass-mark items stay unchecked.
  EXPECT_TRUE(w->settingsMenus.SenModeReadSet[0].Checked());
  EXPECT_TRUE(w->settingsMenus.RecordModeReadSet[0].Checked());
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(w->settingsMenus.WriteFraSet[k].Checked());
  w->startup.ExitCommand_Click();
  ASSERT_TRUE(Exists(kSettings));
  const Str text = SavedText();
  const SeparatorPositions pos = FindSeparators(text);
  ASSERT_NE(pos[73], 0);
  EXPECT_EQ(*CutField(text, pos, 9), u"");    // pass mark never set
  EXPECT_EQ(*CutField(text, pos, 10), u"");   // nor a count
  EXPECT_EQ(*CutField(text, pos, 47), u"1");
  EXPECT_EQ(*CutField(text, pos, 29), u"False");
  EXPECT_EQ(*CutField(text, pos, 73), w->settingsMenus.AutoNextLesson.Checked() ? u"True" : u"False");
}

TEST_F(SettingsFileTest, AShortFileAppliesOnlyTheFieldsItHas) {
  WriteData(kSettings, u"2/3/2/0/255/0/1/2/80/5/");  // ten values
  w->AllReadCount = 8;                              // field 14 is absent: kept
  Start();
  EXPECT_EQ(w->SenReadCount, 5);
  EXPECT_TRUE(w->settingsMenus.SenModeReadSet[4].Checked());
  EXPECT_EQ(w->AllReadCount, 8);
  EXPECT_EQ(w->SetFraction, 80);
  EXPECT_TRUE(w->settingsMenus.WriteFraSet[2].Checked());
  EXPECT_TRUE(w->settingsMenus.SetPass[2].Checked());
  EXPECT_TRUE(w->settingsMenus.RSW[0].Checked());  // PointMode 2: English covered
}

TEST_F(SettingsFileTest, TextThatIsNoNumberChecksNothing) {
  WriteData(kSettings, SettingsWith({{8, u"abc"}, {9, u""}, {10, u"3x"}, {16, u""}, {43, u"4"}, {51, u"maybe"}}));
  w->settingsMenus.CueChinese.setChecked(true);
  Start();
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(w->settingsMenus.RSW[k].Checked()) << k;
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(w->settingsMenus.WriteFraSet[k].Checked()) << k;
  EXPECT_EQ(w->SenReadCount, 3);  // digits then letters: the digits
  EXPECT_TRUE(w->settingsMenus.SenModeReadSet[3].Checked());
  EXPECT_EQ(w->ClickReadCount, 0);  // empty: 0, "不朗读"
  EXPECT_TRUE(w->settingsMenus.ClickModeReadSet[0].Checked());
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(w->settingsMenus.MiniModeReadSet[k].Checked()) << k;  // 4 is no item
  EXPECT_TRUE(w->settingsMenus.CueChinese.Checked());  // a word that is no flag keeps the mark
}

// Hand edits in Chinese, a full-width digit and a flipped byte: each costs
// its own setting only. The lesson, the screen and every other setting are
// read; the number field reads 0, the flag leaves its item, the text field
// keeps its value. The learner is told once how many could not be read,
// the exit keeps the file beside itself and writes what the program holds,
// which the next start reads without a word.
TEST_F(SettingsFileTest, EachFieldIsReadAloneAndOnlyItsOwnSettingSuffers) {
  WriteCourseLists();
  WriteLesson(23, 1, 6);
  const Str original = SettingsWith(
      {{3, u"8"}, {8, u"2\uFFFD"}, {10, u"3"}, {12, u"３"}, {47, u"4"}, {51, u"是"}, {73, u"False"}}, Node(23, 1));
  WriteData(kSettings, original);
  const std::string originalBytes = platform::sys::ReadFileBytes(kSettings);
  w->settingsMenus.CueChinese.setChecked(true);
  Start();
  AfterTheWindowShows();
  EXPECT_EQ(w->CurrentLesson, 1);
  EXPECT_EQ(w->ModeIndex, 8);
  EXPECT_EQ(w->SenReadCount, 3);
  EXPECT_EQ(w->StartCount, 5);
  EXPECT_FALSE(w->settingsMenus.AutoNextLesson.Checked());
  EXPECT_EQ(w->WriteReadCount, 0);  // "３" is no number
  EXPECT_TRUE(w->settingsMenus.WriteModeReadSet[0].Checked());
  EXPECT_TRUE(w->settingsMenus.CueChinese.Checked());  // "是" is no flag
  EXPECT_EQ(w->PointMode.SavedText(), u"");          // not taken: still unset
  const Str path = platform::sys::ShownPath(kSettings);
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].text, u"设置文件已损坏，其中3项设置无法识别，其余设置照常读出：" + path +
                                           u"\n第一次保存前，原文件将另存为：" + path + u".damaged");
  w->startup.ExitCommand_Click();
  EXPECT_EQ(platform::sys::ReadFileBytes(kSettings + u".damaged"), originalBytes);
  const Str saved = SavedText();
  const SeparatorPositions pos = FindSeparators(saved);
  EXPECT_EQ(*CutField(saved, pos, 1), *CutField(original, FindSeparators(original), 1));
  EXPECT_EQ(*CutField(saved, pos, 8), u"");
  EXPECT_EQ(*CutField(saved, pos, 12), u"0");
  EXPECT_EQ(*CutField(saved, pos, 51), u"True");
  host.messageBoxes.clear();
  Restart();
  w->startup.ExitCommand_Click();
  EXPECT_TRUE(host.messageBoxes.empty()) << platform::ToUtf8(host.messageBoxes[0].text);
  EXPECT_FALSE(platform::sys::EntryExists(kSettings + u".damaged2"));
}

TEST_F(SettingsFileTest, ALineBreakOrExtraTextAfterTheLastFieldDoesNoHarm) {
  for (const Str& tail : {Str(u"\r\n"), Str(u"junk/more/")}) {
    WriteData(kSettings, SettingsWith({{10, u"2"}, {73, u"True"}}) + tail);
    Restart();
    EXPECT_EQ(w->SenReadCount, 2);
    EXPECT_TRUE(w->settingsMenus.AutoNextLesson.Checked());
  }
}

TEST_F(SettingsFileTest, ASaveThatCannotWriteKeepsTheOldFileAndSaysSoOnce) {
  WriteData(kSettings, SettingsWith({}));
  Start();
  // The file's place is taken by a folder: no file can be written there.
  std::filesystem::remove(platform::sys::ResolvePath(kSettings));
  std::filesystem::create_directories(platform::sys::ResolvePath(kSettings));
  host.messageBoxes.clear();
  EXPECT_FALSE(w->settings.SetDat());
  EXPECT_FALSE(w->settings.SetDat());
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_EQ(host.messageBoxes[0].title, u"提示");
  // The exit still closes every window.
  w->startup.ExitCommand_Click();
  EXPECT_FALSE(w->Form1.Loaded());
  EXPECT_EQ(host.messageBoxes.size(), 1u);
}

}  // namespace
}  // namespace app::testing
