#pragma once
// What the X server shows at a point of the screen, and which widget a real
// click there reaches.
//
// Seen: the deepest of the server's windows that shows at the point (each
// level's top-most child that is mapped and whose shape holds the point;
// a window that lets clicks through, as a video's does, is seen all the
// same). When that window is a widget's, the widget the toolkit paints at
// the point inside it; when it belongs to no widget (a video's window, a
// window an engine draws in), it covers whatever the toolkit paints under
// it, and the answer is the widget that holds it, never one painted there.
//
// Reached: a click goes to the deepest window that takes clicks at the
// point; one that belongs to no widget passes it to the nearest window
// round it that is a widget's, and inside that window the toolkit hands it
// to the widget it paints at the point.
#include <QPoint>
#include <QWidget>

#include <vector>

namespace programtest {

// The widget whose window the X server knows by `id`. A window the toolkit
// made again (a tool tip's) has a new id that the widget's own record may
// not know yet.
QWidget* WidgetOfWindow(WId id);

// The widget the X server shows at `global`, the pointer left where it is.
QWidget* SeenAt(QPoint global);

// What a click at `global` reaches: the pointer moved there first.
QWidget* ReachedAt(QPoint global);

// Whether the X server shows `widget`, or something it holds, at `global`.
bool SeenThere(const QWidget* widget, QPoint global);

// The windows the X server holds right inside the window `id`, bottom-most
// first.
std::vector<WId> ChildWindows(WId id);

}  // namespace programtest
