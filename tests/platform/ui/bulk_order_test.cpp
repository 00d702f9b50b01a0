// Work on thousands of controls at once: bringing a set to the front or
// back in one call, unloading many array elements, and the formats of a
// rich-text box whose text nobody shows.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timer.h"
#include "sim/sim_host.h"

using namespace platform;
using namespace platform::ui;

namespace {

// A window with two containers of labels, a timer and a menu: the same
// window made twice lets one order be done one at a time and the other in
// bulk.
struct Window {
  Form form{u"F"};
  PictureBox& panel = form.add<PictureBox>(u"Panel");
  ControlArray<Label>& labels = form.addArray<Label>(u"Label1");
  ControlArray<Label>& inPanel = form.addArray<Label>(u"Label2", &panel);
  Timer& timer = form.add<Timer>(u"Timer1");
  Menu& menu = form.addMenu(u"FileMenu");
  explicit Window(int count) {
    for (int i = 1; i <= count; ++i) {
      labels.Load(i);
      inPanel.Load(i);
    }
  }
  // The controls named by a plan: k > 0 is Label1(k), k < 0 Label2(-k),
  // 0 the timer (no sibling order of its own).
  std::vector<Control*> Pick(const std::vector<int>& plan) {
    std::vector<Control*> out;
    for (int k : plan) {
      Control* c = &timer;
      if (k > 0) c = &labels[k];
      if (k < 0) c = &inPanel[-k];
      out.push_back(c);
    }
    return out;
  }
};

// Positions of the controls of `w` among their siblings, as indexes into
// the window's creation order, so that two windows compare.
std::vector<std::vector<size_t>> Orders(const Window& w) {
  const std::vector<Control*> all = w.form.AllControls();
  auto indexes = [&](const Container& c) {
    std::vector<size_t> out;
    for (Control* child : c.Children())
      out.push_back(static_cast<size_t>(std::find(all.begin(), all.end(), child) - all.begin()));
    return out;
  };
  return {indexes(w.form), indexes(w.panel)};
}

TEST(BulkZOrder, GivesTheOrderOfOneCallAtATime) {
  struct Case {
    const char* what;
    std::vector<int> plan;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"the newest, as a lesson makes them", {40, -40, 39, -39}},
      {"front, middle and back", {1, 20, 40}},
      {"one named twice stands where its last call puts it", {5, 9, 5, 12, 9}},
      {"both containers interleaved, with a timer", {3, -3, 0, 7, -1, -40, 3}},
      {"every sibling", [] {
         std::vector<int> all;
         for (int i = 40; i >= 1; --i) all.push_back(i);
         return all;
       }()},
  };
  for (const Case& c : cases) {
    for (int position : {0, 1}) {
      Window single(40), bulk(40);
      for (Control* ctl : single.Pick(c.plan)) ctl->ZOrder(position);
      Control::ZOrderAll(bulk.Pick(c.plan), position);
      EXPECT_EQ(Orders(bulk), Orders(single)) << c.what << ", to " << position;
    }
  }
}

// Records which controls the host heard of, for z-order.
struct OrderHost : sim::SimHost {
  std::vector<Control*> zorder;
  void ControlChanged(Control& c, Prop p) override {
    if (p == Prop::ZOrder) zorder.push_back(&c);
    SimHost::ControlChanged(c, p);
  }
};

TEST(BulkZOrder, TheHostHearsOfEachMovedControlFromTheOutermostIn) {
  OrderHost host;
  Window w(6);
  Control::ZOrderAll(w.Pick({2, 4, 0, 2, 6}), 0);
  // Front first: 6, 2, 4; the timer has no place among the children.
  EXPECT_EQ(w.form.Children()[0], &w.labels[6]);
  EXPECT_EQ(host.zorder, w.Pick({6, 2, 4}));
  host.zorder.clear();
  Control::ZOrderAll(w.Pick({1, 3}), 1);
  EXPECT_EQ(w.form.Children().back(), &w.labels[3]);
  EXPECT_EQ(host.zorder, w.Pick({3, 1}));
}

// What the window should hold once the elements `gone` names have left:
// every list in its old order without them.
struct Expected {
  std::vector<Control*> all, formKids, panelKids;
};

// The window's controls with their indexes, noted while they are all there:
// an unloaded control is gone and cannot be asked.
std::vector<std::pair<Control*, int>> Noted(const Window& w) {
  std::vector<std::pair<Control*, int>> out;
  for (Control* c : w.form.AllControls()) out.emplace_back(c, c->Index());
  return out;
}

