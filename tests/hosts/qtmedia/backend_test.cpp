// Which Qt Multimedia backend the engines use: what plugin folders hold, by
// the plugins' own metadata, and the choice among what is there.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <QLibraryInfo>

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

// The process's own choice, made before its first thread (test_main.cpp):
// FFmpeg's on this machine, which has it, and it loads.
TEST(ChooseBackend, OnThisMachineTheFFmpegBackendIsChosenAndLoads) {
  EXPECT_EQ(qgetenv("QT_MEDIA_BACKEND"), QByteArray("ffmpeg"));
  EXPECT_TRUE(qtmedia::BackendLoads());
}

}  // namespace
}  // namespace qtmediatest
