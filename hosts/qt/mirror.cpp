// Mirroring the model into the widgets: after each ControlChanged the host
// reads the property back from the control and shows it.
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextEdit>
#include <QWindow>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "platform/ui/treeview.h"
#include "qt/convert.h"
#include "qt/qt_host.h"
#include "qt/text.h"
#include "qt/tree.h"
#include "qt/widgets.h"

namespace qthost {

using platform::ui::Control;
using platform::ui::Form;
using platform::ui::Kind;
using platform::ui::Prop;

namespace {

Qt::Alignment HAlign(platform::ui::Alignment a) {
  switch (a) {
    case platform::ui::Alignment::Right: return Qt::AlignRight;
    case platform::ui::Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
  }
}

// Fixed-size borders: none, fixed single, fixed dialog, fixed tool window.
bool FixedBorder(int border) { return border == 0 || border == 1 || border == 3 || border == 4; }

// The toolkit keeps one pixel between a one-line box's text and the top and
// bottom of its contents, and two at its sides, inside the frame and the
// box's text margins.
constexpr int kLineEditVerticalMargin = 1;
constexpr int kLineEditHorizontalMargin = LineBoxWidget::kLineEditHorizontalMargin;

// Where a one-line box's widget lies for the model's rectangle `r`: the
// model places the typed line, the frame takes its room round it.
//  - A box lower than its line with the frame round it (an answer box laid
//    over a word, as high as the word's text) would cut the tops and the
//    tails of the typed letters: its line stays where the model puts it, at
//    the box's top, and the frame takes its room above and below.
//  - A box narrower than its text with the frame round it (an answer box as
//    wide as the typed word's advance) would scroll the word, its first
//    letter under the frame: the word starts where the model puts it, at
//    the box's left, and the frame takes its room at the sides.
QRect LineBoxPlace(const QLineEdit& e, const QRect& r) {
  QStyleOptionFrame opt;
  opt.initFrom(&e);
  opt.rect = QRect(0, 0, 100, 100);
  opt.lineWidth = e.hasFrame() ? e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &e) : 0;
  const QRect inside = e.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &e);
  const QMargins m = e.textMargins();
  const QFontMetrics fm = e.fontMetrics();
  const int above = inside.top() + m.top() + kLineEditVerticalMargin;
  const int below = opt.rect.bottom() - inside.bottom() + m.bottom() + kLineEditVerticalMargin;
  // The box's text that fits is set from the left of its line, the room of
  // the font's bearings given back (LineBoxWidget), the caret's pixel after
  // it.
  const int left = inside.left() + kLineEditHorizontalMargin;
  const int right = opt.rect.right() - inside.right() + kLineEditHorizontalMargin + 1;
  const int line = fm.height();
  QRect place = r;
  if (r.height() < above + line + below)
    place.setRect(place.x(), r.y() - above, place.width(), above + std::max(r.height(), line) + below);
  if (r.width() < left + fm.horizontalAdvance(e.text()) + right)
    place.setRect(r.x() - left, place.y(), left + r.width() + right, place.height());
  return place;
}

// Where a borderless box of several rows lies for the model's rectangle
// `r`: the program sizes it as a label of its text, each row its font's
// height in whole pixels, and the toolkit lays the box's rows its font's
// leading further apart, which would push the tails of the last row out of
// the box. The box keeps its top and grows by what its rows take more (the
// program places what lies below by BoxRowsHeight).
QRect PlainBoxPlace(const QPlainTextEdit& e, const QRect& r) {
  if (e.frameShape() != QFrame::NoFrame) return r;
  const double row = std::ceil(QFontMetricsF(e.font()).height() - 1e-6);
  if (row <= 0) return r;
  const int rows = std::max(1, static_cast<int>(std::lround(r.height() / row)));
  QRect place = r;
  place.setHeight(std::max(r.height(), BoxRowsPx(e.font(), rows)));
  return place;
}

