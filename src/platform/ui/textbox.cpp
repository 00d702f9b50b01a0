#include "platform/ui/textbox.h"

#include <algorithm>
#include <iterator>

#include "platform/error.h"
#include "platform/host.h"

namespace platform::ui {

namespace {
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

std::unique_ptr<Control> TextBox::makeClone() const {
  auto c = std::make_unique<TextBox>(Name());
  c->copyFrom(*this);
  c->copyTextBox(*this);
  return c;
}

void TextBox::setSelStart(int v) {
  if (v < 0) Raise(ErrorCode::InvalidPropertyValue, "SelStart");
  v = std::min(v, static_cast<int>(Text().size()));
  if (v == selstart_ && sellength_ == 0) return;
  selstart_ = v;
  sellength_ = 0;  // moving the caret ends the selection: SelLength counts from the new SelStart
  changed(Prop::Selection);
}

void TextBox::setSelLength(int v) {
  if (v < 0) Raise(ErrorCode::InvalidPropertyValue, "SelLength");
  v = std::min(v, static_cast<int>(Text().size()) - selstart_);
  if (v == sellength_) return;
  sellength_ = v;
  changed(Prop::Selection);
}

Str TextBox::SelText() const { return Text().substr(selstart_, sellength_); }

namespace {
// Edits keep the caret where the edit put it; a text set by code puts it at 0.
thread_local int g_editCaret = -1;
}

void TextBox::setSelText(const Str& v) {
  Str t = Text();
  t.replace(selstart_, sellength_, v);
  setTextWithCaret(t, selstart_ + static_cast<int>(v.size()));
}

void TextBox::setTextWithCaret(const Str& t, int caret) {
  const int saved = g_editCaret;
  // An edit that leaves the text as it was raises no Change: only then is the
  // caret put here. After a Change the caret is where the change put it, and
  // a Change handler may have moved it or selected text since.
  const bool unchanged = Text() == t;
  g_editCaret = caret;
  setText(t);
  g_editCaret = saved;
  if (unchanged && (selstart_ != caret || sellength_ != 0)) {
    selstart_ = std::min(caret, static_cast<int>(Text().size()));
    sellength_ = 0;
    changed(Prop::Selection);
  }
}

void TextBox::textChanged() {
  if (g_editCaret >= 0) {
    selstart_ = Clamp(g_editCaret, 0, static_cast<int>(Text().size()));
    g_editCaret = -1;  // only the outermost change is the edit's own
  } else {
    selstart_ = 0;
  }
  sellength_ = 0;
  // The learner's own edit can be undone; a change made by code (also one
  // that a Change handler makes in answer to the edit) forgets the undo.
  if (pendingUndo_) {
    undo_ = std::move(pendingUndo_);
    pendingUndo_.reset();
  } else {
    undo_.reset();
    typingRun_ = false;
  }
  changed(Prop::Selection);
  RaiseChange();  // also for changes made by code, and re-entrantly
}

int TextBox::CharFromPos(double x, double y) const {
  Host* h = CurrentHost();
  if (!h) return 0;
  return h->CharFromPos(*this, x, y);
}

double TextBox::RowsLeading(int rows) const {
  Host* h = CurrentHost();
  if (!h) return 0;
  return std::max(0.0, h->BoxRowsHeight(font(), rows) - rows * h->MeasureText(font(), u"X", 0).height);
}

void TextBox::TypeChar(int ascii) {
  if (locked_ || ascii == 0) return;
  if (ascii == key::Back) {
    if (sellength_ > 0) {
      replaceSelection(u"", false);
    } else if (selstart_ > 0) {
      eraseChar(selstart_ - 1);
    }
    return;
  }
  if (ascii < 32 && !(multiline_ && ascii == key::Return)) return;
  const Str ins = ascii == key::Return ? Str(u"\r\n") : Str(1, static_cast<char16_t>(ascii));
  if (maxlength_ > 0 && static_cast<int>(Text().size()) - sellength_ + static_cast<int>(ins.size()) > maxlength_) return;
  replaceSelection(ins, true);
}

void TextBox::TypeText(const Str& text) {
  if (locked_) return;
  const Str ins = fitted(text);
  if (ins.empty() && sellength_ == 0) return;
  replaceSelection(ins, true);
}

void TextBox::EditKey(int code, int shift) {
  const int len = static_cast<int>(Text().size());
  const bool extend = (shift & kShiftMask) != 0;
  auto moveTo = [&](int pos) {
    pos = Clamp(pos, 0, len);
    if (extend) {
      const int anchor = selstart_;
      setSelStart(std::min(anchor, pos));
      setSelLength(std::abs(pos - anchor));
    } else {
      setSelStart(pos);
    }
  };
  switch (code) {
    case key::Delete:
      if (locked_) return;
      if (sellength_ > 0) {
        replaceSelection(u"", false);
      } else if (selstart_ < len) {
        eraseChar(selstart_);
      }
      break;
    case key::Left: moveTo(sellength_ > 0 && !extend ? selstart_ : selstart_ - 1); break;
    case key::Right: moveTo(sellength_ > 0 && !extend ? selstart_ + sellength_ : selstart_ + 1); break;
    case key::Home: moveTo(0); break;
    case key::End: moveTo(len); break;
    default: break;
  }
}

// ---- RichTextBox ----

std::unique_ptr<Control> RichTextBox::makeClone() const {
  auto c = std::make_unique<RichTextBox>(Name());
  c->copyFrom(*this);
  c->copyTextBox(*this);
  c->runs_ = runs_;
  c->formatsDue_ = formatsDue_;
  c->fill_ = fill_;
  c->default_ = default_;
  return c;
}

void RichTextBox::textChanged() {
  runs_ = {};
  fill_ = default_;
  formatsDue_ = true;
  changed(Prop::Format);
  TextBox::textChanged();
}

const std::vector<FormatRun>& RichTextBox::FormatRuns() const {
  settleFormats();
  return runs_;
}

const CharFormat& RichTextBox::FormatAt(size_t i) const {
  settleFormats();
  auto run = std::upper_bound(runs_.begin(), runs_.end(), i, [](size_t at, const FormatRun& r) { return at < r.end; });
  return run == runs_.end() ? default_ : run->format;
}

void RichTextBox::settleFormats() const {
  if (!formatsDue_) return;
  runs_.clear();
  if (!Text().empty()) runs_.push_back({Text().size(), fill_});
  formatsDue_ = false;
}

template <class F>
void RichTextBox::formatSelection(F f) {
  settleFormats();
  const size_t size = Text().size();
  const size_t from = std::min<size_t>(static_cast<size_t>(std::max(0, SelStart())), size);
  const size_t to = std::min<size_t>(from + static_cast<size_t>(std::max(0, SelLength())), size);
  if (from >= to) return;
  // The selection's ends become ends of runs; the runs between them take
  // the change; runs left alike join again.
  auto splitAt = [this](size_t at) {
    auto run = std::upper_bound(runs_.begin(), runs_.end(), at, [](size_t p, const FormatRun& r) { return p < r.end; });
    if (run == runs_.end() || at == 0 || (run != runs_.begin() && std::prev(run)->end == at)) return;
    runs_.insert(run, FormatRun{at, run->format});
  };
  splitAt(from);
  splitAt(to);
  size_t start = 0;
  for (FormatRun& r : runs_) {
    if (start >= from && r.end <= to) f(r.format);
    start = r.end;
  }
  std::vector<FormatRun> joined;
  for (FormatRun& r : runs_) {
    if (!joined.empty() && joined.back().format == r.format) joined.back().end = r.end;
    else joined.push_back(std::move(r));
  }
  runs_ = std::move(joined);
}

bool RichTextBox::SelUnderline() const {
  const size_t size = Text().size();
  const int start = SelStart();
  if (SelLength() > 0 && start >= 0 && static_cast<size_t>(start) < size) return FormatAt(start).underline;
  if (start > 0 && static_cast<size_t>(start) <= size) return FormatAt(start - 1).underline;
  return default_.underline;
}

void RichTextBox::setSelColor(Color c) {
  if (SelLength() == 0) { default_.color = c; return; }
  formatSelection([&](CharFormat& f) { f.color = c; });
  changed(Prop::Format);
}

void RichTextBox::setSelUnderline(bool v) {
  if (SelLength() == 0) { default_.underline = v; return; }
  formatSelection([&](CharFormat& f) { f.underline = v; });
  changed(Prop::Format);
}

void RichTextBox::setSelFontName(const Str& name) {
  if (SelLength() == 0) { default_.fontName = name; return; }
  formatSelection([&](CharFormat& f) { f.fontName = name; });
  changed(Prop::Format);
}

void RichTextBox::setSelBold(bool v) {
  if (SelLength() == 0) { default_.bold = v; return; }
  formatSelection([&](CharFormat& f) { f.bold = v; });
  changed(Prop::Format);
}

}  // namespace platform::ui
