// From the press of "朗读" on sentence study, and from each repeat's start,
// to the first sound of the sentence that reaches the PulseAudio null sink,
// and from the sentence's end to where each reading's sound ended, on
// engine 1 (libmpv, its real default sound output) and on engine 2 (Qt
// Multimedia), for an audio and for a video lesson: median, 95th percentile,
// largest, and how many came later than half a second; the ends' shortest,
// and how many were cut short or ran into the next sentence; starts that
// stayed silent or lost their beginning, and those the program said it could
// not make, besides. The program's own operations on the real event loop;
// the sound is judged from the sink's monitor (recorded by parec) on lessons
// of coded tones (heard_sound.h), encoded as the sample library encodes its
// media.
//
//   bench_sound_onset [presses per engine and lesson]   (default 50; each
//                                                       press reads the
//                                                       sentence twice)
//
// Needs the null sink of scripts/start-pulse.sh (PULSE_SERVER or
// XDG_RUNTIME_DIR as that script leaves them), parec, espeak-ng and ffmpeg:
// the sample library is made in a temp folder first, and the media of its
// first audio and first video lesson replaced by the coded tones.
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "heard_sound.h"
#include "onset_run.h"
#include "qt/app.h"
#include "qt/media.h"
#include "qt/qt_host.h"
#include "sample_folder.h"

namespace {

// As the onset test judges them (tests/hosts/program/sound_onset_test.cpp).
constexpr onset::Limits kDefaultLimits{500, 15, 30};
constexpr onset::Limits kBackupLimits{500, 45, 30};
constexpr int kReadings = 2;  // the press's reading and one repeat

void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char **argv) {
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Engine 1 plays into the sink like engine 2, not into its null output.
  setenv("TAWEI_MPV_AO", "", 1);
  setenv("TAWEI_MPV_VO", "null", 0);
  if (!getenv("PULSE_SERVER")) {
    const char *runtime = getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime ? runtime : "/tmp/tawei-pulse-" + std::to_string(getuid());
    setenv("PULSE_SERVER", ("unix:" + dir + "/pulse/native").c_str(), 1);
  }
  qthost::PrepareDisplay();
  qthost::ChooseMediaBackend();  // as the program does, before any thread
  QApplication app(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  // Always a library of its own: its media are overwritten.
  char *noFolder[] = {argv[0]};
  bench::SampleFolder folder(1, noFolder, "sound-onset-bench");
  if (!folder.ok()) return 1;
  const std::string scratch = (folder.path() / "scratch").string();
  const onset::ToneLesson audio = onset::MakeToneLesson(scratch, onset::MediaKind::Audio);
  const onset::ToneLesson video = onset::MakeToneLesson(scratch, onset::MediaKind::Video);

  int status = 0;
  heard::SinkListener ear;
  qthost::QtHost host;
  app::MainWindow w;
  qthost::SetUpMainWindow(w.Form1);
  std::vector<std::string> messages;
  QTimer watchdog;
  watchdog.setInterval(50);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      messages.push_back(box->text().toStdString());
      box->done(QMessageBox::Ok);
    }
  });
  watchdog.start();
  w.startup.Form_Load();
  Pump(200);
  std::size_t seen = 0;
  const auto told = [&] {
    const bool now = messages.size() > seen;
    seen = messages.size();
    return now;
  };

  std::printf(
      "%d presses per engine and lesson, each sentence read %d times "
      "(\"无间隔\"), %zu and %zu sentences of coded tones\n",
      presses, kReadings, audio.spans.size(), video.spans.size());
  for (const bool backup : {false, true}) {
    if (backup) {
      w.engineChoice.EngineChoicePanel.setVisible(true);
      w.engineChoice.Option3.RaiseMouseUp(platform::ui::kLeftButton, 0, 10, 10);
      Pump(200);
    }
    if (w.engine.BackupEngine() != backup) {
      std::fprintf(stderr, "the engine could not be chosen\n");
      return 1;
    }
    const onset::Limits &limits = backup ? kBackupLimits : kDefaultLimits;
    for (const onset::ToneLesson *lesson : {&audio, &video}) {
      const onset::Figures f = onset::PressRead(w, *lesson, ear, presses, kReadings, limits, Pump, told);
      if (!ear.Listening()) {
        std::fprintf(stderr,
                     "nothing came from the sink's monitor: is the null "
                     "sink there, and parec?\n");
        return 1;
      }
      std::printf("%s, %s lesson:\n%s", backup ? "engine 2 (备用引擎)" : "engine 1 (默认引擎)",
                  lesson == &video ? "video" : "audio", onset::Describe(f, limits).c_str());
      if (f.silent || f.lost || f.clipped || f.cut || f.intoNext || heard::SpreadOf(f.press, limits.startMs).over ||
          heard::SpreadOf(f.repeat, limits.startMs).over)
        status = 2;
    }
  }
  for (const std::string &m : messages) std::printf("message: %s\n", m.c_str());
  return status;
}
