#include "platform/media/mci_strings.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/media/capture.h"

namespace platform::media {

namespace {

struct Alias {
  std::unique_ptr<CaptureDevice> dev;
  bool bytes = false;                       // time format
  std::optional<std::int64_t> align, bytesPerSec;  // as set, if set
  bool atStart = false;                     // "seek to start" since the last record/play
};

// Never destroyed: devices must not outlive their host in static destruction.
std::map<Str, Alias>& Table() {
  static auto* table = new std::map<Str, Alias>;
  return *table;
}

Str Lower(StrView s) {
  Str out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

Str Ascii(const char* s) { return Str(s, s + std::char_traits<char>::length(s)); }

Str Number(std::int64_t n) { return Ascii(std::to_string(n).c_str()); }

struct Token {
  Str text;   // as written (quotes removed)
  Str lower;  // for keywords
  bool quoted = false;
};

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Splits at white space; "..." is one token. Returns an error number or 0.
int Tokenize(StrView s, std::vector<Token>& out) {
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i >= s.size()) break;
    Token t;
    if (s[i] == u'"') {
      const size_t close = s.find(u'"', i + 1);
      if (close == StrView::npos) return mcierr::NoClosingQuote;
      t.text = Str(s.substr(i + 1, close - i - 1));
      t.quoted = true;
      i = close + 1;
    } else {
      const size_t start = i;
      while (i < s.size() && !IsSpace(s[i])) ++i;
      t.text = Str(s.substr(start, i - start));
    }
    t.lower = Lower(t.text);
    out.push_back(std::move(t));
  }
  return 0;
}

// A decimal number (digits only) that fits 0..2^31-1.
bool ParseNumber(const Token& t, std::int64_t& out) {
  if (t.text.empty() || t.text.size() > 10) return false;
  std::int64_t v = 0;
  for (char16_t c : t.text) {
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
  }
  if (v > 0x7FFFFFFF) return false;
  out = v;
  return true;
}

std::int64_t AlignOf(const Alias& a) {
  return a.align ? *a.align : std::int64_t{a.dev->Channels()} * a.dev->BitsPerSample() / 8;
}
std::int64_t BytesPerSecOf(const Alias& a) {
  return a.bytesPerSec ? *a.bytesPerSec
                       : std::int64_t{a.dev->SamplesPerSec()} * a.dev->Channels() * a.dev->BitsPerSample() / 8;
}
std::int64_t FormatAlign(const CaptureDevice& d) { return std::int64_t{d.Channels()} * d.BitsPerSample() / 8; }

// Milliseconds <-> bytes of the device's PCM format (whole samples).
std::int64_t MsToBytes(const CaptureDevice& d, std::int64_t ms) {
  return std::int64_t{d.SamplesPerSec()} * ms / 1000 * FormatAlign(d);
}
std::int64_t BytesToMs(const CaptureDevice& d, std::int64_t bytes) {
  const std::int64_t perSec = std::int64_t{d.SamplesPerSec()} * FormatAlign(d);
  return perSec > 0 ? bytes * 1000 / perSec : 0;
}

class Interpreter {
 public:
  Interpreter(std::vector<Token> t, Str* reply) : t_(std::move(t)), reply_(reply) {}

  int Run() {
    if (t_.empty()) return mcierr::MissingCommandString;
    // A trailing "wait" changes nothing: every command here completes at once.
    if (t_.size() > 2 && !t_.back().quoted && t_.back().lower == u"wait") t_.pop_back();
    const Str& cmd = t_[0].lower;
    if (cmd == u"open") return Open();
    if (t_.size() < 2) return mcierr::MissingDeviceName;
    if (cmd == u"close") return Close();
    if (cmd != u"seek" && cmd != u"set" && cmd != u"record" && cmd != u"stop" && cmd != u"play" &&
        cmd != u"status" && cmd != u"save")
      return mcierr::UnrecognizedCommand;
    auto it = Table().find(t_[1].lower);
    if (it == Table().end()) return mcierr::InvalidDeviceName;
    Alias& a = it->second;
    if (cmd == u"seek") return Seek(a);
    if (cmd == u"set") return Set(a);
    if (cmd == u"record") return Record(a);
    if (cmd == u"stop") return Stop(a);
    if (cmd == u"play") return Play(a);
    if (cmd == u"status") return Status(a);
    return Save(a);
  }

 private:
  bool Is(size_t i, const char16_t* word) const { return i < t_.size() && t_[i].lower == word; }

