// Every kind of file the program reads, in every bad state a learner's
// folder can hold (what is no file at all among them: a pipe, a device, a
// socket), met at the start and before every action that writes, in the
// whole lesson and in the key-sentence view. After each: nothing raised or
// held, no read grown past what a file of its kind holds, and every file
// either as it was or holding all it held plus the learner's change (a
// damaged file's original kept beside it); a learner who lost a file's use
// is told, once.
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "app/default_settings.h"
#include "app/settings_file.h"
#include "dictation/results_file.h"
#include "faults_fixture.h"
#include "platform/richtext/codec.h"
#include "platform/system/settings_ini.h"
#include "platform/system/settings_store.h"
#include "words/dictionary_copy.h"

namespace lesson::testing {
namespace {

namespace fs = std::filesystem;

// The saved lesson is the one the start opens; the lesson, the one the
// learner clicks in the tree. The recorder's settings live in the learner's
// own store, the dictionary's kept copy in the program's folder of copies.
enum class Kind { Lesson, Notebook, Results, Settings, CourseList, Dictionary, SavedLesson, RecorderSettings, KeptCopy };
enum class Variant {
  Missing, Empty, Truncated, RandomBytes, TooLarge, Folder, Unreadable, LinkedOut, ReadOnly, Pipe, DeviceLink, Socket
};

constexpr Action kActions[] = {Action::Note,       Action::KeyWord,        Action::KeySentence,
                               Action::TimingEdit, Action::Pass,           Action::Import,
                               Action::NotebookDelete, Action::ClearResults, Action::Exit};

const char* Name(Kind k) {
  constexpr const char* names[] = {"lesson",     "notebook",     "results",           "settings", "course list",
                                   "dictionary", "saved lesson", "recorder settings", "kept copy"};
  return names[static_cast<int>(k)];
}
const char* Name(Variant v) {
  constexpr const char* names[] = {"missing",  "empty",
                                   "truncated", "random bytes",
                                   "far too large", "a folder",
                                   "unreadable by an ordinary user", "a link to a file outside the folder",
                                   "marked read-only", "a pipe",
                                   "a link to a device", "a socket"};
  return names[static_cast<int>(v)];
}
const char* Name(Action a) {
  constexpr const char* names[] = {"note", "key word", "key sentence", "timing edit", "pass", "import",
                                   "delete from a notebook", "clear results", "exit", "meaning edit"};
  return names[static_cast<int>(a)];
}

// What stands where a file should: nothing of it can be read as a file's bytes.
bool NoFile(Variant v) {
  return v == Variant::Folder || v == Variant::Pipe || v == Variant::DeviceLink || v == Variant::Socket;
}

// Every kind of data file in every state; the saved lesson, the recorder's
// settings and the kept copy in those that are no file and cut short (and
// the recorder's settings far too large, which nothing else bounds, of
// random bytes, and marked read-only).
std::vector<std::tuple<Kind, Variant>> Cases() {
  std::vector<std::tuple<Kind, Variant>> out;
  for (Kind k : {Kind::Lesson, Kind::Notebook, Kind::Results, Kind::Settings, Kind::CourseList, Kind::Dictionary})
    for (int v = 0; v <= static_cast<int>(Variant::Socket); ++v) out.emplace_back(k, static_cast<Variant>(v));
  for (Kind k : {Kind::SavedLesson, Kind::RecorderSettings, Kind::KeptCopy})
    for (Variant v : {Variant::Truncated, Variant::Folder, Variant::Pipe, Variant::DeviceLink, Variant::Socket})
      out.emplace_back(k, v);
  for (Variant v : {Variant::TooLarge, Variant::RandomBytes, Variant::ReadOnly})
    out.emplace_back(Kind::RecorderSettings, v);
  return out;
}

// A case that never ends (a read held by a pipe, or one reading a device
// without end) ends the run here and says which it was.
char g_case[512];
void Held(int) {
  constexpr char kHeld[] = "\nheld for good, or reading without end: ";
  [[maybe_unused]] ssize_t n = ::write(2, kHeld, sizeof kHeld - 1);
  n = ::write(2, g_case, ::strnlen(g_case, sizeof g_case));
  ::_exit(3);
}

// The most memory the process has held so far, in kilobytes.
long PeakKilobytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A socket at `at`: bound there and let go; the entry stays. Bound from
// its own folder, since a socket's path must be short.
void MakeSocket(const fs::path& at) {
  const fs::path here = fs::current_path();
  fs::current_path(at.parent_path());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = at.filename().string();
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);
  fs::current_path(here);
  ASSERT_EQ(bound, 0) << at;
}

// An entry's state: a file's bytes, or what else stands in its place (a
// folder, a pipe, a socket, a link that leads to no file).
struct State {
  std::string kind = "file";
  std::string bytes;
  bool operator==(const State&) const = default;
};
using Snapshot = std::map<fs::path, State>;

Snapshot Take(const fs::path& root) {
  Snapshot out;
  if (!fs::exists(fs::symlink_status(root))) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const fs::file_status own = e.symlink_status();
    if (e.is_regular_file()) {
      // A file far larger than any data file is known by what a rewrite
      // changes (its inode, size and time), so as not to read it again
      // and again.
      if (e.file_size() > (1 << 20)) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        out[e.path()] = {"file", "inode " + std::to_string(st.st_ino) + " size " + std::to_string(st.st_size) +
                                     " time " + std::to_string(st.st_mtim.tv_sec) + "." +
                                     std::to_string(st.st_mtim.tv_nsec)};
        continue;
      }
      // A file of mode 000 is read all the same: its owner lets itself.
      const fs::perms mode = fs::status(e.path()).permissions();
      fs::permissions(e.path(), fs::perms::owner_read, fs::perm_options::add);
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path()] = {"file", std::string(std::istreambuf_iterator<char>(in), {})};
      fs::permissions(e.path(), mode);
    } else if (fs::is_fifo(own)) {
      out[e.path()] = {"pipe", {}};
    } else if (fs::is_socket(own)) {
      out[e.path()] = {"socket", {}};
    } else if (fs::is_symlink(own) && !e.is_directory()) {
      out[e.path()] = {"link", fs::read_symlink(e.path()).string()};
    } else if (e.is_directory()) {
      const std::string name = e.path().filename().string();
      if (e.path().extension() == ".dat" || e.path().extension() == ".ini" || name == "lib.dll" ||
          name.starts_with("dictionary-"))
        out[e.path()] = {"folder", {}};
    }
  }
  return out;
}

