#pragma once
// The reading screens' controls that a lesson change and a sentence change
// fill: the whole-text view (screen 1), sentence study (2) and the mini
// window (12), with the least of their layouts that opening a lesson needs.
#include <functional>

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

  // --- mini window (screen 12) ----------------------------------------------------
  PictureBox& MiniModePicture;
  Label& MiniEnglishTextLabel;
  Label& MiniChineseTextLabel;
  platform::ui::TextBox& Text3;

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

  // --- whole-text layout -------------------------------------------------------
  // Translations under each sentence; English blocks; running paragraphs
  // (the paragraph courses). Each ends with SetWordTop.
  void ShowEnglishChinese();
  void OnlyShowEnglish();
  void ShowTextMode();
  // The layout choice every re-layout makes: by AllChineseCheck and the course.
  void LayOutAllText();
  // The key-word list under the text, the canvas height, the scroll bar,
  // then the current sentence centred (AllSen).
  void SetWordTop();
  // Scrolls the canvas so that label SenWordOffset stands mid-view, then
  // places the thumb.
  void AllSen();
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
  // After a sentence scan: the end label before the clicked sentence (0 for
  // the first) and one past the clicked sentence's end label.
  int AllScanIndex = 0, SenScanIndex = 0;
  // Neighbours' procedures (unset: skipped): the key-word toggle of a Ctrl
  // right click, adding the sentence to the notebook, deleting it there.
  std::function<void()> SetAllKeyWord, SetNote, ToDel;

  // --- key sentences ---------------------------------------------------------------
  // Toggles the current sentence's "@#" mark while Ctrl is held and the full
  // text shows, recolours and saves the lesson.
  void SetAllKeySen();
  void SetKeySen_Click();
  void ToggleKeySenFromMenu();  // WordSetSen, WordListSen: the toggle without a message
  void SetSenColor_Click();

  // Fits the mini window to the sentence (mini window only).
  void SetMiniMode();
  // Places the course tree under the notebook source's video preview.
  void SetNoteTreeView();
  // Toggles the key-sentence-only view and reopens the lesson.
  void bmq();

 private:
  bool HasWholeText() const;  // labels and per-sentence controls of at least one sentence
  void StartLayout(bool flowing);
  void FlowLabel(int i);
  void WrapFlowing(int i);
  void UnderlineAndHide(int i);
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

  double dragX_ = 0, dragY_ = 0;  // the pointer inside the thumb at its press
  app::MainWindow& w_;
};

}  // namespace reading
