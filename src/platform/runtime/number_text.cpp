// Number <-> text conversions of numbers.h: Val, IsNumeric, CDbl, CStr.
// std::from_chars / std::to_chars are used because they ignore the C locale.
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "platform/error.h"
#include "platform/runtime/numbers.h"

namespace platform::rt {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int RadixDigit(char16_t c, int radix) {
  int d = -1;
  if (c >= u'0' && c <= u'9') d = c - u'0';
  else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
  return d < radix ? d : -1;
}

// A decimal number as written: digits before and after the point, exponent.
struct Decimal {
  bool negative = false;
  std::string whole, fraction;  // ASCII digits
  std::int64_t exponent = 0;    // saturated far beyond any double's range
  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

// The value, or nullopt when it is too large for a double. Numbers too small
// for a double become 0.
std::optional<double> ToDouble(const Decimal& d) {
  std::string text = (d.whole.empty() ? "0" : d.whole) + "." + d.fraction + "e" + std::to_string(d.exponent);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small: find the decimal exponent of the first non-zero digit.
    std::int64_t magnitude = d.exponent;
    const size_t lead = d.whole.find_first_not_of('0');
    if (lead != std::string::npos) {
      magnitude += static_cast<std::int64_t>(d.whole.size() - lead) - 1;
    } else {
      magnitude -= static_cast<std::int64_t>(d.fraction.find_first_not_of('0')) + 1;
    }
    if (magnitude > 0) return std::nullopt;
    value = 0;
  } else if (ec != std::errc()) {
    value = 0;
  }
  return d.negative ? -value : value;
}

// "&H..." / "&O..." digits from s[i] on (i just past the letter): the value
// read at the widths numbers.h gives (up to &HFFFF a signed 16-bit number, up to
// &HFFFFFFFF a signed 32-bit one), nullopt past 32 bits. `digits` counts the
// digits consumed; i is left on the first unit that is not one.
std::optional<double> ReadRadix(StrView s, size_t& i, int radix, size_t& digits) {
  std::uint64_t v = 0;
  bool tooBig = false;
  digits = 0;
  for (int d; i < s.size() && (d = RadixDigit(s[i], radix)) >= 0; ++i, ++digits) {
    v = v * static_cast<std::uint64_t>(radix) + static_cast<std::uint64_t>(d);
    if (v > 0xFFFFFFFFull) tooBig = true;  // stays above the limit from here on
    if (tooBig) v = 0x100000000ull;
  }
  if (tooBig) return std::nullopt;
  if (v <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
  return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}

int RadixOf(char16_t letter) {
  if (letter == u'H' || letter == u'h') return 16;
  if (letter == u'O' || letter == u'o') return 8;
  return 0;
}

void AppendExponentDigit(std::int64_t& exponent, char16_t c) {
  if (exponent < 1000000000) exponent = exponent * 10 + (c - u'0');
}

// Reads [E|e|D|d][+|-]digits at s[i]. On success adds it to d and moves i.
// Returns false (i unchanged) when there is no complete exponent.
bool ReadExponent(StrView s, size_t& i, Decimal& d) {
  size_t j = i;
  if (j >= s.size()) return false;
  const char16_t e = s[j];
  if (e != u'E' && e != u'e' && e != u'D' && e != u'd') return false;
  ++j;
  bool negative = false;
  if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) negative = s[j++] == u'-';
  if (j >= s.size() || !IsDigit(s[j])) return false;
  std::int64_t exponent = 0;
  while (j < s.size() && IsDigit(s[j])) AppendExponentDigit(exponent, s[j++]);
  d.exponent = negative ? -exponent : exponent;
  i = j;
  return true;
}

bool IsValBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The strict parser behind IsNumeric and CDbl. Returns false when the text is
// not one number; sets `overflow` when it is one, but too large for a double.
bool ParseWhole(StrView s, double& value, bool& overflow) {
  overflow = false;
  size_t i = 0;
  while (i < s.size() && IsWhite(s[i])) ++i;
  size_t end = s.size();
  while (end > i && IsWhite(s[end - 1])) --end;
  s = s.substr(0, end);
  if (i >= s.size()) return false;

  if (s[i] == u'&') {
    const int radix = i + 1 < s.size() ? RadixOf(s[i + 1]) : 0;
    if (radix == 0) return false;
    i += 2;
    size_t digits = 0;
    const std::optional<double> v = ReadRadix(s, i, radix, digits);
    if (digits == 0 || i != s.size()) return false;
    if (!v) overflow = true;
    value = v.value_or(0);
    return true;
  }

  Decimal d;
  if (s[i] == u'+' || s[i] == u'-') d.negative = s[i++] == u'-';
  for (; i < s.size() && (IsDigit(s[i]) || (s[i] == u',' && !d.whole.empty())); ++i)
    if (s[i] != u',') d.whole.push_back(static_cast<char>(s[i]));
  if (i < s.size() && s[i] == u'.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i) d.fraction.push_back(static_cast<char>(s[i]));
  }
  if (!d.HasDigits()) return false;
  if (i < s.size() && !ReadExponent(s, i, d)) return false;
  if (i != s.size()) return false;
  const std::optional<double> v = ToDouble(d);
  if (!v) overflow = true;
  value = v.value_or(0);
  return true;
}

Str Widen(std::string_view ascii) { return Str(ascii.begin(), ascii.end()); }

// "%.<digits>G" with CStr's spellings of zero, infinities and NaN (numbers.h).
template <class T>
Str PrintFloating(T x, int digits) {
  if (std::isnan(x)) return u"-1.#IND";
  if (std::isinf(x)) return x > 0 ? u"1.#INF" : u"-1.#INF";
  if (x == 0) return u"0";  // also minus zero
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
  Str out = Widen(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
  for (char16_t& c : out)
    if (c == u'e') c = u'E';
  return out;
}

}  // namespace

double Val(StrView text) {
  Str s;
  s.reserve(text.size());
  for (char16_t c : text)
    if (!IsValBlank(c)) s.push_back(c);

  size_t i = 0;
  if (i < s.size() && s[i] == u'&') {
    const int radix = i + 1 < s.size() ? RadixOf(s[i + 1]) : 0;
    if (radix == 0) return 0;
    i += 2;
    size_t digits = 0;
    return ReadRadix(s, i, radix, digits).value_or(0);
  }

  Decimal d;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) d.negative = s[i++] == u'-';
  for (; i < s.size() && IsDigit(s[i]); ++i) d.whole.push_back(static_cast<char>(s[i]));
  if (i < s.size() && s[i] == u'.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i) d.fraction.push_back(static_cast<char>(s[i]));
  }
  if (!d.HasDigits()) return 0;
  ReadExponent(s, i, d);  // an incomplete exponent ("1E", "1E+") is ignored
  return ToDouble(d).value_or(0);
}

bool IsNumeric(StrView text) {
  double value = 0;
  bool overflow = false;
  return ParseWhole(text, value, overflow);
}

double CDbl(StrView text) {
  double value = 0;
  bool overflow = false;
  if (!ParseWhole(text, value, overflow)) Raise(ErrorCode::TypeMismatch, "Type mismatch (CDbl: not a number)");
  if (overflow) Raise(ErrorCode::Overflow, "Overflow (CDbl)");
  return value;
}

Str CStr(double x) { return PrintFloating(x, 15); }
Str CStr(float x) { return PrintFloating(x, 7); }

Str CStr(std::int64_t x) { return Widen(std::to_string(x)); }
Str CStr(std::uint64_t x) { return Widen(std::to_string(x)); }
Str CStr(bool x) { return x ? u"True" : u"False"; }

}  // namespace platform::rt
