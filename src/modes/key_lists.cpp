/*
 * Turns a letter from A to E into the text of one list of key and mouse hints. The lists are fixed
 * arrays of caption lines, and the lookup joins the chosen one into a single string with a line
 * break between lines.
 */
#include <initializer_list>

#include "modes/caption_links.h"

namespace modes {
namespace {

using Lines = std::initializer_list<const char16_t*>;

constexpr Lines kWordOrderPractice = {
    u"F6：单词词义、字母、读音等顺序提示（连续按下）",
    u"F7或方向键左：向前删除单词",
    u"F8或方向键右：向后填写单词",
    u"F9： 朗读句子",
    u"F10：英文句子提示",
    u"F11：中文句子提示",
    u"F12：重做当前句子",
    u"PageUp或方向键上：上一句",
    u"PageDown或方向键下：下一句",
    u"Ctrl+F9：常速朗读-慢速朗读切换",
    u"鼠标点击光标处的单词：自动拼写该单词，拼写后继续点击可进入下一词；右键点击弹出提示菜单，点击相应选项可以提示。",
    u"鼠标点击句中拼写后的单词：查词并朗读",
    u"鼠标按住“删除”按钮：快速删除单词/重置当前句子",
    u"鼠标按住“填写”按钮：快速填写单词/显示整条句子",
    u"鼠标按住“提示”按钮：提示整条句子",
};

// Unlike the practice list, this one has no F7 or F8 line and none for filling in a word by a
// click.
constexpr Lines kWordOrderTest = {
    u"F6：单词词义、字母、读音等顺序提示（连续按下）",
    u"F9： 朗读句子",
    u"F10：英文句子提示",
    u"F11：中文句子提示",
    u"F12：重做当前句子",
    u"PageUp或方向键上：上一句",
    u"PageDown或方向键下：下一句",
    u"Ctrl+F9：常速朗读-慢速朗读切换",
    u"鼠标右键点击光标处的单词：弹出提示菜单，点击相应选项可提示；连续点击顺序提示。",
    u"鼠标点击句中拼写后的单词：查词并朗读",
    u"鼠标按住“提示”按钮：提示整条句子",
};

constexpr Lines kCloze = {
    u"F7或方向键左：删除当前单词",
    u"F8或方向键右：填写当前单词",
    u"F9： 朗读句子",
    u"F11：中文句子提示",
    u"PageUp或方向键上：上一词",
    u"PageDown或方向键下：下一词",
    u"鼠标点击句中单词：指定填空词",
    u"鼠标点击填空词：填写当前单词，填写后进入下一词；右键点击弹出提示菜单，点击相应选项可提示",
    u"鼠标点击单词提示文本：查词并朗读",
};

constexpr Lines kReverse = {
    u"鼠标点击隐藏的英文单词：指定需要拼写的单词，右键点击可提示",
    u"F6：单词词义、字母、读音等顺序提示（连续按下）",
    u"F7或方向键左：前移需要拼写的单词",
    u"F8或方向键右：后移需要拼写的单词",
    u"F9： 朗读句子",
    u"F10：英文句子提示",
    u"F11：中文句子提示",
    u"F12：重做当前句子",
    u"PageUp或方向键上：上一句",
    u"PageDown或方向键下：下一句",
    u"Ctrl+F9：常速朗读-慢速朗读切换",
    u"鼠标按住“提示”按钮：提示整条句子",
    u"鼠标点击句中拼写后的单词：查词并朗读",
    u"鼠标点击拼写框：自动拼写当前单词，右键点击可提示",
};

constexpr Lines kFreeSpelling = {
    u"回车键：检查句子（错误处自动选中）",
    u"F7或方向键左：向前删除句子",
    u"F8或方向键右：向后填写句子",
    u"F9： 朗读句子",
    u"F10：英文句子提示",
    u"F11：中文句子提示",
    u"F12：重做当前句子",
    u"PageUp或方向键上：上一句",
    u"PageDown或方向键下：下一句",
    u"Ctrl+F9：常速朗读-慢速朗读切换",
    u"鼠标点击隐藏状态的英文：显示英文句子",
    u"鼠标点击隐藏状态的中文：显示中文句子",
};

}  // namespace

platform::Str KeyList(char list) {
  // Assigning a list copies no lines, only a reference to its array. The arrays stand at namespace
  // scope and last for the whole run, so the reference stays good after the switch.
  Lines lines;
  switch (list) {
    case 'A': lines = kWordOrderPractice; break;
    case 'B': lines = kWordOrderTest; break;
    case 'C': lines = kCloze; break;
    case 'D': lines = kReverse; break;
    case 'E': lines = kFreeSpelling; break;
    // Another letter, a lower-case one included, gives an empty string.
    default: return {};
  }
  platform::Str text;
  for (const char16_t* line : lines) {
    // The break goes before a line, so fifteen lines get fourteen breaks and none trails.
    if (!text.empty()) text += u"\r\n";
    text += line;
  }
  return text;
}

}  // namespace modes
