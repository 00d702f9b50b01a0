#include "app/screen_scale.h"

#include "platform/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"

namespace app {

float DpiRatioFor(int dpi) {
  if (dpi <= 0) return 1.0F;
  return static_cast<float>(1440.0 / dpi / 15.0);
}

void ScaleWindow(platform::ui::Form& form, double ratio) {
  auto attempt = [](auto&& statement) {
    try {
      statement();
    } catch (const platform::RuntimeError&) {
    }
  };
  const platform::ui::Rect r = form.rect();
  attempt([&] { form.Move(r.left * ratio, r.top * ratio, r.width * ratio, r.height * ratio); });
  attempt([&] { form.setFontSize(form.font().size * ratio); });
  for (platform::ui::Control* c : form.AllControls()) {
    if (!c->IsVisual()) continue;
    const platform::ui::Rect cr = c->rect();
    if (c->kind() != platform::ui::Kind::Line)
      attempt([&] { c->Move(cr.left * ratio, cr.top * ratio, cr.width * ratio, cr.height * ratio); });
    attempt([&] { c->setFontSize(c->font().size * ratio); });
    // A line's ends are its geometry; scaled, it is brought to the front of
    // its container so that the rescaled controls do not cover it.
    if (auto* line = dynamic_cast<platform::ui::Line*>(c)) {
      attempt([&] { line->setEnds(line->X1() * ratio, line->Y1() * ratio, line->X2() * ratio, line->Y2() * ratio); });
      attempt([&] { line->ZOrder(0); });
    }
  }
}

void LimitEditMenus(platform::ui::Form& form) {
  for (platform::ui::Control* c : form.AllControls()) {
    auto* box = dynamic_cast<platform::ui::TextBox*>(c);
    if (!box) continue;
    const platform::Str& name = box->Name();
    const bool keeps = name == u"Text4" || name == u"AllNoteText" || name == u"SenNoteText" ||
                       (name == u"Text1" && box->Index() == 3);
    box->setEditMenu(keeps && box->kind() == platform::ui::Kind::TextBox);
  }
}

}  // namespace app
