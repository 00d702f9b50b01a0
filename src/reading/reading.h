#pragma once
// The reading screens' controls that a lesson change and a sentence change
// fill: the whole-text view (screen 1), sentence study (2) and the mini
// window (12), with the least of their layouts that opening a lesson needs.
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

  // Whole-text layouts: English with Chinese lines, English only, English
  // only as paragraphs. Labels flow and wrap at the view's width less 300.
  void ShowEnglishChinese();
  void OnlyShowEnglish();
  void ShowTextMode();
  // Scrolls the whole text so that label SenWordOffset is centred.
  void AllSen();
  // Fits the mini window to the sentence (mini window only).
  void SetMiniMode();
  // Places the course tree under the notebook source's video preview.
  void SetNoteTreeView();
  // Toggles the key-sentence-only view and reopens the lesson.
  void bmq();

 private:
  void Flow(bool chinese, bool numbers);
  app::MainWindow& w_;
};

}  // namespace reading
