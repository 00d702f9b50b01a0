// The program's engines on Qt Multimedia, opened from the module beside the
// executable the first time engine 2, the recorder or an interface sound is
// needed; until then none of Qt Multimedia's libraries is loaded.
#include "qt/media_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "qt/media.h"
#include "qtmedia/module_api.h"

namespace qthost {

std::vector<std::string> QtMediaModulePaths() {
  std::vector<std::string> paths;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) paths.push_back((exe.parent_path() / qtmedia::kModuleFile).string());
#ifdef TAWEI_QTMEDIA_MODULE_PATH
  if (paths.empty() || paths.front() != TAWEI_QTMEDIA_MODULE_PATH) paths.emplace_back(TAWEI_QTMEDIA_MODULE_PATH);
#endif
  return paths;
}

const qtmedia::ModuleApi* OpenQtMediaModule(const std::vector<std::string>& paths, std::string* why) {
  std::string reasons;
  auto note = [&reasons](const std::string& reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      note(path + " is not there");
      continue;
    }
    // Every symbol bound now: a module that does not fit this program fails
    // here, with a message, not at its first call.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr) {
      const char* error = dlerror();
      note(error ? error : path + " cannot be loaded");
      continue;
    }
    const auto entry = reinterpret_cast<qtmedia::ModuleEntry>(dlsym(lib, qtmedia::kModuleEntry));
    const qtmedia::ModuleApi* api = entry ? entry(qtmedia::kModuleAbi) : nullptr;
    if (api != nullptr) return api;
    note(path + (entry ? " is of another build" : " has no entry point"));
  }
  if (why) *why = paths.empty() ? "no place to look for " + std::string(qtmedia::kModuleFile) : reasons;
  return nullptr;
}

const qtmedia::ModuleApi* QtMediaApi() {
  static std::once_flag once;
  static const qtmedia::ModuleApi* api = nullptr;
  std::call_once(once, [] {
    std::string why;
    api = OpenQtMediaModule(QtMediaModulePaths(), &why);
    if (api == nullptr)
      std::fprintf(stderr, "tawei: engine 2, the recorder and the interface sounds cannot be used: %s\n",
                   why.c_str());
  });
  return api;
}

}  // namespace qthost
