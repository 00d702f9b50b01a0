#include "screen_check.h"

#include <QApplication>
#include <QFontMetrics>
#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <unordered_map>

#include "../../layout/shown_controls.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "qt/qt_host.h"
#include "qt/text.h"
#include "qt/widgets.h"

namespace programtest {
namespace {

using platform::ui::Control;
using platform::ui::Kind;

// The largest difference of one channel: what the eye tells apart.
int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QRgb Rgb(platform::ui::Color c) {
  return qRgb(platform::ui::RedOf(c), platform::ui::GreenOf(c), platform::ui::BlueOf(c));
}

// Anti-aliased edges and the toolkit's dithering stay below this.
constexpr int kSame = 24;

// Every pixel of r within kSame of its most common colour.
bool Flat(const QImage& shot, const QRect& r);

QRect InWindow(const QWidget* widget, const QWidget* window) {
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The part of a widget its own containers let through; the window's edge
// is a check of its own.
QRect SeenPart(const QWidget* widget, const QWidget* window) {
  QRect seen = InWindow(widget, window);
  for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    seen &= InWindow(p, window);
  return seen;
}

// A container whose content is larger than it scrolls: the content reaches
// past it. What lies on such content may be cut off by the view.
bool OnScrolledContent(const QWidget* widget, const QWidget* window) {
  for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget()) {
    const QWidget* view = p->parentWidget();
    if (view != nullptr && view != window && !view->rect().contains(p->geometry())) return true;
  }
  return false;
}

// The container that cuts a widget's rectangle.
std::string Cutter(const QWidget* widget, const QWidget* window) {
  const QRect full = InWindow(widget, window);
  std::string out;
  for (const QWidget* p = widget->parentWidget(); p != nullptr && p != window; p = p->parentWidget())
    if (!InWindow(p, window).contains(full)) out = p->objectName().toStdString();
  return out;
}

// The glyphs of a caption: what must leave ink.
int Glyphs(const platform::Str& caption) {
  int n = 0;
  for (char16_t ch : caption)
    if (ch != u' ' && ch != u'\t' && ch != u'\r' && ch != u'\n' && ch != u'\u3000') ++n;
  return n;
}

bool HasCaption(const Control& c) {
  switch (c.kind()) {
    case Kind::Label:
    case Kind::Button:
    case Kind::TextBox:
    case Kind::RichTextBox:
    case Kind::Frame:
    case Kind::OptionButton:
    case Kind::CheckBox: return Glyphs(c.Caption()) > 0;
    default: return false;
  }
}

// The X server shows the window the widget paints in: its own, when it
// has one, and its top-level window's.
bool Exposed(const QWidget* widget) {
  for (const QWidget* w : {widget->internalWinId() != 0 ? widget : nullptr, static_cast<const QWidget*>(widget->window())}) {
    if (w == nullptr) continue;
    const QWindow* handle = w->windowHandle();
    if (handle == nullptr || !handle->isExposed()) return false;
  }
  return true;
}

bool TakesClicks(const Control& c) {
  const platform::ui::Events& e = c.on();
  return e.Click || e.DblClick || e.MouseDown || e.MouseUp;
}

// A control that shows a picture and nothing else: an image the learner
// clicks (a speaker, a close or more button), an image given a picture, a
// button without a caption. Its picture must be painted.
bool PictureControl(const Control& c) {
  if (c.kind() == Kind::Image) {
    const auto& image = static_cast<const platform::ui::Image&>(c);
    return !image.Plain() && (TakesClicks(c) || !image.Picture().empty());
  }
  return c.kind() == Kind::Button && Glyphs(c.Caption()) == 0;
}

// What the widget paints of `face` (window coordinates) when asked on its
// own is one colour too: its picture is plain there (a stretch of a band).
bool FlatOwnPaint(const QWidget* widget, const QRect& face, const QRect& full) {
  const QImage own = const_cast<QWidget*>(widget)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect r = face.translated(-full.topLeft()) & own.rect();
  return r.isEmpty() || Flat(own, r);
}

// A panel that holds something to see: a control inside it, shown, with a
// size.
bool HoldsShown(const Control& panel) {
  if (panel.kind() != Kind::PictureBox && panel.kind() != Kind::Frame) return false;
  for (const Control* c : static_cast<const platform::ui::Container&>(panel).Children())
    if (c->IsVisual() && c->Visible() && c->Width() > 0 && c->Height() > 0) return true;
  return false;
}

// A panel that holds any control shown, sized or not.
bool HoldsAny(const Control& panel) {
  if (panel.kind() != Kind::PictureBox && panel.kind() != Kind::Frame) return false;
  for (const Control* c : static_cast<const platform::ui::Container&>(panel).Children())
    if (c->IsVisual() && c->Visible()) return true;
  return false;
}

// A picture or a button a learner clicks: it must not lie under anything.
// (A label without a caption that takes clicks is a stretch of ground, not
// something to find.)
// A label that the pointer shows as a link is clicked as one, caption or
// not.
bool Clickable(const Control& c, const QWidget* widget) {
  constexpr int kHandPointer = 99;
  if (c.kind() == Kind::Label) return c.MousePointer() == kHandPointer && TakesClicks(c);
  if (c.kind() == Kind::Image && static_cast<const qthost::PictureWidget*>(widget)->picture().isNull()) return false;
  if (c.kind() != Kind::Image && c.kind() != Kind::Button) return false;
  return TakesClicks(c);
}

// The part of a widget that hides what lies below it, in the widget's own
// coordinates; empty for what lets the lower controls show through.
QRect OpaquePart(const Control& c, const QWidget* widget) {
  switch (c.kind()) {
    case Kind::Label: return static_cast<const qthost::LabelWidget*>(widget)->opaque() ? widget->rect() : QRect();
    case Kind::Image: {
      const auto* pic = static_cast<const qthost::PictureWidget*>(widget);
      if (pic->picture().isNull()) return QRect();
      return static_cast<const platform::ui::Image&>(c).Stretch()
                 ? widget->rect()
                 : widget->rect() & QRect(QPoint(0, 0), pic->picture().size() / pic->picture().devicePixelRatio());
    }
    case Kind::Shape: return static_cast<const platform::ui::Shape&>(c).FillStyle() == 0 ? widget->rect() : QRect();
    case Kind::Line: return QRect();
    default: return widget->rect();
  }
}

// Whether `upper` is painted over `lower`: neither holds the other, and at
// the first container that holds both, a child with a window of its own on
// the X server lies over the toolkit's painted ones, else the later child
// is the higher.
bool PaintedOver(const QWidget* upper, const QWidget* lower) {
  std::vector<const QWidget*> up, low;
  for (const QWidget* w = upper; w != nullptr; w = w->parentWidget()) up.push_back(w);
  for (const QWidget* w = lower; w != nullptr; w = w->parentWidget()) low.push_back(w);
  // Walk down from the shared top to where the two lines part.
  auto u = up.rbegin(), l = low.rbegin();
  while (u != up.rend() && l != low.rend() && *u == *l) ++u, ++l;
  if (u == up.rend() || l == low.rend()) return false;  // one holds the other
  const bool uNative = (*u)->internalWinId() != 0, lNative = (*l)->internalWinId() != 0;
  if (uNative != lNative) return uNative;
  const QObjectList& kids = (*u)->parentWidget()->children();
  return kids.indexOf(const_cast<QWidget*>(*u)) > kids.indexOf(const_cast<QWidget*>(*l));
}

QRgb CommonColour(const QImage& shot, const QRect& r) {
  std::unordered_map<QRgb, int> count;
  QRgb best = 0;
  int most = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) {
      const int n = ++count[row[x] | 0xFF000000u];
      if (n > most) most = n, best = row[x] | 0xFF000000u;
    }
  }
  return best;
}

