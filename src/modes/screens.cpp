#include "modes/screens.h"

#include "app/main_window.h"
#include "lesson/book_table.h"
#include "lesson/controls_make.h"
#include "platform/runtime/resume_next.h"
#include "playback/find.h"

#include <algorithm>
#include <tuple>

namespace modes {

namespace screen = app::screen;

namespace {

namespace find = playback::find;

constexpr int kHandPointer = 99;  // the custom pointer of the clickable images
constexpr double kPanelTop = 1020;  // twips: where every screen panel starts
constexpr std::initializer_list<const char16_t*> kStyles = {u"单词顺序听写", u"听出哪词写哪词", u"句子自由拼写"};

// A radio group of the menu window, made with its captions when missing.
ControlArray<platform::ui::Menu>& StyleGroup(platform::ui::Form& menus, const Str& name, platform::ui::Menu& parent,
                                             std::initializer_list<const char16_t*> captions) {
  if (auto* a = menus.findArrayAs<platform::ui::Menu>(name)) return *a;
  ControlArray<platform::ui::Menu>& items = menus.addMenuArray(name, &parent);
  int k = 0;
  for (const char16_t* c : captions) {
    platform::ui::Menu& m = items.Ensure(k++);
    m.setCaption(c);
    m.setVisible(true);
    m.setRadioLook(true);
  }
  return items;
}

// An item of free spelling's hidden "选择拼写方式" submenu.
platform::ui::Menu& SpellingWay(platform::ui::Form& menus, const Str& name, const Str& caption) {
  platform::ui::Menu& way = find::Menu(menus, u"ModeSelect2", u"选择拼写方式",
                                       &find::Menu(menus, u"PenModeSet", u"自由拼写设置"));
  way.setVisible(false);
  return find::Menu(menus, name, caption, &way);
}

}  // namespace

Screens::Screens(app::MainWindow& w)
    : Label1(lesson::make::Array<Label>(w.Form1, u"Label1")),
      Picture7(lesson::make::Array<PictureBox>(w.Form1, u"Picture7")),
      IconImage(lesson::make::Array<platform::ui::Image>(w.Form1, u"IconImage")),
      ModeShape(lesson::make::Array<platform::ui::Shape>(w.Form1, u"ModeShape")),
      Image10(lesson::make::Array<platform::ui::Image>(w.Form1, u"Image10")),
      SetFocusTimer(lesson::make::One<platform::ui::Timer>(w.Form1, u"SetFocusTimer")),
      TabImage(lesson::make::Array<platform::ui::Image>(w.Form1, u"TabImage")),
      WriteModeSet(StyleGroup(w.Form2, u"WriteModeSet", find::Menu(w.Form2, u"StudyMode", u"学习模式"),
                              {u"句子填写", u"自由拼写", u"逆向听写"})),
      LookWriteModeSet(StyleGroup(w.Form2, u"LookWriteModeSet", find::Menu(w.Form2, u"WriteSet", u"听写测试设置"),
                                  kStyles)),
      PenWriteModeSet(StyleGroup(w.Form2, u"PenWriteModeSet", find::Menu(w.Form2, u"PenModeSet", u"自由拼写设置"),
                                 kStyles)),
      BackWriteModeSet(StyleGroup(w.Form2, u"BackWriteModeSet", find::Menu(w.Form2, u"BackSet", u"逆向听写设置"),
                                  kStyles)),
      PenMode1(SpellingWay(w.Form2, u"PenMode1", u"句子拼写")),
      PenMode2(SpellingWay(w.Form2, u"PenMode2", u"单词拼写")),
      w_(w) {
  // The tabs, left to right, with their captions; the dictation styles
  // share one place.
  struct Tab {
    std::initializer_list<int> modes;
    double left;
    int caption;
    const char16_t* text;
    double captionLeft;
  };
  for (const Tab& t : {Tab{{1}, 150, 17, u"全文浏览", 315}, Tab{{3}, 1305, 18, u"翻译练习", 1455},
                       Tab{{2}, 2430, 21, u"句子学习", 2595}, Tab{{10}, 3585, 54, u"单词排序", 3750},
                       Tab{{8}, 4710, 40, u"句子回想", 4860}, Tab{{6}, 5850, 22, u"词句联动", 6015},
                       Tab{{9}, 6960, 47, u"句子填空", 7125}, Tab{{4, 7, 11}, 8070, 15, u"听写练习", 8235},
                       Tab{{5}, 9165, 44, u"视频播放", 9330}}) {
    for (int m : t.modes) {
      platform::ui::Image& tab = El(TabImage, m);
      // A tab's click area is 1095 high by design, but its part below the
      // panels' Top lies under the screen panel, which takes those clicks:
      // the area ends there, so a panel's own buttons along its top are
      // reached.
      const double top = m == 1 ? 360 : 345;
      tab.Move(t.left, top, 1005, std::min(1095.0, kPanelTop - top));
      tab.setMousePointer(kHandPointer);
      tab.setVisible(true);
    }
    Label& caption = L1(t.caption);
    caption.Move(t.captionLeft, 630, 720, 180);
    caption.setCaption(t.text);
    caption.setAutoSize(true);  // the whole caption shows in whatever face draws it
    caption.setVisible(true);
  }
  ActiveTabImage().Move(TabImage[1].Left(), 405, 1020, 615);
  ActiveTabImage().setVisible(true);
  El(ModeShape, 18).Move(TabImage[1].Left() - 30, 405, 1080, 615);
  El(ModeShape, 18).setVisible(true);
  TabImage.on().Click = [this](int i) { TabImage_Click(i); };
  // Each style group's pick switches the dictation screen.
  int group = 0;
  for (ControlArray<platform::ui::Menu>* g : {&LookWriteModeSet, &PenWriteModeSet, &BackWriteModeSet}) {
    g->on().Click = [this, group](int i) { WriteStylePick(group, i); };
    ++group;
  }
  PenMode2.on().Click = [this](int) { PenMode2_Click(); };
  SetFocusTimer.setInterval(1000);
  SetFocusTimer.setEnabled(false);
  SetFocusTimer.on().Timer = [this](int) {
    SetFocusTimer.setEnabled(false);
    platform::rt::ResumeNext rn;
    rn([&] { FocusModeInput(); });
  };
  // The normal label background of the screens is the fill of ModeShape(8).
  El(ModeShape, 8).setFillColor(platform::ui::RGB(255, 255, 255));
  El(ModeShape, 8).setBackColor(platform::ui::RGB(255, 255, 255));  // read as the page colour as well
  El(ModeShape, 9).setVisible(true);
  El(Image10, 4).setVisible(true);
  // Labels of the screens' own captions and counters, shown at design time.
  lesson::make::Design(Label1, {1, 2, 3, 4, 5, 6, 7, 9, 10, 13, 20, 27, 43, 45, 69, 71, 83});
  L1(2).setCaption(u"注释：");
  L1(3).setCaption(u"英文：");
  L1(4).setCaption(u"中文：");
  L1(5).setCaption(u"拼写：");
  L1(6).setCaption(u"A:");
  for (int i : {9, 10, 20, 43, 71, 83}) L1(i).setAutoSize(true);
  // Hidden probes holding one line of text at the sentence screens' fonts.
  for (auto [i, size, text] : {std::tuple{53, 12.0, u"中"}, {55, 12.0, u"中"}, {57, 14.0, u"A"}}) {
    Label& probe = L1(i);
    probe.setFontSize(size);
    probe.setCaption(text);
    probe.setAutoSize(true);  // measured once, at its face and text
  }
  L1(131).setAutoSize(true);
}

Label& Screens::L1(int i) { return El(Label1, i); }

void Screens::MoveTabMarker() {
  if (w_.ModeIndex < screen::kWholeText || w_.ModeIndex > screen::kLastPanel || !TabImage.Exists(w_.ModeIndex)) return;
  const double left = TabImage[w_.ModeIndex].Left();
  ActiveTabImage().setLeft(left);
  El(ModeShape, 18).setLeft(left - 30 * w_.DpiRatio);
}

PictureBox& Screens::P7(int i) { return El(Picture7, i); }

PictureBox* Screens::Panel(int mode) const {
  switch (mode) {
    case screen::kWholeText: return &w_.reading.AllWordModePicture;
    case screen::kSentenceStudy: return &w_.reading.SenModePicture;
    case screen::kMasking: return &w_.drills.TextModePicture;
    case screen::kWordOrder: return &w_.dictation.WriteWordModePicture;
    case screen::kVideo: return &w_.video.VideoModePicture;
    case screen::kWordLink: return &w_.drills.VoiceModePicture;
    case screen::kFreeSpelling: return &w_.dictation.WriteModePicture;
    case screen::kRecall: return &w_.drills.ClickWordModePicture;
    case screen::kCloze: return &w_.drills.CurrentWordModePicture;
    case screen::kOrdering: return &w_.drills.OrderModePicture;
    case screen::kReverse: return &w_.dictation.BackModePicture;
    case screen::kMini: return &w_.reading.MiniModePicture;
    default: return nullptr;
  }
}

}  // namespace modes
