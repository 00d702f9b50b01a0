#pragma once
// Web addresses built from a setting and a learner's text. Only an http(s)
// address is ever handed to the desktop opener, so a setting cannot start a
// program or open a local file, and the learner's text goes into the address
// percent-encoded, so it cannot change what the address names.
#include "platform/str.h"

namespace platform::sys {

// True for an address that begins "http://" or "https://" (ASCII letters in
// any case).
bool IsWebAddress(StrView address);
// The text as UTF-8 with every byte outside A-Z a-z 0-9 - . _ ~ written as
// "%XX" (upper-case hex): "ice cream" -> "ice%20cream", "咖啡" -> "%E5%92%96%E5%95%A1".
Str PercentEncode(StrView text);

}  // namespace platform::sys
