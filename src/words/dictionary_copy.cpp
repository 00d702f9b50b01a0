#include "words/dictionary_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/system/files.h"

namespace words {
namespace {

// The header: what the copy is, and the file it was made from. Its layout
// is this build's own; another layout has another magic.
struct Header {
  char magic[8];
  std::uint64_t device, inode, size, modifiedSeconds, modifiedNanos;
  std::uint64_t textUnits, indexSlots;
};
static_assert(sizeof(Header) == 64);
constexpr char kMagic[8] = {'T', 'W', 'D', 'I', 'C', 'T', '0', '1'};

Header HeaderFor(const struct stat& file, std::uint64_t units, std::uint64_t slots) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.device = static_cast<std::uint64_t>(file.st_dev);
  h.inode = static_cast<std::uint64_t>(file.st_ino);
  h.size = static_cast<std::uint64_t>(file.st_size);
  h.modifiedSeconds = static_cast<std::uint64_t>(file.st_mtim.tv_sec);
  h.modifiedNanos = static_cast<std::uint64_t>(file.st_mtim.tv_nsec);
  h.textUnits = units;
  h.indexSlots = slots;
  return h;
}

bool SameSource(const Header& a, const Header& b) {
  return std::memcmp(a.magic, b.magic, sizeof a.magic) == 0 && a.device == b.device && a.inode == b.inode &&
         a.size == b.size && a.modifiedSeconds == b.modifiedSeconds && a.modifiedNanos == b.modifiedNanos;
}

// The text's bytes, then the index on a 4-byte boundary.
std::uint64_t IndexOffset(std::uint64_t units) { return (sizeof(Header) + units * 2 + 3) & ~std::uint64_t{3}; }

// The index is a power-of-two table whose slots are positions in the text.
bool IndexFits(std::span<const std::uint32_t> index, std::uint64_t units) {
  if (index.size() < 16 || (index.size() & (index.size() - 1)) != 0) return false;
  for (const std::uint32_t slot : index)
    if (slot > units) return false;
  return true;
}

struct ClosingFd {
  int fd;
  ~ClosingFd() { ::close(fd); }
};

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

DictionaryCopy::~DictionaryCopy() { ::munmap(base_, length_); }

std::string DictionaryCopy::PathIn(const std::string& folder, const std::string& source) {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a of the path
  for (const char c : source) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  char name[40];
  std::snprintf(name, sizeof name, "%s%016llx", kPrefix, static_cast<unsigned long long>(h));
  return folder + "/" + name;
}

std::shared_ptr<const DictionaryCopy> DictionaryCopy::Open(const std::string& folder, const std::string& source,
                                                           const struct stat& file) {
  if (folder.empty()) return nullptr;
  // Never held up by what is not a plain file (a pipe left at its name).
  const int fd = ::open(PathIn(folder, source).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  const ClosingFd closing{fd};
  Header h{};
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  if (::pread(fd, &h, sizeof h, 0) != static_cast<ssize_t>(sizeof h)) return nullptr;
  if (!SameSource(h, HeaderFor(file, 0, 0))) return nullptr;
  // A copy cut short, or with a header that promises more than it holds,
  // is no copy.
  if (h.textUnits > (std::uint64_t{1} << 31) || h.indexSlots > (std::uint64_t{1} << 28)) return nullptr;
  const std::uint64_t length = IndexOffset(h.textUnits) + h.indexSlots * 4;
  if (static_cast<std::uint64_t>(st.st_size) != length) return nullptr;
  void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  if (base == MAP_FAILED) return nullptr;
  const char* bytes = static_cast<const char*>(base);
  const platform::StrView text(reinterpret_cast<const char16_t*>(bytes + sizeof(Header)), h.textUnits);
  const std::span<const std::uint32_t> index(reinterpret_cast<const std::uint32_t*>(bytes + IndexOffset(h.textUnits)),
                                             h.indexSlots);
  // The table is read whole here (a megabyte for a hundred thousand words),
  // so that a damaged one is never followed outside the text.
  if (!IndexFits(index, h.textUnits)) {
    ::munmap(base, length);
    return nullptr;
  }
  return std::shared_ptr<const DictionaryCopy>(new DictionaryCopy(base, length, text, index));
}

void DictionaryCopy::Keep(const std::string& folder, const std::string& source, const struct stat& file,
                          platform::StrView text, std::span<const std::uint32_t> index) {
  if (folder.empty() || !IndexFits(index, text.size())) return;
  struct stat now {};
  if (::stat(source.c_str(), &now) != 0 || !SameSource(HeaderFor(now, 0, 0), HeaderFor(file, 0, 0))) return;
  if (std::time(nullptr) - file.st_mtim.tv_sec < kSettledSeconds) return;
  const Header h = HeaderFor(file, text.size(), index.size());
  std::string bytes(IndexOffset(text.size()) + index.size_bytes(), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, text.data(), text.size() * 2);
  std::memcpy(bytes.data() + IndexOffset(text.size()), index.data(), index.size_bytes());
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
