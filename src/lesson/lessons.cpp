#include "lesson/lessons.h"

#include "app/main_window.h"
#include "lesson/course_files.h"
#include "lesson/data_files.h"
#include "lesson/lesson_text.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"

namespace lesson {
namespace {

using platform::ui::Label;
using platform::ui::PictureBox;
using platform::ui::RichTextBox;

constexpr platform::StrView kWholeLessonCaption = u"只显示重点句";  // PointSen while every sentence shows
constexpr platform::StrView kKeySentencesCaption = u"显示全文";     // PointSen while only key sentences show

PictureBox& MakeHolder(platform::ui::Form& form) {
  PictureBox& holder = form.add<PictureBox>(u"HiddenHolderPicture");
  holder.setVisible(false);
  return holder;
}

Label& MakeCount(platform::ui::Form& form, const Str& name) {
  Label& label = form.add<Label>(name);
  label.setVisible(false);
  label.setCaption(u"0");
  return label;
}

RichTextBox& MakeBuffer(platform::ui::Form& form, const Str& name) {
  RichTextBox& box = form.add<RichTextBox>(name);
  box.setVisible(false);
  return box;
}

}  // namespace

Lessons::Lessons(app::MainWindow& w)
    : HiddenHolderPicture(MakeHolder(w.Form1)),
      BasicLabel(w.Form1.addArray<Label>(u"BasicLabel", &HiddenHolderPicture)),
      Label2(w.Form1.addArray<Label>(u"Label2", &HiddenHolderPicture)),
      SenCountLabel(MakeCount(w.Form1, u"SenCountLabel")),
      WordCountLabel(MakeCount(w.Form1, u"WordCountLabel")),
      WriteCountLabel(MakeCount(w.Form1, u"WriteCountLabel")),
      LessonRichTextBox(MakeBuffer(w.Form1, u"LessonRichTextBox")),
      RichTextBox1(MakeBuffer(w.Form1, u"RichTextBox1")),
      BookListRichTextBox(MakeBuffer(w.Form1, u"BookListRichTextBox")),
      LessonResultsRichTextBox(MakeBuffer(w.Form1, u"LessonResultsRichTextBox")),
      ClearRichTextBox(MakeBuffer(w.Form1, u"ClearRichTextBox")),
      TreeView1(w.Form1.add<platform::ui::TreeView>(u"TreeView1")),
      PointSen(w.Form2.addMenu(u"PointSen")),
      AutoNextLesson(w.Form2.addMenu(u"AutoNextLesson")),
      w_(w) {
  // The element 0 of each record array is the template that new elements copy.
  BasicLabel[0].setVisible(false);
  Label2[0].setVisible(false);
  // The notebook import appends to this buffer; before the first lesson opens
  // it holds an empty notebook.
  RichTextBox1.setText(u"*");
  // Image 1 is a lesson's picture and image 2 a course's, as 1.bmp and 2.bmp
  // in this folder of the program.
  TreeView1.setImageList(u"\\Bitmap\\ImageList1");
  // The tree runs down the window's left side, beside the screens; the
  // player windows' routing sets its top and height.
  TreeView1.Move(60, 1020, 2790, 7000);
  PointSen.setCaption(Str(kWholeLessonCaption));
  AutoNextLesson.setCaption(u"自动跳转下一课");
  AutoNextLesson.setChecked(true);
  AutoNextLesson.on().Click = [this](int) { AutoNextLesson_Click(); };
  TreeView1.on().NodeClick = [this](int, platform::ui::TreeNode&) { TreeView1_NodeClick(); };
  TreeView1.on().MouseMove = [this](int, int, int, double, double) { TreeView1_MouseMove(); };
}

void Lessons::SetFieldPos(platform::StrView record) {
  const auto pos = FieldPositions(record);
  w_.FieldPos1 = pos[0];
  w_.FieldPos2 = pos[1];
  w_.FieldPos3 = pos[2];
  w_.FieldPos4 = pos[3];
  w_.FieldPos5 = pos[4];
  w_.FieldPos6 = pos[5];
}

bool Lessons::ReadLessonFile() {
  const bool leaving = leavingKeyView_;
  leavingKeyView_ = false;
  const bool sameLesson = !openPath_.empty() && w_.CurrentBook == openBook_ && w_.CurrentLesson == openLesson_;
  const bool keyView = PointSen.Caption() == kKeySentencesCaption && sameLesson && !leaving;
  Str path;
  std::vector<int> copies;
  if (sameLesson && (keyView || keyOnly_)) {
    // The lesson in memory, from its full copies, which every edit made in
    // the view has reached (also one its file could not take): the key
    // sentences alone while the view stays, every record when it is left.
    // They were read and normalised once already.
    path = openPath_;
    Str text = u"*";
    for (int k = 1; k < Label2.Count(); ++k) {
      if (!Label2.Exists(k) || (keyView && !IsKeySentence(Label2[k].Caption()))) continue;
      text += Label2[k].Caption() + u"*";
      copies.push_back(k);
    }
    if (keyView) w_.KeySenText = text;
    else copies.clear();
    LessonRichTextBox.setText(text);
    w_.LessonText = text;
  } else {
    lastReadPath_ = LessonFilePath(w_.CurrentBook, w_.CurrentLesson);
    lastReadError_ = 0;
    if (!IsLibraryCourse(w_.CurrentBook)) {
      lastRead_ = ReadStatus::Missing;
      return false;
    }
    const DataRead read = w_.files.ReadLesson(lastReadPath_);
    lastRead_ = read.status;
    lastReadError_ = read.systemError;
    if (!read.read()) return false;
    path = lastReadPath_;
    LessonRichTextBox.setText(read.text);
    w_.LessonText = NormaliseLessonText(read.text);
  }
  openPath_ = path;
  openBook_ = w_.CurrentBook;
  openLesson_ = w_.CurrentLesson;
  keyOnly_ = keyView;
  fullCopy_ = std::move(copies);

  const auto records = LessonRecords(w_.LessonText);
  int passed = 0;
  int i = 0;
  for (platform::StrView record : records) {
    ++i;
    // Elements are made once and kept: a shorter lesson leaves the ones
    // above its count hidden, with captions nobody reads.
    Label& holder = BasicLabel.Exists(i) ? BasicLabel[i] : BasicLabel.Load(i);
    holder.setCaption(Str(record));
    SetFieldPos(record);
    if (IsPassed(record)) ++passed;
  }
  w_.AllSenCount = i;
  SenCountLabel.setCaption(platform::rt::CStr(i));
  WordCountLabel.setCaption(platform::rt::CStr(CountKeyWords(w_.LessonText)));
  WriteCountLabel.setCaption(platform::rt::CStr(passed));
  return true;
}

void Lessons::GetSenWord() {
  w_.WordFieldPos = 0;
  w_.SenWordText.clear();
  const int i = w_.CurrentSenIndex;
  if (i < 1 || i > w_.AllSenCount || !BasicLabel.Exists(i)) return;
  const auto token = TokenAt(BasicLabel[i].Caption(), w_.SenWordIndex);
  // Past the last token lies the rest of the record, which is no word.
  if (!token || token->text.find(u'#') != Str::npos) return;
  w_.WordFieldPos = token->caretPos;
  w_.SenWordText = TokenHeadWord(token->text);
}

void Lessons::SetRecord(int shown, const Str& record) {
  if (shown < 1 || !BasicLabel.Exists(shown)) return;
  BasicLabel[shown].setCaption(record);
  if (!keyOnly_ || shown > static_cast<int>(fullCopy_.size())) return;
  const int k = fullCopy_[static_cast<size_t>(shown - 1)];
  if (Label2.Exists(k)) Label2[k].setCaption(record);
}

bool Lessons::SaveLesson() {
  Str text = u"*";
  int records = 0;
  if (keyOnly_) {
    for (int k = 1; k < Label2.Count(); ++k) {
      if (!Label2.Exists(k)) continue;
      text += Label2[k].Caption() + u"*";
      ++records;
    }
  } else {
    for (int i = 1; i <= w_.AllSenCount && BasicLabel.Exists(i); ++i) {
      text += BasicLabel[i].Caption() + u"*";
      ++records;
    }
  }
  // With no record in memory there is no lesson to write: a bare "*" would
  // only wipe the file.
  if (records == 0 || openPath_.empty()) return false;
  w_.LessonText = text;
  return w_.files.Write(LessonRichTextBox, text, openPath_);
}

bool Lessons::SaveLessonText(const Str& text) {
  if (keyOnly_ || openPath_.empty()) return false;
  return w_.files.Write(LessonRichTextBox, text, openPath_);
}

void Lessons::ForgetOpenFile() {
  openPath_.clear();
  keyOnly_ = false;
  fullCopy_.clear();
}

}  // namespace lesson
