/*
 * Turns a marked-up English sentence and its Chinese into one record of a lesson file.
 * MarkSentence cuts the markup into tokens closed by "^" and collects the spoken text beside them;
 * SpaceAfterClosingMark can then add the parting space to both; SentenceRecord joins the tokens
 * with the Chinese and the times. MarkSentence has to come first, as the others work on what it
 * fills in. Text that holds a separator of the format throws, because it would shift the fields of
 * the record.
 */
#include "sample_record.h"

#include <cctype>
#include <stdexcept>

#include "platform/runtime/numbers.h"
#include "sample_texts.h"

namespace sample {
namespace {

using platform::FromUtf8;
using platform::Str;
using platform::StrView;

// The cast is needed: std::isalpha is undefined for a negative char, which a byte of UTF-8 text
// can be.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The dictionary form: the one the sample sentence gives, else the table of inflected
// forms, else the word in lower case ("I" stays as it is).
std::string HeadWord(const std::string& surface, const std::string& given) {
  if (!given.empty()) return given;
  const auto& heads = SampleHeadWords();
  if (const auto it = heads.find(Lower(surface)); it != heads.end()) return it->second;
  if (surface == "I") return surface;
  return Lower(surface);
}

void CheckCarriable(const std::string& text) {
  for (char c : text) {
    if (c == '#' || c == '*' || c == '^' || c == '~' || c == '$' || c == '@')
      throw std::invalid_argument("a sample text holds a separator of the lesson format: " + text);
  }
}

}  // namespace

MarkedSentence MarkSentence(const std::string& markup) {
  MarkedSentence out;
  size_t i = 0;
  if (!markup.empty() && markup[0] == '@') {
    out.key = true;
    i = 1;
  }
  out.tokens = u"^";
  while (i < markup.size()) {
    const bool key = markup[i] == '+';
    if (key) ++i;
    if (i < markup.size() && IsLetter(markup[i])) {
      // A word: letters, with apostrophes and hyphens inside ("o'clock").
      size_t end = i + 1;
      // An apostrophe or hyphen belongs to the word only with a letter after it, so a closing
      // quote becomes a token of its own.
      while (end < markup.size() &&
             (IsLetter(markup[end]) ||
              ((markup[end] == '\'' || markup[end] == '-') && end + 1 < markup.size() && IsLetter(markup[end + 1]))))
        ++end;
      const std::string surface = markup.substr(i, end - i);
      std::string given;
      if (end < markup.size() && markup[end] == '|') {
        size_t headEnd = end + 1;
        while (headEnd < markup.size() && (IsLetter(markup[headEnd]) || markup[headEnd] == '\'')) ++headEnd;
        given = markup.substr(end + 1, headEnd - end - 1);
        end = headEnd;
      }
      CheckCarriable(surface + given);
      // Seven fields parted by six "$", the third holding ◆ for a key word: "+quiet" gives
      // quiet$quiet$◆$$$$ and "quiet" gives quiet$quiet$$$$$.
      out.tokens += FromUtf8(surface) + u"$" + FromUtf8(HeadWord(surface, given)) + (key ? u"$◆$$$$" : u"$$$$$") + u"^";
      out.spoken += surface;
      i = end;
      continue;
    }
    if (key) throw std::invalid_argument("a key mark without its word: " + markup);
    // Any other character is a plain token of its own; a run of digits is one token.
    size_t end = i + 1;
    if (std::isdigit(static_cast<unsigned char>(markup[i])))
      while (end < markup.size() && std::isdigit(static_cast<unsigned char>(markup[end]))) ++end;
    const std::string plain = markup.substr(i, end - i);
    CheckCarriable(plain);
    out.tokens += FromUtf8(plain) + u"^";
    out.spoken += plain;
    i = end;
  }
  if (out.tokens == u"^") throw std::invalid_argument("an empty sample sentence");
  return out;
}

// Needs tokens as MarkSentence leaves them, since the search for the last token steps over the
// closing "^". "^Hi$hi$$$$$^.^" becomes "^Hi$hi$$$$$^. ^".
void SpaceAfterClosingMark(MarkedSentence& sentence) {
  Str& tokens = sentence.tokens;
  // "^" ... "^" last "^": the last token lies between the last two carets.
  const size_t open = tokens.rfind(u'^', tokens.size() - 2);
  const StrView last = StrView(tokens).substr(open + 1, tokens.size() - open - 2);
  if (last.find(u'|') != StrView::npos) return;
  if (last.find(u'$') != StrView::npos)
    tokens += u" ^";
  else
    tokens.insert(tokens.size() - 1, u" ");
  sentence.spoken += ' ';
}

Str TimeText(double seconds) { return platform::rt::CStr(platform::rt::Round(seconds, 2)); }

Str SentenceRecord(const MarkedSentence& sentence, const std::string& chinese, double start, double end) {
  CheckCarriable(chinese);
  // "###" closes the end time and the two empty fields. The tokens are not checked again, as
  // MarkSentence has done it.
  Str record = sentence.tokens + u"#" + FromUtf8(chinese) + u"#" + TimeText(start) + u"#" + TimeText(end) + u"###";
  if (sentence.key) record += u"@#";
  return record;
}

}  // namespace sample
