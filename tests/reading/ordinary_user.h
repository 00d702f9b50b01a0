#pragma once
// Runs a check in a child process: with the rights of an ordinary user, for
// files whose mode bits must count (the superuser reads a file of mode 000
// all the same), or in whatever state another test sets up there.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace reading::testing {

// Runs `check` in a child process, after `enter` has made that process what
// the check needs. The result is the check's own: what went wrong, empty
// when nothing did. nullopt when `enter` could not do its part.
inline std::optional<std::string> InChildProcess(const std::function<bool()>& enter,
                                                 const std::function<std::string()>& check) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (!enter()) ::_exit(2);
    std::string result;
    try {
      result = check();
    } catch (const std::exception& e) {
      result = std::string("raised: ") + e.what();
    }
    const char* p = result.data();
    for (size_t left = result.size(); left > 0;) {
      const ssize_t n = ::write(pipeFds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    ::_exit(result.empty() ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string result;
  char buf[512];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) result.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  if (!WIFEXITED(status)) return "the check ended abnormally";
  if (WEXITSTATUS(status) != 0 && result.empty()) return "the check failed";
  return result;
}

// The ordinary user the superuser's tests become: "nobody".
inline constexpr uid_t kOrdinaryUser = 65534;

// Runs `check` directly when the tests run as an ordinary user; as the
// superuser, in a child process that has become the user "nobody" (uid and
// gid 65534). First `folder` and every folder below it are opened to all
// users, and what the superuser made there is given to that user, as a
// learner owns the library they keep; what belongs to another user stays
// theirs. The result is the check's own: what went wrong, empty when
// nothing did. nullopt when there is no ordinary user to become.
inline std::optional<std::string> AsOrdinaryUser(const std::filesystem::path& folder,
                                                 const std::function<std::string()>& check) {
  if (::geteuid() != 0) {
    try {
      return check();
    } catch (const std::exception& e) {
      return std::string("raised: ") + e.what();
    }
  }
  namespace fs = std::filesystem;
  const auto all = fs::perms::all;
  auto give = [](const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && st.st_uid == 0) ::lchown(path.c_str(), kOrdinaryUser, kOrdinaryUser);
  };
  fs::permissions(folder, all, fs::perm_options::add);
  give(folder);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_directory() && !entry.is_symlink()) fs::permissions(entry.path(), all, fs::perm_options::add);
    give(entry.path());
  }
  return InChildProcess(
      [] { return ::setgroups(0, nullptr) == 0 && ::setgid(kOrdinaryUser) == 0 && ::setuid(kOrdinaryUser) == 0; }, check);
}

}  // namespace reading::testing
