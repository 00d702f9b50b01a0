#pragma once
// The simple control kinds. Typing boxes, the tree, timers and menus have
// headers of their own.
#include "platform/ui/control.h"

namespace platform::ui {

#define TAWEI_CLONE(T)                                            \
 protected:                                                       \
  std::unique_ptr<Control> makeClone() const override {           \
    auto c = std::make_unique<T>(Name());                         \
    c->copyFrom(*this);                                           \
    c->copyOwn(*this);                                            \
    return c;                                                     \
  }                                                               \
                                                                  \
 public:

class Label : public Control {
 public:
  explicit Label(Str name) : Control(Kind::Label, std::move(name)) {}
  // AutoSize: the label takes the size of its caption. Without WordWrap the
  // caption is one row (line breaks in it start new rows); with WordWrap the
  // width stays and the height grows, breaking between words, and anywhere
  // inside Chinese text.
  bool AutoSize() const { return autosize_; }
  void setAutoSize(bool v);
  bool WordWrap() const { return wordwrap_; }
  void setWordWrap(bool v);
  TAWEI_PROP(Alignment, alignment, setAlignment, align_, Prop::Alignment)
  TAWEI_PROP(BackStyle, backStyle, setBackStyle, backstyle_, Prop::BackStyle)
  TAWEI_PROP(int, BorderStyle, setBorderStyle, border_, Prop::Style)
  // Labels show "&" as it is; no mnemonic processing.
  void Move(double left, double top, double width, double height) override;
  using Control::Move;
  TAWEI_CLONE(Label)

 protected:
  void textChanged() override { fit(); }
  void fontChanged() override { fit(); }
  void measurePending() override;

 private:
  void copyOwn(const Label& o) {
    autosize_ = o.autosize_; wordwrap_ = o.wordwrap_; align_ = o.align_;
    backstyle_ = o.backstyle_; border_ = o.border_;
  }
  void fit();
  bool autosize_ = false, wordwrap_ = false, fitting_ = false;
  Alignment align_ = Alignment::Left;
  BackStyle backstyle_ = BackStyle::Opaque;
  int border_ = 0;
};

// A picture box holds other controls and can show a picture; the hosts also
// use it as the native target where an engine draws video.
class PictureBox : public Container {
 public:
  explicit PictureBox(Str name) : Container(Kind::PictureBox, std::move(name)) {}
  TAWEI_PROP(Str, Picture, setPicture, picture_, Prop::Picture)  // a file path, or empty
  TAWEI_PROP(int, BorderStyle, setBorderStyle, border_, Prop::Style)
  TAWEI_PROP(bool, AutoRedraw, setAutoRedraw, autoredraw_, Prop::Style)
  // Makes the box as large as `text` (a label that lives as long as the
  // box) and `extraWidth` and `extraHeight` more: a tip as large as its
  // words and their margins. The label is measured, as an AutoSize label
  // is, when the box's size is first read or the box comes into sight, so
  // a box on a screen not yet shown measures nothing; a size given outright
  // before then replaces the fit.
  void FitTo(const Label& text, double extraWidth, double extraHeight);
  TAWEI_CLONE(PictureBox)

 protected:
  void measurePending() override;

 private:
  void copyOwn(const PictureBox& o) {
    picture_ = o.picture_; border_ = o.border_; autoredraw_ = o.autoredraw_;
    fit_ = o.fit_;
  }
  struct Fit {
    const Label* text = nullptr;
    double extraWidth = 0, extraHeight = 0;
  };
  Fit fit_;
  Str picture_;
  int border_ = 0;
  bool autoredraw_ = false;
};

class Frame : public Container {
 public:
  explicit Frame(Str name) : Container(Kind::Frame, std::move(name)) {}
  TAWEI_PROP(int, BorderStyle, setBorderStyle, border_, Prop::Style)
  TAWEI_CLONE(Frame)

 private:
  void copyOwn(const Frame& o) { border_ = o.border_; }
  int border_ = 1;
};

class Image : public Control {
 public:
  explicit Image(Str name) : Control(Kind::Image, std::move(name)) {}
  // A .jpg or .bmp path; a missing file shows nothing (the caller tests first).
  TAWEI_PROP(Str, Picture, setPicture, picture_, Prop::Picture)
  TAWEI_PROP(bool, Stretch, setStretch, stretch_, Prop::Picture)
  // With no picture to show, a plain image is a raised face of its
  // BackColor: the stand-in for a part whose picture is missing.
  TAWEI_PROP(bool, Plain, setPlain, plain_, Prop::Picture)
  TAWEI_CLONE(Image)

 private:
  void copyOwn(const Image& o) {
    picture_ = o.picture_;
    stretch_ = o.stretch_;
    plain_ = o.plain_;
  }
  Str picture_;
  bool stretch_ = false;
  bool plain_ = false;
};

class Shape : public Control {
 public:
  enum ShapeKind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
  explicit Shape(Str name) : Control(Kind::Shape, std::move(name)) {}
  TAWEI_PROP(int, shape, setShape, shape_, Prop::Style)
  TAWEI_PROP(Color, FillColor, setFillColor, fill_, Prop::Style)
  TAWEI_PROP(int, FillStyle, setFillStyle, fillstyle_, Prop::Style)  // 0 solid, 1 transparent
  TAWEI_PROP(Color, BorderColor, setBorderColor, bordercolor_, Prop::Style)
  TAWEI_PROP(int, BorderWidth, setBorderWidth, borderwidth_, Prop::Style)
  TAWEI_PROP(int, BorderStyle, setBorderStyle, borderstyle_, Prop::Style)  // 0 none, 1 solid
  TAWEI_CLONE(Shape)

