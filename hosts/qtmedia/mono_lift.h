#pragma once
// A mono MPEG audio file (layer III, the lessons' MP3) played through Qt
// Multimedia's FFmpeg backend onto a stereo output is spread over both
// channels at -3 dB each: the backend opens the output with two channels
// and mixes the file's one channel into them at 1/sqrt(2). A learner would
// hear the lesson 3 dB under its file, and under engine 1. The output's own
// volume cannot go above the file's level, so the lift is given in the file
// as the backend reads it: every frame's global gain two steps up, which is
// exactly sqrt(2) on each decoded sample (a step is a quarter of a
// doubling). Spread at 1/sqrt(2), each channel then carries the file's own
// level. Nothing is decoded again and no byte moves: the lift is a handful
// of bytes changed in each frame's side information.
//
// The frames are lifted as the backend reads them, wherever it reads: the
// bytes it asks for are read from the file with a little around them, and
// each mono layer III frame that starts among them (mpeg_frames.h tells
// where frames start) is lifted there. Opening a lesson costs the same for
// any length, and nothing is kept but the open file.
#include <cstdint>
#include <vector>

#include "qtmedia/file_view.h"
#include "qtmedia/mpeg_frames.h"

namespace qtmedia {

// Lifts the frames of `stream` (layer III) among the bytes `out` of the file
// (`count` of them, from `from`): those whose header and side information
// lie there, in whole or in part. `w` holds the bytes to lift and
// stream.Reach() more either side, where the file has them. A frame that
// carries the encoder's tag (Xing, Info, VBRI) is no sound and is left
// alone; a protected frame has its checksum written anew; a global gain
// already in the top two steps is left as it is (the sound there is at full
// scale).
void LiftMonoFrames(const mpeg::Window& w, const mpeg::Stream& stream, std::int64_t from, char* out,
                    std::int64_t count);

// Whether a mono file's one channel reaches an output of this channel
// configuration (a QAudioFormat::ChannelConfig bit set) at -3 dB: both front
// channels and no centre channel to take it whole.
bool SpreadsMonoAtMinus3Db(std::uint32_t channelConfig);

// The view of a file whose frames of `stream` (mono layer III) are lifted.
class LiftedMpegAudio : public FileView {
 public:
  LiftedMpegAudio(QIODevice* file, mpeg::Stream stream);

 protected:
  std::int64_t BodySize() const override;
  qint64 ReadBody(std::int64_t offset, char* out, qint64 count) override;

 private:
  mpeg::Stream stream_;
  std::vector<char> buffer_;  // the bytes read for the last read, on the reader's thread
};

}  // namespace qtmedia
