#pragma once
// The program folder: the folder of the executable, where every data file of
// the program lies ("\SETTING\SetFile.dat", the courses, the media).
#include "platform/str.h"

namespace platform::sys {

// The program folder, without a trailing separator (the root folder stays "/").
// By default the folder of the running executable, read once from
// /proc/self/exe; when that cannot be read, the current working folder.
Str AppPath();

// Points the program folder elsewhere (a test's temp folder, a host that keeps
// its data apart from the executable). Trailing separators are dropped; an
// empty text goes back to the executable's folder. Nothing on disk is checked.
void SetAppPath(const Str& folder);

}  // namespace platform::sys
