#pragma once
// What Qt's FFmpeg backend is given to read for a media file: the backend is
// told what the file holds, by its bytes and not by its name, in a form
// that it plays at the file's level.
//
// - MPEG audio of layer I or II (courseware often names such files .mp3):
//   the backend takes any MPEG audio file for layer III, sets its sound
//   output up for the samples of that decoder (floats), and then decodes
//   the frames with their own layer's decoder, whose samples are 16-bit
//   integers read as floats: clipped full-scale noise. Given as a WAV whose
//   format names MPEG audio of layer I/II, the frames are decoded and
//   output alike. A mono one is still spread at -3 dB: its frames' scale
//   factors go in steps of 2 dB, so no change of a few bytes lifts it by 3.
// - A mono WAV (the word sounds; a lesson in WAV, whatever its name): the
//   backend spreads the one channel over its two at -3 dB each. Given as a
//   stereo WAV with each sample twice, each channel carries the file's own
//   level.
// - Mono MPEG audio of layer III: its frames lifted (mono_lift.h).
// - Anything else (a video, a file of no kind told here): the file as it
//   is, under its own name.
//
// Only the file's head is read to tell; a view reads the file as the
// backend reads the view, so that its cost does not grow with the file.
#include <cstdint>
#include <memory>
#include <vector>

#include <QIODevice>
#include <QString>

#include "qtmedia/file_view.h"

namespace qtmedia {

struct BackendSource {
  std::unique_ptr<QIODevice> view;  // null: the backend reads the file itself
  QString name;                     // what the backend is told the file is called
};

// The source for `file` (open, seekable, left at its start; it must stay
// open for as long as the view) found at `path`. `spreadsMono`: the sound
// output spreads a mono file's channel at -3 dB (SpreadsMonoAtMinus3Db).
BackendSource SourceFor(QIODevice* file, const QString& path, bool spreadsMono);

// A WAV file of one channel of samples of `bytesPerSample` each, from
// `dataAt` for `dataBytes` (whole samples), as a WAV of two channels that
// both carry each sample. `formatTag` is the WAV format (PCM 1, float 3,
// A-law 6, mu-law 7).
class StereoWav : public FileView {
 public:
  StereoWav(QIODevice* file, int formatTag, int rate, int bytesPerSample, std::int64_t dataAt, std::int64_t dataBytes);

 protected:
  std::int64_t BodySize() const override;
  qint64 ReadBody(std::int64_t offset, char* out, qint64 count) override;

 private:
  int bytesPerSample_;
  std::int64_t dataAt_;
  std::int64_t dataBytes_;
  std::vector<char> buffer_;  // the samples read for the last read, on the reader's thread
};

// MPEG audio of layer I or II, from `audioAt` for `audioBytes`, as a WAV
// whose format names it.
class MpegInWav : public FileView {
 public:
  MpegInWav(QIODevice* file, int channels, int rate, int bytesPerSecond, std::int64_t audioAt, std::int64_t audioBytes);

 protected:
  std::int64_t BodySize() const override;
  qint64 ReadBody(std::int64_t offset, char* out, qint64 count) override;

 private:
  std::int64_t audioAt_;
  std::int64_t audioBytes_;
};

}  // namespace qtmedia
