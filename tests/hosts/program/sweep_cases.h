#pragma once
// The sweep's tables: what it leaves out on purpose, and why. Steps are
// named as the sweep names them: "<opener>: <menu> > <item path>" for a
// pick, "press Name(index) \"caption\"" for a press; a menu item as
// "<menu> > <item path>"; every pattern is a glob.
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
    {6, "*WordListSet > 将单词所在句设为重点句", "the key-sentence mark shows in the whole text and sentence study"},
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

// Menu items a screen's menus hold and do not offer there (hidden or
// disabled whenever the menu shows), by design. Any other item that no pass
// over the screen could pick fails the sweep.
inline constexpr MeantSo kNotOffered[] = {
    // Items a first pick must make room for: the sweep sets each pick back.
    {0, "*> 缩小字体", "offered once 放大字体 has made the font larger than its smallest"},
    {4, "WriteSet > 自动提示选项 > *", "shown only while the automatic hints are on (开启自动提示 picked)"},
    {1, "AllModeSet > 暂停朗读", "offered only while 全文朗读 reads; the sweep stops every reading before a step"},
    {12, "MiniSet > 上一句", "disabled at the lesson's first sentence, where the screen is entered"},
    // Items the word menus show for a phrase: the sweep's words are single.
    {0, "WordListSet > 拆分词组", "shown for a phrase only"},
    {0, "WordListSet > 词组单词解释", "shown for a phrase only"},
    {0, "WordMenu > 拆分词组", "shown for a phrase only"},
    // On the word-sentence link its word list leaves out what leads to it.
    {6, "WordListSet > 从课文导入单词", "the link screen's list holds the lesson's key words already"},
    {6, "WordListSet > 切换至词句联动", "the link screen is the one it switches to"},
    // Items that no screen ever shows.
    {1, "AllModeSet > 播放速度 > 快捷键", "a hidden row of the speed list"},
    {3, "Yl > 播放速度 > *", "the masking drill's speed submenu is never offered"},
    {0, "*> 选择拼写方式 > *", "the spelling-way submenu serves the dictation styles; the learner does not see it"},
    {9, "WordCueMenu > 英文 (F10)", "hidden: the keys F10 and F11 do it"},
    {9, "WordCueMenu > 中文 (F11)", "hidden: the keys F10 and F11 do it"},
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
inline bool NotOffered(int screen, const std::string& item) {
  for (const MeantSo& m : kNotOffered)
    if (OnScreen(m.screen, screen) && Glob(m.step, item)) return true;
  return false;
}
}  // namespace programtest
