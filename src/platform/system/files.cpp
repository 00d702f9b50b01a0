#include "platform/system/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/error.h"
#include "platform/system/program_folder.h"

namespace platform::sys {
namespace {

using Parts = std::vector<std::string>;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Splits on both separators and drops empty components.
Parts Split(std::string_view path) {
  Parts parts;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    size_t j = i;
    while (j < path.size() && !IsSeparator(path[j])) ++j;
    if (j > i) parts.emplace_back(path.substr(i, j - i));
    i = j;
  }
  return parts;
}

// "." names the folder it stands in: nothing to compare or look up.
Parts WithoutDots(Parts parts) {
  std::erase(parts, std::string("."));
  return parts;
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out.push_back('/');
  out.append(name);
  return out;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `folder` equal to `name` but for ASCII case; the first in
// byte order when there are several.
std::optional<std::string> FindIgnoringCase(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate(entry->d_name);
    if (candidate == "." || candidate == "..") continue;
    if (EqualsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best)) best = std::string(candidate);
  }
  ::closedir(dir);
  return best;
}

// Takes "." and ".." by their names alone, before anything is looked up: a
// ".." drops the name before it, so "Book\x\..\y.dat" is "Book\y.dat"
// whether "x" exists or not, and even when "x" is a link to a folder
// elsewhere. A ".." that would climb above `base` has no place below it,
// and the path is refused (PathNotFound): every read, write, test or
// listing of it then fails as for a path that is not there.
Parts Normalized(const Parts& parts, const std::string& base, std::string_view given) {
  Parts out;
  for (const auto& part : parts) {
    if (part == ".") continue;
    if (part != "..") {
      out.push_back(part);
    } else if (out.empty()) {
      Raise(ErrorCode::PathNotFound, "\"" + std::string(given) + "\" leads out of \"" + base + "\"");
    } else {
      out.pop_back();
    }
  }
  return out;
}

std::string ResolveParts(const std::string& base, const Parts& given, std::string_view text) {
  const Parts parts = Normalized(given, base, text);
  if (parts.empty()) return base;
  std::string exact = base;
  for (const auto& part : parts) exact = Join(exact, part);
  if (Exists(exact)) return exact;  // the common case: one stat

  std::string out = base;
  bool missing = false;  // below a missing component nothing is looked up
  for (const auto& part : parts) {
    if (missing) {
      out = Join(out, part);
      continue;
    }
    std::string next = Join(out, part);
    if (Exists(next)) {
      out = std::move(next);
    } else if (auto match = FindIgnoringCase(out, part)) {
      out = Join(out, *match);
    } else {
      out = std::move(next);
      missing = true;
    }
  }
  return out;
}

// The system's words for an errno value, and ours for the reasons it has none for.
std::string ReasonText(int err) {
  switch (err) {
    case kLinkLeadsOut: return "the link leads out of the program folder";
    case kLinkLeadsNowhere: return "the link leads to nothing";
    case kFileReadOnly: return "the file is read-only";
    case kIsAPipe: return "a pipe stands at the file's name";
    case kIsADevice: return "a device stands at the file's name";
    case kIsASocket: return "a socket stands at the file's name";
    default: return std::strerror(err);
  }
}

// Why what has `mode` is no file to read or replace whole; 0 for a file.
int NotAFile(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  if (S_ISDIR(mode)) return EISDIR;
  if (S_ISFIFO(mode)) return kIsAPipe;
  if (S_ISSOCK(mode)) return kIsASocket;
  // A device, or a kind of entry this system has no other name for.
  return kIsADevice;
}

std::string Describe(const std::string& what, const std::string& path, int err) {
  return what + " \"" + path + "\": " + ReasonText(err);
}

