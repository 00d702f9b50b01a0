#include "words/dictionary_source.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "words/dictionary_copy.h"

namespace words {
namespace {

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

Str Folded(StrView s) {
  Str out(s);
  for (char16_t& c : out) c = Fold(c);
  return out;
}

// The folded head word that starts at `from` and runs `n` units.
std::uint64_t HashOf(const char16_t* from, size_t n) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (size_t k = 0; k < n; ++k) h = (h ^ Fold(from[k])) * 1099511628211ULL;
  return h;
}

// True when the entry whose "$" is at `open` has the head word `folded`
// (folded) exactly: the letters, then its "[".
bool HeadIs(StrView t, size_t open, StrView folded) {
  const size_t from = open + 1;
  if (from + folded.size() >= t.size() || t[open] != u'$' || t[from + folded.size()] != u'[') return false;
  for (size_t k = 0; k < folded.size(); ++k)
    if (Fold(t[from + k]) != folded[k]) return false;
  return true;
}

// True when the entries at `a` and `b` have the same head word of `n` units,
// letter case ignored (the one at `a` is known to have that length).
bool SameHead(StrView t, size_t a, size_t b, size_t n) {
  if (b + 1 + n >= t.size() || t[b + 1 + n] != u'[') return false;
  for (size_t k = 1; k <= n; ++k)
    if (Fold(t[a + k]) != Fold(t[b + k])) return false;
  return true;
}

// Where the next "$" stands at or after `from`, or npos. The text is
// megabytes long and the marks are far apart; the C library's byte search
// covers many bytes a step, where a loop over the units covers one. A byte
// 0x24 that is part of another unit is stepped over.
size_t NextMark(StrView t, size_t from) {
  const auto* base = reinterpret_cast<const unsigned char*>(t.data());
  const unsigned char* end = base + t.size() * sizeof(char16_t);
  const unsigned char* p = base + from * sizeof(char16_t);
  while (p < end) {
    const void* hit = std::memchr(p, 0x24, static_cast<size_t>(end - p));
    if (hit == nullptr) return StrView::npos;
    const size_t unit = static_cast<size_t>(static_cast<const unsigned char*>(hit) - base) / sizeof(char16_t);
    if (t[unit] == u'$') return unit;
    p = base + (unit + 1) * sizeof(char16_t);
  }
  return StrView::npos;
}

// The first entry of `word` through the table; `ready(from, to)` first
// makes units [from, to) of the text readable, and a text that cannot be
// read gives -1.
template <typename Ready>
std::int64_t Probe(StrView t, std::span<const std::uint32_t> index, StrView word, Ready ready) {
  if (index.empty()) return 0;
  const Str folded = Folded(word);
  const size_t mask = index.size() - 1;
  // However the table came to be, a probe visits each slot at most once.
  size_t slot = HashOf(folded.data(), folded.size()) & mask;
  for (size_t probes = 0; probes < index.size() && index[slot] != 0; ++probes, slot = (slot + 1) & mask) {
    const size_t open = index[slot] - 1;
    if (!ready(open, open + folded.size() + 2)) return -1;  // the "$", the word, its "["
    if (HeadIs(t, open, folded)) return index[slot];
  }
  return 0;
}

// The plain search, for words the index cannot answer and for a text that
// has no index.
std::int64_t ScanIn(StrView t, StrView word) {
  const size_t n = word.size();
  for (size_t open = NextMark(t, 0); open != Str::npos; open = NextMark(t, open + 1)) {
    if (open + n + 1 >= t.size()) break;  // no room left for the word and its "["
    if (t[open + n + 1] != u'[') continue;
    size_t k = 0;
    while (k < n && Fold(t[open + 1 + k]) == Fold(word[k])) ++k;
    if (k == n) return static_cast<std::int64_t>(open) + 1;
  }
  return 0;
}

// The entry at `pos` in `t`, which runs up to the next "$" or to its end.
DictEntryParts PartsAt(StrView t, std::int64_t pos) {
  DictEntryParts e;
  if (pos < 1 || pos > static_cast<std::int64_t>(t.size())) return e;
  const size_t open = static_cast<size_t>(pos - 1);
  size_t end = t.find(u'$', open + 1);
  if (end == Str::npos) end = t.size();
  e.pos = pos;
  e.end = static_cast<std::int64_t>(end) + 1;
  e.entry = t.substr(open, end - open);
  const StrView body = StrView(e.entry).substr(1);
  const size_t bracket = body.find(u'[');
  if (bracket == StrView::npos) {
    e.head = Str(body);
    return e;
  }
  e.head = Str(body.substr(0, bracket));
  const size_t close = body.find(u']', bracket + 1);
  if (close == StrView::npos) {
    e.phonetic = Str(body.substr(bracket + 1));
    return e;
  }
  e.phonetic = Str(body.substr(bracket + 1, close - bracket - 1));
  e.meaning = Str(body.substr(close + 1));
  return e;
}

const Str kNoText;

}  // namespace

