#include "platform/system/settings_ini.h"

namespace platform::sys {
namespace {

enum class Field { Section, Key, Value };

char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool IsSectionLine(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

Str Escape(StrView text, Field field) {
  size_t first = 0;
  while (first < text.size() && text[first] == u' ') ++first;
  size_t end = text.size();
  while (end > first && text[end - 1] == u' ') --end;

  Str out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    switch (c) {
      case u'\\': out += u"\\\\"; continue;
      case u'\n': out += u"\\n"; continue;
      case u'\r': out += u"\\r"; continue;
      case u'\t': out += u"\\t"; continue;
      case u' ':
        out += (i < first || i >= end) ? u"\\s" : u" ";
        continue;
      default: break;
    }
    const bool escape =
        (field == Field::Section && (c == u'[' || c == u']')) ||
        (field == Field::Key && (c == u'=' || (i == 0 && (c == u'[' || c == u';' || c == u'#'))));
    if (escape) out.push_back(u'\\');
    out.push_back(c);
  }
  return out;
}

Str Unescape(std::string_view utf8) {
  const Str text = FromUtf8(utf8);
  Str out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\\' || i + 1 == text.size()) {
      out.push_back(c);
      continue;
    }
    const char16_t next = text[i + 1];
    switch (next) {
      case u'\\': out.push_back(u'\\'); break;
      case u'n': out.push_back(u'\n'); break;
      case u'r': out.push_back(u'\r'); break;
      case u't': out.push_back(u'\t'); break;
      case u's': out.push_back(u' '); break;
      case u'=': case u'[': case u']': case u';': case u'#': out.push_back(next); break;
      default:  // not one of ours: keep the backslash (hand-written Windows paths)
        out.push_back(u'\\');
        out.push_back(next);
        break;
    }
    ++i;
  }
  return out;
}

// Position of the first "=" that is not escaped, or npos.
size_t FindSeparator(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') ++i;
    else if (line[i] == '=') return i;
  }
  return std::string_view::npos;
}

template <typename Sections>
auto* FindSectionIn(Sections& sections, StrView name) {
  for (auto& section : sections)
    if (EqualsIgnoringAsciiCase(section.name, name)) return &section;
  return static_cast<decltype(&sections.front())>(nullptr);
}

template <typename Sections>
auto* SectionForIn(Sections& sections, StrView name) {
  if (auto* s = FindSectionIn(sections, name)) return s;
  for (auto& section : sections)
    if (section.nameUnread) return &section;
  return static_cast<decltype(&sections.front())>(nullptr);
}

template <typename Entries>
auto* FindEntryIn(Entries& entries, StrView key) {
  for (auto& entry : entries)
    if (EqualsIgnoringAsciiCase(entry.key, key)) return &entry;
  return static_cast<decltype(&entries.front())>(nullptr);
}

}  // namespace

