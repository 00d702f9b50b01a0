// Sentence notes: the two note boxes (the whole text's popup and sentence
// study's box) kept in step, the note stored into its record when a box
// loses the focus (or before the sentence changes under typed text), the
// note icons and the popup's place.
#include "app/main_window.h"
#include "lesson/controls_make.h"
#include "lesson/course_files.h"
#include "lesson/lesson_text.h"
#include "platform/error.h"
#include "platform/host.h"
#include "reading/close_icon.h"
#include "reading/reading.h"

namespace reading {

namespace mk = lesson::make;

namespace {

constexpr int kNoteTitle = 113;  // Label1

// The record has no escaping: the characters that separate records, fields
// and a notebook record's source are stored as their full-width twins, and a
// line break as a space.
Str NoteForRecord(const Str& typed) {
  Str out;
  out.reserve(typed.size());
  for (size_t i = 0; i < typed.size(); ++i) {
    const char16_t c = typed[i];
    switch (c) {
      case u'#': out += u'＃'; break;
      case u'*': out += u'＊'; break;
      case u'~': out += u'～'; break;
      case u'\r':
        out += u' ';
        if (i + 1 < typed.size() && typed[i + 1] == u'\n') ++i;
        break;
      case u'\n': out += u' '; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void Reading::WireNotes() {
  const double d = w_.DpiRatio;
  NotePanel.Move(0, 0, 5670 * d, 3165 * d);
  // A panel over the whole text: its frame sets it apart from the words
  // beneath, as the notebook's message panel.
  NotePanel.setBorderStyle(1);
  AllNoteText.setContainer(NotePanel);
  AllNoteText.Move(120 * d, 480 * d, 5430 * d, 2565 * d);
  NoteCloseIcon.Move(5250 * d, 60 * d, 315 * d, 285 * d);
  DressCloseIcon(NoteCloseIcon);
  Label& title = mk::El(w_.screens.Label1, kNoteTitle);
  title.setContainer(NotePanel);
  title.setCaption(u"注释");
  mk::At(title, 360 * d, 105 * d);
  title.setAutoSize(true);  // sized to its caption, or nothing of it shows
  title.setVisible(true);
  AllNoteText.setMultiLine(true);
  SenNoteText.setMultiLine(true);
  NoneNotePicture.Move(135, 0, 3000, 300);
  // The placeholder lies over the empty note box.
  NoneNotePicture.ZOrder(0);
  mk::At(NoneNoteLabel, 0, 0);
  NoneNoteLabel.setAutoSize(true);

  auto mirror = [this](platform::ui::TextBox& from, platform::ui::TextBox& to, bool typed) {
    to.setText(from.Text());
    if (!typed) return;
    noteTyped_ = true;
    noteBox_ = &from;
    noteSen_ = w_.CurrentSenIndex;
    noteFile_ = w_.lessons.OpenLessonPath();
  };
  AllNoteText.on().KeyUp = [this, mirror](int, int&, int) { mirror(AllNoteText, SenNoteText, true); };
  AllNoteText.on().MouseDown = [this, mirror](int, int, int, double, double) { mirror(AllNoteText, SenNoteText, false); };
  SenNoteText.on().KeyUp = [this, mirror](int, int&, int) { mirror(SenNoteText, AllNoteText, true); };
  SenNoteText.on().MouseDown = [this, mirror](int, int, int, double, double) { mirror(SenNoteText, AllNoteText, false); };
  AllNoteText.on().LostFocus = [this](int) { StoreNote(AllNoteText); };
  SenNoteText.on().LostFocus = [this](int) { StoreNote(SenNoteText); };
  // The placeholder lies over the box's first line: once the learner is in
  // the box, by a click on the placeholder or anywhere else in it, what is
  // typed there shows.
  SenNoteText.on().GotFocus = [this](int) { NoneNotePicture.setVisible(false); };
  NoteImage.on().Click = [this](int i) { NoteImage_Click(i); };
  NoneNoteLabel.on().Click = [this](int) { NoneNote_Click(); };
  NoneNotePicture.on().Click = [this](int) { NoneNote_Click(); };
  SetAllAnno.on().Click = [this](int) { SetAnnoShow(); };
  WordSetAll.on().Click = [this](int) { WordSetAll_Click(); };
}

void Reading::StoreNote(const platform::ui::TextBox& box) {
  // The learner leaves the box they typed in: the note is saved as they
  // asked, and a save that fails is told every time.
  lesson::DataFiles::ByHand byHand(w_.files);
  noteTyped_ = false;
  StoreNoteText(box.Text(), w_.CurrentSenIndex);
}

void Reading::StorePendingNote() {
  if (!noteTyped_ || noteBox_ == nullptr) return;
  noteTyped_ = false;
  // The lesson may be changing: its records are still in memory, and the
  // save goes to the file they were read from, whatever lesson is named.
  // The program saves it on its own as the learner moves on (unless that
  // is part of an action by hand): a save that fails is told once, as the
  // other saves it makes on its own are.
  if (w_.lessons.OpenLessonPath() == noteFile_) StoreNoteText(noteBox_->Text(), noteSen_);
}

void Reading::StoreNoteText(const Str& typed, int sentence) {
  auto& ls = w_.lessons;
  if (sentence < 1 || sentence > w_.AllSenCount || !ls.BasicLabel.Exists(sentence)) return;
  const Str r = ls.BasicLabel[sentence].Caption();
  const auto pos = lesson::FieldPositions(r);
  if (pos[5] == 0) return;  // not a record with its six fields
  const Str note = NoteForRecord(typed);
  const Str flag = r.substr(static_cast<size_t>(pos[4]), static_cast<size_t>(pos[5] - pos[4] - 1));
  // The pass flag is the record's own, not the one of the sentence shown.
  const Str flagNow = sentence == w_.CurrentSenIndex ? w_.S4 : flag;
  const Str record = r.substr(0, static_cast<size_t>(pos[3])) + note + u"#" + flagNow + r.substr(static_cast<size_t>(pos[5] - 1));
  ls.SetRecord(sentence, record);
  if (sentence == w_.CurrentSenIndex) {
    for (platform::ui::TextBox* box : {&AllNoteText, &SenNoteText})
      if (box->Text() != note) box->setText(note);
    w_.S3 = note;
  }
  if (NoteImage.Exists(sentence)) NoteImage[sentence].setVisible(!note.empty());
  ls.SaveLesson();
  w_.words.WordPicture.setVisible(false);
}

void Reading::SetAnnoShow() {
  const double d = w_.DpiRatio;
  const int k = w_.SenWordOffset;
  if (!AllWordTextLabel.Exists(k)) return;
  const Label& l = AllWordTextLabel[k];
  double left = AllWordModePicture.Left() + 2 * l.Left() - AllWordTextPicture.Left() - AllWordMainPicture.Left() - 375 * d;
  double top = AllWordModePicture.Top() + AllWordTextPicture.Top() + AllWordMainPicture.Top() + l.Top() + l.Height() +
               60 * d;
  NotePanel.ZOrder(0);
  if (left + NotePanel.Width() > w_.Form1.Width()) left = w_.Form1.Width() - NotePanel.Width() - 230 * d;
  if (top + NotePanel.Height() > w_.Form1.Height()) top = w_.Form1.Height() - NotePanel.Height() - 420 * d;
  NotePanel.Move(left, top, NotePanel.Width(), NotePanel.Height());
  NotePanel.setVisible(true);
}

void Reading::WordSetAll_Click() {
  const double d = w_.DpiRatio;
  const auto& card = w_.words.WordPicture;
  double left = card.Left(), top = card.Top();
  NotePanel.ZOrder(0);
  if (left + NotePanel.Width() > w_.Form1.Width()) left = w_.Form1.Width() - NotePanel.Width() - 170 * d;
  if (top + NotePanel.Height() > w_.Form1.Height()) top = w_.Form1.Height() - NotePanel.Height() - 420 * d;
  NotePanel.Move(left, top, NotePanel.Width(), NotePanel.Height());
  NotePanel.setVisible(true);
}

void Reading::NoteImage_Click(int i) {
  w_.CurrentSenIndex = i;
  w_.lessons.ShowSentence();
  w_.drills.GetWord();
  w_.engine.VoicePause();
  SetAnnoShow();
}

void Reading::NoneNote_Click() {
  NoneNotePicture.setVisible(false);
  if (SenNoteText.CanFocus()) SenNoteText.SetFocus();
  w_.words.WordPicture.setVisible(false);
}

void Reading::NotePanelClose() {
  NotePanel.setVisible(false);
  StorePendingNote();
  w_.screens.FocusModeInput();
}

}  // namespace reading