bool Flat(const QImage& shot, const QRect& r) {
  const QRgb common = CommonColour(shot, r);
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Distance(shot.pixel(x, y), common) > kSame) return false;
  return true;
}

// Ink: pixels plainly off the background and nearer the text's colour.
bool IsInk(QRgb p, QRgb fore, QRgb back, int contrast) {
  const int off = Distance(p, back);
  return off >= contrast && Distance(p, fore) < off;
}

// How far the ink reaches in r of `image`: the columns (or, `down`, the
// rows) from the first to the last that hold ink; 0 for none.
int InkExtent(const QImage& image, const QRect& r, QRgb fore, QRgb back, bool down = false) {
  const int contrast = std::max(kSame, Distance(fore, back) / 2);
  const int outerFrom = down ? r.top() : r.left(), outerTo = down ? r.bottom() : r.right();
  const int innerFrom = down ? r.left() : r.top(), innerTo = down ? r.right() : r.bottom();
  int lo = -1, hi = -1;
  for (int o = outerFrom; o <= outerTo; ++o)
    for (int i = innerFrom; i <= innerTo; ++i)
      if (IsInk(down ? image.pixel(i, o) : image.pixel(o, i), fore, back, contrast)) {
        if (lo < 0) lo = o;
        hi = o;
        break;
      }
  return lo < 0 ? 0 : hi - lo + 1;
}

// A typed word a one-line box must show whole: letters and marks with no
// space, no line break and no Chinese (a longer text scrolls in its box, by
// design).
bool OneWord(const platform::Str& caption) {
  if (Glyphs(caption) == 0) return false;
  return std::none_of(caption.begin(), caption.end(), [](char16_t ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch >= 0x2E80;
  });
}

// `text` drawn alone on one row in `font`, in `fore` on `back` (black on
// white unless told), with room around it for any ink past its advance:
// faint text on its own ground leaves as little ink at its edges as it does
// on the screen.
QImage Alone(const platform::Str& text, const QFont& font, QRgb fore = qRgb(0, 0, 0),
             QRgb back = qRgb(255, 255, 255)) {
  const QFontMetrics fm(font);
  const QString t = QString::fromStdU16String(text);
  QImage image(fm.horizontalAdvance(t) + 4 * fm.height(), 2 * fm.height(), QImage::Format_RGB32);
  image.fill(back);
  QPainter p(&image);
  p.setFont(font);
  p.setPen(QColor::fromRgb(fore));
  p.drawText(QPointF(2 * fm.height(), fm.height() / 2 + fm.ascent()), t);
  return image;
}

// Where a one-line box shows its text, inside its frame: what lies past
// it is scrolled out of sight.
QRect LineText(const QLineEdit* line) {
  QStyleOptionFrame opt;
  opt.initFrom(line);
  opt.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, line) : 0;
  const QRect inside = line->style()->subElementRect(QStyle::SE_LineEditContents, &opt, line);
  return (inside - line->textMargins()) & inside;
}

// What a caption shows: a check box's or an option button's "&" marks the
// letter after it and leaves no ink of its own.
platform::Str ShownCaption(const Control& c) {
  if (c.kind() != Kind::CheckBox && c.kind() != Kind::OptionButton) return c.Caption();
  platform::Str out;
  const platform::Str& in = c.Caption();
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == u'&' && i + 1 < in.size()) ++i;
    out += in[i];
  }
  return out;
}

