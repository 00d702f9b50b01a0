// Opening a lesson: its records, media and results, the per-sentence and
// per-token controls of the whole-lesson views, the first sentence shown.
#include "app/main_window.h"
#include "dictation/results_file.h"
#include "fonts/masking_rows.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"

#include <utility>
#include <vector>

namespace lesson {

namespace screen = app::screen;

using platform::ui::BackStyle;
using platform::ui::Label;
using platform::rt::InStr;

namespace {

constexpr StrView kKeySentencesCaption = u"显示全文";  // PointSen while only key sentences show
constexpr StrView kEmptyNotebookMessage =
    u"当前笔记本中没有内容，请在“全文浏览”界面右键点击需要导入的句子，点击箭头图标并选择“将当前句导入笔记本”（快捷键：Shift+鼠标点击句子）。";

}  // namespace

void Lessons::LoadNotebookBuffer() {
  NotebookUnreadable = false;
  const Str path = LessonFilePath(kNotebookCourse, w_.NoteBookIndex.Whole());
  const DataRead read = w_.files.ReadLesson(path);
  if (read.read()) {
    // An empty file holds no sentence yet; a damaged one keeps the records
    // that could be read (its original is copied aside before the import
    // writes over it), so that the import appends a whole record.
    const auto records = LessonRecords(read.text);
    RichTextBox1.setText(records.empty() ? Str(u"*")
                         : LessonTextDamaged(read.text) ? LessonTextOf(records)
                                                        : read.text);
    // The learner hears of the sentences lost now, before an import writes
    // the notebook anew without them, and not again when it is opened.
    if (w_.files.Damaged(path))
      w_.files.TellDamaged(path, u"笔记本文件已损坏，只读出了其中的" +
                                     platform::rt::CStr(static_cast<std::int64_t>(records.size())) + u"句：" +
                                     platform::sys::ShownPath(path) + DataFiles::KeptBeforeSaving(path));
    return;
  }
  NotebookUnreadable = read.status != ReadStatus::Missing;
  RichTextBox1.setText(u"*");
}

void Lessons::TellUnread() {
  platform::Host* host = platform::CurrentHost();
  const Str shown = platform::sys::ShownPath(lastReadPath_);
  Str text;
  switch (lastRead_) {
    case ReadStatus::Missing:
      if (host != nullptr && IsNotebookCourse(w_.CurrentBook))
        host->MessageBox(Str(kEmptyNotebookMessage), u"提示");
      return;
    case ReadStatus::TooLarge:
      text = u"课文文件过大，不是本软件的课文，无法打开：" + shown;
      break;
    case ReadStatus::Unreadable:
      // Only a lesson that is open stays on the screen.
      text = u"课文文件无法读取（" + SystemReason(lastReadError_) +
             (openPath_.empty() ? u"），无法打开：" : u"），仍显示原来的课文：") + shown;
      break;
    case ReadStatus::Read:
      return;
  }
  if (holdUnread_)
    heldUnread_ = text;
  else if (host != nullptr)
    host->MessageBox(text, u"提示");
}

Str Lessons::OpenFirstLesson() {
  struct Holding {
    bool& on;
    explicit Holding(bool& flag) : on(flag) { on = true; }
    ~Holding() { on = false; }
  } holding(holdUnread_);
  heldUnread_.clear();
  OpenLesson();
  return std::exchange(heldUnread_, Str());
}

void Lessons::KeepPreviousLesson() {
  w_.LessonNodeIndex = w_.PrevNodeIndex;
  w_.CurrentLesson = w_.PrevLesson;
  w_.CurrentBook = w_.PrevBook;
  // The change had set the sentence to open at for the lesson that did not
  // open; the lesson still on screen is at its own sentence, which the exit
  // remembers.
  if (!openPath_.empty()) w_.SavedSenIndex = w_.CurrentSenIndex;
  if (w_.LessonNodeIndex >= 1 && w_.LessonNodeIndex <= TreeView1.Count())
    TreeView1.Select(static_cast<int>(w_.LessonNodeIndex));
  // A lesson change that was to leave the key-sentence view leaves the
  // previous lesson as it was in memory: the view shows what memory holds.
  ShowHeldView();
}

void Lessons::ShowHeldView() {
  if (keyOnly_ != (PointSen.Caption() == kKeySentencesCaption)) w_.reading.ShowKeyViewMarks(keyOnly_);
}

void Lessons::TellDamaged() {
  if (keyOnly_ || !w_.files.Damaged(openPath_)) return;
  w_.files.TellDamaged(openPath_, u"课文文件已损坏，只读出了其中的" + platform::rt::CStr(w_.AllSenCount) + u"句：" +
                                     platform::sys::ShownPath(openPath_) + DataFiles::KeptBeforeSaving(openPath_));
}

void Lessons::OpenLesson() {
  auto& rd = w_.reading;
  auto& dr = w_.drills;
  auto& dc = w_.dictation;
  auto& vd = w_.video;
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;

  // Views the start held are laid out first, for the lesson they show.
  w_.startup.LayOutHeldViews();
  // A note typed and not yet stored goes into the lesson it was typed for.
  rd.StorePendingNote();
  w_.OpenMediaKey.clear();
  sc.P7(16).setVisible(false);
  rd.AllWordTextLabel[0].setBackColor(w_.SenColor.AsColor());
  rd.AllWordTextLabel[0].setBackStyle(BackStyle::Transparent);
  vd.VideoReadCommand.setVisible(false);
  vd.VideoPauseCommand.setVisible(true);

  // The new lesson is read whole before anything of the open one changes:
  // one that cannot be read leaves the previous lesson open, and a save
  // writes that lesson into its own file.
  const bool opened = ReadLessonFile();
  if (!opened) {
    TellUnread();
    KeepPreviousLesson();
  } else {
    w_.PrevNodeIndex = w_.LessonNodeIndex;
    w_.PrevLesson = w_.CurrentLesson;
    w_.PrevBook = w_.CurrentBook;
    // Read from the file, the whole lesson shows, whatever view was on.
    ShowHeldView();

    dr.MoveImage.setTop(255 * d);
    dr.MainPicture.Move(0, 0, dr.TextPicture.Width() - 300 * d, dr.MainPicture.Height());
    rd.AllWordMainPicture.Move(0, 0, rd.AllWordTextPicture.Width() - 300 * d, rd.AllWordMainPicture.Height());
    rd.AllWordMoveImage.setTop(255 * d);
    w_.AllTextMaxWidth = dr.MainPicture.Width() - dr.EnglishTextLabel[0].Left() - 60 * d;

    LoadNotebookBuffer();

    OpenLessonMedia();

    sc.L1(13).setCaption(LessonTitleOfNode());
    for (int i : {7, 1, 45}) sc.L1(i).setCaption(sc.L1(13).Caption());
    dc.List3.Clear();
    const Str results = ResultsFilePath(w_.CurrentBook);
    // A damaged one gives the marks it holds whole, and is told of.
    const DataRead read = dictation::ReadResultsFile(w_.files, results);
    if (read.read()) LessonResultsRichTextBox.setText(read.text);
    w_.ResultsText = read.text;
    // A results file that cannot be read leaves the lesson without its
    // marks; the file stays as it is, since nothing is written over it.
    if (read.status == ReadStatus::Unreadable || read.status == ReadStatus::TooLarge)
      w_.files.TellHeld(results, u"成绩文件无法读取（" + SystemReason(read.systemError) + u"），本册的成绩不会显示，也不会保存：" +
                                     platform::sys::ShownPath(results));
    for (const Str& entry : CourseListTitles(w_.ResultsText)) dc.List3.AddItem(entry);

    // The previous lesson's controls are hidden and reset, then refilled.
    // The record holders were refilled by the read above; the other eleven
    // arrays are made together, so the masking labels say how far they go.
    for (int i = 1; i <= dr.EnglishTextLabel.UBound(); ++i) {
      if (BasicLabel.Exists(i)) BasicLabel[i].setVisible(false);
      for (platform::ui::Control* c : std::initializer_list<platform::ui::Control*>{
               &dr.EnglishTextLabel[i], &dr.Text2[i], &dr.ChineseTextLabel[i],
               &dr.ChinesePointLabel[i], &dr.SenLine[i], &dr.HornImage[i], &rd.NoteImage[i], &rd.SenNumLabel[i],
               &rd.AllVoiceImage[i], &vd.Label3[i], &rd.AllChineseLabel[i]})
        c->setVisible(false);
      dr.EnglishTextLabel[i].setFontSize(dr.EnglishTextLabel[0].font().size);
      dr.Text2[i].setFontSize(dr.Text2[0].font().size);
      dr.ChineseTextLabel[i].setFontSize(dr.ChineseTextLabel[0].font().size);
      dr.ChinesePointLabel[i].setFontSize(dr.ChinesePointLabel[0].font().size);
      rd.AllChineseLabel[i].setFontSize(rd.AllChineseLabel[0].font().size);
    }
    auto& words = rd.AllWordTextLabel;
    const Label& tpl = words[0];
    for (int k = 1; k <= words.UBound(); ++k) {
      Label& l = words[k];
      l.setVisible(false);
      l.setForeColor(tpl.ForeColor());
      l.setBackColor(tpl.BackColor());
      l.setBackStyle(tpl.backStyle());
      l.setFontSize(tpl.font().size);
      rd.AllWordLine[k].setVisible(false);
      l.setBackColor(w_.SenColor.AsColor());
      l.setBackStyle(BackStyle::Transparent);
    }

    w_.WordLabelIndex = 0;
    w_.AllWordCount = 0;
    const bool wholeLesson = !keyOnly_;
    const int sentences = w_.AllSenCount;
    // Each note mark and whole-text label comes to the front of its
    // container; done for all of them at once after the loop, which leaves
    // the same order as one at a time.
    std::vector<platform::ui::Control*> toFront;
    toFront.reserve(static_cast<size_t>(words.UBound()) * 2 + static_cast<size_t>(sentences));
    for (int i = 1; i <= sentences; ++i) {
      if (!dr.EnglishTextLabel.Exists(i)) {
        make::El(dr.EnglishTextLabel, i); make::El(dr.Text2, i); make::El(dr.ChineseTextLabel, i);
        make::El(dr.ChinesePointLabel, i); make::El(dr.SenLine, i); make::El(dr.HornImage, i);
        make::El(rd.NoteImage, i); make::El(rd.SenNumLabel, i); make::El(rd.AllVoiceImage, i);
        make::El(vd.Label3, i); make::El(rd.AllChineseLabel, i);
      }
      const Str& record = BasicLabel[i].Caption();
      const Str chinese = RecordField(record, 2);
      const bool hasNote = !platform::rt::Trim(RecordField(record, 5)).empty();

      // The masking drill's row of sentence i, filled here and laid out
      // with the others once every row is filled.
      Label& en = dr.EnglishTextLabel[i];
      en.setAutoSize(true);
      en.setCaption(EnglishText(record));
      en.setLeft(dr.EnglishTextLabel[0].Left());
      en.setVisible(true);
      platform::ui::TextBox& box = dr.Text2[i];
      box.setText(en.Caption());
      box.setLeft(dr.Text2[0].Left());
      box.setVisible(true);
      Label& zh = dr.ChineseTextLabel[i];
      zh.setAutoSize(true);
      zh.setCaption(chinese);
      zh.setVisible(true);
      dr.HornImage[i].setVisible(true);
      toFront.push_back(&rd.NoteImage[i]);
      rd.NoteImage[i].setVisible(hasNote);

      // The whole-text labels of sentence i, then its sentence-end label.
      for (StrView token : RecordTokens(record)) {
        const int k = ++w_.WordLabelIndex;
        Label& l = make::El(words, k);
        make::El(rd.AllWordLine, k);
        l.setAutoSize(true);
        if (IsWordToken(token)) {
          if (IsKeyWord(token)) l.setForeColor(w_.WordColor.AsColor());
          l.setCaption(TokenSurface(token));
        } else {
          l.setCaption(Str(token));
        }
        toFront.push_back(&l);
        toFront.push_back(&rd.AllWordLine[k]);
      }
      const int endLabel = ++w_.WordLabelIndex;
      Label& tail = make::El(words, endLabel);
      make::El(rd.AllWordLine, endLabel);
      tail.setAutoSize(false);
      const std::int64_t hash = InStr(record, u"#");
      tail.setCaption(hash > 0 ? platform::rt::Mid(record, hash) : Str(u"#"));
      tail.setWidth(15 * d);
      w_.AllWordCount = w_.WordLabelIndex;
      if (wholeLesson && InStr(tail.Caption(), u"@") > 0) {
        for (int k = endLabel - 1; k >= 1 && !words[k].Caption().starts_with(u"#"); --k)
          words[k].setBackStyle(BackStyle::Opaque);
      }
      rd.AllChineseLabel[i].setCaption(chinese);
    }
    platform::ui::Control::ZOrderAll(toFront, 0);

    w_.drills.KeyWordsChanged();
    fonts::LayoutMaskingRows(w_);

    if (w_.AllChineseCheck == 0) {
      rd.AllChineseCheckImage.setPicture(u"\\Bitmap\\check_0.jpg");
      if (IsParagraphBook(w_.CurrentBook))
        rd.ShowTextMode();
      else
        rd.OnlyShowEnglish();
    } else {
      w_.AllChineseCheck = 1;
      rd.AllChineseCheckImage.setPicture(u"\\Bitmap\\check_1.jpg");
      rd.ShowEnglishChinese();
      sc.P7(8).setVisible(false);
    }
    w_.layout.SetVScroll();

    w_.CurrentSenIndex = w_.SavedSenIndex;
    const int count = static_cast<int>(platform::rt::Val(SenCountLabel.Caption()));
    auto nextSet = {&rd.SenNextCommand, &dr.WordNextCommand, &dc.WriteCommand[2], &dc.WriteSenNextCommand};
    auto backSet = {&rd.SenBackCommand, &dc.WriteSenBackCommand, &dr.WordBackCommand, &dc.WriteCommand[1]};
    for (auto* btn : nextSet) btn->setEnabled(true);
    if (w_.CurrentSenIndex == 1)
      for (auto* btn : backSet) btn->setEnabled(false);
    if (w_.CurrentSenIndex == count)
      for (auto* btn : nextSet) btn->setEnabled(false);

    ShowSentence();
    if (HasSentence()) w_.repeat.SenPlaySound();
    sc.ModeSelect();

    Label& progress = sc.L1(27);
    progress.setCaption(WriteCountLabel.Caption() + u" / " + SenCountLabel.Caption());
    dc.SetProgressPos();
    make::El(sc.IconImage, 26).setLeft(dc.ProgressPicture.Left() + dc.ProgressPicture.Width() + 120 * d);
    // An empty lesson has no share of passed sentences to show.
    const double done = platform::rt::Val(WriteCountLabel.Caption());
    const double share = count > 0 ? dc.ProgressPicture.Width() * done / count : 0;
    dc.WidthPicture.setLeft(share - dc.WidthPicture.Width());
  }

  // Closing steps: they run also when the lesson file could not be read.
  const Str& text = w_.LessonText;
  const auto len = static_cast<std::int64_t>(text.size());
  w_.LastRecordPos = len >= 2 ? platform::rt::InStrRev(text, u"*", len - 1) : 0;
  if (w_.LastRecordPos > 0) {
    w_.LastFieldPos1 = InStr(w_.LastRecordPos, text, u"#");
    w_.LastFieldPos2 = w_.LastFieldPos1 > 0 ? InStr(w_.LastFieldPos1 + 1, text, u"#") : 0;
    w_.LastFieldPos3 = w_.LastFieldPos2 > 0 ? InStr(w_.LastFieldPos2 + 1, text, u"#") : 0;
    w_.LastFieldPos4 = w_.LastFieldPos3 > 0 ? InStr(w_.LastFieldPos3 + 1, text, u"#") : 0;
  } else {
    w_.LastFieldPos1 = w_.LastFieldPos2 = w_.LastFieldPos3 = w_.LastFieldPos4 = 0;
  }
  const double lastEnd = w_.LastFieldPos4 > w_.LastFieldPos3 && w_.LastFieldPos3 > 0
                             ? platform::rt::Val(platform::rt::Mid(text, w_.LastFieldPos3 + 1,
                                                                   w_.LastFieldPos4 - w_.LastFieldPos3 - 1))
                             : 0;
  if (w_.engine.BackupEngine()) {
    // S1 is in milliseconds already under the backup engine.
    w_.LessonSpan = lastEnd * 1000 - w_.S1;
    w_.LessonStartPos = w_.S1;
  } else {
    w_.LessonSpan = lastEnd - w_.S1;
    w_.LessonStartPos = w_.S1;
  }

  if (w_.PointMode == 1) dr.PointChinese();
  else if (w_.PointMode == 2) dr.PointEnglish();
  else if (w_.PointMode == 3) dr.PointEnglishChinese();
  dc.WriteText.setText(u"");
  if (w_.ModeIndex == screen::kVideo) {
    w_.repeat.ReadTimer.setEnabled(false);
    if (w_.SetVideoTimer) w_.SetVideoTimer(true);
    vd.VideoReadCommand.setVisible(true);
    vd.VideoPauseCommand.setVisible(false);
    w_.engine.VoiceSetPosition();
    if (w_.VideoReadCommandClick) w_.VideoReadCommandClick();
  }
  if (w_.SetPos) w_.SetPos();
  dr.GetWord();
  dr.SetWordCommand();
  w_.layout.SetMoreImagePos();
  vd.Picture13.Move(w_.Form1.Width() - vd.Picture13.Width() - 700 * d, 2175 * d);
  sc.P7(12).setLeft(w_.Form1.Width() - sc.P7(12).Width() - 600 * d);
  if (rd.ShowIndex.Enabled()) {
    const bool numbers = rd.ShowIndex.Caption() == u"隐藏句子序号";
    for (int i = 1; i <= w_.AllSenCount && rd.SenNumLabel.Exists(i); ++i) {
      rd.SenNumLabel[i].setVisible(numbers);
      rd.AllVoiceImage[i].setVisible(!numbers);
    }
  }
  dr.SetCurrentNext();
  if (w_.SetNoteVideo) w_.SetNoteVideo();
  const bool notebook = IsNotebookCourse(w_.CurrentBook);
  const Str noteCaption = notebook ? u"将当前句从笔记本中删除" : u"将当前句导入笔记本";
  rd.ToNote.setCaption(noteCaption);
  rd.WordSetNote.setCaption(noteCaption);
  // The key-word list's item deletes inside the notebook course too; it says so.
  rd.WordListNote.setCaption(notebook ? u"将单词所在句从笔记本中删除" : u"将单词所在句导入笔记本");
  rd.SelectNote.setEnabled(!notebook);
  w_.LastWordCount = std::max(w_.LastWordCount, w_.AllWordCount);
  w_.LastSenCount = std::max(w_.LastSenCount, w_.AllSenCount);
  dc.Timer25[5].setEnabled(true);
  if (w_.ModeIndex == screen::kWordOrder) dc.Timer18.setEnabled(true);
  if (rd.AllVoiceImage.Exists(1) && dr.HornImage.Exists(1)) {
    dr.HornImage[1].setTop(rd.AllVoiceImage[1].Top());
    rd.SenNumLabel[1].setTop(rd.AllVoiceImage[1].Top() - 15 * d);
  }
  w_.words.LoadWordList();
  w_.words.ListMode();
  if (w_.ModeIndex == screen::kWordLink) {
    dr.Text1[3].setText(u"abc");
    dr.Text1[3].setText(u"");
    if (dr.Text1[3].CanFocus()) dr.Text1[3].SetFocus();
    w_.repeat.CloseTimer();
    w_.NoteReadSen = false;
    w_.engine.VoicePause();
    dr.Timer19.setEnabled(true);
  }
  w_.WordHoverRow = 0;
  w_.layout.SetOptionPicture();
  // The word screens start at the lesson's first key word when sentence 1
  // holds none before its current word.
  if ((w_.ModeIndex == screen::kWordLink || w_.ModeIndex == screen::kCloze) && dr.CurrentWordIndex.Caption() == u"0" &&
      platform::rt::Val(WordCountLabel.Caption()) > 0) {
    if (w_.ModeIndex == screen::kCloze) w_.screens.ClozeLoadCover().setVisible(true);
    dr.NextKeyWord();
    w_.screens.ClozeLoadCover().setVisible(false);
  }
  // Said once the lesson shows, so that the learner sees what was read.
  if (opened) TellDamaged();
}

}  // namespace lesson
