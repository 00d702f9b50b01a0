#pragma once
// The capture device on Qt Multimedia: records PCM from the default audio
// input into memory (QAudioSource), plays the capture back (QAudioSink) and
// saves it as a WAV file when asked. Lives on the GUI thread; Qt delivers
// the audio data there between handlers.
//
// A capture holds at most MaxBytes() of sound (what the recording has taken
// in, in the capture's format and, while converting, the device's). A
// recording that would grow past that, or for which memory runs out, cannot
// be kept: its sound is dropped at once, the device goes on "recording"
// nothing, and Lost() says so until the capture is opened again or the next
// recording starts.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QAudioFormat>
#include <QAudioDevice>

#include "platform/media/capture.h"
#include "qtmedia/wav.h"

class QAudioSink;
class QBuffer;
class QAudioSource;
class QIODevice;
class QObject;

namespace qtmedia {

class QtCapture : public platform::media::CaptureDevice {
 public:
  QtCapture();
  ~QtCapture() override;

  // Opens a new, empty capture. False (and nothing opened) when the machine
  // has no audio input.
  bool Open() override;
  void Close() override;
  bool IsOpen() const override { return open_; }

  // As platform::media::TakesFormat allows; the default is 16 bits, 22050,
  // mono.
  bool SetFormat(int bitsPerSample, int samplesPerSec, int channels) override;
  int BitsPerSample() const override { return BitsOf(spec_.kind); }
  int SamplesPerSec() const override { return spec_.rate; }
  int Channels() const override { return spec_.channels; }

  // Appends to the capture. When the input device refuses the format, it
  // records in the device's preferred format and the sound is converted to
  // the asked one when the recording stops (see Converting()).
  bool Record() override;
  // Ends recording or play-back; the position stays where it stopped (after
  // a recording, at its end).
  void Stop() override;
  // Plays the capture from a position; from the end (or past it) nothing
  // sounds and PlaybackEnded follows at once. False when nothing is open or
  // the position is negative.
  bool Play(std::int32_t fromMs) override;
  std::int32_t PositionMs() const override;
  std::int32_t LengthMs() const override;
  std::int64_t LengthBytes() const override;
  platform::Str ModeWord() const override;
  // Writes a standard PCM WAV through platform::sys::WriteFileAtomic, so the
  // path is a program path (see platform/system/files.h). False on failure.
  bool Save(const platform::Str& path) override;

  // Raised (queued, on the GUI thread) when a Play runs to the end by itself;
  // not raised by Stop.
  std::function<void()> PlaybackEnded;
  // True while the last (or current) recording goes through conversion.
  bool Converting() const { return converting_; }
  // The format the next recordings ask of the input device, in place of the
  // capture's own (or the device's preferred one when it refuses that): the
  // way to run the conversion on a device that would take any format.
  // nullopt goes back to choosing.
  void setDeviceFormat(std::optional<PcmSpec> format) { forcedDeviceSpec_ = format; }
  // The recorded sound, in the capture's format.
  const std::string& Pcm() const { return pcm_; }

  // Hours of any format the devices take, and no more than a machine of
  // modest memory can spare: a recording left running for a long while must
  // not take the program down with it.
  static constexpr std::int64_t kDefaultMaxBytes = std::int64_t{1} << 30;
  std::int64_t MaxBytes() const { return maxBytes_; }
  void setMaxBytes(std::int64_t bytes) { maxBytes_ = bytes; }
  // The last recording could not be kept (see above).
  bool Lost() const override { return lost_; }

 private:
  enum class State { Stopped, Recording, Playing };
  void Drain();          // moves what the input has ready into the capture
  void Lose();           // drops the recording that cannot be kept
  void StopRecording();
  void StopPlaying(bool reachedEnd);
  std::int64_t RecordedBytes() const;

  bool open_ = false;
  State state_ = State::Stopped;
  PcmSpec spec_{SampleKind::S16, 1, 22050};
  std::string pcm_;
  std::int32_t positionMs_ = 0;
  std::int64_t maxBytes_ = kDefaultMaxBytes;
  bool lost_ = false;

  // Recording.
  std::unique_ptr<QAudioSource> source_;
  QIODevice* input_ = nullptr;  // owned by source_
  bool converting_ = false;
  PcmSpec deviceSpec_;
  std::optional<PcmSpec> forcedDeviceSpec_;
  std::string raw_;  // device-format sound of the current recording when converting

  // Play-back.
  QAudioSink* sink_ = nullptr;     // lent while playing (kept_outputs.h)
  std::unique_ptr<QBuffer> feed_;  // what it plays
  std::int32_t playFromMs_ = 0;
  std::unique_ptr<QObject> context_;  // receiver of the Qt signals; dies with us
};

// Maps a sample kind to Qt's and back; nullopt where Qt has no match.
std::optional<QAudioFormat::SampleFormat> QtSampleFormat(SampleKind kind);
std::optional<SampleKind> KindOf(QAudioFormat::SampleFormat format);
QAudioFormat ToQt(const PcmSpec& layout);
// A PCM layout the device plays or records, the wanted one when it can:
// otherwise the device's preferred format (whose sample kind Qt can express).
std::optional<PcmSpec> DeviceSpecFor(const QAudioDevice& device, const PcmSpec& wanted);

}  // namespace qtmedia
