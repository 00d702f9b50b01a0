// Stages 2 and 3 of the normal layout. Stage 2: the masking rows for the new
// view width, the sentence texts wrapped at the sentence screens' width,
// the Chinese line of sentence study under its word rows and the done
// banner of word-order dictation under that. Stage 3: the whole-text screen
// in the masking screen's frame, the whole text laid out again, the Chinese
// lines of the sentence screens, the dictation panel and its progress box.
#include "app/main_window.h"
#include "fonts/masking_rows.h"
#include "layout/normal_layout.h"
#include "layout/wrap.h"
#include "lesson/book_table.h"

namespace layout {

namespace {

// Label1(53) and Label1(57) are used here only for their Height: WrapLabel is given it with each
// text, and rows 616 and 618 take half of it to centre a control beside a text. In row 616, a
// Chinese line at Top 3000, a probe height of 300 and a check picture 210 high give 3000 + 150 -
// 105 - 15 = 3030.
const Ref kSenChinese{u"SenChineseLabel"}, kProbe{u"Label1", 53}, kProbe3{u"Label1", 57};

// Rows run in list order, not by number, and later rows read what earlier ones set, so a row may
// move only if nothing between depends on it. The number goes into the code of a skipped row, 201
// becoming 2201; it must stay below 1000, or the code would read as another stage's.
std::vector<Row> MakeStage2() {
  return {
      Call(1, [](app::MainWindow& w) { fonts::LayoutMaskingRows(w); }),
      Call(201, [](app::MainWindow& w) {
        // Needs the TextPicture width from stage 1: 8865 - 800 = 8065 twips at a DpiRatio of 1.
        // The Chinese line in stage 3 and the video subtitle in stage 4 are wrapped at this stored
        // width, so they would use the previous layout's value if it were set after them.
        w.SenTextMaxWidth = Evaluate(w, Sum({Of({u"TextPicture"}, P::Width)}, -800));
        // The wrap comes before the two rows numbered 204, which copy this label's width and
        // height to VoiceEnglishTextLabel.
        WrapLabel(w.reading.SenEnglishTextLabel, w.SenTextMaxWidth, Read(w, kProbe3, P::Height), w.DpiRatio);
      }),
      Set(204, {u"VoiceEnglishTextLabel"}, P::Width, Sum({Of({u"SenEnglishTextLabel"}, P::Width)})),
      Set(204, {u"VoiceEnglishTextLabel"}, P::Height, Sum({Of({u"SenEnglishTextLabel"}, P::Height)})),
      Call(205, [](app::MainWindow& w) {
        // Free spelling has its own limit, 8865 - 760 = 8105 at a DpiRatio of 1, which is 40 wider
        // than sentence study's. Stage 5 takes the width of WriteText from it: 8105 - 60 = 8045.
        w.WriteTextMaxWidth = Evaluate(w, Sum({Of({u"TextPicture"}, P::Width)}, -760));
        WrapLabel(w.dictation.WriteSenEnglishLabel, w.WriteTextMaxWidth, Read(w, kProbe3, P::Height), w.DpiRatio,
                  45 * w.DpiRatio);
        // Has to stand between the wrap and rows 208 and 209, which copy the label's size to
        // RichTextBox2, with 60 added to the width. Stage 3 also places the Chinese line of free
        // spelling 125 below this label's bottom edge.
        w.dictation.FitWriteSenEnglishLabel();
      }),
      Set(208, {u"RichTextBox2"}, P::Height, Sum({Of({u"WriteSenEnglishLabel"}, P::Height)})),
      Set(209, {u"RichTextBox2"}, P::Width, Sum({Of({u"WriteSenEnglishLabel"}, P::Width)}, 60)),
      Set(210, kSenChinese, P::Top,
          Sum({Of({u"SenWordLabel", kWordLabelIndex}, P::Top), Of({u"SenWordLabel", kWordLabelIndex}, P::Height)}, 135)),
      Set(211, {u"Picture7", 5}, P::Top, Sum({Of(kSenChinese, P::Top), Of(kSenChinese, P::Height)}, 180)),
      Call(3, [](app::MainWindow& w) { w.dictation.SetUseNum(); }),
  };
}

// Rows 101 to 106 copy the masking screen's measures, which stage 1 must have set: a TextPicture
// width of 8865 gives 8565 for MainPicture and then for AllWordMainPicture. Rows 301 to 304 depend
// in the same way on the scroll bar placements of stage 1.
std::vector<Row> MakeStage3() {
  const Ref text{u"TextPicture"}, allText{u"AllWordTextPicture"}, writeZh{u"WriteSenChineseLabel"};
  return {
      // The whole-text screen in the masking screen's frame.
      Set(101, {u"AllWordModePicture"}, P::Height, Sum({Of({u"TextModePicture"}, P::Height)})),
      Set(101, {u"AllWordModePicture"}, P::Width, Sum({Of({u"TextModePicture"}, P::Width)})),
      Set(102, Shape(6), P::Height, Sum({Of(Shape(9), P::Height)})),
      Set(102, Shape(6), P::Width, Sum({Of(Shape(9), P::Width)})),
      Set(103, allText, P::Height, Sum({Of(text, P::Height)})),
      Set(103, allText, P::Width, Sum({Of(text, P::Width)})),
      Set(104, {u"MainPicture"}, P::Width, Sum({Of(text, P::Width)}, -300)),
      Set(105, {u"MainPicture"}, P::Top, Plain(0)),
      Set(106, {u"AllWordMainPicture"}, P::Width, Sum({Of({u"MainPicture"}, P::Width)})),
      // The whole-text bar takes the masking bar's places.
      Set(301, {u"AllWordVScrollImage"}, P::Left, Sum({Of({u"VScrollImage"}, P::Left)})),
      Set(302, {u"AllWordUpCommand"}, P::Left, Sum({Of({u"UpCommand"}, P::Left)})),
      Set(303, {u"AllWordDownCommand"}, P::Top, Sum({Of({u"DownCommand"}, P::Top)})),
      Set(303, {u"AllWordDownCommand"}, P::Left, Sum({Of({u"DownCommand"}, P::Left)})),
      Set(304, {u"AllWordMoveImage"}, P::Left, Sum({Of({u"MoveImage"}, P::Left)})),
      Set(304, {u"AllWordMoveImage"}, P::Top, Sum({Of({u"MoveImage"}, P::Top)})),
      // The whole lesson again, in the form the Chinese option picks.
      Call(4, [](app::MainWindow& w) {
        // The Chinese option wins over the paragraph form: a paragraph book is shown through
        // ShowTextMode only while the option is 0. Any other value is brought to 1 before the text
        // is laid out.
        if (w.AllChineseCheck != 0) {
          w.AllChineseCheck = 1;
          w.reading.ShowEnglishChinese();
        } else if (lesson::IsParagraphBook(w.CurrentBook)) {
          w.reading.ShowTextMode();
        } else {
          w.reading.OnlyShowEnglish();
        }
        // Runs after whichever branch laid out the text; stage 4 calls it once more as its last
        // row.
        w.layout.SetVScroll();
      }),
      // The Chinese line of sentence study.
      Call(5, [](app::MainWindow& w) {
        // Must come before the rows that copy or build on this label's height. With its Top at
        // 1500 and a wrapped height of 600, row 602 puts the note box at 2285, and row 610 makes
        // it 7065 - 2285 - 690 = 4090 high, replacing the height stage 1 gave it.
        WrapLabel(w.reading.SenChineseLabel, w.SenTextMaxWidth, Read(w, kProbe, P::Height), w.DpiRatio);
      }),
      // The other Chinese lines, the note box, free spelling.
      Set(601, {u"VoiceChineseTextLabel"}, P::Width, Sum({Of(kSenChinese, P::Width)})),
      Set(601, {u"VoiceChineseTextLabel"}, P::Height, Sum({Of(kSenChinese, P::Height)})),
      Set(602, {u"SenNoteText"}, P::Top, Sum({Of(kSenChinese, P::Top), Of(kSenChinese, P::Height)}, 185)),
      Set(603, {u"NoneNotePicture"}, P::Top, Sum({Of({u"SenNoteText"}, P::Top)})),
      Set(604, L1(2), P::Top, Sum({Of({u"SenNoteText"}, P::Top)})),
      Set(605, {u"SenNoteCheckImage"}, P::Top, Sum({Of(L1(2), P::Top)})),
      Set(606, {u"VoiceChineseTextLabel"}, P::Top,
          Sum({Of({u"RecordWordLabel", kSenWordCount}, P::Top), Of({u"RecordWordLabel", kSenWordCount}, P::Height)}, 90)),
      Call(607, [](app::MainWindow& w) { w.drills.PlaceCopyWordBox(); }),
      Call(608, [](app::MainWindow& w) { w.drills.VoiceChineseTextLabel.setWidth(w.SenTextMaxWidth); }),
      Set(609, writeZh, P::Top, Sum({Of({u"WriteSenEnglishLabel"}, P::Top), Of({u"WriteSenEnglishLabel"}, P::Height)}, 125)),
      Set(610, {u"SenNoteText"}, P::Height,
          Sum({Of({u"SenModePicture"}, P::Height), Of({u"SenNoteText"}, P::Top, -1)}, -690)),
      Call(611, [](app::MainWindow& w) {
        // The size copied by the next two rows was wrapped for this caption, so text and size have
        // to come from the same label.
        w.dictation.WriteWordChineseLabel.setCaption(w.reading.SenChineseLabel.Caption());
      }),
      Set(611, {u"WriteWordChineseLabel"}, P::Width, Sum({Of(kSenChinese, P::Width)})),
      Set(611, {u"WriteWordChineseLabel"}, P::Height, Sum({Of(kSenChinese, P::Height)})),
      Set(612, {u"WriteWordChineseLabel"}, P::Top, Sum({Of(kSenChinese, P::Top)}, 30)),
      Call(613, [](app::MainWindow& w) {
        // Caption and size again come from the sentence study label; here the Top is copied
        // unchanged too, where WriteWordChineseLabel stands 30 lower.
        w.drills.ClickWordChineseLabel.setCaption(w.reading.SenChineseLabel.Caption());
      }),
      Set(613, {u"ClickWordChineseLabel"}, P::Width, Sum({Of(kSenChinese, P::Width)})),
      Set(613, {u"ClickWordChineseLabel"}, P::Height, Sum({Of(kSenChinese, P::Height)})),
      Set(613, {u"ClickWordChineseLabel"}, P::Top, Sum({Of(kSenChinese, P::Top)})),
      Set(614, writeZh, P::Height, Sum({Of(kSenChinese, P::Height)})),
      Set(614, writeZh, P::Width, Sum({Of(kSenChinese, P::Width)})),
      Set(615, L1(4), P::Top, Sum({Of(writeZh, P::Top)})),
      Set(616, {u"ChineseCheckImage"}, P::Top,
          Sum({Of(writeZh, P::Top), Of(kProbe, P::Height, 0.5), Of({u"ChineseCheckImage"}, P::Height, -0.5)}, -15)),
      Set(617, {u"WriteText"}, P::Top, Sum({Of(writeZh, P::Top), Of(writeZh, P::Height)}, 110)),
      Set(618, L1(5), P::Top, Sum({Of({u"WriteText"}, P::Top), Of(kProbe3, P::Height, 0.5), Of(L1(5), P::Height, -0.5)})),
      Set(619, L1(6), P::Top, Sum({Of(L1(5), P::Top)}, -15)),
      // Word-order dictation in sentence study's frame, tip lines.
      Set(801, {u"WriteWordModePicture"}, P::Width, Sum({Of({u"SenModePicture"}, P::Width)})),
      Set(801, {u"WriteWordModePicture"}, P::Height, Sum({Of({u"SenModePicture"}, P::Height)})),
      Set(802, Shape(5), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(802, Shape(5), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(803, Icon(3), P::Top, Sum({Of(Icon(0), P::Top)})),
      Set(804, L1(42), P::Top, Sum({Of(L1(41), P::Top)})),
      Set(805, L1(74), P::Top, Sum({Of(L1(42), P::Top)})),
      Set(805, L1(85), P::Top, Sum({Of(L1(42), P::Top)})),
      Set(805, L1(155), P::Top, Sum({Of(L1(42), P::Top)})),
      Set(806, {u"Picture7", 27}, P::Top, Twips(7650)),
      Call(9, [](app::MainWindow& w) { w.dictation.SetProgressPos(); }),
      Set(10, {u"WriteSetLabel"}, P::Left, Twips(8265)),
  };
}

}  // namespace

std::span<const Row> Stage2Rows() {
  // Built on the first call and kept for the life of the program, so the returned span stays
  // valid. A row must therefore read the window when it runs, through its Ref or the w it is
  // given, not while the table is built.
  static const std::vector<Row> rows = MakeStage2();
  return rows;
}

std::span<const Row> Stage3Rows() {
  // Kept static for the same reason as stage 2's table: the span points into this vector.
  static const std::vector<Row> rows = MakeStage3();
  return rows;
}

}  // namespace layout
