#include "playback/speed.h"

#include "app/main_window.h"
#include "platform/ui/timer.h"
#include "playback/find.h"

namespace playback {
namespace {

using platform::Str;
using platform::ui::ControlArray;
using platform::ui::Form;
using platform::ui::Menu;

// Two items, "常速" (checked: every start is at normal speed) and "慢速",
// under `parent`.
ControlArray<Menu>& SpeedItems(Form& menus, const Str& name, Menu* parent) {
  if (auto* a = dynamic_cast<ControlArray<Menu>*>(menus.findArray(name))) return *a;
  ControlArray<Menu>& items = menus.addMenuArray(name, parent);
  find::Element(items, 0).setCaption(u"常速");
  find::Element(items, 1).setCaption(u"慢速");
  for (int i : {0, 1}) {
    items[i].setVisible(true);
    items[i].setRadioLook(true);
  }
  items[0].setChecked(true);
  return items;
}

// A screen's "播放速度" submenu `sub` in its settings popup.
ControlArray<Menu>& SpeedGroup(Form& menus, const Str& popup, const Str& popupCaption, const Str& sub,
                               const Str& name) {
  Menu& submenu = find::Menu(menus, sub, u"播放速度", &find::Menu(menus, popup, popupCaption));
  return SpeedItems(menus, name, &submenu);
}

}  // namespace

Speed::Speed(app::MainWindow& w)
    : PlayRate(find::Menu(w.Form2, u"PlayRate", u"播放速度", &find::Menu(w.Form2, u"AllModeSet", u"全文模式设置"))),
      AllSpeedSet(SpeedItems(w.Form2, u"AllSpeedSet", &PlayRate)),
      SenSpeedSet(SpeedGroup(w.Form2, u"SenModeSet", u"句子浏览设置", u"SenPlayRate", u"SenSpeedSet")),
      YlSpeedSet(SpeedGroup(w.Form2, u"Yl", u"英汉互译设置", u"YlPlayRate", u"YlSpeedSet")),
      WriteSpeedSet(SpeedGroup(w.Form2, u"WriteSet", u"听写测试设置", u"WritePlayRate", u"WriteSpeedSet")),
      VideoSpeedSet(SpeedGroup(w.Form2, u"VideoModeSet", u"视频播放设置", u"VideoPlayRate", u"VideoSpeedSet")),
      RecordSpeedSet(SpeedGroup(w.Form2, u"RecordSet", u"跟读对比", u"RecordPlayRate", u"RecordSpeedSet")),
      PenSpeedSet(SpeedGroup(w.Form2, u"PenModeSet", u"自由拼写设置", u"PenPlayRate", u"PenSpeedSet")),
      ClickSpeedSet(SpeedGroup(w.Form2, u"ClickSet", u"句子回想设置", u"ClickPlayRate", u"ClickSpeedSet")),
      CurrentWordSpeedSet(
          SpeedGroup(w.Form2, u"CurrentWordModeSet", u"单词填空设置", u"CurrentWordPlayRate", u"CurrentWordSpeedSet")),
      OrderSpeedSet(SpeedGroup(w.Form2, u"OrderSet", u"句子排序设置", u"OrderPlayRate", u"OrderSpeedSet")),
      BackSpeedSet(SpeedGroup(w.Form2, u"BackSet", u"逆向听写设置", u"BackPlayRate", u"BackSpeedSet")),
      MiniSpeedSet(SpeedGroup(w.Form2, u"MiniSet", u"迷你模式设置", u"MiniPlayRate", u"MiniSpeedSet")),
      PlaySpeedSet(SpeedItems(w.Form2, u"PlaySpeedSet", &find::Menu(w.Form2, u"RightMenu", u"右键菜单"))),
      w_(w) {
  // The masking drill's speed submenu is never offered.
  find::Menu(w.Form2, u"YlPlayRate", u"播放速度").setVisible(false);
  for (ControlArray<Menu>* group : Groups())
    group->on().Click = [this, group](int i) { SpeedPick(*group, i); };
}

std::array<ControlArray<Menu>*, 13> Speed::Groups() const {
  return {&AllSpeedSet,  &SenSpeedSet,   &YlSpeedSet,          &WriteSpeedSet, &VideoSpeedSet,
          &RecordSpeedSet, &PenSpeedSet, &ClickSpeedSet,       &CurrentWordSpeedSet,
          &OrderSpeedSet, &BackSpeedSet, &MiniSpeedSet,        &PlaySpeedSet};
}

void Speed::SetRateMenu() {
  if (PlayRateIndex != 0 && PlayRateIndex != 1) return;
  for (ControlArray<Menu>* group : Groups()) {
    (*group)[0].setChecked(PlayRateIndex == 0);
    (*group)[1].setChecked(PlayRateIndex == 1);
  }
  // Only players that exist take the rate: under the backup engine engine 1's
  // windows are gone and stay gone; VoiceOpen gives the rate when they return.
  w_.engine.SetPlayerRate(PlayRateIndex == 0 ? 1.0 : 0.5);
  // Whatever was being followed stops being followed; the sentence starts again.
  w_.repeat.ReadTimer.setEnabled(false);
  if (auto* video = find::Find<platform::ui::Timer>(w_.Form1, u"VideoTimer")) video->setEnabled(false);
  w_.repeat.SenPlayCommand_Click();
}

void Speed::SpeedPick(ControlArray<Menu>& group, int i) {
  PlayRateIndex = i;
  SetRateMenu();
  if (i == 0 || i == 1) {
    group[i].setChecked(true);
    group[1 - i].setChecked(false);
  }
}

}  // namespace playback
