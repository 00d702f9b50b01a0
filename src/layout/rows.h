#pragma once
// Layout rows as data. A layout stage is a table of rows, each one
// assignment "control.property := value" or one call, applied in order by
// RunRows. A value is a number of twips (times DpiRatio unless plain) plus
// a sum of other controls' properties as the earlier rows left them. A row
// that names a control that is not there, or whose call fails, is skipped
// and the next row applies: the layouts never stop half-way.
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/str.h"

namespace app {
class MainWindow;
}
namespace platform::ui {
class Control;
}

namespace layout {

// Indexes that are main-window state at the moment the row runs.
enum StateIndex : int {
  kWordLabelIndex = -100,
  kSenWordCount,
  kSelWordIndex,
  kBackWordIndex,
  kOrderIndex,
  kLetterWordCount,
};

// A control by name; an element of a control array when index is 0 or more
// (or one of the state indexes above). "Form1" is the main window and
// "Screen" the whole display (read only).
struct Ref {
  const char16_t* name;
  int index = -1;
};

enum class Prop { Left, Top, Width, Height, Visible, AutoSize, ZOrder, X1, Y1, X2, Y2 };

// factor × ref.prop; with halve, the property is made a whole number and
// divided by 2 as integers (the \ of the layouts).
struct Term {
  Ref ref;
  Prop prop;
  double factor = 1;
  bool halve = false;
};

struct Value {
  double twips = 0;  // times DpiRatio
  std::vector<Term> terms;
  double plain = 0;  // added as it stands
};

struct Row {
  int number;
  Ref target{nullptr};
  Prop prop = Prop::Left;
  Value value;
  std::function<void(app::MainWindow&)> call;  // a call row when set
};

// Names that keep the tables short: the window, the display, and the
// window-wide arrays the screens share.
using P = Prop;
inline constexpr Ref kForm{u"Form1"}, kScreen{u"Screen"};
inline Ref L1(int i) { return {u"Label1", i}; }
inline Ref Icon(int i) { return {u"IconImage", i}; }
inline Ref Shape(int i) { return {u"ModeShape", i}; }
inline Ref Gear(int i) { return {u"Image10", i}; }
inline Ref P7(int i) { return {u"Picture7", i}; }

// Value helpers that keep the tables short.
inline Term Of(Ref r, Prop p, double factor = 1) { return Term{r, p, factor, false}; }
inline Term Half(Ref r, Prop p, double sign = 1) { return Term{r, p, sign, true}; }
inline Value Twips(double t) { return Value{t, {}, 0}; }
inline Value Plain(double p) { return Value{0, {}, p}; }
inline Value Sum(std::initializer_list<Term> terms, double twips = 0) { return Value{twips, terms, 0}; }
inline Row Set(int n, Ref target, Prop p, Value v) { return Row{n, target, p, std::move(v), {}}; }
inline Row Call(int n, std::function<void(app::MainWindow&)> f) { return Row{n, {nullptr}, Prop::Left, {}, std::move(f)}; }

// The control a reference names; fails (a skippable runtime error) when it
// is not there.
platform::ui::Control& Resolve(app::MainWindow& w, const Ref& r);
double Read(app::MainWindow& w, const Ref& r, Prop p);
double Evaluate(app::MainWindow& w, const Value& v);

// The rows of `from` between the one numbered `first` and the one numbered
// `last` (in table order), appended to `to` with `base` added to their
// numbers: a layout that shares another's rows keeps them in one place.
void AppendRows(std::vector<Row>& to, std::span<const Row> from, int first, int last, int base);

// Applies the rows in order. The numbers of rows that failed, plus `base`
// (a stage's number × 1000 for the normal layout's tables), are appended to
// *skipped when given, and name the row in the skipped error's report.
void RunRows(app::MainWindow& w, std::span<const Row> rows, std::vector<int>* skipped = nullptr, int base = 0);

}  // namespace layout
