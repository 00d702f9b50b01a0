#include "qtmedia/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace qtmedia {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t ReadLe(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

void PutLe(std::string& out, std::uint32_t v, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One sample as a float in [-1, 1).
float Decode(const unsigned char* p, SampleKind kind) {
  switch (kind) {
    case SampleKind::U8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case SampleKind::S16: return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
    case SampleKind::S24: {
      std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
      if (v & 0x800000) v -= 0x1000000;
      return v / 8388608.0f;
    }
    case SampleKind::S32: {
      std::uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
      return static_cast<float>(static_cast<std::int32_t>(u) / 2147483648.0);
    }
    case SampleKind::F32: {
      std::uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
      float f;
      std::memcpy(&f, &u, sizeof f);
      return std::isfinite(f) ? f : 0.0f;
    }
  }
  return 0.0f;
}

void Encode(float v, SampleKind kind, std::string& out) {
  v = std::clamp(v, -1.0f, 1.0f);
  switch (kind) {
    case SampleKind::U8:
      out.push_back(static_cast<char>(std::clamp(static_cast<int>(std::lround(v * 128.0f)) + 128, 0, 255)));
      return;
    case SampleKind::S16:
      PutLe(out, static_cast<std::uint16_t>(std::clamp<long>(std::lround(v * 32768.0f), -32768, 32767)), 2);
      return;
    case SampleKind::S24:
      PutLe(out, static_cast<std::uint32_t>(std::clamp<long>(std::lround(v * 8388608.0f), -8388608, 8388607)), 3);
      return;
    case SampleKind::S32:
      PutLe(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(
                     std::clamp<double>(std::llround(double(v) * 2147483648.0), -2147483648.0, 2147483647.0))), 4);
      return;
    case SampleKind::F32: {
      std::uint32_t u;
      std::memcpy(&u, &v, sizeof u);
      PutLe(out, u, 4);
      return;
    }
  }
}

}  // namespace

int PcmSpec::BytesPerSample() const { return BitsOf(kind) / 8; }

std::optional<SampleKind> KindForBits(int bits) {
  switch (bits) {
    case 8: return SampleKind::U8;
    case 16: return SampleKind::S16;
    case 24: return SampleKind::S24;
    case 32: return SampleKind::S32;
    default: return std::nullopt;
  }
}

int BitsOf(SampleKind kind) {
  switch (kind) {
    case SampleKind::U8: return 8;
    case SampleKind::S16: return 16;
    case SampleKind::S24: return 24;
    case SampleKind::S32:
    case SampleKind::F32: return 32;
  }
  return 16;
}

std::int64_t BytesToMs(std::int64_t bytes, const PcmSpec& layout) {
  const std::int64_t frames = bytes / layout.BytesPerFrame();
  return frames * 1000 / layout.rate;
}

std::int64_t MsToBytes(std::int64_t ms, const PcmSpec& layout) {
  return ms * layout.rate / 1000 * layout.BytesPerFrame();
}

std::string BuildWav(const PcmSpec& layout, std::string_view pcm) {
  const std::uint32_t dataSize = static_cast<std::uint32_t>(pcm.size() - pcm.size() % layout.BytesPerFrame());
  std::string out;
  out.reserve(44 + dataSize + 1);
  out += "RIFF";
  PutLe(out, 36 + dataSize + (dataSize & 1), 4);
  out += "WAVEfmt ";
  PutLe(out, 16, 4);
  PutLe(out, layout.kind == SampleKind::F32 ? kFormatFloat : kFormatPcm, 2);
  PutLe(out, static_cast<std::uint32_t>(layout.channels), 2);
  PutLe(out, static_cast<std::uint32_t>(layout.rate), 4);
  PutLe(out, static_cast<std::uint32_t>(layout.BytesPerSecond()), 4);
  PutLe(out, static_cast<std::uint32_t>(layout.BytesPerFrame()), 2);
  PutLe(out, static_cast<std::uint32_t>(BitsOf(layout.kind)), 2);
  out += "data";
  PutLe(out, dataSize, 4);
  out.append(pcm.substr(0, dataSize));
  if (dataSize & 1) out.push_back('\0');  // chunks are padded to an even size
  return out;
}

std::optional<WavData> ParseWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
  std::optional<PcmSpec> layout;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = ReadLe(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + size > bytes.size()) return std::nullopt;
      std::uint16_t tag = static_cast<std::uint16_t>(ReadLe(bytes, body, 2));
      const int channels = static_cast<int>(ReadLe(bytes, body + 2, 2));
      const int rate = static_cast<int>(ReadLe(bytes, body + 4, 4));
      const int bits = static_cast<int>(ReadLe(bytes, body + 14, 2));
      if (tag == kFormatExtensible) {
        if (size < 40) return std::nullopt;
        tag = static_cast<std::uint16_t>(ReadLe(bytes, body + 24, 2));  // first bytes of the subformat GUID
      }
      PcmSpec s;
      s.channels = channels;
      s.rate = rate;
      if (tag == kFormatFloat && bits == 32) {
        s.kind = SampleKind::F32;
      } else if (tag == kFormatPcm && KindForBits(bits)) {
        s.kind = *KindForBits(bits);
      } else {
        return std::nullopt;
      }
      if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) return std::nullopt;
      layout = s;
    } else if (id == "data") {
      if (!layout) return std::nullopt;
      std::size_t len = std::min<std::size_t>(size, bytes.size() - body);
      len -= len % layout->BytesPerFrame();
      return WavData{*layout, bytes.substr(body, len)};
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

std::string ConvertPcm(std::string_view pcm, const PcmSpec& from, const PcmSpec& to) {
  if (from == to) return std::string(pcm.substr(0, pcm.size() - pcm.size() % from.BytesPerFrame()));
  const std::size_t frames = pcm.size() / from.BytesPerFrame();
  const auto* src = reinterpret_cast<const unsigned char*>(pcm.data());

  // Decode and remap channels first, so the resampler works on the output layout.
  std::vector<float> mapped(frames * to.channels);
  const int inBytes = from.BytesPerSample();
  for (std::size_t f = 0; f < frames; ++f) {
    const unsigned char* frame = src + f * from.BytesPerFrame();
    if (to.channels == 1) {
      float sum = 0;
      for (int c = 0; c < from.channels; ++c) sum += Decode(frame + c * inBytes, from.kind);
      mapped[f] = sum / from.channels;
    } else {
      for (int c = 0; c < to.channels; ++c) {
        const int srcChannel = std::min(c, from.channels - 1);
        mapped[f * to.channels + c] = Decode(frame + srcChannel * inBytes, from.kind);
      }
    }
  }

  const std::size_t outFrames =
      from.rate == to.rate ? frames : static_cast<std::size_t>(std::uint64_t(frames) * to.rate / from.rate);
  std::string out;
  out.reserve(outFrames * to.BytesPerFrame());
  const double step = static_cast<double>(from.rate) / to.rate;
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double x = f * step;
    const std::size_t i = static_cast<std::size_t>(x);
    const double t = x - i;
    for (int c = 0; c < to.channels; ++c) {
      const float a = mapped[i * to.channels + c];
      const float b = i + 1 < frames ? mapped[(i + 1) * to.channels + c] : a;
      Encode(static_cast<float>(a + (b - a) * t), to.kind, out);
    }
  }
  return out;
}

}  // namespace qtmedia
