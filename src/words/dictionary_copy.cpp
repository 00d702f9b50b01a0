#include "words/dictionary_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <utility>
#include <vector>

#include "platform/system/files.h"

namespace words {
namespace {

// The header: what the copy is, the build that made it, and the file it was
// made from. The magic names the format and its version.
struct Header {
  char magic[8];
  std::uint64_t mark;  // the maker's layout (DictionaryText::LayoutMark)
  std::uint64_t device, inode, size;
  std::uint64_t modifiedSeconds, modifiedNanos, changedSeconds, changedNanos;
  std::uint64_t textUnits, indexSlots;
  std::uint64_t checksum;  // of the header (this field read as zero), the blocks' checksums and the index
};
static_assert(sizeof(Header) == DictionaryCopy::kHeaderBytes);
static_assert(offsetof(Header, checksum) + sizeof(std::uint64_t) == sizeof(Header));
// Version 3 is kept only of a file read whole; a copy of an earlier one may
// stand for a file cut short, and is never used.
constexpr char kMagic[8] = {'T', 'W', 'D', 'I', 'C', 'T', '0', '3'};

// A 64-bit checksum of bytes given in pieces of any size: four lanes of
// 8-byte words, each multiplied and rotated, so that it runs at about the
// speed memory is read. A changed byte, or a cut, changes it but for a
// chance of one in 2^64.
class Checksum {
 public:
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    total_ += n;
    if (pendingBytes_ > 0) {
      const std::size_t take = std::min(kStripe - pendingBytes_, n);
      std::memcpy(pending_ + pendingBytes_, p, take);
      pendingBytes_ += take;
      p += take;
      n -= take;
      if (pendingBytes_ < kStripe) return;
      Stripe(pending_);
      pendingBytes_ = 0;
    }
    for (; n >= kStripe; p += kStripe, n -= kStripe) Stripe(p);
    std::memcpy(pending_, p, n);
    pendingBytes_ = n;
  }

