#pragma once
// Typing boxes. Editing is done here, not in the host, so that a key typed by
// a learner and a key sent by a test change the text the same way: the host
// forwards key events to the window (which sees them first), and what is not
// swallowed is applied by TypeChar / EditKey below.
#include <optional>
#include <vector>

#include "platform/ui/control.h"

namespace platform::ui {

// The commands of the system's edit menu, in the menu's order.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

struct EditMenuItem {
  EditCommand command;
  Str caption;
  bool enabled;
  bool separatorBefore;  // the menu draws a line above the item
};

class TextBox : public Control {
 public:
  explicit TextBox(Str name, Kind k = Kind::TextBox) : Control(k, std::move(name)) {
    setBackColor(kSysWindow);
  }
  // Selection in code units; SelStart is clamped to the text, SelLength to
  // what follows SelStart.
  int SelStart() const { return selstart_; }
  int SelLength() const { return sellength_; }
  void setSelStart(int v);
  void setSelLength(int v);
  Str SelText() const;
  void setSelText(const Str& v);  // replaces the selection, caret after it

  TAWEI_PROP(bool, Locked, setLocked, locked_, Prop::Style)
  TAWEI_PROP(bool, MultiLine, setMultiLine, multiline_, Prop::Style)
  TAWEI_PROP(int, MaxLength, setMaxLength, maxlength_, Prop::Style)  // 0 = no limit
  TAWEI_PROP(Alignment, alignment, setAlignment, align_, Prop::Alignment)
  TAWEI_PROP(int, BorderStyle, setBorderStyle, border_, Prop::Style)
  // The program hides the caret in some boxes.
  TAWEI_PROP(bool, CaretHidden, setCaretHidden, carethidden_, Prop::Selection)
  // Whether a right-click opens the system's edit menu. A plain box offers
  // it; the program refuses it in most of its boxes at start-up.
  TAWEI_PROP(bool, EditMenu, setEditMenu, editmenu_, Prop::Style)

  // The character index (0-based) under a point in twips inside the box; a
  // host service, since it depends on the real font.
  int CharFromPos(double x, double y) const;
  // How much higher `rows` of the box's rows are as the box shows them than
  // the same rows in a label of its font: the leading a host may lay
  // between a box's rows.
  double RowsLeading(int rows) const;

  // Applies a typed character after the key handlers let it through:
  // printable characters replace the selection, 8 (Backspace) deletes.
  void TypeChar(int keyAscii);
  // Applies an editing key: Delete, Left, Right, Home, End.
  void EditKey(int keyCode, int shift);
  // Applies text the learner typed at once (an input method's commit): it
  // replaces the selection, as far as MaxLength leaves room.
  void TypeText(const Str& text);

  // The edit menu as it would open now, all six items with their state;
  // empty when the box offers none. The commands act as the learner's own
  // edits: text changes raise Change and can be undone, the clipboard is the
  // host's. A read-only (Locked) box allows only copying and selecting.
  std::vector<EditMenuItem> EditMenuItems() const;
  bool CanEdit(EditCommand c) const;
  void Edit(EditCommand c);  // does nothing where CanEdit is false

 protected:
  std::unique_ptr<Control> makeClone() const override;

 public:

 protected:
  void textChanged() override;
  void copyTextBox(const TextBox& o) {
    locked_ = o.locked_; multiline_ = o.multiline_; maxlength_ = o.maxlength_; align_ = o.align_;
    border_ = o.border_; carethidden_ = o.carethidden_; editmenu_ = o.editmenu_;
  }

 private:
  // What one undo puts back.
  struct UndoState {
    Str text;
    int selStart = 0, selLength = 0;
  };
  UndoState state() const { return {Text(), selstart_, sellength_}; }
  // A learner's edit: the text becomes `t` with the caret at `caret`, and
  // `before` is what Undo then restores.
  void editTo(const Str& t, int caret, UndoState before);
  void replaceSelection(const Str& ins, bool typed);
  void eraseChar(int pos);  // Backspace and Delete without a selection
  void setTextWithCaret(const Str& t, int caret);
  Str fitted(Str ins) const;  // what of `ins` the box can take in place of the selection

  int selstart_ = 0, sellength_ = 0;
  bool locked_ = false, multiline_ = false, carethidden_ = false, editmenu_ = true;
  // Single-level undo: any change made by code forgets it, so an undo never
  // brings back what the program itself wrote. Typing that goes on where it stopped is one step.
  std::optional<UndoState> undo_, pendingUndo_;
  bool typingRun_ = false;
  int typingCaret_ = -1;
  int maxlength_ = 0;
  Alignment align_ = Alignment::Left;
  int border_ = 1;
};

// Per-character format of a rich-text box.
struct CharFormat {
  Color color = kBlack;
  bool underline = false;
  bool bold = false;
  Str fontName;  // empty: the box's own face
  bool operator==(const CharFormat&) const = default;
};

// Characters of one format, from where the run before ends (0 for the
// first) up to `end`.
struct FormatRun {
  size_t end = 0;
  CharFormat format;
  bool operator==(const FormatRun&) const = default;
};

// The rich-text box. Hidden ones are buffers that load and save data files;
// the visible one shows a sentence with per-character colour and underline.
class RichTextBox : public TextBox {
 public:
  // A rich-text box shows no edit menu of its own.
  explicit RichTextBox(Str name) : TextBox(std::move(name), Kind::RichTextBox) { setEditMenu(false); }

  // The format of the first character of the selection (or of the character
  // before the caret when nothing is selected).
  bool SelUnderline() const;
  void setSelColor(Color c);
  void setSelFontName(const Str& name);
  void setSelBold(bool v);
  void setSelUnderline(bool v);
  // The format of character i of the text.
  const CharFormat& FormatAt(size_t i) const;
  // The text's formats, run by run: a sentence of millions of letters in one
  // colour is one run, not millions of formats.
  const std::vector<FormatRun>& FormatRuns() const;

 protected:
  std::unique_ptr<Control> makeClone() const override;
  void textChanged() override;

 private:
  // The buffers that only load and save data files never ask for the
  // formats of their (large) texts: a new text's runs are made when first
  // asked for, the whole text in the format current at the change (fill_).
  void settleFormats() const;
  template <class F>
  void formatSelection(F f);
  mutable std::vector<FormatRun> runs_;
  mutable bool formatsDue_ = false;
  CharFormat fill_;
  CharFormat default_;
};

}  // namespace platform::ui
