// Number <-> text: Val, IsNumeric, CDbl and CStr, with the spellings and
// limits numbers.h gives.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "expect_error.h"
#include "platform/error.h"
#include "platform/runtime/numbers.h"

namespace platform::rt {
namespace {

using E = ErrorCode;

TEST(RuntimeNumberText, Val) {
  struct Row { const char16_t* text; double want; };
  const Row rows[] = {
      {u"123", 123},          {u"  123", 123},         {u"\t\n 42", 42},
      {u"1 2 3", 123},        {u" 1615 198th Street N.E.", 1615198},  // blanks inside are ignored
      {u" 1 . 5 ", 1.5},      {u"- 5", -5},            {u"-12.5", -12.5},
      {u"+7", 7},             {u".5", 0.5},            {u"-.5", -0.5},
      {u"5.", 5},             {u"1.2.3", 1.2},         {u"12abc", 12},
      {u"1,000", 1},          {u"$12", 0},             {u"abc", 0},
      {u"", 0},               {u"-", 0},               {u".", 0},
      {u"--5", 0},            {u"1e3", 1000},          {u"1E-2", 0.01},
      {u"2D2", 200},          {u"2d+2", 200},          {u"1E5x", 100000},
      {u"1e", 1},             {u"1e+", 1},             {u"1ex", 1},   // incomplete exponent ignored
      {u"&H1F", 31},          {u"&hff", 255},          {u"&HFFFF", -1},
      {u"&H8000", -32768},    {u"&H0FFFF", -1},        {u"&H10000", 65536},
      {u"&H7FFFFFFF", 2147483647}, {u"&HFFFFFFFF", -1}, {u"&H80000000", -2147483648.0},
      {u"&O17", 15},          {u"&o777", 511},         {u"&O177777", -1},
      {u"&H1G", 1},           {u"& H 1F", 31},         {u"&H", 0},
      {u"&X12", 0},           {u"&", 0},               {u"&H123456789", 0},  // past 32 bits
      {u"1e400", 0},          {u"1e-400", 0},          {u"0.000000001", 1e-9},
      {u"00012", 12},         {u"1234567890123456789", 1234567890123456789.0},
      {u"\r5", 0},            {u"５", 0},              // CR is not a blank; no full-width digits
  };
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(Val(r.text), r.want) << "Val(\"" << ToUtf8(r.text) << "\")";
}

TEST(RuntimeNumberText, IsNumeric) {
  struct Row { const char16_t* text; bool want; };
  const Row rows[] = {
      {u"123", true},     {u" 123 ", true},   {u"-1.5", true},    {u"+1", true},
      {u"1e5", true},     {u"1.5E-3", true},  {u"1d2", true},     {u".5", true},
      {u"5.", true},      {u"&H1F", true},    {u"&o17", true},    {u"1,000", true},
      {u"1,000.5", true}, {u"\t12\r\n", true}, {u"1e400", true},  {u"0", true},
      {u"", false},       {u" ", false},      {u"abc", false},    {u"12abc", false},
      {u"1e", false},     {u"1e+", false},    {u".", false},      {u"-", false},
      {u"1.2.3", false},  {u"1 2", false},    {u",1", false},     {u"&H", false},
      {u"&HG", false},    {u"&H1 2", false},  {u"- 1", false},    {u"1.5.", false},
      {u"$1", false},     {u"1-", false},     {u"(1)", false},    {u"+-1", false},
  };
  for (const Row& r : rows) EXPECT_EQ(IsNumeric(r.text), r.want) << "IsNumeric(\"" << ToUtf8(r.text) << "\")";
}

TEST(RuntimeNumberText, CDbl) {
  struct Row { const char16_t* text; double want; };
  const Row rows[] = {
      {u" 12.5 ", 12.5}, {u"-1e3", -1000}, {u"1,000", 1000},  {u"&HFFFF", -1},
      {u".5", 0.5},      {u"1D2", 100},    {u"1e-400", 0},    {u"0.1", 0.1},
      {u"1.7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(CDbl(r.text), r.want) << "CDbl(\"" << ToUtf8(r.text) << "\")";
  for (const char16_t* bad : {u"abc", u"", u"  ", u"1 2", u"12abc", u"1e"})
    EXPECT_RUNTIME_ERROR(E::TypeMismatch, CDbl(bad));
  EXPECT_RUNTIME_ERROR(E::Overflow, CDbl(u"1e400"));
  EXPECT_RUNTIME_ERROR(E::Overflow, CDbl(u"&H100000000"));
}

TEST(RuntimeNumberText, CStrDouble) {
  struct Row { double x; const char16_t* want; };
  const Row rows[] = {
      {0, u"0"},
      {-0.0, u"0"},
      {2, u"2"},
      {-2, u"-2"},
      {0.5, u"0.5"},  // the leading zero is kept
      {-1.25, u"-1.25"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {0.1 + 0.2, u"0.3"},
      {100000, u"100000"},
      {12345.678, u"12345.678"},
      {123456789012345.0, u"123456789012345"},
      {1e14, u"100000000000000"},
      {1e15, u"1E+15"},
      {1234567890123456.0, u"1.23456789012346E+15"},
      {-2.5e20, u"-2.5E+20"},
      {1e100, u"1E+100"},
      {0.0001, u"0.0001"},
      {0.00015, u"0.00015"},
      {0.00001, u"1E-05"},
      {1.5e-7, u"1.5E-07"},
      {-1.5e-300, u"-1.5E-300"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E+308"},
      {std::numeric_limits<double>::infinity(), u"1.#INF"},
      {-std::numeric_limits<double>::infinity(), u"-1.#INF"},
      {std::numeric_limits<double>::quiet_NaN(), u"-1.#IND"},
  };
  for (const Row& r : rows) EXPECT_EQ(ToUtf8(CStr(r.x)), ToUtf8(r.want)) << "x = " << r.x;
}

TEST(RuntimeNumberText, CStrSingle) {
  struct Row { float x; const char16_t* want; };
  const Row rows[] = {
      {800.3f, u"800.3"},  // not the Double that holds it, 800.299987792969
      {-1200.5f, u"-1200.5"},
      {255.0f, u"255"},
      {0.1f, u"0.1"},
      {1234567.0f, u"1234567"},
      {12345678.0f, u"1.234568E+07"},
      {0.00001f, u"1E-05"},
      {-0.0f, u"0"},
  };
  for (const Row& r : rows) EXPECT_EQ(ToUtf8(CStr(r.x)), ToUtf8(r.want)) << "x = " << r.x;
}

TEST(RuntimeNumberText, CStrIntegers) {
  EXPECT_EQ(CStr(std::int64_t{0}), u"0");
  EXPECT_EQ(CStr(std::int64_t{-5}), u"-5");
  EXPECT_EQ(CStr(std::numeric_limits<std::int64_t>::max()), u"9223372036854775807");
  EXPECT_EQ(CStr(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
  EXPECT_EQ(CStr(std::numeric_limits<std::uint64_t>::max()), u"18446744073709551615");
  EXPECT_EQ(CStr(42), u"42");
  EXPECT_EQ(CStr(42u), u"42");
  EXPECT_EQ(CStr(42LL), u"42");
  EXPECT_EQ(CStr(CInt(-3.5)), u"-4");
  EXPECT_EQ(CStr(true), u"True");
  EXPECT_EQ(CStr(false), u"False");
}

TEST(RuntimeNumberText, RoundTrip) {
  for (double x : {0.1, -2.75, 1.0 / 7, 123456.789, 6.02214076e23, 1e-10, 99999999999999.9})
    EXPECT_NEAR(CDbl(CStr(x)), x, std::abs(x) * 1e-14) << "x = " << x;
  for (double x : {0.0, 1.0, -3.5, 1e15, 1.5e-7}) EXPECT_EQ(Val(CStr(x)), x);
}

// The toolkit may switch LC_NUMERIC to a locale whose decimal point is ",";
// the runtime must not notice.
TEST(RuntimeNumberText, IgnoresTheCLocale) {
  struct Restore {
    std::string name = std::setlocale(LC_NUMERIC, nullptr);
    ~Restore() { std::setlocale(LC_NUMERIC, name.c_str()); }
  } restore;
  const char* found = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name)) { found = name; break; }
  if (!found) GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_EQ(CStr(1.5), u"1.5");
  EXPECT_EQ(Val(u"1.5"), 1.5);
  EXPECT_EQ(CDbl(u"2.25"), 2.25);
}

}  // namespace
}  // namespace platform::rt
