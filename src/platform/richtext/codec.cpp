// The rich-text document codec. Our writer produces exactly one form (see
// TextToDocument); the reader takes that form back to the same text and also
// reduces documents written by other rich-text editors to their plain text,
// because learners bring data files that have been opened and saved elsewhere.
//
// Decisions where the document form leaves room:
//  - Line breaks. Every line break in the text (CR LF, a lone LF or a lone CR)
//    is written as a paragraph mark "\par" followed by CR LF; every "\par" and
//    "\line" reads back as CR LF. So CR LF round-trips exactly, while a lone LF
//    or CR comes back as CR LF, as it would from the rich-text box itself.
//  - The closing mark. The writer ends every document with CR LF "\par }".
//    When a document's last "\par" is followed by no text at all (only
//    formatting, raw line breaks, closing braces or bytes after the document),
//    that mark ends the document and adds nothing. "" reads back as "", and a
//    text ending in CR LF keeps its own "\par" before the closing one.
//  - Characters outside code page 936 are written as "\uN?" (N a signed 16-bit
//    number, one escape per UTF-16 code unit, so a surrogate pair takes two)
//    and read back unchanged; "?" is the substitute that "\uc1" announces.
//  - Bytes that are not code page 936 (a lone lead byte, a bad trail byte, an
//    escape without two hex digits) each read as U+FFFD.
//  - A file that does not begin with "{\rtf" is plain text: UTF-8 after a
//    UTF-8 byte-order mark, UTF-16 after a UTF-16 one, else code page 936.
//    Its line breaks are kept as they are.
//  - The reader decodes escaped and raw bytes as code page 936 whatever the
//    document declares: every document our learners have is Chinese, and
//    other editors declare a Western code page while writing GBK bytes under a
//    Chinese font.
//  - Bytes after the document's closing brace are ignored.
#include "platform/richtext/codec.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/richtext/gbk.h"
#include "platform/system/memory.h"

namespace platform::richtext {
namespace {

constexpr std::string_view kHeader =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n";
constexpr std::string_view kParagraphStart = "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18 ";
constexpr std::string_view kEnd = "\r\n\\par }";
// The UTF-8 byte-order mark.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char16_t kReplacement = GbkDecoder::kReplacement;

// One iconv conversion from text to code page 936, opened on first use.
// glibc knows code page 936 as "GBK" and as "CP936"; if neither loads (a
// system without gconv modules) the descriptor stays closed and every
// non-ASCII character is written as a "\u" escape. (Reading goes by table:
// see gbk.h.)
class Converter {
 public:
  Converter() = default;
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (opened_ && cd_ != kClosed) iconv_close(cd_);
  }

  // The descriptor, reset to its initial state; kClosed if unavailable.
  iconv_t get() {
    if (!opened_) {
      opened_ = true;
      for (const char* gbk : {"GBK", "CP936"}) {
        cd_ = iconv_open(gbk, "UTF-16LE");
        if (cd_ != kClosed) break;
      }
    }
    if (cd_ != kClosed) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return cd_;
  }

  static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

