#pragma once
// The widgets the host paints itself, where a stock Qt widget would not look
// or behave as the control model says: labels (literal "&", transparent
// backgrounds, Chinese wrapping that matches text measurement), pictures,
// shapes and lines, frames, the add-on push button, the top-level window and
// the course tree.
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QRegion>
#include <QTreeWidget>
#include <QWidget>

#include "platform/str.h"
#include "platform/ui/types.h"

namespace platform::ui {
class TreeNode;
}

namespace qthost {

class QtHost;

class LabelWidget : public QWidget {
 public:
  explicit LabelWidget(QWidget* parent);
  const platform::Str& text() const { return *text_; }
  // The caption as its control holds it: shared, not copied.
  void setText(std::shared_ptr<const platform::Str> t);
  void setAlignment(platform::ui::Alignment a);
  platform::ui::Alignment alignment() const { return align_; }
  void setWrap(bool v);
  bool opaque() const { return opaque_; }
  void setOpaque(bool v);
  void setBorder(int b);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::shared_ptr<const platform::Str> text_ = std::make_shared<const platform::Str>();
  platform::ui::Alignment align_ = platform::ui::Alignment::Left;
  bool wrap_ = true, opaque_ = true;
  int border_ = 0;
};

// Image (transparent, picture at its size or stretched; a plain one with no
// picture is a raised face of its background colour) and PictureBox
// (opaque, picture at its size, optional sunken border; holds controls).
class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, bool isImage);
  void setPicture(const QPixmap& p);
  const QPixmap& picture() const { return pix_; }
  void setStretch(bool v);
  void setPlain(bool v);
  void setBorder(int b);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap pix_;
  bool image_, stretch_ = false, plain_ = false;
  int border_ = 0;
};

class FrameWidget : public QWidget {
 public:
  explicit FrameWidget(QWidget* parent);
  void setCaption(const platform::Str& t);
  void setBorder(int b);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  platform::Str caption_;
  int border_ = 1;
};

struct ShapeLook {
  int shape = 0, fillStyle = 1, borderStyle = 1, borderWidth = 1;
  QColor fill, border;
};

class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(QWidget* parent);
  void setLook(const ShapeLook& l);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ShapeLook look_;
};

// A line between two points; the widget is the line's bounding box with room
// for the pen. Lines and shapes take no mouse input: a click on one goes to
// the control under it.
class LineWidget : public QWidget {
 public:
  explicit LineWidget(QWidget* parent);
  // Ends in the parent's pixels.
  void setLine(QPointF a, QPointF b, const QColor& color, int width);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPointF a_, b_;
  QColor color_;
  int width_ = 1;
};

// The add-on push button: a raised face in BackColor, the picture centred
// (scaled down when larger than the face), the caption in ForeColor and the
// control's font, drawn as it is ("&" is not a mnemonic).
class ButtonWidget : public QAbstractButton {
 public:
  explicit ButtonWidget(QWidget* parent);
  const platform::Str& caption() const { return caption_; }
  void setCaption(const platform::Str& t);
  void setPicture(const QPixmap& p);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

 private:
  platform::Str caption_;
  QPixmap pix_;
};

// The one-line typing box. Its text is set a few pixels inside the frame,
// whatever the font's most overhanging glyphs (which the toolkit would keep
// room for on both sides of every text, scrolling a word out of a box
// sized to it); the frame is painted again over the text, so that a text
// scrolled in a box too narrow for it is cut at the frame and never drawn
// over it.
class LineBoxWidget : public QLineEdit {
 public:
  // The toolkit's own room between the text and its clip, each side.
  static constexpr int kLineEditHorizontalMargin = 2;

  explicit LineBoxWidget(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void fitMargins();

  // The frame painted over the text, for the part of the box that can be
  // seen, and what it was painted for.
  struct FrameKey {
    QSize size;
    QRect seen;
    int state = 0;
    qint64 palette = 0;
    bool operator==(const FrameKey&) const = default;
  };
  FrameKey frameKey_;
  QImage frame_;
  QRegion ring_;
};

// A form's top-level window. Closing by the window manager asks the model
// (Unload, which may cancel); size, position and state changes go back.
class FormWindow : public QWidget {
 public:
  explicit FormWindow(QtHost& host);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  QtHost& host_;
};

// The course tree. Items mirror the model's nodes by their 1-based numbers;
// `state` keeps what was last mirrored of each node (one entry a node, with
// no item while its parent has never been open) so that a change to one node
// costs no widget calls for the others.
class TreeWidget : public QTreeWidget {
 public:
  TreeWidget(QWidget* parent, QtHost& host);

  struct NodeState {
    const platform::ui::TreeNode* node = nullptr;
    QTreeWidgetItem* item = nullptr;
    platform::Str text;
    platform::ui::Color fore = 0, back = 0;
    bool bold = false, expanded = false, fresh = true;
    // The node's children have items. A collapsed node's children get theirs
    // only when it first opens: thousands of lessons stay out of the widget.
    bool childrenMade = false;
  };
  std::vector<NodeState> state;
  bool keyboardMove = false;  // the current item moves by a key the tree handles

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QtHost& host_;
};

}  // namespace qthost
