// The one symbol the module shows the program: everything else in it stays
// inside (the link hides the engines' own symbols), so two copies of the
// engines, linked and loaded, never meet.
#include "qtmedia/module_api.h"

extern "C" __attribute__((visibility("default"))) const qtmedia::ModuleApi* tawei_qtmedia_api(int abi) {
  return abi == qtmedia::kModuleAbi ? &qtmedia::LinkedApi() : nullptr;
}