// Where a caption set on one row is drawn, in the control's own
// coordinates, when the control means it to be one row: a label that does
// not wrap or is too low for a second row, a button too low for a second row, a check box's or an option
// button's text beside its mark, a frame's title on its top edge. A caption
// wider than that place is cut by the control's frame (a button's wraps,
// and its first row is as cut), whatever its script.
std::optional<QRect> SingleRow(const Control& c, const QWidget* widget) {
  const platform::Str& caption = c.Caption();
  if (caption.find(u'\n') != platform::Str::npos || caption.find(u'\r') != platform::Str::npos) return std::nullopt;
  const QFontMetrics fm(widget->font());
  switch (c.kind()) {
    case Kind::Label: {
      // The host wraps a label at its width, but an AutoSize label without
      // WordWrap: a label that wraps is one row when it has no room for two.
      const auto& label = static_cast<const platform::ui::Label&>(c);
      const bool wraps = !(label.AutoSize() && !label.WordWrap());
      if (wraps && widget->height() >= 2 * fm.height()) return std::nullopt;
      return widget->rect();
    }
    case Kind::Button:
      if (widget->height() >= 2 * fm.height()) return std::nullopt;
      return widget->rect().adjusted(2, 0, -2, 0);
    case Kind::CheckBox:
    case Kind::OptionButton: {
      QStyleOptionButton opt;
      opt.initFrom(widget);
      const QStyle::SubElement contents =
          c.kind() == Kind::CheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
      return widget->style()->subElementRect(contents, &opt, widget) & widget->rect();
    }
    case Kind::Frame: {
      // FrameWidget sets its title 10 px in, on a patch of its own ground.
      const int advance = fm.horizontalAdvance(QString::fromStdU16String(caption));
      return QRect(8, 0, std::max(widget->width() - 8, 0), fm.height() + 1) & QRect(8, 0, advance + 4, fm.height() + 1);
    }
    default: return std::nullopt;
  }
}

// Rounding each label to whole pixels and the toolkit's anti-aliasing
// move a word's last ink column by a pixel or so.
constexpr int kSpanSlack = 2;

// Where a control's caption is drawn, in its own coordinates: a label's
// rows from its top, aligned as it says; a button's caption in its middle;
// a typing box's anywhere in it.
QRect TextArea(const Control& c, const QWidget* widget) {
  const QFontMetrics fm(widget->font());
  const QString text = QString::fromStdU16String(c.Caption());
  if (c.kind() == Kind::Label) {
    const auto* label = static_cast<const qthost::LabelWidget*>(widget);
    const auto& model = static_cast<const platform::ui::Label&>(c);
    const int flags = model.WordWrap() ? Qt::TextWordWrap : 0;
    const QRect need = fm.boundingRect(QRect(0, 0, widget->width(), 1 << 20), flags | Qt::AlignLeft, text);
    // Leading spaces leave no ink: a caption set off from a picture.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].isSpace()) ++lead;
    if (label->alignment() == platform::ui::Alignment::Left && !model.WordWrap() && !text.contains(u'\n')) {
      const int skip = fm.horizontalAdvance(text.left(lead));
      return QRect(skip, 0, need.width() - skip, need.height()) & widget->rect();
    }
    int x = 0;
    if (label->alignment() == platform::ui::Alignment::Right) x = widget->width() - need.width();
    if (label->alignment() == platform::ui::Alignment::Center) x = (widget->width() - need.width()) / 2;
    return QRect(x, 0, need.width(), need.height()) & widget->rect();
  }
  if (c.kind() == Kind::Button) {
    const QRect need = fm.boundingRect(text);
    return QRect(widget->rect().center() - QPoint(need.width() / 2, need.height() / 2), need.size()) & widget->rect();
  }
  // A one-line typing box shows its line at its top, whatever its height.
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
    const QRect inner = line->contentsRect() - line->textMargins();
    return QRect(0, 0, widget->width(), std::min(widget->height(), inner.top() + fm.height() + 2));
  }
  return widget->rect();
}

// Of the pixels a label's letters cover (set by the host's own rule in a
// mask of the label), those whose colour on the screen is that of the ground
// beside them, in every direction: letters that cannot be told from what
// they lie on. The share beyond which a caption is unreadable.
constexpr int kLostShare = 10;

std::pair<int, int> LettersLost(const QImage& shot, const Control& c, const QWidget* widget, const QRect& seen) {
  const auto& model = static_cast<const platform::ui::Label&>(c);
  QImage mask(widget->size(), QImage::Format_Grayscale8);
  mask.fill(255);
  {
    QPainter p(&mask);
    p.setPen(Qt::black);
    const QRectF box = model.BorderStyle() != 0 ? QRectF(widget->rect()).adjusted(1, 1, -1, -1) : QRectF(widget->rect());
    qthost::DrawText(p, box, widget->font(), c.Caption(), model.alignment(), model.WordWrap());
  }
  const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
  auto strong = [&](int x, int y) { return qGray(mask.pixel(x, y)) < 64; };
  // Ground: no letter within a pixel of it.
  auto ground = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < mask.width() && v < mask.height() && qGray(mask.pixel(u, v)) < 250) return false;
      }
    return true;
  };
  int lost = 0, of = 0;
  constexpr int kReach = 6;
  const QRect inside = seen.translated(-at);
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (!strong(x, y)) continue;
      const QRgb letter = shot.pixel(x + at.x(), y + at.y());
      bool found = false, stands = false;
      for (const QPoint step : {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)})
        for (int k = 1; k <= kReach; ++k) {
          const QPoint q(x + step.x() * k, y + step.y() * k);
          if (!inside.contains(q)) break;
          if (!ground(q.x(), q.y())) continue;
          found = true;
          if (Distance(shot.pixel(q + at), letter) > kSame) stands = true;
          break;
        }
      if (!found) continue;
      ++of;
      if (!stands) ++lost;
    }
  return {lost, of};
}

