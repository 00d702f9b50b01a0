#include "app/startup.h"

#include "app/main_window.h"
#include "app/screen_scale.h"
#include "lesson/book_table.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "platform/runtime/strings.h"
#include "platform/system/program_folder.h"
#include "playback/find.h"

namespace app {
namespace {

namespace rt = platform::rt;
namespace find = playback::find;
using platform::ui::ControlArray;
using platform::ui::Menu;

constexpr std::int64_t kFallbackNode = 2;  // the first lesson of the first course
constexpr double kNormalWidth = 12090, kNormalHeight = 8550;
constexpr int kWinTimerMs = 10;
constexpr int kRecordWordRepeat = 11;  // Timer25 element: the word repetitions' pause

void Check(ControlArray<Menu>& group, int item, bool on) {
  if (group.Exists(item)) group[item].setChecked(on);
}

// Unchecks the group's items 0..last.
void Clear(ControlArray<Menu>& group, int last) {
  for (int k = 0; k <= last; ++k) Check(group, k, false);
}

}  // namespace

int CountResultsLessons(StrView text) {
  int count = 0;
  std::int64_t from = 1;
  // Each entry runs from just after one "^" to the next one; the scan ends
  // when no further "^" is found, whatever the text ends with.
  for (;;) {
    const std::int64_t open = from <= rt::Len(text) ? rt::InStr(from, text, u"^") : 0;
    if (open == 0) break;
    const std::int64_t close = open < rt::Len(text) ? rt::InStr(open + 1, text, u"^") : 0;
    if (close == 0) break;
    const Str first = rt::Mid(text, open + 1, 1);
    if (first == u"★" || first == u"☆") ++count;
    from = close;
  }
  return count;
}

StartUp::StartUp(MainWindow& w)
    : WinTimer(find::One<platform::ui::Timer>(w.Form1, u"WinTimer")),
      BookLessonCountLabel(find::One<platform::ui::Label>(w.Form1, u"BookLessonCountLabel")),
      WordRichTextBox(find::One<platform::ui::RichTextBox>(w.Form1, u"WordRichTextBox")),
      ExitCommand(find::One<platform::ui::Button>(w.Form1, u"ExitCommand")),
      w_(w) {
  WinTimer.setEnabled(false);
  WinTimer.setInterval(kWinTimerMs);
  WinTimer.on().Timer = [this](int) { WinTimer_Timer(); };
  BookLessonCountLabel.setVisible(false);
  WordRichTextBox.setVisible(false);
  ExitCommand.setToolTipText(u"退出");
  ExitCommand.on().Click = [this](int) { ExitCommand_Click(); };
  // However the main window is closed (the exit button, the window
  // manager, Alt+F4), the settings are saved and every window goes.
  w.Form1.onForm().Unload = [this](int&) {
    if (exiting_) return;
    mainUnloading_ = true;  // this very unload closes the main window
    ExitCommand_Click();
  };
}

bool StartUp::LessonIsOpen() const { return !w_.CurrentBook.empty() && w_.AllSenCount > 0; }

void StartUp::Form_Load() {
  MainWindow& w = w_;
  platform::rt::ResumeNext rn;

  // Screen and controls.
  rn([&] {
    platform::Host* host = platform::CurrentHost();
    w.DPI = host ? host->Screen().dpi : 0;
  });
  rn([&] { w.DpiRatio = DpiRatioFor(w.DPI); });
  if (w.DpiRatio != 1.0) {
    rn([&] { ScaleWindow(w.Form1, w.DpiRatio); });
    rn([&] { w.Form1.Show(); });  // the learner sees the rest of the start on a scaled screen
  }
  rn([&] { w.NoteReadSen = true; });

  InitialState();

  // Settings.
  rn([&] { w.settings.Load(); });
  rn([&] { ReadCountsAndPauses(); });
  rn([&] { ReadStudyOptions(); });
  rn([&] { ReadEngine(); });
  rn([&] { ReadPlaceAndMarks(); });

  // Course and lesson.
  rn([&] { OpenSavedLesson(); });

  // First screen.
  rn([&] { FirstScreen(); });
  rn([&] {
    if (!w.Form1.Visible()) w.Form1.Show();
  });
}

void StartUp::InitialState() {
  MainWindow& w = w_;
  SettingsMenus& m = w.settingsMenus;
  platform::rt::ResumeNext rn;
  rn([&] {
    WordRichTextBox.LoadFile(platform::sys::AppPath() + u"\\lib.dll");
    w.DictText = WordRichTextBox.Text();
  });
  rn([&] { w.LastFieldPos1 = 1; });
  rn([&] { w.WordFieldPos = 0; });
  // Option groups that the settings restore start without marks.
  rn([&] { Clear(m.SenReadSet, 1); });
  for (int screen : {2, 4, 1, 8, 7, 10, 11, 12}) {
    rn([&] { Clear(*m.CountMenu(screen), 7); });
    rn([&] {
      if (platform::ui::Timer* t = w.repeat.FollowUpTimer(screen); t == nullptr) return;
      ControlArray<Menu>* interval = nullptr;
      switch (screen) {
        case 1: interval = &w.repeat.AllReadTimeSet; break;
        case 2: interval = &w.repeat.SenReadTimeSet; break;
        case 4: interval = &w.repeat.WriteReadTimeSet; break;
        case 7: interval = &w.repeat.PenReadTimeSet; break;
        case 8: interval = &w.repeat.ClickReadTimeSet; break;
        case 10: interval = &w.repeat.OrderReadTimeSet; break;
        case 11: interval = &w.repeat.BackReadTimeSet; break;
        default: interval = &w.repeat.MiniReadTimeSet; break;
      }
      Clear(*interval, 8);
    });
  }
  rn([&] { m.WordMode1.setChecked(false); });
  rn([&] { m.WordMode2.setChecked(false); });
  for (Menu* item : {&m.CurrentWordChinese, &m.CurrentWordFrist, &m.CurrentWordEnglish, &m.CurrentWordRead,
                     &m.CurrentWordPron})
    rn([&] { item->setChecked(false); });
  // Every start is at normal speed.
  playback::Speed& s = w.speed;
  for (ControlArray<Menu>* g : {&s.AllSpeedSet, &s.PlaySpeedSet, &s.RecordSpeedSet, &s.BackSpeedSet, &s.OrderSpeedSet,
                                &s.MiniSpeedSet, &s.ClickSpeedSet, &s.PenSpeedSet, &s.WriteSpeedSet,
                                &s.CurrentWordSpeedSet, &s.YlSpeedSet, &s.SenSpeedSet, &s.VideoSpeedSet}) {
    rn([&] { Check(*g, 0, true); });
    rn([&] { Check(*g, 1, false); });
  }
  // The normal size; a saved maximised layout comes after the window shows.
  rn([&] { w.Form1.setWidth(kNormalWidth * w.DpiRatio); });
  rn([&] { w.Form1.setHeight(kNormalHeight * w.DpiRatio); });
  rn([&] { w.WriteEnglishCheck = 0; });
  rn([&] { w.WriteChineseCheck = 1; });
  rn([&] { w.AllChineseCheck = 1; });
  rn([&] { w.SenChineseCheck = 1; });
}

void StartUp::ReadCountsAndPauses() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  struct Pair {
    int screen, countField, pauseField;
    int MainWindow::*count;
    int MainWindow::*pause;
  };
  static constexpr Pair kPairs[] = {
      {2, 10, 11, &MainWindow::SenReadCount, &MainWindow::Timer3Interval},
      {4, 12, 13, &MainWindow::WriteReadCount, &MainWindow::Timer4Interval},
      {1, 14, 15, &MainWindow::AllReadCount, &MainWindow::Timer5Interval},
      {8, 16, 17, &MainWindow::ClickReadCount, &MainWindow::Timer6Interval},
      {7, 18, 19, &MainWindow::PenReadCount, &MainWindow::Timer7Interval},
      {10, 36, 37, &MainWindow::OrderReadCount, &MainWindow::Timer9Interval},
      {11, 38, 39, &MainWindow::BackReadCount, &MainWindow::Timer10Interval},
      {12, 43, 44, &MainWindow::MiniReadCount, &MainWindow::Timer12Interval},
      {6, 70, 71, &MainWindow::RecordReadCount, &MainWindow::RecordInterval},
  };
  platform::rt::ResumeNext rn;
  for (const Pair& p : kPairs) {
    rn([&] { st.TakeNumber(p.countField, w.*p.count); });
    // The count's item gets its mark; a count outside the list marks none.
    // The pause items are marked by the sentence display when a lesson opens.
    rn([&] {
      for (int k = 0; k < 8; ++k)
        if (w.*p.count == kReadCounts[k]) Check(*w.settingsMenus.CountMenu(p.screen), k, true);
    });
    rn([&] { st.TakeNumber(p.pauseField, w.*p.pause); });
  }
}