 private:
  bool opened_ = false;
  iconv_t cd_ = kClosed;
};

void AppendUnicodeEscape(char16_t unit, std::string& out) {
  out += "\\u";
  out += std::to_string(static_cast<int16_t>(unit));
  out += '?';
}

void AppendByteEscape(unsigned char byte, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes a run of non-ASCII characters: code-page-936 bytes as escapes, and
// "\uN?" for whatever the code page cannot hold.
void EncodeRun(StrView run, Converter& encoder, std::string& out) {
  std::string utf16;
  utf16.reserve(run.size() * 2);
  for (char16_t u : run) {
    utf16.push_back(static_cast<char>(u & 0xFF));
    utf16.push_back(static_cast<char>(u >> 8));
  }
  iconv_t cd = encoder.get();
  char* in = utf16.data();
  size_t in_left = utf16.size();
  char buffer[4096];
  while (in_left > 0) {
    size_t result = static_cast<size_t>(-1);
    int error = EILSEQ;
    if (cd != Converter::kClosed) {
      char* op = buffer;
      size_t out_left = sizeof buffer;
      result = iconv(cd, &in, &in_left, &op, &out_left);
      error = errno;
      for (const char* p = buffer; p < op; ++p) AppendByteEscape(static_cast<unsigned char>(*p), out);
    }
    if (result != static_cast<size_t>(-1) || error == E2BIG) continue;
    // The character at `in` is not in the code page (or is half a pair).
    const size_t at = static_cast<size_t>(in - utf16.data()) / 2;
    size_t units = 1;
    if (IsHighSurrogate(run[at]) && at + 1 < run.size() && IsLowSurrogate(run[at + 1])) units = 2;
    for (size_t k = 0; k < units; ++k) AppendUnicodeEscape(run[at + k], out);
    in += 2 * units;
    in_left -= 2 * units;
    if (cd != Converter::kClosed) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Groups whose content is never part of the plain text, even when they are
// not marked ignorable with "\*".
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "fonttbl",  "colortbl", "stylesheet", "info",       "pict",      "header",     "headerl",
      "headerr",  "headerf",  "footer",     "footerl",    "footerr",   "footerf",    "footnote",
      "annotation", "object", "objdata",    "listtable",  "listoverridetable", "revtbl", "rsidtbl",
      "filetbl",  "pntext",   "listtext",   "nonshppict", "themedata", "xmlnstbl",   "latentstyles",
      "author",   "operator", "title",      "subject",    "keywords",  "comment",    "doccomm",
      "fldinst",  "datafield", "bkmkstart", "bkmkend",    "xe",        "tc",         "txe",
  };
  for (std::string_view w : kWords) {
    if (w == word) return true;
  }
  return false;
}

// Control words that stand for one character of text.
char16_t CharacterWord(std::string_view word) {
  struct Entry {
    std::string_view word;
    char16_t ch;
  };
  static constexpr Entry kWords[] = {
      {"tab", u'\t'},         {"lquote", 0x2018}, {"rquote", 0x2019},  {"ldblquote", 0x201C},
      {"rdblquote", 0x201D},  {"emdash", 0x2014}, {"endash", 0x2013},  {"bullet", 0x2022},
      {"emspace", 0x2003},    {"enspace", 0x2002},
  };
  for (const Entry& e : kWords) {
    if (e.word == word) return e.ch;
  }
  return 0;
}

// One pass over an RTF document. State that RTF scopes to groups (whether the
// group's text is skipped, the "\uc" count) is saved on '{' and restored on
// '}'; text bytes go through one decoder that keeps a lead byte waiting, so
// that a double-byte character split over two escapes, a raw byte, a source
// line break or a formatting word is still decoded whole. Only a character
// of text that is not a byte (a "\u", a line break) or the end of the
// document ends a run of bytes. A document read in pieces goes through a
// window of a fixed size, so a large file never has all its bytes in memory
// at once besides its text; the window reads on whenever a token might
// reach past its end, so the text is the same as from the whole document.
class Reader {
 public:
  // A whole document.
  explicit Reader(std::string_view src) : src_(src) { out_.reserve(src.size()); }
  // A document read in pieces, through a window that moves along it.
  Reader(const ReadMore& read, size_t size_hint) : read_(&read), eof_(false) {
    out_.reserve(size_hint);
    // A dictionary's text is megabytes, written once from end to end.
    if (size_hint >= kLargeText) sys::PreferHugePages(out_.data(), out_.capacity() * sizeof(char16_t));
    Refill(0);
  }

  std::string_view Window() const { return src_; }
  // Leaves out the first `n` bytes of the window, at the start.
  void Skip(size_t n) { pos_ = std::min(n, src_.size()); }
  // The rest of the document, the window first, when it is not RTF after all.
  std::string Rest() {
    std::string all(src_);
    char more[65536];
    while (!eof_) {
      const size_t got = (*read_)(more, sizeof more);
      if (got == 0) eof_ = true;
      all.append(more, got);
    }
    return all;
  }

  Str Run() {
    for (;;) {
      // Every token but a long control word or "\bin" data fits in the
      // look-ahead, so only those two ever read on in the middle.
      if (!eof_ && src_.size() - pos_ < kLookAhead) Refill(pos_);
      if (pos_ >= src_.size()) break;
      const char c = src_[pos_];
      if (c == '{') {
        ++pos_;
        skip_substitutes_ = 0;
        stack_.push_back(group_);
      } else if (c == '}') {
        ++pos_;
        skip_substitutes_ = 0;
        if (stack_.empty()) break;
        group_ = stack_.back();
        stack_.pop_back();
        if (stack_.empty()) break;  // the document's closing brace
      } else if (c == '\\') {
        ++pos_;
        Control();
      } else if (c == '\r' || c == '\n') {
        ++pos_;  // line breaks in the source are layout, not text
      } else {
        Bytes();
      }
    }
    Flush();
    if (last_par_end_ == out_.size() && last_par_end_ >= 2) out_.resize(last_par_end_ - 2);
    return std::move(out_);
  }

 private:
  static constexpr size_t kWindow = 256 * 1024;
  static constexpr size_t kLookAhead = 4096;
  static constexpr size_t kLargeText = 4u << 20;  // characters
  static_assert(kLookAhead >= 4, "a byte escape (backslash, quote, two digits) must fit");

  // Moves the window on: the bytes from `keep` (a position in the window)
  // go to its front and more are read after them, as many as fit. Gives by
  // how much positions moved back. Nothing to read: nothing moves.
  size_t Refill(size_t keep) {
    if (eof_) return 0;
    const size_t tail = src_.size() - keep;
    if (const size_t want = std::max(kWindow, 2 * tail); buffer_.size() < want) {
      std::string grown(want, '\0');  // a control word longer than half the window
      if (tail > 0) std::memcpy(grown.data(), src_.data() + keep, tail);
      buffer_.swap(grown);
    } else if (tail > 0) {
      std::memmove(buffer_.data(), src_.data() + keep, tail);
    }
    size_t n = tail;
    while (n < buffer_.size()) {
      const size_t got = (*read_)(buffer_.data() + n, buffer_.size() - n);
      if (got == 0) {
        eof_ = true;
        break;
      }
      n += got;
    }
    src_ = std::string_view(buffer_.data(), n);
    pos_ -= keep;
    return keep;
  }

  // True when the window holds `k` bytes from the current one on, reading
  // on if need be; `mark` (a position at or before the current one) stays
  // in the window and moves with it.
  bool Ahead(size_t k, size_t& mark) {
    if (src_.size() - pos_ < k) mark -= Refill(mark);
    return src_.size() - pos_ >= k;
  }

  struct Group {
    bool skip = false;  // the group is a destination whose content is not text
    int uc = 1;         // substitutes that follow a "\u"
  };

  // True when the next character of text is not to be kept: the group is
  // skipped, or it is one of the substitutes after a "\u".
  bool Swallowed() {
    if (group_.skip) return true;
    if (skip_substitutes_ > 0) {
      --skip_substitutes_;
      return true;
    }
    return false;
  }

  void Byte(char b) {
    if (Swallowed()) return;
    decoder_.Byte(static_cast<unsigned char>(b), out_);
  }

  static bool IsPlain(char c) { return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n'; }

  // The plain bytes from here to the next brace, backslash or line break.
  // Most of a document is such runs; when none of it is swallowed, or all
  // of it is, the run goes in one sweep.
  void Bytes() {
    const size_t n = src_.size();
    if (group_.skip) {
      while (pos_ < n && IsPlain(src_[pos_])) ++pos_;
      return;
    }
    while (skip_substitutes_ > 0 && pos_ < n && IsPlain(src_[pos_])) Byte(src_[pos_++]);
    while (pos_ < n && IsPlain(src_[pos_])) decoder_.Byte(static_cast<unsigned char>(src_[pos_++]), out_);
  }

  void Unit(char16_t u) {
    if (Swallowed()) return;
    Flush();
    out_.push_back(u);
  }

  void Flush() { decoder_.Finish(out_); }

  void Break(bool paragraph) {
    if (Swallowed()) return;
    Flush();
    out_ += u"\r\n";
    if (paragraph) last_par_end_ = out_.size();
  }

  void Control() {
    const size_t n = src_.size();
    if (pos_ >= n) return;
    const char c = src_[pos_];
    if (IsAsciiLetter(c)) {
      Word();
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        int value = 0, digits = 0;
        while (digits < 2 && pos_ < n && HexValue(src_[pos_]) >= 0) {
          value = value * 16 + HexValue(src_[pos_]);
          ++digits;
          ++pos_;
        }
        if (digits == 2) Byte(static_cast<char>(value));
        else Unit(kReplacement);
        break;
      }
      case '\\': case '{': case '}': Byte(c); break;
      case '~': Unit(0x00A0); break;
      case '_': Unit(0x2011); break;
      case '\r': case '\n': Break(true); break;  // "\" before a line break is "\par"
      case '*': group_.skip = true; break;       // an ignorable destination
      default:
        // "\-" (optional hyphen) and any other symbol add no text, but they
        // still count as a substitute after "\u".
        if (!group_.skip && skip_substitutes_ > 0) --skip_substitutes_;
        break;
    }
  }

  void Word() {
    size_t start = pos_;
    while (Ahead(1, start) && IsAsciiLetter(src_[pos_])) ++pos_;
    const size_t letters = pos_ - start;
    bool has_param = false;
    bool negative = false;
    long long param = 0;
    if (Ahead(2, start) && src_[pos_] == '-' && IsDigit(src_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (Ahead(1, start) && IsDigit(src_[pos_])) {
      has_param = true;
      if (param < 1'000'000'000) param = param * 10 + (src_[pos_] - '0');
      ++pos_;
    }
    if (negative) param = -param;
    if (Ahead(1, start) && src_[pos_] == ' ') ++pos_;  // the delimiting space belongs to the word
    const std::string_view word = src_.substr(start, letters);

    if (word == "bin") {  // raw binary data follows, whatever the group
      for (size_t left = has_param && param > 0 ? static_cast<size_t>(param) : 0; left > 0;) {
        const size_t step = std::min(left, src_.size() - pos_);
        pos_ += step;
        left -= step;
        size_t here = pos_;
        if (left > 0 && !Ahead(1, here)) break;
      }
      return;
    }
    if (group_.skip) return;
    if (word == "uc") {
      if (has_param) group_.uc = static_cast<int>(std::clamp(param, 0LL, 1000LL));
      return;
    }
    // "\u" and "\par" first: they are most of a document's words, and no
    // destination is spelt like them.
    if (word == "u") {
      if (!has_param) return;
      // RTF writes code units above 32767 as negative numbers.
      Unit(param >= -32768 && param <= 65535 ? static_cast<char16_t>(static_cast<uint16_t>(param)) : kReplacement);
      skip_substitutes_ = group_.uc;
      return;
    }
    if (word == "par") return Break(true);
    if (IsSkippedDestination(word)) {
      group_.skip = true;
      return;
    }
    if (word == "line") return Break(false);
    if (const char16_t ch = CharacterWord(word)) return Unit(ch);
    // A formatting word: no text, but it counts as a substitute after "\u".
    if (skip_substitutes_ > 0) --skip_substitutes_;
  }

  std::string_view src_;  // the document, or the window on it
  size_t pos_ = 0;
  const ReadMore* read_ = nullptr;
  bool eof_ = true;  // nothing more to read after the window
  std::string buffer_;
  Str out_;
  GbkDecoder decoder_;
  std::vector<Group> stack_;
  Group group_;
  int skip_substitutes_ = 0;
  size_t last_par_end_ = static_cast<size_t>(-1);
};

// A file that is not RTF: plain text as it stands.
Str PlainText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return FromUtf8(bytes.substr(kUtf8Mark.size()));
  const bool le = bytes.starts_with("\xFF\xFE");
  if (le || bytes.starts_with("\xFE\xFF")) {
    Str out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto a = static_cast<unsigned char>(bytes[i]);
      const auto b = static_cast<unsigned char>(bytes[i + 1]);
      out.push_back(static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b)));
    }
    if (bytes.size() % 2 != 0) out.push_back(kReplacement);
    return out;
  }
  Str out;
  out.reserve(bytes.size());
  GbkDecoder().Run(bytes, out);
  return out;
}

// How many bytes come before a document's "{\rtf": none, or the UTF-8
// byte-order mark that an editor saving the file puts first; nothing when
// the bytes are no rich-text document.
std::optional<size_t> DocumentStart(std::string_view bytes) {
  if (bytes.starts_with("{\\rtf")) return 0;
  if (bytes.starts_with(kUtf8Mark) && bytes.substr(kUtf8Mark.size()).starts_with("{\\rtf")) return kUtf8Mark.size();
  return std::nullopt;
}

}  // namespace

