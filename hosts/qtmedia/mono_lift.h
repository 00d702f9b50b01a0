#pragma once
// A mono MPEG audio file (layer III, the lessons' MP3) played through Qt
// Multimedia's FFmpeg backend onto a stereo output is spread over both
// channels at -3 dB each: the backend opens the output with the device's
// two channels and mixes the file's one channel into them at 1/sqrt(2).
// A learner would hear the lesson 3 dB under its file, and under engine 1.
// The output's own volume cannot go above the file's level, so the lift is
// given in the file as the backend reads it: every frame's global gain two
// steps up, which is exactly sqrt(2) on each decoded sample (a step is a
// quarter of a doubling). Spread at 1/sqrt(2), each channel then carries
// the file's own level. Nothing is decoded again and no byte moves: the
// lift is a handful of bytes changed in each frame's side information.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <QIODevice>

class QFile;

namespace qtmedia {

// One byte of the file as the backend is to read it.
struct BytePatch {
  std::int64_t at = 0;
  std::uint8_t value = 0;
};

// The bytes to change to lift each mono layer III frame of `file` (the whole
// file) by sqrt(2), in file order; none when the file is not MPEG audio
// whose first frame is mono layer III. The frames are followed from the
// first on; where the chain of frames breaks, the lift stops (what comes
// after is left as it is). A frame that carries the encoder's tag (Xing,
// Info, VBRI) is no sound and is left alone; a protected frame has its
// checksum written anew.
std::vector<BytePatch> MonoMpegLift(std::string_view file);
// The same for an open file, read from its start and left there; none for
// a file larger than `largest` bytes.
std::vector<BytePatch> MonoMpegLift(QFile& file, std::int64_t largest);

// Whether a mono file's one channel reaches an output of this channel
// configuration (a QAudioFormat::ChannelConfig bit set) at -3 dB: both front
// channels and no centre channel to take it whole.
bool SpreadsMonoAtMinus3Db(std::uint32_t channelConfig);

// A read-only view of an open file with the patches applied, for the
// backend to read in place of the file. The file stays the caller's and is
// read through, so that its position and state are the ones the backend
// has brought it to.
class LiftedFile : public QIODevice {
 public:
  LiftedFile(QFile* file, std::vector<BytePatch> patches);

  bool isSequential() const override { return false; }
  qint64 size() const override;
  bool seek(qint64 pos) override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QFile* file_;
  std::vector<BytePatch> patches_;
};

}  // namespace qtmedia
