#pragma once
// A program folder made for one benchmark run and removed at its end; data
// files are written into it in the program's rich-text form.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/richtext/codec.h"
#include "platform/str.h"
#include "platform/system/files.h"
#include "platform/system/program_folder.h"
#include "scratch_folder.h"

namespace bench {

class Folder {
 public:
  explicit Folder(const std::string& prefix) : root_(sample::MakeScratchFolder(prefix)) {
    platform::sys::SetAppPath(platform::FromUtf8(root_.string()));
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  static void Write(const platform::Str& path, const platform::Str& text) {
    const std::filesystem::path file = platform::sys::ResolvePath(path);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << platform::richtext::TextToDocument(text);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace bench
