// An AutoSize label out of sight measures its caption only when its size is
// asked for or it comes into sight, and then has the very size it would have
// had, had it been measured at each change.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "sim/sim_host.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Counts the captions measured.
struct CountingHost : sim::SimHost {
  int measured = 0;
  TextSize MeasureText(const Font& font, StrView text, double wrapWidth) override {
    ++measured;
    return SimHost::MeasureText(font, text, wrapWidth);
  }
};

// A window with a label on a panel; the label's caption and face are set
// while the window is shown or hidden.
struct Window {
  Form form{u"F"};
  PictureBox& panel = form.add<PictureBox>(u"Panel");
  PictureBox& other = form.add<PictureBox>(u"Other");
  ControlArray<Label>& labels = form.addArray<Label>(u"L", &panel);
  Label& label = labels[0];

  explicit Window(bool shown) {
    panel.Move(0, 0, 6000, 4000);
    other.Move(0, 4000, 6000, 4000);
    label.Move(100, 200, 1000, 300);
    label.setVisible(true);
    if (shown) form.Show();
    label.setAutoSize(true);
    label.setCaption(u"Hello 你好");
    label.setFontSize(12);
  }
};

std::vector<double> Geometry(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

}  // namespace

TEST(LabelMeasure, ALabelOutOfSightIsMeasuredWhenShownOrAsked) {
  CountingHost host;
  {
    Window w(false);
    EXPECT_EQ(host.measured, 0);
    w.form.Show();
    EXPECT_EQ(host.measured, 1);  // shown: measured once, for its last caption and face
    EXPECT_GT(w.label.Width(), 1000);
  }
  {
    Window w(false);
    const double width = w.label.Width();  // asked: measured now
    EXPECT_EQ(host.measured, 2);
    EXPECT_EQ(Window(true).label.Width(), width);
  }
  {
    // Measured on demand, while the window stays hidden.
    Window w(false);
    host.measured = 0;
    w.form.MeasurePending();
    EXPECT_EQ(host.measured, 1);
    w.form.MeasurePending();
    EXPECT_EQ(host.measured, 1);
    EXPECT_EQ(w.label.Width(), Window(true).label.Width());
  }
  {
    // On a hidden panel of a shown window: measured when the panel shows.
    Window w(true);
    w.panel.setVisible(false);
    const int before = host.measured;
    w.label.setCaption(u"a much longer caption than before");
    w.label.setFontBold(true);
    EXPECT_EQ(host.measured, before);
    w.panel.setVisible(true);
    EXPECT_EQ(host.measured, before + 1);
    host.measured = 0;
    // Hidden itself, then moved onto a shown panel.
    w.label.setVisible(false);
    w.label.setCaption(u"x");
    w.label.setVisible(true);
    EXPECT_EQ(host.measured, 1);
  }
}

TEST(LabelMeasure, EveryChangeGivesTheSizeAnImmediateMeasureGives) {
  CountingHost host;
  // Each case runs on a label measured at once (its window shown) and on one
  // out of sight, then compares what a learner would see once it shows.
  struct Case {
    const char* what;
    std::function<void(Window&)> change;
  } cases[] = {
      {"moved without a size", [](Window& w) { static_cast<Control&>(w.label).Move(700, 800); }},
      {"left and top set", [](Window& w) { w.label.setLeft(50); w.label.setTop(60); }},
      {"given a size outright", [](Window& w) { w.label.Move(10, 20, 400, 150); }},
      {"given a width", [](Window& w) { w.label.setWidth(90); }},
      {"given a height", [](Window& w) { w.label.setHeight(45); }},
      {"AutoSize turned off, then a new caption",
       [](Window& w) {
         w.label.setAutoSize(false);
         w.label.setCaption(u"a caption that would be wider");
       }},
      {"wrapping, then a new width",
       [](Window& w) {
         w.label.setWordWrap(true);
         w.label.setWidth(600);
         w.label.setCaption(u"words that wrap over rows at this width");
       }},
      {"a copy made of it", [](Window& w) { w.labels.Load(1).setVisible(true); }},
      {"moved into another panel", [](Window& w) { w.label.setContainer(w.other); }},
  };
  for (const Case& c : cases) {
    Window now(true), later(false);
    c.change(now);
    c.change(later);
    later.form.Show();
    EXPECT_EQ(Geometry(later.label), Geometry(now.label)) << c.what;
    if (now.labels.Exists(1)) {
      EXPECT_EQ(Geometry(later.labels[1]), Geometry(now.labels[1])) << c.what;
    }
  }
}

namespace {

// A tip: a box on a panel, as large as the label inside it and a margin.
struct TipWindow {
  Form form{u"F"};
  PictureBox& panel = form.add<PictureBox>(u"Panel");
  ControlArray<PictureBox>& boxes = form.addArray<PictureBox>(u"Tip", &panel);
  PictureBox& box = boxes[0];
  Label& text = form.add<Label>(u"TipText", &box);