[[noreturn]] void RaiseErrno(ErrorCode code, const std::string& what, const std::string& path, int err) {
  throw RuntimeError(code, Describe(what, path, err), err);
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempNameFor(const std::string& name) {
  static std::atomic<unsigned> counter{0};
  // Hidden, and short enough that a long file name still leaves room for the suffix.
  return "." + name.substr(0, 200) + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(int folder) {
  // Makes the rename itself durable; a file system that cannot do this still
  // has the whole new file or the whole old one, so failure here is not reported.
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The program folder as ResolvePath spells the paths it gives.
std::string BaseFolder() {
  std::string base = ToUtf8(AppPath());
  std::replace(base.begin(), base.end(), '\\', '/');
  return base.empty() ? "." : base;
}

std::optional<std::string> RealPathOf(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string out = real;
  std::free(real);
  return out;
}

bool AtOrBelow(const std::string& path, const std::string& folder) {
  if (folder == "/") return !path.empty() && path.front() == '/';
  return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

bool InsideAny(const std::string& path, const std::vector<std::string>& folders) {
  return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return AtOrBelow(path, f); });
}

// The real places (every link followed) of the folders that a link at
// `fsPath`, a path below the program folder `base`, may lead into: its own
// folder and each one above it, up to the program folder. So a lesson linked
// to another one beside it is written, also in a course folder the learner
// keeps on another disk, and nothing outside the program folder is.
std::vector<std::string> FoldersALinkMayReach(const std::string& fsPath, const std::string& base) {
  std::vector<std::string> out;
  std::string folder = ParentOf(fsPath);
  for (;;) {
    if (auto real = RealPathOf(folder)) out.push_back(std::move(*real));
    if (folder.size() <= base.size()) break;
    folder = ParentOf(folder);
  }
  return out;
}

[[noreturn]] void RefuseLink(const std::string& fsPath, int why) {
  RaiseErrno(ErrorCode::FileAccess, "will not write through the link", fsPath, why);
}

// Why the entry `name` of the folder `dir`, neither a link nor a folder (`st`
// its own stat), is to be kept rather than replaced or removed; 0 when it
// need not be. The superuser may write any file, so the mode comes first: no
// write bit for anyone marks the file read-only for every user. Then the
// system says whether this user may write it (another user's file, a disk
// mounted read-only).
int WhyKept(int dir, const std::string& name, const struct stat& st) {
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kFileReadOnly;
  if (::faccessat(dir, name.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS)) return errno;
  return 0;
}

// Gives the file `temp` of `dir` the name `name` only while no entry has it:
// a kept file is never replaced, not even by a writer that came between.
bool RenameToFreeName(int dir, const std::string& temp, const std::string& name) {
  if (::renameat2(dir, temp.c_str(), dir, name.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that rename: a hard link is refused as well when
  // the name is taken.
  if (::linkat(dir, temp.c_str(), dir, name.c_str(), 0) != 0) return false;
  ::unlinkat(dir, temp.c_str(), 0);
  return true;
}

// What a write may put its file in place of: nothing (the name must be
// free), only a file, or whatever is no folder (in the program's own
// folder, where a pipe or a socket can be no one's but a stray).
enum class Replace { Nothing, AFile, AnyButAFolder };

// Writes `bytes` as the file `name` of `folder`: into a hidden temporary file
// there, flushed to disk, then renamed over `name` (or, with Replace::Nothing,
// given `name` only while it is free). The folder is opened once and every
// step works in that open folder, so the folder that was checked is the one
// written, whatever its path comes to name meanwhile; with `reachable`, that
// folder must lie in one of those folders. `shown` names the file in errors.
void WriteInto(const std::string& folder, const std::string& name, std::string_view bytes, Replace over,
               const std::string& shown, const std::vector<std::string>* reachable) {
  const bool replace = over != Replace::Nothing;
  if (name.empty() || name == "." || name == "..") RaiseErrno(ErrorCode::FileAccess, "cannot write", shown, EISDIR);
  const int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) RaiseErrno(ErrorCode::PathNotFound, "cannot write", shown, ENOENT);
    RaiseErrno(ErrorCode::FileAccess, "cannot write", shown, err);
  }
  auto refuse = [&](ErrorCode code, int err) {
    ::close(dir);
    RaiseErrno(code, "cannot write", shown, err);
  };
  if (reachable != nullptr) {
    // Where the open folder really is now; without /proc, the place that was checked.
    const std::string where = RealPathOf("/proc/self/fd/" + std::to_string(dir)).value_or(folder);
    if (!InsideAny(where, *reachable)) {
      ::close(dir);
      RefuseLink(shown, kLinkLeadsOut);
    }
  }

  // A link found here now (it was not one when the path was looked at) is
  // replaced by the file, never written through.
  struct stat st;
  const bool taken = ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  const bool replacing = taken && !S_ISLNK(st.st_mode);
  if (!replace && taken) refuse(ErrorCode::FileAccess, EEXIST);
  if (replacing && S_ISDIR(st.st_mode)) refuse(ErrorCode::FileAccess, EISDIR);
  if (replacing && over == Replace::AFile) {
    if (const int why = NotAFile(st.st_mode)) refuse(ErrorCode::FileAccess, why);
  }
  if (replacing) {
    if (const int why = WhyKept(dir, name, st)) refuse(ErrorCode::FileAccess, why);
  }

  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = TempNameFor(name);
    fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int err = errno;
    refuse(err == ENOENT || err == ENOTDIR ? ErrorCode::PathNotFound : ErrorCode::FileAccess, err);
  }

  auto fail = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlinkat(dir, temp.c_str(), 0);
    refuse(ErrorCode::FileAccess, err);
  };
  if (replacing) {
    if (::fchmod(fd, st.st_mode & 07777) != 0) fail(errno);
    // Only root may give a file away; everyone else already owns what they create.
    struct stat own;
    if (::fstat(fd, &own) == 0 && (own.st_uid != st.st_uid || own.st_gid != st.st_gid)) {
      if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* keep our own ownership */ }
    }
  }
  if (!WriteAll(fd, bytes)) fail(errno);
  if (::fsync(fd) != 0) fail(errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) fail(errno);
  if (replace ? ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0 : !RenameToFreeName(dir, temp, name))
    fail(errno);
  SyncFolder(dir);
  ::close(dir);
}