void RebuildRich(QTextEdit* e, const platform::ui::RichTextBox& box, size_t held) {
  const platform::StrView t = platform::StrView(box.Text()).substr(0, held);
  QTextDocument* doc = e->document();
  doc->clear();
  e->setWordWrapMode(BoxWrapMode(ViewText(t)));
  const QFont font = ToQFont(box.font());
  doc->setDefaultFont(font);
  QTextCursor cur(doc);
  QTextBlockFormat block;
  block.setAlignment(HAlign(box.alignment()));
  // A borderless box is sized to its text by the program, from a label's
  // measure of it: it lays its rows as a label does, from its very edge
  // and each its font's height in whole pixels (the toolkit would add a
  // margin and the font's leading, and push the last row out of the box).
  const bool bare = box.BorderStyle() == 0;
  doc->setDocumentMargin(bare ? 0 : 4);
  if (bare) block.setLineHeight(std::ceil(QFontMetricsF(font).height() - 1e-6), QTextBlockFormat::FixedHeight);
  cur.setBlockFormat(block);
  // A "\r\n" whose "\n" begins the next run is one line break of the
  // run before.
  size_t j = 0;
  for (const platform::ui::FormatRun& r : box.FormatRuns()) {
    const size_t to = std::min(r.end, t.size());
    if (j >= to) continue;
    QString run;
    run.reserve(static_cast<qsizetype>(to - j));
    for (; j < to; ++j) {
      if (t[j] == u'\r') {
        run.append(QLatin1Char('\n'));
        if (j + 1 < t.size() && t[j + 1] == u'\n') ++j;
      } else {
        run.append(QChar(t[j]));
      }
    }
    const platform::ui::CharFormat& f = r.format;
    QTextCharFormat cf;
    cf.setForeground(ToQColor(f.color));
    cf.setFontUnderline(f.underline);
    cf.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    if (!f.fontName.empty()) cf.setFontFamilies({ToQ(f.fontName)});
    cur.insertText(run, cf);
  }
}

void SetTextCursor(QTextCursor cur, platform::StrView text, int start, int length, auto&& apply) {
  // A box that holds only the top of a long text has its selection there.
  const int last = cur.document()->characterCount() - 1;
  cur.setPosition(std::min(ViewPos(text, start), last));
  cur.setPosition(std::min(ViewPos(text, start + length), last), QTextCursor::KeepAnchor);
  apply(cur);
}

}  // namespace

// A box that shows only its top rows (it has no border, so no scroll bar,
// and a box of several rows no caret to scroll after either) holds a long
// text only down to the last row that can be seen of it, inside the panels
// it lies in: no window shows the rest, and the toolkit would lay all of it
// out. A scroll that brings more of the box into sight gives it more.
size_t QtHost::heldLength(const Peer& p) const {
  const auto& box = static_cast<const platform::ui::TextBox&>(*p.control);
  const platform::Str& t = box.Text();
  const bool topRowsOnly = box.BorderStyle() == 0 && (box.kind() == Kind::RichTextBox || box.CaretHidden());
  if (!topRowsOnly || !p.widget) return t.size();
  const QWidget& w = *p.widget;
  int bottom = w.height();
  if (box.Parent() != nullptr) bottom = std::min(bottom, seenArea(*box.Parent()).bottom() + 1 - pxRect(box).top());
  return HeldLength(w.font(), t, std::max(1, w.width()), std::max(1, bottom));
}

void QtHost::mirrorAll(Peer& p) {
  static const Prop kOrder[] = {Prop::Style,  Prop::Font,      Prop::ForeColor,   Prop::Geometry,
                                Prop::Caption, Prop::Alignment, Prop::ToolTipText, Prop::MousePointer,
                                Prop::Enabled, Prop::Picture,   Prop::Items,       Prop::Value,
                                Prop::Selection};
  for (Prop prop : kOrder) {
    mirror(p, prop);
    if (!p.widget) return;
  }
}

