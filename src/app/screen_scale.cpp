#include "app/screen_scale.h"

#include "platform/error.h"
#include "platform/host.h"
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
    // An image that does not stretch its picture shows it at the picture's
    // own size: it takes that size again, and only its place follows the
    // scale.
    if (auto* image = dynamic_cast<platform::ui::Image*>(c); image && !image->Stretch())
      attempt([&] { FitToPicture(*image); });
  }
}

void FitToPicture(platform::ui::Image& image) {
  platform::Host* host = platform::CurrentHost();
  if (!host || image.Picture().empty()) return;
  const std::optional<platform::PixelSize> pixels = host->PicturePixels(image.Picture());
  if (!pixels) return;
  const platform::ScreenInfo screen = host->Screen();
  image.Move(image.Left(), image.Top(), pixels->width * screen.twipsPerPixelX, pixels->height * screen.twipsPerPixelY);
}

void LimitEditMenus(platform::ui::Form& form) {
  for (platform::ui::Control* c : form.AllControls()) {
    auto* box = dynamic_cast<platform::ui::TextBox*>(c);
    if (!box) continue;
    const platform::Str& name = box->Name();
    // Text1(0) and Text1(1) are the timing editor's start and end boxes,
    // Text1(3) the word-sentence link's copy box.
    const int i = box->Index();
    const bool keeps = name == u"Text4" || name == u"AllNoteText" || name == u"SenNoteText" ||
                       (name == u"Text1" && (i == 0 || i == 1 || i == 3));
    box->setEditMenu(keeps && box->kind() == platform::ui::Kind::TextBox);
  }
}

}  // namespace app
