// Layers among siblings: a control of a higher layer stays in front of
// those of lower ones whatever is brought forward or sent back after, and
// inside its layer it moves as ZOrder says.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/layers.h"
#include "sim/sim_host.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Records which controls the host heard of, for z-order.
struct OrderHost : sim::SimHost {
  std::vector<Control*> zorder;
  void ControlChanged(Control& c, Prop p) override {
    if (p == Prop::ZOrder) zorder.push_back(&c);
    SimHost::ControlChanged(c, p);
  }
};

// The window's panels and popups with a plain list beside them: every step
// is done on the list as if there were no layers, and the window's children
// must be that list with the higher layers taken to the front, each in the
// list's order.
struct Window {
  Form form{u"F"};
  PictureBox& other = form.add<PictureBox>(u"Other");
  ControlArray<PictureBox>& boxes = form.addArray<PictureBox>(u"Picture7");
  std::vector<Control*> plain;
  Window() {
    plain = form.Children();
    for (int i = 1; i <= 12; ++i) plain.push_back(&boxes.Load(i));
  }
  void Front(Control* c, bool front) {
    std::erase(plain, c);
    plain.insert(front ? plain.begin() : plain.end(), c);
  }
  std::vector<Control*> Expected() const {
    std::vector<Control*> e;
    for (Control* c : plain)
      if (c->Parent() == &form) e.push_back(c);
    std::ranges::stable_sort(e, [](const Control* a, const Control* b) { return LayerOf(*a) > LayerOf(*b); });
    return e;
  }
};

TEST(Layers, AHigherLayerStaysInFrontWhateverComesForward) {
  Window w;
  unsigned seed = 11;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000003u; };
  auto box = [&] { return &w.boxes[1 + static_cast<int>(next() % 12)]; };
  int loaded = 12;
  for (int step = 0; step < 3000; ++step) {
    const unsigned what = next() % 10;
    std::string done;
    if (what < 4) {  // one brought forward or sent back
      Control* c = box();
      const bool front = next() % 3 != 0;
      w.Front(c, front);
      c->ZOrder(front ? 0 : 1);
      done = front ? "forward" : "back";
    } else if (what < 6) {  // several at once
      std::vector<Control*> set = {box(), box(), box()};
      const bool front = next() % 2 == 0;
      for (Control* c : set) w.Front(c, front);
      Control::ZOrderAll(set, front ? 0 : 1);
      done = "several";
    } else if (what < 7) {  // a new layer: it comes to the front of it
      Control* c = box();
      w.Front(c, true);
      SetLayer(*c, static_cast<int>(next() % 3));
      done = "layer";
    } else if (what < 8) {  // into the other panel and back: at the back of its layer
      Control* c = box();
      c->setContainer(w.other);
      std::erase(w.plain, c);
      c->setContainer(w.form);
      w.plain.push_back(c);
      done = "container";
    } else {  // a new sibling goes behind; one leaves
      Control& c = w.boxes.Load(++loaded);
      w.plain.push_back(&c);
      if (next() % 2 == 0) {
        w.Front(&c, true);
        SetLayer(c, 1);
      }
      const int gone = 13 + static_cast<int>(next() % static_cast<unsigned>(loaded - 12));
      if (w.boxes.Exists(gone)) {
        std::erase(w.plain, &w.boxes[gone]);
        w.boxes.Unload(gone);
      }
      done = "load and unload";
    }
    ASSERT_EQ(w.form.Children(), w.Expected()) << "step " << step << ": " << done;
  }
}

// The host places a control by the sibling just in front of it: it hears of
// a control given a layer, which has moved, and of nobody else.
TEST(Layers, TheHostHearsOfTheControlGivenALayer) {
  OrderHost host;
  Window w;
  Control& popup = w.boxes[3];
  Control& floating = w.boxes[7];
  SetLayer(popup, 2);
  SetLayer(floating, 1);
  EXPECT_EQ(host.zorder, (std::vector<Control*>{&popup, &floating}));
  EXPECT_EQ(w.form.Children()[0], &popup);
  EXPECT_EQ(w.form.Children()[1], &floating);
  host.zorder.clear();
  w.boxes[9].ZOrder(0);
  EXPECT_EQ(host.zorder, (std::vector<Control*>{&w.boxes[9]}));
  EXPECT_EQ(w.form.ChildInFront(w.boxes[9], [](const Control&) { return true; }), &floating);
  EXPECT_THROW(SetLayer(popup, -1), platform::RuntimeError);
}

}  // namespace
