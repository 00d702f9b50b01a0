#pragma once
// The backup engine's video widget inside the program's display window: it
// covers the whole display at every resize, it is cut off where the
// display's containers end, as a child window is, and it draws its frame
// again wherever the display goes.
//
// The toolkit's video widget draws through a window of its own on the
// window system, parented to the top-level window, not to the panels the
// display lies in: the panels do not clip it. A display that reaches past
// its video area (the area shrinks when the subtitles under it take two
// rows) would otherwise show over the subtitles. The video's window is
// shaped to the part of the display that its containers let through.
//
// Nor do the panels stack it: the window system shows it over everything
// the toolkit paints into the top-level window, and the controls that
// stand in front of the display's panel (the popups the learner opens)
// have windows of their own. The video's window is stacked where its
// panel stands among the top-level's controls: over the panel's own
// window, when it has one, and under the windows of the controls in front
// of the panel. The toolkit puts it on top of them whenever it is made,
// moved to another display or raised with a panel: it is stacked again
// then.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QVideoWidget>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace qtmedia {

// A new video widget in `display`; `drawsIn` receives the window it draws
// through (null when it draws in its own widget).
QVideoWidget* NewVideoWidget(QWidget* display, QWindow** drawsIn);

class VideoFit : public QObject {
 public:
  // `video` is the video widget, a child of its display; `window` the
  // window it draws through, or null.
  VideoFit(QWidget* video, QWindow* window);
  ~VideoFit() override;
  VideoFit(const VideoFit&) = delete;
  VideoFit& operator=(const VideoFit&) = delete;

  // Follows the video widget's display (its parent) and the display's
  // containers up to the top-level window; call again after a reparent.
  void Attach();
  // Stops following: the video has no display to show in.
  void Detach();
  // The part of the display that its containers let through, in the
  // display's coordinates (the whole display when nothing cuts it).
  static QRect SeenPart(const QWidget& display);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fit();
  void Restack();

  QPointer<QWidget> video_;
  QPointer<QWindow> window_;
  bool hidden_ = false;  // hidden here: nothing of the display is seen
  std::vector<QPointer<QWidget>> watched_;  // the display and its containers
};

}  // namespace qtmedia
