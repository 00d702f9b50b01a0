#pragma once
// A fresh, empty folder of its own under the system's temporary folder,
// named <prefix>-XXXXXX: the working files of one run of a tool, or the
// program folder of one test. The caller removes it.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sample {

inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder for " + prefix);
  return tmpl;
}

}  // namespace sample
