// Which Qt Multimedia backend the engines use: what plugin folders hold, by
// the plugins' own metadata, the choice among what is there, as Qt is told
// it, and whether the chosen one loads; over folders the tests lay out, not
// over what this machine has installed.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <QByteArray>
#include <QLibraryInfo>
#include <QString>

#include <gtest/gtest.h>

#include "qtmedia/backend.h"

namespace qtmediatest {
namespace {

namespace fs = std::filesystem;

// Folders laid out as plugin folders, holding copies of the machine's own
// backend plugins (and whatever else a test puts there).
class PluginFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qtmedia-plugins-" + std::to_string(::getpid()));
    fs::remove_all(root_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  QString Folder(const std::string& name, const std::vector<std::string>& plugins) {
    const fs::path multimedia = root_ / name / "multimedia";
    fs::create_directories(multimedia);
    for (const std::string& p : plugins) fs::copy_file(System() / p, multimedia / p);
    return QString::fromStdString((root_ / name).string());
  }
  static fs::path System() {
    return (QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/multimedia")).toStdString();
  }

  fs::path root_;
};

constexpr const char* kFFmpeg = "libffmpegmediaplugin.so";
constexpr const char* kGStreamer = "libgstreamermediaplugin.so";

TEST_F(PluginFolders, TheBackendsAreTheMultimediaPluginsThere) {
  const QString both = Folder("both", {kFFmpeg, kGStreamer});
  const QString gstreamer = Folder("gstreamer", {kGStreamer});
  const QString empty = Folder("empty", {});
  // What is no backend plugin does not count: a file that is no library,
  // and a plugin of another kind.
  const QString other = Folder("other", {});
  std::ofstream(fs::path(other.toStdString()) / "multimedia" / "libjunk.so") << "not a library\n";
  const fs::path imageFormats = System().parent_path() / "imageformats";
  for (const fs::directory_entry& e : fs::directory_iterator(imageFormats)) {
    fs::copy_file(e.path(), fs::path(other.toStdString()) / "multimedia" / e.path().filename());
    break;
  }
  const QString none = QString::fromStdString((root_ / "no such folder").string());

  EXPECT_EQ(qtmedia::BackendsIn({both}), (QStringList{"ffmpeg", "gstreamer"}));
  EXPECT_EQ(qtmedia::BackendsIn({gstreamer}), QStringList{"gstreamer"});
  EXPECT_EQ(qtmedia::BackendsIn({empty, other, none}), QStringList{});
  EXPECT_EQ(qtmedia::BackendsIn({gstreamer, both}), (QStringList{"gstreamer", "ffmpeg"})) << "each once";
}

TEST(DecideBackend, TheNamedOneThenFFmpegsThenAnyAndTheLogIsToldOfAnyOtherChoice) {
  struct Case {
    const char* why;
    QString named;
    QStringList there;
    QString chosen;
    bool noted;
  };
  const QStringList both = {"ffmpeg", "gstreamer"};
  const Case cases[] = {
      {"none named", "", both, "ffmpeg", false},
      {"none named, no FFmpeg", "", {"gstreamer"}, "gstreamer", true},
      {"named and there", "gstreamer", both, "gstreamer", false},
      {"named and not there", "nosuch", both, "ffmpeg", true},
      {"FFmpeg named and not there", "ffmpeg", {"gstreamer"}, "gstreamer", true},
      {"none there", "", {}, "", true},
      {"named, none there", "ffmpeg", {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const qtmedia::BackendChoice choice = qtmedia::DecideBackend(c.named, c.there);
    EXPECT_EQ(choice.backend, c.chosen);
    EXPECT_EQ(!choice.note.isEmpty(), c.noted) << choice.note.toStdString();
  }
}

// The variable QT_MEDIA_BACKEND as a test sets it, and as it was after.
class BackendVariable {
 public:
  BackendVariable() : saved_(qgetenv("QT_MEDIA_BACKEND")), wasSet_(qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) {}
  ~BackendVariable() { Set(wasSet_ ? QString::fromUtf8(saved_) : QString()); }
  static void Set(const QString& named) {
    if (named.isEmpty())
      qunsetenv("QT_MEDIA_BACKEND");
    else
      qputenv("QT_MEDIA_BACKEND", named.toUtf8());
  }

 private:
  QByteArray saved_;
  bool wasSet_;
};

// The choice over the plugin folders given, whatever this machine has:
// QT_MEDIA_BACKEND is set to it, a backend named there and not there is
// replaced, with none there the variable is left as it was; the log is told
// of every choice but the usual one.
TEST_F(PluginFolders, TheChoiceIsSetForQtAndAnyUnusualOneIsTold) {
  struct Case {
    const char* why;
    QString named;
    QString folder;
    QString chosen;
    QByteArray set;  // what the variable holds after; empty: unset
    bool told;
  };
  const QString both = Folder("both", {kFFmpeg, kGStreamer});
  const QString gstreamer = Folder("gstreamer", {kGStreamer});
  const QString empty = Folder("empty", {});
  const Case cases[] = {
      {"none named, both there", "", both, "ffmpeg", "ffmpeg", false},
      {"none named, no FFmpeg", "", gstreamer, "gstreamer", "gstreamer", true},
      {"named and there", "gstreamer", both, "gstreamer", "gstreamer", false},
      {"named and not there", "ffmpeg", gstreamer, "gstreamer", "gstreamer", true},
      {"named, none there", "ffmpeg", empty, "", "ffmpeg", true},
      {"none named, none there", "", empty, "", "", true},
  };
  BackendVariable variable;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    BackendVariable::Set(c.named);
    ::testing::internal::CaptureStderr();
    const qtmedia::BackendChoice choice = qtmedia::ChooseBackend({c.folder});
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), c.set);
    EXPECT_EQ(choice.backend, c.chosen);
    EXPECT_EQ(!log.empty(), c.told) << log;
  }
}

// A copy of the plugin `from` at `to` that needs, in place of `library`, a
// library no machine has: its metadata reads as before, and it cannot be
// loaded.
void WriteUnloadableCopy(const fs::path& from, const fs::path& to, const std::string& library) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string missing = library;
  missing[3] = 'X';  // "libX...": as long as the name it replaces
  for (std::size_t at = bytes.find(library + '\0'); at != std::string::npos; at = bytes.find(library + '\0', at))
    bytes.replace(at, library.size(), missing);
  std::ofstream(to, std::ios::binary) << bytes;
}

// Whether the backend Qt is to take loads, over the plugin folders given:
// the named one, or every one there; refused, and the log told why, when
// it is not there, when none is, or when its libraries are missing.
TEST_F(PluginFolders, TheBackendToBeTakenMustLoadOrTheLogIsToldWhy) {
  const QString gstreamer = Folder("gstreamer", {kGStreamer});
  const QString empty = Folder("empty", {});
  const QString broken = Folder("broken", {});
  WriteUnloadableCopy(System() / kGStreamer, fs::path(broken.toStdString()) / "multimedia" / kGStreamer,
                      "libgstreamer-1.0.so.0");
  ASSERT_EQ(qtmedia::BackendsIn({broken}), QStringList{"gstreamer"}) << "the copy reads as the backend";
  struct Case {
    const char* why;
    QString folder;
    QString named;
    bool loads;
  };
  const Case cases[] = {
      {"named and there", gstreamer, "gstreamer", true},
      {"none named: each there", gstreamer, "", true},
      {"named and not there", gstreamer, "ffmpeg", false},
      {"none there", empty, "", false},
      {"there, its libraries missing", broken, "gstreamer", false},
      {"none named, one there with its libraries missing", broken, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ::testing::internal::CaptureStderr();
    const bool loads = qtmedia::BackendLoadsFrom({c.folder}, c.named);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(log.empty(), c.loads) << log;
  }
}

}  // namespace
}  // namespace qtmediatest
