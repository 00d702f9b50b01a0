#pragma once
// The program folder of a benchmark that plays from the sample library: the
// folder given on the command line, or a temp folder with the library made
// in it (espeak-ng and ffmpeg needed; this takes a while), removed at the end.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/str.h"
#include "platform/system/program_folder.h"
#include "sample_library.h"
#include "scratch_folder.h"

namespace bench {

class SampleFolder {
 public:
  SampleFolder(int argc, char** argv, const std::string& prefix) {
    if (argc > 1) {
      root_ = argv[1];
    } else {
      try {
        root_ = sample::MakeScratchFolder(prefix);
      } catch (const std::runtime_error&) {
        return;
      }
      made_ = true;
    }
    platform::sys::SetAppPath(platform::FromUtf8(root_.string()));
    if (!made_) {
      ok_ = true;
      return;
    }
    std::fprintf(stderr, "making the sample library in %s ...\n", root_.string().c_str());
    std::filesystem::create_directories(root_ / "scratch");
    auto maker = sample::ToolMediaMaker((root_ / "scratch").string());
    if (!maker) {
      std::fprintf(stderr, "espeak-ng or ffmpeg is missing\n");
      return;
    }
    sample::WriteSampleLibrary(maker.get());
    ok_ = true;
  }
  ~SampleFolder() {
    if (!made_) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  SampleFolder(const SampleFolder&) = delete;
  SampleFolder& operator=(const SampleFolder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return root_; }

 private:
  std::filesystem::path root_;
  bool made_ = false, ok_ = false;
};

}  // namespace bench
