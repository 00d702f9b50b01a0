// The start-up steps that apply the settings file: the repeat counts and
// pauses, the study options with their menu marks and the controls that
// show them, the playback engine, the saved place with its pass mark and
// sub-mode, the key-word list, and the course tree with the saved lesson.
// A field that cannot be read leaves its setting as it was.
#include <limits>

#include "app/main_window.h"
#include "app/menu_marks.h"
#include "app/startup.h"
#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"

namespace app {
namespace {
constexpr std::int64_t kFallbackNode = 2;  // the first lesson of the first course
}  // namespace

// A check box picture of the program folder; a missing file leaves the
// picture the control had.
void ShowCheckPicture(platform::ui::Image& image, bool ticked) {
  const platform::Str path = ticked ? u"\\Bitmap\\check_1.jpg" : u"\\Bitmap\\check_0.jpg";
  if (platform::sys::FileExists(path)) image.setPicture(path);
}

void StartUp::ReadCountsAndPauses() {
  MainWindow& w = w_;
  Settings& st = w.settings;
  struct Pair {
    int screen, countField, pauseField;
    Setting MainWindow::*count;
    Setting MainWindow::*pause;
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
    Check(m.CurrentNoteIndex, Setting(w.NoteBookIndex.Number() - 1).Whole(), true);
  });
  // Automatic hints of word-order dictation.
  flag(51, m.CueChinese);
  flag(52, m.CueFrist);
  flag(53, m.CueRead);
  flag(54, m.CuePron);
  flag(55, m.CueWord);
  rn([&] { st.TakeText(56, w.AutoCueMode); });
  rn([&] {
    m.OpenAutoCue.setCaption(w.AutoCueMode == 0 ? u"开启自动提示" : u"关闭自动提示");
    m.CueOption.setVisible(m.OpenAutoCue.Caption() != u"开启自动提示");
  });
  // Show-Chinese switches: each item names what it offers.
  auto chinese = [&](int field, Setting& setting, Menu& item) {
    rn([&] { st.TakeNumber(field, setting); });
    rn([&] { item.setCaption(setting == 0 ? u"显示中文" : u"隐藏中文"); });
  };
  reading::Reading& rd = w.reading;
  modes::Screens& sc = w.screens;
  chinese(20, w.SenChineseCheck, rd.SenModeChinese);
  rn([&] {
    // Sentence study: hidden Chinese takes its note box with it.
    const bool shown = w.SenChineseCheck != 0;
    rn([&] { ShowCheckPicture(rd.SenChineseCheckImage, shown); });
    if (!shown) rn([&] { rd.SenChineseLabel.setMousePointer(lesson::kCustomPointer); });
    rn([&] { rd.SenChineseLabel.setVisible(shown); });
    rn([&] { sc.L1(114).setVisible(!shown); });  // SenChineseMask
    rn([&] { rd.NoneNotePicture.setVisible(shown && rd.SenNoteText.Text().empty()); });
    rn([&] { rd.SenNoteText.setVisible(shown); });
  });
  rn([&] { st.TakeNumber(45, w.MiniShowChinese); });
  rn([&] { m.MiniChinese.setCaption(w.MiniShowChinese == 0 ? u"隐藏中文" : u"显示中文"); });
  // The other screens' Chinese lines, each shown or covered by its mask.
  auto masked = [&](int field, Setting& setting, Menu& item, platform::ui::Label& chineseLabel, int mask) {
    chinese(field, setting, item);
    rn([&] {
      const bool shown = setting != 0;
      if (!shown) rn([&] { chineseLabel.setMousePointer(lesson::kCustomPointer); });
      rn([&] { chineseLabel.setVisible(shown); });
      rn([&] { sc.L1(mask).setVisible(!shown); });
    });
  };
  masked(21, w.ClickChineseCheck, w.drills.ClickSetChinese, w.drills.ClickWordChineseLabel, 122);
  rn([&] { w.drills.WordRestCommand.setLeft((w.ClickChineseCheck == 0 ? 6390 : 5115) * w.DpiRatio); });
  masked(22, w.WordChineseCheck, w.dictation.SenSetChinese, w.dictation.WriteWordChineseLabel, 115);
  masked(59, w.GetChineseCheck, w.drills.GetChinese, sc.L1(118), 119);
  masked(60, w.OrderChineseCheck, w.drills.OrderSetChinese, sc.L1(120), 121);
  masked(61, w.BackChineseCheck, w.dictation.BackSetChinese, sc.L1(116), 117);
  rn([&] { st.TakeNumber(23, w.WriteEnglishCheck); });
  rn([&] { st.TakeNumber(24, w.WriteChineseCheck); });
  // Play mode of sentence study, subtitles, key-word colour, cloze hints.
  rn([&] { st.TakeNumber(25, w.PlayMode); });
  rn([&] {
    Check(m.SenReadSet, 0, w.PlayMode == 0);
    Check(m.SenReadSet, 1, w.PlayMode != 0);
  });
  rn([&] { st.TakeNumber(26, w.VideoEnglishCheck); });
  lesson::VideoScreen& vd = w.video;
  const double d = w.DpiRatio;
  rn([&] {
    if (w.VideoEnglishCheck == 1) {
      rn([&] { m.VideoSetEnglish.setCaption(u"关闭英文字幕"); });
      rn([&] {
        // No sentence has been split into words yet: the pattern label.
        const platform::ui::Label& l = vd.VideoWordLabel.Exists(w.WordLabelIndex) ? vd.VideoWordLabel[w.WordLabelIndex]
                                                                                   : vd.VideoWordLabel[0];
        vd.Picture2.setHeight(l.Top() + l.Height() + 30 * d);
      });
    } else {
      rn([&] { m.VideoSetEnglish.setCaption(u"显示英文字幕"); });
      rn([&] { vd.Picture2.setHeight(15 * d); });
    }
  });
  rn([&] { st.TakeNumber(27, w.VideoChineseCheck); });
  rn([&] {
    const bool on = w.VideoChineseCheck != 0;
    rn([&] { m.VideoSetChinese.setCaption(on ? u"关闭中文字幕" : u"显示中文字幕"); });
    rn([&] { vd.Picture3.setHeight(on ? vd.VideoChineseLabel.Top() + vd.VideoChineseLabel.Height() + 90 * d : 60 * d); });
    rn([&] { vd.VideoChineseLabel.setVisible(on); });
  });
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
  rn([&] { st.TakeText(35, w.ShowSenIndex); });
  rn([&] { w.reading.ShowIndex.setCaption(w.ShowSenIndex == 0 ? u"显示句子序号" : u"隐藏句子序号"); });
  rn([&] { st.TakeNumber(46, st.Reserved46); });
  rn([&] {
    st.TakeNumber(47, w.StartCount);
    // The count stops at its largest value rather than wrap round.
    if (w.StartCount < std::numeric_limits<int>::max()) w.StartCount += 1;
    st.Hold(47);
  });
  rn([&] { st.TakeNumber(48, st.Reserved48); });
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
  // A start with no screen to return to (no settings file, an empty one, an
  // empty field 3, a number that names no screen) shows sentence study, the
  // screen of a fresh program folder's settings, and the next save keeps it.
  // The mini window is no screen to start on either: it is entered from a
  // screen, which it shrinks the window over and leads back to. An earlier
  // version saved it when the program ended while it showed.
  rn([&] {
    if (w.ModeIndex < screen::kWholeText || w.ModeIndex > screen::kLastPanel) {
      w.ModeIndex = screen::kSentenceStudy;
      st.Hold(3);
    }
  });
  // Both are kept as the text read: text that is no number marks no item
  // and goes back to the file as it was.
  rn([&] { st.TakeText(8, w.PointMode); });
  rn([&] { st.TakeText(9, w.SetFraction); });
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
  rn([&] { w.screens.MoveTabMarker(); });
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
  rn([&] {
    // The key-sentence colour waits on the pattern label, which stays clear.
    platform::ui::Label& first = w.reading.AllWordTextLabel[0];
    first.setBackStyle(platform::ui::BackStyle::Opaque);
    first.setBackColor(w.SenColor.AsColor());
    first.setBackStyle(platform::ui::BackStyle::Transparent);
  });
  rn([&] { st.TakeNumber(63, w.words.WordStudyIndex); });
  rn([&] {
    Clear(m.WordPoint, 3);
    Check(m.WordPoint, w.words.WordStudyIndex.Whole(), true);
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
  rn([&] { ColourTree(); });
  rn([&] { st.TakeText(7, w.AllChineseCheck); });
  Str unread;  // the saved lesson's file is there and could not be read
  rn([&] {
    if (!w.CurrentBook.empty()) unread = w.lessons.OpenFirstLesson();
  });
  // A saved place that opens nothing (a course node, a number outside the
  // tree, a lesson whose file is gone or cannot be read, no settings at all)
  // falls back to the first lesson of the first course at its first sentence.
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
  // The learner, who left off in that lesson, is told why it did not open
  // and which one did.
  if (!unread.empty()) {
    rn([&] {
      if (LessonIsOpen())
        unread += u"\n已改为打开：" + w.CurrentBook + u" " + w.lessons.LessonTitleOfNode(w.LessonNodeIndex);
      if (platform::Host* host = platform::CurrentHost()) host->MessageBox(unread, u"提示");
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
    if (std::optional<Str> f = st.TextField(6)) w.WindowMaxState = *f;
  });
  // The English of free spelling: letters masked, or the sentence itself.
  dictation::Dictation& dc = w.dictation;
  if (w.WriteEnglishCheck == 0) {
    rn([&] { ShowCheckPicture(dc.EnglishCheckImage, false); });
    rn([&] { dc.SetWriteSenEnglishLabel(); });
  } else {
    rn([&] { ShowCheckPicture(dc.EnglishCheckImage, true); });
    rn([&] { dc.WriteSenEnglishLabel.setCaption(w.reading.SenEnglishTextLabel.Caption()); });
    rn([&] { dc.WriteSenEnglishLabel.setFontName(u"Arial"); });
    rn([&] { dc.RichTextBox2.setText(w.reading.SenEnglishTextLabel.Caption()); });
    rn([&] { dc.RichTextBox2.setFontName(u"Arial"); });
  }
}

void StartUp::ColourTree() {
  // The tree wears the masking frame's background, every node with black text.
  MainWindow& w = w_;
  platform::ui::TreeView& tree = w.lessons.TreeView1;
  const platform::ui::Color back = w.drills.TextPicture.BackColor();
  for (int n = 1; n <= tree.Count(); ++n) {
    tree.Node(n).setBackColor(back);
    tree.Node(n).setForeColor(platform::ui::kBlack);
  }
  tree.setBackColor(back);
}


}  // namespace app
