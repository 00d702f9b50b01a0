#include "x_pointer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "../event_loop.h"

namespace programtest {
namespace {

struct Free {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, Free>;

// A connection of the suite's own to the X server, made at the first
// question and kept: a check may ask at many points.
class Connection {
 public:
  Connection() : c_(xcb_connect(nullptr, nullptr)) {}
  ~Connection() { xcb_disconnect(c_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool ok() const { return xcb_connection_has_error(c_) == 0; }
  xcb_connection_t* get() const { return c_; }
  xcb_window_t root() const { return xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root; }

 private:
  xcb_connection_t* c_;
};

const Connection& Server() {
  static auto* x = new Connection;
  if (!x->ok()) {
    delete x;
    x = new Connection;
  }
  return *x;
}

// The children of `window` that show at `local` (the window's own
// coordinates), the top-most first, each with the point in its own
// coordinates.
struct Hit {
  xcb_window_t window;
  QPoint local;
};
std::vector<Hit> ShownChildrenAt(const Connection& x, xcb_window_t window, QPoint local) {
  std::vector<Hit> hits;
  Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), window), nullptr));
  if (!tree) return hits;
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  const int n = xcb_query_tree_children_length(tree.get());
  // Asked of all at once, answered in turn: one wait for the lot.
  std::vector<xcb_get_window_attributes_cookie_t> attributes(static_cast<size_t>(n));
  std::vector<xcb_get_geometry_cookie_t> geometry(static_cast<size_t>(n));
  std::vector<xcb_shape_get_rectangles_cookie_t> shape(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    attributes[static_cast<size_t>(i)] = xcb_get_window_attributes(x.get(), kids[i]);
    geometry[static_cast<size_t>(i)] = xcb_get_geometry(x.get(), kids[i]);
    shape[static_cast<size_t>(i)] = xcb_shape_get_rectangles(x.get(), kids[i], XCB_SHAPE_SK_BOUNDING);
  }
  for (int i = n - 1; i >= 0; --i) {  // the server lists them bottom-most first
    const auto k = static_cast<size_t>(i);
    Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(x.get(), attributes[k], nullptr));
    Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(x.get(), geometry[k], nullptr));
    Reply<xcb_shape_get_rectangles_reply_t> s(xcb_shape_get_rectangles_reply(x.get(), shape[k], nullptr));
    if (!a || !g || a->map_state != XCB_MAP_STATE_VIEWABLE || a->_class == XCB_WINDOW_CLASS_INPUT_ONLY) continue;
    const int border = g->border_width;
    const QPoint inside = local - QPoint(g->x + border, g->y + border);
    if (!QRect(-border, -border, g->width + 2 * border, g->height + 2 * border).contains(inside)) continue;
    // A shaped window shows only inside its shape.
    bool inShape = s == nullptr;
    if (s != nullptr) {
      const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(s.get());
      for (int j = 0; j < xcb_shape_get_rectangles_rectangles_length(s.get()) && !inShape; ++j)
        inShape = QRect(r[j].x, r[j].y, r[j].width, r[j].height).contains(inside);
    }
    if (inShape) hits.push_back({kids[i], inside});
  }
  return hits;
}

// The toolkit's own window known by `id` that no widget is: a window a
// container embeds.
QWindow* EmbeddedWindow(WId id) {
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() != nullptr && w->winId() == id && QWidget::find(id) == nullptr) return w;
  return nullptr;
}

// The widget that embeds `embedded` (the toolkit keeps the window over
// it, its very size, in the top-level's coordinates).
QWidget* ContainerOf(const QWindow* embedded) {
  for (QWidget* w : QApplication::allWidgets()) {
    if (qstrcmp(w->metaObject()->className(), "QWindowContainer") != 0 || !w->isVisible()) continue;
    const QWidget* top = w->window();
    if (top->windowHandle() != embedded->parent()) continue;
    if (QRect(w->mapTo(top, QPoint(0, 0)), w->size()) == embedded->geometry()) return w;
  }
  return nullptr;
}

}  // namespace

QWidget* WidgetOfWindow(WId id) {
  if (QWidget* w = QWidget::find(id)) return w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() != nullptr && top->windowHandle()->winId() == id) return top;
  return nullptr;
}

QWidget* SeenAt(QPoint global) {
  const Connection& x = Server();
  if (!x.ok()) return nullptr;
  // Down from the root, the top-most window that shows at each level.
  std::vector<Hit> path;
  Hit at{x.root(), global};
  for (;;) {
    const std::vector<Hit> hits = ShownChildrenAt(x, at.window, at.local);
    if (hits.empty()) break;
    at = hits.front();
    path.push_back(at);
  }
  if (path.empty()) return nullptr;
  if (QWidget* w = WidgetOfWindow(static_cast<WId>(path.back().window))) {
    QWidget* painted = w->childAt(w->mapFromGlobal(global));
    return painted != nullptr ? painted : w;
  }
  // A window of no widget covers what the toolkit paints under it.
  if (const QWindow* embedded = EmbeddedWindow(static_cast<WId>(path.back().window)))
    if (QWidget* container = ContainerOf(embedded)) return container;
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    if (QWidget* w = WidgetOfWindow(static_cast<WId>(it->window))) return w;
  return nullptr;
}

QWidget* ReachedAt(QPoint global) {
  QCursor::setPos(global);
  hosttest::Pump(60);
  const Connection& x = Server();
  if (!x.ok()) return nullptr;
  // The server's own answer goes by the windows that take clicks.
  xcb_window_t window = x.root();
  QWidget* deepest = nullptr;
  for (;;) {
    Reply<xcb_translate_coordinates_reply_t> r(xcb_translate_coordinates_reply(
        x.get(),
        xcb_translate_coordinates(x.get(), x.root(), window, static_cast<int16_t>(global.x()),
                                  static_cast<int16_t>(global.y())),
        nullptr));
    const xcb_window_t child = r != nullptr ? r->child : xcb_window_t{XCB_WINDOW_NONE};
    if (child == XCB_WINDOW_NONE) break;
    window = child;
    if (QWidget* w = WidgetOfWindow(static_cast<WId>(window))) deepest = w;
  }
  if (deepest == nullptr) return nullptr;
  QWidget* painted = deepest->childAt(deepest->mapFromGlobal(global));
  return painted != nullptr ? painted : deepest;
}

std::vector<WId> ChildWindows(WId id) {
  std::vector<WId> out;
  const Connection& x = Server();
  Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x.get(), xcb_query_tree(x.get(), static_cast<xcb_window_t>(id)), nullptr));
  if (!tree) return out;
  const xcb_window_t* kids = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) out.push_back(static_cast<WId>(kids[i]));
  return out;
}

bool SeenThere(const QWidget* widget, QPoint global) {
  const QWidget* seen = SeenAt(global);
  return widget != nullptr && seen != nullptr && (seen == widget || widget->isAncestorOf(seen));
}

}  // namespace programtest