// Replaces the file at the real path `fsPath`. A link there stays a link and
// the file it leads to is replaced; with `base` (the program folder) only a
// file inside it, by FoldersALinkMayReach, and a link that leads anywhere
// else, or to nothing, is refused. Without `base` a dangling link is itself
// replaced.
void WriteReplacing(const std::string& fsPath, std::string_view bytes, const std::string* base) {
  std::string target = fsPath;
  std::vector<std::string> reachable;
  struct stat st;
  if (::lstat(fsPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    const std::optional<std::string> real = RealPathOf(fsPath);
    const int err = errno;
    if (base != nullptr) {
      if (!real) RefuseLink(fsPath, err == ENOENT || err == ENOTDIR ? kLinkLeadsNowhere : err);
      reachable = FoldersALinkMayReach(fsPath, *base);
      if (!InsideAny(*real, reachable)) RefuseLink(fsPath, kLinkLeadsOut);
    }
    if (real) target = *real;
  }
  WriteInto(ParentOf(target), NameOf(target), bytes, Replace::AFile, fsPath,
            reachable.empty() ? nullptr : &reachable);
}

// Opens the regular file at `fsPath` to read it. What is no file is refused
// by what it is, before it is opened (opening a device may already do
// something) and again on what was opened, without waiting: a pipe put
// there meanwhile, which nothing writes, would hold a plain open for good.
int OpenRegular(const std::string& fsPath) {
  auto refuse = [&](int why) { RaiseErrno(ErrorCode::FileAccess, "cannot read", fsPath, why); };
  struct stat st;
  if (::stat(fsPath.c_str(), &st) == 0) {
    if (const int why = NotAFile(st.st_mode)) refuse(why);
  }
  const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    struct stat here;
    // A socket cannot be opened at all; a link to nothing is nothing to read.
    if (err == ENXIO && ::stat(fsPath.c_str(), &here) == 0 && S_ISSOCK(here.st_mode)) err = kIsASocket;
    if (err == ENOENT && ::lstat(fsPath.c_str(), &here) == 0 && S_ISLNK(here.st_mode)) err = kLinkLeadsNowhere;
    RaiseErrno(err == ENOENT || err == ENOTDIR || err == kLinkLeadsNowhere ? ErrorCode::FileNotFound
                                                                          : ErrorCode::FileAccess,
               "cannot open", fsPath, err);
  }
  const int why = ::fstat(fd, &st) != 0 ? errno : NotAFile(st.st_mode);
  if (why != 0) {
    ::close(fd);
    refuse(why);
  }
  // A regular file never waits; its reads need not be told they may.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

[[noreturn]] void RaiseTooLarge(const std::string& fsPath, const std::string& size, std::int64_t maxBytes) {
  throw RuntimeError(ErrorCode::FileAccess,
                     "\"" + fsPath + "\" " + size + ", more than the " + std::to_string(maxBytes) +
                         " bytes such a file may hold",
                     EFBIG);
}

// The whole file at `fsPath`, when it holds no more than `maxBytes`. The
// size is judged on the file opened, and again as it is read, so neither a
// file put in its place meanwhile nor one that grows is read past the limit.
std::string ReadWhole(const std::string& fsPath, std::int64_t maxBytes) {
  const int fd = OpenRegular(fsPath);
  struct ClosingFd {
    int fd;
    ~ClosingFd() { ::close(fd); }
  } closing{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) RaiseErrno(ErrorCode::FileAccess, "cannot read", fsPath, errno);
  if (st.st_size > maxBytes)
    RaiseTooLarge(fsPath, "is " + std::to_string(st.st_size) + " bytes", maxBytes);
  std::string bytes;
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseErrno(ErrorCode::FileAccess, "cannot read", fsPath, errno);
    }
    bytes.append(buf, static_cast<size_t>(n));
    if (static_cast<std::int64_t>(bytes.size()) > maxBytes)
      RaiseTooLarge(fsPath, "grew as it was read", maxBytes);
  }
  return bytes;
}

}  // namespace

