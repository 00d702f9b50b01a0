// The sentence level: the sentence texts of every screen that shows one
// sentence at a time. Two templates carry the word size (SenWordLabel(0),
// RecordWordLabel(0)) and the others copy them; the Chinese line carries the
// size of every Chinese cover; the word-sentence link's panel is stacked
// again from its current word down. Then, for a step of the learner's level
// or a sentence being shown, the sentence is shown again at the new sizes
// and the current word settled in the new layout; for a level fitted to a
// panel around a sentence in progress (after a layout of the window or a
// change of screen), the screens are laid out again in place, so that the
// learner's typing, finds and placed words stay.
//
// The line probes of the video subtitle (SenLineProbe2) and of the mini
// window (MiniEnglishProbe, MiniChineseProbe) are not stepped here: each
// measures a line of a text that follows another level, and each follows
// that level alone.
#include <algorithm>

#include "app/main_window.h"
#include "fonts/font_levels.h"
#include "platform/runtime/resume_next.h"

namespace fonts {

namespace {
constexpr int kPool = 100;  // word labels made at start on every sentence screen
// The page frames (ModeShape) of the panels whose stack can reach their
// foot.
constexpr int kLinkFrame = 4, kOrderingFrame = 10, kReverseFrame = 13, kClozeFrame = 0;
constexpr int kStudyFrame = 3, kSpellingFrame = 7;
constexpr int kStudyCounter = 9, kSpellingCounter = 10, kTypedLineProbe = 57;  // Label1
}

void FontSizes::SenStep(int dir) {
  StepLevel(w_, w_.SenFontLevel, dir, u"SenBigFont", u"SenSmallFont");
  Fit(Redraw::ShowAgain);
}

bool FontSizes::SenStackFits() const {
  app::MainWindow& w = w_;
  auto& sc = w.screens;
  const double d = w.DpiRatio;
  // The foot of each of these panels is its page frame's bottom line, or the
  // bottom row (its counter, icons and captions) where that stands higher;
  // the stack ends 30 twips above it, clear of the line.
  auto endsAbove = [&](double end, int frame, const platform::ui::Control& row) {
    const platform::ui::Control& f = sc.ModeShape.Ensure(frame);
    const double foot = std::min(f.Top() + f.Height(), row.Top()) - 30 * d;
    return static_cast<float>(end) <= static_cast<float>(foot);
  };
  auto bottom = [](const platform::ui::Control& c) { return c.Top() + c.Height(); };
  switch (w.ModeIndex) {
    case app::screen::kSentenceStudy: {
      // The note box fills the room under the Chinese line; where none is
      // left the layout keeps its old height, so it counts at least as
      // tall as the "[点此添加注释]" picture laid over its top. It counts
      // whether or not the Chinese is shown: the switch fits nothing again.
      const auto& note = w.reading.SenNoteText;
      const double end = note.Top() + std::max(note.Height(), w.reading.NoneNotePicture.Height());
      return endsAbove(end, kStudyFrame, sc.L1(kStudyCounter));
    }
    case app::screen::kFreeSpelling: {
      // The typing box fills the room under the Chinese line and holds a
      // typed line (SenLineProbe3 measures it, as the layouts centre the
      // box's mark on it): the stack fits when the box is laid out at
      // least that high and ends above the foot.
      const auto& box = w.dictation.WriteText;
      const double line = sc.L1(kTypedLineProbe).Height();
      if (static_cast<float>(box.Height()) < static_cast<float>(line)) return false;
      return endsAbove(bottom(box), kSpellingFrame, sc.L1(kSpellingCounter));
    }
    case app::screen::kWordLink:
      return endsAbove(bottom(w.drills.VoiceChineseTextLabel), kLinkFrame, w.drills.RecordCountLabel);
    case app::screen::kOrdering:
      return endsAbove(bottom(sc.L1(120)), kOrderingFrame, sc.L1(20));
    case app::screen::kReverse:
      return endsAbove(bottom(sc.P7(3)), kReverseFrame, sc.L1(83));
    case app::screen::kCloze: {
      // The hint strip stands 180 under the Chinese line, as high as its
      // tallest hint shown; it is laid out only once the word is settled,
      // so its place is reckoned from the Chinese line, not read.
      double strip = 0;
      for (int k = 0; k <= 3; ++k) {
        const platform::ui::Label& hint = w.hints.CurrentWordTextLabel[k];
        if (!hint.Caption().empty()) strip = std::max(strip, hint.Height());
      }
      const double end = bottom(w.reading.SenChineseLabel) + (strip > 0 ? 180 * d + strip : 0);
      return endsAbove(end, kClozeFrame, w.drills.ClozeCountLabel);
    }
    default:
      return true;
  }
}

void FontSizes::FitSentenceLevel() { Fit(Redraw::InPlace); }
void FontSizes::FitShownSentence() { Fit(Redraw::ShowAgain); }

void FontSizes::Fit(Redraw how) {
  // A step that shows the sentence again lays the stack out and calls back
  // here.
  if (fitting_) return;
  fitting_ = true;
  while (senDrawn_ > w_.SenFontLevel) SenDraw(-1, how);
  while (senDrawn_ > 0 && !SenStackFits()) SenDraw(-1, how);
  while (senDrawn_ < w_.SenFontLevel) {
    SenDraw(+1, how);
    if (!SenStackFits()) {
      SenDraw(-1, how);
      break;
    }
  }
  fitting_ = false;
}

void FontSizes::SenDraw(int dir, Redraw how) {
  app::MainWindow& w = w_;
  senDrawn_ += dir;
  auto& rd = w.reading;
  auto& dr = w.drills;
  auto& dc = w.dictation;
  auto& sc = w.screens;
  const double d = w.DpiRatio;
  const double s = dir * 3 * d;
  platform::rt::ResumeNext rn;

  // The templates: a row's first word stays 390 twips in, whatever its size.
  rn([&] { Grow(rd.SenWordLabel[0], s); });
  rn([&] { rd.SenWordLabel[0].setLeft(390 * d - rd.SenWordLabel[0].Width()); });
  rn([&] { Grow(dr.RecordWordLabel[0], s); });
  rn([&] { dr.RecordWordLabel[0].setLeft(390 * d - dr.RecordWordLabel[0].Width()); });
  rn([&] { Grow(rd.SenChineseLabel, s); });
  for (int probe : {53, 57, 59, 60})  // SenLineProbe, SenLineProbe3, TypedTextProbe, MinWidthProbe
    rn([&] { Grow(sc.L1(probe), s); });
  rn([&] { sc.P7(37).setHeight(rd.SenWordLabel[0].Height()); });  // WriteWordRightMark
  rn([&] { Grow(dc.WriteSenEnglishLabel, s); });
  rn([&] { Grow(dc.RichTextBox2, s); });
  rn([&] { Grow(dc.WriteText, s); });
  rn([&] { Grow(rd.SenEnglishTextLabel, s); });

  // The note box of sentence study under the Chinese line. A width that
  // would come out negative keeps the old one.
  rn([&] { rd.SenChineseLabel.setLeft(rd.SenWordLabel[1].Left()); });
  rn([&] { rd.SenNoteText.setLeft(rd.SenWordLabel[1].Left()); });
  rn([&] {
    const double width = rd.SenModePicture.Width() - rd.SenChineseLabel.Left() - 300 * d;
    if (width >= 0) rd.SenNoteText.setWidth(width);
  });
  rn([&] { Grow(dc.WriteSenChineseLabel, s); });
  rn([&] { rd.NoneNotePicture.setLeft(rd.SenNoteText.Left()); });

  // Copies of the word size.
  const auto wordSize = [&] { return rd.SenWordLabel[0].font().size; };
  rn([&] { dr.CurrentWordSenLabel[0].setFontSize(wordSize()); });
  rn([&] { dr.CurrentWordWriteText.setFontSize(wordSize()); });
  rn([&] { dc.WriteWordText.setFontSize(wordSize()); });
  rn([&] { dr.Text1[2].setFontSize(dc.WriteWordText.font().size); });
  rn([&] { dr.ClickWordLabel[0].setFontSize(wordSize()); });

  // Copies of the Chinese size and left edge.
  const auto& zh = rd.SenChineseLabel;
  const auto follow = [&](platform::ui::Control& c) {
    rn([&] { c.setFontSize(zh.font().size); });
    rn([&] { c.setLeft(zh.Left()); });
  };
  rn([&] { dr.ClickWordChineseLabel.setFontSize(zh.font().size); });
  for (int i = 114; i <= 121; ++i) rn([&] { follow(sc.L1(i)); });
  follow(dr.VoiceChineseTextLabel);
  rn([&] { follow(sc.L1(151)); });  // RecordChineseMask
  rn([&] { follow(sc.L1(122)); });  // RecallChineseMask
  rn([&] { dr.VoiceChineseTextLabel.setLeft(zh.Left()); });
  rn([&] { dr.ClickWordChineseLabel.setLeft(zh.Left()); });
  follow(dc.WriteWordChineseLabel);

  rn([&] { dc.WriteWordLabel[0].setFontSize(wordSize()); });
  rn([&] { dr.ShowClickLabel[0].setLeft(rd.SenWordLabel[0].Left()); });
  for (int i = 1; i <= kPool; ++i) {
    rn([&] { rd.SenWordLabel[i].setFontSize(wordSize()); });
    rn([&] { dr.CurrentWordSenLabel[i].setFontSize(wordSize()); });
    rn([&] { dr.ClickWordLabel[i].setFontSize(wordSize()); });
    rn([&] { dc.WriteWordLabel[i].setFontSize(wordSize()); });
    rn([&] { dr.RecordWordLabel[i].setFontSize(dr.RecordWordLabel[0].font().size); });
  }

  // The word panel of the word-sentence link, stacked from the current word
  // down: RecordCurrentWordLabel, RecordPronLabel, RecordMeaningLabel, then
  // the sentence's words.
  rn([&] { Grow(sc.L1(142), s); });
  rn([&] { dr.PlaceCurrentWord(); });
  rn([&] { w.PronFontSize += s; });
  rn([&] { sc.L1(143).setFontSize(w.PronFontSize); });
  rn([&] { Grow(sc.L1(144), s); });
  rn([&] { sc.L1(143).setTop(sc.L1(142).Top() + sc.L1(142).Height() + 150 * d); });
  rn([&] { sc.L1(144).setTop(sc.L1(143).Top() + sc.L1(143).Height() + 150 * d); });
  rn([&] { dr.RecordWordLabel[0].setTop(sc.L1(144).Top() + sc.L1(144).Height() + 230 * d); });
  for (int i = 1; i <= kPool; ++i) rn([&] { dr.RecordWordLabel[i].setTop(dr.RecordWordLabel[0].Top()); });

  // The cloze's cue strip steps by 2 points; its phonetic label takes the
  // word's size.
  auto& cue = w.hints.CurrentWordTextLabel;
  const double s2 = dir * 2 * d;
  rn([&] { Grow(cue[0], s2); });
  rn([&] { Grow(cue[1], s2); });
  rn([&] { cue[2].setFontSize(cue[0].font().size); });
  rn([&] { Grow(cue[3], s2); });

  if (how == Redraw::ShowAgain) {
    rn([&] { w.lessons.ShowSentence(); });
    rn([&] { w.drills.GetWord(); });
  } else {
    rn([&] { w.layout.RestackSentences(); });
  }
}

}  // namespace fonts
