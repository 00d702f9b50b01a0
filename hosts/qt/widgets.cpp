#include "qt/widgets.h"

#include <QBitmap>
#include <QCloseEvent>
#include <qdrawutil.h>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>

#include "qt/convert.h"
#include "qt/qt_host.h"
#include "qt/text.h"

namespace qthost {

namespace {

void DrawSunken(QPainter& p, const QRect& r, const QPalette& pal, int width) {
  if (width <= 0) return;
  qDrawShadePanel(&p, r, pal, true, width);
}

}  // namespace

// ---- LabelWidget ----

LabelWidget::LabelWidget(QWidget* parent) : QWidget(parent) {}

void LabelWidget::setText(std::shared_ptr<const platform::Str> t) {
  if (!t || t == text_) return;
  // The control's own copy is kept, the old one let go, even when alike.
  const bool same = *t == *text_;
  text_ = std::move(t);
  if (!same) update();
}
void LabelWidget::setAlignment(platform::ui::Alignment a) {
  if (a == align_) return;
  align_ = a;
  update();
}
void LabelWidget::setWrap(bool v) {
  if (v == wrap_) return;
  wrap_ = v;
  update();
}
void LabelWidget::setOpaque(bool v) {
  if (v == opaque_) return;
  opaque_ = v;
  update();
}
void LabelWidget::setBorder(int b) {
  if (b == border_) return;
  border_ = b;
  update();
}

void LabelWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (opaque_) p.fillRect(rect(), palette().color(QPalette::Window));
  QRectF box = rect();
  if (border_) {
    DrawSunken(p, rect(), palette(), 1);
    box.adjust(1, 1, -1, -1);
  }
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  DrawText(p, box, font(), *text_, align_, wrap_, QRectF(e->rect()));
}

// ---- PictureWidget ----

PictureWidget::PictureWidget(QWidget* parent, bool isImage) : QWidget(parent), image_(isImage) {}

void PictureWidget::setPicture(const QPixmap& p) {
  pix_ = p;
  update();
}
void PictureWidget::setStretch(bool v) {
  if (v == stretch_) return;
  stretch_ = v;
  update();
}
void PictureWidget::setPlain(bool v) {
  if (v == plain_) return;
  plain_ = v;
  update();
}
void PictureWidget::setBorder(int b) {
  if (b == border_) return;
  border_ = b;
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!image_) p.fillRect(rect(), palette().color(QPalette::Window));
  if (image_ && plain_ && pix_.isNull()) {
    p.fillRect(rect(), palette().color(QPalette::Window));
    qDrawShadePanel(&p, rect(), palette(), false, 1);
  }
  if (!pix_.isNull()) {
    if (image_ && stretch_) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawPixmap(rect(), pix_);
    } else {
      p.drawPixmap(0, 0, pix_);
    }
  }
  if (!image_ && border_) DrawSunken(p, rect(), palette(), 2);
}

// ---- FrameWidget ----

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {}

void FrameWidget::setCaption(const platform::Str& t) {
  if (t == caption_) return;
  caption_ = t;
  update();
}
void FrameWidget::setBorder(int b) {
  if (b == border_) return;
  border_ = b;
  update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  if (!border_) return;
  // The etched group border, its top line through the middle of the caption.
  const QFontMetricsF fm(font());
  const QString caption = ToQ(caption_);
  const int top = caption.isEmpty() ? 0 : static_cast<int>(fm.height() / 2);
  QRect r = rect().adjusted(0, top, -1, -1);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(r);
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(r.adjusted(1, 1, 1, 1));
  if (!caption.isEmpty()) {
    const double w = fm.horizontalAdvance(caption);
    const QRectF textBox(8, 0, w + 4, fm.height());
    p.fillRect(textBox, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    DrawText(p, textBox.adjusted(2, 0, 0, 0), font(), caption_, platform::ui::Alignment::Left, false);
  }
}

// ---- ShapeWidget ----

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setLook(const ShapeLook& l) {
  look_ = l;
  update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int bw = look_.borderStyle ? std::max(1, look_.borderWidth) : 0;
  if (bw) {
    QPen pen(look_.border, bw);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
  } else {
    p.setPen(Qt::NoPen);
  }
  static const Qt::BrushStyle kHatch[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern, Qt::VerPattern,
                                          Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern,
                                          Qt::DiagCrossPattern};
  const int fs = look_.fillStyle >= 0 && look_.fillStyle < 8 ? look_.fillStyle : 1;
  p.setBrush(QBrush(look_.fill, kHatch[fs]));
  // A shape laid edge to edge on its container (a card's frame) rounds its
  // own edges and can come out a pixel wider or higher than the container:
  // its border is then drawn on the container's last pixel, where it is seen.
  QRect box = rect();
  if (const QWidget* p = parentWidget()) {
    const QRect inParent = p->rect().translated(-pos());
    if (box.right() - inParent.right() == 1) box.setRight(inParent.right());
    if (box.bottom() - inParent.bottom() == 1) box.setBottom(inParent.bottom());
  }
  // The pen is drawn inside the control's rectangle.
  QRectF r = QRectF(box).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0, -bw / 2.0);
  const bool square = look_.shape == 1 || look_.shape == 3 || look_.shape == 5;
  if (square) {
    const double side = std::min(r.width(), r.height());
    r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
  }
  switch (look_.shape) {
    case 2: case 3: p.drawEllipse(r); break;
    case 4: case 5: {
      const double radius = std::min(r.width(), r.height()) / 6;
      p.drawRoundedRect(r, radius, radius);
      break;
    }
    default: p.drawRect(r); break;
  }
}

