// Moving the current-sentence cursor and moving between lessons.
#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/course_files.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace lesson {

namespace screen = app::screen;

using platform::ui::Button;

namespace {

constexpr StrView kKeySentencesCaption = u"显示全文";     // PointSen while only key sentences show

template <class... B>
void SetEnabled(bool on, B&... buttons) {
  (buttons.setEnabled(on), ...);
}

}  // namespace

// --- sentences ------------------------------------------------------------------

void Lessons::SenNextCommand_Click() {
  if (!HasSentence()) return;
  auto& rd = w_.reading;
  const int n = static_cast<int>(platform::rt::Val(SenCountLabel.Caption()));
  ++w_.CurrentSenIndex;
  if (w_.CurrentSenIndex > n) w_.CurrentSenIndex = n;
  if (w_.CurrentSenIndex == n)
    SetEnabled(false, rd.SenNextCommand, w_.dictation.WriteSenNextCommand, w_.drills.WordNextCommand,
               w_.dictation.WriteCommand[2]);
  ShowSentence();
  w_.drills.GetWord();
  w_.repeat.SenPlaySound();
}

void Lessons::SenBackCommand_Click() {
  if (!HasSentence()) return;
  auto& rd = w_.reading;
  --w_.CurrentSenIndex;
  if (w_.CurrentSenIndex < 1) w_.CurrentSenIndex = 1;
  if (w_.CurrentSenIndex == 1)
    SetEnabled(false, rd.SenBackCommand, w_.dictation.WriteSenBackCommand, w_.drills.WordBackCommand,
               w_.dictation.WriteCommand[1]);
  ShowSentence();
  w_.drills.GetWord();
  w_.repeat.SenPlaySound();
  SetEnabled(true, rd.SenNextCommand, w_.dictation.WriteSenNextCommand, w_.drills.WordNextCommand,
             w_.dictation.WriteCommand[2]);
}

void Lessons::SenFrist() {
  if (!HasSentence()) return;
  auto& rd = w_.reading;
  auto& dc = w_.dictation;
  if (w_.WriteTestMode == 1 && w_.ModeIndex == screen::kWordOrder && dc.ResultsPicture.Visible()) {
    if (w_.imk)
      w_.imk();
    else
      dc.ResultsPicture.setVisible(false);
  }
  w_.CurrentSenIndex = 1;
  SetEnabled(true, rd.SenNextCommand, dc.WriteSenNextCommand, w_.drills.WordNextCommand, dc.WriteCommand[2]);
  SetEnabled(false, rd.SenBackCommand, dc.WriteSenBackCommand, w_.drills.WordBackCommand, dc.WriteCommand[1]);
  ShowSentence();
  w_.drills.GetWord();
  w_.repeat.SenPlaySound();
  if (w_.ModeIndex == screen::kFreeSpelling) {
    if (dc.WriteModePicture.CanFocus()) dc.WriteModePicture.SetFocus();
    if (dc.WriteText.CanFocus()) dc.WriteText.SetFocus();
  }
}

void Lessons::SenBegainCommand_Click() {
  auto& dc = w_.dictation;
  if (w_.WriteTestMode == 1 && w_.ModeIndex == screen::kWordOrder && dc.ResultsPicture.Visible()) {
    if (w_.imk)
      w_.imk();
    else
      dc.ResultsPicture.setVisible(false);
  }
  if (AutoNextLesson.Checked())
    IntoNextLesson();
  else
    SenFrist();
}

void Lessons::SetFristCue(const platform::ui::Control& by) {
  w_.tips.PlaceFirstSenNotice(by);
  w_.screens.FirstSenNotice().setVisible(true);
  w_.dictation.Timer25[4].setEnabled(true);
}

void Lessons::CommandCaption() {
  auto& sc = w_.screens;
  auto& dc = w_.dictation;
  auto& dr = w_.drills;
  const double d = w_.DpiRatio;
  const bool next = AutoNextLesson.Checked();
  w_.EndActionText = next ? u"进入下一课" : u"返回首句";
  w_.WordEndActionText = next ? u"进入下一课" : u"返回首词";
  const Str caption = next ? u"下一课" : u"首句";
  for (Button* b : {&dc.WriteModeCommand[3], &dc.BackModeCommand[0], &dr.OrderModeCommand[0], &dr.WordBegainCommand,
                    &w_.reading.SenBegainCommand, &dc.WriteCommand[0]})
    b->setCaption(caption);
  dr.VoiceModeCommand[0].setCaption(next ? u"下一课" : u"首词");
  if (next) {
    sc.L1(131).setCaption(u"继续点击将进入下一课，点击“■”返回首句");
    sc.VideoLessonEndTip().setWidth(sc.L1(131).Width() + 140 * d);
    sc.LastSenTip().setTop(1460 * d);
    sc.VideoLessonEndTip().setLeft(4455 * d);
  } else {
    sc.LastSenTip().setTop(-3085 * d);
    sc.VideoLessonEndTip().setLeft(-4160 * d);
  }
}

