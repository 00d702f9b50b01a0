#pragma once
// Memory the program fills at once and keeps.
#include <cstddef>

namespace platform::sys {

// Asks the system to back the whole 2 MB stretches of [p, p + bytes) with
// huge pages when they are first written, where it can. For a large block
// allocated and not yet written (a multi-megabyte text about to be filled):
// each first touch of a 4 KB page is a fault, and on a virtual machine a dear
// one, while a huge page is one fault for 512 of them. The memory's contents
// and lifetime are unchanged; where the system has no huge pages nothing
// happens.
void PreferHugePages(const void* p, std::size_t bytes);

}  // namespace platform::sys
