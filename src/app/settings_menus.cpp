/*
 * Finds the settings menus on the form by name, makes those that are absent, and binds them to the
 * members of SettingsMenus. The helpers work from a popup, through a submenu where there is one,
 * down to the items, so several initializers can hang entries on one popup. The constructor then
 * sets the starting check marks, some of which settings_file.cpp saves directly. CountMenu picks a
 * screen's read-count group.
 */
#include "app/settings_menus.h"

#include <initializer_list>

#include "playback/find.h"

namespace app {
namespace {

using platform::Str;
using platform::ui::Form;
namespace find = playback::find;

// The settings popup of a screen, made with its caption when missing.
Menu& Popup(Form& f, const Str& name, const Str& caption) { return find::Menu(f, name, caption); }

// An item already on the form keeps its own caption, and the text given here fills in only an
// empty one. Unlike Group, this sets neither visibility nor look.
Menu& Item(Form& f, const Str& name, const Str& caption, Menu& parent) {
  Menu& m = find::Menu(f, name, caption, &parent);
  if (m.Caption().empty()) m.setCaption(caption);
  return m;
}

// An option group: a menu array with one item a caption, radio-marked.
ControlArray<Menu>& Group(Form& f, const Str& name, Menu& parent, std::initializer_list<const char16_t*> captions) {
  // The cast gives null when no array has this name and also when the array is of another kind;
  // either way a menu array is made. The parent is used only then, so a found array is not moved.
  auto* found = dynamic_cast<ControlArray<Menu>*>(f.findArray(name));
  ControlArray<Menu>& items = found ? *found : f.addMenuArray(name, &parent);
  int k = 0;
  for (const char16_t* c : captions) {
    // k advances even for an element skipped below, so captions and elements stay paired: in
    // Counts the fifth caption, 5次, belongs to element 4.
    Menu& m = find::Element(items, k++);
    // A captioned element of a found array keeps its visibility and look too, while one without a
    // caption is completed like a new one.
    if (found && !m.Caption().empty()) continue;  // made already, as it is
    m.setCaption(c);
    m.setVisible(true);
    m.setRadioLook(true);
  }
  return items;
}

// An element's index is not its number of readings: 0 is none, 1 to 3 match, then 4 is five times
// and 7 is twenty. WordReadNumSet lacks the first entry, so there index 0 is once and index 3 is
// five times.
ControlArray<Menu>& Counts(Form& f, const Str& name, Menu& popup, const Str& sub, const Str& subCaption) {
  return Group(f, name, find::Menu(f, sub, subCaption, &popup),
               {u"不朗读", u"1次", u"2次", u"3次", u"5次", u"8次", u"10次", u"20次"});
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here, and some
// need earlier ones. CueOption is the parent of CueChinese to CueWord, and WordStudyMode that of
// WordPoint, so each must be bound first. WordMode2 looks up ModeSelect without a parent, relying
// on WordMode1 to have placed it under WriteSet; later lookups of ModeCue, WriteSet0 and
// SetBackPass rely likewise on CurrentWordChinese, WriteFraSet and SetPass.
SettingsMenus::SettingsMenus(Form& f)
    : SenModeReadSet(Counts(f, u"SenModeReadSet", Popup(f, u"SenModeSet", u"句子浏览设置"), u"SenModeRead", u"朗读次数")),
      WriteModeReadSet(Counts(f, u"WriteModeReadSet", Popup(f, u"WriteSet", u"听写测试设置"), u"WriteModeRead", u"朗读次数")),
      AllModeReadSet(Counts(f, u"AllModeReadSet", Popup(f, u"AllModeSet", u"全文模式设置"), u"AllModeRead", u"朗读次数")),
      ClickModeReadSet(Counts(f, u"ClickModeReadSet", Popup(f, u"ClickSet", u"句子回想设置"), u"ClickModeRead", u"朗读次数")),
      PenModeReadSet(Counts(f, u"PenModeReadSet", Popup(f, u"PenModeSet", u"自由拼写设置"), u"PenModeRead", u"朗读次数")),
      OrderModeReadSet(Counts(f, u"OrderModeReadSet", Popup(f, u"OrderSet", u"句子排序设置"), u"OrderModeRead", u"朗读次数")),
      BackModeReadSet(Counts(f, u"BackModeReadSet", Popup(f, u"BackSet", u"逆向听写设置"), u"BackModeRead", u"朗读次数")),
      MiniModeReadSet(Counts(f, u"MiniModeReadSet", Popup(f, u"MiniSet", u"迷你模式设置"), u"MiniModeRead", u"朗读次数")),
      RecordModeReadSet(Counts(f, u"RecordModeReadSet", Popup(f, u"RecordSet", u"跟读对比"), u"RecordModeRead", u"句子朗读次数")),
      SenReadSet(Group(f, u"SenReadSet", find::Menu(f, u"SetPlayMode", u"播放模式", &Popup(f, u"SenModeSet", u"")),
                       {u"手动进入下一句", u"自动进入下一句"})),
      AutoNextLesson(Item(f, u"AutoNextLesson", u"自动跳转下一课", Popup(f, u"SenModeSet", u""))),
      WordMode1(Item(f, u"WordMode1", u"句子拼写", find::Menu(f, u"ModeSelect", u"选择拼写方式", &Popup(f, u"WriteSet", u"")))),
      WordMode2(Item(f, u"WordMode2", u"单词拼写", find::Menu(f, u"ModeSelect", u"选择拼写方式"))),
      OpenAutoCue(Item(f, u"OpenAutoCue", u"开启自动提示", Popup(f, u"WriteSet", u""))),
      CueOption(find::Menu(f, u"CueOption", u"自动提示选项", &Popup(f, u"WriteSet", u""))),
      CueChinese(Item(f, u"CueChinese", u"提示词义", CueOption)),
      CueFrist(Item(f, u"CueFrist", u"提示字母", CueOption)),
      CueRead(Item(f, u"CueRead", u"提示读音", CueOption)),
      CuePron(Item(f, u"CuePron", u"提示音标", CueOption)),
      CueWord(Item(f, u"CueWord", u"提示单词", CueOption)),
      WriteReadWord(Item(f, u"WriteReadWord", u"拼写后读词", Popup(f, u"WriteSet", u""))),
      WriteFraSet(Group(f, u"WriteFraSet", find::Menu(f, u"WriteSet0", u"设置过关分数", &Popup(f, u"WriteSet", u"")),
                        {u"60分", u"70分", u"80分", u"90分", u"100分"})),
      SetPass(Group(f, u"SetPass", find::Menu(f, u"SetBackPass", u"设置过关分数", &Popup(f, u"BackSet", u"")),
                    {u"60分", u"70分", u"80分", u"90分", u"100分"})),
      BackReadWord(Item(f, u"BackReadWord", u"拼写后读词", Popup(f, u"BackSet", u""))),
      CurrentWordChinese(Item(f, u"CurrentWordChinese", u"提示词义",
                              find::Menu(f, u"ModeCue", u"提示选项", &Popup(f, u"CurrentWordModeSet", u"单词填空设置")))),
      CurrentWordFrist(Item(f, u"CurrentWordFrist", u"提示字母", find::Menu(f, u"ModeCue", u"提示选项"))),
      CurrentWordRead(Item(f, u"CurrentWordRead", u"提示读音", find::Menu(f, u"ModeCue", u"提示选项"))),
      CurrentWordPron(Item(f, u"CurrentWordPron", u"提示音标", find::Menu(f, u"ModeCue", u"提示选项"))),
      CurrentWordEnglish(Item(f, u"CurrentWordEnglish", u"提示单词", find::Menu(f, u"ModeCue", u"提示选项"))),
      WordLate(Item(f, u"WordLate", u"词义缓出", Popup(f, u"RecordSet", u""))),
      LessonReturnSet(Group(f, u"LessonReturnSet", find::Menu(f, u"MiniPlayMode", u"循环模式", &Popup(f, u"MiniSet", u"")),
                            {u"当前课程内循环", u"当前教材内循环"})),
      MiniChinese(Item(f, u"MiniChinese", u"隐藏中文", Popup(f, u"MiniSet", u""))),
      CurrentNoteIndex(Group(f, u"CurrentNoteIndex", find::Menu(f, u"SelectNote", u"选择笔记本", &Popup(f, u"AllModeSet", u"")),
                             {u"第1笔记本", u"第2笔记本", u"第3笔记本", u"第4笔记本", u"第5笔记本", u"第6笔记本",
                              u"第7笔记本", u"第8笔记本", u"第9笔记本", u"第10笔记本"})),
      CloseWordList(Item(f, u"CloseWordList", u"隐藏单词列表", Popup(f, u"AllModeSet", u""))),
      WordStudyMode(find::Menu(f, u"WordStudyMode", u"单词学习模式", &Popup(f, u"AllModeSet", u""))),
      WordPoint(Group(f, u"WordPoint", WordStudyMode,
                      {u"浏览模式", u"看单词点出释义", u"看释义点出单词", u"听发音点出单词和释义"})),
      RSW(Group(f, u"RSW", Popup(f, u"Yl", u"英汉互译设置"),
                {u"看中文点出英文", u"看英文点出中文", u"听读音点出中英文"})),
      VideoSetEnglish(Item(f, u"VideoSetEnglish", u"显示英文字幕", Popup(f, u"VideoModeSet", u"视频播放设置"))),
      VideoSetChinese(Item(f, u"VideoSetChinese", u"显示中文字幕", Popup(f, u"VideoModeSet", u"视频播放设置"))),
      PenStudySet(Group(f, u"PenStudySet", find::Menu(f, u"ToTestMode", u"听写模式", &Popup(f, u"WriteSet", u"")),
                        {u"练习模式", u"测试模式"})),
      BackTestSet(Group(f, u"BackTestSet", find::Menu(f, u"BackTestCase", u"听写模式", &Popup(f, u"BackSet", u"")),
                        {u"练习模式", u"测试模式"})),
      rvt(Item(f, u"rvt", u"-", Popup(f, u"WriteSet", u""))),
      ms7(Item(f, u"ms7", u"-", Popup(f, u"WriteSet", u""))),
      WriteSet0(find::Menu(f, u"WriteSet0", u"设置过关分数")),
      WriteSet6(Item(f, u"WriteSet6", u"查看评分标准", Popup(f, u"WriteSet", u""))),
      LookResults(Item(f, u"LookResults", u"查看听写成绩", Popup(f, u"WriteSet", u""))),
      SetBackPass(find::Menu(f, u"SetBackPass", u"设置过关分数")),
      LookTip(Item(f, u"LookTip", u"查看评分标准", Popup(f, u"BackSet", u""))),
      LookBackResults(Item(f, u"LookBackResults", u"查看听写成绩", Popup(f, u"BackSet", u""))),
      ghd(Item(f, u"ghd", u"-", Popup(f, u"BackSet", u""))),
      RecordModeSet(Group(f, u"RecordModeSet", Popup(f, u"RecordSet", u""), {u"自动模式", u"手动模式"})),
      WordReadNumSet(Group(f, u"WordReadNumSet", find::Menu(f, u"WordReadNum", u"单词朗读次数", &Popup(f, u"RecordSet", u"")),
                           {u"1次", u"2次", u"3次", u"5次", u"8次", u"10次", u"20次"})),
      WordIntTimeSet(Group(f, u"WordIntTimeSet", find::Menu(f, u"WordIntTime", u"单词间隔时间", &Popup(f, u"RecordSet", u"")),
                           {u"无间隔", u"1秒", u"2秒", u"3秒", u"5秒", u"10秒", u"20秒", u"30秒", u"60秒"})) {
  // The marks the menus carry in their design, before any setting is read:
  // a setting whose field cannot be read leaves these.
  for (int k = 0; k <= 4; ++k) WriteFraSet[k].setChecked(true);
  // All three start marked despite the radio look Group gives new elements. The bound follows the
  // captions passed for RSW: a fourth would start unmarked unless it is raised.
  for (int k = 0; k <= 2; ++k) RSW[k].setChecked(true);
  // This mark is itself field 73 of the settings file: FieldText writes the item's Checked()
  // state, so a mark left alone is saved as set. WriteReadWord and BackReadWord are fields 65 and
  // 66 in the same way.
  AutoNextLesson.setChecked(true);
  WordPoint[0].setChecked(true);
  WriteReadWord.setChecked(true);
  BackReadWord.setChecked(true);
  // The spelling-way submenu is there for the dictation styles; the learner
  // does not see it.
  find::Menu(f, u"ModeSelect", u"选择拼写方式").setVisible(false);
}

// The groups are held by reference, so this const method still hands out arrays the caller can
// change.
ControlArray<Menu>* SettingsMenus::CountMenu(int screen) const {
  switch (screen) {
    case 1: return &AllModeReadSet;
    case 2: return &SenModeReadSet;
    case 4: return &WriteModeReadSet;
    // This is the sentence count; the word count of the same popup, WordReadNumSet, is not reached
    // from here.
    case 6: return &RecordModeReadSet;
    case 7: return &PenModeReadSet;
    case 8: return &ClickModeReadSet;
    case 10: return &OrderModeReadSet;
    case 11: return &BackModeReadSet;
    case 12: return &MiniModeReadSet;
    // Numbers without a case, such as 3, 5 and 9, give null, so a caller must test the result
    // before using it.
    default: return nullptr;
  }
}

}  // namespace app
