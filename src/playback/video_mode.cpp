#include "playback/video_mode.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/word_labels.h"
#include "platform/runtime/numbers.h"
#include "playback/find.h"
#include "playback/subtitle_pictures.h"

namespace playback {

namespace screen = app::screen;
namespace {

using platform::Str;
using platform::ui::Button;
using platform::ui::Image;
using platform::ui::Label;
using platform::ui::Menu;
using platform::ui::PictureBox;
using platform::ui::Timer;
using platform::rt::IDiv;

constexpr double kBottomBand = 880;  // strip and button bar, below the subtitles
constexpr double kEnglishOff = 15, kChineseOff = 60;

// Picture7 and Label1 elements of the screen's tips.
constexpr int kVideoSenTooltip = 36, kSubtitleTip = 18, kVideoLessonEndTip = 15;
constexpr int kTooltipText = 56, kSubtitleTipText = 126, kLessonEndText = 131;
constexpr double kTooltipMargin = 210, kTipMargin = 140;  // a tip's width beyond its text
constexpr double kTipTextTop = 45;
constexpr int kTipHideTimer = 7;  // element of Timer25

const Str kEnglishTip = u"该功能为临时显示当前句子英文字幕，请点击右上角“设置”关闭英文字幕后使用";
const Str kChineseTip = u"该功能为临时显示当前句子中文字幕，请点击右上角“设置”关闭中文字幕后使用";

Timer& VideoTimerOf(platform::ui::Form& form) {
  Timer& t = find::One<Timer>(form, u"VideoTimer");
  t.setEnabled(false);
  t.setInterval(10);
  return t;
}

// A tip as wide as its text and the margin beside it, and as high as its
// text with the same space above and below.
void FitTip(PictureBox& tip, const Label& text, double margin) { tip.FitTo(text, margin, text.Top() * 2); }

template <class T>
T& Shown(T& c) {
  c.setVisible(true);
  return c;
}

Menu& Item(platform::ui::Form& menus, const Str& name, const Str& caption, Menu& parent) {
  Menu& m = find::Menu(menus, name, caption, &parent);
  m.setVisible(true);
  return m;
}

}  // namespace

VideoMode::VideoMode(app::MainWindow& w)
    : VideoTimer(VideoTimerOf(w.Form1)),
      Picture4(Shown(find::One<PictureBox>(w.Form1, u"Picture4", &w.video.VideoModePicture))),
      VideoBegainCommand(Shown(find::One<Button>(w.Form1, u"VideoBegainCommand", &Picture4))),
      VideoNextCommand(Shown(find::One<Button>(w.Form1, u"VideoNextCommand", &Picture4))),
      VideoPlayCommand(Shown(find::One<Button>(w.Form1, u"VideoPlayCommand", &Picture4))),
      Image12(Shown(find::One<Image>(w.Form1, u"Image12", &Picture4))),
      Image13(Shown(find::One<Image>(w.Form1, u"Image13", &Picture4))),
      VideoModeSet(find::Menu(w.Form2, u"VideoModeSet", u"视频播放设置")),
      VideoSetEnglish(Item(w.Form2, u"VideoSetEnglish", u"关闭英文字幕", VideoModeSet)),
      VideoSetChinese(Item(w.Form2, u"VideoSetChinese", u"关闭中文字幕", VideoModeSet)),
      VideoBig(Item(w.Form2, u"VideoBig", u"放大视频", VideoModeSet)),
      VideoSmall(Item(w.Form2, u"VideoSmall", u"缩小视频", VideoModeSet)),
      w_(w) {
  auto& vd = w.video;
  const double r = w.DpiRatio;
  // The strip's template: every segment takes its height and colours.
  Label& tpl = vd.Label3[0];
  tpl.Move(-45 * r, tpl.Top(), 135 * r, 60 * r);
  tpl.setBackColor(platform::ui::RGB(172, 193, 223));
  // Each tip's text stands inside its box, centred in the margin the tip's
  // width leaves beside it; the tips show only when asked for.
  w.screens.L1(kLessonEndText).setCaption(u"继续点击将进入下一课，点击“■”返回首句");
  // The strip's tip is the screen's own: SetPos and the hover place it in
  // the screen's coordinates, under the strip, and it lies over the screen's
  // bar. The two other tips stand in the window.
  w.screens.P7(kVideoSenTooltip).setContainer(vd.VideoModePicture);
  w.screens.P7(kVideoSenTooltip).ZOrder(0);
  for (auto [tip, text, margin] : {std::tuple{kVideoSenTooltip, kTooltipText, kTooltipMargin},
                                   {kSubtitleTip, kSubtitleTipText, kTipMargin},
                                   {kVideoLessonEndTip, kLessonEndText, kTipMargin}}) {
    PictureBox& box = w.screens.P7(tip);
    Label& label = w.screens.L1(text);
    label.setAutoSize(true);
    label.setContainer(box);
    label.Move(margin / 2, kTipTextTop);
    label.setVisible(true);
    box.setVisible(false);
    FitTip(box, label, margin * r);
  }
  // The bar holds every button of the screen, so the made-elsewhere play,
  // pause and previous buttons join it.
  for (Button* b : {&vd.VideoReadCommand, &vd.VideoPauseCommand, &vd.VideoBackCommand}) b->setContainer(Picture4);
  // The bar's buttons show what they do by a picture, not a word; the
  // program folder has no pictures for them, so a player's usual symbol
  // stands on each instead of a blank face.
  const std::pair<Button*, const char16_t*> symbols[] = {
      {&VideoBegainCommand, u"|◀"}, {&vd.VideoBackCommand, u"◀◀"}, {&vd.VideoReadCommand, u"▶"},
      {&vd.VideoPauseCommand, u"❚❚"}, {&VideoNextCommand, u"▶▶"},  {&VideoPlayCommand, u"↻"}};
  for (const auto& [button, symbol] : symbols)
    if (button->Caption().empty()) button->setCaption(symbol);
  Image12.setPicture(kEnglishSubtitlePictures[0]);
  Image13.setPicture(kChineseSubtitlePictures[0]);

  VideoTimer.on().Timer = [this](int) { VideoTimer_Timer(); };
  vd.VideoReadCommand.on().Click = [this](int) { VideoReadCommand_Click(); };
  vd.VideoPauseCommand.on().Click = [this](int) { VideoPauseCommand_Click(); };
  vd.VideoBackCommand.on().Click = [this](int) { VideoBackCommand_Click(); };
  VideoBegainCommand.on().Click = [this](int) { VideoBegainCommand_Click(); };
  VideoNextCommand.on().Click = [this](int) { VideoNextCommand_Click(); };
  VideoPlayCommand.on().Click = [this](int) { VideoPlayCommand_Click(); };
  VideoPlayCommand.on().MouseDown = [this](int, int button, int, double, double) {
    if (button != platform::ui::kRightButton || w_.engine.BackupEngine()) return;
    if (auto* menu = find::Find<Menu>(w_.Form2, u"RightMenu")) w_.Form1.PopupMenu(*menu);
  };
  VideoNextCommand.on().MouseMove = [this](int, int, int, double, double) {
    if (w_.CurrentSenIndex != platform::rt::Val(w_.lessons.SenCountLabel.Caption())) return;
    w_.screens.P7(kVideoLessonEndTip).setVisible(true);
    w_.dictation.Timer25[kTipHideTimer].setEnabled(true);
  };

  vd.Label3.on().Click = [this](int i) { StripClick(i); };
  vd.Label3.on().MouseMove = [this](int i, int, int, double, double) { StripHover(i); };
  vd.VideoWordLabel.on().Click = [this](int i) { VideoWordLabel_Click(i); };

  Image12.on().MouseDown = [this](int, int, int, double, double) { Image12.setPicture(kEnglishSubtitlePictures[1]); };
  Image13.on().MouseDown = [this](int, int, int, double, double) { Image13.setPicture(kChineseSubtitlePictures[1]); };
  Image12.on().MouseUp = [this](int, int, int, double, double) { SubtitleButtonUp(0); };
  Image13.on().MouseUp = [this](int, int, int, double, double) { SubtitleButtonUp(1); };

  // The small handlers of the screen's panels: they put tips and the word
  // card away.
  auto hideCard = [this] { w_.words.WordPicture.setVisible(false); };
  auto hideTooltip = [this] { w_.screens.P7(kVideoSenTooltip).setVisible(false); };
  vd.VideoChineseLabel.on().Click = [hideCard](int) { hideCard(); };
  vd.VideoModePicture.on().Click = [hideCard](int) { hideCard(); };
  vd.VideoModePicture.on().MouseMove = [hideTooltip](int, int, int, double, double) { hideTooltip(); };
  for (PictureBox* p : {&vd.Picture2, &vd.Picture3}) {
    p->on().Click = [hideCard](int) { hideCard(); };
    p->on().MouseMove = [hideTooltip](int, int, int, double, double) { hideTooltip(); };
  }
  Picture4.on().MouseUp = [hideCard](int, int, int, double, double) { hideCard(); };
  Picture4.on().MouseMove = [this](int, int, int, double, double) {
    for (int i : {kVideoLessonEndTip, kSubtitleTip, kVideoSenTooltip}) w_.screens.P7(i).setVisible(false);
  };
  vd.Picture9.on().Click = [this](int) { w_.playerWindows.PlayerClick(); };
  // The backup engine's floating picture follows the mouse while dragged.
  vd.Picture13.on().MouseDown = [this](int, int, int, double x, double y) {
    dragX_ = x;
    dragY_ = y;
  };
  vd.Picture13.on().MouseMove = [this](int, int button, int, double x, double y) {
    if (button != platform::ui::kLeftButton) return;
    PictureBox& p = w_.video.Picture13;
    p.Move(p.Left() - dragX_ + x, p.Top() - dragY_ + y);
  };

  VideoSetEnglish.on().Click = [this](int) { VideoSetEnglish_Click(); };
  VideoSetChinese.on().Click = [this](int) { VideoSetChinese_Click(); };
  VideoBig.on().Click = [this](int) { w_.playerWindows.VideoBig(); };
  VideoSmall.on().Click = [this](int) { w_.playerWindows.VideoSmall(); };

  w.drills.Timer19.on().Timer = [this](int) { Timer19_Timer(); };

  w.SetVideoTimer = [this](bool on) { VideoTimer.setEnabled(on); };
  w.VideoReadCommandClick = [this] { VideoReadCommand_Click(); };
  w.SetPos = [this] { SetPos(); };
}

// --- continuous play ---------------------------------------------------------------

bool VideoMode::PastLessonEnd() const {
  // A media file that ends before the lesson's last sentence ends the lesson
  // too, or the follower would wait at its end for ever.
  return w_.PlayerPosition - w_.LessonStartPos > w_.LessonSpan || w_.engine.MediaAtEnd();
}

void VideoMode::ShowPlayButton(bool play) {
  w_.video.VideoReadCommand.setVisible(play);
  w_.video.VideoPauseCommand.setVisible(!play);
}

void VideoMode::HideSubtitleTip() { w_.screens.P7(kSubtitleTip).setVisible(false); }

void VideoMode::VideoTimer_Timer() {
  // Continuous play belongs to the video screen: once another screen shows
  // (a lesson without video opened by the lesson end), nothing is followed.
  if (w_.ModeIndex != screen::kVideo) {
    VideoTimer.setEnabled(false);
    return;
  }
  w_.engine.VoiceGetPosition();
  const double p = w_.PlayerPosition;
  // One sentence a tick: after a jump the display catches up sentence by sentence.
  if (w_.CurrentSenIndex < platform::rt::Val(w_.lessons.SenCountLabel.Caption()) && p > w_.S2) {
    ++w_.CurrentSenIndex;
    w_.lessons.ShowSentence();
    w_.drills.GetWord();
  }
  if (!PastLessonEnd()) return;
  if (w_.lessons.AutoNextLesson.Checked()) {
    w_.lessons.IntoNextLesson();
    return;
  }
  w_.engine.VoicePause();
  VideoTimer.setEnabled(false);
  ShowPlayButton(true);
}

void VideoMode::VideoReadCommand_Click() {
  ShowPlayButton(false);
  w_.repeat.ReadTimer.setEnabled(false);
  // The position now, not one read before a seek: a lesson reopened at its
  // saved sentence must not count as played out.
  w_.engine.VoiceGetPosition();
  if (PastLessonEnd()) {
    w_.CurrentSenIndex = 1;
    w_.lessons.ShowSentence();
    w_.drills.GetWord();
    w_.engine.VoiceSetPosition();
  }
  w_.lessons.ShowSentence();
  w_.drills.GetWord();
  // On from wherever the media stands: after a pause, from the same frame.
  w_.engine.VoicePlay();
  VideoTimer.setEnabled(true);
  HideSubtitleTip();
}

void VideoMode::VideoPauseCommand_Click() {
  ShowPlayButton(true);
  w_.engine.VoicePause();
  VideoTimer.setEnabled(false);
  HideSubtitleTip();
}

void VideoMode::StopBar() {
  w_.repeat.ReadTimer.setEnabled(false);
  VideoTimer.setEnabled(false);
  w_.engine.VoicePause();
  ShowPlayButton(false);
}

void VideoMode::VideoBegainCommand_Click() {
  StopBar();
  w_.lessons.SenFrist();
  // The reading SenFrist starts is held at once: the picture stands at the
  // first frame of sentence 1.
  w_.engine.VoicePause();
  ShowPlayButton(true);
  HideSubtitleTip();
}

void VideoMode::VideoBackCommand_Click() {
  StopBar();
  if (w_.reading.SenBackCommand.Enabled()) w_.lessons.SenBackCommand_Click();
  HideSubtitleTip();
}

void VideoMode::VideoNextCommand_Click() {
  StopBar();
  if (w_.reading.SenNextCommand.Enabled())
    w_.lessons.SenNextCommand_Click();
  else if (w_.lessons.AutoNextLesson.Checked())
    w_.lessons.IntoNextLesson();
  else
    w_.lessons.SenFrist();
  HideSubtitleTip();
}

void VideoMode::VideoPlayCommand_Click() {
  w_.repeat.ReadTimer.setEnabled(false);
  VideoTimer.setEnabled(false);
  w_.repeat.SenPlayCommand_Click();
  HideSubtitleTip();
}

// --- the sentence strip ------------------------------------------------------------------

void VideoMode::SetPos() {
  auto& vd = w_.video;
  const double r = w_.DpiRatio;
  // A new lesson's strip: the first hover fills the tooltip afresh.
  StripHoverIndex = 0;
  Label& tpl = vd.Label3[0];
  tpl.setTop(vd.Picture3.Top() + vd.Picture3.Height());
  const int n = w_.AllSenCount;
  for (int i = 1; i <= n; ++i) {
    const Label& prev = vd.Label3[i - 1];
    Label& seg = find::Element(vd.Label3, i);
    seg.Move(prev.Left() + prev.Width() - 15 * r, prev.Top(), vd.Picture8.Width() / n + 15 * r, tpl.Height());
    seg.setVisible(true);
  }
  if (n >= 1) {
    // The last segment ends flush with the video area.
    Label& last = vd.Label3[n];
    const double rest = vd.Picture8.Left() + vd.Picture8.Width() - last.Left();
    if (rest >= 0) last.setWidth(rest);
  }
  w_.screens.P7(kVideoSenTooltip).setTop(tpl.Top() + 230 * r);
}

void VideoMode::StripClick(int i) {
  ShowPlayButton(false);
  w_.repeat.ReadTimer.setEnabled(false);
  w_.CurrentSenIndex = i;
  w_.lessons.ShowSentence();
  w_.drills.GetWord();
  w_.engine.VoiceSetPosition();
  w_.engine.VoicePlay();
  VideoTimer.setEnabled(true);
}

void VideoMode::StripHover(int i) {
  PictureBox& tip = w_.screens.P7(kVideoSenTooltip);
  tip.setVisible(true);
  if (i == StripHoverIndex) return;
  StripHoverIndex = i;
  const double r = w_.DpiRatio;
  Label& text = w_.screens.L1(kTooltipText);
  auto& english = w_.drills.EnglishTextLabel;
  text.setCaption(english.Exists(i) ? english[i].Caption() : Str());
  FitTip(tip, text, kTooltipMargin * r);
  tip.setLeft(w_.video.Label3[i].Left());
  // Between the strip and the buttons under it, clear of both where the gap
  // holds it; never up over the strip and the subtitles above it.
  const Label& strip = w_.video.Label3[0];
  const double stripFoot = strip.Top() + strip.Height();
  const double buttonsTop = Picture4.Top() + VideoBegainCommand.Top();
  tip.setTop(std::max(stripFoot, stripFoot + (buttonsTop - stripFoot - tip.Height()) / 2));
  const double screen = w_.video.VideoModePicture.Width();
  if (tip.Left() + tip.Width() > screen) tip.setLeft(screen - tip.Width() - 60 * r);
}

// --- the subtitles -------------------------------------------------------------------------

namespace {

double EnglishOnHeight(const lesson::VideoScreen& vd, int last, double r) {
  const Label& l = vd.VideoWordLabel.Exists(last) ? vd.VideoWordLabel[last] : vd.VideoWordLabel[0];
  return l.Top() + l.Height() + 30 * r;
}

}  // namespace

void VideoMode::Restack() {
  auto& vd = w_.video;
  const double r = w_.DpiRatio;
  const double h = vd.VideoModePicture.Height();
  const double h2 = vd.Picture2.Height(), h3 = vd.Picture3.Height();
  vd.Picture2.setTop(h - kBottomBand * r - h2 - h3);
  vd.Picture3.setTop(vd.Picture2.Top() + h2);
  if (const double ph = h - kBottomBand * r - h2 - vd.Picture8.Top() - h3; ph >= 0) vd.Picture8.setHeight(ph);
  vd.Picture9.setTop(60 * r + static_cast<double>(IDiv(vd.Picture8.Height(), 2) - IDiv(vd.Picture9.Height(), 2)));
  if (!w_.engine.BackupEngine()) {
    platform::ui::Form& voice = w_.VoiceForm;
    voice.Move(voice.Left(), voice.Top(), voice.Width(), vd.Picture8.Height());
  }
}

void VideoMode::VideoToEnglish() {
  auto& vd = w_.video;
  const double r = w_.DpiRatio;
  vd.Picture2.setHeight(w_.VideoEnglishCheck == 0 ? kEnglishOff * r : EnglishOnHeight(vd, w_.WordLabelIndex, r));
  Restack();
}

void VideoMode::VideoToChinese() {
  auto& vd = w_.video;
  const double r = w_.DpiRatio;
  const bool on = w_.VideoChineseCheck != 0;
  vd.Picture3.setHeight(on ? vd.VideoChineseLabel.Top() + vd.VideoChineseLabel.Height() + 90 * r : kChineseOff * r);
  vd.VideoChineseLabel.setVisible(on);
  Restack();
}

void VideoMode::SubtitleButtonUp(int which) {
  auto& vd = w_.video;
  const double r = w_.DpiRatio;
  const bool english = which == 0;
  Image& button = english ? Image12 : Image13;
  button.setPicture(english ? kEnglishSubtitlePictures[0] : kChineseSubtitlePictures[0]);
  if ((english ? w_.VideoEnglishCheck : w_.VideoChineseCheck) == 1) {
    // The subtitle shows already: the button only says what it is for.
    Label& text = w_.screens.L1(kSubtitleTipText);
    text.setCaption(english ? kEnglishTip : kChineseTip);
    PictureBox& tip = w_.screens.P7(kSubtitleTip);
    tip.setLeft(button.Left() + vd.VideoModePicture.Left() + 60 * r);
    FitTip(tip, text, kTipMargin * r);
    // The tip's long text from the button on runs past the normal window's
    // right edge: it then ends just inside the window, as the strip's does,
    // over the window's bottom-right corner piece.
    const double window = w_.Form1.ScaleWidth();
    if (tip.Left() + tip.Width() > window) tip.setLeft(std::max(0.0, window - tip.Width() - 60 * r));
    tip.ZOrder(0);
    tip.setVisible(true);
    return;
  }
  // For this sentence only: the next sentence sets the panels from the settings.
  if (english) {
    const double off = kEnglishOff * r;
    vd.Picture2.setHeight(vd.Picture2.Height() != off ? off : EnglishOnHeight(vd, w_.WordLabelIndex, r));
  } else {
    const double off = kChineseOff * r;
    const bool open = vd.Picture3.Height() == off;
    vd.Picture3.setHeight(open ? vd.VideoChineseLabel.Top() + vd.VideoChineseLabel.Height() + 90 * r : off);
    vd.VideoChineseLabel.setVisible(open);
  }
  Restack();
}

void VideoMode::VideoSetEnglish_Click() {
  const bool on = w_.VideoEnglishCheck == 0;
  w_.VideoEnglishCheck = on ? 1 : 0;
  VideoSetEnglish.setCaption(on ? u"关闭英文字幕" : u"显示英文字幕");
  VideoToEnglish();
}

void VideoMode::VideoSetChinese_Click() {
  const bool on = w_.VideoChineseCheck == 0;
  w_.VideoChineseCheck = on ? 1 : 0;
  VideoSetChinese.setCaption(on ? u"关闭中文字幕" : u"显示中文字幕");
  VideoToChinese();
}

// --- subtitle words and the cueing timer --------------------------------------------------------------

void VideoMode::VideoWordLabel_Click(int i) {
  // Words carry the hand pointer; spaces and punctuation do nothing.
  auto& sen = w_.reading.SenWordLabel;
  if (!sen.Exists(i) || sen[i].MousePointer() != lesson::kCustomPointer) return;
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  if (SetAllKeySen) SetAllKeySen();
  if (!lesson::IsNotebookCourse(w_.CurrentBook) && w_.ShiftDown && SetNote) SetNote();
  w_.UserWordIndex = i;
  w_.drills.GetWord();
  w_.SenWordIndex = i;
  w_.lessons.GetSenWord();
  w_.LookupWord = w_.SenWordText;
  if (LookUpWord) LookUpWord(w_.LookupWord);
  w_.repeat.ReadWord();
  if (WordPictureSet) WordPictureSet();
  w_.words.WordPicture.setVisible(true);
  w_.drills.SetWordCommand();
}

void VideoMode::Timer19_Timer() {
  w_.drills.Timer19.setEnabled(false);
  w_.repeat.SenPlayCommand_Click();
  w_.repeat.ReadTimer.setEnabled(false);
  w_.engine.VoicePause();
}

}  // namespace playback