void QtHost::mirror(Peer& p, Prop prop) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  switch (prop) {
    case Prop::Geometry: mirrorGeometry(p); break;
    case Prop::Visible: break;  // visibleChanged
    case Prop::Enabled: w->setEnabled(c.Enabled()); break;
    case Prop::Caption: case Prop::Format: mirrorCaption(p); break;
    case Prop::ForeColor: case Prop::BackColor: case Prop::BackStyle: mirrorColors(p); break;
    case Prop::Font: mirrorFont(p); break;
    case Prop::Alignment:
      if (c.kind() == Kind::Label) {
        static_cast<LabelWidget*>(w)->setAlignment(static_cast<platform::ui::Label&>(c).alignment());
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setAlignment(HAlign(static_cast<platform::ui::TextBox&>(c).alignment()) | Qt::AlignTop);
      } else if (c.kind() == Kind::RichTextBox) {
        mirrorCaption(p);
      }
      break;
    case Prop::WordWrap: case Prop::Style: mirrorStyle(p); break;
    case Prop::ToolTipText: w->setToolTip(ToQ(c.ToolTipText())); break;
    case Prop::ZOrder: placeInZOrder(c, w); break;
    case Prop::MousePointer:
      if (auto shape = CursorShapeFor(c.MousePointer())) w->setCursor(*shape);
      else w->unsetCursor();
      break;
    case Prop::Selection: mirrorSelection(p); break;
    case Prop::Picture: mirrorPicture(p); break;
    case Prop::Value: mirrorValue(p); break;
    case Prop::Items: mirrorItems(p); break;
    case Prop::WindowState: mirrorWindowState(p); break;
    case Prop::Parent:
      if (c.kind() != Kind::Form && c.Parent()) {
        QWidget* parent = ensureWidget(*c.Parent());
        if (parent && w->parentWidget() != parent) {
          w->setParent(parent);  // which hides it: nothing held is left to make
          p.visibleHeld = false;
          p.outOfSight = outOfSight(c);
          mirrorGeometry(p);
          placeInZOrder(c, w);
          w->setVisible(widgetShown(p));
        }
      }
      break;
  }
}

void QtHost::mirrorGeometry(Peer& p) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  if (c.kind() == Kind::Form) {
    auto& f = static_cast<Form&>(c);
    const QSize client(std::max(1, px(f.ScaleWidth())), std::max(1, px(f.ScaleHeight())));
    if (w->isMaximized() || w->isMinimized()) return;
    ++p.reshapes;
    if (FixedBorder(f.BorderStyle())) {
      w->setFixedSize(client);
    } else {
      w->setMinimumSize(1, 1);
      w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      w->resize(client);
    }
    w->move(px(f.Left()), px(f.Top()));
    uncoverOwnersFront();
    return;
  }
  if (c.kind() == Kind::Line) {
    auto& l = static_cast<platform::ui::Line&>(c);
    static_cast<LineWidget*>(w)->setLine(QPointF(l.X1() / tpp_, l.Y1() / tpp_), QPointF(l.X2() / tpp_, l.Y2() / tpp_),
                                         ToQColor(l.BorderColor()), l.BorderWidth());
    return;
  }
  QRect r = pxRect(c);
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) r = LineBoxPlace(*line, r);
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) r = PlainBoxPlace(*plain, r);
  w->setGeometry(r);
  // A box that holds the top of a long text holds as much as its new size shows.
  if (c.kind() == Kind::RichTextBox || qobject_cast<const QPlainTextEdit*>(w)) {
    const auto& box = static_cast<const platform::ui::TextBox&>(c);
    if (p.held != static_cast<size_t>(-1) && p.held != box.Text().size() && heldLength(p) != p.held)
      mirrorCaption(p);
  }
  if (standsOverPanels(c)) uncoverOwnersFront();
  if (auto* slider = qobject_cast<QSlider*>(w))
    slider->setOrientation(r.height() > r.width() ? Qt::Vertical : Qt::Horizontal);
  // What comes into sight or goes out of it (sight.cpp).
  if (c.kind() == Kind::Label) {
    if (making_ == 0) sightOfLabel(p);
  } else {
    sightOfChildren(c);
  }
}

