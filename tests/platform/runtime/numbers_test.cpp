// The program's arithmetic: half-to-even rounding, the integer division operators,
// conversions to 16/32-bit integers and their errors.
#include "platform/runtime/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "expect_error.h"
#include "platform/error.h"

namespace platform::rt {
namespace {

using E = ErrorCode;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RuntimeNumbers, RoundHalfEven) {
  struct Row { double x, want; };
  const Row rows[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},     {4.5, 4},   {-0.5, 0},
      {-1.5, -2}, {-2.5, -2}, {-3.5, -4},  {2.4999, 2},  {2.5000001, 3}, {-2.6, -3},
      {7, 7},     {0, 0},     {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
  };
  for (const Row& r : rows) EXPECT_EQ(RoundHalfEven(r.x), r.want) << "x = " << r.x;
}

TEST(RuntimeNumbers, IntegerDivision) {
  struct Row { double a, b; std::int64_t want; };
  const Row rows[] = {
      {7, 2, 3},     {-7, 2, -3},  {7, -2, -3},  {-7, -2, 3},  {0, 5, 0},
      {2.5, 1, 2},   {3.5, 1, 4},  {-2.5, 1, -2},              // operands round half to even
      {7.5, 2, 4},   {6.5, 2, 3},                              // 8 \ 2, 6 \ 2
      {10, 2.5, 5},  {10, 3.5, 2}, {10, 1.5, 5}, {1, 1.5, 0},  // 10 \ 2, 10 \ 4, 10 \ 2, 1 \ 2
      {1e15, 7, 142857142857142},
      {9007199254740992.0, 3, 3002399751580330},
  };
  for (const Row& r : rows) EXPECT_EQ(IDiv(r.a, r.b), r.want) << r.a << " \\ " << r.b;

  EXPECT_RUNTIME_ERROR(E::DivisionByZero, IDiv(1, 0));
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, IDiv(0, 0));
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, IDiv(1, 0.4));   // divisor rounds to 0
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, IDiv(1, 0.5));   // 0.5 rounds to even: 0
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, IDiv(1, -0.5));
  EXPECT_RUNTIME_ERROR(E::Overflow, IDiv(1e19, 1));
  EXPECT_RUNTIME_ERROR(E::Overflow, IDiv(kNaN, 1));
  EXPECT_RUNTIME_ERROR(E::Overflow, IDiv(1, kInf));
  EXPECT_RUNTIME_ERROR(E::Overflow, IDiv(-9223372036854775808.0, -1));
}

TEST(RuntimeNumbers, Mod) {
  struct Row { double a, b; std::int64_t want; };
  const Row rows[] = {
      {7, 3, 1},    {-7, 3, -1},   {7, -3, 1},   {-7, -3, -1},  // sign of the dividend
      {6, 3, 0},    {0, 3, 0},     {2, 5, 2},
      {5.5, 2, 0},  {4.5, 2, 0},   {7.5, 2, 0},                 // 6, 4 and 8 Mod 2
      {6.5, 4, 2},  {10, 3.5, 2},  {10, 2.5, 0},                // 6 Mod 4, 10 Mod 4, 10 Mod 2
      {-9223372036854775808.0, -1, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(Mod(r.a, r.b), r.want) << r.a << " Mod " << r.b;
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, Mod(5, 0));
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, Mod(5, 0.4));
  EXPECT_RUNTIME_ERROR(E::Overflow, Mod(1e20, 3));
}

TEST(RuntimeNumbers, FloatingDivision) {
  EXPECT_EQ(Div(1, 4), 0.25);
  EXPECT_EQ(Div(-1, 8), -0.125);
  EXPECT_EQ(Div(0, 5), 0);
  EXPECT_EQ(Div(7, 2), 3.5);
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, Div(1, 0));
  EXPECT_RUNTIME_ERROR(E::DivisionByZero, Div(-1, 0));
  EXPECT_RUNTIME_ERROR(E::Overflow, Div(0, 0));  // 0 / 0 has no value: an overflow
  EXPECT_RUNTIME_ERROR(E::Overflow, Div(1e308, 1e-308));
}