// Every pixel of r, but those of `skip`, within kSame of the most common;
// too little left to judge is not flat.
bool FlatBesides(const QImage& shot, const QRect& r, const std::vector<QRect>& skip) {
  std::unordered_map<QRgb, int> count;
  int left = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (std::none_of(skip.begin(), skip.end(), [&](const QRect& k) { return k.contains(x, y); }))
        ++count[shot.pixel(x, y) | 0xFF000000u], ++left;
  if (left * 4 < r.width() * r.height()) return false;
  QRgb common = 0;
  int most = 0;
  for (const auto& [colour, n] : count)
    if (n > most) most = n, common = colour;
  for (const auto& [colour, n] : count)
    if (Distance(colour, common) > kSame) return false;
  return true;
}

// A seam of one pixel, where two rounded edges meet, hides nothing.
bool Hides(const QRect& r) { return r.width() >= 2 && r.height() >= 2; }

struct Seen {
  const Control* control;
  const QWidget* widget;
  std::string name;
  QRect full, seen;  // in the window
  QRect opaque;      // the seen part that hides what lies below
};

// What other controls paint over a control's rectangle: the opaque parts
// and the captions of those painted over it (a frame drawn around it, or a
// line across it, paints too little to count).
std::vector<QRect> Above(const Seen& s, const std::vector<Seen>& shown) {
  std::vector<QRect> out;
  for (const Seen& o : shown) {
    if (&o == &s || !o.seen.intersects(s.seen) || !PaintedOver(o.widget, s.widget)) continue;
    if (!o.opaque.isEmpty()) out.push_back(o.opaque);
    if (HasCaption(*o.control)) out.push_back(TextArea(*o.control, o.widget).translated(o.full.topLeft()) & o.seen);
  }
  return out;
}

// A quarter or more of `face` lies under an opaque control painted over
// it: what is seen there is that control's.
bool UnderOpaque(const Seen& s, const std::vector<Seen>& shown, const QRect& face) {
  int hidden = 0;
  for (const Seen& o : shown)
    if (&o != &s && !o.opaque.isEmpty() && PaintedOver(o.widget, s.widget)) {
      const QRect both = o.opaque & face;
      hidden = std::max(hidden, both.width() * both.height());
    }
  return hidden * 4 >= face.width() * face.height();
}

// The colour of what a control is painted on, where one colour is meant:
// its own back when it is opaque; else the highest control under it that
// hides all of it (a shape's fill, an opaque label's or a plain panel's
// back). Nothing for a picture.
std::optional<platform::ui::Color> PageColour(const Seen& s, const std::vector<Seen>& shown) {
  const Control& c = *s.control;
  if (c.kind() == Kind::Label &&
      static_cast<const platform::ui::Label&>(c).backStyle() == platform::ui::BackStyle::Opaque)
    return c.BackColor();
  auto holds = [](const Control& outer, const Control& inner) {
    for (const Control* p = inner.Parent(); p != nullptr; p = p->Parent())
      if (p == &outer) return true;
    return false;
  };
  const Seen* page = nullptr;
  for (const Seen& o : shown) {
    if (&o == &s || !o.opaque.contains(s.seen)) continue;
    if (!holds(*o.control, c) && !PaintedOver(s.widget, o.widget)) continue;
    if (page == nullptr || holds(*page->control, *o.control) || PaintedOver(o.widget, page->widget)) page = &o;
  }
  if (page == nullptr) return std::nullopt;
  const Control& p = *page->control;
  switch (p.kind()) {
    case Kind::Shape: return static_cast<const platform::ui::Shape&>(p).FillColor();
    case Kind::Label: return p.BackColor();
    case Kind::PictureBox:
      if (static_cast<const qthost::PictureWidget*>(page->widget)->picture().isNull()) return p.BackColor();
      return std::nullopt;
    default: return std::nullopt;
  }
}

// A covered word: its letters are painted in its page's own colour, so
// that it cannot be read.
bool CoveredWord(const Seen& s, const std::vector<Seen>& shown) {
  const Control& c = *s.control;
  // A typing box whose letters are its own background's colour.
  if (c.kind() == Kind::TextBox)
    return ((c.ForeColor() | c.BackColor()) & 0x80000000u) == 0 &&
           Distance(Rgb(c.BackColor()), Rgb(c.ForeColor())) <= kSame;
  if (c.kind() != Kind::Label || (c.ForeColor() & 0x80000000u) != 0) return false;
  const std::optional<platform::ui::Color> page = PageColour(s, shown);
  return page && (*page & 0x80000000u) == 0 && Distance(Rgb(*page), Rgb(c.ForeColor())) <= kSame;
}

