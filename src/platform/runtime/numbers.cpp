// Arithmetic with the program's rounding and error rules (numbers.h). The number <-> text
// conversions of numbers.h are in number_text.cpp.
#include <cmath>
#include <limits>
#include <string>

#include "platform/error.h"
#include "platform/runtime/numbers.h"

namespace platform::rt {
namespace {

constexpr double kTwoPow63 = 9223372036854775808.0;  // 2^63, exact in a double
constexpr double kTwoPow52 = 4503599627370496.0;     // from here on every double is whole

[[noreturn]] void Overflow(const char* what) { Raise(ErrorCode::Overflow, std::string("Overflow (") + what + ")"); }

// Rounds half-to-even and checks that the result fits 64 bits.
std::int64_t ToInt64(double x, const char* what) {
  const double r = RoundHalfEven(x);
  if (!(r >= -kTwoPow63 && r < kTwoPow63)) Overflow(what);  // also NaN
  return static_cast<std::int64_t>(r);
}

void CheckDivisor(std::int64_t b, const char* what) {
  if (b == 0) Raise(ErrorCode::DivisionByZero, std::string("Division by zero (") + what + ")");
}

}  // namespace

double RoundHalfEven(double x) {
  if (!std::isfinite(x) || std::fabs(x) >= kTwoPow52) return x;
  const double whole = std::trunc(x);
  const double frac = std::fabs(x - whole);  // exact
  if (frac < 0.5) return whole;
  if (frac > 0.5) return whole + (x < 0 ? -1.0 : 1.0);
  // A half: go to the even neighbour.
  return std::fmod(whole, 2.0) == 0.0 ? whole : whole + (x < 0 ? -1.0 : 1.0);
}

std::int64_t IDiv(double a, double b) {
  const std::int64_t x = ToInt64(a, "\\ dividend");
  const std::int64_t y = ToInt64(b, "\\ divisor");
  CheckDivisor(y, "\\");
  if (x == std::numeric_limits<std::int64_t>::min() && y == -1) Overflow("\\ result");
  return x / y;  // C++ truncates toward zero, the rule of IDiv
}

std::int64_t Mod(double a, double b) {
  const std::int64_t x = ToInt64(a, "Mod dividend");
  const std::int64_t y = ToInt64(b, "Mod divisor");
  CheckDivisor(y, "Mod");
  if (y == -1) return 0;  // also avoids INT64_MIN % -1
  return x % y;           // C++ gives the sign of the dividend, the rule of Mod
}

double Div(double a, double b) {
  if (b == 0) {
    if (a == 0) Overflow("0 / 0");
    Raise(ErrorCode::DivisionByZero, "Division by zero (/)");
  }
  const double q = a / b;
  if (std::isinf(q) && std::isfinite(a) && std::isfinite(b)) Overflow("/ result");
  return q;
}

std::int16_t CInt(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -32768.0 && r <= 32767.0)) Overflow("CInt");
  return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double x) {
  const double r = RoundHalfEven(x);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Overflow("CLng");
  return static_cast<std::int32_t>(r);
}

std::int16_t CInt(StrView text) { return CInt(CDbl(text)); }
std::int32_t CLng(StrView text) { return CLng(CDbl(text)); }

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

double Round(double x, int digits) {
  if (digits < 0) Raise(ErrorCode::InvalidCall, "Invalid procedure call or argument (Round: digits < 0)");
  if (digits == 0) return RoundHalfEven(x);
  if (!std::isfinite(x)) return x;
  const double scale = std::pow(10.0, digits);
  const double y = x * scale;
  if (!std::isfinite(y) || std::fabs(y) >= kTwoPow52) return x;  // nothing left to round
  return RoundHalfEven(y) / scale;
}

int Sgn(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
double Abs(double x) { return std::fabs(x); }

}  // namespace platform::rt
