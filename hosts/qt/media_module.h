#pragma once
// Opening the Qt Multimedia module (qtmedia/module_api.h) at run time.
#include <string>
#include <vector>

namespace qtmedia {
struct ModuleApi;
}

namespace qthost {

// Where the program looks for the module, in order: beside its executable,
// then where the build put it (so an executable copied elsewhere still
// finds it).
std::vector<std::string> QtMediaModulePaths();

// The table of the first of `paths` that opens and answers this build's
// table; null when none does, with the reasons in `*why`. A module once
// opened stays for the life of the process, even one that is refused: Qt
// Multimedia starts threads and registers itself with Qt as it loads, and
// unloading it under them is not safe.
const qtmedia::ModuleApi* OpenQtMediaModule(const std::vector<std::string>& paths, std::string* why);

}  // namespace qthost