  std::uint64_t Value() const {
    std::uint64_t h = Rotl(lane_[0], 1) + Rotl(lane_[1], 7) + Rotl(lane_[2], 12) + Rotl(lane_[3], 18);
    for (const std::uint64_t lane : lane_) h = (h ^ Round(0, lane)) * kP1 + kP4;
    h += total_;
    std::size_t k = 0;
    for (; k + 8 <= pendingBytes_; k += 8) h = Rotl(h ^ Round(0, Load(pending_ + k)), 27) * kP1 + kP4;
    for (; k < pendingBytes_; ++k) h = Rotl(h ^ (pending_[k] * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    return h ^ (h >> 32);
  }

 private:
  static constexpr std::size_t kStripe = 32;
  static constexpr std::uint64_t kP1 = 0x9E3779B185EBCA87ULL, kP2 = 0xC2B2AE3D27D4EB4FULL,
                                 kP3 = 0x165667B19E3779F9ULL, kP4 = 0x85EBCA77C2B2AE63ULL,
                                 kP5 = 0x27D4EB2F165667C5ULL;
  static std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
  static std::uint64_t Load(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static std::uint64_t Round(std::uint64_t acc, std::uint64_t v) { return Rotl(acc + v * kP2, 31) * kP1; }
  void Stripe(const unsigned char* p) {
    for (int k = 0; k < 4; ++k) lane_[k] = Round(lane_[k], Load(p + 8 * k));
  }

  std::uint64_t lane_[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
  std::uint64_t total_ = 0;
  unsigned char pending_[kStripe] = {};
  std::size_t pendingBytes_ = 0;
};

Header HeaderFor(const struct stat& file, std::uint64_t mark, std::uint64_t units, std::uint64_t slots) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.mark = mark;
  h.device = static_cast<std::uint64_t>(file.st_dev);
  h.inode = static_cast<std::uint64_t>(file.st_ino);
  h.size = static_cast<std::uint64_t>(file.st_size);
  h.modifiedSeconds = static_cast<std::uint64_t>(file.st_mtim.tv_sec);
  h.modifiedNanos = static_cast<std::uint64_t>(file.st_mtim.tv_nsec);
  h.changedSeconds = static_cast<std::uint64_t>(file.st_ctim.tv_sec);
  h.changedNanos = static_cast<std::uint64_t>(file.st_ctim.tv_nsec);
  h.textUnits = units;
  h.indexSlots = slots;
  return h;
}

// The same format, the same build's layout, the same file as it is now.
bool SameSource(const Header& a, const Header& b) {
  return std::memcmp(a.magic, b.magic, sizeof a.magic) == 0 && a.mark == b.mark && a.device == b.device &&
         a.inode == b.inode && a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
         a.modifiedNanos == b.modifiedNanos && a.changedSeconds == b.changedSeconds &&
         a.changedNanos == b.changedNanos;
}

// Where each part of a copy lies: the header, a checksum for each block of
// the text, the index, the text.
struct Layout {
  std::uint64_t blocks, indexAt, textAt, length;
  Layout(std::uint64_t units, std::uint64_t slots)
      : blocks((units + DictionaryCopy::kBlockUnits - 1) / DictionaryCopy::kBlockUnits),
        indexAt(sizeof(Header) + blocks * 8),
        textAt(indexAt + slots * 4),
        length(textAt + units * 2) {}
};

// The checksum of the text's block `block`: its number goes in with its
// bytes, so that blocks changed places are told too.
std::uint64_t BlockSum(std::uint64_t block, const void* bytes, std::size_t n) {
  Checksum sum;
  sum.Add(&block, sizeof block);
  sum.Add(bytes, n);
  return sum.Value();
}

// The checksum of the header (its own field read as zero), the blocks'
// checksums and the index.
std::uint64_t HeadSum(Header h, const void* sums, std::size_t sumBytes, const void* index, std::size_t indexBytes) {
  h.checksum = 0;
  Checksum sum;
  sum.Add(&h, sizeof h);
  sum.Add(sums, sumBytes);
  sum.Add(index, indexBytes);
  return sum.Value();
}

// The index is a power-of-two table whose slots are positions in the text,
// made at most half full (DictionaryText::IndexOf), so that a look-up's
// probe always meets an empty slot soon. A table of any other shape is no
// table of ours.
bool IndexFits(std::span<const std::uint32_t> index, std::uint64_t units) {
  const std::size_t size = index.size();
  if (size < 16 || (size & (size - 1)) != 0 || size > std::max<std::uint64_t>(16, 4 * units)) return false;
  std::size_t filled = 0;
  for (const std::uint32_t slot : index) {
    if (slot > units) return false;
    filled += slot != 0 ? 1 : 0;
  }
  return filled <= size / 2;
}

struct ClosingFd {
  int fd;
  ~ClosingFd() { ::close(fd); }
};

// Exactly `n` bytes at `offset` into `to`; false when the file ends before
// (cut short meanwhile) or cannot be read.
bool ReadExactly(int fd, void* to, std::size_t n, std::uint64_t offset) {
  auto* at = static_cast<unsigned char*>(to);
  while (n > 0) {
    const ssize_t got = ::pread(fd, at, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    offset += static_cast<std::uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

constexpr char kPrefix[] = "dictionary-";

// Removes the oldest copies in `folder` beyond the most recent `keep`.
void RemoveOldCopies(const std::string& folder, int keep) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::pair<struct timespec, std::string>> copies;
  while (const dirent* e = ::readdir(dir)) {
    if (std::strncmp(e->d_name, kPrefix, sizeof kPrefix - 1) != 0) continue;
    const std::string path = folder + "/" + e->d_name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) copies.emplace_back(st.st_mtim, path);
  }
  ::closedir(dir);
  if (copies.size() <= static_cast<size_t>(keep)) return;
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
    return a.first.tv_sec != b.first.tv_sec ? a.first.tv_sec > b.first.tv_sec : a.first.tv_nsec > b.first.tv_nsec;
  });
  for (size_t k = static_cast<size_t>(keep); k < copies.size(); ++k) ::unlink(copies[k].second.c_str());
}

}  // namespace

KeptDictionary::~KeptDictionary() {
  if (fd_ >= 0) ::close(fd_);
}

bool KeptDictionary::Ready(std::size_t from, std::size_t to) {
  to = std::min(to, units_);
  if (broken_) return false;
  if (from >= to) return true;
  constexpr std::size_t kBlock = DictionaryCopy::kBlockUnits;
  for (std::size_t block = from / kBlock; block <= (to - 1) / kBlock; ++block) {
    if (read_[block]) continue;
    const std::size_t first = block * kBlock;
    const std::size_t n = std::min(kBlock, units_ - first) * sizeof(char16_t);
    char16_t* at = text_.get() + first;
    if (!ReadExactly(fd_, at, n, textAt_ + first * sizeof(char16_t)) || BlockSum(block, at, n) != sums_[block]) {
      broken_ = true;
      return false;
    }
    read_[block] = true;
  }
  return true;
}

std::string DictionaryCopy::PathIn(const std::string& folder, const std::string& source) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a of the path
  for (const char c : source) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  char name[40];
  std::snprintf(name, sizeof name, "%s%016llx", kPrefix, static_cast<unsigned long long>(h));
  return folder + "/" + name;
}

void DictionaryCopy::Seal(std::string& bytes) {
  Header h{};
  if (bytes.size() < sizeof h) return;
  std::memcpy(&h, bytes.data(), sizeof h);
  if (h.textUnits > bytes.size() || h.indexSlots > bytes.size()) return;
  const Layout at(h.textUnits, h.indexSlots);
  if (at.length != bytes.size()) return;
  for (std::uint64_t block = 0; block < at.blocks; ++block) {
    const std::uint64_t first = block * kBlockUnits;
    const std::uint64_t n = std::min<std::uint64_t>(kBlockUnits, h.textUnits - first) * 2;
    const std::uint64_t sum = BlockSum(block, bytes.data() + at.textAt + first * 2, n);
    std::memcpy(bytes.data() + sizeof h + block * 8, &sum, sizeof sum);
  }
  h.checksum = HeadSum(h, bytes.data() + sizeof h, at.blocks * 8, bytes.data() + at.indexAt, h.indexSlots * 4);
  std::memcpy(bytes.data(), &h, sizeof h);
}

std::unique_ptr<KeptDictionary> DictionaryCopy::Open(const std::string& folder, const std::string& source,
                                                     const struct stat& file, std::uint64_t mark) {
  if (folder.empty()) return nullptr;
  // Never held up by what is not a plain file (a pipe left at its name).
  const int fd = ::open(PathIn(folder, source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  std::unique_ptr<KeptDictionary> kept(new KeptDictionary);
  kept->fd_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  Header h{};
  if (!ReadExactly(fd, &h, sizeof h, 0) || !SameSource(h, HeaderFor(file, mark, 0, 0))) return nullptr;
  // Each unit of the text comes from at least one byte of the file, and the
  // table has no more slots than IndexFits allows: a header that promises
  // more is no header of ours, and nothing is set aside for it.
  if (h.textUnits > h.size || h.indexSlots > std::max<std::uint64_t>(16, 4 * h.textUnits)) return nullptr;
  const Layout at(h.textUnits, h.indexSlots);
  if (static_cast<std::uint64_t>(st.st_size) != at.length) return nullptr;
  try {
    kept->sums_.resize(at.blocks);
    kept->index_.resize(h.indexSlots);
    kept->read_.assign(at.blocks, false);
    // Not cleared: each block is written by its reading, and only what has
    // been read is ever looked at.
    kept->text_.reset(new char16_t[h.textUnits]);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the file is decoded instead, a piece at a time
  }
  const std::size_t sumBytes = kept->sums_.size() * 8, indexBytes = kept->index_.size() * 4;
  if (!ReadExactly(fd, kept->sums_.data(), sumBytes, sizeof h) ||
      !ReadExactly(fd, kept->index_.data(), indexBytes, at.indexAt) ||
      HeadSum(h, kept->sums_.data(), sumBytes, kept->index_.data(), indexBytes) != h.checksum ||
      !IndexFits(kept->index_, h.textUnits))
    return nullptr;
  kept->units_ = h.textUnits;
  kept->textAt_ = at.textAt;
  return kept;
}

void DictionaryCopy::Keep(const std::string& folder, const std::string& source, const struct stat& file,
                          std::uint64_t mark, platform::StrView text, std::span<const std::uint32_t> index) {
  if (folder.empty() || text.size() > static_cast<std::uint64_t>(file.st_size) || !IndexFits(index, text.size()))
    return;
  struct stat now {};
  if (::stat(source.c_str(), &now) != 0 || !SameSource(HeaderFor(now, mark, 0, 0), HeaderFor(file, mark, 0, 0)))
    return;
  if (std::time(nullptr) - file.st_mtim.tv_sec < kSettledSeconds) return;
  const Header h = HeaderFor(file, mark, text.size(), index.size());
  const Layout at(text.size(), index.size());
  std::string bytes(at.length, '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + at.indexAt, index.data(), index.size_bytes());
  std::memcpy(bytes.data() + at.textAt, text.data(), text.size() * 2);
  Seal(bytes);
  try {
    platform::sys::native::MakeDirs(folder);
    platform::sys::native::RemoveLeftoverTemps(folder);
    platform::sys::native::WriteOwnFile(PathIn(folder, source), bytes);
  } catch (...) {
    return;  // no copy this time: the next start decodes the file again
  }
  RemoveOldCopies(folder, kKeptCopies);
}

}  // namespace words
