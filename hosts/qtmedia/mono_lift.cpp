#include "qtmedia/mono_lift.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include <QAudioFormat>
#include <QFile>

namespace qtmedia {

namespace {

// Kilobits a second by bit-rate index: MPEG-1 layer III, then MPEG-2 and
// 2.5 layer III.
constexpr std::array<int, 15> kRatesV1 = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> kRatesV2 = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// One frame header read, or nothing where the bytes are none.
struct Frame {
  bool lsf = false;        // MPEG-2 or 2.5: one granule, shorter side information
  bool mono = false;
  bool protectedCrc = false;
  std::size_t length = 0;  // bytes, header included
};

std::optional<Frame> ReadHeader(std::string_view file, std::size_t at) {
  if (at + 4 > file.size()) return std::nullopt;
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(file[at + i]); };
  if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0) return std::nullopt;
  const int version = (b(1) >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
  const int layer = (b(1) >> 1) & 3;    // 1: layer III
  const int rateIndex = b(2) >> 4;
  const int sampleIndex = (b(2) >> 2) & 3;
  if (version == 1 || layer != 1 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) return std::nullopt;
  static constexpr int kSampleRates[4][3] = {{11025, 12000, 8000}, {}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  Frame f;
  f.lsf = version != 3;
  f.mono = (b(3) >> 6) == 3;
  f.protectedCrc = (b(1) & 1) == 0;
  const int kbps = (f.lsf ? kRatesV2 : kRatesV1)[static_cast<std::size_t>(rateIndex)];
  const int padding = (b(2) >> 1) & 1;
  f.length = static_cast<std::size_t>((f.lsf ? 72 : 144) * kbps * 1000 / kSampleRates[version][sampleIndex] + padding);
  return f;
}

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

bool CarriesEncoderTag(std::string_view file, std::size_t at, std::size_t sideEnd, std::size_t length) {
  const auto tagAt = [&](std::size_t offset, const char* tag) {
    return offset + 4 <= length && std::memcmp(file.data() + at + offset, tag, 4) == 0;
  };
  return tagAt(sideEnd, "Xing") || tagAt(sideEnd, "Info") || tagAt(36, "VBRI");
}

// Where the first frame lies: past the leading tag block, if any; `head`
// is the file's first bytes (ten are enough).
std::size_t FirstFrameAt(std::string_view head) {
  if (head.size() < 10 || head.substr(0, 3) != "ID3") return 0;
  const auto s = [&](std::size_t i) { return std::size_t(static_cast<std::uint8_t>(head[i]) & 0x7F); };
  return 10 + ((s(6) << 21) | (s(7) << 14) | (s(8) << 7) | s(9));
}

}  // namespace

std::vector<BytePatch> MonoMpegLift(std::string_view file) {
  std::vector<BytePatch> patches;
  std::size_t at = FirstFrameAt(file);
  const auto first = ReadHeader(file, at);
  if (!first || !first->mono) return patches;
  for (auto frame = first; frame && at + frame->length <= file.size(); at += frame->length, frame = ReadHeader(file, at)) {
    if (!frame->mono) continue;
    const std::size_t crcBytes = frame->protectedCrc ? 2 : 0;
    const std::size_t sideBytes = frame->lsf ? 9 : 17;
    const std::size_t sideAt = at + 4 + crcBytes;
    if (sideAt + sideBytes > at + frame->length) continue;
    if (CarriesEncoderTag(file, at, 4 + crcBytes + sideBytes, frame->length)) continue;
    std::array<std::uint8_t, 17 + 1> side{};  // one spare byte for the last field's read
    std::memcpy(side.data(), file.data() + sideAt, sideBytes);
    // Where each granule's global gain lies, in bits from the side
    // information's start (one channel): after main_data_begin, the private
    // bits and (MPEG-1) scfsi, part2_3_length and big_values.
    const std::vector<int> gains = frame->lsf ? std::vector<int>{30} : std::vector<int>{39, 98};
    for (int bit : gains) {
      const std::uint8_t gain = BitsAt(side.data(), bit);
      // The top steps are left: the sound there is already at full scale.
      if (gain <= 253) PutBitsAt(side.data(), bit, static_cast<std::uint8_t>(gain + 2));
    }
    for (std::size_t i = 0; i < sideBytes; ++i) {
      if (side[i] != static_cast<std::uint8_t>(file[sideAt + i])) patches.push_back({std::int64_t(sideAt + i), side[i]});
    }
    if (frame->protectedCrc) {
      std::array<std::uint8_t, 4> header{};
      std::memcpy(header.data(), file.data() + at, 4);
      const std::uint16_t crc = FrameCrc(header.data(), side.data(), sideBytes);
      patches.push_back({std::int64_t(at + 4), static_cast<std::uint8_t>(crc >> 8)});
      patches.push_back({std::int64_t(at + 5), static_cast<std::uint8_t>(crc)});
    }
  }
  std::sort(patches.begin(), patches.end(), [](const BytePatch& a, const BytePatch& b) { return a.at < b.at; });
  return patches;
}

std::vector<BytePatch> MonoMpegLift(QFile& file, std::int64_t largest) {
  // Read, not mapped: a file cut short by another program while it is
  // mapped would end this one. Only a file whose first frame is mono MPEG
  // audio is read whole; of any other (a video) ten bytes and a header.
  std::vector<BytePatch> patches;
  const qint64 size = file.size();
  if (size <= 0 || size > largest || !file.seek(0)) return patches;
  const QByteArray head = file.read(10);
  const auto at = static_cast<qint64>(FirstFrameAt(std::string_view(head.constData(), std::size_t(head.size()))));
  if (file.seek(at)) {
    const QByteArray bytes = file.read(4);
    const auto frame = ReadHeader(std::string_view(bytes.constData(), std::size_t(bytes.size())), 0);
    if (frame && frame->mono && file.seek(0)) {
      const QByteArray whole = file.read(size);
      patches = MonoMpegLift(std::string_view(whole.constData(), std::size_t(whole.size())));
    }
  }
  file.seek(0);
  return patches;
}

bool SpreadsMonoAtMinus3Db(std::uint32_t channelConfig) {
  const auto has = [channelConfig](QAudioFormat::AudioChannelPosition p) { return (channelConfig >> p) & 1U; };
  return has(QAudioFormat::FrontLeft) && has(QAudioFormat::FrontRight) && !has(QAudioFormat::FrontCenter);
}

LiftedFile::LiftedFile(QFile* file, std::vector<BytePatch> patches) : file_(file), patches_(std::move(patches)) {
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 LiftedFile::size() const { return file_->size(); }

bool LiftedFile::seek(qint64 pos) {
  QIODevice::seek(pos);
  return file_->seek(pos);
}

qint64 LiftedFile::readData(char* data, qint64 maxSize) {
  const qint64 from = pos();
  if (file_->pos() != from && !file_->seek(from)) return -1;
  const qint64 read = file_->read(data, maxSize);
  if (read <= 0) return read;
  auto it = std::lower_bound(patches_.begin(), patches_.end(), from,
                             [](const BytePatch& p, qint64 at) { return p.at < at; });
  for (; it != patches_.end() && it->at < from + read; ++it) data[it->at - from] = static_cast<char>(it->value);
  return read;
}

}  // namespace qtmedia
