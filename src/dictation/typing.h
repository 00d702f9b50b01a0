#pragma once
// What word-order and reverse dictation share of their typing: the end
// characters that close a typed word, and the sentence banners by
// FinishTrigger (the text before the last sentence, and at the last one the
// head and tail around the lesson-end action). The screens' banners differ
// only in how a click on the box (6) and on the page (7) are worded.
namespace app {
class MainWindow;
}

namespace dictation {

inline bool IsEndChar(char16_t c) { return c == u' ' || c == u',' || c == u'.' || c == u'?' || c == u'!'; }

struct BannerText {
  const char16_t* next;
  const char16_t* lastHead;
  const char16_t* lastTail;
};

BannerText SentenceBannerText(int trigger, bool reverse);

// Word i of the sentence becomes the learner's word: looked up, read aloud
// and put on the word card (not yet shown).
void LookUpAndRead(app::MainWindow& w, int i);

}  // namespace dictation
