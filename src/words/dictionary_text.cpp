#include "words/dictionary_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <new>

#include "platform/richtext/codec.h"
#include "platform/system/files.h"
#include "words/dictionary_copy.h"

namespace words {
namespace {

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

Str Folded(StrView s) {
  Str out(s);
  for (char16_t& c : out) c = Fold(c);
  return out;
}

// A dictionary of a hundred thousand words is a few megabytes; a file many
// times that is no dictionary of the program's (a damaged or foreign file)
// and is not read at all: reading and decoding tens of megabytes would hold
// the first look-up, and the program's close, for seconds. It gives an
// empty dictionary, as a missing file does.
constexpr size_t kLargestDictionary = 32u << 20;

// Up to `room` bytes of an open file into `to`; 0 at its end or on an error.
size_t ReadSome(int fd, char* to, size_t room) {
  for (;;) {
    const ssize_t n = ::read(fd, to, room);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 ? static_cast<size_t>(n) : 0;
  }
}

// Closes a descriptor however its reading ends.
struct Closing {
  int fd;
  ~Closing() { ::close(fd); }
};

// The text of an open file. Its bytes are decoded as they are read, a
// piece at a time: never all held at once, they cost neither the memory of
// a copy of the file nor the faults of touching it page by page.
Str ReadText(int fd) {
  const Closing closing{fd};
  struct stat st {};
  const size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  if (size > kLargestDictionary) return {};
  return platform::richtext::ReadDocumentText([fd](char* to, size_t room) { return ReadSome(fd, to, room); }, size);
}

// The whole of an open file, which is closed here (nothing of one too
// large to be a dictionary).
std::string ReadAll(int fd) {
  const Closing closing{fd};
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(kLargestDictionary)) return {};
  std::string bytes;
  char buf[65536];
  while (const size_t n = ReadSome(fd, buf, sizeof buf)) bytes.append(buf, n);
  return bytes;
}

}  // namespace

std::string& DictionaryText::Folder() {
  static std::string folder;
  return folder;
}

void DictionaryText::KeepCopiesIn(std::string folder) { Folder() = std::move(folder); }

const std::string& DictionaryText::CopiesFolder() { return Folder(); }

DictionaryText::~DictionaryText() {
  // The worker reads only what it was given; it is waited for, never left
  // running past its owner.
  if (loading_.valid()) loading_.done.wait();
}

void DictionaryText::setDocument(std::string bytes) {
  if (loading_.valid()) loading_.done.wait();
  loading_ = {};
  kept_.reset();
  source_.reset();
  bytes_ = std::move(bytes);
  text_.reset();
  index_.reset();
}

DictionaryText::Loading DictionaryText::Load(int fd, std::optional<Source> source, bool useCopy) {
  Loading l;
  l.loaded = std::make_shared<Loaded>();
  auto decoded = std::make_shared<std::promise<void>>();
  l.decoded = decoded->get_future().share();
  std::string folder = source ? Folder() : std::string();
  l.done = std::async(std::launch::async, [fd, loaded = l.loaded, decoded, source = std::move(source),
                                           folder = std::move(folder), useCopy] {
    // The copy kept by an earlier run, when it passes its checks, stands for
    // the text and the index this reading would make. A file too large to
    // read has none: what a copy claims to hold is never more than its file.
    if (useCopy && source && !folder.empty() && static_cast<size_t>(source->file.st_size) <= kLargestDictionary) {
      try {
        loaded->kept = DictionaryCopy::Open(folder, source->path, source->file, LayoutMark());
      } catch (...) {
        // Decoded instead.
      }
    }
    if (loaded->kept) {
      ::close(fd);
      decoded->set_value();
      return;
    }
    try {
      loaded->text = ReadText(fd);
    } catch (...) {
      // Out of memory half way: an empty dictionary rather than a lost program.
    }
    decoded->set_value();
    try {
      loaded->index = IndexOf(loaded->text);
    } catch (...) {
      // The look-ups search the text itself.
    }
    // The next start reads what was made here instead of decoding again.
    if (source && loaded->index && !loaded->text.empty()) {
      try {
        DictionaryCopy::Keep(folder, source->path, source->file, LayoutMark(), loaded->text, *loaded->index);
      } catch (...) {
        // No copy this time.
      }
    }
  });
  return l;
}

