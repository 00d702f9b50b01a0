/*
 * Tries the readings of a URL in turn: a stream address, a file on disk, then ResolvePath().
 */
#include "mpv/media_url.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/error.h"
#include "platform/system/files.h"

namespace mpvhost {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string FileForUrl(const platform::Str& url) {
  std::string utf8 = platform::ToUtf8(url);
  if (utf8.find("://") != std::string::npos) return utf8;
  std::string slashed = utf8;
  // "\Sound\1.mp3" is tested as "/Sound/1.mp3", an absolute path.
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  if (IsRegularFile(slashed)) return slashed;
  try {
    return platform::sys::ResolvePath(url);
  } catch (const platform::RuntimeError&) {
    // Empty means refused: setURL() then sends no loadfile and reports OpenFailed.
    return {};
  }
}

}  // namespace mpvhost