// `over` names the covering control and, after it, each container that
// holds it: a design case may name the panel that covers.
bool Listed(std::span<const DesignCase> design, const std::string& name, const char* check,
            const std::vector<std::string>& over) {
  for (const DesignCase& d : design) {
    if (std::string(d.check) != check || !layout::testing::Matches(d.control, name)) continue;
    if (over.empty() || std::any_of(over.begin(), over.end(),
                                    [&](const std::string& o) { return layout::testing::Matches(d.over, o); }))
      return true;
  }
  return false;
}

// The covering control and the containers that hold it, up to the first
// that holds the covered control too: a panel stacked over a screen on
// purpose says nothing of how its own controls lie on one another.
std::vector<std::string> CoverNames(const Control& cover, const Control& covered) {
  auto holds = [&covered](const Control* p) {
    for (const Control* q = &covered; q != nullptr; q = q->Parent())
      if (q == p) return true;
    return false;
  };
  std::vector<std::string> names;
  for (const Control* p = &cover; p != nullptr && p->kind() != Kind::Form && !holds(p); p = p->Parent())
    names.push_back(layout::testing::NameOf(*p));
  return names;
}

std::string Box(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The model's rectangle of a control in the window, as the host rounds it,
// clipped by its containers.
QRect ModelSeen(qthost::QtHost& host, const Control& c) {
  QPoint at(0, 0);
  QRect seen;
  bool first = true;
  for (const Control* p = &c; p != nullptr && p->kind() != Kind::Form; p = p->Parent()) {
    const QRect r(host.px(p->Left()), host.px(p->Top()), host.px(p->Left() + p->Width()) - host.px(p->Left()),
                  host.px(p->Top() + p->Height()) - host.px(p->Top()));
    if (first) {
      seen = QRect(QPoint(0, 0), r.size());
      first = false;
    } else {
      seen &= QRect(-at, r.size());
    }
    at += r.topLeft();
  }
  return seen;
}

// The model's own word for content that scrolls: a container that reaches
// past the one that holds it.
bool ModelScrolled(const Control& c) {
  for (const Control* p = c.Parent(); p != nullptr && p->kind() != Kind::Form; p = p->Parent()) {
    const platform::ui::Container* view = p->Parent();
    if (view == nullptr || view->kind() == Kind::Form) continue;
    if (p->Left() < 0 || p->Top() < 0 || p->Left() + p->Width() > view->ScaleWidth() ||
        p->Top() + p->Height() > view->ScaleHeight())
      return true;
  }
  return false;
}

}  // namespace

bool MeantCovered(std::span<const DesignCase> design, const std::string& control,
                  const std::vector<std::string>& over) {
  return !over.empty() && Listed(design, control, "covered", over);
}