std::string ResolvePath(StrView path) {
  std::string text = ToUtf8(path);
  // A drive prefix: "C:\Radio.wav" is read as "\Radio.wav".
  if (text.size() >= 2 && text[1] == ':' && ((text[0] | 0x20) >= 'a' && (text[0] | 0x20) <= 'z') &&
      (text.size() == 2 || IsSeparator(text[2]))) {
    text.replace(0, 2, "/");
  }
  const std::string base = BaseFolder();

  // A path that begins with the program folder is the program's own
  // AppPath() + u"\\..." and is not doubled. The folder may be relative (the
  // program started as "./prog/tawei"), and then so are such paths: the two
  // are compared when both are rooted or both are not, "." components aside.
  Parts parts = WithoutDots(Split(text));
  const bool rooted = !text.empty() && IsSeparator(text.front());
  const Parts baseParts = WithoutDots(Split(base));
  const bool underBase =
      rooted == IsSeparator(base.front()) && !baseParts.empty() && parts.size() >= baseParts.size() &&
      std::equal(baseParts.begin(), baseParts.end(), parts.begin(),
                 [](const std::string& a, const std::string& b) { return EqualsIgnoringAsciiCase(a, b); });
  if (underBase) parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(baseParts.size()));
  return ResolveParts(base, parts, text);
}

