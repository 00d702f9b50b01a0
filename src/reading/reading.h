#pragma once
// The reading screens' controls that a lesson change and a sentence change
// fill: the whole-text view (screen 1), sentence study (2) and the mini
// window (12), with the least of their layouts that opening a lesson needs.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/textbox.h"

namespace app {
class MainWindow;
}

namespace reading {

using platform::Str;
using platform::ui::Button;
using platform::ui::ControlArray;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::Menu;
using platform::ui::PictureBox;

class Reading {
 public:
  explicit Reading(app::MainWindow& w);
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  // --- whole text (screen 1) ---------------------------------------------------
  PictureBox& AllWordModePicture;          // the screen's panel
  PictureBox& AllWordTextPicture;          // the viewport
  PictureBox& AllWordMainPicture;          // the content, scrolled inside it
  ControlArray<Label>& AllWordTextLabel;   // one label a token, then a sentence-end label ("#...")
  ControlArray<platform::ui::Line>& AllWordLine;
  ControlArray<Image>& NoteImage;
  ControlArray<Label>& SenNumLabel;
  ControlArray<Image>& AllVoiceImage;
  ControlArray<Label>& AllChineseLabel;
  Image& AllWordMoveImage;                 // scroll thumb
  Image& AllChineseCheckImage;
  Label& AllChineseCheckLabel;             // the caption of the Chinese-lines switch
  platform::ui::TextBox& AllNoteText;
  platform::ui::ComboBox& Combo2;          // takes the keys of the whole-text screen

  // --- sentence study (screen 2) ---------------------------------------------
  PictureBox& SenModePicture;
  ControlArray<Label>& SenWordLabel;       // the master row of the sentence's tokens
  Label& SenEnglishTextLabel;
  Label& SenChineseLabel;
  platform::ui::TextBox& SenNoteText;
  PictureBox& NoneNotePicture;
  Image& SenNoteCheckImage;
  Image& SenChineseCheckImage;             // the show-Chinese switch of sentence study
  Button& SenBackCommand;
  Button& SenNextCommand;
  Button& SenBegainCommand;                // lesson end: next lesson or sentence 1
  Button& Command2;                        // stands in for SenBackCommand at sentence 1
  Button& ABReadCommand;
  Button& RecordCommand;
  Button& RecordStopCommand;
  Button& UserVoiceCommand;
  Button& SenPlayCommand;                  // "朗读"
  Label& SenShowChineseLabel;              // "中文", beside SenChineseCheckImage
  Label& NoneNoteLabel;                    // "[点此添加注释]" on NoneNotePicture

  // --- mini window (screen 12) ----------------------------------------------------
  PictureBox& MiniModePicture;
  Label& MiniEnglishTextLabel;
  Label& MiniChineseTextLabel;
  platform::ui::TextBox& Text3;
  Label& MiniLabel;                        // "迷你": the way in, on MiniSwitchStrip
  Image& Image15;                          // the drag strip along the top edge
  Button& MiniCloseButton;                 // Command12(2)
  Button& MiniMinimizeButton;              // Command12(3)
  Image& MiniMenuIcon;                     // IconImage(17)
  Label& MiniTitleLabel;                   // Label1(77) "塔维"
  Label& MiniEnglishProbe;                 // Label1(75): one line of the English font
  Label& MiniChineseProbe;                 // Label1(76): one line of the Chinese font

  // --- notes and notebooks ------------------------------------------------------------
  PictureBox& NotePanel;                   // Picture7(22): AllNoteText with its close icon
  Button& NoteCloseIcon;                   // Command12(12)
  PictureBox& NoteImportPanel;             // Picture7(23): "已将当前句子导入到笔记本..."
  Button& NoteImportCloseButton;           // Command12(9) "关闭"
  Button& NoteImportCloseIcon;             // Command12(10)
  Button& OpenNotebookButton;              // Command12(11) "打开笔记本"