void QtHost::mirrorWindowFlags(Peer& p) {
  auto& f = static_cast<Form&>(*p.control);
  QWidget* w = p.widget;
  QWidget* owner = f.Owner() ? ensureWidget(*f.Owner()) : nullptr;
  if (owner == w) owner = nullptr;
  const int border = f.BorderStyle();
  // A window that stays off the taskbar, or a tool window, is a tool window;
  // an owned window stays above its owner (its transient parent).
  Qt::WindowFlags flags = (border == 4 || border == 5 || !f.ShowInTaskbar()) ? Qt::Tool : Qt::Window;
  if (border == 0) flags |= Qt::FramelessWindowHint;
  // A frameless window kept over its owner (a player window) never takes
  // the keyboard from it: the owner's typing box keeps the focus when the
  // window shows and when it is clicked.
  const bool passive = owner != nullptr && border == 0;
  if (passive) flags |= Qt::WindowDoesNotAcceptFocus;
  w->setAttribute(Qt::WA_ShowWithoutActivating, passive);
  if (f.AlwaysOnTop()) flags |= Qt::WindowStaysOnTopHint;
  if (p.flagsSet && flags == p.windowFlags && owner == p.owner) return;
  // Staying above other windows or not is a hint to the window system about
  // the same window. Handing the widget new flags would give it a new native
  // window instead: what the old one showed, and what its owned windows and
  // the engines' pictures were tied to, would be lost, and from then on
  // changed places would keep their old pixels.
  QWindow* native = w->testAttribute(Qt::WA_WState_Created) ? w->windowHandle() : nullptr;
  if (native && p.flagsSet && owner == p.owner && ((flags ^ p.windowFlags) & ~Qt::WindowStaysOnTopHint) == 0) {
    p.windowFlags = flags;
    Qt::WindowFlags now = w->windowFlags();
    now.setFlag(Qt::WindowStaysOnTopHint, f.AlwaysOnTop());
    w->overrideWindowFlags(now);
    native->setFlags(now);
    if (f.AlwaysOnTop() && w->isVisible()) w->raise();
    return;
  }
  p.flagsSet = true;
  p.windowFlags = flags;
  p.owner = owner;
  const bool shown = w->isVisible();
  w->setParent(owner, flags);
  mirrorGeometry(p);
  if (shown) showWindow(p);
}

void QtHost::mirrorWindowState(Peer& p) {
  auto& f = static_cast<Form&>(*p.control);
  QWidget* w = p.widget;
  using WS = platform::ui::WindowState;
  ++p.reshapes;
  if (!w->isVisible()) {
    w->setWindowState(f.windowState() == WS::Minimized   ? Qt::WindowMinimized
                      : f.windowState() == WS::Maximized ? Qt::WindowMaximized
                                                         : Qt::WindowNoState);
    return;
  }
  switch (f.windowState()) {
    case WS::Minimized: w->showMinimized(); break;
    case WS::Maximized: w->showMaximized(); break;
    default: w->showNormal(); mirrorGeometry(p); break;
  }
}

