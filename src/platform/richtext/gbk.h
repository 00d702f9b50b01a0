#pragma once
// Code page 936 (GBK) to text, by table. The table is the C library's own
// GBK conversion, taken once for every one- and two-byte sequence the first
// time anything is decoded, so the text is exactly what that conversion
// gives, at the cost of a table look-up a character instead of a conversion
// call a run.
#include <string_view>

#include "platform/str.h"

namespace platform::richtext {

// What one byte is on its own (U+0000 marks a lead byte, which needs a
// second) and what each lead byte makes with each following byte (U+0000:
// the pair is not a character).
struct GbkTable {
  static constexpr unsigned kFirstLead = 0x81;
  static constexpr unsigned kLeads = 0xFF - kFirstLead;
  char16_t single[256];
  char16_t pair[kLeads][256];
};

// The table, built on first use (safely from any thread). On a system whose
// C library cannot convert GBK, only ASCII decodes and every other byte is
// U+FFFD.
const GbkTable& Gbk();

// Decodes a run of bytes that may reach it in pieces. A byte that starts no
// character, a pair that is no character (its lead byte alone fails; the
// byte after it starts again) and a lead byte at the end of the run each
// read as one U+FFFD.
class GbkDecoder {
 public:
  GbkDecoder() : table_(Gbk()) {}

  [[gnu::always_inline]] void Byte(unsigned char b, Str& out) {
    if (lead_ != 0) {
      const char16_t c = table_.pair[lead_ - GbkTable::kFirstLead][b];
      lead_ = 0;
      if (c != 0) {
        out.push_back(c);
        return;
      }
      out.push_back(kReplacement);
    }
    const char16_t c = table_.single[b];
    if (c != 0 || b == 0) out.push_back(c);
    else lead_ = b;
  }

  // The run ends here.
  void Finish(Str& out) {
    if (lead_ == 0) return;
    out.push_back(kReplacement);
    lead_ = 0;
  }

  // A whole run.
  void Run(std::string_view bytes, Str& out) {
    for (char b : bytes) Byte(static_cast<unsigned char>(b), out);
    Finish(out);
  }

  static constexpr char16_t kReplacement = 0xFFFD;

 private:
  const GbkTable& table_;
  unsigned char lead_ = 0;
};

}  // namespace platform::richtext
