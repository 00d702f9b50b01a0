#pragma once
// The program's screens as ModeIndex numbers them; the settings file and the
// tabs keep these numbers.

namespace app::screen {

inline constexpr int kWholeText = 1, kSentenceStudy = 2, kMasking = 3, kWordOrder = 4, kVideo = 5, kWordLink = 6,
                     kFreeSpelling = 7, kRecall = 8, kCloze = 9, kOrdering = 10, kReverse = 11, kMini = 12;

// The last screen with a panel of its own (the mini window has none).
inline constexpr int kLastPanel = kReverse;

}  // namespace app::screen