void Lessons::AutoNextLesson_Click() {
  AutoNextLesson.setChecked(!AutoNextLesson.Checked());
  CommandCaption();
}

// --- lessons --------------------------------------------------------------------

int Lessons::CourseLessonCount() const {
  // The open course's own count: a row of the table, or the notebooks the
  // tree lists under the notebook course.
  if (const Book* book = FindBook(w_.CurrentBook)) return book->lessons;
  if (IsNotebookCourse(w_.CurrentBook)) {
    if (kNotebookNode <= TreeView1.Count()) {
      const int children = TreeView1.Node(kNotebookNode).Children();
      if (children > 0) return children;
    }
    return 10;
  }
  return 0;
}

void Lessons::OpenNode(std::int64_t node) {
  w_.LessonNodeIndex = node;
  if (node >= 1 && node <= TreeView1.Count()) TreeView1.Select(static_cast<int>(node));
  GetNodeLesson();
  LeaveKeySenView();
  w_.SavedSenIndex = 1;
  if (w_.ModeIndex == screen::kCloze) w_.screens.ClozeLoadCover().setVisible(true);
  OpenLesson();
}

void Lessons::LeaveKeySenView() {
  if (w_.KeySenOnly != 1) return;
  if (PointSen.Caption() == kKeySentencesCaption) {
    // The new lesson is read from its file, so it opens whole and the view
    // goes with the lesson it showed; a file that cannot be read keeps that
    // lesson open, in its view, with its full copies to save.
    leavingKeyView_ = true;
  } else {
    // The flag says on while the view is off: there is nothing to leave.
    w_.KeySenOnly = 0;
  }
}

void Lessons::IntoNextLesson() {
  ++w_.CurrentLesson;
  msr();
}

void Lessons::msr() {
  const int n = CourseLessonCount();
  if (w_.CurrentLesson <= n) {
    OpenNode(w_.LessonNodeIndex + 1);
  } else {
    OpenNode(w_.LessonNodeIndex - w_.CurrentLesson + 2);
    w_.screens.ClozeLoadCover().setVisible(false);
  }
  w_.screens.SetFocusTimer.setEnabled(true);
  if (w_.ModeIndex == screen::kWordLink || w_.ModeIndex == screen::kCloze) {
    auto& dr = w_.drills;
    if (platform::rt::Val(dr.CurrentWordIndex.Caption()) == 0 && platform::rt::Val(WordCountLabel.Caption()) > 0) {
      w_.screens.ClozeLoadCover().setVisible(true);
      dr.NextKeyWord();
    }
    w_.screens.ClozeLoadCover().setVisible(false);
  }
  if (w_.ModeIndex == screen::kFreeSpelling) {
    auto& dc = w_.dictation;
    if (dc.WriteModePicture.CanFocus()) dc.WriteModePicture.SetFocus();
    if (dc.WriteText.CanFocus()) dc.WriteText.SetFocus();
  }
}

void Lessons::IntoBackLesson() {
  --w_.CurrentLesson;
  if (w_.CurrentLesson <= 0) {
    w_.CurrentLesson = 1;
    if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"当前已经是第1课", u"提示");
    return;
  }
  const std::int64_t node = w_.LessonNodeIndex - 1;
  w_.LessonNodeIndex = node;
  if (node >= 1 && node <= TreeView1.Count()) TreeView1.Select(static_cast<int>(node));
  GetNodeLesson();
  LeaveKeySenView();
  w_.SavedSenIndex = 1;
  OpenLesson();
  w_.screens.SetFocusTimer.setEnabled(true);
}

void Lessons::TreeView1_NodeClick() {
  platform::ui::TreeNode* node = TreeView1.SelectedItem();
  if (node != nullptr && node->Children() == 0) {
    w_.LessonNodeIndex = node->Index();
    GetNodeLesson();
    LeaveKeySenView();
    w_.SavedSenIndex = 1;
    OpenLesson();
    w_.screens.SetFocusTimer.setEnabled(true);
    if (w_.ModeIndex == screen::kCloze) w_.drills.Timer11.setEnabled(true);
  }
  w_.NoteReadSen = true;
}

void Lessons::TreeView1_MouseMove() {
  w_.TextMoveCount = u"0";
  w_.AllMoveCount = u"0";
  ++w_.TreeMoveCount;
  if (w_.TreeMoveCount < 5 && TreeView1.CanFocus()) TreeView1.SetFocus();
}

}  // namespace lesson