// The work StartEarly began: the file it opened, known by where it lives and
// what it is, so that a file replaced since is never taken for it.
struct DictionaryText::Early {
  std::string path;
  struct stat file {};
  Loading loading;  // the file being read
};

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

int OpenRead(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::string Resolved(StrView path) {
  try {
    return platform::sys::ResolvePath(path);
  } catch (...) {
    return {};  // no such place: nothing to open
  }
}

}  // namespace

// One early start at a time, for the program's life; it is only ever
// touched on the thread that starts the program.
std::optional<DictionaryText::Early>& DictionaryText::EarlySlot() {
  static std::optional<DictionaryText::Early> early;
  return early;
}

void DictionaryText::StartEarly(StrView path) {
  EarlySlot().reset();
  const std::string resolved = Resolved(path);
  const int fd = resolved.empty() ? -1 : OpenRead(resolved);
  if (fd < 0) return;
  Early early;
  early.path = resolved;
  if (::fstat(fd, &early.file) != 0) {
    ::close(fd);
    return;
  }
  try {
    early.loading = Load(fd, Source{resolved, early.file});
  } catch (const std::system_error&) {
    ::close(fd);  // no thread to be had: openFile reads it then
    return;
  }
  EarlySlot() = std::move(early);
}

std::optional<DictionaryText::Early> DictionaryText::TakeEarly(const std::string& path, int fd) {
  std::optional<Early>& early = EarlySlot();
  if (!early) return std::nullopt;
  struct stat now {};
  std::optional<Early> taken;
  if (early->path == path && ::fstat(fd, &now) == 0 && SameFile(now, early->file)) taken = std::move(early);
  early.reset();  // taken, or of another file: either way it is done with
  return taken;
}

void DictionaryText::openFile(StrView path) {
  setDocument({});
  const std::string resolved = Resolved(path);
  const int fd = resolved.empty() ? -1 : OpenRead(resolved);
  if (fd < 0) {
    EarlySlot().reset();
    return;  // no such file: the dictionary is empty
  }
  if (auto early = TakeEarly(resolved, fd)) {
    ::close(fd);
    loading_ = std::move(early->loading);
    source_ = Source{early->path, early->file};
    return;
  }
  std::optional<Source> source;
  if (struct stat file {}; ::fstat(fd, &file) == 0) source = Source{resolved, file};
  source_ = source;
  try {
    loading_ = Load(fd, std::move(source));
  } catch (const std::system_error&) {
    bytes_ = ReadAll(fd);  // no thread to be had: read now, decode at the first look-up
  }
}

void DictionaryText::Settle() const {
  if (!loading_.valid()) return;
  loading_.done.get();
  if (loading_.loaded->kept) {
    kept_ = std::move(loading_.loaded->kept);
  } else {
    text_ = std::move(loading_.loaded->text);
    index_ = std::move(loading_.loaded->index);
  }
  loading_ = {};
}

KeptDictionary* DictionaryText::Kept() const {
  if (!kept_ && loading_.valid()) {
    // The worker gives the copy and ends.
    loading_.decoded.wait();
    if (loading_.loaded->kept) Settle();
  }
  return kept_.get();
}

void DictionaryText::Abandon() const {
  kept_.reset();
  const int fd = source_ ? OpenRead(source_->path) : -1;
  if (fd < 0) {
    text_ = Str();  // the file has gone too: an empty dictionary
    return;
  }
  std::optional<Source> source;
  if (struct stat file {}; ::fstat(fd, &file) == 0) source = Source{source_->path, file};
  try {
    // Decoded, and kept afresh; the broken copy is not opened again.
    loading_ = Load(fd, std::move(source), false);
  } catch (const std::system_error&) {
    bytes_ = ReadAll(fd);
  }
}

