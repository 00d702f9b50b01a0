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

// Controls the learner takes for links by their words, whatever the pointer
// says: pressed as well.
inline constexpr MeantSo kAlsoPressed[] = {
    {11, "BackMoreKeysLabel", "\"更多快捷键\" beside the help line, as the other screens' \"更多\""},
};

// Faults the sweep sees today that are being mended in other branches: the
// control and the check, on a screen, after a step.
struct KnownFault {
  int screen;
  const char* step;
  const char* control;
  const char* check;
  const char* what;
};
inline constexpr KnownFault kBeingMended[] = {
    // The sentence-timing panel lies under the whole text's panel.
    {1, "*AllModeSet > 语音调节", "*", "covered", "timing panel under the screen"},
    {1, "*AllModeSet > 语音调节", "*语音调节", "unchanged", "timing panel under the screen"},
    // The engine panel is shown and never sized.
    {1, "*AllModeSet > 选择发音引擎", "Picture7(12)", "unsized", "engine panel"},
    {1, "*AllModeSet > 选择发音引擎", "*选择发音引擎", "unchanged", "engine panel"},
    // Free spelling's masked line wraps onto a row the box has no room for.
    {0, "*", "RichTextBox2", "cut", "masked line"},
    // The key-word list's "切换至词句联动" reaches no handler.
    {1, "*WordListSet > 切换至词句联动", "*切换至词句联动", "unchanged", "switch to the link screen"},
    // Speaker icons without a picture: the masking drill's rows, the whole
    // text's once the numbers are hidden.
    {3, "*", "HornImage(*)", "blank", "masking drill's speakers"},
    {1, "*", "AllVoiceImage(*)", "blank", "whole text's speakers"},
    // The word card's more button has no picture, nor has the bar of its
    // first row, which takes the same click.
    {0, "*", "WordMoreImage", "blank", "word card's more button"},
    {0, "*", "IconImage(25)", "blank", "word card's bar"},
    // The mini window's menu comes up again after each pick.
    {12, "*", "click on IconImage(17)", "menu again", "mini window's menu"},
    // The mini window's title runs below its band, white on white.
    {12, "*", "Label1(77)", "unreadable", "mini title"},
    // The results panel's picture close button lies under its title band,
    // and the course page's "关闭" and "清除本册成绩" under that page.
    {0, "*查看听写成绩*", "ResultsSetCommand(2)", "covered", "results panel's close picture"},
    {0, "*本册成绩", "ResultsSetCommand(0)", "covered", "course page's close"},
    {0, "*本册成绩", "ResultsSetCommand(3)", "covered", "course page's clear"},
    // The timing panel, carried to a dictation screen, has a blank close
    // control.
    {0, "*语音调节*", "Command12(22)", "blank", "timing panel's close"},
    // The first-sentence notice shows at the window's top left corner, far
    // from the button pressed.
    {0, "press *", "Picture7(29)", "far", "first-sentence notice"},
    // The video strip's sentence tip is cut off at the left, under the
    // course tree, and covers the subtitles.
    {5, "*strip*", "Picture7(36)", "covered", "video strip tip"},
    {5, "*strip*", "Label1(56)", "covered", "video strip tip's text"},
    {5, "*strip*", "Video*Label*", "covered", "subtitles under the strip tip"},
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
inline bool AlsoPressed(int screen, const std::string& control) {
  for (const MeantSo& m : kAlsoPressed)
    if (OnScreen(m.screen, screen) && Glob(m.step, control)) return true;
  return false;
}
// The entry of kBeingMended that a fault matches, or null.
inline const KnownFault* BeingMended(int screen, const std::string& step, const std::string& control,
                                     const std::string& check) {
  for (const KnownFault& k : kBeingMended)
    if (OnScreen(k.screen, screen) && Glob(k.step, step) && Glob(k.control, control) && Glob(k.check, check))
      return &k;
  return nullptr;
}

}  // namespace programtest