// ---- LineWidget ----

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineWidget::setLine(QPointF a, QPointF b, const QColor& color, int width) {
  width_ = std::max(1, width);
  color_ = color;
  const int pad = width_ / 2 + 1;
  const QRect box = QRectF(a, b).normalized().toAlignedRect().adjusted(-pad, -pad, pad + 1, pad + 1);
  a_ = a - box.topLeft();
  b_ = b - box.topLeft();
  setGeometry(box);
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPen pen(color_, width_);
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.drawLine(a_, b_);
}

// ---- ButtonWidget ----

LineBoxWidget::LineBoxWidget(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this] { fitMargins(); });
  fitMargins();
}

void LineBoxWidget::fitMargins() {
  // The toolkit scrolls a text unless the font's deepest left and right
  // bearings fit beside it, on top of its own two pixels a side and the
  // caret's. A text that fits without them gets their room back from a
  // negative right margin, so that a box a few pixels wider than its text
  // holds it from its first letter; a longer one scrolls as the toolkit
  // scrolls it, the caret in sight inside the frame.
  const QFontMetrics fm = fontMetrics();
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
  const bool fits = fm.horizontalAdvance(text()) + 1 <= inside.width() - 2 * kLineEditHorizontalMargin;
  const int room = std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
  const QMargins margins(0, 0, fits ? -room : 0, 0);
  if (textMargins() != margins) setTextMargins(margins);
}

void LineBoxWidget::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) fitMargins();
}

void LineBoxWidget::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  fitMargins();
}

void LineBoxWidget::paintEvent(QPaintEvent* e) {
  QLineEdit::paintEvent(e);
  if (!hasFrame()) return;
  // The frame as the style paints it round no text: every pixel of it that
  // is not the box's own ground goes back over what the text left there.
  // It is made only for the part of the box that can be seen (a box far
  // wider than its window costs what the window shows of it), and again
  // only when that part, the box's size or its look changes, not at every
  // key.
  const QRect seen = visibleRegion().boundingRect() & rect();
  if (seen.isEmpty()) return;
  QStyleOptionFrame opt;
  initStyleOption(&opt);
  const FrameKey key{size(), seen, static_cast<int>(opt.state), opt.palette.cacheKey()};
  if (!(key == frameKey_)) {
    frameKey_ = key;
    frame_ = QImage(seen.size(), QImage::Format_ARGB32_Premultiplied);
    frame_.fill(Qt::transparent);
    {
      QPainter p(&frame_);
      p.translate(-seen.topLeft());
      style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    }
    const QRgb ground = opt.palette.color(QPalette::Base).rgba();
    ring_ = QRegion(QBitmap::fromImage(frame_.createMaskFromColor(ground, Qt::MaskInColor))).translated(seen.topLeft());
  }
  QPainter p(this);
  p.setClipRegion(ring_ & e->region());
  p.drawImage(seen.topLeft(), frame_);
}

ButtonWidget::ButtonWidget(QWidget* parent) : QAbstractButton(parent) {}

void ButtonWidget::setCaption(const platform::Str& t) {
  if (t == caption_) return;
  caption_ = t;
  update();
}

void ButtonWidget::setPicture(const QPixmap& p) {
  pix_ = p;
  update();
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(r, palette().color(QPalette::Button));
  const bool down = isDown();
  qDrawShadePanel(&p, r, palette(), down, 1);
  const int shift = down ? 1 : 0;
  if (!pix_.isNull()) {
    QSize size = pix_.size();
    if (size.width() > r.width() || size.height() > r.height()) size.scale(r.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint(r.center().x() - size.width() / 2 + 1 + shift, r.center().y() - size.height() / 2 + 1 + shift),
                       size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(target, pix_);
  }
  if (!caption_.empty()) {
    const QSizeF s = MeasurePx(font(), caption_, r.width() - 4);
    const QRectF box(2 + shift, (r.height() - s.height()) / 2 + shift, r.width() - 4, s.height());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    DrawText(p, box, font(), caption_, platform::ui::Alignment::Center, true);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect opt;
    opt.initFrom(this);
    opt.rect = r.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
  }
}

// ---- FormWindow ----

FormWindow::FormWindow(QtHost& host) : QWidget(nullptr, Qt::Window), host_(host) {
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The model decides: Unload may be cancelled by the window's own handler.
  e->ignore();
  host_.windowCloseRequested(this);
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  host_.windowResized(this);
}

void FormWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (e->spontaneous()) host_.windowMoved(this);
}

void FormWindow::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) host_.windowStateChanged(this);
}

// ---- TreeWidget ----

TreeWidget::TreeWidget(QWidget* parent, QtHost& host) : QTreeWidget(parent), host_(host) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* e) {
  QTreeWidget::mouseReleaseEvent(e);
  // A press that ended away from its item picked nothing: show the model's
  // selection again.
  if (platform::ui::Control* c = host_.controlOf(this)) host_.remirror(*c, platform::ui::Prop::Value);
}

void TreeWidget::keyPressEvent(QKeyEvent* e) {
  keyboardMove = true;
  QTreeWidget::keyPressEvent(e);
  keyboardMove = false;
}

}  // namespace qthost
