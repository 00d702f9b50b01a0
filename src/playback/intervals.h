#pragma once
// The two settings that drive the repetition of a sentence on a screen: the
// repeat count (ReadCount) and the pause code (IntervalCode).
#include <array>
#include <optional>

#include "platform/str.h"

namespace playback {

// ReadCount: item k (0..7) of a screen's count menu.
inline constexpr std::array<int, 8> kReadCounts{0, 1, 2, 3, 5, 8, 10, 20};
inline constexpr std::array<platform::StrView, 8> kReadCountCaptions{
    u"不朗读", u"1次", u"2次", u"3次", u"5次", u"8次", u"10次", u"20次"};

// IntervalCode: item k (0..13) of a screen's interval menu. Codes 10 to 60000
// are their own pause in milliseconds; 70000 to 110000 are 0.5, 1.0, 1.5,
// 2.0 and 3.0 times the sentence's length.
inline constexpr std::array<int, 14> kIntervalCodes{10,    1000,  2000,  3000,  5000,  10000,  20000,
                                                    30000, 60000, 70000, 80000, 90000, 100000, 110000};
inline constexpr std::array<platform::StrView, 14> kIntervalCaptions{
    u"无间隔", u"1秒",     u"2秒",     u"3秒",     u"5秒",     u"10秒",    u"20秒",
    u"30秒",   u"60秒",    u"0.5句长", u"1.0句长", u"1.5句长", u"2.0句长", u"3.0句长"};

// The longest sentence length (ms) that the length-based codes multiply.
inline constexpr double kMaxReadInterval = 20000;
// The shortest pause: a timer of 0 ms never fires and a negative one is no
// interval at all, so a sentence without length still repeats.
inline constexpr int kMinInterval = 10;

// The menu item of a code, or nothing for a value that is no code.
std::optional<int> IntervalCodeIndex(double code);

// The follow-up timer's interval (ms) for a code and the sentence length
// (ms, already capped at 20000): nothing for a value that is no code.
// Length-based pauses are rounded half to even and are at least 10 ms.
std::optional<int> IntervalOfCode(double code, double readInterval);

// The sentence length in ms from its start and end in the engine's unit
// (seconds for engine 1, ms for the backup engine), at most 20000. An end
// that is no number gives no length (NaN).
double SentenceLength(double s1, double s2, bool milliseconds);

}  // namespace playback
