#include "platform/runtime/resume_next.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>

namespace platform::rt {
namespace {

// The source path from the project's folder on ("src/layout/rows.cpp"), or
// as the compiler gave it. The project's folder is this file's own path as
// the compiler gave it, less its place in the project.
std::string_view ShortPath(std::string_view path) {
  static const std::string_view root = [] {
    const std::string_view self = std::source_location::current().file_name();
    constexpr std::string_view place = "src/platform/runtime/resume_next.cpp";
    return self.ends_with(place) ? self.substr(0, self.size() - place.size()) : std::string_view();
  }();
  return !root.empty() && path.starts_with(root) ? path.substr(root.size()) : path;
}

// The error's text with array indexes left out ("Label1(37)" -> "Label1()"),
// so that one statement walking an array is one place, not one per element.
std::string WithoutIndexes(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != '(') continue;
    size_t j = i + 1;
    if (j < text.size() && text[j] == '-') ++j;
    const size_t digits = j;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j > digits && j < text.size() && text[j] == ')') i = j - 1;
  }
  return out;
}

}  // namespace

void ResumeNext::Record(const RuntimeError& e, const std::source_location& where) {
  err_ = ErrInfo{e.number(), e.what()};
  ++failures_;
  if (log_) log_->push_back(err_);

  // A skipped error is written once for each statement and control: a
  // procedure that runs again and again (a re-layout on every font change)
  // would otherwise bury the first report under copies of it.
  static std::mutex mutex;
  static std::set<std::string> written;
  const std::string_view file = ShortPath(where.file_name());
  std::string place = std::string(file) + ":" + std::to_string(where.line()) + ":" +
                      std::to_string(where.column()) + " " + std::to_string(e.number()) + " " +
                      WithoutIndexes(e.what());
  std::lock_guard lock(mutex);
  if (!written.insert(std::move(place)).second) return;
  std::fprintf(stderr, "tawei: skipped error %d at %.*s:%u: %s\n", e.number(), static_cast<int>(file.size()),
               file.data(), static_cast<unsigned>(where.line()), e.what());
}

}  // namespace platform::rt
