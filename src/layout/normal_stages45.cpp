// Stages 4 and 5 of the normal layout. Stage 4: the video screen's strips
// for the subtitles switched on, the settings icons, the sentence counters
// and the cloze screen. Stage 5: the views scrolled to the current
// sentence, the floating panels by the window's edges, the screens that
// copy sentence study's frame, the player windows, the markers that follow
// the current word, the Chinese covers and, last, the top-right strip.
#include "app/main_window.h"
#include "layout/normal_layout.h"
#include "layout/wrap.h"

namespace layout {

namespace screen = app::screen;

namespace {

// These name controls and hold no pointer to them; a row looks the control up in the window it is
// run for, so the constants can be shared by the static tables.
const Ref kVideo{u"VideoModePicture"}, kZh{u"VideoChineseLabel"}, kSen{u"SenModePicture"};
const Ref kSelWord{u"SenWordLabel", kSelWordIndex}, kAnswer{u"CurrentWordWriteText"};
const Ref kCue{u"WordCuePicture"}, kInput{u"Picture7", 3};

// Free spelling's panel is 75 twips lower than the other screens' (6990,
// not 7065), and its bottom row is set level with theirs: a row as tall as
// the real fonts make it would be cut off by the panel's edge, so each of
// its labels is lifted to end inside the panel.
void LiftFreeSpellingRow(app::MainWindow& w) {
  // The labels' Tops count from the panel's upper edge, so the panel's Height is the lowest place
  // a label may end. Stage 1 has set it to 6990 by now.
  const double bottom = w.dictation.WriteModePicture.Height();
  for (int i : {14, 155, 10}) {
    platform::ui::Label& l = w.screens.L1(i);
    // A label at Top 6780 and 240 high would end at 7020, so it moves up to 6750; one 210 high
    // ends exactly at 6990 and stays. Labels are only ever lifted, and Label1(10) must already
    // have its counter Top from row 19.
    if (l.Top() + l.Height() > bottom) l.setTop(bottom - l.Height());
  }
}

// Tells whether a hint is set in any of the labels 0 to 3, by caption alone and not by visibility.
// Rows 28 and 29 share this test, so the panel and the answer box agree on whether there is a
// hint.
bool AnyCueCaption(app::MainWindow& w) {
  for (int i = 0; i <= 3; ++i)
    if (!Resolve(w, {u"CurrentWordTextLabel", i}).Caption().empty()) return true;
  return false;
}

// The video strips are stacked from the bottom, so rows 5 and 6 fix their heights before rows 8 to
// 10 use them. With a screen 7065 high and strips of 900 and 600, Picture2 starts at 7065 - 900 -
// 600 - 880 = 4685 and Picture3 at 5585, ending 880 above the foot. Picture8 takes the rest: its
// height is 4685 less its own Top, so it ends where Picture2 begins.
std::vector<Row> MakeStage4() {
  return {
      // Video screen: the Chinese subtitle wrapped whether shown or not.
      Call(1, [](app::MainWindow& w) {
        // Row 6 reads this label's height, so the wrap has to come first. The width is the one
        // stage 2 stored for the sentence texts.
        WrapLabel(w.video.VideoChineseLabel, w.SenTextMaxWidth, Read(w, {u"Label1", 55}, P::Height), w.DpiRatio);
      }),
      Call(5, [](app::MainWindow& w) {
        const Ref last{u"VideoWordLabel", kWordLabelIndex};
        // Only the value 1 opens the strip for the English words, to 30 below the label measured:
        // a Top of 600 and a height of 300 give 930. Otherwise a strip of 15 remains, and the rows
        // below still count it.
        w.video.Picture2.setHeight(w.VideoEnglishCheck == 1
                                       ? Evaluate(w, Sum({Of(last, P::Top), Of(last, P::Height)}, 30))
                                       : 15 * w.DpiRatio);
      }),
      Call(6, [](app::MainWindow& w) {
        // The Chinese strip shrinks to 60 when the option is 0; any other value gives the wrapped
        // subtitle 90 of room beneath it, so a Top of 60 and a height of 300 make 450. Row 7 shows
        // the label on the same condition.
        w.video.Picture3.setHeight(w.VideoChineseCheck == 0 ? 60 * w.DpiRatio
                                                            : Evaluate(w, Sum({Of(kZh, P::Top), Of(kZh, P::Height)}, 90)));
      }),
      Call(7, [](app::MainWindow& w) { w.video.VideoChineseLabel.setVisible(w.VideoChineseCheck != 0); }),
      Set(8, {u"Picture2"}, P::Top,
          Sum({Of(kVideo, P::Height), Of({u"Picture2"}, P::Height, -1), Of({u"Picture3"}, P::Height, -1)}, -880)),
      Set(9, {u"Picture3"}, P::Top, Sum({Of({u"Picture2"}, P::Top), Of({u"Picture2"}, P::Height)})),
      Set(10, {u"Picture8"}, P::Height,
          Sum({Of(kVideo, P::Height), Of({u"Picture2"}, P::Height, -1), Of({u"Picture8"}, P::Top, -1),
               Of({u"Picture3"}, P::Height, -1)},
              -880)),
      Set(11, {u"Picture9"}, P::Top, Sum({Half({u"Picture8"}, P::Height), Half({u"Picture9"}, P::Height, -1)}, 60)),
      Set(12, {u"Picture4"}, P::Top, Sum({Of(kVideo, P::Height), Of({u"Picture4"}, P::Height, -1)}, -15)),
      // Settings icons.
      Set(13, Gear(2), P::Left, Twips(8355)),
      Set(14, Gear(3), P::Left, Twips(8475)),
      Set(15, Gear(5), P::Left, Sum({Of(Gear(2), P::Left)})),
      Set(15, Gear(1), P::Left, Sum({Of(Gear(2), P::Left)})),
      Set(15, Gear(0), P::Left, Sum({Of(Gear(2), P::Left)})),
      Set(15, Gear(9), P::Left, Sum({Of(Gear(2), P::Left)})),
      Call(16, [](app::MainWindow& w) { w.layout.SetMoreImagePos(); }),
      Set(17, Gear(8), P::Left, Sum({Of(Gear(2), P::Left)}, 105)),
      // Sentence counters.
      Set(18, L1(43), P::Top, Twips(6735)),
      Set(19, L1(9), P::Top, Sum({Of(L1(43), P::Top)})),
      Set(19, L1(83), P::Top, Sum({Of(L1(43), P::Top)})),
      Set(19, L1(10), P::Top, Sum({Of(L1(43), P::Top)})),
      Call(19, LiftFreeSpellingRow),
      // Cloze screen.
      Set(20, {u"CurrentWordModePicture"}, P::Width, Sum({Of(kSen, P::Width)})),
      Set(20, {u"CurrentWordModePicture"}, P::Height, Sum({Of(kSen, P::Height)})),
      Set(21, Shape(0), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(21, Shape(0), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(22, P7(14), P::Width, Sum({Of(Shape(0), P::Width)}, -60)),
      Set(22, P7(14), P::Height, Sum({Of(Shape(0), P::Height)}, -60)),
      Set(23, {u"ClozeCountLabel"}, P::Top, Sum({Of(L1(43), P::Top)})),
      Set(24, {u"ClozeCountLabel"}, P::Left,
          Sum({Of({u"CurrentWordModePicture"}, P::Width), Of({u"ClozeCountLabel"}, P::Width, -1)}, -270)),
      Set(25, Gear(7), P::Left, Sum({Of(Gear(3), P::Left)})),
      Set(26, Icon(6), P::Top, Sum({Of(Icon(1), P::Top)})),
      Set(27, L1(48), P::Top, Sum({Of(L1(38), P::Top)})),
      // The cloze hint strip under the Chinese line at its new place, and
      // the masking view reset, before the rows that read them.
      Call(40, [](app::MainWindow& w) { w.drills.SetCue(); }),
      Call(41, ResetTextMode),
      Call(28, [](app::MainWindow& w) {
        // Label 1 gives the position even when the caption found belongs to another of the four.
        // At Top 3000 and 300 high it puts the panel at 3465; without a hint the panel starts
        // level with the Chinese line, whose Top stage 2 set. SetCue in row 40 has to run before
        // this.
        const Ref cue{u"CurrentWordTextLabel", 1};
        Resolve(w, P7(0)).setTop(AnyCueCaption(w) ? Evaluate(w, Sum({Of(cue, P::Top), Of(cue, P::Height)}, 165))
                                                  : w.reading.SenChineseLabel.Top());
      }),
      // The answer box over the asked word, only with a hint caption set.
      Call(29, [](app::MainWindow& w) {
        // With no hint the box and its line keep the places they had.
        if (!AnyCueCaption(w)) return;
        platform::ui::Control& box = Resolve(w, kAnswer);
        box.setLeft(Read(w, kSelWord, P::Left));
        box.setTop(Read(w, kSelWord, P::Top));
        box.setWidth(Read(w, kSelWord, P::Width));
        // A short word would leave too narrow a box, so the width of Label1(60) is the minimum: a
        // word 300 wide with a minimum of 600 gets a box of 600. The left edge stays on the word,
        // so the extra width goes to the right.
        const double least = Read(w, {u"Label1", 60}, P::Width);
        if (box.Width() < least) box.setWidth(least);
        box.setHeight(Read(w, kSelWord, P::Height));
        // The cloze line takes its ends from the dictation line with the same word index, not from
        // the box, so widening the box does not lengthen it.
        auto& under = w.drills.CurrentWordSenLine[w.SelWordIndex];
        const auto& line = w.dictation.WriteWordLine[w.SelWordIndex];
        under.setEnds(line.X1(), line.Y1(), line.X2(), line.Y2());
      }),
      Call(33, [](app::MainWindow& w) { w.layout.SetVScroll(); }),
  };
}

// These rows come last because they read places settled earlier: OptionCommand takes the
// previous-lesson button's corner from stage 1, and WriteText its Top from stage 3. With that Top
// at 3000, row 33 makes the box 6990 - 3000 - 780 = 3210 high. SetPos, SetPlayerFormPos and
// SetNoteVideo are optional hooks, tested before each call so that an unset one is passed over.
std::vector<Row> MakeStage5() {
  const Ref prev{u"Command12", 24}, senZh{u"Label1", 116};
  return {
      Set(1, {u"RichTextBox2"}, P::Top, Sum({Of({u"WriteSenEnglishLabel"}, P::Top)})),
      Set(2, {u"RichTextBox2"}, P::Left, Sum({Of({u"WriteSenEnglishLabel"}, P::Left)})),
      Set(3, {u"OptionCommand"}, P::Left, Sum({Of(prev, P::Left)})),
      Set(4, {u"OptionCommand"}, P::Top, Sum({Of(prev, P::Top)})),
      Call(5, [](app::MainWindow& w) { w.drills.TextSen(); }),
      Call(6, [](app::MainWindow& w) { w.reading.AllSen(); }),
      Call(7, [](app::MainWindow& w) { w.screens.FocusModeInput(); }),
      Call(8, [](app::MainWindow& w) { if (w.SetPos) w.SetPos(); }),
      Set(9, {u"Picture13"}, P::Left, Sum({Of(kForm, P::Width), Of({u"Picture13"}, P::Width, -1)}, -700)),
      Set(10, {u"Picture13"}, P::Top, Twips(2175)),
      Set(11, P7(12), P::Left, Sum({Of(kForm, P::Width), Of(P7(12), P::Width, -1)}, -600)),
      Set(12, {u"EnglishCheckImage"}, P::Top,
          Sum({Of({u"Label1", 57}, P::Height, 0.5), Of({u"EnglishCheckImage"}, P::Height, -0.5)}, 640)),
      Set(13, L1(3), P::Top, Sum({Of({u"EnglishCheckImage"}, P::Top)})),
      Set(14, L1(51), P::Height, Sum({Of({u"AllWordModePicture"}, P::Height)}, -30)),
      Set(15, Icon(8), P::Top, Sum({Of(Icon(1), P::Top)})),
      Set(16, L1(65), P::Top, Sum({Of(L1(38), P::Top)})),
      Set(17, {u"BackModePicture"}, P::Width, Sum({Of(kSen, P::Width)})),
      Set(18, {u"BackModePicture"}, P::Height, Sum({Of(kSen, P::Height)})),
      Set(19, Shape(13), P::Width, Sum({Of(Shape(3), P::Width)})),
      Set(20, Shape(13), P::Height, Sum({Of(Shape(3), P::Height)})),
      Set(21, Icon(15), P::Top, Sum({Of(Icon(1), P::Top)})),
      Set(22, {u"BackHelpLabel"}, P::Top, Sum({Of(L1(38), P::Top)})),
      Set(23, Gear(6), P::Left, Sum({Of(Gear(2), P::Left)})),
      Set(24, L1(71), P::Left, Sum({Of(L1(9), P::Left)})),
      Set(25, L1(71), P::Top, Sum({Of(L1(9), P::Top)})),
      Set(26, L1(20), P::Left, Sum({Of(L1(9), P::Left)})),
      Set(27, L1(20), P::Top, Sum({Of(L1(9), P::Top)})),
      Call(28, [](app::MainWindow& w) { w.screens.SetFocusTimer.setEnabled(true); }),
      Call(29, [](app::MainWindow& w) { if (w.SetPlayerFormPos) w.SetPlayerFormPos(); }),
      Call(30, [](app::MainWindow& w) { if (w.SetNoteVideo) w.SetNoteVideo(); }),
      Call(31, [](app::MainWindow& w) { w.dictation.SetModeCommand(); }),
      Call(32, [](app::MainWindow& w) { w.dictation.WriteText.setWidth(w.WriteTextMaxWidth - 60 * w.DpiRatio); }),
      Set(33, {u"WriteText"}, P::Height,
          Sum({Of({u"WriteModePicture"}, P::Height), Of({u"WriteText"}, P::Top, -1)}, -780)),
      Set(34, L1(109), P::Top, Sum({Of({u"BackHelpLabel"}, P::Top)})),
      Set(35, L1(112), P::Height, Twips(7095)),
      // The hint popup follows the reverse-dictation input box, kept
      // inside the window's right edge.
      Call(36, [](app::MainWindow& w) {
        // In the other modes the popup is left where it is.
        if (w.ModeIndex != screen::kReverse) return;
        platform::ui::Control& cue = Resolve(w, kCue);
        cue.setLeft(Evaluate(w, Sum({Of(kInput, P::Left)}, 5200)));
        cue.setTop(Evaluate(w, Sum({Of(kInput, P::Top)}, 1515)));
        // Both edges are compared in single precision, so a difference far below one twip, left by
        // the scaling in doubles, does not count as crossing the bound.
        const float right = static_cast<float>(cue.Left() + cue.Width());
        const float bound = static_cast<float>(w.Form1.Width() - 180 * w.DpiRatio);
        // Moves the popup left until it ends 180 inside the window, keeping its width. At a
        // DpiRatio of 1 the bound is 12090 - 180 = 11910: an input box at 3000 puts the popup at
        // 8200, and a width of 4000 would end at 12200, so its Left becomes 7910.
        if (right > bound) cue.setLeft(w.Form1.Width() - cue.Width() - 180 * w.DpiRatio);
      }),
      Set(39, P7(24), P::Left,
          Sum({Of({u"BackLabel", kBackWordIndex}, P::Left), Of({u"BackLabel", kBackWordIndex}, P::Width, 0.5)}, -30)),
      Set(40, P7(24), P::Top,
          Sum({Of({u"BackLabel", kBackWordIndex}, P::Top), Of({u"BackLabel", kBackWordIndex}, P::Height)}, 15)),
      Set(41, L1(68), P::Left,
          Sum({Of({u"OrderLabel", kOrderIndex}, P::Left), Of({u"OrderLabel", kOrderIndex}, P::Width, 0.5)}, -60)),
      Set(42, L1(68), P::Top,
          Sum({Of({u"OrderLabel", kOrderIndex}, P::Top), Of({u"OrderLabel", kOrderIndex}, P::Height, 0.5)}, -60)),
      Set(43, P7(15), P::Top, Sum({Of(kForm, P::Height)}, -580)),
      Set(44, L1(120), P::Top,
          Sum({Of({u"ShowClickLabel", kLetterWordCount}, P::Top), Of({u"ShowClickLabel", kLetterWordCount}, P::Height)},
              150)),
      Set(45, L1(121), P::Top, Sum({Of(L1(120), P::Top)})),
      Call(46, [](app::MainWindow& w) { w.layout.SetChineseLabel(); }),
      Set(47, kInput, P::Top, Sum({Of(senZh, P::Top), Of(senZh, P::Height)}, 45)),
      Set(48, P7(18), P::Top, Sum({Of(kForm, P::Height)}, -565)),
      Set(49, {u"RecordCountLabel"}, P::Top, Sum({Of({u"ClozeCountLabel"}, P::Top)})),
      Set(50, {u"RecordCountLabel"}, P::Left, Sum({Of({u"ClozeCountLabel"}, P::Left)})),
      Call(51, [](app::MainWindow& w) { w.layout.LineUpFirstRows(); }),
      Call(53, [](app::MainWindow& w) { w.layout.SetOptionPicture(); }),
  };
}

}  // namespace

// Has the signature a Call row takes, so row 41 of stage 4 can pass it by name; the work itself is
// done by drills.
void ResetTextMode(app::MainWindow& w) { w.drills.ResetTextMode(); }

std::span<const Row> Stage4Rows() {
  // Built once, on first use, and never changed afterwards; the span refers to this vector, which
  // must outlive every caller.
  static const std::vector<Row> rows = MakeStage4();
  return rows;
}

std::span<const Row> Stage5Rows() {
  // Static as in the other stages: a local vector would be gone before RunRows could walk the
  // span.
  static const std::vector<Row> rows = MakeStage5();
  return rows;
}

}  // namespace layout
