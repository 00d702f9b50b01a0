#include "qtmedia/mono_lift.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <QAudioFormat>

namespace qtmedia {

namespace {

using mpeg::Stream;
using mpeg::Window;

// The most bytes of a frame the lift changes: the header, the checksum and
// the side information of an MPEG-1 mono frame.
constexpr std::int64_t kMostLifted = 4 + 2 + 17;

// The CRC-16 of a protected frame: polynomial 0x8005, over the last two
// bytes of the header and the side information.
std::uint16_t FrameCrc(const std::uint8_t* header, const std::uint8_t* side, std::size_t sideBytes) {
  std::uint16_t crc = 0xFFFF;
  const auto feed = [&crc](std::uint8_t byte) {
    for (int i = 7; i >= 0; --i) {
      const bool top = ((crc >> 15) & 1) != ((byte >> i) & 1);
      crc = static_cast<std::uint16_t>(crc << 1);
      if (top) crc ^= 0x8005;
    }
  };
  feed(header[2]);
  feed(header[3]);
  for (std::size_t i = 0; i < sideBytes; ++i) feed(side[i]);
  return crc;
}

std::uint8_t BitsAt(const std::uint8_t* bytes, int bit) {
  const unsigned pair = (unsigned(bytes[bit / 8]) << 8) | bytes[bit / 8 + 1];
  return static_cast<std::uint8_t>(pair >> (8 - bit % 8));
}

void PutBitsAt(std::uint8_t* bytes, int bit, std::uint8_t value) {
  unsigned pair = (unsigned(bytes[bit / 8]) << 8) | bytes[bit / 8 + 1];
  const int shift = 8 - bit % 8;
  pair = (pair & ~(0xFFu << shift)) | (unsigned(value) << shift);
  bytes[bit / 8] = static_cast<std::uint8_t>(pair >> 8);
  bytes[bit / 8 + 1] = static_cast<std::uint8_t>(pair);
}

bool CarriesEncoderTag(const Window& w, std::int64_t at, std::int64_t sideEnd, std::int64_t length) {
  const auto tagAt = [&](std::int64_t offset, const char* tag) {
    return offset + 4 <= length && w.Has(at + offset, 4) && std::memcmp(w.At(at + offset), tag, 4) == 0;
  };
  return tagAt(sideEnd, "Xing") || tagAt(sideEnd, "Info") || tagAt(36, "VBRI");
}

// Lifts the frame at `at`, if a mono frame of the stream starts there, into
// those of its bytes that lie in `out`.
void LiftFrameAt(const Window& w, const Stream& s, std::int64_t at, std::int64_t from, char* out, std::int64_t count) {
  const auto h = mpeg::HeaderAt(w, s, at);
  if (!h || !h->Mono() || !mpeg::StartsFrame(w, s, at)) return;
  const std::int64_t sideAt = h->protectedCrc ? 6 : 4;
  const std::int64_t sideBytes = h->Lsf() ? 9 : 17;
  const std::int64_t sideEnd = sideAt + sideBytes;
  const std::int64_t length = s.LengthOf(*h);
  if (sideEnd > length || !w.Has(at, sideEnd) || CarriesEncoderTag(w, at, sideEnd, length)) return;
  std::array<std::uint8_t, kMostLifted + 1> frame{};  // one spare byte for the last field's read
  std::memcpy(frame.data(), w.At(at), static_cast<std::size_t>(sideEnd));
  std::uint8_t* side = frame.data() + sideAt;
  // Where each granule's global gain lies, in bits from the side
  // information's start (one channel): after main_data_begin, the private
  // bits and (MPEG-1) scfsi, part2_3_length and big_values.
  static constexpr int kMpeg1Gains[] = {39, 98};
  static constexpr int kLsfGains[] = {30};
  const auto lift = [side](int bit) {
    const std::uint8_t gain = BitsAt(side, bit);
    if (gain <= 253) PutBitsAt(side, bit, static_cast<std::uint8_t>(gain + 2));
  };
  if (h->Lsf()) {
    for (int bit : kLsfGains) lift(bit);
  } else {
    for (int bit : kMpeg1Gains) lift(bit);
  }
  if (h->protectedCrc) {
    const std::uint16_t crc = FrameCrc(frame.data(), side, static_cast<std::size_t>(sideBytes));
    frame[4] = static_cast<std::uint8_t>(crc >> 8);
    frame[5] = static_cast<std::uint8_t>(crc);
  }
  const std::int64_t first = std::max(at, from), last = std::min(at + sideEnd, from + count);
  for (std::int64_t i = first; i < last; ++i)
    out[i - from] = static_cast<char>(frame[static_cast<std::size_t>(i - at)]);
}

}  // namespace

void LiftMonoFrames(const Window& w, const Stream& s, std::int64_t from, char* out, std::int64_t count) {
  if (s.first.layer != 3 || count <= 0) return;
  // Every place a frame could start whose lifted bytes reach into `out`:
  // each byte 0xFF among them.
  std::int64_t at = std::max(from - kMostLifted + 1, s.firstAt);
  const std::int64_t end = std::min(from + count, w.at + static_cast<std::int64_t>(w.bytes.size()));
  while (at < end && w.Has(at, 1)) {
    const auto* start = w.At(at);
    const void* sync = std::memchr(start, 0xFF, static_cast<std::size_t>(end - at));
    if (sync == nullptr) break;
    at += static_cast<const unsigned char*>(sync) - start;
    LiftFrameAt(w, s, at, from, out, count);
    ++at;
  }
}

bool SpreadsMonoAtMinus3Db(std::uint32_t channelConfig) {
  const auto has = [channelConfig](QAudioFormat::AudioChannelPosition p) { return (channelConfig >> p) & 1U; };
  return has(QAudioFormat::FrontLeft) && has(QAudioFormat::FrontRight) && !has(QAudioFormat::FrontCenter);
}

LiftedMpegAudio::LiftedMpegAudio(QIODevice* file, mpeg::Stream stream) : FileView(file), stream_(stream) {}

std::int64_t LiftedMpegAudio::BodySize() const { return file_->size(); }

qint64 LiftedMpegAudio::ReadBody(std::int64_t from, char* out, qint64 count) {
  // The bytes asked for, and the frames' reach either side of them.
  const qint64 size = file_->size();
  const qint64 reach = stream_.Reach();
  const qint64 at = std::max<qint64>(0, from - reach);
  const qint64 wanted = std::min(size, from + count + reach) - at;
  if (wanted <= from - at) return 0;  // the file was cut since
  if (!file_->seek(at)) return -1;
  buffer_.resize(static_cast<std::size_t>(wanted));
  const qint64 got = file_->read(buffer_.data(), wanted);
  if (got < 0) return -1;
  const qint64 given = std::min(count, got - (from - at));
  if (given <= 0) return 0;  // the file was cut since
  std::memcpy(out, buffer_.data() + (from - at), static_cast<std::size_t>(given));
  // A file that ends sooner than it did ends where its bytes do.
  const Window w{std::string_view(buffer_.data(), static_cast<std::size_t>(got)), at, got < wanted ? at + got : size};
  LiftMonoFrames(w, stream_, from, out, given);
  return given;
}

}  // namespace qtmedia