const Str* DictionaryText::EarlyText() const {
  if (!loading_.valid() || loading_.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    return nullptr;
  loading_.decoded.wait();
  return &loading_.loaded->text;
}

StrView DictionaryText::SearchText() const {
  if (KeptDictionary* kept = Kept()) {
    if (kept->ReadyAll()) return kept->text();
    Abandon();
  }
  if (const Str* early = EarlyText()) return *early;
  return text();
}

bool DictionaryText::empty() const {
  if (const KeptDictionary* kept = Kept()) return kept->text().empty();
  return SearchText().empty();
}

const Str& DictionaryText::text() const {
  if (KeptDictionary* kept = Kept()) {
    // Asked for as a string (to be changed or saved): from here on the
    // dictionary is the copy's text in memory, like one read from the file.
    if (kept->ReadyAll()) {
      text_ = Str(kept->text());
      index_ = Index(kept->index().begin(), kept->index().end());
      kept_.reset();
    } else {
      Abandon();
    }
  }
  Settle();
  if (!text_) {
    text_ = bytes_.empty() ? Str() : platform::richtext::DocumentToText(bytes_);
    std::string().swap(bytes_);  // the text is all that is kept
  }
  return *text_;
}

namespace {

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

}  // namespace

DictionaryText::Index DictionaryText::IndexOf(StrView t) {
  // The table has room for every "$" at most half full. The marks are
  // counted first, so that each entry goes straight into the table: a list
  // of the entries on the way was a megabyte of fresh memory on a dictionary
  // of a hundred thousand words, written while the window is being built.
  size_t marks = 0;
  for (size_t at = NextMark(t, 0); at != Str::npos; at = NextMark(t, at + 1)) ++marks;
  size_t size = 16;
  while (size < marks * 2) size *= 2;
  Index index(size, 0);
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
  return index;
}

namespace {

// The first entry of `word` through the table, as FindIn; `ready(from, to)`
// first makes units [from, to) of the text readable, and a text that
// cannot be read gives -1.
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

// The entry at `pos` in a kept copy, its text read a block at a time up to
// the next "$"; none when the copy cannot be read.
std::optional<DictEntryParts> EntryInKept(KeptDictionary& kept, std::int64_t pos) {
  const StrView t = kept.text();
  if (pos < 1 || pos > static_cast<std::int64_t>(t.size())) return DictEntryParts{};
  const size_t open = static_cast<size_t>(pos - 1);
  size_t end = open + 1;
  for (;;) {
    const size_t stop = std::min(t.size(), end + DictionaryCopy::kBlockUnits);
    if (!kept.Ready(open, stop)) return std::nullopt;
    const size_t mark = t.substr(0, stop).find(u'$', end);
    if (mark != StrView::npos || stop == t.size()) {
      end = mark != StrView::npos ? mark : stop;
      break;
    }
    end = stop;
  }
  return PartsAt(t.substr(0, end), pos);
}

}  // namespace

std::int64_t DictionaryText::FindIn(StrView t, IndexView index, StrView word) {
  return Probe(t, index, word, [](size_t, size_t) { return true; });
}

std::int64_t DictionaryText::ScanIn(StrView t, StrView word) {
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

std::int64_t DictionaryText::Find(StrView word) const {
  // A word that itself holds "$" or "[" may match across the text's marks;
  // only the plain search answers it as the search pattern reads.
  if (word.find_first_of(u"$[") != StrView::npos) return ScanIn(SearchText(), word);
  if (KeptDictionary* kept = Kept()) {
    const std::int64_t at = Probe(kept->text(), kept->index(), word, [kept](size_t from, size_t to) {
      return kept->Ready(from, to);
    });
    if (at >= 0) return at;
    Abandon();
  }
  if (const Str* early = EarlyText()) return ScanIn(*early, word);
  Settle();
  if (!index_) {
    try {
      index_ = IndexOf(text());
    } catch (const std::bad_alloc&) {
      return ScanIn(text(), word);  // no memory for an index: the text itself is searched
    }
  }
  return FindIn(text(), *index_, word);
}

DictEntryParts DictionaryText::EntryAt(std::int64_t pos) const {
  if (KeptDictionary* kept = Kept()) {
    if (const std::optional<DictEntryParts> e = EntryInKept(*kept, pos)) return *e;
    Abandon();
  }
  return PartsAt(SearchText(), pos);
}

namespace {

// FNV-1a of some bytes, going on from `h`.
std::uint64_t Mixed(std::uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t k = 0; k < n; ++k) h = (h ^ p[k]) * 1099511628211ULL;
  return h;
}

// Head words the index must tell apart and fold together: letter case,
// prefixes of one another, letters beyond ASCII, enough of them to collide.
constexpr char16_t kIndexSample[] =
    u"$Book[bʊk]n. 书$book[x]第二$boo[x]嘘$BOX[b]盒$box[x]匣$cat[k]猫$Café[k]咖啡$two[t]二⑤两$a[x]$Zz[z]$"
    u"w1[x]$w2[x]$w3[x]$w4[x]$w5[x]$w6[x]$w7[x]$w8[x]$w9[x]$w10[x]$student[s]学生$";

// A dictionary file in small: code page 936 bytes both escaped and raw,
// escaped units, paragraphs, tabs, groups and the font table.
constexpr char kDecodingSample[] =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
    "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 $Book[b\\u650?k]n. \\'ca\\'e9\\par\r\n"
    "$two[tu\\u720?]\\'b6\\'fe\\u9316?\\tab\xc1\xbd{\\i $}\\\\\\{\\}\r\n\\par }";

}  // namespace

std::uint64_t DictionaryText::LayoutMark() {
  // What a copy holds is what this build's decoding and indexing make of a
  // file; a build that decodes or indexes differently makes other samples,
  // and so another mark, without anyone having to remember to change it.
  static const std::uint64_t mark = [] {
    constexpr std::uint32_t kByteOrder = 0x01020304;
    std::uint64_t h = Mixed(1469598103934665603ULL, &kByteOrder, sizeof kByteOrder);
    const StrView sample(kIndexSample);
    const Index index = IndexOf(sample);
    h = Mixed(h, index.data(), index.size() * sizeof index[0]);
    const std::string_view document(kDecodingSample);
    size_t at = 0;
    const Str decoded = platform::richtext::ReadDocumentText(
        [&](char* to, size_t room) {
          const size_t n = std::min(room, document.size() - at);
          std::memcpy(to, document.data() + at, n);
          at += n;
          return n;
        },
        document.size());
    return Mixed(h, decoded.data(), decoded.size() * sizeof decoded[0]);
  }();
  return mark;
}

int DictionaryText::ReplaceMeaning(StrView head, StrView phonetic, StrView oldMeaning, StrView newMeaning) {
  const Str& t = text();
  const Str shown = Str(head) + u"[" + Str(phonetic) + u"]" + Str(oldMeaning);
  const Str changed = Str(head) + u"[" + Str(phonetic) + u"]" + Str(newMeaning);
  // Entry by entry, so that two equal neighbours, which share the "$"
  // between them, both change.
  Str out;
  int count = 0;
  size_t copied = 0;
  size_t open = t.find(u'$');
  while (open != Str::npos) {
    size_t end = t.find(u'$', open + 1);
    const size_t stop = end == Str::npos ? t.size() : end;
    if (stop - open - 1 == shown.size() && StrView(t).substr(open + 1, shown.size()) == shown) {
      if (count == 0) out.reserve(t.size() + 64);
      out.append(t, copied, open + 1 - copied);
      out += changed;
      copied = stop;
      ++count;
    }
    open = end;
  }
  if (count == 0) return 0;
  out.append(t, copied, Str::npos);
  text_ = std::move(out);
  index_.reset();  // positions moved
  return count;
}

}  // namespace words
