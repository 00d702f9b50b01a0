// The hint items of the dictation settings menus: the two hint orders (one
// setting shown in both menus), the automatic-hint switch and its five kinds.
#include "app/main_window.h"
#include "hints/hints.h"

namespace hints {

using platform::ui::Menu;

namespace {
constexpr int kAutoReadWordTimer = 10;   // element of Timer25, 250 ms
constexpr int kWriteHoldHintTimer = 0;   // element of Timer25, 300 ms
}  // namespace

Menu& Hints::KindItem(int row) {
  auto& m = w_.settingsMenus;
  switch (row) {
    case kMeaningRow: return m.CueChinese;
    case kLettersRow: return m.CueFrist;
    case kReadingRow: return m.CueRead;
    case kPhoneticRow: return m.CuePron;
    default: return m.CueWord;
  }
}

void Hints::WireMenus() {
  CueOrderNum.on().Click = [this](int k) { OrderPick(k, false); };
  BackOrderNum.on().Click = [this](int k) { OrderPick(k, true); };
  // The settings menus are made after this class: their items are wired
  // once the window is whole, at the first use of the menus.
  auto& timers = w_.dictation.Timer25;
  timers.Ensure(kAutoReadWordTimer).setInterval(250);
  timers[kAutoReadWordTimer].setEnabled(false);
  timers.Ensure(kWriteHoldHintTimer).setInterval(300);
  timers[kWriteHoldHintTimer].setEnabled(false);
  // Two more elements of the window's one deferred-action handler.
  auto previous = timers.on().Timer;
  timers.on().Timer = [this, previous](int i) {
    auto& t = w_.dictation.Timer25;
    if (i == kAutoReadWordTimer) {
      t[i].setEnabled(false);
      w_.repeat.ReadWord();
    } else if (i == kWriteHoldHintTimer) {
      t[i].setEnabled(false);
      WriteCueMode();
    } else if (previous) {
      previous(i);
    }
  };
}

void Hints::WireKindItems() {
  auto& m = w_.settingsMenus;
  m.OpenAutoCue.on().Click = [this](int) { OpenAutoCueClick(); };
  for (int row = kMeaningRow; row <= kWordRow; ++row) KindItem(row).on().Click = [this, row](int) { KindPick(row); };
}

void Hints::OrderPick(int k, bool backGroup) {
  if (k != 0 && k != 1) return;
  auto& own = backGroup ? BackOrderNum : CueOrderNum;
  auto& other = backGroup ? CueOrderNum : BackOrderNum;
  own[0].setChecked(false);
  own[1].setChecked(false);
  w_.CueOrderMode = k + 1;
  own[k].setChecked(true);
  other[0].setChecked(false);
  other[1].setChecked(false);
  other[k].setChecked(true);
  WriteCueOrder();
  int& last = lastOrderItem_[backGroup ? 1 : 0];
  own[last].setChecked(false);
  own[k].setChecked(true);
  last = k;
}

void Hints::OpenAutoCueClick() {
  auto& m = w_.settingsMenus;
  auto& dc = w_.dictation;
  const double d = w_.DpiRatio;
  if (m.OpenAutoCue.Caption() != u"开启自动提示") {
    m.OpenAutoCue.setCaption(u"开启自动提示");
    m.CueOption.setVisible(false);
    WordCuePicture.setVisible(false);
    w_.AutoCueMode = 0;
    dc.WriteWordDoneBanner.setLeft(w_.screens.P7(5).Left());
    dc.WriteWrongTip.setLeft(w_.screens.P7(5).Left());
  } else {
    m.OpenAutoCue.setCaption(u"关闭自动提示");
    m.CueOption.setVisible(true);
    ShowPopup();
    Timer20.setEnabled(true);
    w_.AutoCueMode = 1;
    // Out of sight: they would show under the popup.
    dc.WriteWordDoneBanner.setLeft(-8760 * d);
    dc.WriteWrongTip.setLeft(-8760 * d);
  }
  w_.screens.P7(33).setLeft(dc.WriteWrongTip.Left());  // the click-hint tip, with the wrong-word tip
  w_.wnp = 0;
}

void Hints::KindPick(int row) {
  Menu& item = KindItem(row);
  if (item.Checked()) {
    item.setChecked(false);
    RestRow(row);
    return;
  }
  item.setChecked(true);
  switch (row) {
    case kMeaningRow: CueChineseClick(); break;
    case kLettersRow: CueFristClick(); break;
    case kReadingRow: CueReadClick(); break;
    case kPhoneticRow: CuePronClick(); break;
    default: CueWordClick(); break;
  }
}

}  // namespace hints