TEST(RuntimeNumbers, CIntAndCLng) {
  struct Row { double x; std::int16_t want; };
  const Row rows[] = {
      {2.5, 2},    {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.6, 3}, {-0.4, 0},
      {32767, 32767}, {32767.4, 32767}, {-32768, -32768}, {-32768.5, -32768},  // -32768.5 -> even
  };
  for (const Row& r : rows) EXPECT_EQ(CInt(r.x), r.want) << "CInt(" << r.x << ")";
  for (double x : {32767.5, 32768.0, -32768.6, -32769.0, 1e10, kNaN, kInf, -kInf})
    EXPECT_RUNTIME_ERROR(E::Overflow, CInt(x));

  EXPECT_EQ(CLng(2.5), 2);
  EXPECT_EQ(CLng(-3.5), -4);
  EXPECT_EQ(CLng(2147483647.4), 2147483647);
  EXPECT_EQ(CLng(-2147483648.5), -2147483647 - 1);
  EXPECT_EQ(CLng(100000.5), 100000);
  for (double x : {2147483647.5, 2147483648.0, -2147483648.6, 1e10, kNaN})
    EXPECT_RUNTIME_ERROR(E::Overflow, CLng(x));

  EXPECT_EQ(CInt(u"2.5"), 2);
  EXPECT_EQ(CInt(u" 12 "), 12);
  EXPECT_EQ(CLng(u"1,000.5"), 1000);
  EXPECT_RUNTIME_ERROR(E::TypeMismatch, CInt(u"abc"));
  EXPECT_RUNTIME_ERROR(E::TypeMismatch, CInt(u""));
  EXPECT_RUNTIME_ERROR(E::Overflow, CInt(u"40000"));
  EXPECT_RUNTIME_ERROR(E::Overflow, CLng(u"3e9"));
}

TEST(RuntimeNumbers, IntAndFix) {
  struct Row { double x, int_, fix; };
  const Row rows[] = {
      {2.5, 2, 2}, {2.9, 2, 2}, {-2.5, -3, -2}, {-2.1, -3, -2}, {-2, -2, -2}, {0.9, 0, 0}, {-0.1, -1, 0},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Int(r.x), r.int_) << "Int(" << r.x << ")";
    EXPECT_EQ(Fix(r.x), r.fix) << "Fix(" << r.x << ")";
  }
}

TEST(RuntimeNumbers, Round) {
  struct Row { double x; int digits; double want; };
  const Row rows[] = {
      {2.5, 0, 2},      {3.5, 0, 4},       {-2.5, 0, -2},    {2.4, 0, 2},   {0.5, 0, 0}, {1.5, 0, 2},
      {0.125, 2, 0.12}, {0.375, 2, 0.38},  {-0.125, 2, -0.12},            // exact halves: to even
      {1.005, 2, 1.0},  // 1.005 is 1.00499999... in binary: rounded by that value
      {3.14159, 2, 3.14}, {3.14159, 4, 3.1416}, {1.23456, 10, 1.23456},
      {1e300, 2, 1e300}, {123456.5, 0, 123456},
  };
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(Round(r.x, r.digits), r.want) << "Round(" << r.x << ", " << r.digits << ")";
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_RUNTIME_ERROR(E::InvalidCall, Round(1.5, -1));
}

TEST(RuntimeNumbers, SgnAndAbs) {
  EXPECT_EQ(Sgn(5), 1);
  EXPECT_EQ(Sgn(-0.1), -1);
  EXPECT_EQ(Sgn(0), 0);
  EXPECT_EQ(Sgn(-0.0), 0);
  EXPECT_EQ(Abs(-2.5), 2.5);
  EXPECT_EQ(Abs(3), 3);
}

}  // namespace
}  // namespace platform::rt
