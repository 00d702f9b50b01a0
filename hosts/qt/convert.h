#pragma once
// Small conversions shared by the Qt host: text, colours, cursors, pictures,
// and the guard that keeps a failing handler from taking the program down.
#include <exception>
#include <optional>
#include <string>

#include <QColor>
#include <QPixmap>
#include <QString>

#include "platform/error.h"
#include "platform/str.h"
#include "platform/ui/types.h"

namespace qthost {

inline QString ToQ(platform::StrView s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}
inline platform::Str FromQ(const QString& s) { return s.toStdU16String(); }

// A model colour (types.h) as Qt shows it. System colours (high bit set) take the
// matching colour of the application's palette.
QColor ToQColor(platform::ui::Color c);
// The model's value of a plain colour (red + green*256 + blue*65536).
platform::ui::Color FromQColor(const QColor& c);

// The cursor shape for a control's MousePointer value; nullopt for 0 (the
// default: the widget's own cursor).
std::optional<Qt::CursorShape> CursorShapeFor(int mousePointer);

// A picture file (.jpg, .bmp, ...): a real path that exists as given, else a
// program path found below the program folder without regard to case. A
// missing or unreadable file gives a null pixmap. Pictures are cached, since
// buttons swap between a few faces all the time.
QPixmap LoadPicture(const platform::Str& path);

// Tells of an error that a handler let through: a line on stderr every
// time, and a message box the first time this error is seen in the run (a
// timer whose handler fails at every tick must not bury the learner in
// boxes).
void ReportHandlerError(const char* where, const std::string& what);

// Every place where the window system hands control to the program's code
// runs it through here: an error that a handler lets through is reported and
// the program goes on with its next event: one failed handler costs that
// one action. Nothing may leave a handler into Qt's event loop, which would
// end the program and lose what was not saved yet.
template <class F>
void Guarded(const char* where, F&& f) {
  try {
    f();
  } catch (const platform::RuntimeError& e) {
    ReportHandlerError(where, "run-time error " + std::to_string(e.number()) + ": " + e.what());
  } catch (const std::exception& e) {
    ReportHandlerError(where, e.what());
  } catch (...) {
    ReportHandlerError(where, "unknown error");
  }
}

}  // namespace qthost
