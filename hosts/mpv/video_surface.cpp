/*
 * Gives the engine a native window to draw into and keeps it in step with the display control.
 * VideoPlacement remembers the rectangle and visibility while no surface exists, and attach()
 * applies them once the resolver yields a widget. Mouse events then run from the surface through
 * report() to the placement's onMouse. A new window's handle goes out through onWindow, and 0
 * follows before that window is destroyed, unless the placement itself is going.
 */
#include "mpv/video_surface.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPalette>

namespace mpvhost {

namespace {
constexpr double kTwipsPerInch = 1440.0;

int Round(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

// Rounds the edges and takes the size from their difference. At 96 dpi (15 twips a pixel), left
// 100 and width 100 give edges 7 and 13, so 6 pixels; a neighbour starting at 200 also begins at
// 13, where a width rounded by itself (7) would overlap it.
QRect TwipsToPixels(const platform::ui::Rect& twips, double dpi) {
  const double k = dpi / kTwipsPerInch;
  const int left = Round(twips.left * k);
  const int top = Round(twips.top * k);
  const int right = Round((twips.left + twips.width) * k);
  const int bottom = Round((twips.top + twips.height) * k);
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

int ButtonMask(Qt::MouseButtons buttons) {
  int mask = 0;
  if (buttons & Qt::LeftButton) mask |= platform::ui::kLeftButton;
  if (buttons & Qt::RightButton) mask |= platform::ui::kRightButton;
  if (buttons & Qt::MiddleButton) mask |= platform::ui::kMiddleButton;
  return mask;
}

int ShiftMask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= platform::ui::kShiftMask;
  if (modifiers & Qt::ControlModifier) mask |= platform::ui::kCtrlMask;
  if (modifiers & Qt::AltModifier) mask |= platform::ui::kAltMask;
  return mask;
}

VideoSurface::VideoSurface(QWidget* parent) : QWidget(parent) {
  // The engine draws into a window of its own inside this one, so this
  // widget must own a real window handle.
  setAttribute(Qt::WA_NativeWindow);
  setMouseTracking(true);  // MouseMove without a button held too: it hides the program's tips
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
}

VideoSurface::~VideoSurface() {
  if (onClosing) onClosing();
}

double VideoSurface::dpi() const {
  const QWidget* ref = parentWidget() ? parentWidget() : this;
  const int dpi = ref->logicalDpiX();
  return dpi > 0 ? dpi : 96.0;
}

void VideoSurface::place(const platform::ui::Rect& twips) { setGeometry(TwipsToPixels(twips, dpi())); }

void VideoSurface::mousePressEvent(QMouseEvent* event) {
  report(MouseKind::Down, ButtonMask(event->button()), event);
}

void VideoSurface::mouseReleaseEvent(QMouseEvent* event) {
  // button() names the one that changed; on a release, buttons() no longer holds it.
  report(MouseKind::Up, ButtonMask(event->button()), event);
}

void VideoSurface::mouseMoveEvent(QMouseEvent* event) {
  // A move has no button of its own, so this reports those held down, 0 when none is.
  report(MouseKind::Move, ButtonMask(event->buttons()), event);
}

void VideoSurface::report(MouseKind kind, int button, QMouseEvent* event) {
  event->accept();
  if (!onMouse) return;
  // The inverse of place()'s scale: at 96 dpi a pixel is 15 twips, so x = 10 is reported as 150.
  const double k = kTwipsPerInch / dpi();
  const QPointF at = event->position();
  onMouse(kind, button, ShiftMask(event->modifiers()), at.x() * k, at.y() * k);
}

VideoPlacement::~VideoPlacement() {
  onWindow = nullptr;
  detach();
}

void VideoPlacement::setDisplay(platform::ui::Control* window) {
  if (window == display_) return;
  detach();
  display_ = window;
  attach();
}

void VideoPlacement::setRect(const platform::ui::Rect& twips) {
  rect_ = twips;
  if (surface_) surface_->place(rect_);
  else attach();
}

void VideoPlacement::setVisible(bool v) {
  visible_ = v;
  if (surface_) surface_->setVisible(v);
  else attach();
}

void VideoPlacement::attach() {
  // Callers may ask at any time: an existing surface is kept.
  if (surface_ || !display_ || !resolver_) return;
  QWidget* parent = resolver_(display_);
  if (!parent) return;
  auto* surface = new VideoSurface(parent);
  surface_ = surface;
  surface->place(rect_);
  surface->setVisible(visible_);
  surface->onMouse = [this](VideoSurface::MouseKind kind, int button, int shift, double x, double y) {
    if (onMouse) onMouse(kind, button, shift, x, y);
  };
  // The host may destroy the control's widget, and this surface with it.
  surface->onClosing = [this] {
    // Cleared by hand because the QPointer empties only in the base destructors, after this
    // handler; attached() is thus already false when onWindow(0) runs.
    surface_ = nullptr;
    if (onWindow) onWindow(0);
  };
  if (onWindow) onWindow(static_cast<std::int64_t>(surface->winId()));
}

void VideoPlacement::detach() {
  if (!surface_) return;
  VideoSurface* surface = surface_.data();
  // With the handlers cut, the delete below cannot come back through onClosing and report 0 twice.
  surface->onClosing = nullptr;
  surface->onMouse = nullptr;
  surface_ = nullptr;
  if (onWindow) onWindow(0);
  delete surface;
}

}  // namespace mpvhost
