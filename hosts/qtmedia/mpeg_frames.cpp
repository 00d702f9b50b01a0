#include "qtmedia/mpeg_frames.h"

#include <algorithm>
#include <cstring>

namespace qtmedia::mpeg {

namespace {

// Kilobits a second by bit-rate index: MPEG-1, then MPEG-2 and 2.5, each
// for layers I, II and III.
constexpr int kKbps[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};

// Samples a second by version (as the header gives it) and index.
constexpr int kSampleRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

bool TagAt(const Window& w, std::int64_t pos, std::string_view tag) {
  return w.Has(pos, static_cast<std::int64_t>(tag.size())) && std::memcmp(w.At(pos), tag.data(), tag.size()) == 0;
}

// Where the frames stop: the end of the file, or a tag.
bool EndsAudio(const Window& w, std::int64_t pos) {
  return pos == w.fileSize || TagAt(w, pos, "TAG") || Id3v2Size(w, pos) > 0 || TagAt(w, pos, "APETAGEX") ||
         TagAt(w, pos, "LYRICSBEGIN");
}

// The start of the frame that ends right at `pos`, when one does.
std::optional<std::int64_t> FrameBefore(const Window& w, const Stream& s, std::int64_t pos) {
  const std::int64_t lowest = std::max(pos - s.MaxLength(), s.firstAt);
  for (std::int64_t q = pos - s.MinLength(); q >= lowest; --q) {
    if (!w.Has(q, 1) || *w.At(q) != 0xFF) continue;
    const auto h = HeaderAt(w, s, q);
    if (h && q + s.LengthOf(*h) == pos) return q;
  }
  return std::nullopt;
}

// A header with the same fixed fields as `h` (all but the bit rate, the
// padding and the private bit): in a free-format stream, the next frame.
bool SameFixedFields(const unsigned char* a, const unsigned char* b) {
  return a[0] == b[0] && a[1] == b[1] && (a[2] & 0xFC) == (b[2] & 0xFC) && (a[2] & 0xF0) == 0 && a[3] == b[3];
}

}  // namespace

int Header::SampleRate() const { return kSampleRates[version][sampleIndex]; }

int Header::Kbps() const { return kKbps[Lsf() ? 1 : 0][layer - 1][rateIndex]; }

int Header::Length(int freeLength) const {
  const int slots = padding ? SlotBytes() : 0;
  const int kbps = Kbps();
  if (kbps == 0) return freeLength + slots;
  const int rate = SampleRate();
  if (layer == 1) return 12 * kbps * 1000 / rate * 4 + slots;
  const int perKbps = layer == 3 && Lsf() ? 72 : 144;
  return perKbps * kbps * 1000 / rate + slots;
}

std::optional<Header> ReadHeader(const unsigned char* b) {
  if (b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return std::nullopt;
  Header h;
  h.version = (b[1] >> 3) & 3;
  const int layerBits = (b[1] >> 1) & 3;
  h.rateIndex = b[2] >> 4;
  h.sampleIndex = (b[2] >> 2) & 3;
  // Reserved values: version 1, layer 0, bit rate 15, sample rate 3,
  // emphasis 2.
  if (h.version == 1 || layerBits == 0 || h.rateIndex == 15 || h.sampleIndex == 3 || (b[3] & 3) == 2)
    return std::nullopt;
  h.layer = 4 - layerBits;
  h.padding = ((b[2] >> 1) & 1) != 0;
  h.protectedCrc = (b[1] & 1) == 0;
  h.mode = b[3] >> 6;
  return h;
}

bool Stream::Matches(const Header& h) const {
  return h.version == first.version && h.layer == first.layer && h.sampleIndex == first.sampleIndex &&
         (h.rateIndex == 0) == (first.rateIndex == 0);
}

int Stream::MinLength() const {
  if (first.rateIndex == 0) return freeLength;
  Header h = first;
  h.rateIndex = 1;
  h.padding = false;
  return h.Length();
}

int Stream::MaxLength() const {
  Header h = first;
  h.padding = true;
  if (first.rateIndex != 0) h.rateIndex = 14;
  return h.Length(freeLength);
}

std::optional<Header> HeaderAt(const Window& w, const Stream& s, std::int64_t pos) {
  if (pos < s.firstAt || !w.Has(pos, 4)) return std::nullopt;
  const auto h = ReadHeader(w.At(pos));
  if (!h || !s.Matches(*h)) return std::nullopt;
  return h;
}

bool StartsFrame(const Window& w, const Stream& s, std::int64_t pos) {
  const auto h = HeaderAt(w, s, pos);
  if (!h) return false;
  const std::int64_t next = pos + s.LengthOf(*h);
  if (EndsAudio(w, next)) return true;
  if (const auto h1 = HeaderAt(w, s, next)) {
    const std::int64_t after = next + s.LengthOf(*h1);
    return EndsAudio(w, after) || HeaderAt(w, s, after) || FrameBefore(w, s, pos);
  }
  const auto before = FrameBefore(w, s, pos);
  return before && FrameBefore(w, s, *before);
}

std::int64_t Id3v2Size(const Window& w, std::int64_t pos) {
  if (!TagAt(w, pos, "ID3") || !w.Has(pos, 10)) return 0;
  const unsigned char* b = w.At(pos);
  // A version and revision below 0xFF, and a size of four 7-bit bytes.
  if (b[3] == 0xFF || b[4] == 0xFF || ((b[6] | b[7] | b[8] | b[9]) & 0x80) != 0) return 0;
  const std::int64_t body = (std::int64_t(b[6]) << 21) | (std::int64_t(b[7]) << 14) | (std::int64_t(b[8]) << 7) | b[9];
  const bool footer = (b[5] & 0x10) != 0;
  return 10 + body + (footer ? 10 : 0);
}

std::optional<Stream> StreamAt(const Window& w, std::int64_t pos) {
  if (!w.Has(pos, 4)) return std::nullopt;
  const auto first = ReadHeader(w.At(pos));
  if (!first) return std::nullopt;
  Stream s{*first, pos, 0};
  if (first->rateIndex == 0) {
    // Free format: the frames follow one another at one length (and a
    // padding slot); the first two that do tell it.
    const unsigned char* head = w.At(pos);
    const std::int64_t slot = first->padding ? first->SlotBytes() : 0;
    bool found = false;
    for (std::int64_t next = pos + 8; !found && w.Has(next, 4); ++next) {
      if (!SameFixedFields(head, w.At(next))) continue;
      s.freeLength = static_cast<int>(next - pos - slot);
      found = StartsFrame(w, s, pos);
    }
    if (!found) return std::nullopt;
  }
  if (!StartsFrame(w, s, pos)) return std::nullopt;
  return s;
}

}  // namespace qtmedia::mpeg
