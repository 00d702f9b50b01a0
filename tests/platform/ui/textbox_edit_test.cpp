// The edit menu of a typing box and the edits it makes: what the six items
// offer in each state of the box, what each command does to the text, the
// selection, the clipboard and the Change events, and the single-level undo.
#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/textbox.h"
#include "sim/sim_host.h"

using namespace platform;
using namespace platform::ui;

namespace {

class EditMenuTest : public ::testing::Test {
 protected:
  EditMenuTest() {
    box.on().Change = [this](int) { changes.push_back(box.Text()); };
  }
  void Set(const Str& text, int start, int length) {
    box.setText(text);
    box.setSelStart(start);
    box.setSelLength(length);
    changes.clear();
  }
  // The enabled items by their access letters, in menu order.
  Str Enabled() const {
    Str letters;
    for (const EditMenuItem& item : box.EditMenuItems())
      if (item.enabled) letters += item.caption[item.caption.size() - 2];
    return letters;
  }
  void ExpectBox(const Str& text, int start, int length) {
    EXPECT_EQ(box.Text(), text);
    EXPECT_EQ(box.SelStart(), start);
    EXPECT_EQ(box.SelLength(), length);
  }

  sim::SimHost host;
  Form form{u"F"};
  TextBox& box = form.add<TextBox>(u"Box");
  std::vector<Str> changes;
};

TEST_F(EditMenuTest, TheSixItemsInTheirOrderEnabledByTheBoxsState) {
  const std::vector<EditMenuItem> items = box.EditMenuItems();
  ASSERT_EQ(items.size(), 6u);
  const Str captions[] = {u"撤消(U)", u"剪切(T)", u"复制(C)", u"粘贴(P)", u"删除(D)", u"全选(A)"};
  const EditCommand commands[] = {EditCommand::Undo,  EditCommand::Cut,    EditCommand::Copy,
                                  EditCommand::Paste, EditCommand::Delete, EditCommand::SelectAll};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(items[i].caption, captions[i]);
    EXPECT_EQ(items[i].command, commands[i]);
    EXPECT_EQ(items[i].separatorBefore, i == 1 || i == 5);
  }

