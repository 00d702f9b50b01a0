// System services: clipboard, opening documents and addresses, the screen
// and the mouse position.
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

#include "platform/error.h"
#include "platform/system/files.h"
#include "qt/convert.h"
#include "qt/media.h"
#include "qt/qt_host.h"

namespace qthost {

void QtHost::ClipboardClear() { QGuiApplication::clipboard()->clear(); }

void QtHost::ClipboardSetText(const platform::Str& text) { QGuiApplication::clipboard()->setText(ToQ(text)); }

platform::Str QtHost::ClipboardText() { return FromQ(QGuiApplication::clipboard()->text()); }

// Surrounding blanks are trimmed before the target is sorted into web address, URL or document; an
// empty or blank target returns false and opens nothing.
bool QtHost::ShellOpen(const platform::Str& target) {
  const QString t = ToQ(target).trimmed();
  if (t.isEmpty()) return false;
  // A scheme of two letters or more ("http:", "mailto:"); "C:" is a drive.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  QUrl url;
  if (t.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    url = QUrl(QStringLiteral("http://") + t);
  } else if (scheme.match(t).hasMatch()) {
    url = QUrl(t);
  } else {
    // A document: a real path as given, else a program path; a program path
    // that leads out of the program folder opens nothing.
    QString real = t;
    // A relative name is looked up against the process's working directory first, so a file found
    // there wins over a program path of the same name.
    if (!QFileInfo::exists(t)) {
      try {
        real = QString::fromStdString(platform::sys::ResolvePath(target));
      } catch (const platform::RuntimeError&) {
        return false;
      }
    }
    url = QUrl::fromLocalFile(QFileInfo(real).absoluteFilePath());
  }
  if (!url.isValid()) return false;
  return QDesktopServices::openUrl(url);
}

platform::ScreenInfo QtHost::Screen() {
  platform::ScreenInfo info;
  // The scale is the one fixed when the host was made, while the DPI below is read afresh on each
  // call. It is set even without a screen.
  info.twipsPerPixelX = info.twipsPerPixelY = tpp_;
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) {
    info.dpi = 0;
    return info;
  }
  const double d = s->logicalDotsPerInchX();
  // Zero reports a DPI that is not finite or lies outside 24 to 1000; 95.6 becomes 96.
  info.dpi = std::isfinite(d) && d >= 24 && d <= 1000 ? static_cast<int>(std::lround(d)) : 0;
  const QRect g = s->geometry(), a = s->availableGeometry();
  info.width = g.width() * tpp_;
  info.height = g.height() * tpp_;
  // With 15 twips to a pixel, a work area starting 30 pixels down has its top at 450.
  info.workArea = {a.x() * tpp_, a.y() * tpp_, a.width() * tpp_, a.height() * tpp_};
  return info;
}

std::optional<platform::PixelSize> QtHost::PicturePixels(const platform::Str& picture) {
  const QPixmap pix = LoadPicture(picture);
  if (pix.isNull()) return std::nullopt;
  return platform::PixelSize{pix.width(), pix.height()};
}

platform::ui::Point QtHost::CursorPos() {
  const QPoint p = QCursor::pos();
  return {p.x() * tpp_, p.y() * tpp_};
}

platform::media::MediaFactory& QtHost::Media() {
  // The factory is made on the first call and kept, so the returned reference lasts as long as the
  // host.
  if (!media_) media_ = CreateProgramMedia(widgetResolver());
  return *media_;
}

void QtHost::RunMediaHandler(const char* where, const std::function<void()>& handler) {
  Guarded(where, handler);
}

}  // namespace qthost
