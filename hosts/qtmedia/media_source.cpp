#include "qtmedia/media_source.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include <QByteArray>

#include "qtmedia/mono_lift.h"
#include "qtmedia/mpeg_frames.h"

namespace qtmedia {

namespace {

// WAV formats whose every sample is a whole number of bytes of its own, so
// that a sample can be given twice.
constexpr int kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE;
// WAVE_FORMAT_MPEG: MPEG audio of layer I or II.
constexpr int kMpeg = 0x50;

// How much of a file's head is read to find its first MPEG audio frames.
constexpr qint64 kMpegHead = 64 * 1024;
// How many chunks of a WAV are looked through for its format and data.
constexpr int kMostChunks = 256;

std::uint32_t U32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
}

std::uint16_t U16(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// The 44 bytes that start a WAV file of one format chunk and one data chunk.
std::string WavHeader(int formatTag, int channels, int rate, std::uint32_t bytesPerSecond, int blockAlign, int bits,
                      std::uint32_t dataBytes) {
  std::string h;
  const auto u32 = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&h](int v) {
    h.push_back(static_cast<char>(v));
    h.push_back(static_cast<char>(v >> 8));
  };
  h += "RIFF";
  u32(36 + dataBytes);
  h += "WAVEfmt ";
  u32(16);
  u16(formatTag);
  u16(channels);
  u32(static_cast<std::uint32_t>(rate));
  u32(bytesPerSecond);
  u16(blockAlign);
  u16(bits);
  h += "data";
  u32(dataBytes);
  return h;
}

QByteArray ReadAt(QIODevice* file, qint64 at, qint64 count) {
  if (!file->seek(at)) return {};
  return file->read(count);
}

QString Named(const QString& path, const QString& ending) {
  return path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

// What a WAV file's head says: its format and where its samples lie.
struct WavLayout {
  int formatTag = 0;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  std::int64_t dataAt = 0;
  std::int64_t dataBytes = 0;  // those there are in the file
};

std::optional<WavLayout> ReadWavLayout(QIODevice* file) {
  const qint64 size = file->size();
  const QByteArray riff = ReadAt(file, 0, 12);
  if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") return std::nullopt;
  WavLayout w;
  bool format = false;
  qint64 at = 12;
  for (int i = 0; i < kMostChunks && at + 8 <= size; ++i) {
    const QByteArray chunk = ReadAt(file, at, 8);
    if (chunk.size() < 8) break;
    const std::uint32_t length = U32(chunk.constData() + 4);
    if (chunk.startsWith("fmt ")) {
      const QByteArray f = ReadAt(file, at + 8, std::min<std::uint32_t>(length, 40));
      if (f.size() < 16) return std::nullopt;
      w.formatTag = U16(f.constData());
      w.channels = U16(f.constData() + 2);
      w.rate = static_cast<int>(U32(f.constData() + 4));
      w.blockAlign = U16(f.constData() + 12);
      // The extensible format names its own in its subformat's first bytes.
      if (w.formatTag == kExtensible) w.formatTag = f.size() >= 26 ? U16(f.constData() + 24) : 0;
      format = true;
    } else if (chunk.startsWith("data")) {
      if (!format) return std::nullopt;
      w.dataAt = at + 8;
      // A writer that could not go back to set the length leaves 0 or all
      // ones: the samples run to the end of the file.
      const std::int64_t claimed = length == 0 || length == 0xFFFFFFFF ? size : length;
      w.dataBytes = std::max<std::int64_t>(0, std::min<std::int64_t>(claimed, size - w.dataAt));
      return w;
    }
    at += 8 + length + (length & 1);
  }
  return std::nullopt;
}

// The view of a mono WAV as stereo, when its samples can each be given
// twice and the stereo file's sizes still fit a WAV.
std::unique_ptr<QIODevice> StereoViewOf(QIODevice* file, const WavLayout& w) {
  const bool wholeSamples =
      w.formatTag == kPcm || w.formatTag == kFloat || w.formatTag == kALaw || w.formatTag == kMuLaw;
  if (w.channels != 1 || !wholeSamples || w.blockAlign <= 0 || w.rate <= 0) return nullptr;
  const std::int64_t data = w.dataBytes / w.blockAlign * w.blockAlign;
  if (2 * data + 36 > 0xFFFFFFFFLL) return nullptr;
  return std::make_unique<StereoWav>(file, w.formatTag, w.rate, w.blockAlign, w.dataAt, data);
}

// Where the head's ID3v2 tags end: the first byte that could be audio.
qint64 PastHeadTags(QIODevice* file) {
  qint64 at = 0;
  for (int i = 0; i < 16; ++i) {
    const QByteArray head = ReadAt(file, at, 10);
    const mpeg::Window w{std::string_view(head.constData(), static_cast<std::size_t>(head.size())), at, file->size()};
    const std::int64_t tag = mpeg::Id3v2Size(w, at);
    if (tag == 0) break;
    at += tag;
  }
  return at;
}

// The view of MPEG audio of layer I or II that names it, its frames from
// the stream's first on, short of an ID3v1 tag at the end.
std::unique_ptr<QIODevice> MpegViewOf(QIODevice* file, const mpeg::Stream& s) {
  const mpeg::Header& h = s.first;
  std::int64_t end = file->size();
  if (end - s.firstAt >= 128 && ReadAt(file, end - 128, 3) == "TAG") end -= 128;
  const int samplesPerFrame = h.layer == 1 ? 384 : 1152;
  const std::int64_t frameBytes = h.rateIndex != 0 ? 0 : s.freeLength;
  const auto bytesPerSecond = static_cast<int>(h.rateIndex != 0 ? std::int64_t(h.Kbps()) * 1000 / 8
                                                                : frameBytes * h.SampleRate() / samplesPerFrame);
  return std::make_unique<MpegInWav>(file, h.Mono() ? 1 : 2, h.SampleRate(), bytesPerSecond, s.firstAt,
                                     end - s.firstAt);
}

}  // namespace

BackendSource SourceFor(QIODevice* file, const QString& path, bool spreadsMono) {
  BackendSource source{nullptr, path};
  if (const auto wav = ReadWavLayout(file)) {
    source.name = Named(path, QStringLiteral(".wav"));
    if (spreadsMono) source.view = StereoViewOf(file, *wav);
  } else {
    const qint64 headAt = PastHeadTags(file);
    const QByteArray head = ReadAt(file, headAt, kMpegHead);
    const mpeg::Window w{std::string_view(head.constData(), static_cast<std::size_t>(head.size())), headAt,
                         file->size()};
    // Some writers leave zeros past a tag's stated size.
    const auto audio = std::find_if(head.begin(), head.end(), [](char c) { return c != 0; });
    const std::int64_t at = headAt + (audio - head.begin());
    if (const auto stream = mpeg::StreamAt(w, at)) {
      if (stream->first.layer == 3) {
        source.name = Named(path, QStringLiteral(".mp3"));
        if (spreadsMono && stream->first.Mono()) source.view = std::make_unique<LiftedMpegAudio>(file, *stream);
      } else {
        source.name = Named(path, QStringLiteral(".wav"));
        source.view = MpegViewOf(file, *stream);
      }
    }
  }
  file->seek(0);
  return source;
}

StereoWav::StereoWav(QIODevice* file, int formatTag, int rate, int bytesPerSample, std::int64_t dataAt,
                     std::int64_t dataBytes)
    : FileView(file, WavHeader(formatTag, 2, rate, static_cast<std::uint32_t>(rate) * 2 * bytesPerSample,
                               2 * bytesPerSample, 8 * bytesPerSample, static_cast<std::uint32_t>(2 * dataBytes))),
      bytesPerSample_(bytesPerSample),
      dataAt_(dataAt),
      dataBytes_(dataBytes) {}

std::int64_t StereoWav::BodySize() const {
  const std::int64_t there = std::clamp<std::int64_t>(file_->size() - dataAt_, 0, dataBytes_);
  return there / bytesPerSample_ * 2 * bytesPerSample_;
}

qint64 StereoWav::ReadBody(std::int64_t offset, char* out, qint64 count) {
  // The stereo frames that hold the bytes asked for, each a sample twice.
  const std::int64_t frame = 2 * bytesPerSample_;
  const std::int64_t first = offset / frame, last = (offset + count + frame - 1) / frame;
  if (!file_->seek(dataAt_ + first * bytesPerSample_)) return -1;
  buffer_.resize(static_cast<std::size_t>((last - first) * bytesPerSample_));
  const qint64 got = file_->read(buffer_.data(), static_cast<qint64>(buffer_.size()));
  if (got < 0) return -1;
  const std::int64_t samples = got / bytesPerSample_;
  const std::int64_t skip = offset - first * frame;
  const qint64 given = std::max<qint64>(0, std::min<qint64>(count, samples * frame - skip));
  for (qint64 i = 0; i < given; ++i) {
    const std::int64_t at = skip + i;  // in the stereo frames read
    out[i] = buffer_[static_cast<std::size_t>(at / frame * bytesPerSample_ + at % bytesPerSample_)];
  }
  return given;
}

MpegInWav::MpegInWav(QIODevice* file, int channels, int rate, int bytesPerSecond, std::int64_t audioAt,
                     std::int64_t audioBytes)
    : FileView(file, WavHeader(kMpeg, channels, rate, static_cast<std::uint32_t>(bytesPerSecond), 1, 0,
                               static_cast<std::uint32_t>(std::min<std::int64_t>(audioBytes, 0xFFFFFFFFLL - 36)))),
      audioAt_(audioAt),
      audioBytes_(audioBytes) {}

std::int64_t MpegInWav::BodySize() const { return std::clamp<std::int64_t>(file_->size() - audioAt_, 0, audioBytes_); }

qint64 MpegInWav::ReadBody(std::int64_t offset, char* out, qint64 count) {
  if (!file_->seek(audioAt_ + offset)) return -1;
  return file_->read(out, count);
}

}  // namespace qtmedia