DictionarySource::DictionarySource() = default;
DictionarySource::DictionarySource(DictionarySource&&) noexcept = default;
DictionarySource& DictionarySource::operator=(DictionarySource&&) noexcept = default;
DictionarySource::~DictionarySource() = default;

DictionarySource::DictionarySource(std::shared_ptr<const Str> text, std::shared_ptr<const Index> index)
    : text_(std::move(text)), index_(std::move(index)) {}

DictionarySource::DictionarySource(std::unique_ptr<KeptDictionary> kept) : kept_(std::move(kept)) {}

DictionarySource DictionarySource::Decoded(Str text) {
  auto shared = std::make_shared<const Str>(std::move(text));
  std::shared_ptr<const Index> index = IndexOf(*shared);
  return DictionarySource(std::move(shared), std::move(index));
}

std::shared_ptr<const DictionarySource::Index> DictionarySource::IndexOf(StrView t) {
  try {
    // The table has room for every "$" at most half full. The marks are
    // counted first, so that each entry goes straight into the table: a
    // list of the entries on the way was a megabyte of fresh memory on a
    // dictionary of a hundred thousand words, written while the window is
    // being built.
    size_t marks = 0;
    for (size_t at = NextMark(t, 0); at != Str::npos; at = NextMark(t, at + 1)) ++marks;
    size_t size = 16;
    while (size < marks * 2) size *= 2;
    auto made = std::make_shared<Index>(size, 0);
    Index& index = *made;
    const size_t mask = size - 1;
    // The entries with a "["; an entry without one is never found.
    size_t open = NextMark(t, 0);
    while (open != Str::npos) {
      const size_t stop = t.find_first_of(u"$[", open + 1);
      if (stop == Str::npos) break;
      if (t[stop] != u'[') {
        open = stop;
        continue;
      }
      const size_t n = stop - open - 1;
      for (size_t slot = HashOf(t.data() + open + 1, n) & mask;; slot = (slot + 1) & mask) {
        if (index[slot] == 0) {
          index[slot] = static_cast<std::uint32_t>(open + 1);
          break;
        }
        if (SameHead(t, open, index[slot] - 1, n)) break;  // the first entry of a head word stays
      }
      open = NextMark(t, stop + 1);
    }
    return made;
  } catch (const std::bad_alloc&) {
    return nullptr;  // the look-ups search the text itself
  }
}

StrView DictionarySource::Text() const {
  if (kept_) return kept_->text();
  return text_ ? StrView(*text_) : StrView();
}

std::span<const std::uint32_t> DictionarySource::Slots() const {
  if (kept_) return kept_->index();
  return index_ ? std::span<const std::uint32_t>(*index_) : std::span<const std::uint32_t>();
}

bool DictionarySource::Ready(std::size_t from, std::size_t to) { return !kept_ || kept_->Ready(from, to); }

bool DictionarySource::empty() const { return Text().empty(); }

const Str& DictionarySource::text() const { return text_ ? *text_ : kNoText; }

std::optional<std::int64_t> DictionarySource::Find(StrView word) {
  const StrView t = Text();
  // A word that itself holds "$" or "[" may match across the text's marks;
  // only the plain search answers it as the search pattern reads. It also
  // answers a text that has no index.
  if (word.find_first_of(u"$[") != StrView::npos || Slots().empty()) {
    if (!Ready(0, t.size())) return std::nullopt;
    return ScanIn(t, word);
  }
  const std::int64_t at = Probe(t, Slots(), word, [this](size_t from, size_t to) { return Ready(from, to); });
  if (at < 0) return std::nullopt;
  return at;
}

std::optional<DictEntryParts> DictionarySource::EntryAt(std::int64_t pos) {
  const StrView t = Text();
  if (pos < 1 || pos > static_cast<std::int64_t>(t.size())) return DictEntryParts{};
  // Up to the next "$", read a block at a time: of a kept copy, only the
  // blocks the entry lies in are read.
  const size_t open = static_cast<size_t>(pos - 1);
  size_t end = open + 1;
  for (;;) {
    const size_t stop = std::min(t.size(), end + DictionaryCopy::kBlockUnits);
    if (!Ready(open, stop)) return std::nullopt;
    const size_t mark = t.substr(0, stop).find(u'$', end);
    if (mark != StrView::npos || stop == t.size()) {
      end = mark != StrView::npos ? mark : stop;
      break;
    }
    end = stop;
  }
  return PartsAt(t.substr(0, end), pos);
}

std::optional<DictionarySource> DictionarySource::InMemory() {
  if (!kept_) return std::nullopt;
  if (!kept_->ReadyAll()) return std::nullopt;
  try {
    const std::span<const std::uint32_t> slots = kept_->index();
    return DictionarySource(std::make_shared<const Str>(kept_->text()),
                            std::make_shared<const Index>(slots.begin(), slots.end()));
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // no room for it in memory: the file is decoded instead
  }
}

}  // namespace words