void QtHost::mirrorColors(Peer& p) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  if (c.kind() == Kind::Shape || c.kind() == Kind::Line) return;  // they use their own colours
  const QColor fore = ToQColor(c.ForeColor()), back = ToQColor(c.BackColor());
  QPalette pal = w->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::WindowText, fore);
    pal.setColor(group, QPalette::Text, fore);
    pal.setColor(group, QPalette::ButtonText, fore);
    pal.setColor(group, QPalette::Window, back);
    pal.setColor(group, QPalette::Base, back);
    pal.setColor(group, QPalette::Button, back);
  }
  // Disabled controls keep the theme's grey text, on their own background.
  pal.setColor(QPalette::Disabled, QPalette::Window, back);
  pal.setColor(QPalette::Disabled, QPalette::Base, back);
  pal.setColor(QPalette::Disabled, QPalette::Button, back);
  w->setPalette(pal);
  switch (c.kind()) {
    case Kind::Form: case Kind::CheckBox: case Kind::OptionButton:
      w->setAutoFillBackground(true);
      break;
    case Kind::Label:
      static_cast<LabelWidget*>(w)->setOpaque(static_cast<platform::ui::Label&>(c).backStyle() ==
                                              platform::ui::BackStyle::Opaque);
      break;
    default:
      break;
  }
}

void QtHost::mirrorFont(Peer& p) {
  Control& c = *p.control;
  p.widget->setFont(ToQFont(c.font()));
  if (qobject_cast<QLineEdit*>(p.widget) || qobject_cast<QPlainTextEdit*>(p.widget)) {
    mirrorGeometry(p);  // its rows' height decides how far the box reaches
  } else if (c.kind() == Kind::RichTextBox) {
    mirrorCaption(p);
  } else if (c.kind() == Kind::TreeView) {
    auto* t = static_cast<TreeWidget*>(p.widget.data());
    for (auto& s : t->state) s.fresh = true;  // bold items take the new font
    mirrorItems(p);
  }
}

void QtHost::mirrorCaption(Peer& p) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  switch (c.kind()) {
    case Kind::Form: w->setWindowTitle(ToQ(c.Caption())); break;
    case Kind::Label: static_cast<LabelWidget*>(w)->setText(c.SharedText()); break;
    case Kind::Frame: static_cast<FrameWidget*>(w)->setCaption(c.Caption()); break;
    case Kind::Button: static_cast<ButtonWidget*>(w)->setCaption(c.Caption()); break;
    case Kind::CheckBox: case Kind::OptionButton:
      // Captions are shown as they are: "&" is no mnemonic.
      static_cast<QAbstractButton*>(w)->setText(ToQ(c.Caption()).replace(QLatin1Char('&'), QStringLiteral("&&")));
      break;
    case Kind::TextBox:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString text = ToQ(c.Text());
        if (e->text() != text) {
          e->setText(text);
          mirrorGeometry(p);  // a longer text may want the frame round the box
        }
      } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        auto& box = static_cast<platform::ui::TextBox&>(c);
        p.held = heldLength(p);
        const QString text = ViewText(platform::StrView(box.Text()).substr(0, p.held));
        if (e->toPlainText() != text) {
          e->setWordWrapMode(BoxWrapMode(text));
          e->setPlainText(text);
        }
      }
      mirrorSelection(p);
      break;
    case Kind::RichTextBox: {
      auto& box = static_cast<platform::ui::RichTextBox&>(c);
      p.held = heldLength(p);
      RebuildRich(static_cast<QTextEdit*>(w), box, p.held);
      mirrorSelection(p);
      break;
    }
    default:
      break;
  }
}

void QtHost::mirrorSelection(Peer& p) {
  Control& c = *p.control;
  if (c.kind() != Kind::TextBox && c.kind() != Kind::RichTextBox) return;
  auto& box = static_cast<platform::ui::TextBox&>(c);
  const int start = box.SelStart(), length = box.SelLength();
  if (auto* e = qobject_cast<QLineEdit*>(p.widget)) {
    // A read-only line shows no caret; keys never reach it either way.
    e->setReadOnly(box.CaretHidden());
    if (length > 0) {
      e->setSelection(start, length);
    } else {
      e->deselect();
      e->setCursorPosition(start);
    }
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(p.widget)) {
    e->setCursorWidth(box.CaretHidden() ? 0 : 1);
    SetTextCursor(e->textCursor(), box.Text(), start, length, [e](const QTextCursor& cur) { e->setTextCursor(cur); });
    // A box with no caret only shows its text, sized by the program: it
    // stays at its top rather than scroll after a caret nobody sees.
    if (box.CaretHidden()) e->verticalScrollBar()->setValue(0);
  } else if (auto* e = qobject_cast<QTextEdit*>(p.widget)) {
    SetTextCursor(e->textCursor(), box.Text(), start, length, [e](const QTextCursor& cur) { e->setTextCursor(cur); });
  }
}