Expected Without(const Window& w, const std::vector<std::pair<Control*, int>>& before, bool (*gone)(int index)) {
  Expected e;
  for (const auto& [c, index] : before) {
    if (index > 0 && gone(index)) continue;
    e.all.push_back(c);
    if (c->Parent() == &w.form && c->IsVisual()) e.formKids.push_back(c);
    if (c->Parent() == &w.panel) e.panelKids.push_back(c);
  }
  return e;
}

TEST(ManyUnloads, KeepTheRestInTheirOrders) {
  Window w(300);
  const auto before = Noted(w);
  auto check = [&](const Expected& e, const char* when) {
    EXPECT_EQ(w.form.AllControls(), e.all) << when;
    EXPECT_EQ(w.form.Children(), e.formKids) << when;
    EXPECT_EQ(w.panel.Children(), e.panelKids) << when;
  };
  // Every other element of both arrays, from the last down, as a lesson
  // change clears its rows ...
  for (int i = 289; i >= 1; i -= 2) {
    w.labels.Unload(i);
    w.inPanel.Unload(i);
  }
  check(Without(w, before, [](int i) { return i % 2 == 1 && i < 290; }), "odd ones");
  // ... then most of the rest from the front, past the point where the
  // window closes up its list.
  for (int i = 2; i <= 260; i += 2) {
    w.labels.Unload(i);
    w.inPanel.Unload(i);
  }
  check(Without(w, before, [](int i) { return i < 290 && (i % 2 == 1 || i <= 260); }), "then even ones");
  // New elements go after the others, and go again when unloaded.
  Label& again = w.labels.Load(3);
  EXPECT_EQ(w.form.AllControls().back(), &again);
  EXPECT_EQ(w.form.Children().back(), &again);
  w.labels.Unload(262);
  w.labels.Unload(300);
  EXPECT_EQ(w.form.AllControls().back(), &again);
  w.labels.Unload(3);
  const std::vector<Control*> all = w.form.AllControls();
  EXPECT_EQ(std::count(all.begin(), all.end(), &again), 0);
  EXPECT_EQ(w.labels.Count(), 1 + 300 - 145 - 130 - 2);
}

TEST(ManyUnloads, TimersOfUnloadedElementsStopAndTheRestRun) {
  sim::SimHost host;
  Form form(u"F");
  auto& timers = form.addArray<Timer>(u"Timer25");
  int fired = 0;
  timers.on().Timer = [&](int i) { fired += i; };
  timers[0].setInterval(0);
  for (int i = 1; i <= 200; ++i) timers.Load(i).setInterval(100);
  for (int i = 200; i >= 2; --i) timers.Unload(i);
  form.Show();
  timers[1].setEnabled(true);
  host.advance(100);
  EXPECT_EQ(fired, 1);  // only element 1 is left to fire
}

TEST(RichTextFormats, ANewTextTakesTheFormatOfItsChangeWhenAskedLater) {
  Form form(u"F");
  RichTextBox& box = form.add<RichTextBox>(u"Rich");
  box.setSelColor(RGB(200, 0, 0));  // nothing selected: the format typing takes
  box.setText(u"abc");
  box.setSelColor(RGB(0, 0, 200));  // after the change: not the text's
  ASSERT_EQ(box.FormatRuns().size(), 1u);
  EXPECT_EQ(box.FormatRuns()[0].end, 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(box.FormatAt(i).color, RGB(200, 0, 0));
  // A selection formats its characters only; the copy of an array element
  // made before anyone asked keeps the text's format too.
  box.setSelStart(1);
  box.setSelLength(1);
  box.setSelUnderline(true);
  EXPECT_EQ(box.FormatAt(1).underline, true);
  EXPECT_EQ(box.FormatAt(0).underline, false);
  EXPECT_EQ(box.FormatAt(2).underline, false);
  EXPECT_TRUE(box.SelUnderline());
  box.setSelStart(0);
  box.setSelLength(0);
  box.setText(u"xy");
  ASSERT_EQ(box.FormatRuns().size(), 1u);
  EXPECT_EQ(box.FormatRuns()[0].end, 2u);
  EXPECT_FALSE(box.FormatAt(1).underline);
  EXPECT_EQ(box.FormatAt(1).color, RGB(0, 0, 200));
}

// A sentence of a million letters in one colour is one run of formats,
// whatever is marked in it and unmarked again: not a format a letter.
TEST(RichTextFormats, TheFormatsOfALongTextAreKeptRunByRun) {
  Form form(u"F");
  RichTextBox& box = form.add<RichTextBox>(u"Rich");
  box.setText(Str(1000000, u'_'));
  box.setSelStart(0);
  box.setSelLength(1000000);
  box.setSelColor(RGB(0, 0, 0));
  box.setSelStart(500000);
  box.setSelLength(1);
  box.setSelColor(255);
  box.setSelUnderline(true);
  ASSERT_EQ(box.FormatRuns().size(), 3u);
  EXPECT_EQ(box.FormatRuns()[0].end, 500000u);
  EXPECT_EQ(box.FormatRuns()[1].end, 500001u);
  EXPECT_EQ(box.FormatRuns()[2].end, 1000000u);
  EXPECT_EQ(box.FormatAt(500000).color, 255);
  EXPECT_TRUE(box.FormatAt(500000).underline);
  EXPECT_FALSE(box.FormatAt(499999).underline);
  EXPECT_FALSE(box.FormatAt(500001).underline);
  box.setSelColor(RGB(0, 0, 0));
  box.setSelUnderline(false);
  ASSERT_EQ(box.FormatRuns().size(), 1u);
  EXPECT_EQ(box.FormatRuns()[0].end, 1000000u);
}

TEST(RichTextFormats, ACloneMadeBeforeTheFormatsWereAskedForHasThem) {
  Form form(u"F");
  auto& boxes = form.addArray<RichTextBox>(u"Rich");
  boxes[0].setSelColor(RGB(0, 120, 0));
  boxes[0].setText(u"模板");
  RichTextBox& copy = boxes.Load(1);
  ASSERT_EQ(copy.FormatRuns().size(), 1u);
  EXPECT_EQ(copy.FormatRuns()[0].end, 2u);
  EXPECT_EQ(copy.FormatAt(0).color, RGB(0, 120, 0));
}

}  // namespace

