#include "platform/runtime/strings.h"

#include <algorithm>
#include <string>

#include "platform/error.h"

namespace platform::rt {
namespace {

[[noreturn]] void InvalidCall(const char* what) {
  Raise(ErrorCode::InvalidCall, std::string("Invalid procedure call or argument (") + what + ")");
}

std::int64_t Size(StrView s) { return static_cast<std::int64_t>(s.size()); }

bool IsSpace(char16_t c) { return c == u' '; }

}  // namespace

std::int64_t Len(StrView s) { return Size(s); }

Str Mid(StrView s, std::int64_t start) {
  if (start < 1) InvalidCall("Mid: start < 1");
  if (start > Size(s)) return {};
  return Str(s.substr(static_cast<size_t>(start - 1)));
}

Str Mid(StrView s, std::int64_t start, std::int64_t length) {
  if (start < 1) InvalidCall("Mid: start < 1");
  if (length < 0) InvalidCall("Mid: length < 0");
  if (start > Size(s)) return {};
  const std::int64_t n = std::min(length, Size(s) - (start - 1));
  return Str(s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n)));
}

Str Left(StrView s, std::int64_t length) {
  if (length < 0) InvalidCall("Left: length < 0");
  return Str(s.substr(0, static_cast<size_t>(std::min(length, Size(s)))));
}

Str Right(StrView s, std::int64_t length) {
  if (length < 0) InvalidCall("Right: length < 0");
  const std::int64_t n = std::min(length, Size(s));
  return Str(s.substr(static_cast<size_t>(Size(s) - n)));
}

std::int64_t InStr(StrView s, StrView find) { return InStr(1, s, find); }

std::int64_t InStr(std::int64_t start, StrView s, StrView find) {
  if (start < 1) InvalidCall("InStr: start < 1");
  if (s.empty() || start > Size(s) + 1) return 0;
  if (find.empty()) return start;
  const size_t at = s.find(find, static_cast<size_t>(start - 1));
  return at == StrView::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::int64_t InStrRev(StrView s, StrView find, std::int64_t start) {
  if (start == 0 || start < -1) InvalidCall("InStrRev: start must be -1 or 1 and more");
  if (start == -1) start = Size(s);
  if (s.empty() || start > Size(s)) return 0;
  if (find.empty()) return start;
  if (Size(find) > start) return 0;
  // The match must end at or before `start`, so it begins at or before start - Len(find).
  const size_t at = s.rfind(find, static_cast<size_t>(start - Size(find)));
  return at == StrView::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

Str Replace(StrView s, StrView find, StrView with, std::int64_t start, std::int64_t count) {
  if (start < 1) InvalidCall("Replace: start < 1");
  if (count < -1) InvalidCall("Replace: count < -1");
  if (start > Size(s)) return {};
  const StrView rest = s.substr(static_cast<size_t>(start - 1));
  if (find.empty() || count == 0) return Str(rest);
  Str out;
  out.reserve(rest.size());
  size_t from = 0;
  std::int64_t done = 0;
  while (count == -1 || done < count) {
    const size_t at = rest.find(find, from);
    if (at == StrView::npos) break;
    out.append(rest.substr(from, at - from));
    out.append(with);
    from = at + find.size();
    ++done;
  }
  out.append(rest.substr(from));
  return out;
}

Str LCase(StrView s) {
  Str out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

Str UCase(StrView s) {
  Str out(s);
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return out;
}

Str LTrim(StrView s) {
  size_t b = 0;
  while (b < s.size() && IsSpace(s[b])) ++b;
  return Str(s.substr(b));
}

Str RTrim(StrView s) {
  size_t e = s.size();
  while (e > 0 && IsSpace(s[e - 1])) --e;
  return Str(s.substr(0, e));
}

Str Trim(StrView s) { return LTrim(RTrim(s)); }

Str Space(std::int64_t n) {
  if (n < 0) InvalidCall("Space: n < 0");
  return Str(static_cast<size_t>(n), u' ');
}

Str String(std::int64_t n, char16_t ch) {
  if (n < 0) InvalidCall("String: n < 0");
  return Str(static_cast<size_t>(n), ch);
}

Str String(std::int64_t n, StrView ch) {
  if (ch.empty()) InvalidCall("String: empty character");
  return String(n, ch.front());
}

std::vector<Str> Split(StrView s, StrView delim, std::int64_t limit) {
  if (limit < -1) InvalidCall("Split: limit < -1");
  std::vector<Str> parts;
  if (s.empty() || limit == 0) return parts;
  if (delim.empty()) {
    parts.emplace_back(s);
    return parts;
  }
  size_t from = 0;
  while (limit == -1 || static_cast<std::int64_t>(parts.size()) < limit - 1) {
    const size_t at = s.find(delim, from);
    if (at == StrView::npos) break;
    parts.emplace_back(s.substr(from, at - from));
    from = at + delim.size();
  }
  parts.emplace_back(s.substr(from));
  return parts;
}

Str Join(const std::vector<Str>& parts, StrView delim) {
  Str out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(delim);
    out.append(parts[i]);
  }
  return out;
}

Str ChrW(std::int64_t code) {
  if (code < -32768 || code > 65535) InvalidCall("ChrW: code outside -32768..65535");
  if (code < 0) code += 65536;
  return Str(1, static_cast<char16_t>(code));
}

Str Chr(std::int64_t code) { return ChrW(code); }

int AscW(StrView s) {
  if (s.empty()) InvalidCall("AscW: empty text");
  return static_cast<int>(s.front());
}

Str StrReverse(StrView s) { return Str(s.rbegin(), s.rend()); }

}  // namespace platform::rt
