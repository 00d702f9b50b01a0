#include "layout/rows.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/host.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/resume_next.h"

namespace layout {

using platform::ErrorCode;
using platform::Raise;
using platform::ui::Control;
using platform::ui::Label;
using platform::ui::Line;

namespace {

constexpr std::u16string_view kFormName = u"Form1", kScreenName = u"Screen";

int IndexOf(const app::MainWindow& w, int index) {
  switch (index) {
    case kWordLabelIndex: return w.WordLabelIndex;
    case kSenWordCount: return w.SenWordCount;
    case kSelWordIndex: return w.SelWordIndex;
    case kBackWordIndex: return w.BackWordIndex;
    case kOrderIndex: return w.OrderIndex;
    case kLetterWordCount: return w.LetterWordCount;
    default: return index;
  }
}

Line& AsLine(Control& c) {
  auto* line = dynamic_cast<Line*>(&c);
  if (!line) Raise(ErrorCode::InvalidCall, "not a line");
  return *line;
}

}  // namespace

Control& Resolve(app::MainWindow& w, const Ref& r) {
  if (kFormName == r.name) return w.Form1;
  if (r.index == -1) {
    if (Control* c = w.Form1.find(r.name)) return *c;
    Raise(ErrorCode::ObjectMissing, "no such control");
  }
  platform::ui::ControlArrayBase* a = w.Form1.findArray(r.name);
  if (!a) Raise(ErrorCode::ObjectMissing, "no such control array");
  return a->at(IndexOf(w, r.index));
}

double Read(app::MainWindow& w, const Ref& r, Prop p) {
  if (kScreenName == r.name) {
    platform::Host* host = platform::CurrentHost();
    if (!host) Raise(ErrorCode::ObjectMissing, "no display");
    const platform::ScreenInfo s = host->Screen();
    return p == Prop::Width ? s.width : s.height;
  }
  Control& c = Resolve(w, r);
  switch (p) {
    case Prop::Left: return c.Left();
    case Prop::Top: return c.Top();
    case Prop::Width: return c.Width();
    case Prop::Height: return c.Height();
    case Prop::X1: return AsLine(c).X1();
    case Prop::Y1: return AsLine(c).Y1();
    case Prop::X2: return AsLine(c).X2();
    case Prop::Y2: return AsLine(c).Y2();
    default: Raise(ErrorCode::InvalidCall, "not a geometry property");
  }
}

double Evaluate(app::MainWindow& w, const Value& v) {
  double sum = v.twips * w.DpiRatio + v.plain;
  for (const Term& t : v.terms) {
    const double x = Read(w, t.ref, t.prop);
    sum += t.halve ? t.factor * static_cast<double>(platform::rt::IDiv(x, 2)) : t.factor * x;
  }
  return sum;
}

namespace {

void Apply(app::MainWindow& w, const Row& row) {
  if (row.call) {
    row.call(w);
    return;
  }
  Control& c = Resolve(w, row.target);
  switch (row.prop) {
    case Prop::Left: c.setLeft(Evaluate(w, row.value)); break;
    case Prop::Top: c.setTop(Evaluate(w, row.value)); break;
    case Prop::Width: c.setWidth(Evaluate(w, row.value)); break;
    case Prop::Height: c.setHeight(Evaluate(w, row.value)); break;
    case Prop::Visible: c.setVisible(Evaluate(w, row.value) != 0); break;
    case Prop::ZOrder: c.ZOrder(static_cast<int>(Evaluate(w, row.value))); break;
    case Prop::AutoSize: {
      auto* label = dynamic_cast<Label*>(&c);
      if (!label) Raise(ErrorCode::InvalidCall, "not a label");
      label->setAutoSize(Evaluate(w, row.value) != 0);
      break;
    }
    case Prop::X1: AsLine(c).setX1(Evaluate(w, row.value)); break;
    case Prop::Y1: AsLine(c).setY1(Evaluate(w, row.value)); break;
    case Prop::X2: AsLine(c).setX2(Evaluate(w, row.value)); break;
    case Prop::Y2: AsLine(c).setY2(Evaluate(w, row.value)); break;
  }
}

}  // namespace

void RunRows(app::MainWindow& w, std::span<const Row> rows, std::vector<int>* skipped, int base) {
  platform::rt::ResumeNext rn;
  for (const Row& row : rows) {
    const int number = base + row.number;
    const bool applied = rn([&] {
      try {
        Apply(w, row);
      } catch (const platform::RuntimeError& e) {
        // The row's number in the error: every row runs at this one
        // statement, and the skipped error's report names the row.
        throw platform::RuntimeError(e.code(), "layout row " + std::to_string(number) + ": " + e.what());
      }
    });
    if (!applied && skipped) skipped->push_back(number);
  }
}

void AppendRows(std::vector<Row>& to, std::span<const Row> from, int first, int last, int base) {
  auto begin = std::find_if(from.begin(), from.end(), [&](const Row& r) { return r.number == first; });
  auto end = std::find_if(from.rbegin(), from.rend(), [&](const Row& r) { return r.number == last; }).base();
  if (begin == from.end() || end <= begin) std::abort();  // a table names rows that are not there
  for (auto it = begin; it != end; ++it) {
    to.push_back(*it);
    to.back().number += base;
  }
}

}  // namespace layout