// A lesson file that its records do not make up whole, or a document cut
// before its end.
bool Damaged(const std::string& bytes) {
  return LessonTextDamaged(platform::richtext::DocumentToText(bytes)) || bytes.size() < 2 || bytes.back() != '}';
}

class FaultMatrixTest : public FaultsFixture, public ::testing::WithParamInterface<std::tuple<Kind, Variant>> {
 protected:
  Kind kind() const { return std::get<0>(GetParam()); }
  Variant variant() const { return std::get<1>(GetParam()); }

  void SetUp() override {
    FaultsFixture::SetUp();
    // The recorder's own store and the dictionary's copies beside the
    // program folder, never the learner's.
    platform::sys::SetSettingsRoot(platform::FromUtf8(Store().string()));
    words::DictionaryText::KeepCopiesIn(kind() == Kind::KeptCopy ? Copies().string() : std::string());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(Outside(), ignored);
    FaultsFixture::TearDown();
    platform::sys::SetSettingsRoot(u"");
    words::DictionaryText::KeepCopiesIn({});
    fs::remove_all(Store(), ignored);
    fs::remove_all(Copies(), ignored);
  }

  // The bad file's program path, for the files of the program folder.
  Str BadPath() const {
    switch (kind()) {
      case Kind::Lesson: return LessonPath(2);
      case Kind::SavedLesson: return LessonPath(1);
      case Kind::Notebook: return NotebookPath(1);
      case Kind::Results: return ResultsFilePath(Course());
      case Kind::Settings: return app::SettingsFilePath();
      case Kind::CourseList: return CourseListPath(Course());
      case Kind::Dictionary:
      case Kind::KeptCopy: return u"\\lib.dll";
      case Kind::RecorderSettings: return {};
    }
    return {};
  }
  // Where the bad file is.
  fs::path BadFile() const {
    if (kind() == Kind::RecorderSettings) return platform::sys::SettingsFilePath(kRecorder);
    if (kind() == Kind::KeptCopy) return words::DictionaryCopy::PathIn(Copies().string(), Real(u"\\lib.dll").string());
    return Real(BadPath());
  }
  static constexpr char16_t kRecorder[] = u"AudioRecorder";
  fs::path Store() const { return Root().string() + ".store"; }
  fs::path Copies() const { return Root().string() + ".copies"; }

