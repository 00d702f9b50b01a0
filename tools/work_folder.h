#pragma once
// A scratch folder for the working files of one run of a tool, removed with
// everything in it.
#include <filesystem>
#include <string>

#include "platform/str.h"
#include "platform/system/program_folder.h"
#include "scratch_folder.h"

namespace sample {

// The program folder a tool fills, named on its command line ("folder/"
// names the folder itself): made when missing, and made the program's own.
inline std::filesystem::path UseProgramFolder(const char* argument) {
  std::filesystem::path dest = std::filesystem::absolute(argument).lexically_normal();
  if (!dest.has_filename()) dest = dest.parent_path();
  std::filesystem::create_directories(dest);
  platform::sys::SetAppPath(platform::FromUtf8(dest.string()));
  return dest;
}

class WorkFolder {
 public:
  explicit WorkFolder(const std::string& prefix) : path_(MakeScratchFolder(prefix)) {}
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace sample