  int Open() {
    if (t_.size() < 2) return mcierr::MissingDeviceName;
    if (t_[1].lower != u"new") return mcierr::UnsupportedFunction;  // only new captures
    std::optional<Str> type, alias;
    for (size_t i = 2; i < t_.size(); i += 2) {
      if (i + 1 >= t_.size()) return mcierr::MissingParameter;
      if (t_[i].lower == u"type") type = t_[i + 1].lower;
      else if (t_[i].lower == u"alias") alias = t_[i + 1].lower;
      else return mcierr::UnrecognizedKeyword;
    }
    if (!type) return mcierr::MissingParameter;
    if (*type != u"waveaudio") return mcierr::InvalidDeviceName;
    if (!alias) return mcierr::NewRequiresAlias;
    if (*alias == u"all") return mcierr::InvalidDeviceName;
    // Opening an alias again replaces its device (the old one closes first).
    CloseAlias(*alias);
    Host* host = CurrentHost();
    if (!host) return mcierr::CannotLoadDriver;
    std::unique_ptr<CaptureDevice> dev = host->Media().CreateCapture();
    if (!dev) return mcierr::CannotLoadDriver;
    if (!dev->Open()) return mcierr::WaveInputsUnsuitable;
    Alias entry;
    entry.dev = std::move(dev);
    Table()[*alias] = std::move(entry);
    return 0;
  }

  static void CloseAlias(const Str& alias) {
    auto it = Table().find(alias);
    if (it == Table().end()) return;
    std::unique_ptr<CaptureDevice> dev = std::move(it->second.dev);
    Table().erase(it);
    if (dev) dev->Close();
  }

  int Close() {
    if (t_.size() > 2) return mcierr::ExtraCharacters;
    if (t_[1].lower == u"all") {
      // Only the capture devices opened here: nothing else is ours to close.
      std::vector<Str> aliases;
      for (const auto& [name, entry] : Table()) aliases.push_back(name);
      for (const Str& name : aliases) CloseAlias(name);
      return 0;
    }
    if (!Table().count(t_[1].lower)) return mcierr::InvalidDeviceName;
    CloseAlias(t_[1].lower);
    return 0;
  }

  int Seek(Alias& a) {
    if (t_.size() < 4) return mcierr::MissingParameter;
    if (!Is(2, u"to") || !Is(3, u"start")) return mcierr::UnrecognizedKeyword;
    if (t_.size() > 4) return mcierr::ExtraCharacters;
    a.dev->Stop();
    a.atStart = true;
    return 0;
  }

  int Set(Alias& a) {
    if (t_.size() < 3) return mcierr::MissingParameter;
    std::optional<bool> bytes;
    std::optional<std::int64_t> align, bits, rate, channels, perSec;
    for (size_t i = 2; i < t_.size();) {
      const Str& k = t_[i].lower;
      if (k == u"time") {
        if (!Is(i + 1, u"format")) return mcierr::UnrecognizedKeyword;
        if (i + 2 >= t_.size()) return mcierr::MissingParameter;
        const Str& f = t_[i + 2].lower;
        if (f == u"ms" || f == u"milliseconds") bytes = false;
        else if (f == u"bytes") bytes = true;
        else return mcierr::BadTimeFormat;
        i += 3;
        continue;
      }
      if (k == u"format") {
        if (!Is(i + 1, u"tag")) return mcierr::UnrecognizedKeyword;
        if (i + 2 >= t_.size()) return mcierr::MissingParameter;
        if (t_[i + 2].lower != u"pcm" && t_[i + 2].lower != u"1") return mcierr::OutOfRange;
        i += 3;
        continue;
      }
      std::optional<std::int64_t>* slot = k == u"alignment"       ? &align
                                          : k == u"bitspersample" ? &bits
                                          : k == u"samplespersec" ? &rate
                                          : k == u"channels"      ? &channels
                                          : k == u"bytespersec"   ? &perSec
                                                                  : nullptr;
      if (!slot) return mcierr::UnrecognizedKeyword;
      if (i + 1 >= t_.size()) return mcierr::MissingParameter;
      std::int64_t v = 0;
      if (!ParseNumber(t_[i + 1], v)) return mcierr::BadInteger;
      if (v <= 0) return mcierr::OutOfRange;
      *slot = v;
      i += 2;
    }
    if (bits || rate || channels) {
      const int b = static_cast<int>(bits.value_or(a.dev->BitsPerSample()));
      const int r = static_cast<int>(rate.value_or(a.dev->SamplesPerSec()));
      const int c = static_cast<int>(channels.value_or(a.dev->Channels()));
      if (!a.dev->SetFormat(b, r, c)) return mcierr::OutOfRange;
    }
    if (align) a.align = align;
    if (perSec) a.bytesPerSec = perSec;
    if (bytes) a.bytes = *bytes;
    return 0;
  }

  int Record(Alias& a) {
    if (t_.size() > 2) return mcierr::UnrecognizedKeyword;
    CaptureDevice& d = *a.dev;
    if (a.align && *a.align != FormatAlign(d)) return mcierr::WaveInputsUnsuitable;
    if (a.bytesPerSec && *a.bytesPerSec != FormatAlign(d) * d.SamplesPerSec())
      return mcierr::WaveInputsUnsuitable;
    if (a.atStart && d.LengthMs() > 0) {
      // Recording from the start: a fresh capture in the same format.
      const int b = d.BitsPerSample(), r = d.SamplesPerSec(), c = d.Channels();
      d.Close();
      if (!d.Open() || !d.SetFormat(b, r, c)) return mcierr::WaveInputsUnsuitable;
    }
    a.atStart = false;
    return d.Record() ? 0 : mcierr::DeviceNotReady;
  }

