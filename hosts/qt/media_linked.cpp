// The engines on Qt Multimedia linked into this binary: for the tests and
// benchmarks that hold the whole program in one executable (and look at the
// engines' own classes).
#include "qt/media.h"
#include "qtmedia/module_api.h"

namespace qthost {

const qtmedia::ModuleApi* QtMediaApi() { return &qtmedia::LinkedApi(); }

}  // namespace qthost
