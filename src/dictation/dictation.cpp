/*
 * Sets up the dictation screens on the main window and runs their delayed actions. The constructor
 * fetches the controls, gives them captions, places and intervals, and then calls the Wire methods
 * that attach the handlers. Most handlers stay thin: sentence steps are handed to the lessons
 * object, and what must happen a little later goes through the Timer25 array, whose ticks all
 * arrive in DeferredAction and are told apart by element number. Lesson, mode and word indexes are
 * kept in the main window and reached through w_, so they are shared with the other screens. The
 * remaining methods refresh texts and positions, and must run again when the counts, captions or
 * widths they read have changed.
 */
#include "dictation/dictation.h"

#include <tuple>

#include "app/main_window.h"
#include "layout/layout.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/numbers.h"
#include "playback/find.h"

namespace dictation {

namespace screen = app::screen;

namespace mk = lesson::make;
using platform::ui::RGB;

namespace {
constexpr int kAudioOnlyHide = 19;  // element of Timer25
// The lessons of this course from this number on are audio only, though the
// course's other lessons have video.
constexpr int kAudioOnlyRow = 20, kAudioOnlyFirstLesson = 297;
}  // namespace

// Parents are passed by address to the controls that lie in them, so a box has to be declared in
// the class ahead of its children: C++ initialises members in declaration order, not in the order
// of this list. The initialisers use the parameter w and not w_, which is itself only a member
// being set here. The body then works on the finished controls.
Dictation::Dictation(app::MainWindow& w)
    : WriteWordModePicture(mk::One<PictureBox>(w.Form1, u"WriteWordModePicture", nullptr, false)),
      WriteWordLabel(mk::Array<Label>(w.Form1, u"WriteWordLabel", &WriteWordModePicture)),
      WriteWordLine(mk::Array<Line>(w.Form1, u"WriteWordLine", &WriteWordModePicture)),
      WriteWordText(mk::One<TextBox>(w.Form1, u"WriteWordText", &WriteWordModePicture)),
      WriteWordChineseLabel(mk::One<Label>(w.Form1, u"WriteWordChineseLabel", &WriteWordModePicture)),
      WriteCommand(mk::Array<Button>(w.Form1, u"WriteCommand", &WriteWordModePicture)),
      WrongCountLabel(mk::One<Label>(w.Form1, u"WrongCountLabel", &WriteWordModePicture)),
      NextCueCountLabel(mk::One<Label>(w.Form1, u"NextCueCountLabel", &WriteWordModePicture)),
      WordCueCountLabel(mk::One<Label>(w.Form1, u"WordCueCountLabel", &WriteWordModePicture)),
      SenFractionLabel(mk::One<Label>(w.Form1, u"SenFractionLabel", &WriteWordModePicture)),
      Timer18(mk::One<platform::ui::Timer>(w.Form1, u"Timer18")),
      WriteWordDoneBanner(w.screens.P7(38)),
      WriteWrongTip(mk::One<PictureBox>(w.Form1, u"WriteWrongTip", &WriteWordModePicture)),
      ProgressImage(mk::One<Image>(w.Form1, u"ProgressImage")),
      ProgressPicture(mk::One<PictureBox>(w.Form1, u"ProgressPicture")),
      WidthPicture(mk::One<PictureBox>(w.Form1, u"WidthPicture", &ProgressPicture)),
      ResultsPicture(mk::One<PictureBox>(w.Form1, u"ResultsPicture", nullptr, false)),
      BookResultsPage(mk::One<PictureBox>(w.Form1, u"BookResultsPage", &ResultsPicture)),
      List3(mk::One<platform::ui::ListBox>(w.Form1, u"List3", &BookResultsPage)),
      BookLessonCountLabel(mk::One<Label>(w.Form1, u"BookLessonCountLabel", &ResultsPicture)),
      List1(mk::One<platform::ui::ListBox>(w.Form1, u"List1", &ResultsPicture)),
      List2(mk::One<platform::ui::ListBox>(w.Form1, u"List2", &ResultsPicture)),
      List4(mk::One<platform::ui::ListBox>(w.Form1, u"List4", &BookResultsPage)),
      Option1(mk::One<platform::ui::OptionButton>(w.Form1, u"Option1", &ResultsPicture)),
      Option2(mk::One<platform::ui::OptionButton>(w.Form1, u"Option2", &ResultsPicture)),
      BookResultsLabel(mk::One<Label>(w.Form1, u"BookResultsLabel", &BookResultsPage)),
      BookProgressPicture(mk::One<PictureBox>(w.Form1, u"BookProgressPicture", &BookResultsPage)),
      BookWidthPicture(mk::One<PictureBox>(w.Form1, u"BookWidthPicture", &BookProgressPicture)),
      WriteLessonCountLabel(mk::One<Label>(w.Form1, u"WriteLessonCountLabel", &ResultsPicture, false)),
      ResultsSetCommand(mk::Array<Button>(w.Form1, u"ResultsSetCommand", &ResultsPicture)),
      Timer14(mk::One<platform::ui::Timer>(w.Form1, u"Timer14")),
      Timer15(mk::One<platform::ui::Timer>(w.Form1, u"Timer15")),
      Timer16(mk::One<platform::ui::Timer>(w.Form1, u"Timer16")),
      Timer17(mk::One<platform::ui::Timer>(w.Form1, u"Timer17")),
      Timer25(mk::Array<platform::ui::Timer>(w.Form1, u"Timer25")),
      WriteModePicture(mk::One<PictureBox>(w.Form1, u"WriteModePicture", nullptr, false)),
      WriteSenEnglishLabel(mk::One<Label>(w.Form1, u"WriteSenEnglishLabel", &WriteModePicture)),
      WriteSenChineseLabel(mk::One<Label>(w.Form1, u"WriteSenChineseLabel", &WriteModePicture)),
      WriteText(mk::One<TextBox>(w.Form1, u"WriteText", &WriteModePicture)),
      RichTextBox2(mk::One<platform::ui::RichTextBox>(w.Form1, u"RichTextBox2", &WriteModePicture)),
      WriteSenBackCommand(mk::One<Button>(w.Form1, u"WriteSenBackCommand", &WriteModePicture)),
      WriteSenNextCommand(mk::One<Button>(w.Form1, u"WriteSenNextCommand", &WriteModePicture)),
      WriteModeCommand(mk::Array<Button>(w.Form1, u"WriteModeCommand", &WriteModePicture)),
      EnglishCheckImage(mk::One<Image>(w.Form1, u"EnglishCheckImage", &WriteModePicture)),
      ChineseCheckImage(mk::One<Image>(w.Form1, u"ChineseCheckImage", &WriteModePicture)),
      CueEnglishCommand(mk::One<Button>(w.Form1, u"CueEnglishCommand", &WriteModePicture)),
      CueChineseCommand(mk::One<Button>(w.Form1, u"CueChineseCommand", &WriteModePicture)),
      BackModePicture(mk::One<PictureBox>(w.Form1, u"BackModePicture", nullptr, false)),
      BackLabel(mk::Array<Label>(w.Form1, u"BackLabel", &BackModePicture)),
      BackLine(mk::Array<Line>(w.Form1, u"BackLine", &BackModePicture)),
      BackModeCommand(mk::Array<Button>(w.Form1, u"BackModeCommand", &BackModePicture)),
      BackText(mk::One<TextBox>(w.Form1, u"BackText", &BackModePicture)),
      BackWordPointer(w.screens.P7(24)),
      BackInputLabel(mk::One<Label>(w.Form1, u"BackInputLabel", &w.screens.P7(3))),
      BackHelpLabel(mk::One<Label>(w.Form1, u"BackHelpLabel", &BackModePicture)),
      BackMoreKeysLabel(w.screens.L1(109)),
      SetEnglishText(w.Form2.addMenu(u"SetEnglishText")),
      SetChineseText(w.Form2.addMenu(u"SetChineseText")),
      SenSetChinese(w.Form2.addMenu(u"SenSetChinese")),
      BackSetChinese(w.Form2.addMenu(u"BackSetChinese")),
      BackTestSet(w.Form2.addMenuArray(
          u"BackTestSet", &playback::find::Menu(w.Form2, u"BackTestCase", u"听写模式",
                                                &playback::find::Menu(w.Form2, u"BackSet", u"逆向听写设置")))),
      w_(w) {
  for (PictureBox* p : {&WriteWordModePicture, &WriteModePicture, &BackModePicture})
    layout::PlaceScreenPanel(*p);
  // Elements 1 and 9 end up with the same caption, 上一句, as do 1 and 6 of BackModeCommand below; a
  // handler therefore has to go by the index and never by the caption.
  mk::Design(WriteCommand, {0, 1, 2, 4, 5, 6, 9});
  WriteCommand[0].setCaption(u"下一课");
  WriteCommand[1].setCaption(u"上一句");
  WriteCommand[2].setCaption(u"下一句");
  WriteCommand[9].setCaption(u"上一句");
  mk::Design(WriteModeCommand, {2, 3});
  WriteModeCommand[2].setCaption(u"上一句");
  WriteModeCommand[3].setCaption(u"下一课");
  mk::Design(BackModeCommand, {0, 1, 2, 6});
  BackModeCommand[0].setCaption(u"下一课");
  BackModeCommand[1].setCaption(u"上一句");
  BackModeCommand[2].setCaption(u"下一句");
  BackModeCommand[6].setCaption(u"上一句");
  WriteSenBackCommand.setCaption(u"上一句");
  WriteSenNextCommand.setCaption(u"下一句");
  // The size of these labels follows their text. SetWriteSenEnglishLabel depends on it: it reads
  // the English label's width and height to size RichTextBox2.
  for (Label* l : {&WriteWordChineseLabel, &WriteSenEnglishLabel, &WriteSenChineseLabel}) l->setAutoSize(true);
  // The Chinese line stands under the sentence, at the left of sentence
  // study's.
  WriteWordChineseLabel.setLeft(135);
  WriteSenEnglishLabel.setFontSize(14);
  // The sentence's first line under the screen's button bar, where the
  // other screens start their sentence.
  mk::At(WriteSenEnglishLabel, 600, 675);
  WriteSenChineseLabel.setLeft(600);
  WriteText.setLeft(600);
  BackLabel[0].setBackStyle(platform::ui::BackStyle::Opaque);
  WriteWordLabel[0].setBackStyle(platform::ui::BackStyle::Transparent);
  // The test modes' progress box holds its caption, count and bar: without
  // it as their parent they would show at the window's top on every screen.
  PictureBox& progressBox = w.screens.P7(27);  // WriteProgressBox
  progressBox.setHeight(510);
  Label& doneCaption = w.screens.L1(26);
  doneCaption.setContainer(progressBox);
  // A caption that is already there is kept; the default fills in only for an empty one.
  if (doneCaption.Caption().empty()) doneCaption.setCaption(u"完成：");
  doneCaption.setAutoSize(true);
  doneCaption.setBackStyle(platform::ui::BackStyle::Transparent);  // on the box's own white
  mk::At(doneCaption, 375, 150);
  doneCaption.setVisible(true);
  Label& count = w.screens.L1(27);
  count.setContainer(progressBox);
  // Left 990 and width 450 put the right edge at 1440. SetProgressPos measures the bar's place
  // from that edge, so moving or widening the count shifts the bar and widens the box.
  count.Move(990, 150, 450, 216);
  count.setBackStyle(platform::ui::BackStyle::Transparent);
  count.setVisible(true);
  ProgressImage.setContainer(progressBox);
  mk::At(ProgressImage, ProgressImage.Left(), 150);
  ProgressPicture.setContainer(progressBox);
  ProgressPicture.Move(0, 190, 1080, 135);
  // The fill is as wide as its frame and starts one full width to the left: its right edge is at
  // -1080 + 1080 = 0, so the bar begins empty. Moving it right by 540 would show it half full. Its
  // height of 150 covers the frame's 135.
  WidthPicture.Move(-1080, 0, 1080, 150);
  // The bar's frame, pale on the box, and its fill, dark blue, as the
  // results panel's course bar has them.
  ProgressPicture.setBackColor(platform::ui::RGB(240, 247, 255));
  WidthPicture.setBackColor(platform::ui::RGB(0, 0, 192));
  Label& bookCount = BookLessonCountLabel;
  bookCount.setCaption(u"0");
  mk::El(BackTestSet, 0).setCaption(u"练习模式");
  mk::El(BackTestSet, 1).setCaption(u"测试模式");
  // Both entries are shown as radio choices, since practice and test exclude each other.
  for (int k : {0, 1}) {
    BackTestSet[k].setVisible(true);
    BackTestSet[k].setRadioLook(true);
  }
  Timer18.setInterval(100);
  Timer18.setEnabled(false);
  // One enabling gives one tick: the timer stops itself first, then the word box takes the focus
  // 100 ms after the request, provided it can take it at that moment.
  Timer18.on().Timer = [this](int) {
    Timer18.setEnabled(false);
    if (WriteWordText.CanFocus()) WriteWordText.SetFocus();
  };
  // The screens' sentence buttons act through sentence study's, and only
  // while its own button would.
  WriteSenNextCommand.on().Click = [this](int) { WriteSenNextCommand_Click(); };
  WriteSenBackCommand.on().Click = [this](int) {
    if (w_.reading.SenBackCommand.Enabled()) w_.lessons.SenBackCommand_Click();
    // The typing box gets the focus back whether or not the step was taken, so the learner can
    // type on after a click on a disabled step too.
    if (WriteText.CanFocus()) WriteText.SetFocus();
  };
  // Elements 0 and 1 act here and then still reach SentenceButton, where their index matches
  // nothing. Element 3 is kept out of that call because its lesson end needs the check on
  // SenBegainCommand, which SentenceButton does not make for an end button.
  WriteModeCommand.on().Click = [this](int i) {
    if (i == 0) w_.repeat.SenPlayCommand_Click();
    if (i == 1) {
      w_.PenCaretPos = 0;
      WriteText.setText(u"");
      w_.screens.P7(31).setVisible(false);
    }
    if (i == 3) {
      // The lesson end only while sentence study's own button would act.
      if (w_.reading.SenBegainCommand.Enabled()) w_.lessons.SenBegainCommand_Click();
      // The typed text goes even when the lesson end was not allowed to act.
      WriteText.setText(u"");
    } else {
      // Only the last argument can match: a click on element 2 calls SetFristCue, while -1 equals
      // no element's index and so switches the other three actions off.
      SentenceButton(i, -1, -1, -1, 2);
    }
    if (WriteText.CanFocus()) WriteText.SetFocus();
  };
  BackHelpLabel.setAutoSize(true);
  // Where every screen's tip line starts, after its tip icon: the line and
  // its "更多" then end clear of a test's progress box at the
  // window's right edge.
  BackHelpLabel.Move(420, 120, 0, 0);
  // An element of the window's Label1, like the other screens' "更多": the
  // array's click handler shows its key list.
  BackMoreKeysLabel.setContainer(BackModePicture);
  BackMoreKeysLabel.setAutoSize(true);
  BackMoreKeysLabel.setCaption(u"更多");
  BackMoreKeysLabel.setMousePointer(lesson::kCustomPointer);
  BackMoreKeysLabel.setVisible(true);
  // Pairs of element number and milliseconds. Elements 1, 6, 8, 11 and 12 have a case in
  // DeferredAction as well but get no interval in this list. An element added here needs its case
  // there, or its tick does nothing but stop it.
  for (auto [i, ms] : {std::pair{2, 100}, {3, 300}, {4, 1000}, {5, 2000}, {7, 1500}, {9, 300}, {10, 250},
                      {15, 30}, {16, 30}, {17, 300}, {18, 300}, {kAudioOnlyHide, 1000}}) {
    mk::El(Timer25, i).setInterval(ms);
    // No action may be pending at the start; an element runs only once some code enables it.
    Timer25[i].setEnabled(false);
  }
  WireWriteBar();
  WireReveals();
  WireEvents();
  WireReverse();
  WireResults();
  WireHoldTimers();
  DesignScreenBoxes();
  Timer25.on().Timer = [this](int i) { DeferredAction(i); };
}

// Handles a tick of Timer25, with i as the element number. The element is stopped before its
// action runs, not after, so an action may enable the same element again and that request
// survives. An index without a case is merely stopped.
void Dictation::DeferredAction(int i) {
  // Only the repeating steps of free spelling's fill and delete keep going.
  if (i != 15 && i != 16) Timer25[i].setEnabled(false);
  {
    switch (i) {
      case 4:
        w_.screens.FirstSenNotice().setVisible(false);
        w_.screens.P7(19).setVisible(false);
        w_.screens.P7(28).setVisible(false);
        break;
      case 5:
        // The callback may be unset, and calling an empty one would fail.
        if (w_.SetPlayerFormPos) w_.SetPlayerFormPos();
        break;
      case 6:  // WordSoundTimer: the word asked for by ReadWord
        w_.engine.WordSoundOpen();
        break;
      case 7:
        w_.screens.LastSenTip().setVisible(false);
        w_.screens.VideoLessonEndTip().setVisible(false);
        break;
      case 9:  // WriteWordPrepTimer: the blank's word ready for the hints and the look-up
        // The mode is asked again at the tick, because the learner may have left this screen
        // during the 300 ms since the timer was started.
        if (w_.ModeIndex == screen::kWordOrder) {
          w_.CueWordIndex = w_.WriteWordIndex;
          // The order matters: the index is set before GetSenWord runs, and SenWordText is copied
          // only after it, so that the look-up word belongs to the current blank.
          w_.SenWordIndex = w_.CueWordIndex;
          w_.lessons.GetSenWord();
          w_.LookupWord = w_.SenWordText;
        }
        break;
      case kAudioOnlyHide:
        // Table rows count from 1 and the array from 0, so row 20 is read at index 19. All three
        // conditions must hold: in that course lesson 296 keeps its windows and 297 loses them,
        // unless Option3 is chosen.
        if (w_.CurrentBook == lesson::BuiltInBooks()[static_cast<size_t>(kAudioOnlyRow - 1)].name &&
            w_.CurrentLesson >= kAudioOnlyFirstLesson && !w_.engineChoice.Option3.Value()) {
          w_.VoiceForm.Hide();
          w_.VideoForm.Hide();
        }
        break;
      case 8:
        NextSentenceTimer();
        break;
      case 2:  // BackResetTimer: the new sentence back to its start
        // The sentence is blanked and the input emptied before FindNextBack, so the search starts
        // from the fresh state and not from what the previous sentence left behind.
        w_.LastBackCueWord.clear();
        BlankBackSentence();
        w_.screens.P7(2).setVisible(false);
        w_.screens.P7(6).setVisible(false);
        BackText.setText(u"");
        FindNextBack();
        break;
      case 3:  // BackPeekTimer: every hidden word shows
        // Words are numbered from 1, and the walk ends at the first label that does not exist,
        // even if SenWordCount is larger. Words already showing keep their colour.
        for (int k = 1; k <= w_.SenWordCount && BackLabel.Exists(k); ++k)
          if (IsBackHidden(k)) BackLabel[k].setForeColor(platform::ui::kBlack);
        break;
      case 10:  // AutoReadWordTimer
        w_.repeat.ReadWord();
        break;
      case 15:
        WriteNextText();
        break;
      case 16:
        WriteBackText();
        break;
      // Elements 17 and 18 are the pause before the repeat. With the intervals set in the
      // constructor, enabling 17 brings the first WriteNextText after about 300 + 30 = 330 ms, and
      // then one about every 30 ms until element 15 is disabled by other code.
      case 17:
        Timer25[15].setEnabled(true);
        break;
      case 18:
        Timer25[16].setEnabled(true);
        break;
      case 1:
        w_.drills.RecallShowAllTimer_Timer();
        break;
      case 11:
        w_.drills.RecordWordRepeatTimer_Timer();
        break;
      case 12:
        w_.drills.RecordSenRepeatTimer_Timer();
        break;
      default:
        break;
    }
  }
}

// Attaches the handlers of the two writing panels and finishes the sentence bar, whose last two
// steps depend on the buttons having been placed first.
void Dictation::WireEvents() {
  auto& sc = w_.screens;
  // The first-use boxes and the banners measure their texts.
  for (int i : {72, 82, 92}) sc.L1(i).setAutoSize(true);
  if (sc.L1(60).Caption().empty()) sc.L1(60).setCaption(u"A");
  sc.L1(59).setAutoSize(true);
  sc.L1(60).setAutoSize(true);
  WriteWordText.on().Change = [this](int) { WriteWordText_Change(); };
  WriteWordText.on().KeyPress = [this](int, int&) { WriteWordText_KeyPress(); };
  WriteWordText.on().MouseUp = [this](int, int button, int, double, double) { WriteWordText_MouseUp(button); };
  WriteWordLabel.on().MouseUp = [this](int i, int button, int, double, double) { WriteWordLabel_MouseUp(i, button); };
  WriteWordModePicture.on().Click = [this](int) { WriteWordModePicture_Click(); };
  WriteWordModePicture.on().MouseDown = [this](int, int button, int, double, double) {
    WriteWordModePicture_MouseDown(button);
  };
  WriteWordModePicture.on().MouseMove = [this](int, int, int, double, double) { WriteWordModePicture_MouseMove(); };
  WriteWordLabel.on().MouseMove = [this](int, int, int, double, double) { HideLastSenTipOnMove(); };
  WriteWordChineseLabel.on().Click = [this](int) { WriteWordChineseLabel_Click(); };
  WriteText.on().MouseDown = [this](int, int button, int, double, double) { WriteText_MouseDown(button); };
  WriteText.on().KeyPress = [this](int, int& key) { WriteText_KeyPress(key); };
  // Elements 2 and 3 were prepared in the constructor before this call; with these four, all six
  // that the placing loop below moves are ready.
  mk::Design(WriteModeCommand, {0, 1, 4, 5});
  WriteModeCommand[0].setCaption(u"朗读");
  WriteModeCommand[1].setCaption(u"重置");
  WriteModeCommand[4].setCaption(u"删除");
  WriteModeCommand[5].setCaption(u"填写");
  // The bar keeps its design places in both layouts: 上一句, 下一句, 朗读,
  // 删除, 填写, 重置. The stand-ins lie over the buttons they stand in for.
  for (auto [i, left, width] : {std::tuple{0, 2445, 1170}, {1, 6030, 1170}, {2, 15, 1200}, {3, 1230, 1200},
                                {4, 3630, 1200}, {5, 4845, 1170}})
    WriteModeCommand[i].Move(left, 30, width, 375);
  WriteSenBackCommand.Move(15, 30, 1200, 375);
  WriteSenNextCommand.Move(1230, 30, 1200, 375);
  WriteModeCommand[2].ZOrder(0);
  WriteModeCommand[3].ZOrder(0);
}

// Turns a click on element i of a button bar into a sentence step. The caller says which index
// means next, back, lesson end and first cue, and passes -1 for an action its bar lacks. Next and
// back are dropped while sentence study's own button is disabled; the end is not checked, so a
// caller that needs the check makes it beforehand. The tests are independent, so one index given
// twice would run both actions.
void Dictation::SentenceButton(int i, int next, int back, int end, int first) {
  lesson::Lessons& ls = w_.lessons;
  if (i == next && w_.reading.SenNextCommand.Enabled()) ls.SenNextCommand_Click();
  if (i == back && w_.reading.SenBackCommand.Enabled()) ls.SenBackCommand_Click();
  if (i == end) ls.SenBegainCommand_Click();
  if (i == first) ls.SetFristCue(WriteModeCommand[first]);
}

// Shows the current sentence with its letters masked, in the label and in RichTextBox2. The label
// serves as the measure: its text and font have to be set before its size is read, or the box
// would get the size of the previous sentence. The box is made 60 units wider, scaled by DpiRatio.
// CurrentSenIndex must name an existing sentence label.
void Dictation::SetWriteSenEnglishLabel() {
  const Str masked = MaskedLetters(w_.drills.EnglishTextLabel[w_.CurrentSenIndex].Caption());
  WriteSenEnglishLabel.setCaption(masked);
  RichTextBox2.setFontName(u"Times New Roman");
  RichTextBox2.setText(masked);
  WriteSenEnglishLabel.setFontName(u"Times New Roman");
  RichTextBox2.setHeight(WriteSenEnglishLabel.Height());
  RichTextBox2.setWidth(WriteSenEnglishLabel.Width() + 60 * w_.DpiRatio);
}

// Lets other code start the delayed hiding without knowing the element number; the course and
// lesson are checked at the tick, not when it is started.
platform::ui::Timer& Dictation::AudioOnlyHideTimer() { return mk::El(Timer25, kAudioOnlyHide); }

// Chooses the prompts by BackSpecified, then sets the "更多" label behind the help line. The help
// label sizes itself, so its width is right only after the new caption: with DpiRatio 1, left 420
// and a width of 3000, "更多" starts at 3450.
void Dictation::BackCaption() {
  if (w_.BackSpecified) {
    BackInputLabel.setCaption(u"在此输入指定的单词：");
    BackHelpLabel.setCaption(u"请输入指定的单词，F6提示，F9复读");
  } else {
    BackInputLabel.setCaption(u"在此输入听到的单词：");
    BackHelpLabel.setCaption(u"请输入听到的单词，无需按句子顺序，F6提示，F9复读");
  }
  BackMoreKeysLabel.setLeft(BackHelpLabel.Left() + BackHelpLabel.Width() + 30 * w_.DpiRatio);
}

// Places the three first-use tips by the counts as they are now, so it has to run again after a
// count changes. A tip no longer wanted is parked above the top edge at -880, scaled, and its
// Visible is left alone. With StartCount 4 the banner still shows at 29 right answers and is
// parked at 30; from StartCount 5 on all three are parked.
void Dictation::SetUseNum() {
  const double d = w_.DpiRatio;
  const double top = w_.screens.P7(5).Top();
  // The first-use tips show while the learner is new; a parked tip may be
  // made visible and is still not seen.
  const bool newcomer = w_.StartCount < 5;
  WriteWordDoneBanner.setTop(WriteRightCount < 30 && newcomer ? top : -880 * d);
  WriteWrongTip.setTop(WriteWrongCount < 10 && newcomer ? top : -880 * d);
  w_.screens.P7(33).setTop(newcomer ? top : -880 * d);  // WordClickHintTip
}

// Lines up the progress box from left to right and then against the window's right edge, so it
// must run again when the count label or the window changes width. With DpiRatio 1, a label at 990
// of width 450 puts the image at 1590 and the bar at 1620.
void Dictation::SetProgressPos() {
  const double d = w_.DpiRatio;
  const Label& label = w_.screens.L1(27);
  ProgressImage.setLeft(label.Left() + label.Width() + 150 * d);
  ProgressPicture.setLeft(label.Left() + label.Width() + 180 * d);
  PictureBox& box = w_.screens.P7(27);
  // The width is taken from the bar's new place, so it comes after the moves above and before the
  // box's left, which needs it. Continuing with a bar 1080 wide: 1620 + 1080 + 390 = 3090, and the
  // box starts 3180 short of the window's width.
  box.setWidth(ProgressPicture.Left() + ProgressPicture.Width() + 390 * d);
  box.setLeft(w_.Form1.Width() - box.Width() - 90 * d);
}

}  // namespace dictation
