// Every kind of data file, in every bad state a learner's folder can hold,
// met before every action that writes, in the whole lesson and in the
// key-sentence view. After each: nothing raised, and every file is either as
// it was or holds all it held plus the learner's change (a damaged file's
// original kept beside it); a learner who lost a file's use is told.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "app/settings_file.h"
#include "faults_fixture.h"
#include "platform/richtext/codec.h"

namespace lesson::testing {
namespace {

namespace fs = std::filesystem;

enum class Kind { Lesson, Notebook, Results, Settings, CourseList, Dictionary };
enum class Variant { Missing, Empty, Truncated, RandomBytes, TooLarge, Folder, Unreadable, LinkedOut, ReadOnly };

constexpr Kind kKinds[] = {Kind::Lesson, Kind::Notebook, Kind::Results, Kind::Settings, Kind::CourseList,
                           Kind::Dictionary};
constexpr Variant kVariants[] = {Variant::Missing,  Variant::Empty,      Variant::Truncated,
                                 Variant::RandomBytes, Variant::TooLarge, Variant::Folder,
                                 Variant::Unreadable, Variant::LinkedOut, Variant::ReadOnly};
constexpr Action kActions[] = {Action::Note,       Action::KeyWord,        Action::KeySentence,
                               Action::TimingEdit, Action::Pass,           Action::Import,
                               Action::NotebookDelete, Action::ClearResults, Action::Exit};

const char* Name(Kind k) {
  constexpr const char* names[] = {"lesson", "notebook", "results", "settings", "course list", "dictionary"};
  return names[static_cast<int>(k)];
}
const char* Name(Variant v) {
  constexpr const char* names[] = {"missing",  "empty",
                                   "truncated", "random bytes",
                                   "far too large", "a folder",
                                   "unreadable by an ordinary user", "a link to a file outside the folder",
                                   "marked read-only"};
  return names[static_cast<int>(v)];
}
const char* Name(Action a) {
  constexpr const char* names[] = {"note", "key word", "key sentence", "timing edit", "pass", "import",
                                   "delete from a notebook", "clear results", "exit", "meaning edit"};
  return names[static_cast<int>(a)];
}

// A file's state: its bytes, or that a folder stands in its place.
struct State {
  bool folder = false;
  std::string bytes;
  bool operator==(const State&) const = default;
};
using Snapshot = std::map<fs::path, State>;

Snapshot Take(const fs::path& root) {
  Snapshot out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file()) {
      // A file far larger than any data file is known by what a rewrite
      // changes (its inode, size and time), so as not to read it again
      // and again.
      if (e.file_size() > (1 << 20)) {
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        out[e.path()] = {false, "inode " + std::to_string(st.st_ino) + " size " + std::to_string(st.st_size) +
                                    " time " + std::to_string(st.st_mtim.tv_sec) + "." +
                                    std::to_string(st.st_mtim.tv_nsec)};
        continue;
      }
      // A file of mode 000 is read all the same: its owner lets itself.
      const fs::perms mode = fs::status(e.path()).permissions();
      fs::permissions(e.path(), fs::perms::owner_read, fs::perm_options::add);
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path()] = {false, std::string(std::istreambuf_iterator<char>(in), {})};
      fs::permissions(e.path(), mode);
    } else if (e.is_directory() && e.path().extension() == ".dat") {
      out[e.path()] = {true, {}};
    } else if (e.is_directory() && e.path().filename() == "lib.dll") {
      out[e.path()] = {true, {}};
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

  // The bad file's program path.
  Str BadPath() const {
    switch (kind()) {
      case Kind::Lesson: return LessonPath(2);
      case Kind::Notebook: return NotebookPath(1);
      case Kind::Results: return ResultsFilePath(Course());
      case Kind::Settings: return app::SettingsFilePath();
      case Kind::CourseList: return CourseListPath(Course());
      case Kind::Dictionary: return u"\\lib.dll";
    }
    return {};
  }

  // The library of the fixture with the files it leaves out, a settings
  // file, a course list and a dictionary; then the bad file.
  void MakeLibrary() {
    WriteData(app::SettingsFilePath(), w->settings.Text());
    WriteData(CourseListPath(Course()), u"^Lesson A^Lesson B^");
    WriteData(u"\\lib.dll", u"$one[wʌn]一$here[hɪə]这里$");
    const fs::path file = Real(BadPath());
    const std::string whole = platform::sys::ReadFileBytes(BadPath());
    switch (variant()) {
      case Variant::Missing: fs::remove(file); break;
      case Variant::Empty: WriteBytes(BadPath(), ""); break;
      case Variant::Truncated: WriteBytes(BadPath(), whole.substr(0, whole.size() * 2 / 3)); break;
      case Variant::RandomBytes: {
        std::mt19937 random(7);
        std::string bytes(3000, '\0');
        for (char& c : bytes) c = static_cast<char>(random() & 0xff);
        WriteBytes(BadPath(), bytes);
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
    }
  }
  // Where a file linked out of the program folder lies.
  fs::path Outside() const { return Root().string() + ".outside"; }

  // The start as far as it reads the files: the course tree (course lists),
  // the settings and the dictionary, then lesson 1 in the view asked for.
  void StartOn(bool keyView) {
    w.reset();
    w = std::make_unique<app::MainWindow>();
    AddEveryCourse();
    w->settings.Load();
    w->DictText.openFile(u"\\lib.dll");
    w->AllReadCount = 0;
    w->SenReadCount = 0;
    w->ModeIndex = 2;
    w->Form1.Show();
    Open(1);
    host.advance(0);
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
    const fs::path bad = Real(BadPath());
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
      if (was.folder || now->second.folder) return name + ": a folder and a file traded places";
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
      // by an import, a course's results by its last pass.
      const bool made = path == Real(app::SettingsFilePath()) || path == Real(NotebookPath(1)) ||
                        path.parent_path().filename() == "Results";
      if (!made) return name + " appeared";
    }
    return {};
  }

  // A file the action may write: it holds all it held plus the change.
  std::string ProblemWithChange(const fs::path& path, const std::string& was, const std::string& now,
                                const Snapshot& after, Action f) const {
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

  // The learner is told when a file's use was lost on the way.
  std::string ProblemWithMessages(Action f) const {
    const bool cannotRead = variant() == Variant::TooLarge || variant() == Variant::Folder ||
                            variant() == Variant::Unreadable;
    auto said = [&](StrView part) { return Told(part); };
    if ((kind() == Kind::Lesson || kind() == Kind::Notebook) && cannotRead && !said(u"课文文件"))
      return "the lesson that did not open was not told";
    if (kind() == Kind::Notebook && variant() == Variant::Missing && !said(u"当前笔记本中没有内容"))
      return "the missing notebook was not told";
    if (kind() == Kind::Lesson && variant() == Variant::Truncated && !said(u"课文文件已损坏"))
      return "the damaged lesson was not told";
    if (kind() == Kind::Results && cannotRead && !said(u"成绩文件无法读取")) return "the results were not told";
    if (kind() == Kind::Settings && cannotRead && f == Action::Exit && !said(u"文件无法读取"))
      return "the settings kept at exit were not told";
    return {};
  }

  std::string RunCase(Action f, bool keyView) {
    try {
      Fresh();
      MakeLibrary();
      const Snapshot before = Take(Root());
      StartOn(keyView);
      OpenBadFromTree();
      Do(f, 1);
      const std::string judged = Judge(before, Take(Root()), f);
      if (!judged.empty()) return judged;
      return ProblemWithMessages(f);
    } catch (const std::exception& e) {
      return std::string("raised: ") + e.what();
    }
  }

  void Fresh() {
    std::error_code ignored;
    fs::remove_all(Outside(), ignored);
    TearDown();
    SetUp();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(Outside(), ignored);
    FaultsFixture::TearDown();
  }

  std::string linkedBytes_;  // what the file linked outside held
};

TEST_P(FaultMatrixTest, EveryFileKeepsWhatItHeldPlusTheLearnersChange) {
  // Every case is run in this process, or as an ordinary user in one child
  // for all of them when mode 000 must count.
  const auto runAll = [&]() -> std::string {
    std::string failures;
    for (const Action f : kActions) {
      for (const bool keyView : {false, true}) {
        const std::string problem = RunCase(f, keyView);
        if (!problem.empty())
          failures += std::string(Name(f)) + (keyView ? " (key view)" : "") + ": " + problem + "\n";
      }
    }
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

INSTANTIATE_TEST_SUITE_P(Files, FaultMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kVariants)),
                         [](const auto& info) {
                           std::string name = std::string(Name(std::get<0>(info.param))) + "_" +
                                              Name(std::get<1>(info.param));
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace lesson::testing
