#include "words/dictionary_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/richtext/codec.h"
#include "platform/system/files.h"

namespace words {
namespace {

char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

Str Folded(StrView s) {
  Str out(s);
  for (char16_t& c : out) c = Fold(c);
  return out;
}

// The whole of an open file; whatever cannot be read ends it. The
// descriptor is closed here.
std::string ReadAll(int fd) {
  std::string bytes;
  if (off_t size = ::lseek(fd, 0, SEEK_END); size > 0) bytes.reserve(static_cast<size_t>(size));
  ::lseek(fd, 0, SEEK_SET);
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

DictionaryText::~DictionaryText() {
  // The worker reads only what it was given; it is waited for, never left
  // running past its owner.
  if (loading_.valid()) loading_.wait();
}

void DictionaryText::setDocument(std::string bytes) {
  if (loading_.valid()) loading_.wait();
  loading_ = {};
  bytes_ = std::move(bytes);
  text_.reset();
  index_.reset();
}

void DictionaryText::openFile(StrView path) {
  setDocument({});
  int fd = -1;
  try {
    fd = ::open(platform::sys::ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  } catch (...) {
    fd = -1;  // no such file: the dictionary is empty
  }
  if (fd < 0) return;
  try {
    loading_ = std::async(std::launch::async, [fd] {
    Loaded out;
    try {
      const std::string bytes = ReadAll(fd);
      if (!bytes.empty()) out.text = platform::richtext::DocumentToText(bytes);
      out.index = IndexOf(out.text);
    } catch (...) {
      out = {};  // out of memory half way: an empty dictionary rather than a lost program
    }
    return out;
    });
  } catch (const std::system_error&) {
    bytes_ = ReadAll(fd);  // no thread to be had: read now, decode at the first look-up
  }
}

void DictionaryText::Settle() const {
  if (!loading_.valid()) return;
  Loaded loaded = loading_.get();
  text_ = std::move(loaded.text);
  index_ = std::move(loaded.index);
}

const Str& DictionaryText::text() const {
  Settle();
  if (!text_) {
    text_ = bytes_.empty() ? Str() : platform::richtext::DocumentToText(bytes_);
    std::string().swap(bytes_);  // the text is all that is kept
  }
  return *text_;
}

DictionaryText::Index DictionaryText::IndexOf(const Str& t) {
  Index index;
  index.reserve(t.size() / 24);
  size_t open = t.find(u'$');
  while (open != Str::npos) {
    const size_t stop = t.find_first_of(u"$[", open + 1);
    if (stop == Str::npos) break;
    if (t[stop] == u'[') {
      index.try_emplace(Folded(StrView(t).substr(open + 1, stop - open - 1)), static_cast<std::uint32_t>(open));
      open = t.find(u'$', stop + 1);
    } else {
      open = stop;  // an entry without "[" is never found
    }
  }
  return index;
}

std::int64_t DictionaryText::Scan(StrView word) const {
  const Str& t = text();
  const size_t n = word.size() + 2;
  if (t.size() < n) return 0;
  for (size_t i = 0; i + n <= t.size(); ++i) {
    if (t[i] != u'$' || t[i + n - 1] != u'[') continue;
    size_t k = 0;
    while (k < word.size() && Fold(t[i + 1 + k]) == Fold(word[k])) ++k;
    if (k == word.size()) return static_cast<std::int64_t>(i) + 1;
  }
  return 0;
}

std::int64_t DictionaryText::Find(StrView word) const {
  // A word that itself holds "$" or "[" may match across the text's marks;
  // only the plain search answers it as the search pattern reads.
  if (word.find_first_of(u"$[") != StrView::npos) return Scan(word);
  Settle();
  if (!index_) index_ = IndexOf(text());
  const auto it = index_->find(Folded(word));
  return it == index_->end() ? 0 : static_cast<std::int64_t>(it->second) + 1;
}

DictEntryParts DictionaryText::EntryAt(std::int64_t pos) const {
  const Str& t = text();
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
