// The simulated host's input helpers, scripted dialogs, system services and
// text measurement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../runtime/expect_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "platform/ui/treeview.h"
#include "sim/measure.h"
#include "sim/sim_host.h"

namespace {

namespace ui = platform::ui;
using platform::ErrorCode;
using platform::Str;

// The cast drops any fraction, so a coordinate of 500.0 is logged as "500" rather than
// "500.000000".
std::string N(double v) { return std::to_string(static_cast<int>(v)); }

// A shown form with a button inside a frame, logging every event.
struct Window {
  // Members are built in this order and destroyed in reverse, so the host is in place before the
  // form is created and outlives it. The references below are bound to controls obtained from the
  // form, which therefore has to come before them.
  sim::SimHost host;
  ui::Form form{u"Main"};
  ui::Frame& frame = form.add<ui::Frame>(u"Box");
  ui::Button& button = form.add<ui::Button>(u"Go", &frame);
  ui::TextBox& box = form.add<ui::TextBox>(u"Answer");
  std::vector<std::string> log;

  Window() {
    form.Move(0, 0, 6000, 4000);
    frame.Move(100, 100, 3000, 2000);
    // The size matters to the tests: half of 1000 x 400 is the 500,200 they expect for a click at
    // the centre.
    button.Move(200, 200, 1000, 400);
    box.Move(100, 2500, 3000, 300);
    Listen(button, "button");
    auto& e = form.on();
    e.KeyDown = [this](int, int& code, int shift) { log.push_back("KeyDown " + N(code) + " " + N(shift)); };
    e.KeyUp = [this](int, int& code, int shift) { log.push_back("KeyUp " + N(code) + " " + N(shift)); };
    e.KeyPress = [this](int, int& ascii) { log.push_back("KeyPress " + N(ascii)); };
    // With key preview on, the form's handlers see keys meant for the focused control. The typing
    // test relies on this to log keys that go to the text box.
    form.setKeyPreview(true);
    // The form must be shown, since a click on a control of a hidden window is refused.
    form.Show();
  }
  void Listen(ui::Control& c, const std::string& who) {
    auto& e = c.on();
    // Builds one handler per event name, so the three mouse events share a log format: name,
    // button, shift, then x,y. The inner lambda keeps only the pointer in what, so callers must
    // pass text that outlives the handler, as the literals below do.
    auto mouse = [this, who](const char* what) {
      return [this, who, what](int, int button, int shift, double x, double y) {
        log.push_back(std::string(what) + " " + N(button) + " " + N(shift) + " " + N(x) + "," + N(y));
      };
    };
    e.MouseDown = mouse("MouseDown");
    e.MouseUp = mouse("MouseUp");
    e.MouseMove = mouse("MouseMove");
    e.Click = [this](int) { log.push_back("Click"); };
    e.DblClick = [this](int) { log.push_back("DblClick"); };
  }
};

using Log = std::vector<std::string>;

TEST(SimInput, ClickRaisesMouseDownMouseUpClickAtTheCentre) {
  Window w;
  // Without coordinates the click lands at the control's centre. Positions are relative to the
  // button itself, not to the frame or form it sits in.
  EXPECT_TRUE(w.host.click(w.button));
  EXPECT_EQ(w.log, (Log{"MouseDown 1 0 500,200", "MouseUp 1 0 500,200", "Click"}));
  w.log.clear();
  EXPECT_TRUE(w.host.click(w.button, 10, 20));
  EXPECT_EQ(w.log, (Log{"MouseDown 1 0 10,20", "MouseUp 1 0 10,20", "Click"}));
}

TEST(SimInput, DoubleClickRaisesClickThenDblClickThenASecondMouseUp) {
  Window w;
  // The second press arrives as DblClick in place of another MouseDown, and the second release
  // raises no second Click.
  EXPECT_TRUE(w.host.doubleClick(w.button));
  EXPECT_EQ(w.log, (Log{"MouseDown 1 0 500,200", "MouseUp 1 0 500,200", "Click", "DblClick",
                        "MouseUp 1 0 500,200"}));
}

TEST(SimInput, RightClickAndSingleMouseEvents) {
  Window w;
  // A right click reports button 2 and raises no Click.
  EXPECT_TRUE(w.host.rightClick(w.button, 1, 2));
  EXPECT_TRUE(w.host.mouseMove(w.button, 0, ui::kShiftMask, 3, 4));
  EXPECT_TRUE(w.host.mouseDown(w.button, ui::kMiddleButton, 0, 5, 6));
  EXPECT_TRUE(w.host.mouseUp(w.button, ui::kMiddleButton, 0, 5, 6));
  EXPECT_EQ(w.log, (Log{"MouseDown 2 0 1,2", "MouseUp 2 0 1,2", "MouseMove 0 1 3,4", "MouseDown 4 0 5,6",
                        "MouseUp 4 0 5,6"}));
}

TEST(SimInput, ControlsALearnerCannotReachRaiseNothing) {
  const struct {
    const char* name;
    // These are plain function pointers, so the lambdas in the table cannot capture and get the
    // window as an argument.
    void (*make)(Window&);
  } cases[] = {
      {"disabled", [](Window& w) { w.button.setEnabled(false); }},
      {"hidden", [](Window& w) { w.button.setVisible(false); }},
      {"in a disabled frame", [](Window& w) { w.frame.setEnabled(false); }},
      {"in a hidden frame", [](Window& w) { w.frame.setVisible(false); }},
      {"on a hidden window", [](Window& w) { w.form.Hide(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case keeps one case's disabled or hidden state out of the next.
    Window w;
    c.make(w);
    // Refusal has two signs: each helper returns false, and the log checked at the end stays
    // empty. The frame rows show that a container's state blocks its children too.
    EXPECT_FALSE(w.host.click(w.button));
    EXPECT_FALSE(w.host.doubleClick(w.button));
    EXPECT_FALSE(w.host.rightClick(w.button));
    EXPECT_FALSE(w.host.mouseDown(w.button, 1, 0, 0, 0));
    EXPECT_FALSE(w.host.mouseMove(w.button, 0, 0, 0, 0));
    EXPECT_FALSE(w.host.mouseUp(w.button, 1, 0, 0, 0));
    EXPECT_TRUE(w.log.empty());
  }
}

TEST(SimInput, ASequenceStopsWhenAHandlerTakesTheControlAway) {
  Window w;
  // This replaces the logging Click handler set up by Window, so it has to write its own log
  // entry. Once the button is hidden, the DblClick and the last MouseUp must not follow.
  w.button.on().Click = [&](int) {
    w.log.push_back("Click");
    w.button.setVisible(false);
  };
  w.host.doubleClick(w.button);
  EXPECT_EQ(w.log, (Log{"MouseDown 1 0 500,200", "MouseUp 1 0 500,200", "Click"}));

  // An array element unloaded by its own Click: nothing touches it after.
  auto& arr = w.form.addArray<ui::Button>(u"Item");
  ui::Button& item = arr.Load(1);
  // Made visible explicitly, because a hidden control would refuse the click.
  item.setVisible(true);
  int clicks = 0, doubles = 0;
  // The handler belongs to the array and learns from index which element was clicked. After Unload
  // the item reference must not be used, so the checks below read only the counters.
  arr.on().Click = [&](int index) {
    ++clicks;
    arr.Unload(index);
  };
  arr.on().DblClick = [&](int) { ++doubles; };
  // The result is true although the sequence was cut short: the first click did reach the control.
  EXPECT_TRUE(w.host.doubleClick(item));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 0);
}

TEST(SimInput, PressKeyRaisesKeyDownKeyPressKeyUp) {
  // A key that yields no character, such as F5 or Left, raises no KeyPress. Key codes and
  // characters are separate numbers: 'A' is code 65 with or without Shift but gives character 97
  // or 65, and Delete has code 46 yet does not produce the full stop, which is character 46.
  const struct {
    int code, shift;
    Log expected;
  } cases[] = {
      {'A', 0, {"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0"}},
      {'A', ui::kShiftMask, {"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1"}},
      {'7', 0, {"KeyDown 55 0", "KeyPress 55", "KeyUp 55 0"}},
      {ui::key::Space, 0, {"KeyDown 32 0", "KeyPress 32", "KeyUp 32 0"}},
      {ui::key::Back, 0, {"KeyDown 8 0", "KeyPress 8", "KeyUp 8 0"}},
      {ui::key::Return, 0, {"KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"}},
      {99, 0, {"KeyDown 99 0", "KeyPress 51", "KeyUp 99 0"}},  // numeric pad 3
      {ui::key::F5, 0, {"KeyDown 116 0", "KeyUp 116 0"}},
      {ui::key::Left, 0, {"KeyDown 37 0", "KeyUp 37 0"}},
      {ui::key::Delete, 0, {"KeyDown 46 0", "KeyUp 46 0"}},
      {ui::key::Escape, 0, {"KeyDown 27 0", "KeyPress 27", "KeyUp 27 0"}},
      {ui::key::Tab, 0, {"KeyDown 9 0", "KeyPress 9", "KeyUp 9 0"}},
      {'2', ui::kShiftMask, {"KeyDown 50 1", "KeyPress 64", "KeyUp 50 1"}},  // @
      {190, 0, {"KeyDown 190 0", "KeyPress 46", "KeyUp 190 0"}},             // .
      {222, ui::kShiftMask, {"KeyDown 222 1", "KeyPress 34", "KeyUp 222 1"}},  // "
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    Window w;
    w.host.pressKey(w.form, c.code, c.shift);
    EXPECT_EQ(w.log, c.expected);
  }
}

TEST(SimInput, TypeSendsEachCharacterThroughTheWindowToTheFocusedBox) {
  Window w;
  w.host.focus(w.box);
  EXPECT_TRUE(w.box.HasFocus());
  // The key and Shift state are worked out from each character, so 'B' becomes code 66 with Shift.
  // The last character has no key of its own: it is sent as code 229, and KeyPress carries its
  // UTF-16 value, 0x4E2D = 20013.
  w.host.type(w.form, u"aB1 中");
  EXPECT_EQ(w.log, (Log{"KeyDown 65 0", "KeyPress 97", "KeyUp 65 0",       //
                        "KeyDown 66 1", "KeyPress 66", "KeyUp 66 1",       //
                        "KeyDown 49 0", "KeyPress 49", "KeyUp 49 0",       //
                        "KeyDown 32 0", "KeyPress 32", "KeyUp 32 0",       //
                        "KeyDown 229 0", "KeyPress 20013", "KeyUp 229 0"}));
  EXPECT_EQ(w.box.Text(), u"aB1 中");
  // Backspace removes one whole character, wide or narrow.
  w.host.pressKey(w.form, ui::key::Back);
  EXPECT_EQ(w.box.Text(), u"aB1 ");
  w.log.clear();
  // The pair \r\n is typed as a single Return, not as two keys.
  w.host.type(w.form, u"?\r\n");
  EXPECT_EQ(w.log, (Log{"KeyDown 191 1", "KeyPress 63", "KeyUp 191 1",  //
                        "KeyDown 13 0", "KeyPress 13", "KeyUp 13 0"}));
}

TEST(SimInput, SingleKeyEventsGoThroughTheWindow) {
  Window w;
  // Each helper raises just its own event. The Ctrl mask given to keyDown is not remembered, so
  // keyUp reports shift 0.
  w.host.keyDown(w.form, ui::key::F1, ui::kCtrlMask);
  w.host.keyPress(w.form, 'x');
  w.host.keyUp(w.form, ui::key::F1);
  EXPECT_EQ(w.log, (Log{"KeyDown 112 2", "KeyPress 120", "KeyUp 112 0"}));
}

TEST(SimInput, FocusCountsAndFailsAsTheModelDoes) {
  Window w;
  // Compared with a starting count rather than zero, since showing the form may already have set
  // the focus.
  const int before = w.host.focusSets;
  w.host.focus(w.button);
  EXPECT_EQ(w.host.focusSets, before + 1);
  w.box.setEnabled(false);
  // Unlike a click, which returns false on a disabled control, setting the focus there raises a
  // runtime error.
  EXPECT_RUNTIME_ERROR(ErrorCode::InvalidCall, w.host.focus(w.box));
}

TEST(SimInput, PickRunsAMenuItemALearnerCanReach) {
  Window w;
  ui::Menu& file = w.form.addMenu(u"mnuFile");
  ui::Menu& open = w.form.addMenu(u"mnuOpen", &file);
  int picks = 0;
  open.on().Click = [&](int) { ++picks; };
  EXPECT_TRUE(w.host.pick(open));
  EXPECT_EQ(picks, 1);
  // Disabling the parent menu is enough to block its item, although the item itself stays enabled.
  file.setEnabled(false);
  EXPECT_FALSE(w.host.pick(open));
  // The parent is enabled again so that the next refusal can only come from the item being hidden.
  file.setEnabled(true);
  open.setVisible(false);
  EXPECT_FALSE(w.host.pick(open));
  EXPECT_EQ(picks, 1);
}

TEST(SimInput, ClickNodeSelectsAndRaisesNodeClick) {
  Window w;
  ui::TreeView& tree = w.form.add<ui::TreeView>(u"Tree");
  tree.AddRoot(u"k1", u"Book 1");
  tree.AddChild(u"k1", u"k2", u"Lesson 1");
  std::vector<Str> clicked;
  tree.on().NodeClick = [&](int, ui::TreeNode& n) { clicked.push_back(n.Text()); };
  // Nodes are numbered from 1 across levels: 1 is the root and 2 its child. With two nodes in the
  // tree, 3 is out of range and raises an error instead of returning false.
  EXPECT_TRUE(w.host.clickNode(tree, 2));
  EXPECT_EQ(clicked, (std::vector<Str>{u"Lesson 1"}));
  EXPECT_EQ(tree.SelectedItem(), &tree.Node(2));
  EXPECT_RUNTIME_ERROR(ErrorCode::SubscriptOutOfRange, w.host.clickNode(tree, 3));
  tree.setEnabled(false);
  // Node 1 exists, so the refusal here comes from the disabled tree.
  EXPECT_FALSE(w.host.clickNode(tree, 1));
  EXPECT_EQ(clicked.size(), 1u);
}

TEST(SimDialogs, PopupMenuIsRecordedAndTheHookPicks) {
  Window w;
  ui::Menu& menu = w.form.addMenu(u"mnuPop");
  ui::Menu& copy = w.form.addMenu(u"mnuCopy", &menu);
  int copies = 0;
  copy.on().Click = [&](int) { ++copies; };
  w.form.PopupMenu(menu);  // no hook: the learner picks nothing
  EXPECT_EQ(copies, 0);
  // The hook gets the recorded call and returns the item to pick. ItemAt counts from 0, so this is
  // mnuCopy, and its Click runs.
  w.host.onPopupMenu = [&](const sim::PopupCall& call) { return call.menu->ItemAt(0); };
  // Moves the clock so that the second popup carries time 5.
  w.host.advance(5);
  w.form.PopupMenu(menu, ui::Point{30, 40});
  EXPECT_EQ(copies, 1);
  ASSERT_EQ(w.host.popups.size(), 2u);
  // The first call gave no point, so none is recorded. It is in the list even though nothing was
  // picked.
  EXPECT_EQ(w.host.popups[0].at, std::nullopt);
  EXPECT_EQ(w.host.popups[1].form, &w.form);
  EXPECT_EQ(w.host.popups[1].menu, &menu);
  EXPECT_EQ(w.host.popups[1].at, (ui::Point{30, 40}));
  EXPECT_EQ(w.host.popups[1].time, 5);
}

TEST(SimDialogs, ChooseColorAnswersFromItsQueueThenCancels) {
  sim::SimHost host;
  // An empty optional stands for cancelling. The first two calls use up the queue, and the third
  // finds it empty and cancels as well. Each colour passed in is recorded either way.
  host.colorAnswers = {ui::RGB(1, 2, 3), std::nullopt};
  EXPECT_EQ(host.ChooseColor(ui::kWhite), ui::RGB(1, 2, 3));
  EXPECT_EQ(host.ChooseColor(ui::kBlack), std::nullopt);
  EXPECT_EQ(host.ChooseColor(ui::kBlack), std::nullopt);
  EXPECT_EQ(host.colorRequests, (std::vector<ui::Color>{ui::kWhite, ui::kBlack, ui::kBlack}));
}

TEST(SimDialogs, MessageBoxesAreRecordedInOrderWithTheirTime) {
  sim::SimHost host;
  // With no answer set up, the box returns 1 at once instead of waiting.
  EXPECT_EQ(host.MessageBox(u"one", u"T"), 1);
  host.advance(100);
  EXPECT_EQ(host.MessageBox(u"two", u""), 1);
  ASSERT_EQ(host.messageBoxes.size(), 2u);
  EXPECT_EQ(host.messageBoxes[1].text, u"two");
  EXPECT_EQ(host.messageBoxes[1].time, 100);
}

TEST(SimSystem, ClipboardShellScreenCursor) {
  sim::SimHost host;
  // The calls go through the base interface, as program code would make them, while the records
  // are read from the simulated host.
  platform::Host& h = host;
  h.ClipboardSetText(u"你好");
  EXPECT_EQ(h.ClipboardText(), u"你好");
  h.ClipboardClear();
  EXPECT_EQ(h.ClipboardText(), u"");
  EXPECT_TRUE(h.ShellOpen(u"http://example.com/"));
  EXPECT_EQ(host.shellOpened, (std::vector<Str>{u"http://example.com/"}));

  const platform::ScreenInfo s = h.Screen();
  // Sizes are in twips: at 15 per pixel this is 1920 x 1080. The work area is 600 twips, or 40
  // pixels, shorter.
  EXPECT_EQ(s.width, 28800);
  EXPECT_EQ(s.height, 16200);
  EXPECT_EQ(s.twipsPerPixelX, 15);
  EXPECT_EQ(s.twipsPerPixelY, 15);
  EXPECT_EQ(s.dpi, 96);
  EXPECT_EQ(s.workArea, (ui::Rect{0, 0, 28800, 15600}));
  // Screen() reads the field on each call, so a test can change it at any time. The cursor below
  // works the same way.
  host.screen.dpi = 120;
  EXPECT_EQ(h.Screen().dpi, 120);

  EXPECT_EQ(h.CursorPos(), (ui::Point{0, 0}));
  host.cursor = {150, 300};
  EXPECT_EQ(h.CursorPos(), (ui::Point{150, 300}));
}

TEST(SimMeasure, MeasureTextIsTheFallbackRule) {
  sim::SimHost host;
  ui::Font f;
  f.size = 10;  // an em of 200 twips
  // The samples cover empty text, narrow and wide characters, spaces to wrap at and a line break.
  // Results are compared with the fallback function, so no measurements are fixed here.
  for (const Str& text : {Str(u""), Str(u"ab"), Str(u"中文ab"), Str(u"one two three"), Str(u"a\r\nbb")}) {
    for (double wrap : {0.0, 500.0}) {
      const ui::TextSize a = host.MeasureText(f, text, wrap);
      const ui::TextSize b = platform::FallbackMeasure(f, text, wrap);
      EXPECT_EQ(a.width, b.width);
      EXPECT_EQ(a.height, b.height);
    }
  }
}

TEST(SimMeasure, CharFromPosFollowsTheDocumentedRule) {
  sim::SimHost host;
  ui::Form form(u"F");
  ui::TextBox& box = form.add<ui::TextBox>(u"T");
  ui::Font f;
  f.size = 10;  // narrow 100 twips, wide 200, rows 240 high
  box.setFont(f);
  box.Move(0, 0, 2000, 1000);
  box.setText(u"ab中c");
  // In "ab中c" the characters span 0-100, 100-200, 200-400 and 400-500. A point belongs to the
  // character it falls in, without rounding to the nearer edge: 399 still gives 2. Left of the
  // text gives 0, right of it the length 4, and y is ignored on a single line.
  const struct {
    double x, y;
    int expected;
  } single[] = {{-5, 0, 0}, {0, 0, 0}, {99, 0, 0}, {100, 0, 1}, {199, 500, 1}, {200, 0, 2},
                {399, 0, 2}, {400, 0, 3}, {499, 0, 3}, {500, 0, 4}, {1900, 0, 4}};
  for (const auto& c : single) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(box.CharFromPos(c.x, c.y), c.expected);
  }
  box.setMultiLine(true);
  box.setText(u"ab\r\ncde\nf");
  // Offsets count the line break characters: the rows start at 0, 4 and 8, and each is 240 high.
  // Past the end of a row the answer is the offset of its break, 2 or 7. Below the last row, the
  // last row is used, so 900,5000 gives the text length 9.
  const struct {
    double x, y;
    int expected;
  } multi[] = {{50, 0, 0}, {150, 100, 1}, {900, 100, 2}, {50, 240, 4}, {250, 479, 6}, {900, 300, 7},
               {50, 480, 8}, {900, 5000, 9}, {-1, -1, 0}};
  for (const auto& c : multi) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(box.CharFromPos(c.x, c.y), c.expected);
  }
  box.setMultiLine(false);
  box.setText(u"ab");
  box.setAlignment(ui::Alignment::Right);  // the row takes 1800..2000
  // Left of the row gives 0. 'a' covers 1800-1900 and 'b' 1900-2000, so 1850 gives 0 and 1950
  // gives 1.
  EXPECT_EQ(box.CharFromPos(1000, 0), 0);
  EXPECT_EQ(box.CharFromPos(1850, 0), 0);
  EXPECT_EQ(box.CharFromPos(1950, 0), 1);
  box.setAlignment(ui::Alignment::Center);  // 900..1100
  // Centred, 'b' starts exactly at 1000, and 1100 is already the end of the text.
  EXPECT_EQ(box.CharFromPos(1000, 0), 1);
  EXPECT_EQ(box.CharFromPos(1100, 0), 2);
}

}  // namespace
