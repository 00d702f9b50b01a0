#pragma once
// The sweep's tables: what it leaves out on purpose, and the faults seen
// today that are being mended elsewhere. Steps are named as the sweep names
// them: "<opener>: <menu> > <item path>" for a pick, "press Name(index)
// \"caption\"" for a press; every pattern is a glob.
#include <fnmatch.h>

#include <span>
#include <string>

namespace programtest {

inline bool Glob(const char* pattern, const std::string& text) { return fnmatch(pattern, text.c_str(), 0) == 0; }

// `screen`: 0 every screen, n screen n alone, -n every screen but n.
struct MeantSo {
  int screen;
  const char* step;
  const char* why;
};

// Picks and presses that change nothing the learner sees or hears at once,
// by design.
// (Choosing again the element of a group that is chosen already is meant
// to change nothing on every screen: the sweep knows it without a line.)
inline constexpr MeantSo kMeantUnchanged[] = {
    // Settings that take effect with what comes later.
    {0, "*朗读次数 > *", "a repeat count: the readings of the next sentence read"},
    {0, "*间隔时间 > *", "a pause: the wait between the readings to come"},
    {0, "*提示顺序 > *", "the order of the hints still to be given"},
    {0, "*拼写后读词", "the word is read after the next word spelt"},
    {1, "*选择笔记本 > *", "the notebook the next import goes to"},
    {2, "*录音引擎 > *", "the engine of the next recording"},
    {2, "*播放模式 > *", "whether the next reading moves on by itself"},
    {2, "*自动跳转下一课", "what the lesson's end does, when it comes"},
    {6, "*RecordSet > *模式", "manual or automatic turns of the word cycle: from the next word"},
    {9, "*提示选项 > 提示读音", "switched off: the next word is not read (switched on, it reads)"},
    {12, "*循环模式 > *", "where the mini window goes at the lesson's end"},
    {0, "*设置过关分数 > *", "the pass mark of the next sentence scored"},
    // Nothing to act on when the screen is as entered.
    {9, "*WordCueMenu > 词义 (F1)", "the cloze shows the meaning from the start"},
    {12, "*MiniSet > 暂停", "nothing plays: the sweep stops every reading before a step"},
    {0, "press * \"重置\"", "starts the sentence's work again: none is done yet"},
    {7, "press WriteModeCommand(4) \"删除\"", "nothing is typed to delete"},
    {1, "press AllWordUpCommand", "the text is at its top"},
};

// Controls that take clicks and are not pressed, with why.
inline constexpr MeantSo kNotPressed[] = {
    {0, "TabImage(*)", "the tabs: each screen is entered by its own"},
    {0, "Image10(*)", "the gears: their menus are walked item by item"},
    {0, "ExitCommand", "ends the program"},
    {0, "MiniLabel", "enters the mini window, swept as a screen of its own"},
    {12, "IconImage(17)", "the mini window's menu: walked item by item"},
    // The window's own buttons act alike on every screen: pressed on the
    // whole text alone.
    {-1, "MaxCommand", "lays the window out maximised: pressed on the whole text"},
    {-1, "MiniCommand", "minimises the window: pressed on the whole text"},
};

inline bool OnScreen(int pattern, int screen) {
  return pattern == 0 || pattern == screen || (pattern < 0 && -pattern != screen);
}
inline bool MeantUnchanged(int screen, const std::string& step) {
  for (const MeantSo& m : kMeantUnchanged)
    if (OnScreen(m.screen, screen) && Glob(m.step, step)) return true;
  return false;
}
inline bool NotPressed(int screen, const std::string& control) {
  for (const MeantSo& m : kNotPressed)
    if (OnScreen(m.screen, screen) && Glob(m.step, control)) return true;
  return false;
}
}  // namespace programtest
