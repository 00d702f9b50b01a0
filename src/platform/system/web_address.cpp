#include "platform/system/web_address.h"

namespace platform::sys {

bool IsWebAddress(StrView address) {
  auto starts = [&](StrView prefix) {
    if (address.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char16_t c = address[i];
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  return starts(u"https://") || starts(u"http://");
}

Str PercentEncode(StrView text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Str out;
  for (const unsigned char b : ToUtf8(text)) {
    const bool plain = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                       b == '.' || b == '_' || b == '~';
    if (plain) {
      out += static_cast<char16_t>(b);
    } else {
      out += u'%';
      out += static_cast<char16_t>(kHex[b >> 4]);
      out += static_cast<char16_t>(kHex[b & 0xF]);
    }
  }
  return out;
}

}  // namespace platform::sys
