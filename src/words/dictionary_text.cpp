#include "words/dictionary_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/error.h"
#include "platform/richtext/codec.h"
#include "platform/system/files.h"
#include "words/dictionary_copy.h"

namespace words {
namespace {

constexpr size_t kLargestDictionary = DictionaryText::kLargestFile;

// Up to `room` bytes of an open file at `offset` into `to`; 0 at its end,
// -1 on an error. The file is read by offset, never through the
// descriptor's own position, so that it reads the same however often it is
// read.
ssize_t ReadSome(int fd, char* to, size_t room, off_t offset) {
  for (;;) {
    const ssize_t n = ::pread(fd, to, room, offset);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

size_t SizeOf(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
}

// A dictionary's text opens with the "$" of its first entry, blanks aside.
// One not read whole (`cut`: a document cut short, a read that failed, a
// file that changed size on the way), or one that does not open so (random
// bytes, a file of another kind), is damaged: only the entries it holds
// whole are kept, from its first "$" to its last, so that an entry cut off
// at its end is no entry, rather than a meaning shown cut short as if it
// were all there. True when the text is whole, and kept as it is (its last
// entry may still lack its closing "$": it reads as it is).
bool KeepWholeEntries(Str& text, bool cut) {
  const size_t first = text.find_first_not_of(u" \t\r\n");
  if (!cut && (first == Str::npos || text[first] == u'$')) return true;
  const size_t open = text.find(u'$');
  text = open == Str::npos ? Str() : text.substr(open, text.rfind(u'$') - open + 1);
  return false;
}

// The text of an open file. Its bytes are decoded as they are read, a
// piece at a time: never all held at once, they cost neither the memory of
// a copy of the file nor the faults of touching it page by page. A file not
// read whole (a read that failed, a file that shrank or grew meanwhile, a
// document cut short) is `damaged`, and only its whole entries are kept.
Str ReadText(int fd, bool& damaged) {
  const size_t size = SizeOf(fd);
  off_t at = 0;
  bool failed = false;
  Str text = platform::richtext::ReadDocumentText(
      [fd, &at, &failed](char* to, size_t room) -> size_t {
        // One that grows on past any dictionary's size as it is read is
        // read no further.
        if (static_cast<size_t>(at) > kLargestDictionary) failed = true;
        const ssize_t n = failed ? -1 : ReadSome(fd, to, room, at);
        if (n < 0) {
          failed = true;
          return 0;
        }
        at += static_cast<off_t>(n);
        return static_cast<size_t>(n);
      },
      size);
  // A rich-text document ends with its closing brace: its first bytes and
  // its last ones tell one that was cut.
  char start[8] = {}, end[64] = {};
  const size_t endFrom = static_cast<size_t>(at) > sizeof end ? static_cast<size_t>(at) - sizeof end : 0;
  const ssize_t startRead = ReadSome(fd, start, sizeof start, 0);
  const ssize_t endRead = ReadSome(fd, end, static_cast<size_t>(at) - endFrom, static_cast<off_t>(endFrom));
  const bool cut = failed || static_cast<size_t>(at) != size || startRead < 0 || endRead < 0 ||
                   platform::richtext::DocumentCutShort(std::string_view(start, startRead > 0 ? startRead : 0),
                                                        std::string_view(end, endRead > 0 ? endRead : 0));
  damaged = !KeepWholeEntries(text, cut);
  return text;
}

// The whole of an open file (nothing of one too large to be a dictionary).
std::string ReadAll(int fd) {
  if (SizeOf(fd) > kLargestDictionary) return {};
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ReadSome(fd, buf, sizeof buf, static_cast<off_t>(bytes.size()));
    if (n <= 0 || bytes.size() > kLargestDictionary) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  return bytes;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// What a reading gives, taken once; nothing when it failed on its way (out
// of memory): an empty dictionary rather than a lost program.
template <typename T>
T Taken(std::future<T>& f) {
  try {
    return f.get();
  } catch (...) {
    return T();
  }
}

std::string Resolved(StrView path) {
  try {
    return platform::sys::ResolvePath(path);
  } catch (...) {
    return {};  // no such place: nothing to open
  }
}

}  // namespace

// The dictionary file as it was opened. It is read through this descriptor,
// so what is read is the file of that moment even if another takes its name
// afterwards; and while its kept copy stands for it, it stays open, so that
// a copy that breaks gives way to the very file it was made of.
struct DictionaryText::OpenedFile {
  int fd = -1;
  std::string path;  // resolved
  struct stat identity {};

  OpenedFile() = default;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  ~OpenedFile() {
    if (fd >= 0) ::close(fd);
  }

  // Null when there is no plain file at `path` (a program path) to read;
  // `why` then says why, when something stands at its name (0: nothing).
  static std::shared_ptr<const OpenedFile> Open(StrView path, int& why) {
    why = 0;
    auto file = std::make_shared<OpenedFile>();
    file->path = Resolved(path);
    if (file->path.empty()) return nullptr;
    // Never held up by what is not a plain file (a pipe left at its name).
    try {
      file->fd = platform::sys::native::OpenToRead(file->path);
    } catch (const platform::RuntimeError& e) {
      const bool nothing =
          e.code() == platform::ErrorCode::FileNotFound && e.systemError() != platform::sys::kLinkLeadsNowhere;
      why = nothing ? 0 : e.systemError() != 0 ? e.systemError() : EIO;
      return nullptr;
    }
    if (::fstat(file->fd, &file->identity) != 0) {
      why = errno;
      return nullptr;
    }
    // Many times any dictionary's size: none of the program's (a damaged
    // or foreign file), not read at all.
    if (static_cast<size_t>(file->identity.st_size) > kLargestDictionary) {
      why = EFBIG;
      return nullptr;
    }
    return file;
  }
};

// The work StartEarly began, with the file it opened, known by where it
// lives and what it is, so that a file replaced since is never taken for it.
struct DictionaryText::Early {
  std::shared_ptr<const OpenedFile> file;
  Load load;
};

std::string& DictionaryText::Folder() {
  static std::string folder;
  return folder;
}

void DictionaryText::KeepCopiesIn(std::string folder) { Folder() = std::move(folder); }

const std::string& DictionaryText::CopiesFolder() { return Folder(); }

DictionaryText::~DictionaryText() = default;

DictionaryText::Load DictionaryText::Given(std::string bytes) {
  Load l;
  l.read = std::async(std::launch::deferred, [bytes = std::move(bytes)] {
    Str text = bytes.empty() ? Str() : platform::richtext::DocumentToText(bytes);
    const bool damaged = !KeepWholeEntries(text, platform::richtext::DocumentCutShort(bytes));
    return Read{DictionarySource::Decoded(std::move(text)), nullptr, damaged};
  });
  return l;
}

DictionaryText::Load DictionaryText::Start(std::shared_ptr<const OpenedFile> file, bool useCopy) {
  auto decoded = std::make_shared<std::promise<Decoded>>();
  auto made = std::make_shared<std::promise<Read>>();
  Load l;
  l.decoded = decoded->get_future();
  l.read = made->get_future();
  try {
    // What the worker holds it lets go of when it ends: the file stays open
    // after that only with the kept copy that stands for it.
    l.worker = std::jthread([reading = file, decoded, made, folder = Folder(), useCopy] {
      const struct stat& identity = reading->identity;
      // The copy kept by an earlier run, when it passes its checks, stands
      // for the text and the index this reading would make. Only a file
      // read whole has one.
      if (useCopy && !folder.empty()) {
        std::unique_ptr<KeptDictionary> kept;
        try {
          kept = DictionaryCopy::Open(folder, reading->path, identity, LayoutMark());
        } catch (...) {
          // Decoded instead.
        }
        if (kept) {
          made->set_value(Read{DictionarySource(std::move(kept)), reading, false});
          decoded->set_value({});
          return;
        }
      }
      std::shared_ptr<const Str> text;
      bool damaged = false;
      try {
        text = std::make_shared<const Str>(ReadText(reading->fd, damaged));
      } catch (...) {
        // Out of memory half way: an empty dictionary rather than a lost program.
        made->set_value(Read{});
        decoded->set_value({});
        return;
      }
      decoded->set_value({text, damaged});
      std::shared_ptr<const DictionarySource::Index> index = DictionarySource::IndexOf(*text);
      made->set_value(Read{DictionarySource(text, index), nullptr, damaged});
      // The next start reads what was made here instead of decoding again;
      // the look-ups need not wait for it. A file that was not read whole
      // gets no copy: a copy stands for the whole file it names.
      if (index && !text->empty() && !damaged) {
        try {
          DictionaryCopy::Keep(folder, reading->path, identity, LayoutMark(), *text, *index);
        } catch (...) {
          // No copy this time.
        }
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: the file is read now and decoded when a look-up
    // first asks; no copy is used or kept.
    return Given(ReadAll(file->fd));
  }
  return l;
}

// One early start at a time, for the program's life; it is only ever
// touched on the thread that starts the program.
std::optional<DictionaryText::Early>& DictionaryText::EarlySlot() {
  static std::optional<DictionaryText::Early> early;
  return early;
}

void DictionaryText::StartEarly(StrView path) {
  EarlySlot().reset();
  int why = 0;
  std::shared_ptr<const OpenedFile> file = OpenedFile::Open(path, why);
  if (!file) return;
  Load load = Start(file, true);
  EarlySlot() = Early{std::move(file), std::move(load)};
}

std::optional<DictionaryText::Early> DictionaryText::TakeEarly(const OpenedFile& file) {
  std::optional<Early>& early = EarlySlot();
  if (!early) return std::nullopt;
  std::optional<Early> taken;
  if (early->file->path == file.path && SameFile(file.identity, early->file->identity)) taken = std::move(early);
  early.reset();  // taken, or of another file: either way it is done with
  return taken;
}

void DictionaryText::setDocument(std::string bytes) {
  load_ = Given(std::move(bytes));
  source_ = {};
  file_.reset();
  unread_ = 0;
  damaged_ = false;
}

void DictionaryText::openFile(StrView path) {
  load_ = {};
  source_ = {};
  file_.reset();
  damaged_ = false;
  const std::shared_ptr<const OpenedFile> file = OpenedFile::Open(path, unread_);
  if (!file) {
    EarlySlot().reset();
    return;  // no such file: the dictionary is empty
  }
  if (std::optional<Early> early = TakeEarly(*file)) {
    load_ = std::move(early->load);
    return;
  }
  load_ = Start(file, true);
}

DictionarySource& DictionaryText::Source() {
  if (!load_.read.valid()) return source_;
  // Once the text is decoded, and while its index is being made, look-ups
  // search the text itself: it finds the same entries, and a look-up need
  // not wait for the index. Until the reading gives its source, source_ is
  // that text or nothing.
  if (load_.decoded.valid()) {
    Decoded decoded = Taken(load_.decoded);
    damaged_ = damaged_ || decoded.damaged;
    if (decoded.text) source_ = DictionarySource(std::move(decoded.text), nullptr);
  }
  if (!source_.empty() && load_.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return source_;
  return Settled();
}

DictionarySource& DictionaryText::Settled() {
  if (load_.read.valid()) {
    load_.decoded = {};  // nor is the text kept for look-ups made meanwhile
    Read read = Taken(load_.read);
    source_ = std::move(read.source);
    file_ = std::move(read.file);
    damaged_ = damaged_ || read.damaged;
  }
  return source_;
}

void DictionaryText::LeaveCopy() {
  if (!source_.kept()) return;
  if (std::optional<DictionarySource> inMemory = source_.InMemory()) {
    source_ = std::move(*inMemory);
    file_.reset();
    return;
  }
  // The copy broke: the file it stood for is decoded, and kept afresh; the
  // broken copy is not opened again.
  source_ = {};
  if (file_) load_ = Start(std::exchange(file_, nullptr), false);
}

bool DictionaryText::empty() { return Source().empty(); }

int DictionaryText::unreadable() const { return unread_; }

bool DictionaryText::damaged() {
  Source();
  return damaged_;
}

const Str& DictionaryText::text() {
  // Asked for as a string (to be changed or saved): from here on the
  // dictionary is a text in memory, and what the reading ended in.
  if (Settled().kept()) LeaveCopy();
  return Settled().text();
}

std::int64_t DictionaryText::Find(StrView word) {
  if (const std::optional<std::int64_t> at = Source().Find(word)) return *at;
  LeaveCopy();
  return Source().Find(word).value_or(0);
}

DictEntryParts DictionaryText::EntryAt(std::int64_t pos) {
  if (std::optional<DictEntryParts> e = Source().EntryAt(pos)) return std::move(*e);
  LeaveCopy();
  return Source().EntryAt(pos).value_or(DictEntryParts{});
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
    if (const std::shared_ptr<const DictionarySource::Index> index = DictionarySource::IndexOf(sample))
      h = Mixed(h, index->data(), index->size() * sizeof(std::uint32_t));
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
  source_ = DictionarySource::Decoded(std::move(out));  // indexed afresh: positions moved
  return count;
}

}  // namespace words