  struct Case {
    const char* why;
    Str text;
    int start, length;
    Str clipboard;
    bool locked;
    Str enabled;
  };
  const Case cases[] = {
      {"empty box, empty clipboard", u"", 0, 0, u"", false, u""},
      {"text, caret only", u"hello", 2, 0, u"", false, u"A"},
      {"text on the clipboard", u"hello", 2, 0, u"x", false, u"PA"},
      {"a selection", u"hello", 1, 2, u"x", false, u"TCPDA"},
      {"all selected", u"hello", 0, 5, u"", false, u"TCD"},
      {"read-only with a selection", u"hello", 1, 2, u"x", true, u"CA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    box.setLocked(c.locked);
    Set(c.text, c.start, c.length);
    host.clipboard = c.clipboard;
    EXPECT_EQ(Enabled(), c.enabled);
  }

  // A box that refuses the menu, or a disabled one, offers none.
  box.setLocked(false);
  box.setEditMenu(false);
  EXPECT_TRUE(box.EditMenuItems().empty());
  box.setEditMenu(true);
  box.setEnabled(false);
  EXPECT_TRUE(box.EditMenuItems().empty());
}

TEST_F(EditMenuTest, CommandsActOnTextSelectionClipboardAndRaiseChange) {
  struct Case {
    const char* why;
    Str text;
    int start, length;
    EditCommand command;
    Str text2;
    int start2, length2;
    Str clipboard2;
    int changes;
  };
  const Case cases[] = {
      {"cut", u"hello world", 5, 6, EditCommand::Cut, u"hello", 5, 0, u" world", 1},
      {"copy", u"hello world", 0, 5, EditCommand::Copy, u"hello world", 0, 5, u"hello", 0},
      {"paste over the selection", u"hello world", 6, 5, EditCommand::Paste, u"hello 你好", 8, 0, u"你好", 1},
      {"paste at the caret", u"ab", 1, 0, EditCommand::Paste, u"a你好b", 3, 0, u"你好", 1},
      {"delete", u"hello world", 0, 6, EditCommand::Delete, u"world", 0, 0, u"你好", 1},
      {"select all", u"hello", 3, 0, EditCommand::SelectAll, u"hello", 0, 5, u"你好", 0},
      {"cut with no selection does nothing", u"hello", 3, 0, EditCommand::Cut, u"hello", 3, 0, u"你好", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Set(c.text, c.start, c.length);
    host.clipboard = u"你好";
    box.Edit(c.command);
    ExpectBox(c.text2, c.start2, c.length2);
    EXPECT_EQ(host.clipboard, c.clipboard2);
    EXPECT_EQ(changes.size(), static_cast<size_t>(c.changes));
  }
}

TEST_F(EditMenuTest, APasteTakesWhatTheBoxCanHold) {
  struct Case {
    const char* why;
    bool multiLine;
    int maxLength;
    Str clipboard;
    Str text;
  };
  const Case cases[] = {
      {"one-line box: the first line only", false, 0, u"one\r\ntwo", u"[one]"},
      {"one-line box, LF", false, 0, u"one\ntwo", u"[one]"},
      {"multi-line box: LF becomes CR LF", true, 0, u"one\ntwo\r\nthree", u"[one\r\ntwo\r\nthree]"},
      {"MaxLength cuts the paste", false, 5, u"abcdef", u"[abc]"},
      {"MaxLength never splits a line break", true, 5, u"ab\r\ncd", u"[ab]"},
      {"a full box takes nothing", false, 2, u"abc", u"[]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    box.setMultiLine(c.multiLine);
    box.setMaxLength(c.maxLength);
    Set(u"[]", 1, 0);
    host.clipboard = c.clipboard;
    box.Edit(EditCommand::Paste);
    EXPECT_EQ(box.Text(), c.text);
  }

  // A read-only box takes nothing, from the menu or by typing.
  box.setMaxLength(0);
  box.setLocked(true);
  Set(u"x", 1, 0);
  box.Edit(EditCommand::Paste);
  box.Edit(EditCommand::Delete);
  box.TypeText(u"y");
  EXPECT_EQ(box.Text(), u"x");
  EXPECT_TRUE(changes.empty());
}

TEST_F(EditMenuTest, UndoTakesBackTheLastEditAndAgainRedoesIt) {
  form.Show();
  box.SetFocus();
  Set(u"I am", 4, 0);
  EXPECT_FALSE(box.CanEdit(EditCommand::Undo));

  // Typing that goes on where it stopped is one step, input-method text included.
  host.type(form, u" here");
  box.TypeText(u"了");
  EXPECT_EQ(box.Text(), u"I am here了");
  changes.clear();
  box.Edit(EditCommand::Undo);
  ExpectBox(u"I am", 4, 0);
  EXPECT_EQ(changes, std::vector<Str>{u"I am"});
  box.Edit(EditCommand::Undo);
  EXPECT_EQ(box.Text(), u"I am here了");
  EXPECT_TRUE(box.CanEdit(EditCommand::Undo));

  // Undoing a deletion brings the text back selected.
  box.setSelStart(0);
  box.setSelLength(2);
  box.Edit(EditCommand::Delete);
  EXPECT_EQ(box.Text(), u"am here了");
  box.Edit(EditCommand::Undo);
  ExpectBox(u"I am here了", 0, 2);

  // Typing somewhere else starts a step of its own.
  box.setSelStart(4);
  host.type(form, u"X");
  box.setSelStart(0);
  host.type(form, u"Y");
  box.Edit(EditCommand::Undo);
  EXPECT_EQ(box.Text(), u"I amX here了");

  // The keyboard's own deletions can be undone too.
  box.setSelStart(4);
  host.pressKey(form, key::Back, 0);
  EXPECT_EQ(box.Text(), u"I aX here了");
  box.Edit(EditCommand::Undo);
  EXPECT_EQ(box.Text(), u"I amX here了");
}

TEST_F(EditMenuTest, AChangeMadeByCodeForgetsTheUndo) {
  Set(u"abc", 3, 0);
  box.TypeText(u"d");
  EXPECT_TRUE(box.CanEdit(EditCommand::Undo));
  box.setText(u"new");
  EXPECT_FALSE(box.CanEdit(EditCommand::Undo));

  // Also a change that a Change handler makes in answer to the learner's edit:
  // undoing would bring back a text the program never saw.
  box.on().Change = [this](int) {
    if (box.Text() == u"newx") box.setText(u"checked");
  };
  box.setSelStart(3);
  box.TypeText(u"x");
  EXPECT_EQ(box.Text(), u"checked");
  EXPECT_FALSE(box.CanEdit(EditCommand::Undo));
}

TEST_F(EditMenuTest, CopiesOfABoxKeepItsChoiceAndRichTextBoxesOfferNone) {
  ControlArray<TextBox>& arr = form.addArray<TextBox>(u"Arr");
  arr[0].setEditMenu(false);
  arr.Load(1);
  EXPECT_FALSE(arr[1].EditMenu());
  EXPECT_TRUE(box.EditMenu());
  EXPECT_FALSE(form.add<RichTextBox>(u"Rich").EditMenu());
}

}  // namespace

TEST_F(EditMenuTest, ASelectionThatAChangeHandlerMakesOutlivesTheEdit) {
  // The answer checks select the wrong part of what was typed, so that the
  // next key replaces it.
  Set(u"abc", 3, 0);
  box.on().Change = [this](int) {
    if (box.Text() == u"abcd") {
      box.setSelStart(2);
      box.setSelLength(2);
    }
  };
  box.TypeText(u"d");
  ExpectBox(u"abcd", 2, 2);
  box.TypeText(u"x");
  ExpectBox(u"abx", 3, 0);
}
