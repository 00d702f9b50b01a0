#pragma once
// The lesson subsystem of the main window: the open lesson's records, the
// course tree and the lesson's media file.
//
// While a lesson is open its records are the captions of the hidden label
// array BasicLabel(1..AllSenCount); every record editor changes a record
// with SetRecord and calls SaveLesson, which writes the whole file again.
// While only the key sentences are shown (the menu item PointSen reads
// "显示全文"), BasicLabel holds those alone and Label2(1..) the full copy of
// every record, and that copy is what SaveLesson writes.
//
// What is in memory and the file it is saved to always agree: a lesson is
// saved only into the file it was read from, from every record that file
// held, and the open lesson changes only once the new file has been read
// whole. A lesson whose file cannot be read leaves the previous one open,
// with its view.
//
// Every data file goes through one named rich-text buffer, kept for the life
// of the window: LessonRichTextBox (the open lesson), RichTextBox1 (the
// selected notebook), BookListRichTextBox (one course list at a time),
// LessonResultsRichTextBox (the open course's results) and ClearRichTextBox
// (each lesson of the course while its results are cleared).
#include <cstdint>
#include <vector>

#include "lesson/data_files.h"
#include "lesson/media_path.h"
#include "platform/str.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "platform/ui/treeview.h"

namespace app {
class MainWindow;
}

namespace lesson {

class Lessons {
 public:
  explicit Lessons(app::MainWindow& w);
  Lessons(const Lessons&) = delete;
  Lessons& operator=(const Lessons&) = delete;

  // --- controls of Form1 -----------------------------------------------------
  platform::ui::PictureBox& HiddenHolderPicture;  // never shown: holds the record labels
  platform::ui::ControlArray<platform::ui::Label>& BasicLabel;  // the open lesson's records
  platform::ui::ControlArray<platform::ui::Label>& Label2;      // full copies in the key-sentence view
  platform::ui::Label& SenCountLabel;    // records of the open lesson
  platform::ui::Label& WordCountLabel;   // key-word marks of the open lesson
  platform::ui::Label& WriteCountLabel;  // sentences passed in the dictation test
  platform::ui::RichTextBox& LessonRichTextBox;
  platform::ui::RichTextBox& RichTextBox1;
  platform::ui::RichTextBox& BookListRichTextBox;
  platform::ui::RichTextBox& LessonResultsRichTextBox;
  platform::ui::RichTextBox& ClearRichTextBox;
  platform::ui::TreeView& TreeView1;     // the course tree; nodes numbered by insertion
  // --- controls of Form2 -----------------------------------------------------
  platform::ui::Menu& PointSen;          // key-sentence view switch: "只显示重点句" / "显示全文"
  platform::ui::Menu& AutoNextLesson;    // checked: the lesson end opens the next lesson

  // --- opening a lesson and the current sentence -------------------------------------
  // Makes the lesson of CurrentBook / CurrentLesson the open one, at
  // SavedSenIndex. A lesson whose file is missing or cannot be read leaves
  // the previous one open (and names it again); the learner is told why.
  void OpenLesson();
  // Opens the lesson as OpenLesson does, with no lesson open before it (the
  // start): a file that is there and cannot be read is not told, and what
  // would have been said of it is given back ("课文文件无法读取（…）…：path"),
  // for the caller to say it together with what it opens instead. Empty
  // when the lesson opened or has no file.
  Str OpenFirstLesson();
  // Shows sentence CurrentSenIndex on every screen, visible or not.
  void ShowSentence();
  // The sentence's tokens on the word-label arrays of every screen.
  void BuildSenWordLabels();

  // --- sentence navigation -----------------------------------------------------------
  void SenNextCommand_Click();
  void SenBackCommand_Click();
  void SenFrist();
  void SenBegainCommand_Click();  // the lesson end: next lesson or sentence 1
  // "当前已是第1句" for a second, by the stand-in `by` that was clicked.
  void SetFristCue(const platform::ui::Control& by);
  void CommandCaption();
  void AutoNextLesson_Click();

  // --- lesson navigation ---------------------------------------------------------------
  void IntoNextLesson();
  void msr();
  // The open course's own number of lessons (the notebooks of the notebook
  // course), whichever course the results panel counted last.
  int CourseLessonCount() const;
  void IntoBackLesson();
  void TreeView1_NodeClick();
  void TreeView1_MouseMove();
  // Before a lesson change: the key-sentence view is left as the new lesson
  // opens, from its file. When that file cannot be read the previous lesson
  // stays open, and the view with it. Never switches the view on.
  void LeaveKeySenView();

