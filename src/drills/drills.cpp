/*
 * Binds the controls of five drill screens (masking, word-sentence link, recall, cloze and
 * ordering) to reference members, then gives them their starting geometry, captions and handlers.
 * Controls come from Form1, Form2 and the shared elements of w.screens, so the window must have
 * these ready before a Drills is built. The constructor runs in three stages: binding, then
 * settings on single controls and on element 0 of the arrays, then the Make and Connect steps that
 * wire each drill. After that, control passes through the handlers, which call back into this
 * object or into the window's lessons and engine.
 */
#include "drills/drills.h"

#include <algorithm>

#include "app/main_window.h"
#include "layout/layout.h"
#include "lesson/controls_make.h"
#include "lesson/word_labels.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"
#include "playback/find.h"

namespace drills {

namespace mk = lesson::make;
namespace find = playback::find;

// Members are initialised in the order the class declares them, whatever order this list has. A
// parent such as TextModePicture must therefore stay declared before the controls that take its
// address, or they would be given an unbound reference. w_ is declared last, so the initialisers
// use the parameter w instead.
Drills::Drills(app::MainWindow& w)
    : TextModePicture(mk::One<PictureBox>(w.Form1, u"TextModePicture", nullptr, false)),
      TextPicture(mk::One<PictureBox>(w.Form1, u"TextPicture", &TextModePicture)),
      MainPicture(mk::One<PictureBox>(w.Form1, u"MainPicture", &TextPicture)),
      EnglishTextLabel(mk::Array<Label>(w.Form1, u"EnglishTextLabel", &MainPicture)),
      Text2(mk::Array<TextBox>(w.Form1, u"Text2", &MainPicture)),
      ChineseTextLabel(mk::Array<Label>(w.Form1, u"ChineseTextLabel", &MainPicture)),
      ChinesePointLabel(mk::Array<Label>(w.Form1, u"ChinesePointLabel", &MainPicture)),
      SenLine(mk::Array<Line>(w.Form1, u"SenLine", &MainPicture)),
      HornImage(mk::Array<Image>(w.Form1, u"HornImage", &MainPicture)),
      MoveImage(mk::One<Image>(w.Form1, u"MoveImage")),
      Combo1(mk::One<platform::ui::ComboBox>(w.Form1, u"Combo1", &TextPicture)),
      ResetCommand(mk::One<Button>(w.Form1, u"ResetCommand", nullptr, false)),
      VoiceModePicture(mk::One<PictureBox>(w.Form1, u"VoiceModePicture", nullptr, false)),
      RecordWordLabel(mk::Array<Label>(w.Form1, u"RecordWordLabel", &VoiceModePicture)),
      VoiceEnglishTextLabel(mk::One<Label>(w.Form1, u"VoiceEnglishTextLabel", &VoiceModePicture, false)),
      VoiceChineseTextLabel(mk::One<Label>(w.Form1, u"VoiceChineseTextLabel", &VoiceModePicture)),
      VoiceModeCommand(mk::Array<Button>(w.Form1, u"VoiceModeCommand", &VoiceModePicture)),
      Text1(mk::Array<TextBox>(w.Form1, u"Text1")),
      RecordCountLabel(mk::One<Label>(w.Form1, u"RecordCountLabel", &VoiceModePicture)),
      ClickWordModePicture(mk::One<PictureBox>(w.Form1, u"ClickWordModePicture", nullptr, false)),
      ClickWordLabel(mk::Array<Label>(w.Form1, u"ClickWordLabel", &ClickWordModePicture)),
      ClickWordLine(mk::Array<Line>(w.Form1, u"ClickWordLine", &ClickWordModePicture)),
      ClickWordChineseLabel(mk::One<Label>(w.Form1, u"ClickWordChineseLabel", &ClickWordModePicture)),
      WordBackCommand(mk::One<Button>(w.Form1, u"WordBackCommand", &ClickWordModePicture)),
      WordNextCommand(mk::One<Button>(w.Form1, u"WordNextCommand", &ClickWordModePicture)),
      WordBegainCommand(mk::One<Button>(w.Form1, u"WordBegainCommand", &ClickWordModePicture, false)),
      WordRestCommand(mk::One<Button>(w.Form1, u"WordRestCommand", &ClickWordModePicture)),
      ClickWordModeCommand(mk::Array<Button>(w.Form1, u"ClickWordModeCommand", &ClickWordModePicture)),
      CurrentWordModePicture(mk::One<PictureBox>(w.Form1, u"CurrentWordModePicture", nullptr, false)),
      CurrentWordSenLabel(mk::Array<Label>(w.Form1, u"CurrentWordSenLabel", &CurrentWordModePicture)),
      CurrentWordSenLine(mk::Array<Line>(w.Form1, u"CurrentWordSenLine", &CurrentWordModePicture)),
      CurrentWordWriteText(mk::One<TextBox>(w.Form1, u"CurrentWordWriteText", &CurrentWordModePicture)),
      Command7(mk::Array<Button>(w.Form1, u"Command7", &CurrentWordModePicture)),
      Command1(mk::One<Button>(w.Form1, u"Command1", &CurrentWordModePicture)),
      Command5(mk::One<Button>(w.Form1, u"Command5", &CurrentWordModePicture)),
      Command6(mk::One<Button>(w.Form1, u"Command6", &CurrentWordModePicture)),
      Command8(mk::One<Button>(w.Form1, u"Command8", &CurrentWordModePicture)),
      Command9(mk::One<Button>(w.Form1, u"Command9", &CurrentWordModePicture)),
      ClozeCountLabel(mk::One<Label>(w.Form1, u"ClozeCountLabel", &CurrentWordModePicture)),
      CurrentWordIndex(mk::One<Label>(w.Form1, u"CurrentWordIndex", nullptr, false)),
      ClozeWordDoneBanner(w.screens.P7(0)),
      ClozeBannerText(w.screens.L1(46)),
      TypedTextProbe(w.screens.L1(59)),
      MinWidthProbe(w.screens.L1(60)),
      Timer11(mk::One<platform::ui::Timer>(w.Form1, u"Timer11")),
      Timer19(mk::One<platform::ui::Timer>(w.Form1, u"Timer19")),
      OrderModePicture(mk::One<PictureBox>(w.Form1, u"OrderModePicture", nullptr, false)),
      OrderLabel(mk::Array<Label>(w.Form1, u"OrderLabel", &OrderModePicture)),
      OrderLine(mk::Array<Line>(w.Form1, u"OrderLine", &OrderModePicture)),
      ShowClickLabel(mk::Array<Label>(w.Form1, u"ShowClickLabel", &OrderModePicture)),
      OrderModeCommand(mk::Array<Button>(w.Form1, u"OrderModeCommand", &OrderModePicture)),
      ClickSetChinese(w.Form2.addMenu(u"ClickSetChinese")),
      CurrentWordModeSet(find::Menu(w.Form2, u"CurrentWordModeSet", u"单词填空设置")),
      SetTheWord(find::Menu(w.Form2, u"SetTheWord", u"使用说明", &CurrentWordModeSet)),
      GetChinese(w.Form2.addMenu(u"GetChinese")),
      OrderSetChinese(w.Form2.addMenu(u"OrderSetChinese")),
      WordCueMenu(find::Menu(w.Form2, u"WordCueMenu", u"填空提示")),
      WordCueMenuSet(w.Form2.addMenuArray(u"WordCueMenuSet", &WordCueMenu)),
      RecordCurrentWordLabel(w.screens.L1(142)),
      RecordPronLabel(w.screens.L1(143)),
      RecordMeaningLabel(w.screens.L1(144)),
      WordKindLabel(w.screens.L1(150)),
      RecordChineseMask(w.screens.L1(151)),
      CopyBannerText(w.screens.L1(148)),
      BackTypedProbe(w.screens.L1(67)),
      CopyWordBox(w.screens.P7(11)),
      CopyWordDoneBanner(w.screens.P7(10)),
      CopyTextUnderlay(w.screens.P7(46)),
      RecordSpeakerIcon(mk::El(w.screens.IconImage, 33)),
      RecordHelpIcon(mk::El(w.screens.IconImage, 2)),
      CopyEditIcon(mk::El(w.screens.IconImage, 32)),
      RecallChineseMask(w.screens.L1(122)),
      TextModeHintLabel(w.screens.L1(8)),
      OptionCommand(mk::One<Button>(w.Form1, u"OptionCommand", &TextModePicture)),
      w_(w) {
  for (PictureBox* p : {&TextModePicture, &VoiceModePicture, &ClickWordModePicture, &CurrentWordModePicture,
                        &OrderModePicture})
    layout::PlaceScreenPanel(*p);
  // The viewport starts at 0, 0 because its position is relative to the panel that holds it, and
  // it takes the full panel size.
  TextPicture.Move(0, 0, layout::kScreenPanel.width, layout::kScreenPanel.height);
  // The content is 300 narrower than the viewport, which leaves a strip at the right for the
  // scroll thumb: MoveImage is 240 wide, so 60 remain.
  MainPicture.Move(0, 0, layout::kScreenPanel.width - 300, layout::kScreenPanel.height);
  // The key sink lies outside the view: it takes the focus without being seen.
  Combo1.Move(-3000, 0, 1200, 300);
  ResetCommand.setCaption(u"重置");
  ResetCommand.on().Click = [this](int) { ResetTextMode(); };
  // Element 0 serves as the pattern for the sentence rows. Its width of 0 is only a start, since
  // AutoSize fits the label to its caption.
  EnglishTextLabel[0].Move(600, 0, 0, 360);
  EnglishTextLabel[0].setAutoSize(true);
  EnglishTextLabel[0].setFontSize(15);
  // The box shares the English label's left edge and height, but has no AutoSize here, so it stays
  // 0 wide until a width is set.
  Text2[0].Move(600, 0, 0, 360);
  Text2[0].setBorderStyle(0);
  ChineseTextLabel[0].Move(600, 0, 0, 300);
  ChineseTextLabel[0].setAutoSize(true);
  ChineseTextLabel[0].setFontSize(12);
  ChinesePointLabel[0].Move(600, 0, 0, 300);
  // The speaker spans 150 to 450, which keeps it 150 clear of the row texts that begin at 600.
  HornImage[0].Move(150, 0, 300, 300);
  // The rows' speakers, loaded as copies of element 0, take its picture.
  HornImage[0].setPicture(u"\\Bitmap\\Read_0.bmp");
  // Only the thumb's size is fixed here; its place follows from how far the content is scrolled,
  // which is PlaceTextThumb's work.
  MoveImage.setWidth(240);
  MoveImage.setHeight(555);
  Label& rec = RecordWordLabel[0];
  rec.setAutoSize(true);
  rec.setFontSize(14);
  rec.setBackStyle(platform::ui::BackStyle::Transparent);
  // With AutoSize on, the caption decides the size, so one letter gives element 0 a real width and
  // line height at font size 14.
  rec.setCaption(u"A");
  mk::At(rec, 195, 2090);
  ShowClickLabel[0].setAutoSize(true);
  ShowClickLabel[0].setBackColor(platform::ui::kWhite);
  mk::At(ShowClickLabel[0], 135, 0);
  // Opaque labels paint their own BackColor, so a word in these three rows can be given a
  // background. The link's words, set transparent above, let the panel show through.
  for (auto* a : {&ClickWordLabel, &CurrentWordSenLabel, &OrderLabel}) {
    (*a)[0].setAutoSize(true);
    (*a)[0].setBackStyle(platform::ui::BackStyle::Opaque);
  }
  // The indices have a gap, so address these buttons by index and not by position. ShowCounter
  // enables element 1 when the rank is above 1 and element 2 when the rank differs from the count:
  // at 3 / 7 both act, at 1 / 7 only element 2, at 7 / 7 only element 1.
  mk::Design(VoiceModeCommand, {0, 1, 2, 5});
  VoiceModeCommand[0].setCaption(u"下一课");
  VoiceModeCommand[5].setCaption(u"上一词");
  mk::Design(Text1, {0, 1, 2, 3});
  mk::Design(ClickWordModeCommand, {1});
  ClickWordModeCommand[1].setCaption(u"上一句");
  // GetWord enables element 2 only while the answer box holds text. SetCurrentNext shows 3 and 4
  // in place of Command5 when no key word lies behind, and indexes them directly, so they must
  // exist before it first runs.
  mk::Design(Command7, {2, 3, 4});
  mk::Design(OrderModeCommand, {0, 1, 2, 3, 4, 5});
  OrderModeCommand[0].setCaption(u"下一课");
  OrderModeCommand[1].setCaption(u"上一句");
  OrderModeCommand[2].setCaption(u"下一句");
  OrderModeCommand[3].setCaption(u"朗读");
  OrderModeCommand[4].setCaption(u"重置");
  OrderModeCommand[5].setCaption(u"上一句");
  WordBackCommand.setCaption(u"上一句");
  WordNextCommand.setCaption(u"下一句");
  WordBegainCommand.setCaption(u"下一课");
  VoiceEnglishTextLabel.setAutoSize(true);
  VoiceChineseTextLabel.setAutoSize(true);
  // The same 195 that is given to the link's RecordWordLabel(0), to keep the Chinese line and the
  // word row on one margin.
  VoiceChineseTextLabel.setLeft(195);
  ClickWordChineseLabel.setLeft(135);
  // The caption itself stores the rank. 0 stands for no key word yet, and WordFrist writes it
  // again before it walks to the first one.
  CurrentWordIndex.setCaption(u"0");
  // The screens' sentence buttons act through sentence study's, and only
  // while its own button would.
  lesson::Lessons& ls = w.lessons;
  // Capturing ls by reference refers to the window's Lessons object and not to the local name, so
  // these handlers still work once the constructor has returned. That object has to outlive the
  // buttons' use.
  WordNextCommand.on().Click = [&ls](int) { ls.SenNextCommand_Click(); };
  WordBackCommand.on().Click = [&ls](int) { ls.SenBackCommand_Click(); };
  WordBegainCommand.on().Click = [&ls](int) { ls.SenBegainCommand_Click(); };
  Timer11.setInterval(1000);
  Timer11.setEnabled(false);
  // The tick switches the timer off before it pauses the media, so enabling the timer once gives a
  // single pause about a second later.
  Timer11.on().Timer = [this](int) {
    Timer11.setEnabled(false);
    w_.engine.VoicePause();
  };
  Timer19.setInterval(50);
  Timer19.setEnabled(false);
  // Cueing the player belongs to the video screen's code; until then the
  // tick only switches itself off.
  Timer19.on().Timer = [this](int) { Timer19.setEnabled(false); };
  // From here on the steps are member functions that may use w_, which is bound by now. The cloze
  // and link controls are made before the steps that connect them.
  MakeClozeControls();
  // Command1 and Command5 search the whole-text labels forwards or backwards from AllWordIndex for
  // the key colour, and leave the word as it is when they find none. The right-button menu of
  // Command8 is looked up at the press, so it need not exist yet.
  ConnectKeyWordButtons();
  ConnectCloze();
  ConnectClozeMenus();
  ConnectOrdering();
  MakeLinkControls();
  ConnectLink();
  ConnectRecall();
  // ConnectShared is not part of this sequence, because it depends on menus and layout that are
  // set up separately. It has to be called once those exist.
  ConnectMasking();
}

}  // namespace drills
