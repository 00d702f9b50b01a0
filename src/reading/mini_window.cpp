// The mini window: the main window shrunk to one always-on-top strip that
// reads the lesson sentence by sentence, with its own count, pause and
// end-of-lesson rule, a word look-up on its English line and its menu.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/main_window.h"
#include "layout/wrap.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "lesson/course_files.h"
#include "lesson/word_labels.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/system/files.h"
#include "playback/find.h"
#include "reading/mini_pictures.h"
#include "reading/reading.h"

namespace reading {

namespace screen = app::screen;

using platform::ui::kLeftButton;
using platform::ui::kRightButton;

namespace mk = lesson::make;

namespace {

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

platform::ScreenInfo Screen() {
  if (platform::Host* host = platform::CurrentHost()) return host->Screen();
  platform::ScreenInfo s;
  s.width = 28800;
  s.height = 16200;
  return s;
}

// A picture of the program folder; without the file a button keeps a
// caption that says what it does.
template <class C>
void ShowPicture(C& control, const char16_t* path, const char16_t* fallback = nullptr) {
  if (platform::sys::FileExists(path)) {
    control.setPicture(path);
    if constexpr (std::is_same_v<C, Button>) control.setCaption(u"");
  } else if constexpr (std::is_same_v<C, Button>) {
    if (fallback) control.setCaption(fallback);
  }
}

// The window system may hold the window maximised (a desktop's own
// maximise, which leaves the program's layout as it was): a size the
// program gives the window then does not take. The mini window and the way
// back from it size the window themselves, so it leaves that state first.
void LeaveSystemMaximise(platform::ui::Form& window) {
  if (window.windowState() == platform::ui::WindowState::Maximized)
    window.setWindowState(platform::ui::WindowState::Normal);
}

}  // namespace

void Reading::WireMiniWindow() {
  MiniModePicture.setBackColor(platform::ui::RGB(240, 247, 255));
  MiniModePicture.setBorderStyle(0);
  Text3.setBackColor(platform::ui::RGB(240, 247, 255));
  // The line box only shows the sentence over the label that measures it:
  // no frame, no caret, no typing, and it wraps where the label wraps.
  Text3.setBorderStyle(0);
  Text3.setMultiLine(true);
  Text3.setCaretHidden(true);
  Text3.setLocked(true);
  Text3.setEditMenu(false);
  Text3.setMousePointer(lesson::kCustomPointer);
  Text3.setFontName(u"宋体");
  Text3.setFontSize(14.25);
  Text3.Move(135, 405, 2000, 300);
  MiniEnglishTextLabel.setFontName(u"宋体");
  MiniEnglishTextLabel.setFontSize(14.25);
  MiniEnglishTextLabel.setBackStyle(platform::ui::BackStyle::Transparent);
  mk::At(MiniEnglishTextLabel, 135, 405);
  MiniChineseTextLabel.setFontName(u"新宋体");
  MiniChineseTextLabel.setFontSize(10.5);
  MiniChineseTextLabel.setBackStyle(platform::ui::BackStyle::Transparent);
  MiniChineseTextLabel.setLeft(165);
  // Front to back: the line box over the label that measures it, and the
  // title bar's buttons and menu icon over the drag strip, which runs the
  // whole width of the bar and would otherwise take their presses for drags.
  platform::ui::Control* const backToFront[] = {&MiniTitleLabel, &MiniChineseTextLabel, &MiniEnglishTextLabel, &Image15,
                                                &MiniMenuIcon, &MiniMinimizeButton, &MiniCloseButton, &Text3};
  platform::ui::Control::ZOrderAll(backToFront, 0);
  for (Button* b : {&MiniCloseButton, &MiniMinimizeButton}) b->Move(0, -15, 315, 285);
  ShowPicture(MiniModePicture, kMiniTitlePicture);
  ShowPicture(MiniCloseButton, kMiniClosePicture, u"×");
  ShowPicture(MiniMinimizeButton, kMiniMinimizePicture, u"－");
  ShowPicture(MiniMenuIcon, kMiniMenuPicture);
  MiniMenuIcon.setMousePointer(lesson::kCustomPointer);
  MiniMenuIcon.Move(30, 60, 240, 240);
  Image15.Move(-15, -15, 4000, 360);
  // Auto-sized labels get their face and text first: each change after the
  // fitting begins would be measured again.
  MiniTitleLabel.setCaption(u"塔维");
  MiniTitleLabel.setForeColor(platform::ui::kWhite);
  MiniTitleLabel.setFontName(u"新宋体");
  MiniTitleLabel.setFontSize(9);
  MiniTitleLabel.setFontBold(true);
  MiniTitleLabel.setBackStyle(platform::ui::BackStyle::Transparent);
  MiniTitleLabel.setAutoSize(true);
  mk::At(MiniTitleLabel, 345, 105);
  MiniEnglishProbe.setFontName(u"宋体");
  MiniEnglishProbe.setFontSize(14.25);
  MiniChineseProbe.setFontName(u"新宋体");
  MiniChineseProbe.setFontSize(10.5);
  for (Label* probe : {&MiniEnglishProbe, &MiniChineseProbe}) {
    probe->setCaption(u"A");
    probe->setAutoSize(true);
  }
  MiniLabel.setCaption(u"迷你");

  MiniLabel.on().MouseDown = [this](int, int, int, double, double) { MiniLabel_MouseDown(); };
  MiniLabel.on().MouseUp = [this](int, int, int, double, double) { MiniLabel_MouseUp(); };
  Text3.on().MouseDown = [this](int, int button, int, double x, double y) { Text3_MouseDown(button, x, y); };
  Image15.on().MouseDown = [this](int, int button, int, double x, double y) {
    if (button != kLeftButton) {
      MiniMenu();
      return;
    }
    DragX = x;
    DragY = y;
    TooltipAway();
  };
  Image15.on().MouseMove = [this](int, int button, int, double x, double y) {
    if (button != kLeftButton) return;
    w_.Form1.Move(w_.Form1.Left() - DragX + x, w_.Form1.Top() - DragY + y, w_.Form1.Width(), w_.Form1.Height());
    if (!w_.engine.BackupEngine()) {
      w_.VoiceForm.setVisible(false);
      w_.VideoForm.setVisible(false);
    }
  };
  MiniModePicture.on().MouseUp = [this](int, int, int, double, double) { MiniMenu(); };
  MiniChineseTextLabel.on().MouseUp = [this](int, int, int, double, double) { MiniMenu(); };
  MiniEnglishTextLabel.on().MouseUp = [this](int, int, int, double, double) {
    w_.Form1.PopupMenu(playback::find::Menu(w_.Form2, u"MiniSet", u"迷你模式设置"));
  };
  // The menu icon's press comes through the icon array's own press handler
  // (the layout's), which calls MiniMenu.
  MiniBack.on().Click = [this](int) { w_.lessons.SenBackCommand_Click(); };
  MiniNext.on().Click = [this](int) { MiniNext_Click(); };
  MiniPlay.on().Click = [this](int) { w_.repeat.SenPlayCommand_Click(); };
  MiniPause.on().Click = [this](int) { MiniPause_Click(); };
  MiniChinese.on().Click = [this](int) { MiniChinese_Click(); };
  MiniExit.on().Click = [this](int) { MiniClose(); };
}

void Reading::TooltipAway() { w_.words.Form3.Park(); }

void Reading::MiniMenu() {
  TooltipAway();
  w_.Form1.PopupMenu(playback::find::Menu(w_.Form2, u"MiniSet", u"迷你模式设置"));
}

void Reading::MiniLabel_MouseDown() {
  const double d = w_.DpiRatio;
  mk::At(MiniLabel, MiniLabel.Left() + 15 * d, MiniLabel.Top() + 15 * d);
}

void Reading::MiniLabel_MouseUp() {
  const double d = w_.DpiRatio;
  mk::At(MiniLabel, MiniLabel.Left() - 15 * d, MiniLabel.Top() - 15 * d);
  if (w_.ModeIndex == screen::kMini) return;
  StorePendingNote();
  LeaveSystemMaximise(w_.Form1);
  MiniModePicture.Move(0, 0, MiniModePicture.Width(), MiniModePicture.Height());
  w_.Form1.Move(90 * d, 90 * d, MiniModePicture.Width(), MiniModePicture.Height());
  MiniSavedMode = w_.ModeIndex;
  w_.ModeIndex = screen::kMini;
  // The player windows stay hidden while the mini window shows.
  w_.VoiceForm.setVisible(false);
  w_.VideoForm.setVisible(false);
  SetMiniMode();
  MiniModePicture.ZOrder(0);
  MiniModePicture.setVisible(true);
  w_.repeat.SenPlayCommand_Click();
  w_.Form1.setAlwaysOnTop(true);
}

void Reading::SetMiniMode() {
  if (w_.ModeIndex != screen::kMini) return;
  const double d = w_.DpiRatio;
  const double screen = Screen().width;
  TooltipAway();
  Label& en = MiniEnglishTextLabel;
  Label& zh = MiniChineseTextLabel;
  double width = en.Width() + 360 * d;
  if (2990 * d > width) width = 2990 * d;
  MiniModePicture.setWidth(width);
  w_.Form1.Move(w_.Form1.Left(), w_.Form1.Top(), width, MiniModePicture.Height());
  if (w_.Form1.Width() > screen) {
    const double window = std::round(screen - 300 * d);
    w_.Form1.Move(150 * d, w_.Form1.Top(), window, w_.Form1.Height());
    MiniModePicture.setWidth(window);
    const double w1 = en.Width();
    en.setAutoSize(false);
    const auto lines = platform::rt::IDiv(platform::rt::RoundHalfEven(w1 + 45 * d),
                                          platform::rt::RoundHalfEven(window - 150 * d)) + 1;
    en.setHeight(MiniEnglishProbe.Height() * static_cast<double>(lines));
    en.setWidth(window - 150 * d + 45 * d);
    en.setWordWrap(true);
    layout::FitWrappedRows(en, MiniEnglishProbe.Height());
  }
  const double window = w_.Form1.Width();
  Text3.Move(en.Left(), en.Top(), en.Width(), en.Height());
  Image15.setWidth(window);
  zh.setTop(en.Top() + MiniEnglishShownHeight() + 50 * d);
  if (window - 150 * d < zh.Width()) {
    const double c = zh.Width();
    zh.setAutoSize(false);
    const auto lines =
        platform::rt::IDiv(platform::rt::RoundHalfEven(c + 45 * d), platform::rt::RoundHalfEven(window - 150 * d)) + 1;
    zh.setHeight(MiniChineseProbe.Height() * static_cast<double>(lines));
    zh.setWidth(window - 150 * d);
    zh.setWordWrap(true);
    layout::FitWrappedRows(zh, MiniChineseProbe.Height());
  }
  const bool chinese = MiniChinese.Caption() != u"显示中文";
  MiniModePicture.setHeight((chinese ? zh.Top() + zh.Height() : en.Top() + MiniEnglishShownHeight()) + 90 * d);
  zh.setVisible(chinese);
  w_.Form1.Move(w_.Form1.Left(), w_.Form1.Top(), w_.Form1.Width(), MiniModePicture.Height());
  MiniModePicture.setHeight(w_.Form1.Height());
  MiniCloseButton.setLeft(MiniModePicture.Width() - MiniCloseButton.Width() - 105 * d);
  MiniMinimizeButton.setLeft(MiniCloseButton.Left() - MiniMinimizeButton.Width());
  // The title lies on the title bar, white on its blue. A face with taller
  // rows than the one its place was measured for would hang it over the
  // bar's foot, where white on the light panel cannot be seen: it then
  // stands in the bar's middle.
  Label& title = MiniTitleLabel;
  const double bar = kMiniTitleHeight * Screen().twipsPerPixelY;
  if (title.Top() + title.Height() > bar) title.setTop(std::max(0.0, (bar - title.Height()) / 2));
  w_.layout.MiniSwitchStrip.setVisible(false);
}

double Reading::MiniEnglishShownHeight() const {
  // The line box over the English label may lay its rows further apart than
  // the label's: what lies below the line starts below the box.
  const Label& en = MiniEnglishTextLabel;
  const double row = MiniEnglishProbe.Height();
  const int rows = row > 0 ? std::max(1, static_cast<int>(std::lround(en.Height() / row))) : 1;
  return en.Height() + Text3.RowsLeading(rows);
}

void Reading::Timer12Tick() {
  auto& ls = w_.lessons;
  w_.repeat.Timer12.setEnabled(false);
  if (w_.CurrentReadCount < w_.MiniReadCount) w_.repeat.StartReading();
  if (w_.CurrentReadCount != w_.MiniReadCount) return;
  const double count = platform::rt::Val(ls.SenCountLabel.Caption());
  if (w_.CurrentSenIndex < count) {
    ls.SenNextCommand_Click();
    return;
  }
  if (w_.MiniNextLesson == 0) {
    ls.SenFrist();
    return;
  }
  StorePendingNote();
  const int next = w_.CurrentLesson + 1;
  // The open course's own count: the label holds the count of the course
  // the results panel read last, which a lesson of another course opened
  // from the tree leaves behind.
  const int lessons = ls.CourseLessonCount();
  const bool there = next <= lessons && platform::sys::FileExists(lesson::LessonFilePath(w_.CurrentBook, next));
  w_.LessonNodeIndex = there ? w_.LessonNodeIndex + 1 : w_.LessonNodeIndex - next + 2;
  if (w_.LessonNodeIndex >= 1 && w_.LessonNodeIndex <= ls.TreeView1.Count())
    ls.TreeView1.Select(static_cast<int>(w_.LessonNodeIndex));
  ls.GetNodeLesson();
  ls.LeaveKeySenView();
  w_.SavedSenIndex = 1;
  ls.OpenLesson();
  w_.screens.SetFocusTimer.setEnabled(true);
}

void Reading::MiniNext_Click() {
  const Str& caption = MiniNext.Caption();
  if (caption == u"下一句")
    w_.lessons.SenNextCommand_Click();
  else if (caption == u"下一课")
    w_.lessons.SenBegainCommand_Click();
  else
    w_.lessons.SenFrist();
}

void Reading::MiniPause_Click() {
  if (MiniPause.Caption() != u"暂停") {
    MiniPause.setCaption(u"暂停");
    w_.engine.VoicePlay();
    w_.repeat.ReadTimer.setEnabled(true);
  } else {
    MiniPause.setCaption(u"继续");
    w_.repeat.Timer12.setEnabled(false);
    w_.repeat.ReadTimer.setEnabled(false);
    w_.engine.VoicePause();
  }
}

void Reading::MiniChinese_Click() {
  const double d = w_.DpiRatio;
  const bool show = MiniChinese.Caption() != u"隐藏中文";
  MiniChinese.setCaption(show ? u"隐藏中文" : u"显示中文");
  const Label& zh = MiniChineseTextLabel;
  const double bottom = show ? zh.Top() + zh.Height() : MiniEnglishTextLabel.Top() + MiniEnglishShownHeight();
  MiniModePicture.setHeight(bottom + 90 * d);
  MiniChineseTextLabel.setVisible(show);
  w_.MiniShowChinese = show ? 0 : 1;
  w_.Form1.Move(w_.Form1.Left(), w_.Form1.Top(), w_.Form1.Width(), MiniModePicture.Height());
}

void Reading::MiniClose() {
  // Only a shown mini window has a screen to go back to.
  if (w_.ModeIndex != screen::kMini) return;
  const double d = w_.DpiRatio;
  w_.ModeIndex = MiniSavedMode;
  MiniModePicture.setVisible(false);
  w_.repeat.ReadTimer.setEnabled(false);
  w_.repeat.Timer12.setEnabled(false);
  w_.engine.VoicePause();
  const platform::ScreenInfo screen = Screen();
  LeaveSystemMaximise(w_.Form1);
  if (w_.WindowMaxState == u"1") {
    const double taskbar = screen.height - (screen.workArea.top + screen.workArea.height);
    w_.Form1.Move(0, 0, screen.width, screen.height - taskbar);
  } else {
    w_.Form1.Move(screen.width / 2 - 6000 * d, screen.height / 2 - 4275 * d, 12090 * d, 8550 * d);
  }
  if (w_.SetPlayerFormPos) w_.SetPlayerFormPos();
  if (w_.SetNoteVideo) w_.SetNoteVideo();
  w_.layout.MiniSwitchStrip.setVisible(true);
  if (w_.words.Form3.Loaded()) w_.words.Form3.setVisible(false);
  w_.screens.FocusModeInput();
  w_.Form1.setAlwaysOnTop(false);
  w_.layout.SetOptionPicture();
}

void Reading::MiniMinimize() {
  w_.Form1.setWindowState(platform::ui::WindowState::Minimized);
  w_.repeat.ReadTimer.setEnabled(false);
  w_.repeat.Timer12.setEnabled(false);
  w_.engine.VoicePause();
}

void Reading::Text3_MouseDown(int button, double x, double y) {
  if (button == kRightButton) {
    MiniMenu();
    return;
  }
  if (button != kLeftButton) return;
  const Str& text = Text3.Text();
  const int n = static_cast<int>(text.size());
  platform::Host* host = platform::CurrentHost();
  int pos = host ? host->CharFromPos(Text3, x, y) : 0;
  // The caret index names the character just left of it, 1-based.
  ClickCharPos = pos < 1 ? 1 : std::min(pos, std::max(n, 1));
  auto letterAt = [&](int p) { return p >= 1 && p <= n && IsLetter(text[static_cast<size_t>(p - 1)]); };
  if (!letterAt(ClickCharPos)) {
    int p = ClickCharPos;
    while (p >= 1 && !letterAt(p)) --p;
    ClickCharPos = p >= 1 ? p : 1;
  }
  ClickWordEnd = ClickCharPos;
  while (ClickWordEnd <= n && letterAt(ClickWordEnd)) ++ClickWordEnd;
  ClickWordStart = ClickCharPos;
  while (ClickWordStart >= 1 && letterAt(ClickWordStart)) --ClickWordStart;
  ClickWordIndex = 0;
  if (ClickWordEnd > ClickWordStart + 1) {
    const Str letters = text.substr(static_cast<size_t>(ClickWordStart), static_cast<size_t>(ClickWordEnd - ClickWordStart - 1));
    for (int k = 1; k <= w_.SenWordCount && SenWordLabel.Exists(k) && ClickWordIndex == 0; ++k)
      if (SenWordLabel[k].Caption() == letters) ClickWordIndex = k;
    for (int k = 1; k <= w_.SenWordCount && SenWordLabel.Exists(k) && ClickWordIndex == 0; ++k)
      if (SenWordLabel[k].Caption().find(letters) != Str::npos) ClickWordIndex = k;
  }
  // A hit test that found no label (an unusual record) is no word.
  const bool word = ClickWordIndex >= 1 && ClickWordIndex <= w_.SenWordCount &&
                    lesson::BeginsWithLetter(SenWordLabel[ClickWordIndex].Caption());
  if (word) {
    SenWordMarks(ClickWordIndex, kLeftButton);
    SenWordLookUp(ClickWordIndex);
    w_.words.Form3.Fill();
    w_.drills.SetWordCommand();
  }
  w_.words.Form3.ShowAsItWas();
}

}  // namespace reading
