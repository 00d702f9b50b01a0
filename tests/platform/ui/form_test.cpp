#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/textbox.h"

using namespace platform;
using namespace platform::ui;

namespace {

TEST(FormLifeCycle, ResizeRunsAtOnceAlsoDuringLoad) {
  Form form(u"F");
  std::vector<std::string> log;
  form.onForm().Load = [&] {
    log.push_back("load-start");
    form.Move(0, 0, 6000, 4000);
    log.push_back("load-end");
  };
  form.onForm().Resize = [&] { log.push_back("resize " + std::to_string(int(form.Width()))); };
  ASSERT_TRUE(form.Load());
  EXPECT_EQ(log, (std::vector<std::string>{"load-start", "resize 6000", "load-end"}));
  log.clear();
  form.setWidth(7000);
  form.setWidth(7000);  // no change, no event
  form.setWindowState(WindowState::Maximized);
  EXPECT_EQ(log, (std::vector<std::string>{"resize 7000", "resize 7000"}));
}

TEST(FormLifeCycle, AFailingLoadIsDetectable) {
  Form form(u"F");
  form.onForm().Load = [] { Raise(ErrorCode::FileNotFound); };
  EXPECT_FALSE(form.Load());
  EXPECT_FALSE(form.Loaded());
  EXPECT_THROW(form.Show(), RuntimeError);
}

TEST(FormLifeCycle, UnloadCanBeCancelled) {
  Form form(u"F");
  form.Show();
  int cancel = 1;
  form.onForm().Unload = [&](int& c) { c = cancel; };
  EXPECT_FALSE(form.Unload());
  EXPECT_TRUE(form.Visible());
  cancel = 0;
  EXPECT_TRUE(form.Unload());
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Loaded());
}

struct KeyFixture : ::testing::Test {
  Form form{u"F"};
  TextBox& box = form.add<TextBox>(u"Text1");
  std::vector<std::string> log;
  void SetUp() override {
    form.Show();
    box.SetFocus();
    form.on().KeyDown = [&](int, int& code, int) { log.push_back("form down " + std::to_string(code)); };
    box.on().KeyDown = [&](int, int& code, int) { log.push_back("box down " + std::to_string(code)); };
    form.on().KeyPress = [&](int, int& ch) { log.push_back(std::string("form press ") + char(ch)); };
    box.on().KeyPress = [&](int, int& ch) { log.push_back(std::string("box press ") + char(ch)); };
  }
};

TEST_F(KeyFixture, WithKeyPreviewTheWindowSeesEveryKeyFirst) {
  form.setKeyPreview(true);
  form.DispatchKey(key::F9, 0, u"a");
  EXPECT_EQ(log, (std::vector<std::string>{"form down 120", "box down 120", "form press a", "box press a"}));
  EXPECT_EQ(box.Text(), u"a");
}

TEST_F(KeyFixture, WithoutKeyPreviewOnlyTheFocusedControlSeesKeys) {
  form.DispatchKeyPress('a');
  EXPECT_EQ(log, (std::vector<std::string>{"box press a"}));
}

TEST_F(KeyFixture, ASwallowedKeyReachesNeitherTheControlNorTheText) {
  form.setKeyPreview(true);
  form.on().KeyPress = [&](int, int& ch) {
    if (ch == ' ') ch = 0;
  };
  form.DispatchKeyPress(' ');
  form.DispatchKeyPress('x');
  EXPECT_EQ(log, (std::vector<std::string>{"box press x"}));
  EXPECT_EQ(box.Text(), u"x");
}