  // The library of the fixture with the files it leaves out, a settings
  // file, a course list, a dictionary, the recorder's settings and, for the
  // kept copy, a copy of the dictionary made as a start makes it; then the
  // bad file.
  void MakeLibrary() {
    // A first-time learner's settings, saved on lesson 1 on sentence study,
    // which reads a sentence no more than it is asked to.
    Str settings;
    const Str defaults = app::DefaultSettingsText(*LessonToNode(Course(), 1));
    const app::SeparatorPositions at = app::FindSeparators(defaults);
    for (int n = 1; n <= app::kSettingCount; ++n)
      settings += (n == 10 || n == 14 ? Str(u"0") : *app::CutField(defaults, at, n)) + u"/";
    WriteData(app::SettingsFilePath(), settings);
    WriteData(CourseListPath(Course()), u"^Lesson A^Lesson B^");
    WriteData(u"\\lib.dll", u"$one[wʌn]一$here[hɪə]这里$");
    fs::create_directories(Store());
    std::ofstream(platform::sys::SettingsFilePath(kRecorder))
        << "[StartUp]\nRate=22050\nChannels=1\nResolution=16\nWaveFileName=C:\\Radio.wav\nWaveAutomaticSave=True\n";
    if (kind() == Kind::KeptCopy) {
      // Only a dictionary left alone a while gets a copy.
      fs::last_write_time(Real(u"\\lib.dll"), fs::file_time_type::clock::now() - std::chrono::hours(1));
      {
        words::DictionaryText dict;  // its worker keeps the copy before it ends
        dict.openFile(u"\\lib.dll");
        ASSERT_GT(dict.Find(u"one"), 0);
      }
      ASSERT_TRUE(fs::is_regular_file(BadFile()));
    }
    const fs::path file = BadFile();
    std::string whole;
    {
      std::ifstream in(file, std::ios::binary);
      whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto replace = [&](const std::string& bytes) {
      fs::remove(file);
      std::ofstream(file, std::ios::binary) << bytes;
    };
    switch (variant()) {
      case Variant::Missing: fs::remove(file); break;
      case Variant::Empty: replace(""); break;
      case Variant::Truncated: replace(whole.substr(0, whole.size() * 2 / 3)); break;
      case Variant::RandomBytes: {
        std::mt19937 random(7);
        std::string bytes(3000, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        replace(bytes);
        break;
      }
      case Variant::TooLarge: fs::resize_file(file, 40 << 20); break;
      case Variant::Folder:
        fs::remove(file);
        fs::create_directories(file / "inside");
        break;
      case Variant::Unreadable: fs::permissions(file, fs::perms::none); break;
      case Variant::ReadOnly:
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        break;
      case Variant::LinkedOut:
        fs::create_directories(Outside());
        fs::rename(file, Outside() / "linked");
        fs::create_symlink(Outside() / "linked", file);
        linkedBytes_ = whole;
        break;
      case Variant::Pipe:
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
      case Variant::DeviceLink:
        fs::remove(file);
        fs::create_symlink("/dev/zero", file);
        break;
      case Variant::Socket:
        fs::remove(file);
        MakeSocket(file);
        break;
    }
  }
  // Where a file linked out of the program folder lies.
  fs::path Outside() const { return Root().string() + ".outside"; }

  // The start as the program makes it, then the learner's first steps: the
  // window shows, a word is looked up; on the recorder's settings, the
  // recorder window loads and makes ready for a recording. With the
  // settings unread the saved place is lost, and the learner opens lesson 1
  // in the tree; with the saved lesson unread, lesson 2; the view asked for.
  void StartOn(bool keyView) {
    w.reset();
    w = std::make_unique<app::MainWindow>();
    w->startup.Form_Load();
    host.advance(w->startup.AfterShowTimer.Interval());
    w->AllReadCount = 0;
    w->SenReadCount = 0;
    if (kind() == Kind::Settings) Open(1);
    // The saved lesson that did not open leaves the learner to open another.
    if (kind() == Kind::SavedLesson) host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(Course(), 2)));
    host.advance(0);
    w->LookupWord = u"one";
    w->words.look.LookUpWord();
    lookedUp_ = w->words.card.WordChineseTextLabel.Caption();
    if (kind() == Kind::RecorderSettings) w->AudioRecorder.cmdReset_Click();
    if (keyView) w->reading.bmq();
  }

