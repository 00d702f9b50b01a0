#pragma once
// The program's arithmetic and number <-> text conversions, with exact
// rounding rules: the settings file, the lessons' times and the scores are
// read and written with them. Failures raise platform::RuntimeError:
// Overflow (6), DivisionByZero (11), TypeMismatch (13), InvalidCall (5).
//
// Nothing here depends on the C locale: "." is always the decimal point, even
// after the toolkit has called setlocale().
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "platform/str.h"

namespace platform::rt {

// Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -2.5 -> -2): the rule of every integer conversion below (unbiased: halves
// go up as often as down).
double RoundHalfEven(double x);

// a \ b: both operands rounded half-to-even to whole numbers, then divided,
// truncating toward zero. A divisor that rounds to 0 raises DivisionByZero;
// an operand or result outside 64 bits (or NaN) raises Overflow.
std::int64_t IDiv(double a, double b);
// a Mod b: the same rounding; the remainder has the sign of the dividend.
std::int64_t Mod(double a, double b);

// a / b. b == 0 raises DivisionByZero, except 0 / 0, which has no value at all
// and raises Overflow; a finite quotient too large for a Double raises Overflow.
double Div(double a, double b);

// To a 16-bit / 32-bit integer, rounding halves to even. Out of range or NaN
// raises Overflow. The text forms convert with CDbl first (TypeMismatch).
std::int16_t CInt(double x);
std::int32_t CLng(double x);
std::int16_t CInt(StrView text);
std::int32_t CLng(StrView text);

// Int: the largest whole number <= x (Int(-2.5) = -3). Fix: toward zero
// (Fix(-2.5) = -2).
double Int(double x);
double Fix(double x);

// Round(x, digits): to `digits` decimals, halves to even (Round(2.5) = 2,
// Round(0.125, 2) = 0.12). x is scaled by 10^digits in binary, so a value that
// is not exactly a half in binary (1.005) rounds by its binary value.
// digits < 0 raises InvalidCall.
double Round(double x, int digits = 0);

// -1, 0 or 1.
int Sgn(double x);
double Abs(double x);

// Val: the leading number of the text, else 0. Never throws.
// Spaces, tabs and line feeds are ignored wherever they are ("1 2.5" = 12.5);
// then an optional sign, digits, one ".", an optional exponent E/e/D/d with its
// own sign. "&H1F" and "&O17" are read as hexadecimal / octal: values up to
// &HFFFF are 16-bit and those up to &HFFFFFFFF 32-bit, both signed
// (Val("&HFFFF") = -1, Val("&H10000") = 65536). A number too large for a Double
// (or a radix number past 32 bits) gives 0: Val reads whatever a file holds and
// must never stop the procedure that reads it.
double Val(StrView text);

// IsNumeric / CDbl: the whole text must be one number. Accepted: whitespace
// (space, tab, CR, LF) before and after; a leading sign; digits with thousands
// commas in the integer part ("1,000"); one "."; an exponent E/e/D/d with an
// optional sign and at least one digit; "&H" / "&O" numbers as in Val.
// Not accepted, since no file or box of the program holds them: currency
// signs, a trailing sign, parentheses for negatives. CDbl raises TypeMismatch on text that is
// not a number and Overflow on a number too large for a Double.
bool IsNumeric(StrView text);
double CDbl(StrView text);

// A number as the program writes it into its files and captions: up to 15
// significant digits in the shortest form, "." as the decimal point, a leading
// "0" kept ("0.5"); exponent form when the decimal exponent is below -4 or
// above 14 ("1E+15", "1.5E-07", "1E-05"), which is "%.15G". Minus zero prints
// "0"; infinities and NaN print as "1.#INF", "-1.#INF", "-1.#IND".
Str CStr(double x);
// A Single prints the same way with up to 7 significant digits ("%.7G"):
// CStr(800.3f) is "800.3", where the Double that holds it prints more.
Str CStr(float x);
Str CStr(std::int64_t x);
Str CStr(std::uint64_t x);
// Every other integer type (int, short, long long, unsigned...) prints
// exactly; bool prints "True" / "False", as the settings file stores flags.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> && !std::same_as<T, std::uint64_t>)
Str CStr(T x) {
  if constexpr (std::is_signed_v<T>)
    return CStr(static_cast<std::int64_t>(x));
  else
    return CStr(static_cast<std::uint64_t>(x));
}
Str CStr(bool x);

}  // namespace platform::rt
