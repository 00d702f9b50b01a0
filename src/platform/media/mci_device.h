#pragma once
// Engine 2: the multimedia control. Positions are milliseconds (32-bit).
// Commands are given by name, as the program's code does: "open", "close",
// "play", "pause", "stop", "record", "seek". From sets where the next play
// starts; a plain "play" goes on from the current position. With Notify on,
// the end of a play raises Done once.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/media/mci_strings.h"
#include "platform/str.h"

namespace platform::ui { class Control; }

namespace platform::media {

enum class MciMode { NotOpen = 524, Stopped = 525, Playing = 526, Recording = 527, Seeking = 528,
                     Paused = 529, Open = 530 };
enum class MciNotify { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

class MciDevice {
 public:
  virtual ~MciDevice() = default;

  virtual void setDeviceType(const Str& type) = 0;  // "" (by extension), "WaveAudio", "MPEGVideo"
  virtual Str DeviceType() const = 0;
  virtual void setFileName(const Str& path) = 0;
  virtual Str FileName() const = 0;
  // Start of the next "play" (ms); used once, then cleared.
  virtual void setFrom(std::int32_t ms) = 0;
  virtual std::int32_t Position() const = 0;  // cheap, never blocks
  virtual std::int32_t Length() const = 0;
  virtual void setTimeFormat(int format) = 0;  // 0 = milliseconds, the only one used
  virtual int TimeFormat() const = 0;
  virtual void setNotify(bool v) = 0;
  virtual void setShareable(bool v) = 0;
  virtual void setWait(bool v) = 0;
  // Playback speed (1.0 normal, 0.5 slow, pitch kept).
  virtual void setRate(double rate) = 0;
  // 0..100: the share of the file's amplitude that is heard (50: half, -6 dB).
  virtual void setVolume(int volume) = 0;
  // Where video is drawn (a picture box or form); null for none.
  virtual void setDisplay(ui::Control* window) = 0;

  // Runs a command. A command that fails (a file that does not open, "play"
  // with nothing open) sets Error to a non-zero code; nothing throws.
  virtual void Command(const Str& command) = 0;
  virtual int Error() const = 0;
  virtual Str ErrorMessage() const = 0;
  virtual MciMode Mode() const = 0;

  std::function<void(MciNotify)> Done;
};

// What every device keeps as it is given, written once for all of them:
// the type, the file, where the next play starts, the time format, the
// notify, shareable and wait flags, and the last command's error, whose
// text comes from the one table of MCI errors (mci_strings.h).
class MciDeviceSettings : public MciDevice {
 public:
  void setDeviceType(const Str& type) override { deviceType_ = type; }
  Str DeviceType() const override { return deviceType_; }
  void setFileName(const Str& path) override { fileName_ = path; }
  Str FileName() const override { return fileName_; }
  void setFrom(std::int32_t ms) override { from_ = ms; }
  void setTimeFormat(int format) override { timeFormat_ = format; }
  int TimeFormat() const override { return timeFormat_; }
  void setNotify(bool v) override { notify_ = v; }
  void setShareable(bool v) override { shareable_ = v; }
  void setWait(bool v) override { wait_ = v; }
  int Error() const override { return error_; }
  Str ErrorMessage() const override { return MciErrorText(error_); }

  bool notify() const { return notify_; }
  bool shareable() const { return shareable_; }
  bool wait() const { return wait_; }
  std::optional<std::int32_t> from() const { return from_; }

 protected:
  Str deviceType_;
  Str fileName_;
  std::optional<std::int32_t> from_;  // cleared once a play or seek has used it
  int timeFormat_ = 0;
  bool notify_ = false;
  bool shareable_ = false;
  bool wait_ = false;
  int error_ = 0;
};

}  // namespace platform::media
