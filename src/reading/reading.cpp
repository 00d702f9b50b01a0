/*
 * Makes the controls of the whole-text, sentence-study and mini-window screens, dresses the
 * templates their arrays are copied from, and switches the key-sentence view. Construction comes
 * first and touches the lessons and screens of the main window, so those have to exist by then;
 * Connect runs later and ties in the repeat timer, the settings menus, the layout strip and the
 * video mode. The key-sentence view lives in state shared with the window and the lessons:
 * PointSen's caption, KeySenOnly, KeySenText and the Label2 records. bmq changes these and then
 * reopens the lesson, so that the screens are filled again from them.
 */
#include "reading/reading.h"

#include <algorithm>

#include "app/main_window.h"
#include "layout/layout.h"
#include "lesson/controls_make.h"
#include "lesson/lesson_text.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "reading/note_picture.h"
#include "words/word_menus.h"

namespace reading {

namespace mk = lesson::make;
using platform::rt::InStr;
using platform::rt::Left;

namespace {
// Element i of a window-wide array, put on its panel.
template <class T>
T& ArrayElement(platform::ui::ControlArray<T>& a, int i, platform::ui::Container* parent, bool visible = true) {
  // Asked before mk::El, after which the element exists in either case. An element that was there
  // already keeps its container and its visibility, so parent and visible count only for a new
  // one.
  const bool made = !a.Exists(i);
  T& c = mk::El(a, i);
  if (made) {
    // A null parent leaves the container as it was made, as for the two probes and the two
    // Picture7 panels.
    if (parent) c.setContainer(*parent);
    c.setVisible(visible);
  }
  return c;
}
}  // namespace

// Members are bound in the order reading.h declares them, whatever the order of this list. A panel
// whose address is passed as a parent must therefore be declared above its children, as NotePanel
// is above NoteCloseIcon. w_ is declared last, so the initialisers use the parameter w; the body
// and the Wire functions can use w_.
Reading::Reading(app::MainWindow& w)
    : AllWordModePicture(mk::One<PictureBox>(w.Form1, u"AllWordModePicture", nullptr, false)),
      AllWordTextPicture(mk::One<PictureBox>(w.Form1, u"AllWordTextPicture", &AllWordModePicture)),
      AllWordMainPicture(mk::One<PictureBox>(w.Form1, u"AllWordMainPicture", &AllWordTextPicture)),
      AllWordTextLabel(mk::Array<Label>(w.Form1, u"AllWordTextLabel", &AllWordMainPicture)),
      AllWordLine(mk::Array<platform::ui::Line>(w.Form1, u"AllWordLine", &AllWordMainPicture)),
      NoteImage(mk::Array<Image>(w.Form1, u"NoteImage", &AllWordMainPicture)),
      SenNumLabel(mk::Array<Label>(w.Form1, u"SenNumLabel", &AllWordMainPicture)),
      AllVoiceImage(mk::Array<Image>(w.Form1, u"AllVoiceImage", &AllWordMainPicture)),
      AllChineseLabel(mk::Array<Label>(w.Form1, u"AllChineseLabel", &AllWordMainPicture)),
      AllWordMoveImage(mk::One<Image>(w.Form1, u"AllWordMoveImage")),
      AllChineseCheckImage(mk::One<Image>(w.Form1, u"AllChineseCheckImage", &AllWordModePicture)),
      AllChineseCheckLabel(mk::One<Label>(w.Form1, u"AllChineseCheckLabel", &AllWordModePicture)),
      AllNoteText(mk::One<platform::ui::TextBox>(w.Form1, u"AllNoteText")),
      Combo2(mk::One<platform::ui::ComboBox>(w.Form1, u"Combo2", &AllWordTextPicture)),
      SenModePicture(mk::One<PictureBox>(w.Form1, u"SenModePicture", nullptr, false)),
      SenWordLabel(mk::Array<Label>(w.Form1, u"SenWordLabel", &SenModePicture)),
      SenEnglishTextLabel(mk::One<Label>(w.Form1, u"SenEnglishTextLabel", &SenModePicture, false)),
      SenChineseLabel(mk::One<Label>(w.Form1, u"SenChineseLabel", &SenModePicture)),
      SenNoteText(mk::One<platform::ui::TextBox>(w.Form1, u"SenNoteText", &SenModePicture)),
      NoneNotePicture(mk::One<PictureBox>(w.Form1, u"NoneNotePicture", &SenModePicture)),
      SenNoteCheckImage(mk::One<Image>(w.Form1, u"SenNoteCheckImage", &SenModePicture)),
      SenChineseCheckImage(mk::One<Image>(w.Form1, u"SenChineseCheckImage", &SenModePicture)),
      SenBackCommand(mk::One<Button>(w.Form1, u"SenBackCommand", &SenModePicture)),
      SenNextCommand(mk::One<Button>(w.Form1, u"SenNextCommand", &SenModePicture)),
      SenBegainCommand(mk::One<Button>(w.Form1, u"SenBegainCommand", &SenModePicture, false)),
      Command2(mk::One<Button>(w.Form1, u"Command2", &SenModePicture, false)),
      ABReadCommand(mk::One<Button>(w.Form1, u"ABReadCommand", &SenModePicture)),
      RecordCommand(mk::One<Button>(w.Form1, u"RecordCommand", &SenModePicture)),
      RecordStopCommand(mk::One<Button>(w.Form1, u"RecordStopCommand", &SenModePicture, false)),
      UserVoiceCommand(mk::One<Button>(w.Form1, u"UserVoiceCommand", &SenModePicture)),
      SenPlayCommand(mk::One<Button>(w.Form1, u"SenPlayCommand", &SenModePicture)),
      SenShowChineseLabel(mk::One<Label>(w.Form1, u"SenShowChineseLabel", &SenModePicture)),
      NoneNoteLabel(mk::One<Label>(w.Form1, u"NoneNoteLabel", &NoneNotePicture)),
      MiniModePicture(mk::One<PictureBox>(w.Form1, u"MiniModePicture", nullptr, false)),
      MiniEnglishTextLabel(mk::One<Label>(w.Form1, u"MiniEnglishTextLabel", &MiniModePicture)),
      MiniChineseTextLabel(mk::One<Label>(w.Form1, u"MiniChineseTextLabel", &MiniModePicture)),
      Text3(mk::One<platform::ui::TextBox>(w.Form1, u"Text3", &MiniModePicture)),
      MiniLabel(mk::One<Label>(w.Form1, u"MiniLabel")),
      Image15(mk::One<Image>(w.Form1, u"Image15", &MiniModePicture)),
      MiniCloseButton(ArrayElement(mk::Array<Button>(w.Form1, u"Command12"), 2, &MiniModePicture)),
      MiniMinimizeButton(ArrayElement(mk::Array<Button>(w.Form1, u"Command12"), 3, &MiniModePicture)),
      MiniMenuIcon(ArrayElement(mk::Array<Image>(w.Form1, u"IconImage"), 17, &MiniModePicture)),
      MiniTitleLabel(ArrayElement(mk::Array<Label>(w.Form1, u"Label1"), 77, &MiniModePicture)),
      MiniEnglishProbe(ArrayElement(mk::Array<Label>(w.Form1, u"Label1"), 75, nullptr, false)),
      MiniChineseProbe(ArrayElement(mk::Array<Label>(w.Form1, u"Label1"), 76, nullptr, false)),
      NotePanel(ArrayElement(mk::Array<PictureBox>(w.Form1, u"Picture7"), 22, nullptr, false)),
      NoteCloseIcon(ArrayElement(mk::Array<Button>(w.Form1, u"Command12"), 12, &NotePanel)),
      NoteImportPanel(ArrayElement(mk::Array<PictureBox>(w.Form1, u"Picture7"), 23, nullptr, false)),
      NoteImportCloseButton(ArrayElement(mk::Array<Button>(w.Form1, u"Command12"), 9, &NoteImportPanel)),
      NoteImportCloseIcon(ArrayElement(mk::Array<Button>(w.Form1, u"Command12"), 10, &NoteImportPanel)),
      OpenNotebookButton(ArrayElement(mk::Array<Button>(w.Form1, u"Command12"), 11, &NoteImportPanel)),
      MiniBack(w.Form2.addMenu(u"MiniBack")),
      MiniNext(w.Form2.addMenu(u"MiniNext")),
      MiniPause(w.Form2.addMenu(u"MiniPause")),
      ShowIndex(w.Form2.addMenu(u"ShowIndex")),
      ToNote(w.Form2.addMenu(u"ToNote")),
      WordSetNote(words::WordMenuItem(w.Form2, u"WordSetNote")),
      SelectNote(w.Form2.addMenu(u"SelectNote")),
      SetKeySen(w.Form2.addMenu(u"SetKeySen")),
      SetSenColor(w.Form2.addMenu(u"SetSenColor")),
      WordSetSen(words::WordMenuItem(w.Form2, u"WordSetSen")),
      SenModeChinese(w.Form2.addMenu(u"SenModeChinese")),
      MiniPlay(w.Form2.addMenu(u"MiniPlay")),
      MiniChinese(w.Form2.addMenu(u"MiniChinese")),
      MiniBigFont(w.Form2.addMenu(u"MiniBigFont")),
      MiniSmallFont(w.Form2.addMenu(u"MiniSmallFont")),
      MiniExit(w.Form2.addMenu(u"MiniExit")),
      SetAllAnno(w.Form2.addMenu(u"SetAllAnno")),
      WordSetAll(words::WordMenuItem(w.Form2, u"WordSetAll")),
      CopyText(w.Form2.addMenu(u"CopyText")),
      CopySen(w.Form2.addMenu(u"CopySen")),
      WordListSen(words::WordMenuItem(w.Form2, u"WordListSen")),
      WordListNote(words::WordMenuItem(w.Form2, u"WordListNote")),
      w_(w) {
  for (PictureBox* p : {&AllWordModePicture, &SenModePicture})
    layout::PlaceScreenPanel(*p);
  // The viewport fills the screen's panel from its corner, so a position in the one is the same
  // position in the other until either is moved.
  AllWordTextPicture.Move(0, 0, layout::kScreenPanel.width, layout::kScreenPanel.height);
  // The key sink lies outside the view: it takes the focus without being seen.
  Combo2.Move(-3000, 0, 1200, 300);
  // Only a starting size: SetMiniMode fits the mini window to its sentence.
  MiniModePicture.Move(0, 0, 4000, 1200);
  // The canvas is 300 narrower than the viewport it lies in, which leaves a strip of that width
  // free along the right edge.
  AllWordMainPicture.Move(0, 0, layout::kScreenPanel.width - 300, layout::kScreenPanel.height);
  // The whole text's templates: every element made later starts as a copy.
  // An auto-sized label is measured at each change of its text or font, so
  // each gets its face and text before it starts fitting them.
  Label& word = AllWordTextLabel[0];
  word.setCaption(u"r");
  word.setBackStyle(platform::ui::BackStyle::Transparent);
  word.setForeColor(platform::ui::kBlack);
  word.setFontName(u"新宋体");
  word.setFontSize(14.25);
  word.setAutoSize(true);
  Label& num = SenNumLabel[0];
  num.setCaption(u"1.");
  num.setBackStyle(platform::ui::BackStyle::Transparent);
  num.setFontName(u"宋体");
  num.setFontSize(14.25);
  num.setAutoSize(true);
  // The speaker picture below reaches from 30 to 300, so its last 25 units lie over the start of
  // this column.
  num.setLeft(275);
  Label& zh = AllChineseLabel[0];
  zh.setBackStyle(platform::ui::BackStyle::Transparent);
  zh.setForeColor(platform::ui::kBlack);
  zh.setFontName(u"新宋体");
  zh.setFontSize(10.5);
  zh.setAutoSize(true);
  AllVoiceImage[0].Move(30, 0, 270, 270);  // the picture's size: it ends inside the number column
  // Each sentence's speaker, loaded as a copy of element 0, takes its picture.
  AllVoiceImage[0].setPicture(u"\\Bitmap\\Read_0.bmp");
  // Each sentence's note icon, loaded as a copy of element 0, shows the note
  // sheet, as large as its picture.
  NoteImage[0].Move(0, 0, 315, 315);
  NoteImage[0].setPicture(kNoteIconPicture);
  AllWordLine[0].setBorderColor(platform::ui::RGB(128, 128, 128));
  // The master row starts right of its template, on the template's top.
  Label& tpl = SenWordLabel[0];
  tpl.setFontSize(14);
  tpl.setForeColor(platform::ui::kBlack);
  tpl.setBackStyle(platform::ui::BackStyle::Transparent);
  tpl.setCaption(u"w");
  tpl.setAutoSize(true);
  // The left edge 135 is shared by the Chinese line, the note box and, in WireNotes, the
  // placeholder. Change them together, or the rows no longer line up.
  mk::At(tpl, 135, 675);
  SenEnglishTextLabel.setFontSize(14);
  SenEnglishTextLabel.setAutoSize(true);
  SenChineseLabel.setFontSize(12);
  SenChineseLabel.setAutoSize(true);
  SenChineseLabel.setLeft(135);
  // WireNotes puts NoneNotePicture at the same left and top, 3000 by 300, over the start of this
  // box. If the box moves and the placeholder does not, the placeholder no longer covers the first
  // line.
  SenNoteText.Move(135, 0, 11000, 1000);
  SenBackCommand.setCaption(u"上一句");
  // The same caption as SenBackCommand, whose place this button takes at sentence 1.
  Command2.setCaption(u"上一句");
  SenNextCommand.setCaption(u"下一句");
  SenBegainCommand.setCaption(u"下一课");
  ABReadCommand.setCaption(u"A-B");
  MiniEnglishTextLabel.setAutoSize(true);
  MiniChineseTextLabel.setAutoSize(true);
  MiniNext.setCaption(u"下一句");
  MiniPause.setCaption(u"暂停");
  ShowIndex.setCaption(u"隐藏句子序号");
  ToNote.setCaption(u"将当前句导入笔记本");
  WordSetNote.setCaption(u"将当前句导入笔记本");
  // Sentence study's own buttons move the lesson's cursor.
  lesson::Lessons& ls = w.lessons;
  // ls is captured by reference, which binds the handler to the window's Lessons object and not to
  // this local name. The handler stays valid after the constructor returns, for as long as that
  // object lives.
  SenNextCommand.on().Click = [&ls](int) { ls.SenNextCommand_Click(); };
  SenBackCommand.on().Click = [&ls](int) { ls.SenBackCommand_Click(); };
  SenBegainCommand.on().Click = [&ls](int) { ls.SenBegainCommand_Click(); };
  Command2.on().Click = [this, &ls](int) { ls.SetFristCue(Command2); };
  SetKeySen.on().Click = [this](int) { SetKeySen_Click(); };
  SetSenColor.on().Click = [this](int) { SetSenColor_Click(); };
  WordSetSen.on().Click = [this](int) { ToggleKeySenFromMenu(); };
  WireWholeTextEvents();
  SenPlayCommand.setCaption(u"朗读");
  SenShowChineseLabel.setCaption(u"中文");
  NoneNoteLabel.setCaption(u"[点此添加注释]");
  // Held in replaceable hooks, not called directly, so that a caller can put another function in
  // their place after construction.
  SetNote = [this] { NotebookImport(); };
  ToDel = [this] { NotebookDelete(); };
  WireMiniWindow();
  WireNotes();
  WireNotebooks();
  CopyText.on().Click = [this](int) { CopyTo(); };
  CopySen.on().Click = [this](int) { SenCopyTo(); };
  WordListSen.on().Click = [this](int) { ToggleKeySenFromMenu(); };
  // The button belongs to the lessons, but its click is handled here because the switch must first
  // store a note still being typed.
  w.lessons.PointSen.on().Click = [this](int) { bmq(); };
}

void Reading::Connect() {
  WireSentenceStudy();
  w_.repeat.Timer12.on().Timer = [this](int) { Timer12Tick(); };
  auto& m = w_.settingsMenus;
  // The two items act as a pair of which one is checked: k = 1 sets MiniNextLesson to 1, unchecks
  // item 0 and checks item 1. Other indexes change nothing.
  m.LessonReturnSet.on().Click = [this, &m](int k) {
    if (k != 0 && k != 1) return;
    w_.MiniNextLesson = k;
    m.LessonReturnSet[0].setChecked(k == 0);
    m.LessonReturnSet[1].setChecked(k == 1);
  };
  m.CurrentNoteIndex.on().Click = [this](int k) { CurrentNoteIndex_Click(k); };
  // The constructor makes this label without a panel; it gets its place here, from the layout's
  // strip.
  MiniLabel.setContainer(w_.layout.MiniSwitchStrip);
  mk::At(MiniLabel, 120, 30);
  MiniLabel.setVisible(true);
  // Looks SetNote up at each call and does not copy it, so a hook replaced later is the one that
  // runs; an empty hook is skipped.
  w_.videoMode.SetNote = [this] {
    if (SetNote) SetNote();
  };
}

// Sets the marks only and neither rebuilds records nor reopens the lesson. The caption names what
// the next click brings, and bmq reads it back as the state of the view, so a changed wording must
// be changed in both places. WordSetSen stays visible but disabled, while the other two items are
// hidden.
void Reading::ShowKeyViewMarks(bool keyOnly) {
  w_.lessons.PointSen.setCaption(keyOnly ? u"显示全文" : u"只显示重点句");
  SetKeySen.setVisible(!keyOnly);
  SetSenColor.setVisible(!keyOnly);
  WordSetSen.setEnabled(!keyOnly);
  w_.KeySenOnly = keyOnly ? 1 : 0;
}

// Takes the present state from PointSen's caption, not from KeySenOnly. Switching on checks for a
// key sentence, sets the marks, copies the records to Label2 and gathers the key ones in
// KeySenText; switching off only resets the marks. Both ways end by reopening the lesson.
void Reading::bmq() {
  lesson::Lessons& ls = w_.lessons;
  // Must come before the records are read: the pending note is written into BasicLabel, which is
  // copied below, and noteSen_ counts sentences in the records as they stand now.
  StorePendingNote();
  const bool on = ls.PointSen.Caption() == u"显示全文";
  // Only a lesson with a key sentence (a record that ends with "@#") has a
  // view of them; an "@" in a note makes none. A refusal leaves the whole
  // lesson shown and KeySenOnly 0, so that the flag never says on while the
  // view is off (a lesson change would then switch it on from this lesson's
  // records). The view that is on can always be left.
  if (!on) {
    const auto records = lesson::LessonRecords(w_.LessonText);
    // none_of is true for an empty list, so a lesson without records is refused too.
    if (std::none_of(records.begin(), records.end(), [](platform::StrView r) { return lesson::IsKeySentence(r); })) {
      // Without a host the refusal is silent, but the view still stays off.
      if (platform::Host* host = platform::CurrentHost())
        host->MessageBox(
            u"当前课文中没有重点句，请用鼠标右键点击需设为重点句的句子，点击箭头图标并选择“将当前句设为重点句”（快捷键：Crtl+鼠标点击句子）。",
            u"提示");
      w_.KeySenOnly = 0;
      return;
    }
  }
  if (!on) {
    ShowKeyViewMarks(true);
    // Clears what an earlier switch left: after a lesson of 12 sentences, one of 9 would otherwise
    // keep records 10 to 12. Element 0 stays as the template that Load copies.
    for (int k : ls.Label2.Indexes())
      if (k != 0) ls.Label2.Unload(k);
    // Starts with a separator and adds one after each key record, so records A@# and B@# give
    // *A@#*B@#*. A typed note adds no separator of its own, since NoteForRecord stores its
    // asterisks full-width.
    Str keys = u"*";
    for (int i = 1; i <= w_.AllSenCount; ++i) {
      const Str& rec = ls.BasicLabel[i].Caption();
      // Label2 takes every record under its own sentence number, key sentence or not; only
      // KeySenText is filtered.
      ls.Label2.Load(i).setCaption(rec);
      // The mark counts only at the very end of the record, so one elsewhere in it does not make a
      // key sentence.
      if (rec.ends_with(u"@#")) keys += rec + u"*";
    }
    w_.KeySenText = keys;
  } else {
    ShowKeyViewMarks(false);
  }
  // Runs last, once KeySenOnly and, when switching on, Label2 and KeySenText hold the new state.
  // Reopening earlier would fill the screens from the old one.
  ls.OpenLesson();
}

}  // namespace reading