bool EqualsIgnoringAsciiCase(StrView a, StrView b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

IniFile::Section* IniFile::FindSection(StrView name) { return FindSectionIn(sections, name); }
const IniFile::Section* IniFile::FindSection(StrView name) const { return FindSectionIn(sections, name); }
IniFile::Entry* IniFile::FindEntry(Section& section, StrView key) { return FindEntryIn(section.entries, key); }
const IniFile::Entry* IniFile::FindEntry(const Section& section, StrView key) {
  return FindEntryIn(section.entries, key);
}

namespace {

// What one line of a settings text is, read alone.
enum class LineKind {
  Blank,          // nothing, or a comment
  Section,        // "[name]"
  UnreadSection,  // "[...]" whose name is not UTF-8
  Entry,          // "key=value"
  Unread,         // anything else: not UTF-8, or no "=" in it
};

struct Line {
  LineKind kind;
  std::string_view text;  // trimmed
  size_t eq = std::string_view::npos;
};

Line Classify(std::string_view raw) {
  const std::string_view line = Trim(raw);
  if (line.empty()) return {LineKind::Blank, line};
  if (!IsUtf8(line)) return {IsSectionLine(line) ? LineKind::UnreadSection : LineKind::Unread, line};
  if (line.front() == ';' || line.front() == '#') return {LineKind::Blank, line};
  if (IsSectionLine(line)) return {LineKind::Section, line};
  const size_t eq = FindSeparator(line);
  return {eq == std::string_view::npos ? LineKind::Unread : LineKind::Entry, line, eq};
}

// Calls `each` with every line of the text, a leading byte-order mark left out.
template <class Each>
void ForEachLine(std::string_view utf8, Each each) {
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  while (!utf8.empty()) {
    const size_t eol = utf8.find('\n');
    const Line line = Classify(utf8.substr(0, eol));
    utf8.remove_prefix(eol == std::string_view::npos ? utf8.size() : eol + 1);
    each(line);
  }
}

}  // namespace

IniFile::Section* IniFile::SectionFor(StrView name) { return SectionForIn(sections, name); }
const IniFile::Section* IniFile::SectionFor(StrView name) const { return SectionForIn(sections, name); }

IniFile ParseIni(std::string_view utf8) {
  IniFile ini;
  IniFile::Section* current = nullptr;
  ForEachLine(utf8, [&](const Line& line) {
    switch (line.kind) {
      case LineKind::Blank:
      case LineKind::Unread:
        // A line that cannot be read is no setting: its key keeps its default.
        return;
      case LineKind::UnreadSection:
        // Its keys are read all the same, under a name of its own that
        // matches nothing: a flipped byte in the one header a store holds
        // costs that header, not every setting under it.
        ini.sections.push_back({FromUtf8(line.text.substr(1, line.text.size() - 2)), {}, true});
        current = &ini.sections.back();
        return;
      case LineKind::Section: {
        Str name = Unescape(line.text.substr(1, line.text.size() - 2));
        current = ini.FindSection(name);
        if (current == nullptr) {
          ini.sections.push_back({std::move(name), {}});
          current = &ini.sections.back();
        }
        return;
      }
      case LineKind::Entry: {
        if (current == nullptr) return;
        Str key = Unescape(Trim(line.text.substr(0, line.eq)));
        if (IniFile::FindEntry(*current, key) != nullptr) return;  // the first one wins
        current->entries.push_back({std::move(key), Unescape(Trim(line.text.substr(line.eq + 1)))});
        return;
      }
    }
  });
  return ini;
}

bool IniTextWhole(std::string_view utf8) {
  // Random bytes hold no line of them that is UTF-8, let alone a section;
  // one that only looks like a comment is no comment either.
  bool section = false, content = false;
  ForEachLine(utf8, [&](const Line& line) {
    if (line.kind == LineKind::Section || line.kind == LineKind::UnreadSection) section = true;
    if (line.kind != LineKind::Blank) content = true;
  });
  return section || !content;
}

bool IniTextIntact(std::string_view utf8) {
  // Every line read into the settings: none skipped, none before the first
  // section, and every section's name read.
  bool section = false, intact = true;
  ForEachLine(utf8, [&](const Line& line) {
    switch (line.kind) {
      case LineKind::Blank: return;
      case LineKind::Section: section = true; return;
      case LineKind::Entry: intact = intact && section; return;
      case LineKind::UnreadSection:
      case LineKind::Unread: intact = false; return;
    }
  });
  return intact;
}

std::string FormatIni(const IniFile& ini) {
  Str text;
  for (const auto& section : ini.sections) {
    if (!text.empty()) text += u"\n";
    text += u"[" + Escape(section.name, Field::Section) + u"]\n";
    for (const auto& entry : section.entries)
      text += Escape(entry.key, Field::Key) + u"=" + Escape(entry.value, Field::Value) + u"\n";
  }
  return ToUtf8(text);
}

}  // namespace platform::sys
