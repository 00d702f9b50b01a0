/*
 * Changes font sizes and keeps each pair of bigger and smaller menu items in step with its level.
 * The constructor ties eight menu items to the step methods, StepLevel moves a level held by its
 * caller and greys the item at either end, and Grow resizes a single control.
 */
#include "fonts/font_levels.h"

#include "app/main_window.h"
#include "platform/runtime/resume_next.h"

namespace fonts {

void Grow(platform::ui::Control& c, double points) { c.setFontSize(c.font().size + points); }

void StepLevel(app::MainWindow& w, int& level, int dir, const char16_t* bigItem, const char16_t* smallItem) {
  auto* big = w.Form2.findAs<platform::ui::Menu>(bigItem);
  auto* small = w.Form2.findAs<platform::ui::Menu>(smallItem);
  if (dir > 0) {
    ++level;
    if (level == 7 && big) big->setEnabled(false);
    if (small) small->setEnabled(true);
  } else {
    --level;
    // From 1 a step down reaches 0 and disables the smaller item; from 0 it would give -1, which
    // is set back to 0.
    if (level < 1) {
      level = 0;
      if (small) small->setEnabled(false);
    }
    if (big) big->setEnabled(true);
  }
}

FontSizes::FontSizes(app::MainWindow& w) : w_(w) {
  struct Item {
    const char16_t* name;
    void (FontSizes::*step)();
  };
  const Item items[] = {
      {u"BigFont", &FontSizes::AllSetFontBig},      {u"SmallFont", &FontSizes::AllSetFontSmall},
      {u"SenBigFont", &FontSizes::SenSetFontBig},   {u"SenSmallFont", &FontSizes::SenSetFontSmall},
      {u"MiniBigFont", &FontSizes::MiniSetFontBig}, {u"MiniSmallFont", &FontSizes::MiniSetFontSmall},
      {u"VideoSetBig", &FontSizes::VideoFontBig},   {u"VideoSetSmall", &FontSizes::VideoFontSmall},
  };
  for (const Item& item : items)
    if (auto* m = w.Form2.findAs<platform::ui::Menu>(item.name))
      m->on().Click = [this, step = item.step](int) { (this->*step)(); };
}

}  // namespace fonts
