#pragma once
// The interface sounds ("\SETTING\Sound\<name>.wav"): started asynchronously
// through the host's one interface-sound player, so a new sound cuts the one
// still playing and the order of the calls decides what is heard.
#include "platform/str.h"

namespace platform::media {

// Plays "\SETTING\Sound\" + fileName below the program folder; without a
// host, or without the file, nothing is heard.
void PlayInterfaceSound(StrView fileName);

}  // namespace platform::media