  // The learner opens the bad lesson or notebook from the course tree.
  void OpenBadFromTree() {
    if (kind() == Kind::Lesson) host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(Course(), 2)));
    if (kind() == Kind::Notebook)
      host.clickNode(ls().TreeView1, static_cast<int>(*LessonToNode(kNotebookCourse, 1)));
  }

  // What is wrong with the folder now, against what it held; empty when
  // nothing is.
  std::string Judge(const Snapshot& before, const Snapshot& after, Action f) const {
    const fs::path bad = BadFile();
    if (variant() == Variant::LinkedOut) {
      std::error_code none;
      if (!fs::is_symlink(bad) || fs::read_symlink(bad, none) != Outside() / "linked") return "the link is gone";
      std::ifstream in(Outside() / "linked", std::ios::binary);
      if (std::string(std::istreambuf_iterator<char>(in), {}) != linkedBytes_)
        return "the file outside the folder was written through the link";
    }
    for (const auto& [path, was] : before) {
      const auto now = after.find(path);
      const std::string name = path.filename().string();
      if (now == after.end()) {
        // Deleting a notebook's only sentence removes its file; a damaged
        // one keeps its original.
        const bool lastDeleted = f == Action::NotebookDelete && path == Real(NotebookPath(1)) &&
                                 LessonRecords(platform::richtext::DocumentToText(was.bytes)).size() == 1;
        const bool keptIfDamaged = !Damaged(was.bytes) || after.count(path.string() + ".damaged") > 0;
        if (lastDeleted && keptIfDamaged) continue;
        return name + " is gone";
      }
      if (now->second == was) continue;
      if (was.kind != "file" || now->second.kind != "file")
        return name + ": a " + was.kind + " stood there, now a " + now->second.kind;
      if (path == bad && (variant() == Variant::TooLarge || variant() == Variant::Unreadable))
        return name + " was written over though it could not be read";
      if (path == bad && variant() == Variant::ReadOnly) return name + " was written over though it is read-only";
      const std::string kept = ProblemWithChange(path, was.bytes, now->second.bytes, after, f);
      if (!kept.empty()) return name + ": " + kept;
    }
    for (const auto& [path, now] : after) {
      if (before.count(path) > 0) continue;
      const std::string name = path.filename().string();
      if (name.find(".damaged") != std::string::npos) {
        const fs::path original = path.string().substr(0, path.string().find(".damaged"));
        const auto was = before.find(original);
        if (was == before.end() || was->second.bytes != now.bytes) return name + " does not hold the original";
        continue;
      }
      // A file made where there was none: the settings at exit, a notebook
      // by an import (the settings lost, no notebook is chosen, and one of
      // that number is made), a course's results by its last pass, the
      // recorder's settings at exit.
      const bool made = path == Real(app::SettingsFilePath()) || path == Real(NotebookPath(1)) ||
                        (f == Action::Import && path.parent_path() == Real(NotebookPath(1)).parent_path()) ||
                        path.parent_path().filename() == "Results" ||
                        path == platform::sys::SettingsFilePath(kRecorder);
      if (!made) return name + " appeared";
    }
    return {};
  }

  // A file the action may write: it holds all it held plus the change.
  std::string ProblemWithChange(const fs::path& path, const std::string& was, const std::string& now,
                                const Snapshot& after, Action f) const {
    if (path == platform::sys::SettingsFilePath(kRecorder)) {
      // One that held no settings, or lines that could not be read, keeps
      // its bytes beside it.
      if (!platform::sys::IniTextIntact(was))
        return after.count(path.string() + ".damaged") ? "" : "written over while damaged, no copy kept";
      // Every setting's line that was whole is still there.
      for (size_t from = 0, end; (end = was.find('\n', from)) != std::string::npos; from = end + 1)
        if (now.find(was.substr(from, end - from + 1)) == std::string::npos)
          return "the line \"" + was.substr(from, end - from) + "\" was lost";
      return {};
    }
    const Str before = platform::richtext::DocumentToText(was);
    const Str text = platform::richtext::DocumentToText(now);
    const bool lessonFile = path.parent_path().parent_path().filename() == "Book";
    if (lessonFile) {
      std::vector<Str> a, b;
      for (StrView r : LessonRecords(before)) a.push_back(RecordField(r, 2));
      for (StrView r : LessonRecords(text)) b.push_back(RecordField(r, 2));
      if (f == Action::Import && b.size() == a.size() + 1) b.pop_back();
      if (f == Action::NotebookDelete && b.size() + 1 == a.size() && !a.empty()) a.erase(a.begin());
      // A damaged file keeps its original beside it; what could be read of
      // it is all still there, each record in its place.
      if (Damaged(was)) {
        if (!after.count(path.string() + ".damaged")) return "written over while damaged, no copy kept";
        if (a.size() != b.size()) return "sentences that could be read were lost";
        return {};
      }
      if (a != b) return "its sentences changed beyond the learner's change";
      return {};
    }
    // Any other document cut short, or that is none of its kind, keeps its
    // original beside it; what it held is there.
    const bool foreign = (path == Real(ResultsFilePath(Course())) && !dictation::ResultsTextWhole(before)) ||
                         (path == Real(app::SettingsFilePath()) && !app::SettingsTextWhole(before));
    // Settings with a field that could not be read: the save writes another
    // value in its place.
    const bool fieldLost = path == Real(app::SettingsFilePath()) && [&] {
      const app::SeparatorPositions at = app::FindSeparators(before);
      for (int n = 1; n <= app::kSettingCount; ++n)
        if (const auto field = app::CutField(before, at, n); field && !app::FieldReadable(*field)) return true;
      return false;
    }();
    if ((platform::richtext::DocumentCutShort(was) || foreign || fieldLost) && !after.count(path.string() + ".damaged"))
      return "written over while damaged, no copy kept";
    if (foreign) return {};
    if (path == Real(ResultsFilePath(Course()))) {
      auto titles = [](StrView t) {
        std::vector<Str> out;
        for (Str entry : CourseListTitles(t)) {
          if (!entry.empty() && (entry[0] == u'★' || entry[0] == u'☆')) entry.erase(0, 1);
          out.push_back(entry);
        }
        return out;
      };
      if (titles(before) != titles(text)) return "lesson marks were lost";
      return {};
    }
    if (path == Real(app::SettingsFilePath())) {
      if (std::count(text.begin(), text.end(), u'/') != app::kSettingCount) return "not a whole settings text";
      return {};
    }
    return "written though nothing writes it";
  }

  // Why the bad file could not be read, as the learner reads it.
  Str Reason() const {
    switch (variant()) {
      case Variant::Folder: return u"该位置是一个文件夹";
      case Variant::Pipe: return u"该位置是一个管道，不是文件";
      case Variant::DeviceLink: return u"该位置是一个设备，不是文件";
      case Variant::Socket: return u"该位置是一个套接字，不是文件";
      case Variant::TooLarge: return u"文件过大";
      default: return {};
    }
  }

  // The learner is told when a file's use was lost on the way, why, and
  // once: a box that names the bad file says again only what the learner
  // asked for again by hand (the bad notebook opened a second time).
  std::string ProblemWithMessages(Action f) const {
    std::map<Str, int> told;
    const Str named = platform::FromUtf8(BadFile().string());
    for (const auto& m : host.messageBoxes)
      if (m.text.find(named) != Str::npos) ++told[m.text];
    const int opens = kind() == Kind::Notebook && f == Action::NotebookDelete ? 2 : 1;
    for (const auto& [text, n] : told) {
      const bool opening = text.starts_with(u"课文文件");
      if (n > (opening ? opens : 1)) return "told " + std::to_string(n) + " times: " + platform::ToUtf8(text);
    }
    const bool cannotRead = variant() == Variant::TooLarge || variant() == Variant::Unreadable || NoFile(variant());
    const Str why = Reason();
    auto said = [&](StrView part) {
      if (!cannotRead || why.empty()) return Told(part);
      return Told(Str(part) + u"（" + why + u"）");
    };
    // Cut short, or none of its kind: what but a course list the program
    // reads, it tells of.
    const bool damaged = variant() == Variant::Truncated || variant() == Variant::RandomBytes;
    // What the learner reads of a file: "<the file>无法读取（<why>）" when it
    // could not be read, "<the file>已损坏" when it was damaged.
    const auto toldOf = [&](StrView file, bool damageTold) -> std::string {
      if (cannotRead && !said(Str(file) + u"无法读取")) return platform::ToUtf8(file) + ": not told why";
      if (damageTold && damaged && !Told(Str(file) + u"已损坏")) return platform::ToUtf8(file) + ": the damage not told";
      return {};
    };
    switch (kind()) {
      case Kind::Lesson:
      case Kind::SavedLesson:
      case Kind::Notebook:
        if (cannotRead && !said(u"课文文件无法读取") && !Told(u"课文文件过大"))
          return "the lesson that did not open was not told why";
        if (kind() != Kind::Notebook && damaged && !Told(u"课文文件已损坏")) return "the damaged lesson was not told";
        // A notebook is read as the notebook of the imports at the start,
        // before anything could write it anew.
        if (kind() == Kind::Notebook && damaged && !Told(u"笔记本文件已损坏")) return "the damaged notebook was not told";
        if (kind() == Kind::Notebook && variant() == Variant::Missing && !Told(u"当前笔记本中没有内容"))
          return "the missing notebook was not told";
        break;
      case Kind::Results: return toldOf(u"成绩文件", true);
      case Kind::Settings: return toldOf(u"设置文件", true);
      // Nothing writes a course list: only a cut one is told of.
      case Kind::CourseList: return toldOf(u"课程列表文件", variant() == Variant::Truncated);
      case Kind::Dictionary: return toldOf(u"词典文件", true);
      // A store's text has no end to tell a cut by.
      case Kind::RecorderSettings: return toldOf(u"录音设置文件", variant() == Variant::RandomBytes);
      case Kind::KeptCopy:
        // The program's own copy is no concern of the learner's: it is
        // passed over, and the dictionary answers from its file.
        if (Told(u"词典文件")) return "the dictionary was told of, though its file is whole";
        if (lookedUp_ != u"一") return "the word looked up found \"" + platform::ToUtf8(lookedUp_) + "\"";
        break;
    }
    return {};
  }

  std::string RunCase(Action f, bool keyView) {
    try {
      Fresh();
      MakeLibrary();
      if (HasFatalFailure()) return "the library could not be made";
      const Snapshot before = Take(Root()), storeBefore = Take(Store());
      const long peak = PeakKilobytes();
      host.messageBoxes.clear();
      StartOn(keyView);
      OpenBadFromTree();
      Do(f, 1);
      if (PeakKilobytes() - peak > (256 << 10)) return "a read grew past a quarter of a gigabyte";
      std::string judged = Judge(before, Take(Root()), f);
      if (judged.empty()) judged = Judge(storeBefore, Take(Store()), f);
      if (!judged.empty()) return judged;
      return ProblemWithMessages(f);
    } catch (const std::exception& e) {
      return std::string("raised: ") + e.what();
    }
  }

  void Fresh() {
    TearDown();
    SetUp();
  }

  std::string linkedBytes_;  // what the file linked outside held
  Str lookedUp_;             // the meaning the start's look-up found
};

