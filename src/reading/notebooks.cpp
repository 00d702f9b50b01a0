// The ten notebooks: importing the current sentence with its source course
// and lesson, deleting it again inside the notebook course, choosing the
// notebook that imports go to, opening it, and the course tree's place under
// the source lesson's video preview.
#include "app/main_window.h"
#include <tuple>

#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"
#include "platform/runtime/strings.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "reading/close_icon.h"
#include "reading/reading.h"

namespace reading {

namespace screen = app::screen;

namespace mk = lesson::make;

namespace {

constexpr platform::StrView kKeyView = u"显示全文";  // PointSen while only key sentences show
constexpr int kFirstLessonNode = 2;                  // lesson 1 of the first course

Str NotebookPath(std::int64_t n) { return lesson::LessonFilePath(lesson::kNotebookCourse, n); }

void Tell(const Str& text) {
  if (platform::Host* host = platform::CurrentHost()) host->MessageBox(text, u"提示");
}

}  // namespace

void Reading::WireNotebooks() {
  const double d = w_.DpiRatio;
  NoteImportPanel.Move(0, 0, 5850 * d, 1590 * d);
  // A message over the screen: its frame sets it apart from what lies
  // beneath.
  NoteImportPanel.setBorderStyle(1);
  NoteImportCloseButton.setCaption(u"关闭");
  DressCloseIcon(NoteImportCloseIcon);
  OpenNotebookButton.setCaption(u"打开笔记本");
  NoteImportCloseButton.Move(4500 * d, 1050 * d, 1100 * d, 375 * d);
  OpenNotebookButton.Move(3240 * d, 1050 * d, 1100 * d, 375 * d);
  NoteImportCloseIcon.Move(5490 * d, 60 * d, 315 * d, 285 * d);
  auto& l1 = w_.screens.Label1;
  for (const auto& [i, caption, left, top] :
       {std::tuple{111, u"提示", 360, 105}, std::tuple{110, u"已将当前句子导入到笔记本（快捷键：Shift+鼠标点击句子）", 360, 540}}) {
    Label& l = mk::El(l1, i);
    l.setContainer(NoteImportPanel);
    l.setCaption(caption);
    mk::At(l, left * d, top * d);
    l.setAutoSize(true);
    l.setVisible(true);
  }
  ToNote.on().Click = [this](int) { ToNote_Click(); };
  WordSetNote.on().Click = [this](int) { ToNote_Click(); };
  WordListNote.on().Click = [this](int) { ToNote_Click(); };
}

bool Reading::SaveNotebookText(platform::ui::RichTextBox& buffer, const Str& text, const Str& path) {
  try {
    platform::sys::MakeDirs(platform::sys::AppPath() + u"\\Book\\" + Str(lesson::kNotebookCourse));
  } catch (const platform::RuntimeError& e) {
    w_.files.TellNotWritten(path, e.systemError());
    return false;
  }
  return w_.files.Write(buffer, text, path);
}

void Reading::NotebookImport() {
  auto& ls = w_.lessons;
  lesson::DataFiles::ByHand byHand(w_.files);
  const int c = w_.CurrentSenIndex;
  if (c < 1 || c > w_.AllSenCount || !ls.BasicLabel.Exists(c)) return;
  StorePendingNote();
  Str r = ls.BasicLabel[c].Caption();
  Str tail = u"#";
  if (lesson::IsKeySentence(r)) {
    r.resize(r.size() - 2);
    tail = u"#@#";
  }
  const Str record = r + u"#" + w_.CurrentBook + u"~" + platform::rt::CStr(w_.CurrentLesson) + tail;
  const Str path = NotebookPath(w_.NoteBookIndex.Whole());
  // The buffer of a notebook that could not be read holds none of its
  // sentences: writing it would lose them all. It may read by now.
  if (ls.NotebookUnreadable) ls.LoadNotebookBuffer();
  if (ls.NotebookUnreadable) {
    Tell(u"笔记本文件无法读取，为保护其中已有的句子，当前句子未导入。请检查该文件后再试：" +
         platform::sys::ShownPath(path));
    return;
  }
  const Str before = ls.RichTextBox1.Text();
  if (!SaveNotebookText(ls.RichTextBox1, before + record + u"*", path)) {
    // The buffer keeps mirroring the file, which the writer left as it was.
    ls.RichTextBox1.setText(before);
    return;
  }
  const double d = w_.DpiRatio;
  const auto half = [](double v) { return static_cast<double>(platform::rt::IDiv(v, 2)); };
  const double left = half(w_.Form1.Width()) - half(NoteImportPanel.Width()) + 760 * d;
  const double top = half(w_.Form1.Height()) - half(NoteImportPanel.Height());
  NoteImportPanel.Move(left, top, NoteImportPanel.Width(), NoteImportPanel.Height());
  NoteImportPanel.setVisible(true);
  NoteImportPanel.ZOrder(0);
  w_.engine.VoicePause();
  w_.ShiftDown = false;
  if (platform::Host* host = platform::CurrentHost())
    host->Media().Sounds().Play(platform::sys::AppPath() + u"\\SETTING\\Sound\\Reg.wav");
}

void Reading::ToNote_Click() {
  if (!lesson::IsNotebookCourse(w_.CurrentBook)) {
    if (SetNote) SetNote();
  } else if (w_.lessons.PointSen.Caption() != kKeyView) {
    if (ToDel) ToDel();
  } else {
    Tell(u"请切换回“显示全文”模式再删除");
  }
}

void Reading::NotebookDelete() {
  auto& ls = w_.lessons;
  lesson::DataFiles::ByHand byHand(w_.files);
  const int count = w_.AllSenCount;
  const int c = w_.CurrentSenIndex;
  // Only the open notebook, with every one of its sentences in memory, can
  // lose one: a view of some of them would write those alone.
  if (c < 1 || c > count || !lesson::IsNotebookCourse(w_.CurrentBook) || ls.KeySentencesOnly() ||
      ls.OpenLessonPath().empty())
    return;
  StorePendingNote();
  if (count > 1) {
    Str text = u"*";
    for (int i = 1; i <= count && ls.BasicLabel.Exists(i); ++i)
      if (i != c) text += ls.BasicLabel[i].Caption() + u"*";
    // A notebook that cannot be written keeps every sentence: nothing is
    // reported as deleted.
    if (!ls.SaveLessonText(text)) return;
    w_.LessonText = text;
    if (c == count) --w_.CurrentSenIndex;
    w_.SavedSenIndex = w_.CurrentSenIndex;
    ls.OpenLesson();
  } else {
    const Str path = ls.OpenLessonPath();
    bool gone = true;
    int error = 0;
    try {
      w_.files.Remove(path);
    } catch (const platform::RuntimeError& e) {
      // Only a file that was already gone counts as deleted.
      gone = !platform::sys::FileExists(path) && !platform::sys::DirExists(path);
      error = e.systemError();
    }
    if (!gone || platform::sys::FileExists(path)) {
      Tell(u"无法删除笔记本文件（" + lesson::SystemReason(error) + u"）：" + platform::sys::ShownPath(path));
      return;
    }
    // Its last sentence went with the file: nothing in memory is its any more.
    ls.ForgetOpenFile();
    platform::rt::ResumeNext rn;
    rn([&] { ShowKeyViewMarks(false); });
    rn([&] { w_.LessonNodeIndex = kFirstLessonNode; });
    rn([&] { ls.GetNodeLesson(); });
    rn([&] { w_.SavedSenIndex = 1; });
    rn([&] { w_.ModeIndex = screen::kWholeText; });
    rn([&] { ls.OpenLesson(); });
    rn([&] { w_.screens.FocusModeInput(); });
    rn([&] { w_.settings.SetDat(); });
    rn([&] { w_.screens.MoveTabMarker(); });
    rn([&] { ls.TreeView1.Select(static_cast<int>(w_.LessonNodeIndex)); });
  }
  w_.engine.VoicePause();
  Tell(u"已将当前句从笔记本中删除（快捷键：Shift+鼠标点击句子）");
}

void Reading::CurrentNoteIndex_Click(int k) {
  if (k < 0 || k > 9) return;
  w_.NoteBookIndex = k + 1;
  auto& items = w_.settingsMenus.CurrentNoteIndex;
  for (int i = 0; i <= 9; ++i) items[i].setChecked(i == k);
  w_.lessons.LoadNotebookBuffer();
}

void Reading::OpenNotebook() {
  auto& ls = w_.lessons;
  w_.NoteReadSen = true;
  NoteImportPanel.setVisible(false);
  w_.engine.VoicePause();
  w_.LessonNodeIndex = lesson::LessonToNode(lesson::kNotebookCourse, w_.NoteBookIndex.Whole()).value_or(w_.LessonNodeIndex);
  ls.GetNodeLesson();
  // The view goes as the notebook opens; one that cannot be opened keeps
  // the lesson on screen as it is, view and all.
  ls.LeaveKeySenView();
  w_.SavedSenIndex = 1;
  const int screen = w_.ModeIndex;
  w_.ModeIndex = screen::kWholeText;
  ls.TreeView1.CollapseAll();
  if (w_.LessonNodeIndex >= 1 && w_.LessonNodeIndex <= ls.TreeView1.Count())
    ls.TreeView1.Select(static_cast<int>(w_.LessonNodeIndex));
  ls.OpenLesson();
  // A notebook that did not open leaves the lesson on its own screen.
  if (!lesson::IsNotebookCourse(w_.CurrentBook)) w_.ModeIndex = screen;
  w_.screens.FocusModeInput();
  w_.settings.SetDat();
  w_.screens.MoveTabMarker();
}

void Reading::SetNoteTreeView() {
  if (w_.CurrentBook != lesson::kNotebookCourse) return;
  const auto lessonNo = static_cast<std::int64_t>(platform::rt::Val(w_.NoteSrcLesson));
  w_.playerWindows.PlaceTreeUnderPreview(lesson::IsVideoLesson(w_.NoteSrcBook, lessonNo));
}

}  // namespace reading