QImage GrabWindow(qthost::QtHost& host, const platform::ui::Form& form) {
  QWidget* window = host.widgetOf(form);
  if (window == nullptr) return {};
  return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

std::string Describe(const ScreenFault& f) { return f.control + ": " + f.check + " (" + f.detail + ")"; }

std::vector<ScreenFault> CheckScreen(qthost::QtHost& host, const platform::ui::Form& form, const QImage& shot,
                                     std::span<const DesignCase> design, const platform::ui::Control* only,
                                     int* judged, int* captions) {
  std::vector<ScreenFault> faults;
  const QWidget* window = host.widgetOf(form);
  if (window == nullptr) return {{"window", "no widget", "the window has none"}};
  auto inScope = [only](const Control& c) {
    for (const Control* p = &c; p != nullptr; p = p->Parent())
      if (only == nullptr || p == only) return true;
    return false;
  };
  auto fault = [&](const std::string& name, const char* check, std::string detail,
                   const std::vector<std::string>& over = {}) {
    if (!Listed(design, name, check, over)) faults.push_back({name, check, std::move(detail)});
  };

  // The program's other windows over this one (the video player kept over
  // the main window): what they overlap is covered, whatever its order,
  // where the X server shows them (their shape).
  std::vector<std::pair<std::string, QRegion>> above;
  for (const QWidget* top : QApplication::topLevelWidgets()) {
    const Control* other = host.controlOf(top);
    if (top == window || !top->isVisible() || other == nullptr || other->kind() != Kind::Form) continue;
    const QRect r(window->mapFromGlobal(top->mapToGlobal(QPoint(0, 0))), top->size());
    const QRegion shown = top->mask().isEmpty() ? QRegion(r) : top->mask().translated(r.topLeft()) & r;
    if (r.intersects(window->rect())) above.emplace_back(platform::ToUtf8(other->Name()), shown);
  }
  // The window over `r`, and the part of `r` it hides.
  auto coverOf = [&above](const QRect& r) -> std::optional<std::pair<std::string, QRect>> {
    for (const auto& a : above)
      for (const QRect& part : a.second & QRegion(r))
        if (Hides(part)) return std::make_pair(a.first, part);
    return std::nullopt;
  };

  std::vector<Seen> shown;
  for (const Control* c : form.AllControls()) {
    if (c == &form || !c->IsVisual() || !c->IsShown()) continue;
    const std::string name = layout::testing::NameOf(*c);
    const QWidget* widget = host.widgetOf(*c);
    // A panel shown and never given a size: what it holds is nowhere.
    if (c->Width() <= 0 && c->Height() <= 0 && HoldsAny(*c) && inScope(*c)) {
      fault(name, "unsized", "shown with no size, holding controls that are shown");
      continue;
    }
    if (widget != nullptr && widget->isVisible() && !widget->rect().isEmpty() && !Exposed(widget)) {
      const QRect r = InWindow(widget, window);
      if (const auto cover = coverOf(r); cover && inScope(*c))
        fault(name, "covered", "by the window " + cover->first + " over " + Box(cover->second), {cover->first});
      else if (inScope(*c))
        fault(name, "unmapped",
              "its widget at " + Box(InWindow(widget, window)) + " is shown and the X server shows nothing of it");
      continue;
    }
    if (widget == nullptr || !widget->isVisible()) {
      const QRect r = ModelSeen(host, *c);
      if (!inScope(*c)) continue;
      if (!r.isEmpty())
        fault(name, "no widget", "shown and in sight, " + Box(r) + " in its panel");
      else if (HasCaption(*c) && c->Width() > 0 && c->Height() > 0 && !ModelScrolled(*c))
        fault(name, "clipped", "its containers cut all of it off (" + platform::ToUtf8(c->Parent()->Name()) + ")");
      continue;
    }
    if (widget->window() != window) continue;  // a popup of its own
    Seen s{c, widget, name, InWindow(widget, window), SeenPart(widget, window), {}};
    const QRect opaque = OpaquePart(*c, widget);
    if (!opaque.isEmpty()) s.opaque = opaque.translated(s.full.topLeft()) & s.seen & window->rect();
    // A control that takes no room at all is a record, not something shown;
    // a caption with a width and no height (or the reverse) is an empty box.
    const bool flat = s.full.isEmpty() && (s.full.width() > 0 || s.full.height() > 0);
    // A caption that its fixed containers cut off whole is as lost.
    const bool lost = !s.full.isEmpty() && !OnScrolledContent(widget, window);
    // So is a panel (a banner, a tip) shown as a bare line.
    const bool panel = c->kind() == Kind::PictureBox || c->kind() == Kind::Frame;
    if (panel && flat && inScope(*c) && !OnScrolledContent(widget, window)) {
      fault(name, "empty", "a panel of " + Box(s.full) + " with nothing to show");
      continue;
    }
    if (s.seen.isEmpty() && !(HasCaption(*c) && (flat || lost) && !OnScrolledContent(widget, window))) continue;
    if (std::getenv("TAWEI_CHECK_DUMP"))
      std::printf("  %s %s \"%s\" %d,%d %dx%d seen %d,%d %dx%d%s\n", name.c_str(), platform::ui::KindName(c->kind()),
                  platform::ToUtf8(c->Caption()).substr(0, 30).c_str(), s.full.x(), s.full.y(), s.full.width(),
                  s.full.height(), s.seen.x(), s.seen.y(), s.seen.width(), s.seen.height(),
                  s.opaque.isEmpty() ? "" : " opaque");
    shown.push_back(std::move(s));
  }

  const QRect inside = window->rect() & shot.rect();
  for (const Seen& s : shown) {
    const Control& c = *s.control;
    if (!inScope(c)) continue;
    if (judged != nullptr) ++*judged;
    if (!s.seen.isEmpty() && !window->rect().contains(s.seen))
      fault(s.name, "outside", Box(s.seen) + " in a window of " + Box(window->rect()));
    const bool captioned = HasCaption(c);
    const bool picture = PictureControl(c);
    const bool clickable = Clickable(c, s.widget);
    const bool panel = HoldsShown(c);
    if (!captioned && !clickable && !picture && !panel) continue;

    // Anything opaque painted over its caption, or over what is clicked; a
    // panel, over three quarters of it: it lies under a sibling.
    const QRect visible = s.seen & inside;
    const QRect target = captioned ? TextArea(c, s.widget).translated(s.full.topLeft()) & visible : visible;
    bool covered = false;
    if (captioned || clickable || panel)
      for (const Seen& o : shown) {
        if (&o == &s || o.opaque.isEmpty()) continue;
        const QRect both = o.opaque & target;
        if (!Hides(both) || !PaintedOver(o.widget, s.widget)) continue;
        if (!captioned && !clickable && both.width() * both.height() * 4 < target.width() * target.height() * 3)
          continue;
        covered = true;
        fault(s.name, "covered", "by " + o.name + " over " + Box(both), CoverNames(*o.control, c));
      }
    if (captioned || clickable || panel)
      if (const auto cover = coverOf(target)) {
        covered = true;
        fault(s.name, "covered", "by the window " + cover->first + " over " + Box(cover->second), {cover->first});
      }
    if (covered) continue;
    // A picture painted as one flat colour (inside a button's raised
    // edge): the learner sees an empty square.
    if (picture) {
      const QRect face = c.kind() == Kind::Button ? visible.adjusted(3, 3, -3, -3) : visible;
      if (c.kind() == Kind::Button && static_cast<const platform::ui::Button&>(c).Picture().empty())
        fault(s.name, "blank", "a button with neither caption nor picture");
      else if (face.width() >= 3 && face.height() >= 3 && !UnderOpaque(s, shown, face) &&
               FlatBesides(shot, face, Above(s, shown))) {
        // One colour where it stands: it has no picture, or its picture
        // (not plain there) is not painted.
        if (c.kind() == Kind::Image && static_cast<const qthost::PictureWidget*>(s.widget)->picture().isNull())
          fault(s.name, "blank", "an image the learner clicks, with no picture: " + Box(face) + " is one colour");
        else if (!FlatOwnPaint(s.widget, face, s.full))
          fault(s.name, "blank", "its picture is not painted: " + Box(face) + " is one colour");
      }
      continue;
    }
    if (!captioned) continue;

    if (s.full.isEmpty()) {
      fault(s.name, "empty",
            "a caption of " + std::to_string(Glyphs(c.Caption())) + " glyphs in a box of " + Box(s.full));
      continue;
    }
    // A pixel or two of a caption's box cut off, where its letters do not
    // reach, hides nothing.
    const bool clipped = s.seen != s.full;
    const QRect text = TextArea(c, s.widget).translated(s.full.topLeft());
    const bool textCut = !s.seen.adjusted(-kSpanSlack, -kSpanSlack, kSpanSlack, kSpanSlack).contains(text);
    if (clipped && textCut && !OnScrolledContent(s.widget, window))
      fault(s.name, "clipped",
            Box(s.full) + " shows only " + Box(s.seen) + " of it, cut by " + Cutter(s.widget, window));
    if (visible.isEmpty()) continue;

    // The covered word being typed lies on its typing box, painted in the
    // box's own white: the box's frame and caret show through, its letters
    // cannot.
    if (c.kind() == Kind::Label && std::any_of(shown.begin(), shown.end(), [&](const Seen& o) {
          const QRect both = o.seen & visible;
          const QColor base = o.widget->palette().color(QPalette::Base);
          return o.control->kind() == Kind::TextBox && (c.ForeColor() & 0x80000000u) == 0 &&
                 Distance(base.rgb(), Rgb(c.ForeColor())) <= kSame &&
                 both.width() * both.height() * 5 >= visible.width() * visible.height() * 4;
        }))
      continue;
    const QPalette::ColorGroup group = s.widget->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QRgb fore =
        s.widget->palette().color(group, c.kind() == Kind::Button ? QPalette::ButtonText : QPalette::WindowText).rgb();
    const QRgb common = CommonColour(shot, visible);
    if (CoveredWord(s, shown)) {
      // Not one pixel of it may differ from the page, but where something
      // lies over it (a caret) or a line runs through (the blank's line,
      // under or over the word).
      std::vector<QRect> over;
      for (const Seen& o : shown)
        if (&o != &s && o.seen.intersects(visible) &&
            (o.control->kind() == Kind::Line || PaintedOver(o.widget, s.widget)))
          over.push_back(o.seen);
      // A box's caret is a stroke one or two pixels wide: no letter.
      const QRgb page = c.kind() == Kind::TextBox ? Rgb(c.ForeColor()) : fore;
      int told = 0;
      std::set<int> columns;
      for (int y = visible.top(); y <= visible.bottom(); ++y)
        for (int x = visible.left(); x <= visible.right(); ++x)
          if (Distance(shot.pixel(x, y), page) > kSame &&
              std::none_of(over.begin(), over.end(), [&](const QRect& r) { return r.contains(x, y); }))
            ++told, columns.insert(x);
      if (c.kind() == Kind::TextBox && columns.size() <= 2) told = 0;
      if (told > 0) fault(s.name, "readable", std::to_string(told) + " pixels differ from the page in " + Box(visible));
      continue;
    }
    // Ink: pixels nearer the text's colour than the background's, and
    // plainly off the background.
    const bool rich = c.kind() == Kind::RichTextBox;  // its runs have colours of their own
    const int contrast = std::max(kSame, Distance(fore, common) / 2);
    int ink = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y)
      for (int x = visible.left(); x <= visible.right(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (rich ? Distance(p, common) >= contrast : IsInk(p, fore, common, contrast)) ++ink;
      }
    // A caption partly scrolled out of its view may have left all its ink
    // on the far side (a full stop under the view's edge).
    const int need = clipped ? 1 : std::min(Glyphs(c.Caption()), 3);
    if (ink < need && !(clipped && OnScrolledContent(s.widget, window))) {
      fault(s.name, "empty",
            std::to_string(ink) + " pixels of ink for \"" + platform::ToUtf8(c.Caption()).substr(0, 40) + "\" in " +
                Box(visible));
      continue;
    }
    // The letters stand out from what lies under them: a caption that runs
    // off the ground it was set on (white letters past their band) is cut
    // for the eye though its box is whole.
    if (c.kind() == Kind::Label && !clipped) {
      const auto [lost, of] = LettersLost(shot, c, s.widget, s.full & visible);
      if (of > 0 && lost * 100 > of * kLostShare)
        fault(s.name, "unreadable",
              std::to_string(lost) + " of the " + std::to_string(of) + " pixels of \"" +
                  platform::ToUtf8(c.Caption()).substr(0, 40) + "\" are the colour of what lies around them");
    }
    // A word's ink spans as wide and as high as the word set alone in the
    // control's font: in a label, or inside a one-line box's frame and
    // margins (a typed word whose tops or tail the box cuts off). A label's
    // one row of text of any kind is as high as that row set alone.
    const auto* line = qobject_cast<const QLineEdit*>(s.widget);
    const bool word = line != nullptr && OneWord(c.Caption());
    const std::optional<QRect> single = line != nullptr ? std::nullopt : SingleRow(c, s.widget);
    if (!clipped && (word || single)) {
      if (captions != nullptr) ++*captions;
      const QRect text = (line != nullptr ? LineText(line) : *single).translated(s.full.topLeft()) & visible;
      const platform::Str shown = ShownCaption(c);
      const QImage alone = Alone(shown, s.widget->font(), fore, common);
      const std::string ink = "the ink of \"" + platform::ToUtf8(shown).substr(0, 40) + "\" ";
      const int seen = InkExtent(shot, text, fore, common), whole = InkExtent(alone, alone.rect(), fore, common);
      if (seen < whole - kSpanSlack)
        fault(s.name, "cut",
              ink + "spans " + std::to_string(seen) + " px of the " + std::to_string(whole) + " it spans alone, in " +
                  Box(text));
      const int high = InkExtent(shot, text, fore, common, true);
      const int tall = InkExtent(alone, alone.rect(), fore, common, true);
      if (high < tall - kSpanSlack)
        fault(s.name, "cut",
              ink + "is " + std::to_string(high) + " px high of the " + std::to_string(tall) + " it is alone, in " +
                  Box(text));
    }
    // Rows of text: a label's rows as the host sets them, a box's lines,
    // all inside the control's frame (a box that scrolls shows its bar).
    if (c.kind() == Kind::Label && !single && !clipped) {
      const auto& label = static_cast<const platform::ui::Label&>(c);
      const double wrap = label.WordWrap() ? c.Width() : 0;
      const int need = host.px(host.MeasureText(c.font(), c.Caption(), wrap).height);
      if (need > s.full.height() + kSpanSlack)
        fault(s.name, "cut",
              "its rows need " + std::to_string(need) + " px of height and the label has " +
                  std::to_string(s.full.height()));
    }
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(s.widget);
        area != nullptr && (c.kind() == Kind::RichTextBox || c.kind() == Kind::TextBox) && !clipped) {
      const QScrollBar* bar = area->verticalScrollBar();
      const bool scrolls = bar != nullptr && bar->isVisible() && bar->maximum() > 0;
      int height = -1;
      if (const auto* rich = qobject_cast<const QTextEdit*>(area))
        height = static_cast<int>(rich->document()->size().height());
      else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(area))
        height = static_cast<int>(plain->document()->documentLayout()->documentSize().height() *
                                  QFontMetrics(plain->font()).lineSpacing());
      // A rich-text display shows all it holds; a typing box may scroll.
      const bool rich = c.kind() == Kind::RichTextBox;
      if ((rich || !scrolls) && height > area->viewport()->height() + kSpanSlack)
        fault(s.name, "cut",
              "its text is " + std::to_string(height) + " px high in a box that shows " +
                  std::to_string(area->viewport()->height()) + (rich ? "" : " and does not scroll"));
    }
  }
  return faults;
}

