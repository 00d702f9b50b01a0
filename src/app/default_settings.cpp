#include "app/default_settings.h"

#include "platform/runtime/numbers.h"

namespace app {

platform::Str DefaultSettingsText(std::int64_t startNode) {
  // The first lesson of the first course, on sentence study; every screen
  // reads a sentence a few times with a short pause; Chinese shown where a
  // beginner needs it; the English of free spelling hidden; the default
  // engine; gentle hints switched on; the lowest pass mark.
  static const char16_t* const kValues[] = {
      u"",         // 1 course-tree node: given by the caller
      u"1",        // 2 sentence
      u"2",        // 3 screen: sentence study
      u"0",        // 4 masking view's content top
      u"255",      // 5 masking view's thumb top (the top of its track)
      u"0",        // 6 normal window layout
      u"1",        // 7 whole text with Chinese lines
      u"1",        // 8 masking drill: Chinese covered
      u"60",       // 9 pass mark
      u"3",        // 10 sentence study: readings
      u"1000",     // 11 sentence study: pause 1 s
      u"3",        // 12 word-order dictation: readings
      u"2000",     // 13 its pause
      u"1",        // 14 whole text: readings
      u"10",       // 15 its pause: none
      u"3",        // 16 sentence recall: readings
      u"2000",     // 17 its pause
      u"3",        // 18 free spelling: readings
      u"2000",     // 19 its pause
      u"1",        // 20 sentence study shows Chinese
      u"1",        // 21 sentence recall shows Chinese
      u"1",        // 22 word-order dictation shows Chinese
      u"0",        // 23 free spelling hides the English
      u"1",        // 24 spelling screens show Chinese
      u"0",        // 25 sentence study advances by hand
      u"1",        // 26 English subtitles on
      u"1",        // 27 Chinese subtitles on
      u"255",      // 28 key words in red
      u"True",     // 29 cloze hint: meaning
      u"False",    // 30 cloze hint: phonetics
      u"False",    // 31 cloze hint: whole word
      u"True",     // 32 cloze hint: pronunciation
      u"1",        // 33 dictation style
      u"2",        // 34 default engine
      u"1",        // 35 sentence numbers shown
      u"3",        // 36 word ordering: readings
      u"2000",     // 37 its pause
      u"3",        // 38 reverse dictation: readings
      u"2000",     // 39 its pause
      u"12648447", // 40 key sentences in light yellow
      u"0",        // 41 every sentence shown, not only key sentences
      u"0",        // 42 dictation in practice mode
      u"1",        // 43 mini window: readings
      u"1000",     // 44 its pause
      u"0",        // 45 mini window shows Chinese
      u"0",        // 46 reserved
      u"0",        // 47 starts so far
      u"0",        // 48 reserved
      u"0",        // 49 mini window loops within the lesson
      u"1",        // 50 recording engine
      u"True",     // 51 automatic hint: meaning
      u"True",     // 52 automatic hint: first letters
      u"False",    // 53 automatic hint: pronunciation
      u"False",    // 54 automatic hint: phonetics
      u"False",    // 55 automatic hint: whole word
      u"0",        // 56 automatic hints off
      u"True",     // 57 cloze hint: first letters
      u"1",        // 58 first notebook
      u"1",        // 59 cloze shows Chinese
      u"1",        // 60 word ordering shows Chinese
      u"1",        // 61 reverse dictation shows Chinese
      u"1",        // 62 hint order
      u"0",        // 63 word list: browse
      u"0",        // 64 word list shown
      u"True",     // 65 word-order dictation reads the word after spelling
      u"True",     // 66 reverse dictation reads the word after spelling
      u"True",     // 67 word-sentence link moves on by itself
      u"2",        // 68 word readings
      u"1000",     // 69 pause between word readings (ms)
      u"2",        // 70 word-sentence link: sentence readings
      u"2000",     // 71 its pause
      u"False",    // 72 word meaning shown at once
      u"False",    // 73 the lesson end returns to sentence 1
  };
  static_assert(sizeof(kValues) / sizeof(kValues[0]) == 73);
  platform::Str text;
  text += platform::rt::CStr(startNode) + u"/";
  for (size_t n = 1; n < 73; ++n) text += platform::Str(kValues[n]) + u"/";
  return text;
}

}  // namespace app
