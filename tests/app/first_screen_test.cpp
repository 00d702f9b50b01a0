// What the learner finds once the program has started: the word-label
// pools and their fonts, the screens and menus set from the saved settings,
// and the window step that runs once the window shows.
#include <cmath>

#include "app_fixture.h"

namespace app::testing {
namespace {

using platform::ui::Label;

class FirstScreenTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    WriteCourseLists();
    WriteLesson(1, 1, 4);
    WriteLesson(23, 2, 6);
  }
  void StartWith(const std::map<int, Str>& fields) {
    WriteData(kSettings, SettingsWith(fields, Node(23, 2)));
    Restart();
  }
  SettingsMenus& menus() { return w->settingsMenus; }
};

TEST_F(FirstScreenTest, EverySentenceScreenHasAHundredWordLabelsInItsFontAtAnyScale) {
  for (int dpi : {96, 120}) {
    SCOPED_TRACE(dpi);
    host.screen.dpi = dpi;
    WriteData(kSettings, SettingsWith({{2, u"1"}}, Node(23, 2)));
    Restart();
    const double d = 96.0 / dpi;
    reading::Reading& rd = w->reading;
    drills::Drills& dr = w->drills;
    dictation::Dictation& dc = w->dictation;
    const std::vector<platform::ui::ControlArrayBase*> pools = {
        &rd.SenWordLabel,        &dr.RecordWordLabel,    &dr.ClickWordLabel, &dr.ClickWordLine,
        &dc.WriteWordLabel,      &dc.WriteWordLine,      &w->video.VideoWordLabel,
        &dr.CurrentWordSenLabel, &dr.CurrentWordSenLine, &dr.OrderLabel,     &dr.OrderLine,
        &dc.BackLabel,           &dc.BackLine,           &dr.ShowClickLabel};
    for (platform::ui::ControlArrayBase* pool : pools) {
      EXPECT_TRUE(pool->Exists(100));
      EXPECT_FALSE(pool->Exists(101));
    }
    // Beyond the sentence's own tokens the copies stay hidden, in their
    // pattern's face and size.
    EXPECT_FALSE(rd.SenWordLabel[57].Visible());
    EXPECT_FALSE(dc.BackLabel[57].Visible());
    EXPECT_EQ(dc.BackLabel[57].font().name, u"Arial");
    EXPECT_NEAR(dc.BackLabel[57].font().size, 18 * d, 1e-4);
    EXPECT_EQ(w->video.VideoWordLabel[100].font().name, u"Arial");
    EXPECT_NEAR(rd.SenWordLabel[12].font().size, 18 * d, 1e-4);
    EXPECT_NEAR(dr.RecordWordLabel[3].font().size, 14.25 * d, 1e-4);
    EXPECT_EQ(rd.AllWordTextLabel[0].font().name, u"Times New Roman");
    EXPECT_EQ(rd.Text3.font().name, u"Times New Roman");
    // The word list's rows copy their pattern: Times New Roman, scaled.
    EXPECT_EQ(w->words.WordEnglishLabel[0].font().name, u"Times New Roman");
    EXPECT_NEAR(w->words.WordEnglishLabel[0].font().size, 14.25 * d, 1e-4);
    // The answer boxes' measuring labels measure at the box's size.
    for (int probe : {59, 60}) EXPECT_NEAR(w->screens.L1(probe).font().size, dc.WriteWordText.font().size, 1e-9);
    EXPECT_NEAR(dc.WriteWordText.font().size, 18 * d, 1e-4);
    const platform::ui::Font pron = w->words.WordPronTextLabel.font();
    EXPECT_EQ(pron.name, u"pron");
    EXPECT_TRUE(pron.bold);
    EXPECT_NEAR(pron.size, 9.75 * d, 1e-4);
    EXPECT_NEAR(w->PronFontSize, 9.75 * d, 1e-6);
    EXPECT_NEAR(w->ListPronFontSize, 9.75 * d, 1e-6);
  }
}