std::vector<ScreenFault> CheckTipWindow(const QWidget& tip, const QString& text) {
  const std::string name = "tip \"" + text.left(30).toStdString() + "\"";
  const QRect on(tip.mapToGlobal(QPoint(0, 0)), tip.size());
  QScreen* screen = tip.screen();
  if (screen == nullptr || !screen->geometry().contains(on))
    return {{name, "outside", Box(on) + " on a screen of " + Box(screen ? screen->geometry() : QRect())}};
  // The window the tip shows in now: the toolkit may have made it again.
  const WId id = tip.windowHandle() != nullptr ? tip.windowHandle()->winId() : tip.winId();
  const QImage shot = screen->grabWindow(id).toImage().convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) return {{name, "unreadable", "the X server gives no picture"}};
  const QRgb fore = tip.palette().color(QPalette::ToolTipText).rgb();
  const QRgb back = CommonColour(shot, shot.rect());
  // Its widest row, and its first row's height, as they are set alone.
  int whole = 0, tall = 0;
  for (const QString& row : text.split(u'\n')) {
    const QImage alone = Alone(row.toStdU16String(), tip.font(), fore, back);
    whole = std::max(whole, InkExtent(alone, alone.rect(), fore, back));
    if (tall == 0) tall = InkExtent(alone, alone.rect(), fore, back, true);
  }
  const int seen = InkExtent(shot, shot.rect(), fore, back), high = InkExtent(shot, shot.rect(), fore, back, true);
  if (seen < whole - kSpanSlack || high < tall - kSpanSlack)
    return {{name, "cut",
             "its ink spans " + std::to_string(seen) + " x " + std::to_string(high) + " px of the " +
                 std::to_string(whole) + " x " + std::to_string(tall) + " it spans alone"}};
  return {};
}

