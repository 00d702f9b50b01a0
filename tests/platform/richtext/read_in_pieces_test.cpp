// A document read in pieces, as a large file is, gives the very text of the
// whole document: whatever the pieces' sizes, whatever token straddles the
// end of what has been read so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/richtext/codec.h"

namespace platform::richtext {
namespace {

// Gives `doc` in pieces of the sizes in `sizes`, taken in turn.
class Pieces {
 public:
  Pieces(const std::string& doc, std::vector<size_t> sizes) : doc_(doc), sizes_(std::move(sizes)) {}
  size_t operator()(char* to, size_t room) {
    const size_t n = std::min({room, sizes_[turn_++ % sizes_.size()], doc_.size() - at_});
    std::memcpy(to, doc_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  const std::string& doc_;
  std::vector<size_t> sizes_;
  size_t at_ = 0, turn_ = 0;
};

// Some megabyte of every kind of token, so that each of them somewhere
// straddles the end of a piece, then a control word longer than the reader
// looks ahead and "\bin" data that runs over several pieces.
std::string BigDocument() {
  std::string doc = "{\\rtf1\\ansi{\\fonttbl{\\f0 \\'cb\\'ce;}}\r\n";
  const char* tokens[] = {"$w",      "[\\u601?\\u712?]", "\\'d6\\'d0", "\\'d6",  "\xd0",         "{\\*\\x junk}",
                          "\\par\r\n", "\\uc2 \\u20320\\'d6\\'d0", "\\uc1 ", "\\b ",  "\\{\\}\\\\", "\\'80\\'ff"};
  for (int i = 0; doc.size() < 1'100'000; ++i) doc += tokens[(i * 7 + i / 13) % 12];
  doc += "\\" + std::string(300'000, 'x') + "12 tail";
  doc += "\\bin600000 " + std::string(600'000, '}') + "\\'c4\\'e3";
  return doc + "\\par }";
}

TEST(RichTextReadInPieces, SameTextAsTheWholeDocument) {
  const std::string big = BigDocument();
  const std::string plain = "Lesson 1\r\n\xb5\xda\xd2\xbb\xbf\xce\xd6";  // not RTF: code page 936 as it stands
  const std::string marked = "\xEF\xBB\xBF{\\rtf1\\ansi 2230/1/\\'d6\\'d0/\\par }";  // an editor's mark first
  struct Case {
    const char* what;
    const std::string& doc;
    std::vector<size_t> sizes;
    size_t hint;
  };
  const Case cases[] = {
      {"as a file gives it", big, {65536}, big.size()},
      {"odd pieces, no size known", big, {1, 4093, 7, 100'000, 3}, 0},
      {"a plain file byte by byte", plain, {1}, plain.size()},
      {"a marked document byte by byte", marked, {1}, marked.size()},
  };
  for (const Case& c : cases) {
    Pieces pieces(c.doc, c.sizes);
    EXPECT_EQ(ReadDocumentText(std::ref(pieces), c.hint), DocumentToText(c.doc)) << c.what;
  }
  // The text is what the tokens say, not merely the same both ways.
  const Str text = DocumentToText(big);
  for (StrView piece : {u"$w", u"[əˈ]", u"中", u"\r\n", u"你"})
    EXPECT_NE(text.find(piece), Str::npos) << ToUtf8(piece);
  EXPECT_TRUE(text.ends_with(u"tail你")) << ToUtf8(text.substr(text.size() - 20));
  EXPECT_EQ(DocumentToText(plain), u"Lesson 1\r\n第一课\uFFFD");
  EXPECT_EQ(DocumentToText(marked), u"2230/1/中/");
}

TEST(RichTextReadInPieces, NothingToRead) {
  EXPECT_EQ(ReadDocumentText([](char*, size_t) { return size_t{0}; }, 0), u"");
}

}  // namespace
}  // namespace platform::richtext