  // --- menus of Form2 ----------------------------------------------------------------
  Menu& MiniBack;
  Menu& MiniNext;
  Menu& MiniPause;
  Menu& ShowIndex;       // "隐藏句子序号" while sentence numbers show
  Menu& ToNote;
  Menu& WordSetNote;
  Menu& SelectNote;
  Menu& SetKeySen;
  Menu& SetSenColor;
  Menu& WordSetSen;
  Menu& SenModeChinese;
  Menu& MiniPlay;
  Menu& MiniChinese;     // "隐藏中文" while the mini window's Chinese shows
  Menu& MiniBigFont;
  Menu& MiniSmallFont;
  Menu& MiniExit;
  Menu& SetAllAnno;      // "查看/添加当前句注释", whole text
  Menu& WordSetAll;      // the same, on the word card
  Menu& CopyText;
  Menu& CopySen;
  Menu& WordListSen;
  Menu& WordListNote;

  // Hooks the main window fills once every subsystem is made: events whose
  // handlers reach subsystems made after this one.
  void Connect();

  // --- whole-text layout -------------------------------------------------------
  // Translations under each sentence; English blocks; running paragraphs
  // (the paragraph courses). Each ends with SetWordTop.
  void ShowEnglishChinese();
  void OnlyShowEnglish();
  void ShowTextMode();
  // The layout choice every re-layout makes: by AllChineseCheck and the course.
  void LayOutAllText();
  // The choice falls on the running paragraphs, which show no sentence numbers.
  bool RunsAsParagraphs() const;
  // The key-word list under the text, the canvas height, the scroll bar,
  // then the current sentence centred (AllSen).
  void SetWordTop();
  // Scrolls the canvas so that label SenWordOffset stands mid-view, then
  // places the thumb.
  void AllSen();
  // After each whole-text reading: a current sentence below the view brings
  // the text up by half a view, or to its end.
  void AllKeepInView();
  // The thumb rule: the thumb shows the whole percent the canvas is scrolled.
  void SetAllThumb();
  // The menu item ShowIndex: sentence numbers on or off, then a re-layout.
  void TheSenIndex();

  // --- whole-text scrolling ------------------------------------------------------
  void AllWordUpCommand_Click();
  void AllWordDownCommand_Click();
  void AllWordKeyScroll(int keyCode);  // key-down of Combo2
  void AllWordMoveImage_MouseDown(double x, double y);
  void AllWordMoveImage_MouseMove(int button, double y);

  // --- whole-text clicks ---------------------------------------------------------
  void AllWordTextLabel_MouseUp(int index, int button);
  void AllWordTextLabel_DblClick(int index);
  void AllVoiceImage_MouseDown(int n);
  void AllVoiceImage_MouseUp(int n, int button);
  void AllVoiceImage_MouseMove(int n);
  void AllChineseCheckLabel_Click();
  void AllTextAreaClick(bool canvas);     // AllWordMainPicture (true) or AllWordTextPicture
  void AllTextAreaMouseDown(int button);  // either of them
  enum class MoveArea { Canvas, Panel, View };  // AllWordMainPicture, AllWordModePicture, AllWordTextPicture
  void AllTextMouseMove(MoveArea area);
  // Left clicks since the program started (the first-use tip), speaker releases.
  int AllWordClickCount = 0, SpeakerClickCount = 0;
  // After a sentence scan: one past the clicked sentence's end label (the
  // end label before it is the window's AllScanIndex).
  int SenScanIndex = 0;
  // The key-word toggle of a Ctrl right click (the words subsystem's; unset:
  // skipped), adding the sentence to the notebook, deleting it there.
  std::function<void()> SetAllKeyWord, SetNote, ToDel;

  // --- key sentences ---------------------------------------------------------------
  // Toggles the current sentence's "@#" mark while Ctrl is held and the full
  // text shows, recolours and saves the lesson.
  void SetAllKeySen();
  void SetKeySen_Click();
  void ToggleKeySenFromMenu();  // WordSetSen, WordListSen: the toggle without a message
  void SetSenColor_Click();

  // The key-sentence view's switch as the learner sees it: PointSen's
  // caption, KeySenOnly and the key-sentence menu items, set to what the
  // lesson in memory holds.
  void ShowKeyViewMarks(bool keyOnly);

  // --- sentence study ------------------------------------------------------------------
  void SenWordLabel_MouseUp(int i, int button);
  void ApplySenChinese();           // the Chinese row of SenChineseCheck
  void SenChineseSwitch();          // menu item, check picture, its caption
  void SenChineseLabel_Click();
  void SenReadSet_Click(int k);

