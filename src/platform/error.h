#pragma once
// Typed run-time errors. Every platform call that cannot do what it was asked
// (a missing control element, a missing file, a division by zero, a bad number)
// throws RuntimeError with one of these codes; nothing in the platform crashes
// or invokes undefined behaviour on bad input. Procedures written in
// "resume next" style catch them statement by statement (runtime/resume_next.h).
#include <stdexcept>
#include <string>

namespace platform {

// The numbers are fixed, so that messages, the skipped-error reports on stderr
// and tests can name an error by its number ("error 340").
enum class ErrorCode : int {
  InvalidCall = 5,             // invalid procedure call or argument (e.g. SetFocus on a hidden control)
  Overflow = 6,                // a number does not fit its integer type
  SubscriptOutOfRange = 9,     // an index outside a list or array
  DivisionByZero = 11,
  TypeMismatch = 13,           // text that is not a number where a number is needed
  FileNotFound = 53,
  DeviceUnavailable = 68,      // a media or capture device that cannot be opened
  PathNotFound = 76,
  FileAccess = 75,             // a file that exists but cannot be read or written
  ObjectMissing = 91,          // an object that is not there (an unloaded form, no player)
  InvalidPropertyValue = 380,  // a property set outside its range (Timer interval, slider value)
  ControlArrayElementMissing = 340,
  ControlArrayElementExists = 360,
  MediaOpenFailed = 32000,     // a media file that the engine cannot open
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(ErrorCode code, const std::string& what, int systemError = 0)
      : std::runtime_error(what), code_(code), systemError_(systemError) {}
  ErrorCode code() const { return code_; }
  int number() const { return static_cast<int>(code_); }
  // The system's own reason (an errno value) when a file operation failed;
  // 0 when the error is the program's own.
  int systemError() const { return systemError_; }

 private:
  ErrorCode code_;
  int systemError_;
};

[[noreturn]] inline void Raise(ErrorCode code, const std::string& what = {}) {
  throw RuntimeError(code, what.empty() ? "run-time error " + std::to_string(static_cast<int>(code)) : what);
}

}  // namespace platform
