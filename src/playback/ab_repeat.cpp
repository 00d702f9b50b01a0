#include "playback/ab_repeat.h"

#include "app/main_window.h"
#include "lesson/lesson_text.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "playback/engine.h"
#include "playback/find.h"

namespace playback {

using platform::Str;
namespace {

constexpr platform::StrView kRest = u"A-B";
constexpr platform::StrView kSetA = u"开始点";
constexpr platform::StrView kSetB = u"结束点";
constexpr platform::StrView kTipA = u"点击选取朗读开始点";
constexpr platform::StrView kTipB = u"点击选取朗读结束点";
constexpr platform::StrView kTipSpan = u"点击“朗读”可进行A-B复读，点击“重置”恢复整句朗读";
constexpr double kTipMargin = 150;  // twips beside the tip's text, both sides together
constexpr double kTipTextTop = 45;  // twips above the tip's text, and as many below it
constexpr double kTipGap = 30;      // twips between the button and its tip

}  // namespace

ABRepeat::ABRepeat(app::MainWindow& w)
    : ABReadTip(find::Element(find::Array<platform::ui::PictureBox>(w.Form1, u"Picture7"), 39)),
      ABTipLabel(find::Element(find::Array<platform::ui::Label>(w.Form1, u"Label1"), 84)),
      w_(w) {
  // The instruction is a tip of sentence study's screen, written inside
  // it, in the pale yellow of the screens' other tips.
  ABReadTip.setContainer(w.reading.SenModePicture);
  ABReadTip.setBackColor(platform::ui::RGB(255, 255, 225));
  ABReadTip.setVisible(false);
  ABTipLabel.setContainer(ABReadTip);
  ABTipLabel.setAutoSize(true);
  ABTipLabel.setCaption(Str(kTipA));
  ABTipLabel.setForeColor(platform::ui::RGB(26, 26, 26));
  ABTipLabel.Move(kTipMargin / 2, kTipTextTop);
  ABTipLabel.setVisible(true);
  platform::ui::Button& ab = w_.reading.ABReadCommand;
  // Nothing plays before the first reading: a press then would mark a point
  // of media that is not heard.
  ab.setForeColor(kStoppedMark);
  ab.on().MouseDown = [this](int, int, int, double, double) { ABReadCommand_MouseDown(); };
  ab.on().MouseMove = [this](int, int, int, double, double) { ABReadCommand_MouseMove(); };
}

void ABRepeat::ShowTip() {
  // Next to the button: under it, from its left edge, over the screen's
  // other controls.
  const double d = w_.DpiRatio;
  const platform::ui::Button& ab = w_.reading.ABReadCommand;
  ABReadTip.Move(ab.Left(), ab.Top() + ab.Height() + kTipGap * d, ABTipLabel.Width() + kTipMargin * d,
                 ABTipLabel.Height() + 2 * kTipTextTop * d);
  ABReadTip.ZOrder(0);
  ABReadTip.setVisible(true);
}

void ABRepeat::ABReadCommand_MouseDown() {
  platform::ui::Button& ab = w_.reading.ABReadCommand;
  if (ab.ForeColor() == kStoppedMark) {
    if (platform::Host* host = platform::CurrentHost()) host->MessageBox(u"请在朗读状态下使用A-B复读功能", u"提示");
    return;
  }
  ++w_.ABState;
  if (w_.ABState == 1) {
    ab.setCaption(Str(kSetB));
    w_.engine.VoiceGetPosition();
    w_.S1 = w_.PlayerPosition;
    ABTipLabel.setCaption(Str(kTipB));
  } else if (w_.ABState == 2) {
    ab.setCaption(Str(kABResetCaption));
    w_.engine.VoiceGetPosition();
    w_.S2 = w_.PlayerPosition;
    ABTipLabel.setCaption(Str(kTipSpan));
  } else {
    ab.setCaption(Str(kSetA));
    ab.setForeColor(kStoppedMark);
    w_.ABState = 0;
    // The sentence's own span, from its record, in the engine's unit.
    const int i = w_.CurrentSenIndex;
    auto& records = w_.lessons.BasicLabel;
    if (i >= 1 && records.Exists(i)) {
      const Str& record = records[i].Caption();
      const double unit = w_.engine.BackupEngine() ? 1000 : 1;
      w_.S1 = platform::rt::Val(lesson::RecordField(record, 3)) * unit;
      w_.S2 = platform::rt::Val(lesson::RecordField(record, 4)) * unit;
    }
    ABTipLabel.setCaption(Str(kTipA));
  }
  ShowTip();
}

void ABRepeat::ABReadCommand_MouseMove() {
  platform::ui::Button& ab = w_.reading.ABReadCommand;
  if (ab.ForeColor() != kPlayingMark) return;
  if (ab.Caption() == kRest) ab.setCaption(Str(kSetA));
  // Once A is set the tip keeps the instruction of the last press.
  if (w_.ABState == 0) ABTipLabel.setCaption(Str(kTipA));
  ShowTip();
}

}  // namespace playback