void StartUp::ReadStudyOptions() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  SettingsMenus& m = w.settingsMenus;
  platform::rt::ResumeNext rn;
  auto flag = [&](int field, Menu& item) {
    rn([&] {
      if (std::optional<Str> f = st.Field(field))
        if (std::optional<bool> v = ReadFlag(*f)) item.setChecked(*v);
    });
  };
  // Lesson-end loop of the mini window, and the selected notebook.
  rn([&] { st.TakeNumber(49, w.MiniNextLesson); });
  rn([&] {
    Check(m.LessonReturnSet, 0, w.MiniNextLesson == 0);
    Check(m.LessonReturnSet, 1, w.MiniNextLesson != 0);
  });
  rn([&] { st.TakeNumber(58, w.NoteBookIndex); });
  rn([&] {
    Clear(m.CurrentNoteIndex, 9);
    Check(m.CurrentNoteIndex, w.NoteBookIndex - 1, true);
  });
  // Automatic hints of word-order dictation.
  flag(51, m.CueChinese);
  flag(52, m.CueFrist);
  flag(53, m.CueRead);
  flag(54, m.CuePron);
  flag(55, m.CueWord);
  rn([&] { st.TakeStrictNumber(56, w.AutoCueMode); });
  rn([&] {
    m.OpenAutoCue.setCaption(w.AutoCueMode == 0 ? u"开启自动提示" : u"关闭自动提示");
    m.CueOption.setVisible(m.OpenAutoCue.Caption() != u"开启自动提示");
  });
  // Show-Chinese switches: each item names what it offers.
  auto chinese = [&](int field, int& setting, Menu& item) {
    rn([&] { st.TakeNumber(field, setting); });
    rn([&] { item.setCaption(setting == 0 ? u"显示中文" : u"隐藏中文"); });
  };
  chinese(20, w.SenChineseCheck, w.reading.SenModeChinese);
  rn([&] { st.TakeNumber(45, w.MiniShowChinese); });
  rn([&] { m.MiniChinese.setCaption(w.MiniShowChinese == 0 ? u"隐藏中文" : u"显示中文"); });
  chinese(21, w.ClickChineseCheck, w.drills.ClickSetChinese);
  chinese(22, w.WordChineseCheck, w.dictation.SenSetChinese);
  chinese(59, w.GetChineseCheck, w.drills.GetChinese);
  chinese(60, w.OrderChineseCheck, w.drills.OrderSetChinese);
  chinese(61, w.BackChineseCheck, w.dictation.BackSetChinese);
  rn([&] { st.TakeNumber(23, w.WriteEnglishCheck); });
  rn([&] { st.TakeNumber(24, w.WriteChineseCheck); });
  // Play mode of sentence study, subtitles, key-word colour, cloze hints.
  rn([&] { st.TakeNumber(25, w.PlayMode); });
  rn([&] {
    Check(m.SenReadSet, 0, w.PlayMode == 0);
    Check(m.SenReadSet, 1, w.PlayMode != 0);
  });
  rn([&] { st.TakeNumber(26, w.VideoEnglishCheck); });
  rn([&] { m.VideoSetEnglish.setCaption(w.VideoEnglishCheck == 1 ? u"关闭英文字幕" : u"显示英文字幕"); });
  rn([&] { st.TakeNumber(27, w.VideoChineseCheck); });
  rn([&] { m.VideoSetChinese.setCaption(w.VideoChineseCheck == 0 ? u"显示中文字幕" : u"关闭中文字幕"); });
  rn([&] { st.TakeNumber(28, w.WordColor); });
  flag(29, m.CurrentWordChinese);
  flag(57, m.CurrentWordFrist);
  flag(30, m.CurrentWordPron);
  flag(31, m.CurrentWordEnglish);
  flag(32, m.CurrentWordRead);
}

