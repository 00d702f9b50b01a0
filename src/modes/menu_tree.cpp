/*
 * Describes the menu window's popups as a tree of plain nodes, built once and then shared
 * read-only. Small factory functions make the nodes, a second layer wraps them into the count,
 * pause and speed submenus that many screens repeat, and one nested expression puts the whole tree
 * together. The menu window walks the result from the top, finds or creates a control for each
 * node by its name, and arranges the controls in the order given here. Names and positions are
 * therefore both binding: other code finds items by name and group elements by index.
 */
#include "modes/menu_tree.h"

#include <initializer_list>

namespace modes {
namespace {

using K = MenuNode::Kind;
using Captions = std::initializer_list<const char16_t*>;

// The kind keeps its default, Command. Designated initializers, here and in the functions below,
// must follow the order in which MenuNode declares its fields, or the code does not compile.
MenuNode Cmd(const char16_t* name, const char16_t* caption) { return {.name = name, .caption = caption}; }
// Without a name the node keeps a null one, and Place names it after its parent and a running
// count. Only unnamed separators advance that count, hidden ones included: in BackSet they become
// BackSetSeparator1 and 2, then "ghd" keeps its own name, and the last is BackSetSeparator3.
// Adding an unnamed separator in the middle renames those after it in the same menu.
MenuNode Sep(const char16_t* name = nullptr) { return {.kind = K::Separator, .name = name, .caption = u"-"}; }
MenuNode Sub(const char16_t* name, const char16_t* caption, std::vector<MenuNode> items) {
  return {.kind = K::Submenu, .name = name, .caption = caption, .items = std::move(items)};
}
// An option group whose chosen element shows a bullet.
MenuNode Radio(const char16_t* name, Captions captions) {
  // A caption's position is its index in the control array, so reordering a list changes what a
  // given index means. The node copies only the pointers, which is enough because the captions are
  // string literals.
  return {.kind = K::Group, .name = name, .elements = captions, .radio = true};
}
// A group of plain items (ticks, or one command per element).
MenuNode Items(const char16_t* name, Captions captions) {
  // The radio flag stays false, so Place turns the round bullet off for these elements.
  return {.kind = K::Group, .name = name, .elements = captions};
}
// Takes the node by value and returns the changed copy, so it can wrap any factory call. Only the
// outer node is marked, but Place remembers a hidden submenu on its way down: the YlSpeedSet group
// under the hidden YlPlayRate gets no bullets although its own flag is false.
MenuNode Hidden(MenuNode n) {
  n.hidden = true;
  return n;
}
// This is a starting state only. Place disables a marked item and never enables one, so that is
// left to the code that owns the item.
MenuNode Disabled(MenuNode n) {
  n.disabled = true;
  return n;
}

// The index is not the count: element 3 is three times, but element 4 is five and element 7 is
// twenty.
constexpr Captions kCounts = {u"不朗读", u"1次", u"2次", u"3次", u"5次", u"8次", u"10次", u"20次"};
// Elements 0 to 8 are no pause or a fixed number of seconds; 9 to 13 are multiples of the
// sentence's length, so element 10 is a pause as long as the sentence.
constexpr Captions kIntervals = {u"无间隔", u"1秒",    u"2秒",    u"3秒",    u"5秒",    u"10秒",  u"20秒",
                                 u"30秒",   u"60秒",   u"0.5句长", u"1.0句长", u"1.5句长", u"2.0句长", u"3.0句长"};
constexpr Captions kSpeeds = {u"常速", u"慢速"};
// Element k stands for 60 + 10k points, so element 2 is 80.
constexpr Captions kPassMarks = {u"60分", u"70分", u"80分", u"90分", u"100分"};
// Both orders end with the word itself, the full answer; one starts from the meaning, the other
// from the sound.
constexpr Captions kCueOrders = {u"词义-字母-读音-音标-单词", u"读音-字母-音标-词义-单词"};
// The order matters: the progress box takes a checked BackTestSet element 1 to mean test mode.
constexpr Captions kPracticeTest = {u"练习模式", u"测试模式"};
// As the learner sees them: element 1 is reverse dictation, element 2 free
// spelling, though the second line opens reverse dictation.
constexpr Captions kStyles = {u"单词顺序听写", u"听出哪词写哪词", u"句子自由拼写"};

// A screen's repeat count, pause and speed submenus.
MenuNode Counts(const char16_t* sub, const char16_t* group, const char16_t* caption = u"朗读次数") {
  // The submenu and the option group inside it are separate controls and need different names.
  // RecordSet passes its own caption because it has a repeat count for words beside the one for
  // sentences.
  return Sub(sub, caption, {Radio(group, kCounts)});
}
MenuNode Pauses(const char16_t* sub, const char16_t* group, const char16_t* caption = u"间隔时间") {
  return Sub(sub, caption, {Radio(group, kIntervals)});
}
// AllModeSet spells its speed submenu out instead, since it holds further items after the group.
MenuNode Speed(const char16_t* sub, const char16_t* group) { return Sub(sub, u"播放速度", {Radio(group, kSpeeds)}); }
// The node is the same as a submenu's. It becomes a popup by standing at the outermost level,
// where Place has no parent for it.
MenuNode Top(const char16_t* name, const char16_t* caption, std::vector<MenuNode> items) {
  return Sub(name, caption, std::move(items));
}

// Names must be unique across the whole tree, not just within a popup: Place looks each one up in
// the form, so a repeated name would find the earlier control and overwrite its caption. Two lists
// in RecordSet are written out because they differ from the shared ones: the word count has no
// "不朗读", so its element 0 is once where element 0 of kCounts is no reading, and the word pause
// stops at 60 seconds, without the sentence-length choices.
std::vector<MenuNode> Build() {
  return {
      Top(u"WordCueMenu", u"填空提示",
          {Items(u"WordCueMenuSet", {u"词义 (F1)", u"字母 (F2)", u"读词 (F3)", u"音标 (F4)", u"单词 (F5)"}),
           Hidden(Sep()), Hidden(Cmd(u"ShowEnglish", u"英文 (F10)")), Hidden(Cmd(u"ShowChinese", u"中文 (F11)"))}),
      Top(u"RecordSet", u"跟读对比",
          {Radio(u"RecordModeSet", {u"自动模式", u"手动模式"}), Sep(),
           Sub(u"WordReadNum", u"单词朗读次数",
               {Radio(u"WordReadNumSet", {u"1次", u"2次", u"3次", u"5次", u"8次", u"10次", u"20次"})}),
           Sub(u"WordIntTime", u"单词间隔时间",
               {Radio(u"WordIntTimeSet",
                      {u"无间隔", u"1秒", u"2秒", u"3秒", u"5秒", u"10秒", u"20秒", u"30秒", u"60秒"})}),
           Sep(), Counts(u"RecordModeRead", u"RecordModeReadSet", u"句子朗读次数"),
           Pauses(u"RecordReadTime", u"RecordReadTimeSet", u"句子间隔时间"), Sep(),
           Speed(u"RecordPlayRate", u"RecordSpeedSet"), Cmd(u"WordLate", u"词义缓出")}),
      Top(u"StudyMode", u"学习模式", {Radio(u"WriteModeSet", {u"句子填写", u"自由拼写", u"逆向听写"})}),
      Top(u"MiniSet", u"迷你模式设置",
          {Cmd(u"MiniBack", u"上一句"), Cmd(u"MiniNext", u"下一句"), Cmd(u"MiniPlay", u"朗读"), Sep(),
           Cmd(u"MiniPause", u"暂停"),
           Sub(u"MiniPlayMode", u"循环模式", {Radio(u"LessonReturnSet", {u"当前课程内循环", u"当前教材内循环"})}),
           Sep(), Counts(u"MiniModeRead", u"MiniModeReadSet"), Pauses(u"MiniReadTime", u"MiniReadTimeSet"),
           Speed(u"MiniPlayRate", u"MiniSpeedSet"), Sep(), Cmd(u"MiniChinese", u"隐藏中文"), Sep(),
           Cmd(u"MiniBigFont", u"放大字体"), Disabled(Cmd(u"MiniSmallFont", u"缩小字体")), Sep(),
           Cmd(u"MiniExit", u"退出")}),
      Top(u"BackSet", u"逆向听写设置",
          {Radio(u"BackWriteModeSet", kStyles), Sep(), Sub(u"BackTestCase", u"听写模式", {Radio(u"BackTestSet", kPracticeTest)}),
           Sub(u"BackCueOrder", u"提示顺序", {Radio(u"BackOrderNum", kCueOrders)}), Sep(),
           Sub(u"SetBackPass", u"设置过关分数", {Radio(u"SetPass", kPassMarks)}), Cmd(u"LookTip", u"查看评分标准"),
           Cmd(u"LookBackResults", u"查看听写成绩"), Sep(u"ghd"), Counts(u"BackModeRead", u"BackModeReadSet"),
           Pauses(u"BackReadTime", u"BackReadTimeSet"), Speed(u"BackPlayRate", u"BackSpeedSet"), Sep(),
           Cmd(u"BackReadWord", u"拼写后读词"), Cmd(u"BackSetChinese", u"隐藏中文")}),
      Top(u"OrderSet", u"句子排序设置",
          {Counts(u"OrderModeRead", u"OrderModeReadSet"), Pauses(u"OrderReadTime", u"OrderReadTimeSet"),
           Speed(u"OrderPlayRate", u"OrderSpeedSet"), Sep(), Cmd(u"OrderSetChinese", u"隐藏中文")}),
      Top(u"RightMenu", u"右键菜单", {Radio(u"PlaySpeedSet", kSpeeds)}),
      Top(u"Yl", u"英汉互译设置",
          {Radio(u"RSW", {u"看中文点出英文", u"看英文点出中文", u"听读音点出中英文"}), Hidden(Sep()),
           Hidden(Speed(u"YlPlayRate", u"YlSpeedSet"))}),
      Top(u"WriteSet", u"听写测试设置",
          {Radio(u"LookWriteModeSet", kStyles), Sep(),
           Hidden(Sub(u"ModeSelect", u"选择拼写方式", {Cmd(u"WordMode2", u"单词拼写"), Cmd(u"WordMode1", u"句子拼写")})),
           Hidden(Sep()), Sub(u"ToTestMode", u"听写模式", {Radio(u"PenStudySet", kPracticeTest)}), Sep(u"rvt"),
           Sub(u"SetCueOrder", u"提示顺序", {Radio(u"CueOrderNum", kCueOrders)}), Cmd(u"OpenAutoCue", u"开启自动提示"),
           Sub(u"CueOption", u"自动提示选项",
               {Cmd(u"CueChinese", u"提示词义"), Cmd(u"CueFrist", u"提示字母"), Cmd(u"CueRead", u"提示读音"),
                Cmd(u"CuePron", u"提示音标"), Cmd(u"CueWord", u"提示单词")}),
           Sep(u"ms7"), Sub(u"WriteSet0", u"设置过关分数", {Radio(u"WriteFraSet", kPassMarks)}),
           Cmd(u"WriteSet6", u"查看评分标准"), Cmd(u"LookResults", u"查看听写成绩"), Sep(),
           Counts(u"WriteModeRead", u"WriteModeReadSet"), Pauses(u"WriteReadTime", u"WriteReadTimeSet"),
           Speed(u"WritePlayRate", u"WriteSpeedSet"), Sep(), Cmd(u"WriteReadWord", u"拼写后读词"),
           Cmd(u"SenSetChinese", u"显示中文")}),
      Top(u"ClickSet", u"句子回想设置",
          {Counts(u"ClickModeRead", u"ClickModeReadSet"), Pauses(u"ClickReadTime", u"ClickReadTimeSet"),
           Speed(u"ClickPlayRate", u"ClickSpeedSet"), Sep(), Cmd(u"ClickSetChinese", u"显示中文")}),
      Top(u"SenModeSet", u"句子浏览设置",
          {Counts(u"SenModeRead", u"SenModeReadSet"), Pauses(u"SenReadTime", u"SenReadTimeSet"),
           Speed(u"SenPlayRate", u"SenSpeedSet"), Sep(), Cmd(u"SenModeChinese", u"显示中文"),
           Cmd(u"CopySen", u"复制文本到剪切板"), Sep(),
           Sub(u"SetPlayMode", u"播放模式", {Radio(u"SenReadSet", {u"手动进入下一句", u"自动进入下一句"})}),
           Sub(u"SenRecordMain", u"录音引擎", {Radio(u"SenRecSet", {u"录音引擎1", u"录音引擎2"})}), Sep(),
           Cmd(u"SenBigFont", u"放大字体"), Disabled(Cmd(u"SenSmallFont", u"缩小字体")), Sep(),
           Cmd(u"AutoNextLesson", u"自动跳转下一课")}),
      Top(u"AllModeSet", u"全文模式设置",
          {Cmd(u"SetKeySen", u"设当前句为重点句"), Cmd(u"SetSenColor", u"设置重点句颜色"),
           Cmd(u"PointSen", u"只显示重点句"), Sep(), Cmd(u"ToNote", u"将当前句导入笔记本"),
           Sub(u"SelectNote", u"选择笔记本",
               {Radio(u"CurrentNoteIndex", {u"第1笔记本", u"第2笔记本", u"第3笔记本", u"第4笔记本", u"第5笔记本",
                                            u"第6笔记本", u"第7笔记本", u"第8笔记本", u"第9笔记本", u"第10笔记本"})}),
           Sep(), Cmd(u"SetAllAnno", u"查看/添加当前句注释"), Sep(), Cmd(u"SetKeyWord", u"添加重点词"),
           Cmd(u"KeyWordColor", u"设置重点词颜色"), Sep(), Cmd(u"ShowIndex", u"显示句子序号"),
           Cmd(u"CopyText", u"复制文本到剪切板"), Sep(), Cmd(u"BigFont", u"放大字体"),
           Disabled(Cmd(u"SmallFont", u"缩小字体")), Sep(), Counts(u"AllModeRead", u"AllModeReadSet"),
           Pauses(u"AllReadTime", u"AllReadTimeSet"),
           Sub(u"PlayRate", u"播放速度",
               {Radio(u"AllSpeedSet", kSpeeds), Hidden(Sep()), Hidden(Cmd(u"RateSet", u"快捷键"))}),
           Sep(), Cmd(u"AllReadLesson", u"全文朗读"), Disabled(Cmd(u"PauseReadLesson", u"暂停朗读")), Sep(),
           Sub(u"WordStudyMode", u"单词学习模式",
               {Radio(u"WordPoint", {u"浏览模式", u"看单词点出释义", u"看释义点出单词", u"听发音点出单词和释义"})}),
           Cmd(u"CloseWordList", u"隐藏单词列表"), Sep(), Cmd(u"SelectPlayer", u"选择发音引擎"),
           Cmd(u"SetReadSound", u"语音调节")}),
      Top(u"PenModeSet", u"自由拼写设置",
          {Radio(u"PenWriteModeSet", kStyles), Sep(),
           Hidden(Sub(u"ModeSelect2", u"选择拼写方式", {Cmd(u"PenMode2", u"单词拼写"), Cmd(u"PenMode1", u"句子拼写")})),
           Hidden(Sep()), Counts(u"PenModeRead", u"PenModeReadSet"), Pauses(u"PenReadTime", u"PenReadTimeSet"),
           Speed(u"PenPlayRate", u"PenSpeedSet"), Sep(), Cmd(u"SetEnglishText", u"隐藏英文"),
           Cmd(u"SetChineseText", u"隐藏中文")}),
      Top(u"CurrentWordModeSet", u"单词填空设置",
          {Cmd(u"SetTheWord", u"使用说明"), Sep(),
           Sub(u"ModeCue", u"提示选项",
               {Cmd(u"CurrentWordChinese", u"提示词义"), Cmd(u"CurrentWordFrist", u"提示字母"),
                Cmd(u"CurrentWordRead", u"提示读音"), Cmd(u"CurrentWordPron", u"提示音标"),
                Cmd(u"CurrentWordEnglish", u"提示单词")}),
           Speed(u"CurrentWordPlayRate", u"CurrentWordSpeedSet"), Cmd(u"GetChinese", u"隐藏中文")}),
      Top(u"ShowWrite", u"听写提示", {Cmd(u"ShowWriteEnglish", u"英文句子"), Cmd(u"ShowWriteChinese", u"中文句子")}),
      Top(u"WordMenu", u"单词菜单",
          {Cmd(u"ReadThisWord", u"复读单词"), Cmd(u"AddKeyWord", u"设重点词"), Cmd(u"WriteThisWord", u"用该单词做填空"),
           Cmd(u"CutThisWord", u"拆分词组"), Cmd(u"WebWord", u"网络查词"), Sep(),
           Cmd(u"WordSetSen", u"将当前句设为重点句"), Cmd(u"WordSetNote", u"将当前句导入笔记本"),
           Cmd(u"WordSetAll", u"查看/添加当前句注释")}),
      Top(u"VideoModeSet", u"视频播放设置",
          {Cmd(u"VideoSetEnglish", u"显示英文字幕"), Cmd(u"VideoSetChinese", u"显示中文字幕"), Sep(),
           Cmd(u"VideoBig", u"放大视频"), Cmd(u"VideoSmall", u"缩小视频"), Sep(), Cmd(u"VideoSetBig", u"放大字体"),
           Disabled(Cmd(u"VideoSetSmall", u"缩小字体")), Sep(), Speed(u"VideoPlayRate", u"VideoSpeedSet")}),
      Top(u"WordListSet", u"单词列表",
          {Cmd(u"ListAddWord", u"从课文导入单词"), Cmd(u"ListDelWord", u"删除当前单词"), Sep(),
           Cmd(u"ToRecordMode", u"切换至词句联动"), Cmd(u"ListToWrite", u"切换至填空练习"),
           Cmd(u"LookWordFind", u"词组单词解释"), Cmd(u"CutListWord", u"拆分词组"), Cmd(u"WebListWord", u"网络查词"),
           Sep(), Cmd(u"WordListSen", u"将单词所在句设为重点句"), Cmd(u"WordListNote", u"将单词所在句导入笔记本")}),
  };
}

}  // namespace

const std::vector<MenuNode>& MenuTree() {
  // The first call builds the tree and later calls return the same object, so references to it and
  // its nodes stay valid until the program ends.
  static const std::vector<MenuNode> tree = Build();
  return tree;
}

}  // namespace modes
