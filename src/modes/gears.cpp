// The settings gears: one Image10 element on each study screen but the
// masking drill, each opening its screen's settings popup at the pointer.
#include "app/main_window.h"
#include "modes/menu_window.h"
#include "platform/system/files.h"

namespace modes {
namespace {

namespace screen = app::screen;

// Gear n opens kGearMenus[n].
constexpr const char16_t* kGearMenus[10] = {u"OrderSet",     u"ClickSet",   u"SenModeSet", u"WriteSet",
                                            u"AllModeSet",   u"PenModeSet", u"BackSet",    u"CurrentWordModeSet",
                                            u"VideoModeSet", u"RecordSet"};
constexpr int kWholeTextGear = 4;
// Gear n stands on the panel of screen kGearScreens[n], in the band above
// the screen's text; the layouts give each its Left.
constexpr int kGearScreens[10] = {screen::kOrdering, screen::kRecall,       screen::kSentenceStudy, screen::kWordOrder,
                                  screen::kWholeText, screen::kFreeSpelling, screen::kReverse,       screen::kCloze,
                                  screen::kVideo,     screen::kWordLink};
constexpr double kGearTop = 60, kGearSize = 240;
constexpr int kHandPointer = 99;
constexpr const char16_t* kGearPicture = u"\\Bitmap\\setting.bmp";

}  // namespace

void MenuWindow::MakeGears() {
  auto& gears = w_.screens.Image10;
  for (int n = 0; n <= 9; ++n) {
    platform::ui::Image& gear = gears.Ensure(n);
    if (platform::ui::PictureBox* panel = w_.screens.Panel(kGearScreens[n])) gear.setContainer(*panel);
    gear.Move(gear.Left(), kGearTop, kGearSize, kGearSize);
    if (platform::sys::FileExists(kGearPicture)) gear.setPicture(kGearPicture);
    gear.setToolTipText(u"设置");
    gear.setMousePointer(kHandPointer);
    gear.setVisible(true);
    // Over whatever else lies in its screen's top band (the video screen's
    // plain strip there was made first and drawn over it).
    gear.ZOrder(0);
  }
}

void MenuWindow::Image10_Click(int n) {
  if (n < 0 || n > 9) return;
  if (n == kWholeTextGear) {
    // The item's handler reads its caption to know whether to mark or unmark.
    auto& labels = w_.reading.AllWordTextLabel;
    const int first = w_.SenWordOffset + 1;
    const bool key = labels.Exists(first) && labels[first].backStyle() == platform::ui::BackStyle::Opaque;
    Item(u"SetKeySen").setCaption(key ? u"取消当前句为重点句" : u"将当前句设为重点句");
  }
  PopupScreenMenu(kGearMenus[n]);
}

void MenuWindow::PopupScreenMenu(const platform::Str& name) {
  w_.Form1.PopupMenu(Item(name));
  w_.screens.FocusModeInput();
}

void MenuWindow::PopupWordCueMenu(platform::ui::Control& below) {
  // Main-window coordinates: the control's place counts from its panel.
  const platform::ui::Control& panel = w_.drills.CurrentWordModePicture;
  const double x = below.Left() + panel.Left();
  const double y = below.Top() + below.Height() + panel.Top() + 30 * w_.DpiRatio;
  w_.Form1.PopupMenu(Item(u"WordCueMenu"), platform::ui::Point{x, y});
}

}  // namespace modes
