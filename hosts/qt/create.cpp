// Making the widget of each control kind, and connecting the widgets' own
// signals (a pick in a list, a slider dragged, a node clicked) back to the
// model. Every connection looks its control up again when it fires, since a
// handler may have destroyed it meanwhile.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "platform/ui/treeview.h"
#include "qt/convert.h"
#include "qt/qt_host.h"
#include "qt/text.h"
#include "qt/widgets.h"

namespace qthost {

using platform::ui::Control;
using platform::ui::Kind;
using platform::ui::Prop;

namespace {

// A click on a label, a picture or a picture box leaves the focus where it
// is, typing box or not: a picture box takes the focus only when the
// program gives it (setFocus does not ask the policy).
Qt::FocusPolicy FocusPolicyOf(Kind k) {
  switch (k) {
    case Kind::Form: case Kind::Label: case Kind::Image: case Kind::PictureBox: case Kind::Shape: case Kind::Line:
    case Kind::Frame:
      return Qt::NoFocus;
    default:
      return Qt::StrongFocus;
  }
}

// A typing box that shows text but never edits it by itself.
template <class T>
void MakeDisplayOnly(T* w) {
  w->setContextMenuPolicy(Qt::NoContextMenu);
  w->setAcceptDrops(false);
}

}  // namespace

QWidget* QtHost::createWidget(Peer& p, QWidget* parent) {
  Control& c = *p.control;
  QWidget* w = nullptr;
  switch (c.kind()) {
    case Kind::Form: w = new FormWindow(*this); break;
    case Kind::Label: w = new LabelWidget(parent); break;
    case Kind::PictureBox: w = new PictureWidget(parent, false); break;
    case Kind::Image: w = new PictureWidget(parent, true); break;
    case Kind::Shape: w = new ShapeWidget(parent); break;
    case Kind::Line: w = new LineWidget(parent); break;
    case Kind::Frame: w = new FrameWidget(parent); break;
    case Kind::Button: w = new ButtonWidget(parent); break;
    case Kind::TextBox: {
      const bool multi = static_cast<platform::ui::TextBox&>(c).MultiLine();
      p.variant = multi ? 1 : 0;
      if (multi) {
        auto* e = new QPlainTextEdit(parent);
        MakeDisplayOnly(e);
        e->setUndoRedoEnabled(false);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        w = e;
      } else {
        auto* e = new LineBoxWidget(parent);
        MakeDisplayOnly(e);
        e->setDragEnabled(false);
        // A box taller than its line keeps the typed line at its top, where
        // the screens place what follows it (free spelling's banner lies just
        // under the typed sentence).
        e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = e;
      }
      break;
    }
    case Kind::RichTextBox: {
      auto* e = new QTextEdit(parent);
      MakeDisplayOnly(e);
      e->setReadOnly(true);
      e->setUndoRedoEnabled(false);
      e->setTextInteractionFlags(Qt::TextSelectableByMouse);
      w = e;
      break;
    }
    case Kind::ComboBox: w = new QComboBox(parent); break;
    case Kind::ListBox: w = new QListWidget(parent); break;
    case Kind::OptionButton: {
      auto* b = new QRadioButton(parent);
      b->setAutoExclusive(false);  // the model clears the others of the group
      w = b;
      break;
    }
    case Kind::CheckBox: {
      auto* b = new QCheckBox(parent);
      b->setTristate(true);
      w = b;
      break;
    }
    case Kind::Slider: w = new QSlider(Qt::Horizontal, parent); break;
    case Kind::HScrollBar: w = new QScrollBar(Qt::Horizontal, parent); break;
    case Kind::VScrollBar: w = new QScrollBar(Qt::Vertical, parent); break;
    case Kind::TreeView: w = new TreeWidget(parent, *this); break;
    case Kind::Timer: case Kind::Menu: break;
  }
  if (!w) return nullptr;
  w->setFocusPolicy(FocusPolicyOf(c.kind()));
  if (c.kind() != Kind::Form) w->setContextMenuPolicy(Qt::NoContextMenu);
  w->setObjectName(ToQ(c.Name()) + (c.InArray() ? QStringLiteral("(%1)").arg(c.Index()) : QString()));
  return w;
}

void QtHost::connectInput(Peer& p) {
  QWidget* w = p.widget;
  QObject* ctx = w;
  switch (p.control->kind()) {
    case Kind::Button:
      QObject::connect(static_cast<ButtonWidget*>(w), &QAbstractButton::clicked, ctx, [this, w] {
        if (Control* c = controlOf(w)) Guarded("Click", [&] { c->RaiseClick(); });
      });
      break;
    case Kind::TextBox:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(e, &QLineEdit::selectionChanged, ctx, [this, w] { selectionFromWidget(w); });
        QObject::connect(e, &QLineEdit::cursorPositionChanged, ctx, [this, w] { selectionFromWidget(w); });
        QObject::connect(e, &QLineEdit::textEdited, ctx, [this, w] { textFromWidget(w); });
      } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(e, &QPlainTextEdit::selectionChanged, ctx, [this, w] { selectionFromWidget(w); });
        QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, ctx, [this, w] { selectionFromWidget(w); });
        QObject::connect(e, &QPlainTextEdit::textChanged, ctx, [this, w] { textFromWidget(w); });
      }
      break;
    case Kind::RichTextBox: {
      auto* e = static_cast<QTextEdit*>(w);
      QObject::connect(e, &QTextEdit::selectionChanged, ctx, [this, w] { selectionFromWidget(w); });
      QObject::connect(e, &QTextEdit::cursorPositionChanged, ctx, [this, w] { selectionFromWidget(w); });
      break;
    }
    case Kind::ComboBox:
      QObject::connect(static_cast<QComboBox*>(w), &QComboBox::activated, ctx,
                       [this, w](int i) { pickFromWidget(w, i); });
      break;
    case Kind::ListBox:
      QObject::connect(static_cast<QListWidget*>(w), &QListWidget::currentRowChanged, ctx,
                       [this, w](int i) { pickFromWidget(w, i); });
      break;
    case Kind::OptionButton:
    case Kind::CheckBox:
      QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, ctx,
                       [this, w] { valueFromWidget(w, 0); });
      break;
    case Kind::Slider:
    case Kind::HScrollBar:
    case Kind::VScrollBar:
      QObject::connect(static_cast<QAbstractSlider*>(w), &QAbstractSlider::valueChanged, ctx,
                       [this, w](int v) { valueFromWidget(w, v); });
      break;
    case Kind::TreeView: {
      auto* t = static_cast<TreeWidget*>(w);
      auto indexOf = [](QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toInt() : 0; };
      QObject::connect(t, &QTreeWidget::itemClicked, ctx,
                       [this, w, indexOf](QTreeWidgetItem* item) { nodeFromWidget(w, indexOf(item), 0); });
      QObject::connect(t, &QTreeWidget::itemExpanded, ctx,
                       [this, w, indexOf](QTreeWidgetItem* item) { nodeFromWidget(w, indexOf(item), 1); });
      QObject::connect(t, &QTreeWidget::itemCollapsed, ctx,
                       [this, w, indexOf](QTreeWidgetItem* item) { nodeFromWidget(w, indexOf(item), 2); });
      // A key that moves the current node picks it, as a click does.
      QObject::connect(t, &QTreeWidget::currentItemChanged, ctx, [this, w, t, indexOf](QTreeWidgetItem* item) {
        if (t->keyboardMove && item) nodeFromWidget(w, indexOf(item), 0);
      });
      break;
    }
    default:
      break;
  }
}