Str DocumentToText(std::string_view bytes) {
  const std::optional<size_t> start = DocumentStart(bytes);
  if (!start) return PlainText(bytes);
  return Reader(bytes.substr(*start)).Run();
}

Str ReadDocumentText(const ReadMore& read, size_t size_hint) {
  Reader reader(read, size_hint);
  const std::optional<size_t> start = DocumentStart(reader.Window());
  if (!start) return PlainText(reader.Rest());
  reader.Skip(*start);
  return reader.Run();
}

bool DocumentCutShort(std::string_view start, std::string_view end) {
  if (!DocumentStart(start)) return false;
  const size_t last = end.find_last_not_of(std::string_view(" \t\r\n\0", 5));
  return last == std::string_view::npos || end[last] != '}';
}

std::string TextToDocument(StrView text) {
  std::string out;
  out.reserve(kHeader.size() + kParagraphStart.size() + kEnd.size() + text.size() * 2);
  out += kHeader;
  out += kParagraphStart;
  Converter encoder;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += "\\par\r\n";
      i += (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
    } else if (c < 0x80) {
      if (c == u'\\' || c == u'{' || c == u'}') out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else {
      size_t end = i;
      while (end < text.size() && text[end] >= 0x80) ++end;
      EncodeRun(text.substr(i, end - i), encoder, out);
      i = end;
    }
  }
  out += kEnd;
  return out;
}

}  // namespace platform::richtext