  // A recording the device could not keep fails its stop, as a device
  // that ran out of memory does.
  int Stop(Alias& a) {
    if (t_.size() > 2) return mcierr::UnrecognizedKeyword;
    const bool recording = a.dev->ModeWord() == u"recording";
    a.dev->Stop();
    return recording && a.dev->Lost() ? mcierr::OutOfMemory : 0;
  }

  int Play(Alias& a) {
    CaptureDevice& d = *a.dev;
    std::int64_t from = a.atStart ? 0 : d.PositionMs();
    if (t_.size() > 2) {
      if (!Is(2, u"from")) return mcierr::UnrecognizedKeyword;
      if (t_.size() < 4) return mcierr::MissingParameter;
      if (t_.size() > 4) return mcierr::UnrecognizedKeyword;
      std::int64_t n = 0;
      if (!ParseNumber(t_[3], n)) return mcierr::BadInteger;
      if (a.bytes ? n > d.LengthBytes() : n > d.LengthMs()) return mcierr::OutOfRange;
      from = a.bytes ? BytesToMs(d, n) : n;
    }
    a.atStart = false;
    return d.Play(static_cast<std::int32_t>(from)) ? 0 : mcierr::DeviceNotReady;
  }

  int Status(Alias& a) {
    if (t_.size() < 3) return mcierr::MissingParameter;
    if (t_.size() > 3) return mcierr::UnrecognizedKeyword;
    const CaptureDevice& d = *a.dev;
    const Str& item = t_[2].lower;
    if (item == u"position") {
      const std::int64_t ms = a.atStart ? 0 : d.PositionMs();
      if (!a.bytes) return Reply(Number(ms));
      return Reply(Number(ms == d.LengthMs() ? d.LengthBytes() : MsToBytes(d, ms)));
    }
    if (item == u"length") return Reply(Number(a.bytes ? d.LengthBytes() : d.LengthMs()));
    if (item == u"mode") return Reply(d.ModeWord());
    if (item == u"channels") return Reply(Number(d.Channels()));
    if (item == u"bitspersample") return Reply(Number(d.BitsPerSample()));
    if (item == u"samplespersec") return Reply(Number(d.SamplesPerSec()));
    if (item == u"alignment") return Reply(Number(AlignOf(a)));
    if (item == u"bytespersec") return Reply(Number(BytesPerSecOf(a)));
    return mcierr::UnrecognizedKeyword;
  }

  int Save(Alias& a) {
    if (t_.size() < 3) return mcierr::MissingParameter;
    if (t_.size() > 3) return mcierr::ExtraCharacters;
    return a.dev->Save(t_[2].text) ? 0 : mcierr::FileNotSaved;
  }

  int Reply(Str text) {
    if (reply_) *reply_ = std::move(text);
    return 0;
  }

  std::vector<Token> t_;
  Str* reply_;
};

}  // namespace

int MciSendString(const Str& command, Str* reply) {
  if (reply) reply->clear();
  try {
    std::vector<Token> tokens;
    if (int err = Tokenize(command, tokens)) return err;
    const int err = Interpreter(std::move(tokens), reply).Run();
    if (err && reply) reply->clear();
    return err;
  } catch (...) {
    if (reply) reply->clear();
    return mcierr::Internal;
  }
}

Str MciErrorText(int code) {
  const char* text = "";
  switch (code) {
    case 0: text = ""; break;
    case mcierr::InvalidDeviceId: text = "The device is not open."; break;
    case mcierr::UnrecognizedKeyword: text = "Unknown command parameter."; break;
    case mcierr::UnrecognizedCommand: text = "Unknown command."; break;
    case mcierr::InvalidDeviceName: text = "The device name or alias is not known."; break;
    case mcierr::OutOfMemory: text = "Not enough memory to keep the recording."; break;
    case mcierr::CannotLoadDriver: text = "No media device is available."; break;
    case mcierr::MissingCommandString: text = "No command was given."; break;
    case mcierr::BadInteger: text = "A number was expected."; break;
    case mcierr::MissingParameter: text = "A parameter is missing."; break;
    case mcierr::UnsupportedFunction: text = "The device cannot do this."; break;
    case mcierr::FileNotFound: text = "The file was not found."; break;
    case mcierr::DeviceNotReady: text = "The device is not ready."; break;
    case mcierr::Internal: text = "Internal error."; break;
    case mcierr::OutOfRange: text = "A value is out of range."; break;
    case mcierr::FileNotSaved: text = "The file was not saved."; break;
    case mcierr::MissingDeviceName: text = "No device name was given."; break;
    case mcierr::BadTimeFormat: text = "Unknown time format."; break;
    case mcierr::NoClosingQuote: text = "A closing quotation mark is missing."; break;
    case mcierr::InvalidFile: text = "The file cannot be played on this device."; break;
    case mcierr::NewRequiresAlias: text = "A new device needs an alias."; break;
    case mcierr::ExtraCharacters: text = "Extra words after the command."; break;
    case mcierr::WaveInputsUnsuitable: text = "No input device can record in this format."; break;
    default: text = "MCI error."; break;
  }
  return Ascii(text);
}

}  // namespace platform::media