TEST_P(FaultMatrixTest, EveryFileKeepsWhatItHeldPlusTheLearnersChange) {
  // Every case is run in this process, or as an ordinary user in one child
  // for all of them when mode 000 must count. A case held for good ends the
  // run, naming itself.
  const auto runAll = [&]() -> std::string {
    std::string failures;
    const auto held = std::signal(SIGALRM, Held);
    for (const Action f : kActions) {
      for (const bool keyView : {false, true}) {
        std::snprintf(g_case, sizeof g_case, "%s, %s: %s%s\n", Name(kind()), Name(variant()), Name(f),
                      keyView ? " (key view)" : "");
        ::alarm(60);
        const std::string problem = RunCase(f, keyView);
        ::alarm(0);
        if (!problem.empty())
          failures += std::string(Name(f)) + (keyView ? " (key view)" : "") + ": " + problem + "\n";
      }
    }
    std::signal(SIGALRM, held);
    return failures;
  };
  std::optional<std::string> failures;
  if (variant() == Variant::Unreadable) {
    // The folder is made anew for each case inside the child, which runs as
    // an ordinary user; it needs a folder it may write to.
    const fs::path scratch = fs::temp_directory_path() / ("matrix-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    fs::permissions(scratch, fs::perms::all);
    failures = reading::testing::AsOrdinaryUser(scratch, [&] {
      ::setenv("TMPDIR", scratch.c_str(), 1);
      return runAll();
    });
    fs::remove_all(scratch);
    if (!failures) GTEST_SKIP() << "no ordinary user to run as";
  } else {
    failures = runAll();
  }
  EXPECT_EQ(*failures, "") << Name(kind()) << ", " << Name(variant());
}

INSTANTIATE_TEST_SUITE_P(Files, FaultMatrixTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = std::string(Name(std::get<0>(info.param))) + "_" + Name(std::get<1>(info.param));
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
});

}  // namespace
}  // namespace lesson::testing
