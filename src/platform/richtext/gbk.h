#pragma once
// Code page 936 (GBK) to text, by table. The table is the C library's own
// GBK conversion, taken once for every one- and two-byte sequence, so the
// text is exactly what that conversion gives, at the cost of a table
// look-up a character instead of a conversion call a run. The pairs of a
// lead byte are taken the first time a text has that lead byte: a settings
// file reaches a few of the 126 rows, and the start does not wait for the
// other 32,000 conversions.
#include <atomic>
#include <mutex>
#include <string_view>

#include "platform/str.h"

namespace platform::richtext {

class GbkTable {
 public:
  static constexpr unsigned kFirstLead = 0x81;
  static constexpr unsigned kLeads = 0xFF - kFirstLead;

  // On a system whose C library cannot convert GBK, only ASCII decodes and
  // every other byte is U+FFFD.
  GbkTable();
  ~GbkTable();
  GbkTable(const GbkTable&) = delete;
  GbkTable& operator=(const GbkTable&) = delete;

  // What one byte is on its own; U+0000 for a lead byte, which needs a
  // second (and for NUL itself).
  char16_t Single(unsigned char b) const { return single_[b]; }

  // What lead byte `lead` makes with each following byte (U+0000: the pair
  // is not a character). Safe from any thread.
  const char16_t* Pairs(unsigned char lead) const {
    const unsigned row = lead - kFirstLead;
    if (!ready_[row].load(std::memory_order_acquire)) TakeRow(row);
    return pair_[row];
  }

 private:
  void TakeRow(unsigned row) const;

  char16_t single_[256];
  mutable char16_t pair_[kLeads][256] = {};
  mutable std::atomic<bool> ready_[kLeads] = {};
  mutable std::mutex taking_;  // one row at a time through the one conversion
  void* cd_;                   // the conversion from GBK; nullptr without one
};

// The program's one table, made on first use (safely from any thread).
const GbkTable& Gbk();

// Decodes a run of bytes that may reach it in pieces. A byte that starts no
// character, a pair that is no character (its lead byte alone fails; the
// byte after it starts again) and a lead byte at the end of the run each
// read as one U+FFFD.
class GbkDecoder {
 public:
  GbkDecoder() : table_(Gbk()) {}
  explicit GbkDecoder(const GbkTable& table) : table_(table) {}

  [[gnu::always_inline]] void Byte(unsigned char b, Str& out) {
    if (lead_ != 0) {
      const char16_t c = table_.Pairs(lead_)[b];
      lead_ = 0;
      if (c != 0) {
        out.push_back(c);
        return;
      }
      out.push_back(kReplacement);
    }
    const char16_t c = table_.Single(b);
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