 private:
  void copyOwn(const Shape& o) {
    shape_ = o.shape_; fill_ = o.fill_; fillstyle_ = o.fillstyle_; bordercolor_ = o.bordercolor_;
    borderwidth_ = o.borderwidth_; borderstyle_ = o.borderstyle_;
  }
  int shape_ = Rectangle;
  Color fill_ = kBlack;
  int fillstyle_ = 1;
  Color bordercolor_ = kSysWindowText;
  int borderwidth_ = 1;
  int borderstyle_ = 1;
};

class Line : public Control {
 public:
  explicit Line(Str name) : Control(Kind::Line, std::move(name)) {}
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void setX1(double v) { setEnds(v, y1_, x2_, y2_); }
  void setY1(double v) { setEnds(x1_, v, x2_, y2_); }
  void setX2(double v) { setEnds(x1_, y1_, v, y2_); }
  void setY2(double v) { setEnds(x1_, y1_, x2_, v); }
  void setEnds(double x1, double y1, double x2, double y2);
  TAWEI_PROP(Color, BorderColor, setBorderColor, color_, Prop::Style)
  TAWEI_PROP(int, BorderWidth, setBorderWidth, width_, Prop::Style)
  TAWEI_CLONE(Line)

 private:
  void copyOwn(const Line& o) { x1_ = o.x1_; y1_ = o.y1_; x2_ = o.x2_; y2_ = o.y2_; color_ = o.color_; width_ = o.width_; }
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color color_ = kSysWindowText;
  int width_ = 1;
};

// The add-on push button: caption, picture, colours; click, press (MouseDown),
// release (MouseUp) and hover (MouseMove) with the mouse button.
class Button : public Control {
 public:
  explicit Button(Str name) : Control(Kind::Button, std::move(name)) {}
  TAWEI_PROP(Str, Picture, setPicture, picture_, Prop::Picture)
  TAWEI_CLONE(Button)

 private:
  void copyOwn(const Button& o) { picture_ = o.picture_; }
  Str picture_;
};

// Option buttons in one container form a group: choosing one clears the
// others. Setting Value to true in code raises Click, as a learner's pick does.
class OptionButton : public Control {
 public:
  explicit OptionButton(Str name) : Control(Kind::OptionButton, std::move(name)) {}
  bool Value() const { return value_; }
  void setValue(bool v);
  TAWEI_CLONE(OptionButton)

 private:
  void copyOwn(const OptionButton&) {}
  bool value_ = false;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(Str name) : Control(Kind::CheckBox, std::move(name)) {}
  int Value() const { return value_; }  // 0 unchecked, 1 checked, 2 grey
  void setValue(int v);  // raises Click when the value changes
  TAWEI_CLONE(CheckBox)

 private:
  void copyOwn(const CheckBox& o) { value_ = o.value_; }
  int value_ = 0;
};

// Slider and scroll bars: an integer value within [Min, Max]. A value set
// outside the range fails with InvalidPropertyValue. Change is raised when the
// value changes, by code or by the learner; Scroll while the thumb is dragged.
class RangeControl : public Control {
 public:
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Value() const { return value_; }
  void setMin(int v);
  void setMax(int v);
  void setValue(int v);
  TAWEI_PROP(int, SmallChange, setSmallChange, small_, Prop::Value)
  TAWEI_PROP(int, LargeChange, setLargeChange, large_, Prop::Value)

 protected:
  using Control::Control;
  void copyRange(const RangeControl& o) { min_ = o.min_; max_ = o.max_; value_ = o.value_; small_ = o.small_; large_ = o.large_; }

 private:
  int min_ = 0, max_ = 10, value_ = 0, small_ = 1, large_ = 5;
};

class Slider : public RangeControl {
 public:
  explicit Slider(Str name) : RangeControl(Kind::Slider, std::move(name)) {}
  TAWEI_CLONE(Slider)

 private:
  void copyOwn(const Slider& o) { copyRange(o); }
};

class ScrollBar : public RangeControl {
 public:
  ScrollBar(Str name, bool vertical = true)
      : RangeControl(vertical ? Kind::VScrollBar : Kind::HScrollBar, std::move(name)) {}
  bool Vertical() const { return kind() == Kind::VScrollBar; }

 protected:
  std::unique_ptr<Control> makeClone() const override {
    auto c = std::make_unique<ScrollBar>(Name(), Vertical());
    c->copyFrom(*this);
    c->copyRange(*this);
    return c;
  }
};

// A list box; a combo box is one with a text part. The program uses a hidden
// combo box only as a focusable sink for keys.
class ListBox : public Control {
 public:
  explicit ListBox(Str name, Kind k = Kind::ListBox) : Control(k, std::move(name)) {}
  void Clear();
  void AddItem(const Str& item, int index = -1);
  void RemoveItem(int index);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const Str& List(int index) const;
  int ListIndex() const { return listindex_; }
  void setListIndex(int v);  // -1 for none; raises Click when it changes
  TAWEI_CLONE(ListBox)

 private:
  void copyOwn(const ListBox& o) { items_ = o.items_; listindex_ = o.listindex_; }
  std::vector<Str> items_;
  int listindex_ = -1;
};

class ComboBox : public ListBox {
 public:
  explicit ComboBox(Str name) : ListBox(std::move(name), Kind::ComboBox) {}

 protected:
  std::unique_ptr<Control> makeClone() const override {
    auto c = std::make_unique<ComboBox>(Name());
    c->copyFrom(*this);
    for (int i = 0; i < ListCount(); ++i) c->AddItem(List(i));
    return c;
  }
};

}  // namespace platform::ui