namespace {

// The real path of a program path, or nothing for one that leads out of the
// program folder.
std::optional<std::string> Resolved(StrView path) {
  try {
    return ResolvePath(path);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

Str ShownPath(StrView path) {
  if (const auto real = Resolved(path)) return FromUtf8(*real);
  Str shown(path);
  std::replace(shown.begin(), shown.end(), u'\\', u'/');
  return shown;
}

bool FileExists(StrView path) {
  const auto real = Resolved(path);
  struct stat st;
  return real && ::stat(real->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirExists(StrView path) {
  const auto real = Resolved(path);
  struct stat st;
  return real && ::stat(real->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The kept copies of a damaged file, by program path or real path: the
// names beside it, and the two services that judge and write them.
constexpr int kMostDamagedCopies = 1 << 16;  // enough for any a learner could make

Str DamagedCopyName(StrView path, int n) {
  return Str(path) + u".damaged" + (n > 1 ? FromUtf8(std::to_string(n)) : Str());
}
std::string DamagedCopyName(const std::string& path, int n) {
  return path + ".damaged" + (n > 1 ? std::to_string(n) : std::string());
}
bool Taken(const Str& path) { return EntryExists(StrView(path)); }
bool Taken(const std::string& path) { return native::EntryExists(path); }
void WriteNew(const Str& path, std::string_view bytes) { WriteNewFile(StrView(path), bytes); }
void WriteNew(const std::string& path, std::string_view bytes) { native::WriteNewFile(path, bytes); }
std::string Named(const Str& path) { return ToUtf8(path); }
const std::string& Named(const std::string& path) { return path; }

// Whether the entry at `fsCopy` is a file of its own (no link, whose
// target could change) that holds exactly `bytes`.
bool HoldsExactly(const std::string& fsCopy, std::string_view bytes) {
  struct stat st;
  if (::lstat(fsCopy.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size != static_cast<off_t>(bytes.size()))
    return false;
  try {
    return ReadWhole(fsCopy, static_cast<std::int64_t>(bytes.size())) == bytes;
  } catch (const RuntimeError&) {
    return false;  // unreadable, or changed under us: not known to hold them
  }
}
bool Holds(const Str& copy, std::string_view bytes) {
  const auto real = Resolved(copy);
  return real && HoldsExactly(*real, bytes);
}
bool Holds(const std::string& copy, std::string_view bytes) { return HoldsExactly(copy, bytes); }
std::optional<std::string> BytesOf(const Str& path) {
  try {
    return ReadFileBytes(StrView(path), kLargestWholeFile);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}
std::optional<std::string> BytesOf(const std::string& path) {
  try {
    return native::ReadFileBytes(path, kLargestWholeFile);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// The copy that already holds what the file holds now, else the first free
// name. The file is read only when there are copies to compare it with.
template <typename Path>
Path FirstFreeCopy(const Path& path) {
  std::optional<std::optional<std::string>> now;
  int n = 1;
  for (; n < kMostDamagedCopies && Taken(DamagedCopyName(path, n)); ++n) {
    if (!now) now.emplace(BytesOf(path));
    if (*now && Holds(DamagedCopyName(path, n), **now)) return DamagedCopyName(path, n);
  }
  return DamagedCopyName(path, n);
}

// A damage met again (the next write of a run, the next run, a file that
// refuses every write) finds its copy made: one copy of one content,
// however often it is kept. A copy of other bytes is never written over.
template <typename Path>
Path KeepCopy(const Path& path, std::string_view bytes) {
  Path copy;
  for (int n = 1; n <= kMostDamagedCopies; ++n) {
    copy = DamagedCopyName(path, n);
    if (Taken(copy)) {
      if (Holds(copy, bytes)) return copy;
      continue;
    }
    try {
      WriteNew(copy, bytes);
      return copy;
    } catch (const RuntimeError& e) {
      if (e.systemError() != EEXIST) throw;
    }
  }
  throw RuntimeError(ErrorCode::FileAccess, "no free name to keep the damaged \"" + Named(path) + "\" beside it", EEXIST);
}

}  // namespace

Str DamagedCopyPath(StrView path) { return FirstFreeCopy(Str(path)); }
Str KeepDamagedCopy(StrView path, std::string_view bytes) { return KeepCopy(Str(path), bytes); }

int NotAFileAt(StrView path) {
  const auto real = Resolved(path);
  struct stat st;
  return real && ::stat(real->c_str(), &st) == 0 ? NotAFile(st.st_mode) : 0;
}

std::string ReadFileBytes(StrView path, std::int64_t maxBytes) {
  return ReadWhole(ResolvePath(path), std::max<std::int64_t>(maxBytes, 0));
}

void WriteFileAtomic(StrView path, std::string_view bytes) {
  const std::string base = BaseFolder();
  WriteReplacing(ResolvePath(path), bytes, &base);
}

void WriteNewFile(StrView path, std::string_view bytes) { native::WriteNewFile(ResolvePath(path), bytes); }

bool EntryExists(StrView path) {
  const auto real = Resolved(path);
  return real && native::EntryExists(*real);
}

void DeleteFile(StrView path) {
  const std::string target = ResolvePath(path);
  struct stat st;
  if (::lstat(target.c_str(), &st) != 0) {
    const int err = errno;
    RaiseErrno(err == ENOENT || err == ENOTDIR ? ErrorCode::FileNotFound : ErrorCode::FileAccess, "cannot delete",
               target, err);
  }
  if (S_ISDIR(st.st_mode)) RaiseErrno(ErrorCode::FileAccess, "cannot delete", target, EISDIR);
  if (!S_ISLNK(st.st_mode)) {
    const int why = NotAFile(st.st_mode) != 0 ? NotAFile(st.st_mode) : WhyKept(AT_FDCWD, target, st);
    if (why != 0) RaiseErrno(ErrorCode::FileAccess, "cannot delete", target, why);
  }
  if (::unlink(target.c_str()) != 0) {
    const int err = errno;
    RaiseErrno(err == ENOENT ? ErrorCode::FileNotFound : ErrorCode::FileAccess, "cannot delete", target, err);
  }
}

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id when `name` is ".<name>.tmp.<pid>.<n>", else 0.
pid_t TempWriter(std::string_view name) {
  if (name.size() < 2 || name.front() != '.') return 0;
  const size_t lastDot = name.rfind('.');
  const size_t pidDot = lastDot == 0 ? std::string_view::npos : name.rfind('.', lastDot - 1);
  if (pidDot == std::string_view::npos || !AllDigits(name.substr(lastDot + 1))) return 0;
  const std::string_view pid = name.substr(pidDot + 1, lastDot - pidDot - 1);
  constexpr std::string_view kTmp = ".tmp";
  // At least one character of the file's own name before ".tmp".
  if (!AllDigits(pid) || pid.size() > 9 || pidDot < kTmp.size() + 2 ||
      name.substr(pidDot - kTmp.size(), kTmp.size()) != kTmp)
    return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

int RemoveLeftoverTemps(StrView folderPath) {
  const auto folder = Resolved(folderPath);
  return folder ? native::RemoveLeftoverTemps(*folder) : 0;
}

void MakeDirs(StrView path) { native::MakeDirs(ResolvePath(path)); }

std::vector<Str> ListDir(StrView dirPath) {
  const std::string folder = ResolvePath(dirPath);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) {
    const int err = errno;
    RaiseErrno(err == ENOENT || err == ENOTDIR ? ErrorCode::PathNotFound : ErrorCode::FileAccess, "cannot list",
               folder, err);
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  std::vector<Str> out;
  out.reserve(names.size());
  for (const auto& name : names) out.push_back(FromUtf8(name));
  return out;
}

namespace native {

std::string ResolveUnder(const std::string& base, StrView relative) {
  const std::string text = ToUtf8(relative);
  return ResolveParts(base, Split(text), text);
}

int RemoveLeftoverTemps(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t writer = TempWriter(entry->d_name);
    if (writer <= 0 || writer == ::getpid() || ProcessRuns(writer)) continue;
    const std::string path = Join(folder, entry->d_name);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) leftovers.push_back(path);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& path : leftovers) removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
  return removed;
}

std::string ReadFileBytes(const std::string& fsPath, std::int64_t maxBytes) {
  return ReadWhole(fsPath, std::max<std::int64_t>(maxBytes, 0));
}

int OpenToRead(const std::string& fsPath) { return OpenRegular(fsPath); }

void WriteFileAtomic(const std::string& fsPath, std::string_view bytes) { WriteReplacing(fsPath, bytes, nullptr); }

void WriteNewFile(const std::string& fsPath, std::string_view bytes) {
  WriteInto(ParentOf(fsPath), NameOf(fsPath), bytes, Replace::Nothing, fsPath, nullptr);
}

bool EntryExists(const std::string& fsPath) {
  struct stat st;
  return ::lstat(fsPath.c_str(), &st) == 0;
}

std::string DamagedCopyPath(const std::string& fsPath) { return FirstFreeCopy(fsPath); }
std::string KeepDamagedCopy(const std::string& fsPath, std::string_view bytes) { return KeepCopy(fsPath, bytes); }

void WriteOwnFile(const std::string& fsPath, std::string_view bytes) {
  WriteInto(ParentOf(fsPath), NameOf(fsPath), bytes, Replace::AnyButAFolder, fsPath, nullptr);
}

void MakeDirs(const std::string& fsPath) {
  const bool rooted = !fsPath.empty() && fsPath.front() == '/';
  std::string current = rooted ? "/" : "";
  for (const auto& part : Split(fsPath)) {
    current = current.empty() ? part : Join(current, part);
    struct stat st;
    if (::stat(current.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      RaiseErrno(ErrorCode::FileAccess, "cannot create folder", current, ENOTDIR);
    }
    if (::mkdir(current.c_str(), 0777) == 0) continue;
    const int err = errno;
    if (err == EEXIST && ::stat(current.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;  // made meanwhile
    RaiseErrno(err == ENOENT ? ErrorCode::PathNotFound : ErrorCode::FileAccess, "cannot create folder", current,
               err);
  }
}

}  // namespace native

}  // namespace platform::sys
