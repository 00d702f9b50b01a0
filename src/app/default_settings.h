#pragma once
// The settings a first-time learner starts with: the settings file that
// comes with a fresh program folder.
#include <cstdint>

#include "platform/str.h"

namespace app {

// The 73 values, each followed by "/", as SetDat writes them, opening the
// course-tree node `startNode` (2: the first lesson of the first course).
platform::Str DefaultSettingsText(std::int64_t startNode = 2);

}  // namespace app
