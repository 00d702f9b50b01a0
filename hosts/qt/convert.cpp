#include "qt/convert.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QPixmapCache>

#include "platform/error.h"
#include "platform/system/files.h"

namespace qthost {

namespace {

// The system colour indexes of a Color with its high bit set (types.h), as
// the theme's palette has them.
QColor SystemColor(int index) {
  const QPalette pal = QGuiApplication::palette();
  switch (index) {
    case 0: return pal.color(QPalette::Mid);               // scroll bars
    case 1: return pal.color(QPalette::Dark);              // desktop
    case 2: return pal.color(QPalette::Highlight);         // active caption
    case 3: return pal.color(QPalette::Mid);               // inactive caption
    case 4: return pal.color(QPalette::Window);            // menu
    case 5: return pal.color(QPalette::Base);              // window background
    case 6: return pal.color(QPalette::Shadow);            // window frame
    case 7: return pal.color(QPalette::WindowText);        // menu text
    case 8: return pal.color(QPalette::Text);              // window text
    case 9: return pal.color(QPalette::HighlightedText);   // caption text
    case 10: case 11: return pal.color(QPalette::Window);  // borders
    case 12: return pal.color(QPalette::Dark);             // application workspace
    case 13: return pal.color(QPalette::Highlight);
    case 14: return pal.color(QPalette::HighlightedText);
    case 15: return pal.color(QPalette::Window);            // button face: the dialog colour
    case 16: return pal.color(QPalette::Dark);              // button shadow
    case 17: return pal.color(QPalette::Disabled, QPalette::Text);  // grey text
    case 18: return pal.color(QPalette::ButtonText);
    case 19: return pal.color(QPalette::Disabled, QPalette::WindowText);  // inactive caption text
    case 20: return pal.color(QPalette::Light);             // button highlight
    case 21: return pal.color(QPalette::Shadow);            // 3D dark shadow
    case 22: return pal.color(QPalette::Midlight);          // 3D light
    case 23: return pal.color(QPalette::ToolTipText);
    case 24: return pal.color(QPalette::ToolTipBase);
    default: return pal.color(QPalette::Window);
  }
}

}  // namespace

QColor ToQColor(platform::ui::Color c) {
  if (c & 0x80000000u) return SystemColor(static_cast<int>(c & 0xFF));
  return QColor(platform::ui::RedOf(c), platform::ui::GreenOf(c), platform::ui::BlueOf(c));
}

platform::ui::Color FromQColor(const QColor& c) { return platform::ui::RGB(c.red(), c.green(), c.blue()); }

std::optional<Qt::CursorShape> CursorShapeFor(int p) {
  switch (p) {
    case 0: return std::nullopt;
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 4: return Qt::ArrowCursor;  // icon
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::PointingHandCursor;  // 99: the program's custom hand
  }
}

QPixmap LoadPicture(const platform::Str& path) {
  if (path.empty()) return {};
  QString real = ToQ(path);
  QFileInfo info(real);
  if (!info.isFile()) {
    try {
      real = QString::fromStdString(platform::sys::ResolvePath(path));
    } catch (const platform::RuntimeError&) {
      return {};  // a program path that leads out of the program folder shows nothing
    }
    info = QFileInfo(real);
    if (!info.isFile()) return {};
  }
  const QString key = QStringLiteral("tawei:") + info.absoluteFilePath() + QLatin1Char(':') +
                      QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char(':') +
                      QString::number(info.size());
  QPixmap pix;
  if (QPixmapCache::find(key, &pix)) return pix;
  if (pix.load(real)) QPixmapCache::insert(key, pix);
  return pix;
}

}  // namespace qthost
