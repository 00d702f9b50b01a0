// The learner's edits of a typing box: typing, the edit menu's commands and
// their single-level undo.
#include <algorithm>

#include "platform/host.h"
#include "platform/ui/textbox.h"

namespace platform::ui {

namespace {

struct Command {
  EditCommand command;
  const char16_t* caption;
  bool separatorBefore;
};

constexpr Command kMenu[] = {
    {EditCommand::Undo, u"撤消(U)", false},   {EditCommand::Cut, u"剪切(T)", true},
    {EditCommand::Copy, u"复制(C)", false},   {EditCommand::Paste, u"粘贴(P)", false},
    {EditCommand::Delete, u"删除(D)", false}, {EditCommand::SelectAll, u"全选(A)", true},
};

Str ClipboardText() {
  Host* h = CurrentHost();
  return h ? h->ClipboardText() : Str();
}

}  // namespace

void TextBox::editTo(const Str& t, int caret, UndoState before) {
  pendingUndo_ = std::move(before);
  setTextWithCaret(t, caret);
  pendingUndo_.reset();  // the text stayed as it was: nothing to undo
}

void TextBox::replaceSelection(const Str& ins, bool typed) {
  const bool goesOn = typed && typingRun_ && undo_ && sellength_ == 0 && selstart_ == typingCaret_;
  UndoState before = goesOn ? *undo_ : state();
  Str t = Text();
  t.replace(selstart_, sellength_, ins);
  editTo(t, selstart_ + static_cast<int>(ins.size()), std::move(before));
  typingRun_ = typed && undo_.has_value();
  typingCaret_ = selstart_;
}

void TextBox::eraseChar(int pos) {
  Str t = Text();
  t.erase(pos, 1);
  editTo(t, pos, state());
  typingRun_ = false;
}

Str TextBox::fitted(Str ins) const {
  if (!multiline_) {
    // A one-line box takes the first line only.
    const auto br = ins.find_first_of(u"\r\n");
    if (br != Str::npos) ins.erase(br);
  } else {
    // Line breaks from other programs come as LF alone; the box keeps CR LF.
    Str out;
    for (size_t i = 0; i < ins.size(); ++i) {
      const char16_t ch = ins[i];
      if (ch == u'\r' || ch == u'\n') {
        out += u"\r\n";
        if (ch == u'\r' && i + 1 < ins.size() && ins[i + 1] == u'\n') ++i;
      } else {
        out += ch;
      }
    }
    ins = std::move(out);
  }
  if (maxlength_ > 0) {
    const int room = std::max(0, maxlength_ - (static_cast<int>(Text().size()) - sellength_));
    if (static_cast<int>(ins.size()) > room) {
      ins.erase(room);
      if (!ins.empty() && ins.back() == u'\r') ins.pop_back();  // never half a line break
    }
  }
  return ins;
}

bool TextBox::CanEdit(EditCommand c) const {
  const bool selection = sellength_ > 0;
  const int len = static_cast<int>(Text().size());
  switch (c) {
    case EditCommand::Undo: return !locked_ && undo_.has_value();
    case EditCommand::Cut: case EditCommand::Delete: return !locked_ && selection;
    case EditCommand::Copy: return selection;
    case EditCommand::Paste: return !locked_ && !ClipboardText().empty();
    case EditCommand::SelectAll: return len > 0 && sellength_ < len;
  }
  return false;
}

std::vector<EditMenuItem> TextBox::EditMenuItems() const {
  std::vector<EditMenuItem> items;
  if (!editmenu_ || !Enabled()) return items;
  for (const Command& m : kMenu) items.push_back({m.command, m.caption, CanEdit(m.command), m.separatorBefore});
  return items;
}

void TextBox::Edit(EditCommand c) {
  if (!CanEdit(c)) return;
  switch (c) {
    case EditCommand::Undo: {
      const UndoState back = *undo_;
      editTo(back.text, back.selStart, state());  // undoing again redoes
      typingRun_ = false;
      if (Text() == back.text && selstart_ == back.selStart) setSelLength(back.selLength);
      break;
    }
    case EditCommand::Cut:
    case EditCommand::Copy:
      if (Host* h = CurrentHost()) {
        h->ClipboardClear();
        h->ClipboardSetText(SelText());
      }
      if (c == EditCommand::Cut) replaceSelection(u"", false);
      break;
    case EditCommand::Paste: {
      const Str ins = fitted(ClipboardText());
      if (!ins.empty()) replaceSelection(ins, false);
      break;
    }
    case EditCommand::Delete: replaceSelection(u"", false); break;
    case EditCommand::SelectAll:
      setSelStart(0);
      setSelLength(static_cast<int>(Text().size()));
      break;
  }
}

}  // namespace platform::ui