  // --- the selected notebook ----------------------------------------------------
  // RichTextBox1 from the file of notebook NoteBookIndex, "*" when it has
  // none or an empty one. A file that is there but cannot be read leaves "*"
  // in the buffer and NotebookUnreadable set: no import may write over that
  // file until it can be read again. A damaged one leaves the records that
  // could be read, so that an import adds a whole record after them.
  void LoadNotebookBuffer();
  bool NotebookUnreadable = false;

  // --- the open lesson's text ---------------------------------------------------
  // Reads the lesson of CurrentBook / CurrentLesson into LessonText and
  // BasicLabel and counts it: from its file, normalised, or, while only key
  // sentences are shown of that same lesson, from their full copies. False,
  // with nothing in memory changed, when the file is missing or cannot be
  // read whole (ReadFailure says which).
  bool ReadLessonFile();
  // Word SenWordIndex of record CurrentSenIndex: WordFieldPos := the place of
  // the "^" that opens it, SenWordText := its head word. A token that is not
  // there gives 0 and an empty word.
  void GetSenWord();

  // --- saving the open lesson ----------------------------------------------------
  // The file the records in memory were read from; empty before a lesson
  // opens and after that file was removed.
  const Str& OpenLessonPath() const { return openPath_; }
  // Memory holds only the key sentences of the open lesson; the full copies
  // in Label2 hold every record.
  bool KeySentencesOnly() const { return keyOnly_; }
  // Shown record `shown` of the open lesson becomes `record`, and so does its
  // full copy while only key sentences are shown.
  void SetRecord(int shown, const Str& record);
  // Writes the open lesson: every record, also those the key-sentence view
  // hides, to the file it was read from. False when nothing was written (no
  // lesson, or the write failed, which the learner is told).
  bool SaveLesson();
  // Writes `text`, a whole lesson built from every record in BasicLabel, to
  // the open lesson's file. Refused while only key sentences are in memory.
  bool SaveLessonText(const Str& text);
  // The open lesson's file was removed: nothing in memory is saved again.
  void ForgetOpenFile();

  // --- the course tree -------------------------------------------------------------
  // Adds the course BookName to TreeView1: its node and one node per lesson.
  void AddBookList();
  // CurrentBook and CurrentLesson of node LessonNodeIndex; a course node or a
  // number outside the tree leaves both as they are.
  void GetNodeLesson();

  // --- the lesson's media -----------------------------------------------------------
  // Opens the media of the lesson being opened (a step of opening a lesson).
  void OpenLessonMedia();
  // Opens the media of the source lesson of the notebook sentence being
  // shown (NoteSrcBook, NoteSrcLesson), unless it is open already.
  void OpenNoteSourceMedia();
  // Tells the learner that the media of what opens is not installed, or,
  // when what stands at `looked` (the name looked for) is no file (a folder,
  // a pipe, a device, a socket), what it is and where.
  void MissingMediaNotice(MediaStep step, const std::optional<Str>& looked = std::nullopt);
  // The title of any lesson node, as the course tree shows it.
  Str LessonTitleOfNode(std::int64_t node) const;

 private:
  void SetFieldPos(platform::StrView record);
  Str LessonTitleOfNode() const;
  void SentenceControls();        // the screens' controls for the new sentence
  void OpenNode(std::int64_t node);
  // Why the last ReadLessonFile read nothing, said to the learner.
  void TellUnread();
  // The previous lesson stays open: the names, the tree and the view say so.
  void KeepPreviousLesson();
  // The view's switch says what memory holds (key sentences or all).
  void ShowHeldView();
  // Tells, once, that the lesson just read is damaged.
  void TellDamaged();
  bool HasSentence() const;       // an open lesson with at least one sentence

  app::MainWindow& w_;
  Str openPath_;              // the lesson file the records were read from
  Str openBook_;              // and its course and lesson
  int openLesson_ = 0;
  bool keyOnly_ = false;      // BasicLabel holds the key sentences alone
  std::vector<int> fullCopy_; // Label2 element of each shown key sentence
  bool leavingKeyView_ = false;  // the next read is from the file, view or not
  ReadStatus lastRead_ = ReadStatus::Read;
  int lastReadError_ = 0;
  Str lastReadPath_;
  bool holdUnread_ = false;   // OpenFirstLesson: TellUnread keeps its text
  Str heldUnread_;            // and here it is
};

}  // namespace lesson
