#pragma once
// The host: what the platform layer needs from the machine it runs on. The
// real program runs on the Qt host (hosts/qt, with the engines of hosts/mpv
// and hosts/qtmedia); tests run on the simulated host (hosts/sim), with a
// virtual clock and simulated players. Exactly one host is current.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/media/media_factory.h"
#include "platform/str.h"
#include "platform/ui/types.h"

namespace platform::ui {
class Control;
class Form;
class Menu;
class TextBox;
class Timer;
}  // namespace platform::ui

namespace platform {

// The display, in twips unless named otherwise.
struct ScreenInfo {
  double width = 0, height = 0;
  double twipsPerPixelX = 15, twipsPerPixelY = 15;
  int dpi = 96;                 // 0 when the display does not say
  ui::Rect workArea;            // the screen less the taskbar
};

// A picture's own size, in pixels.
struct PixelSize {
  int width = 0, height = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // --- controls ---------------------------------------------------------
  // A property changed; the host mirrors it if it shows the control.
  virtual void ControlChanged(ui::Control&, ui::Prop) {}
  // A control is about to be destroyed.
  virtual void ControlDestroyed(ui::Control&) {}
  // The focus moved to this control (by code); the host moves its own.
  virtual void FocusSet(ui::Control&) {}
  // Text measurement for a font: width and height of the text in twips. With
  // wrapWidth > 0 the text breaks into rows no wider than that (between words,
  // and anywhere inside Chinese text) and the size is of all rows.
  virtual ui::TextSize MeasureText(const ui::Font& font, StrView text, double wrapWidth) = 0;
  // The character index under a point (twips, box coordinates) of a text box.
  virtual int CharFromPos(const ui::TextBox& box, double x, double y) = 0;
  // The height `rows` rows take in a text box of several rows in this font,
  // twips. A host may lay a box's rows further apart than a label's (the
  // font's leading); by default they are a label's rows.
  virtual double BoxRowsHeight(const ui::Font& font, int rows) {
    return rows * MeasureText(font, u"X", 0).height;
  }

  // --- timers -----------------------------------------------------------
  virtual void ArmTimer(ui::Timer& timer, int intervalMs) = 0;
  virtual void DisarmTimer(ui::Timer& timer) = 0;
  // Milliseconds since an arbitrary start (the tick count).
  virtual std::int64_t NowMs() = 0;

  // --- modal interaction (timers go on while these wait) ---------------
  // A message box with an OK button and an information icon; returns 1 (OK).
  virtual int MessageBox(const Str& text, const Str& title) = 0;
  virtual ui::Menu* PopupMenu(ui::Form& form, ui::Menu& menu, std::optional<ui::Point> at) = 0;
  // The colour dialog; nullopt when the learner cancels.
  virtual std::optional<ui::Color> ChooseColor(ui::Color initial) = 0;

  // --- system -------------------------------------------------------------
  virtual void ClipboardClear() = 0;
  virtual void ClipboardSetText(const Str& text) = 0;
  virtual Str ClipboardText() = 0;
  // Opens a web address, a mail link or a local file with the desktop's
  // handler. No shell is involved; the target is passed as one argument.
  virtual bool ShellOpen(const Str& target) = 0;
  virtual ScreenInfo Screen() = 0;
  virtual ui::Point CursorPos() = 0;  // screen twips
  // The size of the picture a Picture property names, in pixels; nothing
  // when there is no such picture to show.
  virtual std::optional<PixelSize> PicturePixels(const Str& picture) = 0;

  // --- media ----------------------------------------------------------------
  virtual media::MediaFactory& Media() = 0;
  // Runs a program handler that a media engine calls back into (a play state,
  // an engine error, a device's notice), outside the events the host delivers
  // itself. The real host must not let an error out of it into its event
  // loop, which would end the program: it reports the error and goes on. The
  // default lets the error through to the engine's caller.
  virtual void RunMediaHandler(const char* where, const std::function<void()>& handler) { handler(); }
};

// The current host, or null before one is installed.
Host* CurrentHost();
// Installs a host (null uninstalls); returns the previous one.
Host* SetHost(Host* host);
// Runs a media engine's call into the program through the current host's
// RunMediaHandler; with no host, runs it as it is.
void RunMediaHandler(const char* where, const std::function<void()>& handler);

// Text measurement without a host: the documented rule of the test host
// (see hosts/sim/measure.h), so the model never needs a host to work.
ui::TextSize FallbackMeasure(const ui::Font& font, StrView text, double wrapWidth);

// The widest a box need be made, in twips: the screen's width, the most any
// window shows across. A width that comes from a text (a word of millions of
// letters) is cut to it where a box is given it.
double WidestShown();

}  // namespace platform
