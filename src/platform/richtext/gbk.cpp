#include "platform/richtext/gbk.h"

#include <iconv.h>

#include <memory>

namespace platform::richtext {
namespace {

// The text of `bytes` when the conversion takes them whole as exactly one
// character; else 0.
char16_t OneCharacter(iconv_t cd, const char* bytes, size_t count) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {bytes[0], count > 1 ? bytes[1] : '\0'};
  char* ip = in;
  size_t in_left = count;
  unsigned char out[8];
  char* op = reinterpret_cast<char*>(out);
  size_t out_left = sizeof out;
  if (iconv(cd, &ip, &in_left, &op, &out_left) == static_cast<size_t>(-1) || in_left != 0) return 0;
  if (op - reinterpret_cast<char*>(out) != 2) return 0;  // nothing, or more than one code unit
  return static_cast<char16_t>(out[0] | (out[1] << 8));
}

std::unique_ptr<GbkTable> Build() {
  auto t = std::make_unique<GbkTable>();
  for (unsigned b = 0; b < 256; ++b) t->single[b] = b < 0x80 ? static_cast<char16_t>(b) : GbkDecoder::kReplacement;
  for (auto& row : t->pair)
    for (char16_t& c : row) c = 0;
  // glibc knows code page 936 as "GBK" and as "CP936".
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  for (const char* gbk : {"GBK", "CP936"}) {
    cd = iconv_open("UTF-16LE", gbk);
    if (cd != reinterpret_cast<iconv_t>(-1)) break;
  }
  if (cd == reinterpret_cast<iconv_t>(-1)) return t;
  for (unsigned b = 0x80; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    if (const char16_t c = OneCharacter(cd, &byte, 1)) {
      t->single[b] = c;
      continue;
    }
    if (b < GbkTable::kFirstLead || b == 0xFF) continue;  // stays U+FFFD
    // A lead byte: what it makes with each byte after it. A lead byte that
    // makes nothing at all reads as U+FFFD on its own.
    bool any = false;
    for (unsigned trail = 0; trail < 256; ++trail) {
      const char two[2] = {byte, static_cast<char>(trail)};
      t->pair[b - GbkTable::kFirstLead][trail] = OneCharacter(cd, two, 2);
      any = any || t->pair[b - GbkTable::kFirstLead][trail] != 0;
    }
    t->single[b] = any ? 0 : GbkDecoder::kReplacement;
  }
  iconv_close(cd);
  return t;
}

}  // namespace

const GbkTable& Gbk() {
  static const std::unique_ptr<GbkTable> table = Build();
  return *table;
}

}  // namespace platform::richtext
