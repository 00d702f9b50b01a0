// Showing the current sentence on every screen, visible or not.
#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/lesson_text.h"
#include "layout/wrap.h"
#include "lesson/sentence_layout.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/strings.h"

namespace lesson {

namespace screen = app::screen;

using platform::ui::Label;
using platform::rt::CStr;
using platform::rt::IDiv;

void WrapLabel(Label& label, double limit, const Label& probe, double dpiRatio) {
  layout::WrapLabel(label, limit, probe.Height(), dpiRatio);
}

Str ChineseMask(platform::StrView chinese) {
  Str mask;
  mask.reserve(chinese.size());
  for (char16_t c : chinese)
    mask += (c == u'。' || c == u'，' || c == u'！' || c == u'？') ? c : u'■';
  return mask;
}

bool Lessons::HasSentence() const { return w_.AllSenCount > 0 && BasicLabel.Exists(1); }

void Lessons::ShowSentence() {
  // An empty lesson has no sentence to show.
  if (!HasSentence()) return;
  auto& rd = w_.reading;
  // A note typed for the sentence that is leaving is kept, not overwritten.
  rd.StorePendingNote();
  auto& dr = w_.drills;
  auto& dc = w_.dictation;
  auto& vd = w_.video;
  auto& sc = w_.screens;
  const double d = w_.DpiRatio;

  // A recording of the learner's voice still running would lose its stop
  // button below: it is stopped first.
  if (rd.RecordStopCommand.Visible() && w_.StopUserRecord) w_.StopUserRecord();

  // The index is brought into range before anything reads the record.
  const int count = static_cast<int>(platform::rt::Val(SenCountLabel.Caption()));
  if (w_.CurrentSenIndex < 1 || w_.CurrentSenIndex > count || !BasicLabel.Exists(w_.CurrentSenIndex))
    w_.CurrentSenIndex = 1;
  // The record and the English are held, not copied: a line may be millions
  // of letters long.
  const std::shared_ptr<const Str> heldRecord = BasicLabel[w_.CurrentSenIndex].SharedText();
  const Str& record = *heldRecord;

  // A notebook sentence plays from its source lesson's media. A record
  // without a source tag keeps the media that is open.
  if (IsNotebookCourse(w_.CurrentBook)) {
    if (const auto src = NoteSourceOf(record)) {
      w_.NoteSrcBook = src->book;
      w_.NoteSrcLesson = src->lesson;
      if (w_.NoteSrcBook + w_.NoteSrcLesson != w_.OpenMediaKey) {
        OpenNoteSourceMedia();
        if (w_.SetNoteVideo) w_.SetNoteVideo();
        rd.SetNoteTreeView();
      }
    }
  }

  w_.NavKeyDown = false;
  w_.UserWordIndex = 0;
  dr.Command7[2].setEnabled(!dr.CurrentWordWriteText.Text().empty());

  // The video strip marks the sentences up to the current one.
  for (int i = 1; i <= w_.AllSenCount && vd.Label3.Exists(i); ++i) {
    vd.Label3[i].setBackColor(i <= w_.CurrentSenIndex ? platform::ui::RGB(1, 76, 182) : vd.Label3[0].BackColor());
  }
  w_.LastCueWord.clear();
  w_.LastBackCueWord.clear();

  for (int i = 1; i <= w_.AllSenCount && dr.SenLine.Exists(i); ++i) dr.SenLine[i].setVisible(false);
  if (dr.SenLine.Exists(w_.CurrentSenIndex)) dr.SenLine[w_.CurrentSenIndex].setVisible(true);

  SetFieldPos(record);
  const bool backup = w_.engine.BackupEngine();
  const double start = platform::rt::Val(RecordField(record, 3));
  const double end = platform::rt::Val(RecordField(record, 4));
  w_.S1 = backup ? start * 1000 : start;
  w_.S2 = backup ? end * 1000 : end;
  w_.S3 = RecordField(record, 5);
  w_.S4 = RecordField(record, 6);

  const std::shared_ptr<const Str> heldEnglish = dr.EnglishTextLabel.Exists(w_.CurrentSenIndex)
                                                     ? dr.EnglishTextLabel[w_.CurrentSenIndex].SharedText()
                                                     : std::make_shared<const Str>(EnglishText(record));
  const Str& english = *heldEnglish;
  rd.SenEnglishTextLabel.setCaption(english);
  rd.MiniEnglishTextLabel.setCaption(english);
  rd.Text3.setText(english);
  // Back to one line as wide as the text: a sentence too wide for the
  // screen left the label wrapping at that width, and an AutoSize label
  // that wraps keeps its width and only grows or shrinks in height.
  rd.MiniEnglishTextLabel.setWordWrap(false);
  rd.MiniEnglishTextLabel.setAutoSize(true);

  BuildSenWordLabels();

  const Str chinese = dr.ChineseTextLabel.Exists(w_.CurrentSenIndex) ? dr.ChineseTextLabel[w_.CurrentSenIndex].Caption()
                                                                      : RecordField(record, 2);
  rd.SenChineseLabel.setCaption(chinese);
  rd.MiniChineseTextLabel.setCaption(chinese);
  rd.MiniChineseTextLabel.setWordWrap(false);
  rd.MiniChineseTextLabel.setAutoSize(true);
  dr.VoiceChineseTextLabel.setCaption(chinese);
  sc.L1(69).setCaption(chinese);
  dr.VoiceEnglishTextLabel.setCaption(english);

  if (w_.WriteEnglishCheck == 0) {
    dc.SetWriteSenEnglishLabel();
    dc.SetEnglishText.setCaption(u"显示英文");
  } else {
    dc.WriteSenEnglishLabel.setCaption(english);
    dc.RichTextBox2.setText(english);
    dc.SetEnglishText.setCaption(u"隐藏英文");
  }

  rd.SenNoteText.setText(platform::rt::Trim(w_.S3));
  rd.NoneNotePicture.setVisible(w_.SenChineseCheck == 1 && rd.SenNoteText.Text().empty());
  rd.AllNoteText.setText(rd.SenNoteText.Text());

  dc.WriteWordText.setText(u"");
  w_.hints.WordCuePicture.setVisible(false);
  w_.CueStep = 0;
  w_.hints.SetCueStart();

  w_.SavedSenIndex = w_.CurrentSenIndex;

  if (w_.WriteTestMode == 1) sc.P7(35).setVisible(w_.S4 == u"1");
  if (dc.BackTestSet[1].Checked()) sc.P7(42).setVisible(w_.S4 == u"1");

  // Layout of the sentence labels, in this order: later rows read what the
  // earlier ones set.
  Label& probe = sc.L1(53);
  Label& probe3 = sc.L1(57);
  w_.SenTextMaxWidth = dr.TextPicture.Width() - 800 * d;
  WrapLabel(rd.SenEnglishTextLabel, w_.SenTextMaxWidth, probe3, d);
  dr.VoiceEnglishTextLabel.setFontSize(rd.SenEnglishTextLabel.font().size);
  dr.VoiceEnglishTextLabel.setAutoSize(false);
  dr.VoiceEnglishTextLabel.setWidth(rd.SenEnglishTextLabel.Width());
  dr.VoiceEnglishTextLabel.setHeight(rd.SenEnglishTextLabel.Height());
  w_.WriteTextMaxWidth = dr.TextPicture.Width() - 760 * d;
  Label& writeEnglish = dc.WriteSenEnglishLabel;
  WrapLabel(writeEnglish, w_.WriteTextMaxWidth, probe3, d);
  if (!writeEnglish.AutoSize()) writeEnglish.setWidth(w_.WriteTextMaxWidth + 45 * d);
  dc.FitWriteSenEnglishLabel();
  if (w_.WriteEnglishCheck == 1 && writeEnglish.font().name == u"Times New Roman") {
    writeEnglish.setFontName(u"Arial");
    dc.RichTextBox2.setFontName(u"Arial");
  }
  dc.RichTextBox2.Move(writeEnglish.Left(), writeEnglish.Top(), writeEnglish.Width() + 60 * d, writeEnglish.Height());
  Label& senChinese = rd.SenChineseLabel;
  if (w_.WordLabelIndex > 0) {
    const Label& last = rd.SenWordLabel[w_.WordLabelIndex];
    senChinese.setTop(last.Top() + last.Height() + 135 * d);
  } else {
    senChinese.setTop(rd.SenWordLabel[0].Top());
  }
  sc.P7(5).setTop(senChinese.Top() + senChinese.Height() + 180 * d);
  dc.SetUseNum();
  sc.L1(69).setTop(senChinese.Top());
  WrapLabel(senChinese, w_.SenTextMaxWidth, probe, d);
  Label& voiceChinese = dr.VoiceChineseTextLabel;
  voiceChinese.setFontSize(senChinese.font().size);
  voiceChinese.setAutoSize(false);
  voiceChinese.setWidth(senChinese.Width());
  voiceChinese.setHeight(senChinese.Height());
  rd.SenNoteText.setTop(senChinese.Top() + senChinese.Height() + 185 * d);
  rd.NoneNotePicture.setTop(rd.SenNoteText.Top());
  sc.L1(2).setTop(rd.SenNoteText.Top());
  rd.SenNoteCheckImage.setTop(sc.L1(2).Top());
  if (w_.SenWordCount > 0) {
    const Label& last = dr.RecordWordLabel[w_.SenWordCount];
    voiceChinese.setTop(last.Top() + last.Height() + 90 * d);
  }
  dr.PlaceCopyWordBox();
  Label& writeChinese = dc.WriteSenChineseLabel;
  writeChinese.setTop(writeEnglish.Top() + writeEnglish.Height() + 125 * d);
  // Pushed down by a large font, the note box keeps its height rather than
  // taking a negative one.
  if (const double nh = rd.SenModePicture.Height() - rd.SenNoteText.Top() - 690 * d; nh >= 0)
    rd.SenNoteText.setHeight(nh);
  writeChinese.setAutoSize(false);
  writeChinese.setHeight(senChinese.Height());
  writeChinese.setWidth(senChinese.Width());
  sc.L1(4).setTop(writeChinese.Top());
  dc.ChineseCheckImage.setTop(probe.Height() / 2 - dc.ChineseCheckImage.Height() / 2 + writeChinese.Top() - 15 * d);
  dc.WriteText.setTop(writeChinese.Top() + writeChinese.Height() + 110 * d);
  sc.L1(5).setTop(probe3.Height() / 2 - sc.L1(5).Height() / 2 + dc.WriteText.Top());
  sc.L1(6).setTop(sc.L1(5).Top() - 15 * d);

  const Str counter = CStr(w_.CurrentSenIndex) + u" / " + CStr(w_.AllSenCount);
  for (int i : {9, 83, 10, 43, 71, 20}) sc.L1(i).setCaption(counter);

  senChinese.setVisible(w_.SenChineseCheck != 0);

  dc.WrongCountLabel.setCaption(u"0");
  dc.NextCueCountLabel.setCaption(u"0");
  dc.WordCueCountLabel.setCaption(u"0");
  dc.SenFractionLabel.setCaption(u"100");
  w_.words.WordPicture.setVisible(false);

  Label& writeWordChinese = dc.WriteWordChineseLabel;
  writeWordChinese.setCaption(senChinese.Caption());
  writeWordChinese.setAutoSize(false);
  writeWordChinese.Move(writeWordChinese.Left(), senChinese.Top() + 30 * d, senChinese.Width(), senChinese.Height());
  Label& clickChinese = dr.ClickWordChineseLabel;
  clickChinese.setCaption(senChinese.Caption());
  clickChinese.setAutoSize(false);
  clickChinese.Move(clickChinese.Left(), senChinese.Top(), senChinese.Width(), senChinese.Height());

  // The whole-text mark: underline the current sentence's labels, and no
  // other. The walk back from the sentence's end stops at the previous
  // sentence's end label, which it leaves underlined no more than the rest:
  // that label's line was drawn where the label stood as its own sentence
  // closed, at the end of that sentence, and shown it would keep a piece of
  // the old sentence's underline on screen after every move.
  auto& all = rd.AllWordTextLabel;
  auto& lines = rd.AllWordLine;
  for (int k = 1; k <= w_.AllWordCount && lines.Exists(k); ++k) lines[k].setVisible(false);
  int ends = 0;
  w_.SenWordOffset = 0;
  for (int k = 1; k <= w_.AllWordCount && all.Exists(k); ++k) {
    if (!all[k].Caption().starts_with(u"#")) continue;
    if (++ends != w_.CurrentSenIndex) continue;
    for (w_.SenWordOffset = k - 1; w_.SenWordOffset >= 1; --w_.SenWordOffset) {
      if (all[w_.SenWordOffset].Caption().starts_with(u"#")) break;
      lines[w_.SenWordOffset].setVisible(true);
    }
    break;
  }

  w_.WriteWordIndex = 0;
  dc.WriteWordText.setVisible(true);
  dc.NextWriteBlank(true);

  if (w_.ModeIndex != screen::kMasking) dr.TextSen();
  if (w_.ModeIndex != screen::kWholeText) rd.AllSen();

  vd.VideoChineseLabel.setCaption(senChinese.Caption());
  WrapLabel(vd.VideoChineseLabel, w_.SenTextMaxWidth, sc.L1(55), d);

  SentenceControls();

  // The sentence's length, and each screen's follow-up interval from it.
  w_.repeat.ApplyIntervalCodes();

  dr.RecordCountLabel.setCaption(dr.ClozeCountLabel.Caption());
  w_.PenCaretPos = 0;
  // A sentence too long for the current screen's panel at the learner's
  // level is drawn at a level that fits; a shorter one at the level again.
  w_.fontSizes.FitShownSentence();
}

}  // namespace lesson