void StartUp::ReadEngine() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  platform::rt::ResumeNext rn;
  rn([&] { w.WmpEnable = 0; });
  // An absent or unreadable engine field means the default engine: it is
  // tried like a saved one, and the backup engine takes over when it fails.
  rn([&] {
    if (!st.TakeStrictNumber(34, w.PlayEngine)) w.PlayEngine = 2;
  });
  rn([&] {
    if (w.PlayEngine == 1) return;
    bool loaded = false;
    rn([&] { loaded = w.engine.LoadVideoForm(); });
    if (!loaded || w.WmpEnable != 1) w.PlayEngine = 1;
  });
  rn([&] {
    w.engineChoice.Option3.setValue(w.PlayEngine == 1);
    w.engineChoice.Option4.setValue(w.PlayEngine != 1);
  });
  rn([&] {
    if (!w.engineChoice.Option4.Value()) w.speed.PlayRate.setVisible(false);
  });
  rn([&] { st.TakeStrictNumber(35, w.ShowSenIndex); });
  rn([&] { w.reading.ShowIndex.setCaption(w.ShowSenIndex == 0 ? u"显示句子序号" : u"隐藏句子序号"); });
  rn([&] {
    if (std::optional<Str> f = st.Field(46)) {
      st.Reserved46 = ReadNumber(*f);
      st.Reserved46Held = true;
    }
  });
  rn([&] {
    st.TakeNumber(47, w.StartCount);
    w.StartCount += 1;
    st.Hold(47);
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(48)) {
      st.Reserved48 = ReadNumber(*f);
      st.Reserved48Held = true;
    }
  });
}

