#pragma once
// The foot line of the word-sentence link screen: "当前单词：" (Label1(11))
// with the current word's kind (WordKindLabel) after it and the help icon
// beside the kind. The screen is built with these places and both window
// layouts set them again from the same numbers, in twips before DpiRatio.
namespace layout {

inline constexpr double kKindLineLeft = 195;
inline constexpr double kKindLineTop = 6780;       // in the normal window's panel
inline constexpr double kKindLineFromFoot = 365;   // maximised: this far above the panel's foot
inline constexpr double kHelpIconRaise = 45;       // the icon stands this much higher than the line

}  // namespace layout