TEST(ManyMoves, SingleCallsOnThousandsOfSiblingsKeepTheOrderOfAPlainList) {
  // Loads, unloads, moves to the front and to the back, one at a time and
  // in bulk, in turns long enough for the container to run out of room at
  // its front and to close up its holes several times, checked against a
  // plain list.
  Window w(0);
  std::vector<Control*> model = w.form.Children();  // the panel and the template so far
  std::vector<int> loaded;
  unsigned seed = 7;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000003u; };
  auto moveTo = [&](Control* c, bool front) {
    std::erase(model, c);
    model.insert(front ? model.begin() : model.end(), c);
    c->ZOrder(front ? 0 : 1);
  };
  for (int round = 0; round < 6; ++round) {
    for (int i = 1; i <= 1500; ++i) {
      const int index = round * 1500 + i;
      model.push_back(&w.labels.Load(index));
      loaded.push_back(index);
    }
    for (int k = 0; k < 2000; ++k) {
      Control* c = &w.labels[loaded[next() % loaded.size()]];
      moveTo(c, round % 2 == 0 ? next() % 4 != 0 : next() % 4 == 0);
    }
    // Some in bulk, which the single calls and removals after it build on.
    std::vector<Control*> bulk;
    for (int k = 0; k < 300; ++k) bulk.push_back(&w.labels[loaded[next() % loaded.size()]]);
    const bool front = round % 2 == 1;
    for (Control* c : bulk) {
      std::erase(model, c);
      model.insert(front ? model.begin() : model.end(), c);
    }
    Control::ZOrderAll(bulk, front ? 0 : 1);
    for (int k = 0; k < 200; ++k) moveTo(&w.labels[loaded[next() % loaded.size()]], next() % 2 == 0);
    for (int k = 0; k < 1200; ++k) {
      const size_t at = next() % loaded.size();
      std::erase(model, &w.labels[loaded[at]]);
      w.labels.Unload(loaded[at]);
      loaded.erase(loaded.begin() + static_cast<std::ptrdiff_t>(at));
    }
    ASSERT_EQ(w.form.Children(), model) << "round " << round;
    // The nearest sibling in front that passes a test, as the hosts ask.
    for (size_t k = 0; k < 50; ++k) {
      const size_t at = next() % model.size();
      auto even = [](const Control& c) { return c.Index() > 0 && c.Index() % 2 == 0; };
      Control* expected = nullptr;
      for (size_t j = at; j > 0 && expected == nullptr;)
        if (even(*model[--j])) expected = model[j];
      EXPECT_EQ(w.form.ChildInFront(*model[at], even), expected) << "round " << round;
    }
  }
  // And in bulk after all that: the front hundred, one call after another,
  // go to the back in their order.
  const std::vector<Control*> front(model.begin(), model.begin() + 100);
  Control::ZOrderAll(front, 1);
  std::rotate(model.begin(), model.begin() + 100, model.end());
  EXPECT_EQ(w.form.Children(), model);
}
