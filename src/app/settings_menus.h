#pragma once
// The items of the menu window's settings popups whose check marks or
// captions the saved settings restore at start-up. Their handlers belong to
// the screens that own each setting; here they are only made, with their
// captions, under the popup of their screen (an item another part of the
// program has made already is taken as it is).
#include "platform/ui/form.h"
#include "platform/ui/menu.h"

namespace app {

using platform::ui::ControlArray;
using platform::ui::Menu;

class SettingsMenus {
 public:
  explicit SettingsMenus(platform::ui::Form& menus);
  SettingsMenus(const SettingsMenus&) = delete;
  SettingsMenus& operator=(const SettingsMenus&) = delete;

  // Repeat counts, items 0..7: "不朗读", "1次", "2次", "3次", "5次", "8次", "10次", "20次".
  ControlArray<Menu>& SenModeReadSet;
  ControlArray<Menu>& WriteModeReadSet;
  ControlArray<Menu>& AllModeReadSet;
  ControlArray<Menu>& ClickModeReadSet;
  ControlArray<Menu>& PenModeReadSet;
  ControlArray<Menu>& OrderModeReadSet;
  ControlArray<Menu>& BackModeReadSet;
  ControlArray<Menu>& MiniModeReadSet;
  ControlArray<Menu>& RecordModeReadSet;
  // Sentence study.
  ControlArray<Menu>& SenReadSet;      // 0 "手动进入下一句", 1 "自动进入下一句"
  Menu& AutoNextLesson;                // "自动跳转下一课"
  // Word-order dictation.
  Menu& WordMode1;                     // "句子拼写" (hidden submenu "选择拼写方式")
  Menu& WordMode2;                     // "单词拼写"
  Menu& OpenAutoCue;                   // "开启自动提示" / "关闭自动提示"
  Menu& CueOption;                     // "自动提示选项"
  Menu& CueChinese;
  Menu& CueFrist;
  Menu& CueRead;
  Menu& CuePron;
  Menu& CueWord;
  Menu& WriteReadWord;                 // "拼写后读词"
  ControlArray<Menu>& WriteFraSet;     // 0 "60分" .. 4 "100分"
  ControlArray<Menu>& SetPass;         // the same, in the results menu
  // Reverse dictation.
  Menu& BackReadWord;                  // "拼写后读词"
  // Cloze hints ("提示选项").
  Menu& CurrentWordChinese;
  Menu& CurrentWordFrist;
  Menu& CurrentWordRead;
  Menu& CurrentWordPron;
  Menu& CurrentWordEnglish;
  // Word-sentence link.
  Menu& WordLate;                      // "词义缓出"
  // Mini window.
  ControlArray<Menu>& LessonReturnSet; // 0 "当前课程内循环", 1 "当前教材内循环"
  Menu& MiniChinese;                   // "隐藏中文" / "显示中文"
  // Whole text.
  ControlArray<Menu>& CurrentNoteIndex;  // 0 "第1笔记本" .. 9 "第10笔记本"
  Menu& CloseWordList;                 // "隐藏单词列表" / "显示单词列表"
  Menu& WordStudyMode;                 // "单词学习模式"
  ControlArray<Menu>& WordPoint;       // 0..3, the key-word list's study views
  // Masking drill.
  ControlArray<Menu>& RSW;             // 0 "看中文点出英文", 1 "看英文点出中文", 2 "听读音点出中英文"
  // Video screen.
  Menu& VideoSetEnglish;
  Menu& VideoSetChinese;
  // Practice or test mode of the dictation screens, and the items that
  // only the test shows (or only practice).
  ControlArray<Menu>& PenStudySet;     // WriteSet: 0 "练习模式", 1 "测试模式"
  ControlArray<Menu>& BackTestSet;     // BackSet: the same
  Menu& rvt;                           // separators
  Menu& ms7;
  Menu& WriteSet0;                     // "设置过关分数" (holds WriteFraSet)
  Menu& WriteSet6;                     // "查看评分标准"
  Menu& LookResults;                   // "查看听写成绩"
  Menu& SetBackPass;                   // "设置过关分数" (holds SetPass)
  Menu& LookTip;
  Menu& LookBackResults;
  Menu& ghd;
  // Word-sentence link.
  ControlArray<Menu>& RecordModeSet;   // 0 "自动模式", 1 "手动模式"
  ControlArray<Menu>& WordReadNumSet;  // 0..6: "1次" .. "20次"
  ControlArray<Menu>& WordIntTimeSet;  // 0..8: "无间隔" .. "60秒"

  // The nine count menus in the order their settings are read.
  ControlArray<Menu>* CountMenu(int screen) const;
};

// The repeat counts of the count menus' items 0..7.
inline constexpr int kReadCounts[8] = {0, 1, 2, 3, 5, 8, 10, 20};

}  // namespace app
