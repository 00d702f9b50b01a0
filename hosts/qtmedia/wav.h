#pragma once
// PCM WAV files and plain PCM conversion, shared by the recorder (which saves
// WAV), the interface sounds (which read WAV) and the capture device (which
// converts when the input device will not record in the asked format).
// Plain C++: no toolkit types, so the rules can be tested on their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qtmedia {

enum class SampleKind { U8, S16, S24, S32, F32 };

struct PcmSpec {
  SampleKind kind = SampleKind::S16;
  int channels = 1;
  int rate = 44100;

  int BytesPerSample() const;
  int BytesPerFrame() const { return BytesPerSample() * channels; }
  std::int64_t BytesPerSecond() const { return std::int64_t(BytesPerFrame()) * rate; }
  bool operator==(const PcmSpec&) const = default;
};

// The sample kind of an integer PCM width: 8 -> U8, 16 -> S16, 24 -> S24, 32 -> S32.
std::optional<SampleKind> KindForBits(int bits);
int BitsOf(SampleKind kind);

// Milliseconds of `bytes` of PCM (whole frames only), and back (rounded down
// to a whole frame).
std::int64_t BytesToMs(std::int64_t bytes, const PcmSpec& layout);
std::int64_t MsToBytes(std::int64_t ms, const PcmSpec& layout);

// A standard WAV file: a 44-byte RIFF header ("fmt " chunk of 16 bytes,
// WAVE_FORMAT_PCM, or IEEE float for F32) and one "data" chunk.
std::string BuildWav(const PcmSpec& layout, std::string_view pcm);

struct WavData {
  PcmSpec layout;
  std::string_view pcm;  // points into the parsed bytes
};

// Reads a WAV file's format and samples: PCM 8/16/24/32-bit, 32-bit float,
// and the extensible header with either subformat. Chunks other than "fmt "
// and "data" are skipped; a "data" chunk that claims more than the file holds
// is cut to what is there. Anything else (compressed formats, a truncated
// header, not RIFF/WAVE) gives nullopt.
std::optional<WavData> ParseWav(std::string_view bytes);

// Converts whole frames of PCM between specs: sample kind, channel count
// (1 <-> 2 by averaging or copying; more channels are averaged to mono or
// their first two kept) and rate (linear interpolation, good enough for
// speech and interface sounds). A trailing partial frame is dropped.
std::string ConvertPcm(std::string_view pcm, const PcmSpec& from, const PcmSpec& to);

}  // namespace qtmedia