  explicit TipWindow(bool shown) {
    panel.Move(0, 0, 6000, 4000);
    box.Move(300, 400, 100, 100);
    box.setVisible(true);
    text.setAutoSize(true);
    text.setCaption(u"点击这里 to go on");
    text.Move(60, 45);
    text.setVisible(true);
    if (shown) form.Show();
    box.FitTo(text, 120, 90);
  }
};

}  // namespace

TEST(LabelMeasure, ABoxFittedToItsLabelMeasuresItWhenShownOrAsked) {
  CountingHost host;
  {
    TipWindow w(false);
    EXPECT_EQ(host.measured, 0);
    const double width = w.box.Width();  // asked: the label is measured now
    EXPECT_EQ(host.measured, 1);
    EXPECT_EQ(width, w.text.Width() + 120);
    EXPECT_EQ(w.box.Height(), w.text.Height() + 90);
    EXPECT_GT(w.text.Width(), 1000);
    EXPECT_EQ(host.measured, 1);
    EXPECT_EQ((std::vector<double>{w.box.Left(), w.box.Top()}), (std::vector<double>{300, 400}));
  }
  {
    // On a hidden panel of a shown window: measured when the panel shows.
    TipWindow w(true);
    w.panel.setVisible(false);
    host.measured = 0;
    w.text.setCaption(u"a longer caption for the tip");
    w.box.FitTo(w.text, 120, 90);
    EXPECT_EQ(host.measured, 0);
    w.panel.setVisible(true);
    EXPECT_EQ(host.measured, 1);
    EXPECT_EQ(w.box.Width(), w.text.Width() + 120);
  }
}

TEST(LabelMeasure, ABoxFittedOutOfSightEndsAsOneFittedAtOnce) {
  CountingHost host;
  struct Case {
    const char* what;
    std::function<void(TipWindow&)> change;
  } cases[] = {
      {"nothing more", [](TipWindow&) {}},
      {"moved without a size", [](TipWindow& w) { w.box.Move(700, 800); }},
      {"given a size outright", [](TipWindow& w) { w.box.Move(10, 20, 400, 150); }},
      {"given a width", [](TipWindow& w) { w.box.setWidth(90); }},
      {"a copy made of it", [](TipWindow& w) { w.boxes.Load(1).setVisible(true); }},
  };
  for (const Case& c : cases) {
    TipWindow now(true), later(false);
    c.change(now);
    c.change(later);
    later.form.Show();
    EXPECT_EQ(Geometry(later.box), Geometry(now.box)) << c.what;
    EXPECT_EQ(Geometry(later.text), Geometry(now.text)) << c.what;
    if (now.boxes.Exists(1)) {
      EXPECT_EQ(Geometry(later.boxes[1]), Geometry(now.boxes[1])) << c.what;
    }
  }
}

// No window is wider or taller than kMostPixels: a caption that would be (a
// word of a million letters) is measured as wide, or as tall, as that, and
// a word that fits is measured as it always was.
TEST(LabelMeasure, ACaptionWiderOrTallerThanAnyWindowMeasuresAsAWindowAtMost) {
  sim::SimHost host;
  Window w(true);
  Str word;
  for (int i = 0; i < 1000000; ++i) word += static_cast<char16_t>(u'a' + i % 26);
  const double most = kMostPixels * 15.0, row = FallbackMeasure(w.label.font(), u"a", 0).height;
  w.label.setCaption(word);
  EXPECT_EQ(w.label.Width(), most);
  EXPECT_EQ(w.label.Height(), row);
  w.label.setWordWrap(true);
  w.label.setWidth(1500);
  EXPECT_EQ(w.label.Width(), 1500);
  EXPECT_EQ(w.label.Height(), most);
  w.label.setWordWrap(false);
  w.label.setCaption(word.substr(0, 40));
  EXPECT_EQ(w.label.Width(), FallbackMeasure(w.label.font(), word.substr(0, 40), 0).width);
  EXPECT_LT(w.label.Width(), most);
}

// A long text given to many controls is held once: a lesson's line of
// millions of letters is on a dozen screens, each with the one copy. A
// short one each keeps its own, and a control given another text lets the
// shared one go.
TEST(LabelMeasure, ControlsGivenTheSameLongTextHoldOneCopy) {
  sim::SimHost host;
  Window w(true);
  Str word;
  for (int i = 0; i < 100000; ++i) word += static_cast<char16_t>(u'a' + i % 26);
  Label& other = w.labels.Load(1);
  w.label.setCaption(word);
  other.setCaption(Str(word));  // another copy of the same text
  EXPECT_EQ(w.label.SharedText().get(), other.SharedText().get());
  EXPECT_TRUE(other.Caption() == word);
  other.setCaption(word + u".");
  EXPECT_NE(w.label.SharedText().get(), other.SharedText().get());
  EXPECT_TRUE(w.label.Caption() == word);
  EXPECT_TRUE(other.Caption() == word + u".");
}
