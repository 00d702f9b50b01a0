#include "platform/system/program_folder.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

namespace platform::sys {
namespace {

std::mutex g_mutex;
Str g_override;        // empty: no override
Str g_exeFolder;       // filled on first use
bool g_exeKnown = false;

Str WithoutTrailingSeparators(Str folder) {
  while (folder.size() > 1 && (folder.back() == u'/' || folder.back() == u'\\')) folder.pop_back();
  return folder;
}

std::string ReadLink(const char* link) {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = readlink(link, buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      return buf;
    }
    buf.resize(buf.size() * 2);  // maybe truncated: try again with more room
  }
}

std::string CurrentFolder() {
  std::string buf(256, '\0');
  for (;;) {
    if (getcwd(buf.data(), buf.size()) != nullptr) {
      buf.resize(std::char_traits<char>::length(buf.c_str()));
      return buf;
    }
    if (errno != ERANGE) return ".";
    buf.resize(buf.size() * 2);
  }
}

Str ExecutableFolder() {
  std::string exe = ReadLink("/proc/self/exe");
  if (exe.empty() || exe.front() != '/') return FromUtf8(CurrentFolder());
  const size_t slash = exe.rfind('/');
  exe.resize(slash == 0 ? 1 : slash);
  return FromUtf8(exe);
}

}  // namespace

Str AppPath() {
  std::lock_guard lock(g_mutex);
  if (!g_override.empty()) return g_override;
  if (!g_exeKnown) {
    g_exeFolder = ExecutableFolder();
    g_exeKnown = true;
  }
  return g_exeFolder;
}

void SetAppPath(const Str& folder) {
  std::lock_guard lock(g_mutex);
  g_override = WithoutTrailingSeparators(folder);
}

}  // namespace platform::sys