void QtHost::mirrorPicture(Peer& p) {
  Control& c = *p.control;
  switch (c.kind()) {
    case Kind::Image: {
      auto& img = static_cast<platform::ui::Image&>(c);
      auto* w = static_cast<PictureWidget*>(p.widget.data());
      w->setPicture(LoadPicture(img.Picture()));
      w->setStretch(img.Stretch());
      w->setPlain(img.Plain());
      break;
    }
    case Kind::PictureBox:
      static_cast<PictureWidget*>(p.widget.data())
          ->setPicture(LoadPicture(static_cast<platform::ui::PictureBox&>(c).Picture()));
      break;
    case Kind::Button:
      static_cast<ButtonWidget*>(p.widget.data())
          ->setPicture(LoadPicture(static_cast<platform::ui::Button&>(c).Picture()));
      break;
    default:
      break;
  }
}

void QtHost::mirrorValue(Peer& p) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  switch (c.kind()) {
    case Kind::OptionButton:
      static_cast<QRadioButton*>(w)->setChecked(static_cast<platform::ui::OptionButton&>(c).Value());
      break;
    case Kind::CheckBox: {
      const int v = static_cast<platform::ui::CheckBox&>(c).Value();
      static_cast<QCheckBox*>(w)->setCheckState(v == 0 ? Qt::Unchecked : v == 1 ? Qt::Checked : Qt::PartiallyChecked);
      break;
    }
    case Kind::Slider: case Kind::HScrollBar: case Kind::VScrollBar: {
      auto& r = static_cast<platform::ui::RangeControl&>(c);
      auto* s = static_cast<QAbstractSlider*>(w);
      // A range may run backwards (Min > Max): the slider then runs the other way.
      s->setRange(std::min(r.Min(), r.Max()), std::max(r.Min(), r.Max()));
      s->setInvertedAppearance(r.Min() > r.Max());
      s->setInvertedControls(r.Min() > r.Max());
      s->setSingleStep(r.SmallChange());
      s->setPageStep(r.LargeChange());
      s->setValue(r.Value());
      break;
    }
    case Kind::ListBox: {
      auto* l = static_cast<QListWidget*>(w);
      const int i = static_cast<platform::ui::ListBox&>(c).ListIndex();
      if (l->currentRow() != i) l->setCurrentRow(i);
      if (i < 0) l->clearSelection();
      break;
    }
    case Kind::ComboBox:
      static_cast<QComboBox*>(w)->setCurrentIndex(static_cast<platform::ui::ListBox&>(c).ListIndex());
      break;
    case Kind::TreeView:
      // Selecting opens the node's ancestors in the model: items and all.
      mirrorItems(p);
      break;
    default:
      break;
  }
}

