#pragma once
// A fresh folder under the system temp folder for one test, removed with
// everything in it when the test ends; small helpers to lay out files in it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "scratch_folder.h"

namespace platform::sys::testing {

class TempFolder {
 public:
  TempFolder() : path_(sample::MakeScratchFolder("sys-test").string()) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // The file-system path of `relative` ("a/b.txt") in the folder.
  std::string operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }

  void Write(std::string_view relative, std::string_view bytes) const {
    const std::filesystem::path file = *this / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  void MakeDir(std::string_view relative) const { std::filesystem::create_directories(*this / relative); }
  std::string Read(std::string_view relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Exists(std::string_view relative) const {
    struct stat st;
    return ::lstat((*this / relative).c_str(), &st) == 0;
  }
  // Names in a folder of the temp folder, sorted.
  std::string Listing(std::string_view relative = ".") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(*this / relative))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : " ") + name;
    return out;
  }

 private:
  std::string path_;
};

}  // namespace platform::sys::testing
