#pragma once
// What libmpv should open for a URL the program gives a player.
//
//   std::string file = mpvhost::FileForUrl(u"\\Sound\\Course\\1.mp3");
#include <string>

#include "platform/str.h"

namespace mpvhost {

// A stream address as it is; a real path that exists as given; otherwise a
// program path, found below the program folder without regard to case. A
// program path that leads out of the program folder gives nothing: the file
// then fails to open.
std::string FileForUrl(const platform::Str& url);

}  // namespace mpvhost