// ---- the learner's changes into the model ----

void QtHost::selectionFromWidget(QWidget* w) {
  Peer* p = peerOfWidget(w);
  if (!p || mirroring()) return;
  auto& box = static_cast<platform::ui::TextBox&>(*p->control);
  int start = 0, length = 0;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      length = e->selectionLength();
    } else {
      start = e->cursorPosition();
    }
  } else {
    QTextCursor cur;
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) cur = e->textCursor();
    else if (auto* r = qobject_cast<QTextEdit*>(w)) cur = r->textCursor();
    else return;
    start = ModelPos(box.Text(), cur.selectionStart());
    length = ModelPos(box.Text(), cur.selectionEnd()) - start;
  }
  if (box.SelStart() == start && box.SelLength() == length) return;
  p->fromWidget = true;
  Guarded("SelChange", [&] {
    box.setSelStart(start);
    box.setSelLength(length);
  });
  if ((p = peerOfWidget(w))) p->fromWidget = false;
}

void QtHost::textFromWidget(QWidget* w) {
  if (mirroring() || !peerOfWidget(w)) return;
  // The box changed its own text (a paste the host did not block): the
  // model's text is the one that counts. Later, not inside the widget's edit.
  QTimer::singleShot(0, anchor_.get(), [this, guard = QPointer<QWidget>(w)] {
    if (!guard) return;
    if (Control* c = controlOf(guard)) {
      remirror(*c, Prop::Caption);
      remirror(*c, Prop::Selection);
    }
  });
}