std::vector<ScreenFault> CheckMenu(const QMenu& menu, int* captions) {
  std::vector<ScreenFault> faults;
  const QImage shot =
      menu.screen()->grabWindow(menu.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) return {{"menu " + menu.objectName().toStdString(), "unreadable", "the X server gives no picture"}};
  for (QAction* a : menu.actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    // The item's own words, before its key's name; "&" marks a letter.
    QString text = a->text().section(u'\t', 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    if (text.trimmed().isEmpty()) continue;
    const QRect row = menu.actionGeometry(a) & shot.rect();
    if (row.isEmpty()) continue;
    if (captions != nullptr) ++*captions;
    const bool active = menu.activeAction() == a;
    const QPalette::ColorGroup group = a->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QRgb fore = menu.palette().color(group, active ? QPalette::HighlightedText : QPalette::Text).rgb();
    const QRgb back = CommonColour(shot, row);
    const QImage alone = Alone(text.toStdU16String(), a->font().resolve(menu.font()), fore, back);
    const int seen = InkExtent(shot, row, fore, back), whole = InkExtent(alone, alone.rect(), fore, back);
    const int high = InkExtent(shot, row, fore, back, true), tall = InkExtent(alone, alone.rect(), fore, back, true);
    const std::string name = "menu item \"" + text.toStdString() + "\"";
    if (seen < whole - kSpanSlack || high < tall - kSpanSlack)
      faults.push_back({name, "cut",
                        "its ink spans " + std::to_string(seen) + " x " + std::to_string(high) + " px of the " +
                            std::to_string(whole) + " x " + std::to_string(tall) + " it spans alone, in " +
                            Box(row)});
  }
  return faults;
}

}  // namespace programtest