void QtHost::mirrorItems(Peer& p) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  switch (c.kind()) {
    case Kind::ListBox: case Kind::ComboBox: {
      auto& list = static_cast<platform::ui::ListBox&>(c);
      const int n = list.ListCount();
      auto sync = [&](auto count, auto textAt, auto remove, auto add) {
        int same = 0;
        while (same < n && same < count() && textAt(same) == ToQ(list.List(same))) ++same;
        while (count() > same) remove(count() - 1);
        for (int i = same; i < n; ++i) add(ToQ(list.List(i)));
      };
      if (auto* l = qobject_cast<QListWidget*>(w)) {
        sync([l] { return l->count(); }, [l](int i) { return l->item(i)->text(); },
             [l](int i) { delete l->takeItem(i); }, [l](const QString& t) { l->addItem(t); });
      } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        sync([b] { return b->count(); }, [b](int i) { return b->itemText(i); },
             [b](int i) { b->removeItem(i); }, [b](const QString& t) { b->addItem(t); });
      }
      mirrorValue(p);
      break;
    }
    case Kind::TreeView:
      SyncTree(*static_cast<TreeWidget*>(w), static_cast<platform::ui::TreeView&>(c));
      break;
    default:
      break;
  }
}

void QtHost::mirrorStyle(Peer& p) {
  Control& c = *p.control;
  QWidget* w = p.widget;
  switch (c.kind()) {
    case Kind::Form:
      mirrorWindowFlags(p);
      mirrorGeometry(p);
      break;
    case Kind::Label: {
      auto& l = static_cast<platform::ui::Label&>(c);
      auto* lw = static_cast<LabelWidget*>(w);
      lw->setBorder(l.BorderStyle());
      // A label wraps at its width, except an AutoSize label without WordWrap,
      // which is one row as wide as its caption.
      lw->setWrap(!(l.AutoSize() && !l.WordWrap()));
      break;
    }
    case Kind::PictureBox:
      static_cast<PictureWidget*>(w)->setBorder(static_cast<platform::ui::PictureBox&>(c).BorderStyle());
      break;
    case Kind::Frame:
      static_cast<FrameWidget*>(w)->setBorder(static_cast<platform::ui::Frame&>(c).BorderStyle());
      break;
    case Kind::Shape: {
      auto& s = static_cast<platform::ui::Shape&>(c);
      ShapeLook look;
      look.shape = s.shape();
      look.fillStyle = s.FillStyle();
      look.borderStyle = s.BorderStyle();
      look.borderWidth = s.BorderWidth();
      look.fill = ToQColor(s.FillColor());
      look.border = ToQColor(s.BorderColor());
      static_cast<ShapeWidget*>(w)->setLook(look);
      break;
    }
    case Kind::Line: mirrorGeometry(p); break;
    case Kind::TextBox: {
      auto& box = static_cast<platform::ui::TextBox&>(c);
      if ((box.MultiLine() ? 1 : 0) != p.variant) {
        recreateWidget(p);  // one line and several lines are different widgets
        return;
      }
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setFrame(box.BorderStyle() != 0);
        mirrorGeometry(p);
      }
      else if (auto* e = qobject_cast<QFrame*>(w)) e->setFrameShape(box.BorderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
      if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        mirrorGeometry(p);
        // A borderless box is sized to its text by the program: its text
        // fills it, with no margin and no scroll bar to wrap it early.
        const bool bare = box.BorderStyle() == 0;
        e->document()->setDocumentMargin(bare ? 0 : 4);
        e->setVerticalScrollBarPolicy(bare ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        e->setHorizontalScrollBarPolicy(bare ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
      }
      break;
    }
    case Kind::RichTextBox: {
      auto* e = static_cast<QTextEdit*>(w);
      const bool bare = static_cast<platform::ui::TextBox&>(c).BorderStyle() == 0;
      e->setFrameShape(bare ? QFrame::NoFrame : QFrame::StyledPanel);
      // No scroll bar takes a borderless box's width and wraps its text
      // early; its rows follow the border too.
      e->setVerticalScrollBarPolicy(bare ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
      e->setHorizontalScrollBarPolicy(bare ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
      mirrorCaption(p);
      break;
    }
    case Kind::TreeView:
      static_cast<QTreeWidget*>(w)->setIndentation(px(static_cast<platform::ui::TreeView&>(c).Indentation()));
      break;
    default:
      break;
  }
}

}  // namespace qthost