void QtHost::valueFromWidget(QWidget* w, int value) {
  Control* c = controlOf(w);
  if (!c || mirroring()) return;
  switch (c->kind()) {
    case Kind::CheckBox: {
      auto& box = static_cast<platform::ui::CheckBox&>(*c);
      Guarded("Click", [&] { box.setValue(box.Value() == 1 ? 0 : 1); });
      break;
    }
    case Kind::OptionButton:
      Guarded("Click", [&] { static_cast<platform::ui::OptionButton&>(*c).setValue(true); });
      break;
    default: {
      auto& range = static_cast<platform::ui::RangeControl&>(*c);
      auto* slider = static_cast<QAbstractSlider*>(w);
      const bool dragging = slider->isSliderDown();
      Guarded("Change", [&] { range.setValue(value); });
      if (dragging && (c = controlOf(w))) Guarded("Scroll", [&] { c->RaiseScroll(); });
      break;
    }
  }
  // The widget shows what the model holds, whatever the handlers did.
  if ((c = controlOf(w))) remirror(*c, Prop::Value);
}

void QtHost::pickFromWidget(QWidget* w, int index) {
  Control* c = controlOf(w);
  if (!c || mirroring()) return;
  auto& list = static_cast<platform::ui::ListBox&>(*c);
  if (index >= -1 && index < list.ListCount()) Guarded("Click", [&] { list.setListIndex(index); });
  if ((c = controlOf(w))) remirror(*c, Prop::Value);
}

void QtHost::nodeFromWidget(QWidget* w, int nodeIndex, int what) {
  Control* c = controlOf(w);
  if (!c || mirroring()) return;
  auto& tree = static_cast<platform::ui::TreeView&>(*c);
  auto* t = static_cast<TreeWidget*>(w);
  // An item the widget still shows for a node the model no longer has.
  if (nodeIndex < 1 || nodeIndex > tree.Count() || nodeIndex > static_cast<int>(t->state.size()) ||
      t->state[nodeIndex - 1].node != &tree.Node(nodeIndex))
    return;
  platform::ui::TreeNode& node = tree.Node(nodeIndex);
  switch (what) {
    case 0: Guarded("NodeClick", [&] { tree.RaiseNodeClick(node); }); break;
    case 1: Guarded("Expand", [&] { node.setExpanded(true); }); break;
    default: Guarded("Collapse", [&] { node.setExpanded(false); }); break;
  }
  if ((c = controlOf(w))) remirror(*c, Prop::Value);
}

}  // namespace qthost