TEST_F(FirstScreenTest, PracticeAndTestModeShowTheirOwnMenuItemsAndMarks) {
  struct Case {
    const char* why;
    std::optional<Str> field42;  // nothing: the settings end before it
    int screen;
    bool test;
    bool progressBox = false;  // the test's progress box shows
  };
  const Case cases[] = {
      {"practice", u"0", 4, false},
      {"test on word-order dictation", u"1", 4, true, true},
      {"test on reverse dictation", u"1", 11, true, true},
      {"practice on reverse dictation", u"0", 11, false},
      {"any other number is the test", u"7", 2, true},
      {"no field: practice", std::nullopt, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.field42) {
      // The dictation tab leads to the screen saved.
      const Str style = c.screen == 11 ? u"5" : u"2";
      StartWith({{42, *c.field42}, {3, platform::rt::CStr(static_cast<std::int64_t>(c.screen))}, {33, style}});
    } else {
      Str text = SettingsWith({{3, u"2"}}, Node(23, 2));
      text = text.substr(0, static_cast<size_t>(FindSeparators(text)[41]));
      WriteData(kSettings, text);
      Restart();
    }
    SettingsMenus& m = menus();
    EXPECT_EQ(w->WriteTestMode, c.test ? 1 : 0);
    EXPECT_EQ(m.PenStudySet[1].Checked(), c.test);
    EXPECT_EQ(m.BackTestSet[1].Checked(), c.test);
    EXPECT_EQ(m.PenStudySet[0].Checked(), !c.test);
    for (Menu* testOnly : {&m.WriteSet0, &m.WriteSet6, &m.LookResults, &m.SetBackPass, &m.LookTip, &m.LookBackResults})
      EXPECT_EQ(testOnly->Visible(), c.test);
    EXPECT_EQ(m.OpenAutoCue.Visible(), !c.test);
    EXPECT_EQ(w->screens.L1(71).Visible(), !c.test);  // the practice's done count
    EXPECT_EQ(w->ModeIndex, c.screen);
    EXPECT_EQ(w->screens.P7(27).Visible(), c.progressBox);  // the test's progress box
  }
}

TEST_F(FirstScreenTest, TheWordSentenceLinkSettingsMarkTheirMenus) {
  struct Case {
    Str autoMode, recordMode, wordCount, wordPause;
    bool recorderLoaded;
    int engineItem;
    std::optional<int> countItem, pauseItem;
    int interval;
  };
  const Case cases[] = {
      {u"True", u"1", u"3", u"10", false, 0, 2, 0, 10},
      {u"False", u"2", u"4", u"2500", true, 1, std::nullopt, std::nullopt, 2500},
      {u"True", u"1", u"1", u"0", false, 0, 0, 0, 10},      // no gap at all: the shortest
      {u"True", u"7", u"20", u"70000", false, 1, 6, 2, 2000},  // out of a timer's range: refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.autoMode + u" " + c.recordMode + u" " + c.wordCount + u" " + c.wordPause));
    StartWith({{67, c.autoMode}, {50, c.recordMode}, {68, c.wordCount}, {69, c.wordPause}});
    SettingsMenus& m = menus();
    EXPECT_EQ(w->AudioRecorder.Loaded(), c.recorderLoaded);
    EXPECT_EQ(m.RecordModeSet[0].Checked(), !c.recorderLoaded);
    EXPECT_EQ(m.RecordModeSet[1].Checked(), c.recorderLoaded);
    EXPECT_TRUE(w->voiceRecording.SenRecSet[c.engineItem].Checked());
    EXPECT_FALSE(w->voiceRecording.SenRecSet[1 - c.engineItem].Checked());
    for (int k = 0; k < 7; ++k) EXPECT_EQ(m.WordReadNumSet[k].Checked(), c.countItem == k) << k;
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m.WordIntTimeSet[k].Checked(), c.pauseItem == k) << k;
    EXPECT_EQ(w->repeat.RecordWordRepeatTimer().Interval(), c.interval);
  }
  // The values come back as they were read.
  w->startup.ExitCommand_Click();
  const Str saved = SavedText();
  EXPECT_EQ(*CutField(saved, FindSeparators(saved), 68), u"20");
  EXPECT_EQ(*CutField(saved, FindSeparators(saved), 69), u"2000");
}

