// The screens' controls around the sentence, brought into line with each new
// sentence: buttons at the lesson's first and last sentence, masks, banners,
// tips and the per-sentence resets of every screen.
#include "app/main_window.h"
#include "lesson/sentence_layout.h"
#include "platform/runtime/numbers.h"

namespace lesson {

namespace screen = app::screen;

using platform::ui::Button;
using platform::ui::Label;
using platform::rt::IDiv;

void Lessons::SentenceControls() {
  auto& rd = w_.reading;
  auto& dr = w_.drills;
  auto& dc = w_.dictation;
  auto& vd = w_.video;
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;
  const bool backup = w_.engine.BackupEngine();

  // The video screen's subtitle panel and the panels above it.
  if (w_.VideoChineseCheck == 0) {
    vd.Picture3.setHeight(60 * d);
    vd.VideoChineseLabel.setVisible(false);
  } else {
    vd.Picture3.setHeight(vd.VideoChineseLabel.Top() + vd.VideoChineseLabel.Height() + 90 * d);
    vd.VideoChineseLabel.setVisible(true);
  }
  const double h = vd.VideoModePicture.Height(), b = 880 * d;
  vd.Picture2.setTop(h - b - vd.Picture2.Height() - vd.Picture3.Height());
  vd.Picture3.setTop(vd.Picture2.Top() + vd.Picture2.Height());
  // Under large subtitles the picture's share can come out negative: the
  // picture then keeps the height it had.
  if (const double ph = h - b - vd.Picture2.Height() - vd.Picture8.Top() - vd.Picture3.Height(); ph >= 0)
    vd.Picture8.setHeight(ph);
  vd.Picture9.setTop(static_cast<double>(IDiv(vd.Picture8.Height(), 2) - IDiv(vd.Picture9.Height(), 2)) + 60 * d);

  // The previous and next buttons, and their mirrors.
  const int count = static_cast<int>(platform::rt::Val(SenCountLabel.Caption()));
  const bool notFirst = w_.CurrentSenIndex > 1;
  const bool notLast = w_.CurrentSenIndex != count;
  for (Button* btn : {&rd.SenBackCommand, &dc.WriteSenBackCommand, &dr.WordBackCommand, &dc.WriteCommand[1]})
    btn->setEnabled(notFirst);
  for (Button* btn : {&rd.SenNextCommand, &dc.WriteSenNextCommand, &dr.WordNextCommand, &dc.WriteCommand[2]})
    btn->setEnabled(notLast);
  rd.UserVoiceCommand.setEnabled(false);
  const bool back = rd.SenBackCommand.Enabled();
  const bool next = rd.SenNextCommand.Enabled();
  vd.VideoBackCommand.setEnabled(back);
  dr.OrderModeCommand[1].setEnabled(back);
  dc.BackModeCommand[1].setEnabled(back);
  rd.MiniBack.setEnabled(back);
  dr.OrderModeCommand[2].setEnabled(next);
  dc.BackModeCommand[2].setEnabled(next);

  // The lesson-end buttons of reverse dictation and word-order dictation.
  const bool last = !dc.BackModeCommand[2].Enabled();
  dc.BackModeCommand[0].setVisible(last);
  dc.WriteCommand[0].setVisible(last);
  rd.MiniNext.setCaption(!last ? u"下一句" : (w_.MiniNextLesson == 0 ? u"首句" : u"下一课"));

  dc.WriteCommand[5].setEnabled(true);
  dc.WriteCommand[6].setEnabled(false);
  Label& counter = sc.L1(9);
  const double counterLeft = rd.SenModePicture.Width() - counter.Width() - 270 * d;
  for (int i : {9, 83, 43, 10}) sc.L1(i).setLeft(counterLeft);

  // The player window follows the picture's area.
  if (!backup) {
    w_.VoiceForm.Move(w_.Form1.Left() + vd.VideoModePicture.Left() + 75 * d, w_.Form1.Top() + 1385 * d,
                      vd.Picture8.Width(), vd.Picture8.Height());
  }

  const Label& probe3 = sc.L1(57);
  dc.EnglishCheckImage.setTop(probe3.Height() / 2 - dc.EnglishCheckImage.Height() / 2 + 640 * d);
  sc.L1(3).setTop(dc.EnglishCheckImage.Top());

  // Ordering and reverse dictation start afresh.
  w_.OrderIndex = 0;
  dr.NextOrderSlot();
  w_.OrderWrongCount = 0;
  w_.BackWordIndex = 0;
  dc.FindNextBack();
  sc.P7(1).setVisible(false);
  for (int k = 1; k <= w_.LetterWordCount && dr.ShowClickLabel.Exists(k); ++k)
    dr.ShowClickLabel[k].setBackColor(platform::ui::kWhite);
  w_.OrderHoverIndex = 0;
  // Reverse dictation's banners go after its first blank is sought: a
  // sentence without words is finished (and scored) at once, and its banner
  // is hidden again.
  sc.P7(2).setVisible(false);
  sc.P7(6).setVisible(false);
  dc.BackText.setText(u"");

  dc.SetWritePicture();
  rd.SetMiniMode();
  rd.MiniPause.setCaption(u"暂停");
  rd.ABReadCommand.setCaption(u"A-B");
  w_.ABState = 0;
  sc.P7(39).setVisible(false);

  // Deferred actions.
  if (w_.ModeIndex == screen::kWordLink || w_.ModeIndex == screen::kCloze) dr.Timer19.setEnabled(true);
  if (w_.ModeIndex == screen::kWordOrder && w_.AutoCueMode == 0) dc.Timer25[9].setEnabled(true);

  sc.P7(33).setVisible(false);
  dc.WriteCommand[4].setVisible(w_.WriteTestMode != 0 ? true : !dc.WriteCommand[5].Enabled());
  dr.SetCurrentNext();
  for (Button* btn : {&rd.SenBegainCommand, &dc.WriteModeCommand[3], &dr.OrderModeCommand[0], &dr.WordBegainCommand})
    btn->setVisible(!next);
  rd.RecordCommand.setVisible(true);
  rd.RecordStopCommand.setVisible(false);

  sc.P7(31).setTop(dc.WriteText.Top() + dc.WriteSenEnglishLabel.Height() + 140 * d);
  for (Button* btn : {&dc.WriteCommand[1], &dc.WriteSenBackCommand, &dc.BackModeCommand[1], &dr.OrderModeCommand[1],
                      &dr.WordBackCommand, &rd.SenBackCommand})
    btn->setVisible(back);
  for (Button* btn : {&dc.WriteCommand[9], &dc.WriteModeCommand[2], &dc.BackModeCommand[6], &dr.OrderModeCommand[5],
                      &dr.ClickWordModeCommand[1], &rd.Command2, &dr.VoiceModeCommand[5]})
    btn->setVisible(!back);

  for (int i : {19, 29, 28, 26, 43, 17, 15}) sc.P7(i).setVisible(false);

  // A size that a large font makes negative keeps the old one.
  if (const double tw = w_.WriteTextMaxWidth - 60 * d; tw >= 0) dc.WriteText.setWidth(tw);
  if (const double th = dc.WriteModePicture.Height() - dc.WriteText.Top() - 780 * d; th >= 0) dc.WriteText.setHeight(th);
  w_.LastCueIndex.clear();
  sc.P7(31).setVisible(false);
  dc.WriteText.setText(u"");

  // The key-sentence marker follows the whole text's colouring.
  const int first = w_.SenWordOffset + 1;
  sc.KeySenMarker().setVisible(rd.AllWordTextLabel.Exists(first) &&
                               rd.AllWordTextLabel[first].backStyle() == platform::ui::BackStyle::Opaque);

  // The timing editor shows seconds with either engine.
  const double s1 = backup ? w_.S1 / 1000 : w_.S1;
  const double s2 = backup ? w_.S2 / 1000 : w_.S2;
  dr.Text1[0].setText(platform::rt::CStr(s1));
  dr.Text1[1].setText(platform::rt::CStr(s2));
  w_.OldStartText = platform::rt::CStr(s1);
  w_.OldEndText = platform::rt::CStr(s2);

  // The Chinese texts and the mask.
  const Str& chinese = rd.SenChineseLabel.Caption();
  for (int i : {116, 118, 120}) sc.L1(i).setCaption(chinese);
  const Str mask = ChineseMask(chinese);
  for (int i : {114, 115, 117, 119, 121, 151, 122}) sc.L1(i).setCaption(mask);
  w_.layout.SetChineseLabel();

  sc.P7(3).setTop(sc.L1(116).Top() + sc.L1(116).Height() + 45 * d);

  // Each screen's Chinese shown or masked by its own setting.
  auto pair = [](platform::ui::Menu& item, const app::Setting& setting) {
    item.setCaption(setting != 0 ? u"隐藏中文" : u"显示中文");
    return setting != 0;
  };
  bool on = pair(dr.ClickSetChinese, w_.ClickChineseCheck);
  dr.ClickWordChineseLabel.setVisible(on);
  sc.L1(122).setVisible(!on);
  on = pair(dc.SenSetChinese, w_.WordChineseCheck);
  dc.WriteWordChineseLabel.setVisible(on);
  sc.L1(115).setVisible(!on);
  on = pair(rd.SenModeChinese, w_.SenChineseCheck);
  rd.SenChineseLabel.setVisible(on);
  sc.L1(114).setVisible(!on);
  rd.SenNoteText.setVisible(on);
  rd.NoneNotePicture.setVisible(on && rd.SenNoteText.Text().empty());
  on = pair(dc.SetChineseText, w_.WriteChineseCheck);
  if (on) {
    dc.WriteSenChineseLabel.setCaption(chinese);
    dc.WriteSenChineseLabel.setForeColor(platform::ui::kBlack);
  } else {
    dc.WriteSenChineseLabel.setCaption(sc.L1(114).Caption());
    dc.WriteSenChineseLabel.setForeColor(sc.L1(114).ForeColor());
  }
  on = pair(dr.GetChinese, w_.GetChineseCheck);
  sc.L1(118).setVisible(on);
  sc.L1(119).setVisible(!on);
  on = pair(dr.OrderSetChinese, w_.OrderChineseCheck);
  sc.L1(120).setVisible(on);
  sc.L1(121).setVisible(!on);
  on = pair(dc.BackSetChinese, w_.BackChineseCheck);
  sc.L1(116).setVisible(on);
  sc.L1(117).setVisible(!on);

  dr.Text1[2].setVisible(false);
  if (!rd.SenNextCommand.Enabled()) {
    switch (w_.ModeIndex) {
      case screen::kSentenceStudy:
      case screen::kWordOrder:
      case screen::kWordLink:
      case screen::kFreeSpelling:
      case screen::kRecall:
      case screen::kOrdering:
      case screen::kReverse:
        w_.tips.ShowLastSenTip();
        break;
      case screen::kVideo:
        sc.VideoLessonEndTip().setVisible(true);
        dc.Timer25[7].setEnabled(true);
        break;
      default:
        break;
    }
  }

  CommandCaption();
  if (w_.ModeIndex == screen::kFreeSpelling) {
    w_.WrongCharPos = 1;
    w_.LetterIndex = 0;
    w_.PenChecked = false;
    auto& box = dc.RichTextBox2;
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(rd.SenEnglishTextLabel.Caption().size()));
    box.setFontName(w_.WriteEnglishCheck == 1 ? u"Arial" : u"Times New Roman");
    box.setSelColor(platform::ui::kBlack);
    box.setSelUnderline(false);
    box.setSelStart(0);
    box.setSelLength(0);
  }
}

}  // namespace lesson