void StartUp::ReadPlaceAndMarks() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  SettingsMenus& m = w.settingsMenus;
  platform::rt::ResumeNext rn;
  rn([&] { st.TakeNumber(1, w.LessonNodeIndex); });
  rn([&] { w.PrevNodeIndex = w.LessonNodeIndex; });
  rn([&] { st.TakeNumber(2, w.SavedSenIndex); });
  rn([&] { st.TakeNumber(3, w.ModeIndex); });
  // Text that is not a number in the sub-mode or pass-mark field counts as
  // never saved: it marks no item and keeps the value the setting had.
  rn([&] { st.TakeStrictNumber(8, w.PointMode); });
  rn([&] { st.TakeStrictNumber(9, w.SetFraction); });
  rn([&] {
    Clear(m.WriteFraSet, 4);
    Clear(m.SetPass, 4);
    for (int k = 4; k >= 0; --k)
      if (w.SetFraction == 60 + 10 * k) {
        Check(m.WriteFraSet, k, true);
        Check(m.SetPass, k, true);
      }
  });
  rn([&] {
    Clear(m.RSW, 2);
    if (w.PointMode == 1) Check(m.RSW, 1, true);
    if (w.PointMode == 2) Check(m.RSW, 0, true);
    if (w.PointMode == 3) Check(m.RSW, 2, true);
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(72))
      if (std::optional<bool> v = ReadFlag(*f)) m.WordLate.setChecked(*v);
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(73))
      if (std::optional<bool> v = ReadFlag(*f)) m.AutoNextLesson.setChecked(*v);
  });
  rn([&] { w.screens.SetFocusTimer.setEnabled(true); });
  rn([&] { st.TakeNumber(40, w.SenColor); });
  rn([&] { st.TakeNumber(63, w.words.WordStudyIndex); });
  rn([&] {
    Clear(m.WordPoint, 3);
    Check(m.WordPoint, w.words.WordStudyIndex, true);
  });
  rn([&] { st.TakeNumber(64, w.CloseWord); });
  rn([&] {
    m.CloseWordList.setCaption(w.CloseWord == 1 ? u"显示单词列表" : u"隐藏单词列表");
    m.WordStudyMode.setEnabled(w.CloseWord != 1);
  });
}