// The window's handler of a key moves the focus on (a page that goes on at
// Space and focuses its typing box): the key, its character included, stays
// with the control that had the focus as it went down, and the next key
// goes to the new focus.
TEST_F(KeyFixture, AKeyStaysWithTheControlFocusedAsItWentDown) {
  PictureBox& page = form.add<PictureBox>(u"Page");
  TextBox& other = form.add<TextBox>(u"Text2");
  other.on().KeyPress = [&](int, int& ch) { log.push_back(std::string("other press ") + char(ch)); };
  form.setKeyPreview(true);
  struct Case {
    Control* from;
    std::vector<std::string> seen;
    std::u16string boxText;
  };
  const Case cases[] = {
      {&page, {"form down 32", "form press  ", "form press a", "other press a"}, u""},
      {&box, {"form down 32", "box down 32", "form press  ", "box press  ", "form press a", "other press a"}, u" "},
  };
  for (const Case& c : cases) {
    log.clear();
    box.setText(u"");
    other.setText(u"");
    c.from->SetFocus();
    form.on().KeyDown = [&](int, int& code, int) {
      log.push_back("form down " + std::to_string(code));
      if (code == key::Space) other.SetFocus();
    };
    form.DispatchKey(key::Space, 0, u" ");
    form.DispatchKeyUp(key::Space, 0);
    form.on().KeyDown = nullptr;
    form.DispatchKey('A', 0, u"a");
    form.DispatchKeyUp('A', 0);
    EXPECT_EQ(log, c.seen) << platform::ToUtf8(c.from->Name());
    EXPECT_EQ(box.Text(), c.boxText);
    EXPECT_EQ(other.Text(), u"a");
  }
}

TEST_F(KeyFixture, TheCharacterOfAKeyWhoseControlIsDestroyedMeanwhileIsDropped) {
  auto& boxes = form.addArray<TextBox>(u"Boxes");
  boxes.Load(1).setVisible(true);
  boxes[1].SetFocus();
  form.setKeyPreview(true);
  form.on().KeyDown = [&](int, int&, int) { boxes.Unload(1); };
  form.DispatchKey('A', 0, u"ab");
  form.DispatchKeyUp('A', 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

// A box that does not show takes no typing. The window's handler of a key
// that hides the panel the focused box lies on (a card closed by any key)
// keeps the rest of that key, and its characters, out of the box; a box
// whose panel was hidden before still hears its keys but types nothing;
// a panel hidden and shown again by the handler leaves the key as it was.
TEST_F(KeyFixture, ABoxThatDoesNotShowTakesNoTyping) {
  PictureBox& panel = form.add<PictureBox>(u"Panel");
  TextBox& inPanel = form.add<TextBox>(u"Text2", &panel);
  inPanel.on().KeyPress = [&](int, int& ch) { log.push_back(std::string("panel box press ") + char(ch)); };
  form.setKeyPreview(true);
  const struct {
    const char* what;
    bool hiddenBefore;
    std::function<void()> windowKey;
    std::vector<std::string> seen;
    std::u16string text;
  } cases[] = {
      {"hidden by the key", false, [&] { panel.setVisible(false); }, {"form press a"}, u"n. 猫"},
      {"hidden before the key", true, [] {}, {"form press a", "panel box press a"}, u"n. 猫"},
      {"hidden and shown again by the key", false, [&] {
         panel.setVisible(false);
         panel.setVisible(true);
       },
       {"form press a", "panel box press a"}, u"a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    panel.setVisible(true);
    inPanel.setText(u"n. 猫");
    inPanel.setSelStart(0);
    inPanel.setSelLength(4);
    inPanel.SetFocus();
    if (c.hiddenBefore) panel.setVisible(false);
    form.on().KeyDown = [&](int, int&, int) { c.windowKey(); };
    log.clear();
    form.DispatchKey('A', 0, u"a");
    form.DispatchKeyUp('A', 0);
    form.DispatchKey(key::Delete, 0);
    EXPECT_EQ(log, c.seen);
    EXPECT_EQ(inPanel.Text(), c.text);
  }
}

// Nothing of a key outlives its call. A key whose release a dialog took (a
// key list opened by a click, closed by Enter) leaves no key "down": the
// character that comes next without a key of its own (an accented letter an
// input method gives) goes to the control with the focus now, not to the
// one the earlier key went to, and is not dropped when that one is gone.
TEST_F(KeyFixture, ACharacterWithoutAKeyGoesToTheFocusWhateverKeyCameBefore) {
  auto& boxes = form.addArray<TextBox>(u"Boxes");
  boxes.Load(1).setVisible(true);
  TextBox& other = form.add<TextBox>(u"Text2");
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "the earlier key's box is gone" : "the earlier key's box is there");
    box.setText(u"");
    other.setText(u"");
    if (!boxes.Exists(1)) boxes.Load(1).setVisible(true);
    boxes[1].SetFocus();
    form.DispatchKey('A', 0, u"a");  // its release never comes
    if (gone) boxes.Unload(1);
    other.SetFocus();
    form.DispatchKeyPress(u'\u00e9');
    EXPECT_EQ(other.Text(), u"\u00e9");
    if (!gone) {
      EXPECT_EQ(boxes[1].Text(), u"a");
    }
  }
}

// A key's own handler that fails stops neither the key's other handlers nor
// its characters; its error comes out when the key is done.
TEST_F(KeyFixture, AFailingKeyDownStillGivesTheKeysCharacters) {
  form.setKeyPreview(true);
  form.on().KeyDown = [&](int, int&, int) { platform::Raise(platform::ErrorCode::DivisionByZero); };
  EXPECT_THROW(form.DispatchKey('A', 0, u"a"), platform::RuntimeError);
  EXPECT_EQ(log, (std::vector<std::string>{"form press a", "box press a"}));
  EXPECT_EQ(box.Text(), u"a");
}

TEST_F(KeyFixture, TypingEditsAtTheCaret) {
  struct Step {
    std::function<void()> act;
    std::u16string text;
    int caret;
  };
  const Step steps[] = {
      {[&] { for (char c : std::string("helo")) form.DispatchKeyPress(c); }, u"helo", 4},
      {[&] { form.DispatchKey(key::Left, 0); }, u"helo", 3},
      {[&] { form.DispatchKeyPress('l'); }, u"hello", 4},
      {[&] { form.DispatchKeyPress(key::Back); }, u"helo", 3},
      {[&] { form.DispatchKey(key::Home, 0); form.DispatchKey(key::Delete, 0); }, u"elo", 0},
      {[&] { form.DispatchKey(key::End, 0, u"\b"); }, u"el", 2},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].act();
    EXPECT_EQ(box.Text(), steps[i].text) << "step " << i;
    EXPECT_EQ(box.SelStart(), steps[i].caret) << "step " << i;
  }
}

