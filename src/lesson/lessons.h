#pragma once
// The lesson subsystem of the main window: the open lesson's records, the
// course tree and the lesson's media file.
//
// While a lesson is open its records are the captions of the hidden label
// array BasicLabel(1..AllSenCount); every record editor rewrites a caption
// and calls SaveLesson, which writes the whole file again. While only the key
// sentences are shown (the menu item PointSen reads "显示全文"), BasicLabel
// holds those alone and Label2(1..) the full copy of every record, and that
// copy is what SaveLesson writes.
//
// Every data file goes through one named rich-text buffer, kept for the life
// of the window: LessonRichTextBox (the open lesson), RichTextBox1 (the
// selected notebook), BookListRichTextBox (one course list at a time),
// LessonResultsRichTextBox (the open course's results) and ClearRichTextBox
// (each lesson of the course while its results are cleared).
#include <cstdint>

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
  // SavedSenIndex; a lesson without a file leaves the previous one open.
  void OpenLesson();
  // Shows sentence CurrentSenIndex on every screen, visible or not.
  void ShowSentence();
  // The sentence's tokens on the word-label arrays of every screen.
  void BuildSenWordLabels();

  // --- sentence navigation -----------------------------------------------------------
  void SenNextCommand_Click();
  void SenBackCommand_Click();
  void SenFrist();
  void SenBegainCommand_Click();  // the lesson end: next lesson or sentence 1
  void SetFristCue();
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
  // Before a lesson change: leaves the key-sentence view (bmq) when it is on
  // and the lesson to open can be read. When that lesson cannot be read the
  // previous one stays open, and the view with it, so that its full copies
  // are still what a save writes. Never switches the view on.
  void LeaveKeySenView();

  // --- the selected notebook ----------------------------------------------------
  // RichTextBox1 from the file of notebook NoteBookIndex, "*" when it has
  // none. A file that is there but cannot be read leaves "*" in the buffer
  // and NotebookUnreadable set: no import may write over that file until it
  // can be read again.
  void LoadNotebookBuffer();
  bool NotebookUnreadable = false;

  // --- the open lesson's text ---------------------------------------------------
  // Reads the open lesson (CurrentBook, CurrentLesson) into LessonText and
  // BasicLabel and counts it: from its file, normalised, or from KeySenText
  // while only key sentences are shown. False, with nothing changed, when the
  // lesson file does not exist (the previous lesson stays).
  bool ReadLessonFile();
  // Word SenWordIndex of record CurrentSenIndex: WordFieldPos := the place of
  // the "^" that opens it, SenWordText := its head word. A token that is not
  // there gives 0 and an empty word.
  void GetSenWord();
  // Writes the open lesson: every record, also those the key-sentence view
  // hides, to the file of node LessonNodeIndex.
  void SaveLesson();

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
  // Tells the learner that the media of what opens is not installed.
  void MissingMediaNotice(MediaStep step);
  // The title of any lesson node, as the course tree shows it.
  Str LessonTitleOfNode(std::int64_t node) const;

 private:
  void SetFieldPos(platform::StrView record);
  Str LessonTitleOfNode() const;
  void SentenceControls();        // the screens' controls for the new sentence
  void OpenNode(std::int64_t node);
  // The lesson file of CurrentBook / CurrentLesson is there, so that
  // OpenLesson opens it instead of keeping the previous lesson.
  bool LessonFileFound() const;
  bool HasSentence() const;       // an open lesson with at least one sentence

  app::MainWindow& w_;
};

}  // namespace lesson
