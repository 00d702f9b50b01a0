#include "platform/richtext/gbk.h"

#include <iconv.h>

namespace platform::richtext {
namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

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

}  // namespace

GbkTable::GbkTable() {
  for (unsigned b = 0; b < 256; ++b) single_[b] = b < 0x80 ? static_cast<char16_t>(b) : GbkDecoder::kReplacement;
  // glibc knows code page 936 as "GBK" and as "CP936".
  iconv_t cd = kNoConversion;
  for (const char* gbk : {"GBK", "CP936"}) {
    cd = iconv_open("UTF-16LE", gbk);
    if (cd != kNoConversion) break;
  }
  cd_ = cd == kNoConversion ? nullptr : cd;
  if (cd_ == nullptr) {
    // Every pair stays "not a character", and no lead byte waits for one.
    for (auto& ready : ready_) ready.store(true, std::memory_order_relaxed);
    return;
  }
  for (unsigned b = 0x80; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    if (const char16_t c = OneCharacter(cd, &byte, 1)) single_[b] = c;
    // A lead byte waits for a second. One that makes nothing with any byte
    // reads the same either way: U+FFFD, and the byte after it starts again.
    else if (b >= kFirstLead && b != 0xFF) single_[b] = 0;
  }
}

GbkTable::~GbkTable() {
  if (cd_ != nullptr) iconv_close(static_cast<iconv_t>(cd_));
}

void GbkTable::TakeRow(unsigned row) const {
  std::lock_guard<std::mutex> lock(taking_);
  if (ready_[row].load(std::memory_order_relaxed)) return;
  const char lead = static_cast<char>(kFirstLead + row);
  for (unsigned trail = 0; trail < 256; ++trail) {
    const char two[2] = {lead, static_cast<char>(trail)};
    pair_[row][trail] = OneCharacter(static_cast<iconv_t>(cd_), two, 2);
  }
  ready_[row].store(true, std::memory_order_release);
}

const GbkTable& Gbk() {
  // Never destroyed: a decoder still at work on a worker while the process
  // ends (a dictionary read at the start) must not meet a closed conversion.
  static const GbkTable* const table = new GbkTable;
  return *table;
}

}  // namespace platform::richtext
