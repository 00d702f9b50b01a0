#pragma once
// MPEG audio frames as they lie in a file (layers I, II and III; MPEG-1, 2
// and 2.5): a frame's header read, and whether a frame starts at a place.
//
// A place is judged by the frames around it, never by its own four bytes
// alone: audio data is full of bytes that look like a header. A frame
// starts at a place when a header of the stream lies there and the frames
// next to it follow on without a gap: the frame and the next two, the one
// before and the next, or the two before. The end of the file, or a tag
// where the frames stop (ID3v1, ID3v2, APE, Lyrics3), counts as a frame
// that follows. So the frames are told from any place in the file, read
// from anywhere, alike; where the frames break (a damaged frame, two files
// joined) those on either side are still told, and the chain is taken up
// again at the next frame that has two after it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qtmedia::mpeg {

struct Header {
  int version = 3;      // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  int layer = 3;        // 1, 2 or 3
  int rateIndex = 0;    // bit-rate index; 0: free format
  int sampleIndex = 0;  // 0 to 2
  bool padding = false;
  bool protectedCrc = false;  // a CRC-16 follows the header
  int mode = 0;               // 3: mono

  bool Mono() const { return mode == 3; }
  // MPEG-2 and 2.5: half the samples a frame, shorter side information.
  bool Lsf() const { return version != 3; }
  int SampleRate() const;
  int Kbps() const;  // 0 for free format
  // A padding slot: four bytes in layer I, one in II and III.
  int SlotBytes() const { return layer == 1 ? 4 : 1; }
  // Bytes of the frame, header included; a free-format frame's length
  // without padding is the stream's own (`freeLength`).
  int Length(int freeLength = 0) const;
};

// The header in four bytes, or nothing when they are none.
std::optional<Header> ReadHeader(const unsigned char* bytes);

// The frames of one stream: those whose headers agree with its first
// frame's in version, layer and sample rate (and in being free format).
struct Stream {
  Header first;
  std::int64_t firstAt = 0;  // no frame lies before it (a tag at the head does)
  int freeLength = 0;        // free format: a frame's bytes without padding

  bool Matches(const Header& h) const;
  int LengthOf(const Header& h) const { return h.Length(freeLength); }
  // The fewest and the most bytes a frame of the stream takes.
  int MinLength() const;
  int MaxLength() const;
  // The bytes either side of a place that judging it reads.
  int Reach() const { return 2 * MaxLength() + 16; }
};

// Some of a file's bytes, from `at`, of a file of `fileSize` bytes.
struct Window {
  std::string_view bytes;
  std::int64_t at = 0;
  std::int64_t fileSize = 0;

  bool Has(std::int64_t pos, std::int64_t count) const {
    return pos >= at && count >= 0 && pos + count <= at + static_cast<std::int64_t>(bytes.size());
  }
  const unsigned char* At(std::int64_t pos) const {
    return reinterpret_cast<const unsigned char*>(bytes.data()) + (pos - at);
  }
};

// The header of a frame of `stream` at `pos`, when one lies there (by its
// own bytes only).
std::optional<Header> HeaderAt(const Window& w, const Stream& stream, std::int64_t pos);
// Whether a frame of `stream` starts at `pos`, judged by its neighbours as
// above. The window must hold Reach() bytes either side of `pos` where the
// file has them.
bool StartsFrame(const Window& w, const Stream& stream, std::int64_t pos);

// The size of the ID3v2 tag at `pos` (its header, body and footer), or 0.
std::int64_t Id3v2Size(const Window& w, std::int64_t pos);

// The stream whose first frame lies at `pos` of `w` (the head of a file
// past its tags), when one starts there. A free-format stream's frame
// length is told by the first frames.
std::optional<Stream> StreamAt(const Window& w, std::int64_t pos);

}  // namespace qtmedia::mpeg
