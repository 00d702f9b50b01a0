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
  std::uint64_t checksum;  // of every byte of the copy, this field read as zero
};
static_assert(sizeof(Header) == DictionaryCopy::kHeaderBytes);
static_assert(offsetof(Header, checksum) + sizeof(std::uint64_t) == sizeof(Header));
constexpr char kMagic[8] = {'T', 'W', 'D', 'I', 'C', 'T', '0', '2'};

// A 64-bit checksum of bytes given in pieces of any size: four lanes of
// 8-byte words, each multiplied and rotated, so that it runs at about the
// speed memory is read and a start can verify megabytes with it. Any change
// of a byte, and any cut, changes it.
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

// The text's bytes, then the index on a 4-byte boundary.
std::uint64_t IndexOffset(std::uint64_t units) { return (sizeof(Header) + units * 2 + 3) & ~std::uint64_t{3}; }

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

// Reads exactly `n` bytes at `offset` into `to`, adding them to `sum` a
// piece at a time, while the piece is still in the cache; false when the
// file ends before (cut short meanwhile) or cannot be read.
bool ReadSummed(int fd, void* to, std::size_t n, std::uint64_t offset, Checksum& sum) {
  constexpr std::size_t kPiece = 256 << 10;
  auto* at = static_cast<unsigned char*>(to);
  while (n > 0) {
    const ssize_t got = ::pread(fd, at, std::min(n, kPiece), static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    const auto g = static_cast<std::size_t>(got);
    sum.Add(at, g);
    at += g;
    offset += g;
    n -= g;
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

std::string DictionaryCopy::PathIn(const std::string& folder, const std::string& source) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a of the path
  for (const char c : source) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  char name[40];
  std::snprintf(name, sizeof name, "%s%016llx", kPrefix, static_cast<unsigned long long>(h));
  return folder + "/" + name;
}

void DictionaryCopy::Seal(std::string& bytes) {
  if (bytes.size() < sizeof(Header)) return;
  constexpr std::size_t kAt = offsetof(Header, checksum);
  constexpr std::uint64_t kZero = 0;
  Checksum sum;
  sum.Add(bytes.data(), kAt);
  sum.Add(&kZero, sizeof kZero);
  sum.Add(bytes.data() + sizeof(Header), bytes.size() - sizeof(Header));
  const std::uint64_t value = sum.Value();
  std::memcpy(bytes.data() + kAt, &value, sizeof value);
}

std::optional<KeptDictionary> DictionaryCopy::Read(const std::string& folder, const std::string& source,
                                                   const struct stat& file, std::uint64_t mark) {
  if (folder.empty()) return std::nullopt;
  // Never held up by what is not a plain file (a pipe left at its name).
  const int fd = ::open(PathIn(folder, source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  const ClosingFd closing{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  Header h{};
  if (::pread(fd, &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) return std::nullopt;
  if (!SameSource(h, HeaderFor(file, mark, 0, 0))) return std::nullopt;
  // Each unit of the text comes from at least one byte of the file, and the
  // table has no more slots than IndexFits allows: a header that promises
  // more is no header of ours, and nothing is set aside for it.
  if (h.textUnits > h.size || h.indexSlots > std::max<std::uint64_t>(16, 4 * h.textUnits)) return std::nullopt;
  const std::uint64_t indexAt = IndexOffset(h.textUnits);
  if (static_cast<std::uint64_t>(st.st_size) != indexAt + h.indexSlots * 4) return std::nullopt;

  KeptDictionary kept;
  try {
    kept.text.resize(h.textUnits);
    kept.index.resize(h.indexSlots);
  } catch (const std::bad_alloc&) {
    return std::nullopt;  // the file is decoded instead, a piece at a time
  }
  Checksum sum;
  Header zeroed = h;
  zeroed.checksum = 0;
  sum.Add(&zeroed, sizeof zeroed);
  unsigned char padding[4] = {};
  const std::uint64_t textBytes = h.textUnits * 2;
  if (!ReadSummed(fd, kept.text.data(), textBytes, sizeof h, sum) ||
      !ReadSummed(fd, padding, indexAt - sizeof h - textBytes, sizeof h + textBytes, sum) ||
      !ReadSummed(fd, kept.index.data(), h.indexSlots * 4, indexAt, sum))
    return std::nullopt;
  if (sum.Value() != h.checksum || !IndexFits(kept.index, h.textUnits)) return std::nullopt;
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
  std::string bytes(IndexOffset(text.size()) + index.size_bytes(), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, text.data(), text.size() * 2);
  std::memcpy(bytes.data() + IndexOffset(text.size()), index.data(), index.size_bytes());
  Seal(bytes);
  try {
    platform::sys::native::MakeDirs(folder);
    platform::sys::native::RemoveLeftoverTemps(folder);
    platform::sys::native::WriteFileAtomic(PathIn(folder, source), bytes);
  } catch (...) {
    return;  // no copy this time: the next start decodes the file again
  }
  RemoveOldCopies(folder, kKeptCopies);
}

}  // namespace words
