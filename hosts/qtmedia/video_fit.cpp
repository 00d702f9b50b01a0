#include "qtmedia/video_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>

namespace qtmedia {

QVideoWidget* NewVideoWidget(QWidget* display, QWindow** drawsIn) {
  const QWindowList before = QGuiApplication::allWindows();
  auto* video = new QVideoWidget(display);
  *drawsIn = nullptr;
  for (QWindow* w : QGuiApplication::allWindows())
    if (!before.contains(w)) *drawsIn = w;
  return video;
}

VideoFit::VideoFit(QWidget* video, QWindow* window) : video_(video), window_(window) {}

VideoFit::~VideoFit() { Detach(); }

void VideoFit::Detach() {
  for (const QPointer<QWidget>& w : watched_)
    if (w) w->removeEventFilter(this);
  watched_.clear();
  hidden_ = false;
}

void VideoFit::Attach() {
  Detach();
  if (!video_) return;
  for (QWidget* w = video_->parentWidget(); w != nullptr; w = w->parentWidget()) {
    w->installEventFilter(this);
    watched_.emplace_back(w);
    if (w->isWindow()) break;
  }
  Fit();
}

QRect VideoFit::SeenPart(const QWidget& display) {
  QRect seen = display.rect();
  for (const QWidget* p = display.parentWidget(); p != nullptr; p = p->parentWidget()) {
    seen &= QRect(display.mapFrom(p, QPoint(0, 0)), p->size());
    if (p->isWindow()) break;
  }
  return seen;
}

bool VideoFit::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::Resize || t == QEvent::Move || t == QEvent::Show) Fit();
  return QObject::eventFilter(watched, event);
}

void VideoFit::Fit() {
  if (!video_ || video_->parentWidget() == nullptr) return;
  const QWidget& display = *video_->parentWidget();
  video_->setGeometry(display.rect());
  if (!window_) return;
  const QRect seen = SeenPart(display);
  // An empty shape is no shape at all: a display out of sight hides the video.
  if (seen.isEmpty() != hidden_) {
    hidden_ = seen.isEmpty();
    video_->setVisible(!hidden_);
  }
  // The video's window lies exactly over the display: the same coordinates.
  if (hidden_) return;
  window_->setMask(seen == display.rect() ? QRegion() : QRegion(seen));
  // Moved into another display, or with its display moved, the window keeps
  // whatever the screen had there until it draws again, which a paused
  // picture would not do before the next play.
  window_->requestUpdate();
}

}  // namespace qtmedia