// The word interval is a timer's: 0..65535 ms after rounding, halves to the
// even neighbour. What lies outside is refused and the design's 2000 ms
// stays, with "2秒" checked; 0, which would never end a word's pause, is the
// shortest gap, "无间隔".
TEST_F(FirstScreenTest, AWordIntervalATimerCannotTakeIsRefused) {
  struct Case {
    Str field;
    int interval;
    std::optional<int> item;
  };
  const Case cases[] = {
      {u"-5", 2000, 2},          {u"-1", 2000, 2},      {u"-0.6", 2000, 2},   {u"-0.5", 10, 0},
      {u"0", 10, 0},             {u"abc", 10, 0},       {u"", 10, 0},         {u"1", 1, std::nullopt},
      {u"10", 10, 0},            {u"60000", 60000, 8},  {u"65535", 65535, std::nullopt},
      {u"65535.4", 65535, std::nullopt}, {u"65535.5", 2000, 2}, {u"65536", 2000, 2}, {u"-70000", 2000, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("field 69 \"" + platform::ToUtf8(c.field) + "\"");
    StartWith({{69, c.field}});
    EXPECT_EQ(w->repeat.RecordWordRepeatTimer().Interval(), c.interval);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(menus().WordIntTimeSet[k].Checked(), c.item == k) << k;
    // What the timer holds is what the next save writes.
    w->startup.ExitCommand_Click();
    const Str saved = SavedText();
    EXPECT_EQ(*CutField(saved, FindSeparators(saved), 69), platform::rt::CStr(static_cast<std::int64_t>(c.interval)));
  }
}

TEST_F(FirstScreenTest, TheDictationStyleTheTabAndTheHintOrderFollowTheSettings) {
  // Word-order dictation saved, free spelling chosen as the style.
  StartWith({{3, u"4"}, {33, u"1"}, {62, u"2"}});
  modes::Screens& sc = w->screens;
  EXPECT_EQ(w->ModeIndex, 7);
  EXPECT_TRUE(w->dictation.WriteModePicture.Visible());
  EXPECT_FALSE(w->dictation.WriteWordModePicture.Visible());
  EXPECT_FALSE(sc.TabImage[4].Visible());
  EXPECT_FALSE(sc.TabImage[11].Visible());
  EXPECT_TRUE(sc.TabImage[7].Visible());
  EXPECT_TRUE(sc.LookWriteModeSet[2].Checked());
  EXPECT_TRUE(sc.WriteModeSet[1].Checked());
  EXPECT_EQ(sc.ActiveTabImage().Left(), sc.TabImage[7].Left());
  // Hint order 2: pronunciation first.
  EXPECT_EQ(w->hints.ah3, 1);
  EXPECT_EQ(w->hints.ah1, 4);
  EXPECT_EQ(w->hints.CueOrderPicture[3].Top(), 60);
  EXPECT_EQ(w->hints.CueOrderPicture[1].Top(), 1320);
  EXPECT_TRUE(w->hints.CueOrderNum[1].Checked());
  EXPECT_TRUE(w->hints.BackOrderNum[1].Checked());

  // A screen outside the tabs leaves the marker where it was.
  StartWith({{3, u"5"}});  // a lesson without video: the whole text instead
  EXPECT_EQ(w->ModeIndex, 1);
  EXPECT_EQ(w->screens.ActiveTabImage().Left(), w->screens.TabImage[1].Left());
  StartWith({{3, u"8"}});
  EXPECT_EQ(w->screens.ActiveTabImage().Left(), w->screens.TabImage[8].Left());
  EXPECT_EQ(w->screens.ModeShape[18].Left(), w->screens.TabImage[8].Left() - 30);
}

TEST_F(FirstScreenTest, ShowChineseSwitchesShowTheLineOrItsMask) {
  StartWith({{20, u"0"}, {21, u"0"}, {61, u"1"}, {26, u"2"}, {27, u"2"}, {3, u"1"}});
  reading::Reading& rd = w->reading;
  modes::Screens& sc = w->screens;
  EXPECT_FALSE(rd.SenChineseLabel.Visible());
  EXPECT_TRUE(sc.L1(114).Visible());
  EXPECT_FALSE(rd.SenNoteText.Visible());
  EXPECT_EQ(rd.SenModeChinese.Caption(), u"显示中文");
  EXPECT_EQ(w->drills.ClickSetChinese.Caption(), u"显示中文");
  EXPECT_DOUBLE_EQ(w->drills.WordRestCommand.Left(), 6390);
  EXPECT_FALSE(sc.L1(117).Visible());  // reverse dictation's mask
  EXPECT_EQ(w->dictation.BackSetChinese.Caption(), u"隐藏中文");
  // Subtitles: only 1 switches the English on; any number but 0 the Chinese.
  EXPECT_EQ(menus().VideoSetEnglish.Caption(), u"显示英文字幕");
  EXPECT_DOUBLE_EQ(w->video.Picture2.Height(), 15);
  EXPECT_EQ(menus().VideoSetChinese.Caption(), u"关闭中文字幕");
  EXPECT_TRUE(w->video.VideoChineseLabel.Visible());
}

TEST_F(FirstScreenTest, TheWindowStepRestoresTheLayoutAndCentresTheTimingPanel) {
  struct Case {
    Str field6;
    bool maximised;
  };
  for (const Case& c : {Case{u"1", true}, Case{u"0", false}, Case{u"yes", false}}) {
    SCOPED_TRACE(platform::ToUtf8(c.field6));
    StartWith({{6, c.field6}});
    // The window first shows in its normal size.
    EXPECT_EQ(w->Form1.windowState(), platform::ui::WindowState::Normal);
    host.advance(20);
    // Maximised, the window spans the screen's width.
    EXPECT_EQ(w->Form1.Width() == host.screen.width, c.maximised);
    EXPECT_EQ(w->WindowMaxState, c.maximised ? u"1" : c.field6);
  }
  platform::ui::PictureBox& panel = w->timingEditor.SenTimePanel;
  EXPECT_DOUBLE_EQ(panel.Left(), std::floor(std::round(w->Form1.Width()) / 2) -
                                     std::floor(std::round(panel.Width()) / 2) + 300);
}

TEST_F(FirstScreenTest, OnTheWordSentenceLinkTheCopyBoxStartsEmptyAndTheSentenceIsCued) {
  StartWith({{3, u"6"}, {10, u"3"}, {70, u"3"}});
  int changes = 0;
  w->drills.Text1.on().Change = [&](int i) {
    if (i == 3) ++changes;
  };
  host.advance(20);
  EXPECT_EQ(changes, 2);  // "abc", then nothing: its change handling ran for each
  EXPECT_EQ(w->drills.Text1[3].Text(), u"");
  EXPECT_FALSE(w->NoteReadSen);
  host.advance(100);  // Timer19: cued at the sentence, not playing on
  EXPECT_FALSE(w->drills.Timer19.Enabled());
  ASSERT_FALSE(host.players().empty());
  EXPECT_NE(host.players()[0]->playState(), platform::media::PlayState::Playing);
}

TEST_F(FirstScreenTest, ASavedKeySentenceViewOnALessonWithoutOneIsRefusedAndForgotten) {
  WriteLesson(23, 3, 4);
  const Str next = ReadData(lesson::LessonFilePath(lesson::testing::RowName(23), 3));
  host.messageBoxes.clear();
  StartWith({{41, u"1"}, {3, u"1"}});
  // bmq says there is no key sentence; the whole lesson shows, the flag agrees.
  ASSERT_EQ(host.messageBoxes.size(), 1u);
  EXPECT_TRUE(host.messageBoxes[0].text.starts_with(u"当前课文中没有重点句"));
  EXPECT_EQ(w->KeySenOnly, 0);
  EXPECT_EQ(w->lessons.PointSen.Caption(), u"只显示重点句");
  EXPECT_EQ(w->AllSenCount, 6);
  // The learner marks a key sentence (the record's mark, saved), then moves on.
  lesson::Lessons& ls = w->lessons;
  ls.BasicLabel[2].setCaption(ls.BasicLabel[2].Caption() + u"@#");
  ls.SaveLesson();
  ls.IntoNextLesson();
  EXPECT_EQ(w->CurrentLesson, 3);
  EXPECT_EQ(w->AllSenCount, 4);
  EXPECT_EQ(w->KeySenOnly, 0);
  EXPECT_EQ(ls.PointSen.Caption(), u"只显示重点句");
  // A save writes the new lesson as it is, nothing of the old one.
  ls.SaveLesson();
  EXPECT_EQ(ReadData(lesson::LessonFilePath(lesson::testing::RowName(23), 3)), next);
  // And the flag saved is the view's.
  w->startup.ExitCommand_Click();
  const Str saved = SavedText();
  EXPECT_EQ(*CutField(saved, FindSeparators(saved), 41), u"0");
}

TEST_F(FirstScreenTest, ASavedKeySentenceViewReopens) {
  const Str course = lesson::testing::RowName(23);
  WriteData(lesson::LessonFilePath(course, 2),
            lesson::testing::LessonOf({{u"Plain."}, {u"Key.", u"中文", u"1", u"2", u"", u"", u"@#"}, {u"Other."}}));
  host.messageBoxes.clear();
  StartWith({{41, u"1"}, {2, u"1"}});
  EXPECT_TRUE(host.messageBoxes.empty());
  EXPECT_EQ(w->KeySenOnly, 1);
  EXPECT_EQ(w->lessons.PointSen.Caption(), u"显示全文");
  EXPECT_EQ(w->AllSenCount, 1);
}

TEST_F(FirstScreenTest, TheReverseDictationPromptAndTheTreeColours) {
  StartWith({});
  EXPECT_EQ(w->dictation.BackInputLabel.Caption(), u"在此输入听到的单词：");
  EXPECT_EQ(w->dictation.BackHelpLabel.Caption(), u"请输入听到的单词，无需按句子顺序，F6提示，F9复读");
  const Label& help = w->dictation.BackHelpLabel;
  EXPECT_DOUBLE_EQ(w->dictation.BackMoreKeysLabel.Left(), help.Left() + help.Width() + 30);
  platform::ui::TreeView& tree = w->lessons.TreeView1;
  const platform::ui::Color back = w->drills.TextPicture.BackColor();
  EXPECT_EQ(tree.BackColor(), back);
  for (int n : {1, 2, tree.Count()}) {
    EXPECT_EQ(tree.Node(n).BackColor(), back);
    EXPECT_EQ(tree.Node(n).ForeColor(), platform::ui::kBlack);
  }
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

TEST_F(FirstScreenTest, TheDictionaryIsReadAtStartAndItsTextServesLaterLookUps) {
  const Str dictionary = u"$apple$[ˈæpl]$n. 苹果$$banana$[bəˈnɑːnə]$n. 香蕉$";
  WriteData(u"\\lib.dll", dictionary);
  StartWith({});
  // The file may go afterwards: what the start read stays.
  std::filesystem::remove(platform::sys::ResolvePath(u"\\lib.dll"));
  EXPECT_EQ(static_cast<const Str&>(w->DictText), dictionary);
  // Without the file the program starts with an empty dictionary.
  Restart();
  EXPECT_TRUE(w->DictText.text().empty());
  EXPECT_TRUE(w->Form1.Visible());
}

}  // namespace
}  // namespace app::testing
