#pragma once
// The four font-size levels: the whole text with its key-word list and the
// masking rows, the sentence screens, the mini window and the video
// subtitles. Each level runs from 0 to 7 and is moved by one step from the
// "放大字体" and "缩小字体" items of its screen's settings popup; the items'
// enabled states are the only bound. A step moves every label of its group
// by 3 points times DpiRatio (a few by 2, or by copying a template) and
// lays the group out again. The levels are not saved: every start is at 0.
namespace app {
class MainWindow;
}
namespace platform::ui {
class Control;
}

namespace fonts {

// The step rule shared by the four levels: dir +1 raises the level and
// disables the enlarge item at 7, dir -1 lowers it and disables the shrink
// item below 1 (the level staying at 0); the other item is enabled. The
// items are those of the menu window by name; a missing item is skipped.
void StepLevel(app::MainWindow& w, int& level, int dir, const char16_t* bigItem, const char16_t* smallItem);

// A label's font size moved by `points` from the size it reports now.
void Grow(platform::ui::Control& c, double points);

class FontSizes {
 public:
  // Wires the eight font items of the settings popups.
  explicit FontSizes(app::MainWindow& w);
  FontSizes(const FontSizes&) = delete;
  FontSizes& operator=(const FontSizes&) = delete;

  // Whole text (BigFont, SmallFont of "全文模式设置").
  void AllSetFontBig() { AllStep(+1); }
  void AllSetFontSmall() { AllStep(-1); }
  // Sentence screens (SenBigFont, SenSmallFont of "句子浏览设置").
  void SenSetFontBig() { SenStep(+1); }
  void SenSetFontSmall() { SenStep(-1); }
  // The level the sentence texts are drawn at: the learner's SenFontLevel,
  // or lower where the current screen's stacked texts at that level would
  // pass the foot of its panel (FitSentenceLevel).
  int SenDrawnLevel() const { return senDrawn_; }
  // The current screen's sentence texts drawn at the learner's level, or at
  // the largest lower level at which its stack ends above the foot of its
  // panel, one level at a time. Called where the stack is laid out again
  // around a sentence in progress (a layout of the window, a screen
  // entered): each level is drawn in place, so that what the learner has
  // typed, found and placed stays as it is.
  void FitSentenceLevel();
  // The same fit for a sentence being shown (the end of ShowSentence): each
  // level is drawn by showing the sentence again, as a font step does.
  void FitShownSentence();
  // Mini window (MiniBigFont, MiniSmallFont of "迷你模式设置").
  void MiniSetFontBig() { MiniStep(+1); }
  void MiniSetFontSmall() { MiniStep(-1); }
  // Video subtitles (VideoSetBig, VideoSetSmall of "视频播放设置").
  void VideoFontBig() { VideoStep(+1); }
  void VideoFontSmall() { VideoStep(-1); }

 private:
  void AllStep(int dir);     // whole_text_level.cpp
  void SenStep(int dir);     // sentence_level.cpp
  void MiniStep(int dir);    // mini_video_levels.cpp
  void VideoStep(int dir);   // mini_video_levels.cpp
  // How a fit draws each level: the screens laid out again in place, or
  // the sentence shown again.
  enum class Redraw { InPlace, ShowAgain };
  void Fit(Redraw how);
  // One step of the sentence texts' drawn sizes, and whether the current
  // screen's stack ends above the foot of its panel (sentence_level.cpp).
  void SenDraw(int dir, Redraw how);
  bool SenStackFits() const;
  app::MainWindow& w_;
  int senDrawn_ = 0;
  bool fitting_ = false;
};

}  // namespace fonts