TEST(TextBoxChange, FiresForCodeChangesAndReentrantly) {
  Form form(u"F");
  TextBox& box = form.add<TextBox>(u"Text1");
  std::vector<std::u16string> seen;
  box.on().Change = [&](int) {
    seen.push_back(box.Text());
    // A checker that rewrites the box runs again inside itself.
    if (box.Text() == u"ab") box.setText(u"a");
  };
  box.setText(u"a");
  box.setText(u"a");  // unchanged text: no event
  box.setText(u"ab");
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"a", u"ab", u"a"}));
  EXPECT_EQ(box.Text(), u"a");
  EXPECT_EQ(box.SelStart(), 0);  // text set by code puts the caret at the start
}

TEST(Focus, AControlThatCannotTakeTheFocusFailsWithATypedError) {
  Form form(u"F");
  TextBox& box = form.add<TextBox>(u"Text1");
  TextBox& other = form.add<TextBox>(u"Text2");
  EXPECT_THROW(box.SetFocus(), RuntimeError);  // window not shown
  form.Show();
  box.setVisible(false);
  try {
    box.SetFocus();
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), ErrorCode::InvalidCall);
  }
  std::vector<std::string> log;
  box.on().LostFocus = [&](int) { log.push_back("box lost"); };
  other.on().GotFocus = [&](int) { log.push_back("other got"); };
  box.setVisible(true);
  box.SetFocus();
  other.SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"box lost", "other got"}));
  EXPECT_EQ(form.ActiveControl(), &other);
}

}  // namespace