  // --- mini window -----------------------------------------------------------------------
  int MiniSavedMode = 0;
  double DragX = 0, DragY = 0;
  int ClickCharPos = 0, ClickWordStart = 0, ClickWordEnd = 0, ClickWordIndex = 0;
  void MiniLabel_MouseDown();
  void MiniLabel_MouseUp();         // enters the mini window
  // Fits the mini window to the sentence (mini window only).
  void SetMiniMode();
  // The English line's height as its box shows it, below which the Chinese
  // line and the window's foot are placed.
  double MiniEnglishShownHeight() const;
  void Timer12Tick();
  void MiniClose();
  void MiniMinimize();
  void MiniPause_Click();
  void MiniChinese_Click();
  void MiniNext_Click();
  void Text3_MouseDown(int button, double x, double y);
  void MiniMenu();                  // tooltip out of sight, then MiniSet
  void TooltipAway();

  // --- notes -----------------------------------------------------------------------------
  void SetAnnoShow();
  void StoreNote(const platform::ui::TextBox& box);  // a note box lost the focus
  // Stores what a note box holds before the sentence or lesson changes.
  void StorePendingNote();
  void NoteImage_Click(int i);
  void WordSetAll_Click();
  void NoneNote_Click();
  void NotePanelClose();            // NoteCloseIcon

  // --- clipboard -------------------------------------------------------------------------
  void CopyTo();
  void SenCopyTo();
  void CopyChinese();

  // --- notebooks ---------------------------------------------------------------------------
  // SetNote and ToDel (with the whole-text clicks above) are these two
  // unless a test puts its own there.
  void NotebookImport();            // the current sentence into notebook NoteBookIndex
  void NotebookDelete();            // the current sentence out of the open notebook
  void ToNote_Click();              // ToNote, WordSetNote, WordListNote
  void CurrentNoteIndex_Click(int k);
  void OpenNotebook();              // OpenNotebookButton
  // Places the course tree under the notebook source's video preview.
  void SetNoteTreeView();
  // Toggles the key-sentence-only view and reopens the lesson.
  void bmq();

 private:
  bool HasWholeText() const;  // labels and per-sentence controls of at least one sentence
  void StartLayout(bool flowing);
  // The token labels are passed in, not looked up by number: the layouts
  // visit thousands of them, each lookup a search of the array.
  void FlowLabel(Label& l, const Label& prev);
  void WrapFlowing(Label& l, const Label& prev, const Label& first);
  void UnderlineAndHide(Label& l, int i);
  double WrapLimit() const;
  void MarkSentence(int s, double lineTop, const Label& first);
  void PlaceNoteIcon(int n, int lastToken, double top);
  void NumbersOrSpeakers();
  void EmptyWholeText();
  void AllWordStepUp();
  void AllWordStepDown();
  void FocusCombo2();
  bool IsTextLabel(int index) const;
  void ScanSentence(int from);
  void AllWordLeftRelease(int index);
  void AllWordRightRelease(int index);
  void PauseAtSentenceStart();
  void PaintKeySentences(platform::ui::Color colour);
  void WireWholeTextEvents();
  void WireSentenceStudy();
  // A click on word i of the sentence: the key marks (Ctrl) and the
  // notebook import (Shift, left button), then the look-up, the word's
  // sound and the word card filled.
  void SenWordMarks(int i, int button);
  void SenWordLookUp(int i);
  void WireMiniWindow();
  void WireNotes();
  void WireNotebooks();
  bool SaveNotebookText(platform::ui::RichTextBox& buffer, const Str& text, const Str& path);
  void StoreNoteText(const Str& typed, int sentence);
  bool noteTyped_ = false;          // a note box was typed in and not stored yet
  int noteSen_ = 0;                 // the sentence it was typed for
  Str noteFile_;                    // the lesson file it was typed for
  const platform::ui::TextBox* noteBox_ = nullptr;  // the box typed in

  double dragX_ = 0, dragY_ = 0;  // the pointer inside the thumb at its press
  app::MainWindow& w_;
};

}  // namespace reading
