/*
 * Builds the two word pop-up menus on the menu form and hands out their items by name.
 * WordMenuItem creates the menus on first use, so callers need no set-up call, and later calls
 * find the ones already there.
 */
#include "words/word_menus.h"

#include "platform/error.h"

namespace words {
namespace {

using platform::Str;
using platform::ui::Menu;

// A null name marks a separator.
struct Item {
  const char16_t* name;
  const char16_t* caption;
};

void Popup(platform::ui::Form& form2, const Str& name, const Str& caption, std::initializer_list<Item> items) {
  Menu& popup = form2.addMenu(name);
  popup.setCaption(caption);
  // Numbers the separators within one menu to keep their names distinct: the second in WordListSet
  // becomes "WordListSetSeparator2". The number is a single character, so it suits up to nine.
  int separators = 0;
  for (const Item& i : items) {
    // Separators have no name of their own in the menu window.
    const Str itemName = i.name != nullptr ? Str(i.name) : name + u"Separator" + Str(1, u'1' + separators++);
    form2.addMenu(itemName, &popup).setCaption(i.caption);
  }
}

}  // namespace

void MakeWordMenus(platform::ui::Form& form2) {
  // WordMenu stands for both menus, as they are made together.
  if (form2.findAs<Menu>(u"WordMenu") != nullptr) return;
  Popup(form2, u"WordMenu", u"单词菜单",
        {{u"ReadThisWord", u"复读单词"},
         {u"AddKeyWord", u"设重点词"},
         {u"WriteThisWord", u"用该单词做填空"},
         {u"CutThisWord", u"拆分词组"},
         {u"WebWord", u"网络查词"},
         {nullptr, u"-"},
         {u"WordSetSen", u"将当前句设为重点句"},
         {u"WordSetNote", u"将当前句导入笔记本"},
         {u"WordSetAll", u"查看/添加当前句注释"}});
  Popup(form2, u"WordListSet", u"单词列表",
        {{u"ListAddWord", u"从课文导入单词"},
         {u"ListDelWord", u"删除当前单词"},
         {nullptr, u"-"},
         {u"ToRecordMode", u"切换至词句联动"},
         {u"ListToWrite", u"切换至填空练习"},
         {u"LookWordFind", u"词组单词解释"},
         {u"CutListWord", u"拆分词组"},
         {u"WebListWord", u"网络查词"},
         {nullptr, u"-"},
         {u"WordListSen", u"将单词所在句设为重点句"},
         {u"WordListNote", u"将单词所在句导入笔记本"}});
}

// An unknown name raises InvalidCall, so the reference returned is to an existing menu.
Menu& WordMenuItem(platform::ui::Form& form2, const Str& name) {
  MakeWordMenus(form2);
  Menu* m = form2.findAs<Menu>(name);
  if (m == nullptr) platform::Raise(platform::ErrorCode::InvalidCall);
  return *m;
}

}  // namespace words
