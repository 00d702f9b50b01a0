#pragma once
// The native child window that an engine-1 player draws its picture into,
// placed inside the Qt widget of the player's display control. Its geometry
// comes in twips; mouse input on it goes back to the player in twips and in
// the model's button and shift masks (platform/ui/types.h).
#include <cstdint>
#include <functional>
#include <utility>

#include <QPointer>
#include <QRect>
#include <QWidget>

#include "platform/ui/types.h"

class QMouseEvent;

namespace platform::ui { class Control; }

namespace mpvhost {

// Twips to pixels at `dpi` dots per inch. Both edges are rounded, so
// rectangles that share an edge in twips share it in pixels.
QRect TwipsToPixels(const platform::ui::Rect& twips, double dpi);
// The model's masks: left 1, right 2, middle 4; Shift 1, Ctrl 2, Alt 4.
int ButtonMask(Qt::MouseButtons buttons);
int ShiftMask(Qt::KeyboardModifiers modifiers);

class VideoSurface : public QWidget {
 public:
  enum class MouseKind { Down, Up, Move };
  using MouseHandler = std::function<void(MouseKind, int button, int shift, double x, double y)>;

  explicit VideoSurface(QWidget* parent);
  // Runs onClosing first: the engine must let go of the window before it goes.
  ~VideoSurface() override;

  // Places the surface at a rectangle of its parent, given in twips.
  void place(const platform::ui::Rect& twips);
  // The logical DPI that twips are converted at (the parent's).
  double dpi() const;

  std::function<void()> onClosing;
  MouseHandler onMouse;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void report(MouseKind kind, int button, QMouseEvent* event);
};

// A player's picture: which control shows it, where, and whether. The surface
// is made as soon as the control's widget exists (the resolver may return null
// until the host has made it: attach() asks again).
class VideoPlacement {
 public:
  using Resolver = std::function<QWidget*(platform::ui::Control*)>;

  explicit VideoPlacement(Resolver resolver) : resolver_(std::move(resolver)) {}
  // Removes the surface without telling onWindow: the engine has gone first.
  ~VideoPlacement();
  VideoPlacement(const VideoPlacement&) = delete;
  VideoPlacement& operator=(const VideoPlacement&) = delete;

  void setDisplay(platform::ui::Control* window);
  void setRect(const platform::ui::Rect& twips);
  const platform::ui::Rect& rect() const { return rect_; }
  void setVisible(bool v);
  // Makes the surface when it is missing and the display's widget exists.
  void attach();
  bool attached() const { return !surface_.isNull(); }

  // The window the engine must draw into from now on; 0 when the surface is
  // going (called before its window is destroyed).
  std::function<void(std::int64_t window)> onWindow;
  VideoSurface::MouseHandler onMouse;

 private:
  void detach();

  Resolver resolver_;
  platform::ui::Control* display_ = nullptr;
  platform::ui::Rect rect_;
  bool visible_ = true;
  QPointer<VideoSurface> surface_;
};

}  // namespace mpvhost