void StartUp::OpenSavedLesson() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  platform::rt::ResumeNext rn;
  rn([&] { w.lessons.GetNodeLesson(); });
  for (const lesson::Book& b : lesson::BuiltInBooks()) {
    rn([&] {
      w.BookName = Str(b.name);
      w.lessons.AddBookList();
    });
  }
  rn([&] {
    w.BookName = Str(lesson::kNotebookCourse);
    w.lessons.AddBookList();
  });
  rn([&] {
    if (w.LessonNodeIndex >= 1 && w.LessonNodeIndex <= w.lessons.TreeView1.Count())
      w.lessons.TreeView1.Select(static_cast<int>(w.LessonNodeIndex));
  });
  rn([&] { st.TakeStrictNumber(7, w.AllChineseCheck); });
  rn([&] {
    if (!w.CurrentBook.empty()) w.lessons.OpenLesson();
  });
  // A saved place that opens nothing (a course node, a number outside the
  // tree, a lesson whose file is gone, no settings at all) falls back to the
  // first lesson of the first course at its first sentence.
  if (!LessonIsOpen()) {
    rn([&] {
      w.LessonNodeIndex = kFallbackNode;
      w.PrevNodeIndex = kFallbackNode;
      w.SavedSenIndex = 1;
      w.lessons.GetNodeLesson();
    });
    rn([&] {
      if (w.lessons.TreeView1.Count() >= kFallbackNode) w.lessons.TreeView1.Select(static_cast<int>(kFallbackNode));
    });
    rn([&] {
      if (!w.CurrentBook.empty()) w.lessons.OpenLesson();
    });
  }
  rn([&] { st.TakeNumber(41, w.KeySenOnly); });
  rn([&] {
    if (std::optional<Str> f = st.Field(4)) w.drills.MainPicture.setTop(static_cast<float>(ReadNumber(*f)));
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(5)) w.drills.MoveImage.setTop(static_cast<float>(ReadNumber(*f)));
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(6)) w.WindowMaxState = *f;
  });
}

void StartUp::FirstScreen() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  platform::rt::ResumeNext rn;
  rn([&] { WinTimer.setEnabled(true); });
  rn([&] { st.TakeStrictNumber(33, w.WriteMode); });
  rn([&] { st.TakeNumber(42, w.WriteTestMode); });
  // The course's lesson count, from its results file.
  rn([&] {
    BookLessonCountLabel.setCaption(rt::CStr(static_cast<std::int64_t>(CountResultsLessons(w.ResultsText))));
  });
  rn([&] { st.TakeNumber(50, w.RecordMode); });
  rn([&] { w.screens.SetFocusTimer.setEnabled(true); });
  rn([&] { st.TakeNumber(62, w.CueOrderMode); });
  rn([&] {
    if (std::optional<Str> f = st.Field(65))
      if (std::optional<bool> v = ReadFlag(*f)) w.settingsMenus.WriteReadWord.setChecked(*v);
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(66))
      if (std::optional<bool> v = ReadFlag(*f)) w.settingsMenus.BackReadWord.setChecked(*v);
  });
  rn([&] {
    if (std::optional<Str> f = st.Field(67))
      if (std::optional<bool> v = ReadFlag(*f)) {
        w.WordAutoMode = *v;
        st.Hold(67);
      }
  });
  rn([&] { st.TakeNumber(68, w.WordReadCount); });
  rn([&] {
    if (std::optional<Str> f = st.Field(69)) {
      const double ms = rt::Round(ReadNumber(*f));
      if (ms >= 0 && ms <= 65535) find::Element(w.repeat.Timer25, kRecordWordRepeat).setInterval(static_cast<int>(ms));
    }
  });
}

void StartUp::WinTimer_Timer() {
  MainWindow& w = w_;
  platform::rt::ResumeNext rn;
  rn([&] { WinTimer.setEnabled(false); });
  rn([&] {
    if (w.SetPlayerFormPos) w.SetPlayerFormPos();
  });
}

void StartUp::ExitCommand_Click() {
  if (exiting_) return;
  exiting_ = true;
  MainWindow& w = w_;
  platform::rt::ResumeNext rn;
  // A save that fails tells the learner once and the exit goes on.
  rn([&] { w.settings.SetDat(); });
  rn([&] {
    if (!mainUnloading_ && w.Form1.Loaded()) w.Form1.Unload();
  });
  rn([&] { w.VoiceForm.Unload(); });
  rn([&] { w.VideoForm.Unload(); });
  rn([&] { w.Form2.Unload(); });
  // The recorder, when loaded, writes its own settings as it goes and then
  // ends the program.
  rn([&] {
    if (w.AudioRecorder.Loaded()) w.AudioRecorder.Unload();
  });
  rn([&] {
    if (platform::ui::Form* tip = w.Form3) tip->Unload();
  });
}

}  // namespace app
