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
  Restack();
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
  // Shown, the panel's window may come over the picture; raised, the panel
  // has the toolkit raise the picture over every window in front of it.
  if (t == QEvent::Show || t == QEvent::ZOrderChange) Restack();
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

void VideoFit::Restack() {
  if (!video_ || !window_ || hidden_) return;
  // The display's panel among the top-level window's controls.
  QWidget* panel = video_;
  while (panel->parentWidget() != nullptr && !panel->parentWidget()->isWindow()) panel = panel->parentWidget();
  QWidget* top = panel->parentWidget();
  if (top == nullptr || panel == video_) return;
  if (panel->internalWinId() != 0 && panel->windowHandle() != nullptr) panel->windowHandle()->raise();
  window_->raise();
  bool inFront = false;
  for (QObject* child : top->children()) {
    if (child == panel) {
      inFront = true;
      continue;
    }
    auto* sibling = qobject_cast<QWidget*>(child);
    if (inFront && sibling != nullptr && !sibling->isWindow() && sibling->internalWinId() != 0 &&
        sibling->windowHandle() != nullptr)
      sibling->windowHandle()->raise();
  }
}

}  // namespace qtmedia
