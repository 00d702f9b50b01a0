// The help page "\word.htm" beside the program, which the word card's
// "点击" link opens: what the word card and the key-word list offer.
#include "platform/system/files.h"
#include "sample_library.h"

namespace sample {

const char* HelpPageHtml() {
  return R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<title>单词卡片使用说明</title>
</head>
<body>
<h1>单词卡片使用说明</h1>
<p>在课文中点击一个单词，单词卡片显示该词的读音、音标和词义。</p>
<h2>查到的词与点击的词不同</h2>
<p>词典里没有所点的词形时（例如复数、过去式、比较级），卡片显示它的原形，并在卡片下方给出“点击”链接，打开本页。</p>
<h2>卡片上的操作</h2>
<ul>
<li>点击喇叭：再读一遍单词。</li>
<li>点击箭头：打开单词菜单，可设为重点词、用该词做填空、拆分词组、网络查词，或把当前句设为重点句、导入笔记本。</li>
<li>点击词义：修改词义，修改后写回词典。</li>
</ul>
<h2>重点词列表</h2>
<p>全文下方列出本课的重点词。右键点击一行打开单词列表菜单；点击“重置”回到浏览模式。</p>
</body>
</html>
)";
}

void WriteHelpPage() {
  platform::sys::native::WriteFileAtomic(PrepareFile(u"\\word.htm"), HelpPageHtml());
}

}  // namespace sample
