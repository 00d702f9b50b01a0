#pragma once
// The capture device behind the waveaudio command strings: records from the
// default input device into memory, plays the capture back, saves it as WAV.
#include <cstdint>
#include <string>

#include "platform/str.h"

namespace platform::media {

class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // Opens a new, empty capture; false when no input device can be used.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // PCM format of the next recording.
  virtual bool SetFormat(int bitsPerSample, int samplesPerSec, int channels) = 0;
  virtual int BitsPerSample() const = 0;
  virtual int SamplesPerSec() const = 0;
  virtual int Channels() const = 0;
  // Recording appends to the capture; Stop ends recording or play-back.
  virtual bool Record() = 0;
  virtual void Stop() = 0;
  virtual bool Play(std::int32_t fromMs) = 0;
  virtual std::int32_t PositionMs() const = 0;  // after a recording: its length
  virtual std::int32_t LengthMs() const = 0;
  virtual std::int64_t LengthBytes() const = 0;
  // "not ready", "stopped", "recording", "playing"
  virtual Str ModeWord() const = 0;
  virtual bool Save(const Str& path) = 0;  // a WAV file
};

}  // namespace platform::media
