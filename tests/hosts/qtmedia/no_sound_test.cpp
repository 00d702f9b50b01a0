// Engine 2 on a machine without a sound output. Qt looks for the sound
// server once per process, so this suite is a program of its own, started
// with a sound server that is not there (PULSE_SERVER in its test entry):
// no earlier test can have found one.
#include <vector>

#include "fixture.h"
#include "qtmedia/qt_mci.h"

namespace qtmediatest {
namespace {

using platform::media::MciMode;
using platform::media::MciNotify;

// The media still opens, and a play is answered by Failure at once, so that
// the program tells the learner; the backend must not be left to write sound
// to an output it could not open, which crashes it.
class MciWithoutSound : public ProgramFolderTest {};

TEST_F(MciWithoutSound, OpensButAPlayFailsAtOnce) {
  ASSERT_FALSE(qtmedia::HasAudioOutput()) << "a sound output was found: this test needs none (see its test entry)";
  WriteTone(File("tone.wav"), 1.0);
  qtmedia::QtMci mci;
  std::vector<MciNotify> done;
  mci.Done = [&](MciNotify n) { done.push_back(n); };
  mci.setTimeFormat(0);
  mci.setNotify(true);
  mci.setFileName(u"tone.wav");
  mci.Command(u"open");
  ASSERT_EQ(mci.Error(), 0) << platform::ToUtf8(mci.ErrorMessage());
  EXPECT_EQ(mci.Length(), 1000);
  mci.setFrom(200);
  mci.Command(u"play");
  ASSERT_TRUE(WaitFor([&] { return !done.empty(); }, 500)) << "no answer to the play";
  Pump(300);
  EXPECT_EQ(done, std::vector<MciNotify>{MciNotify::Failure});
  EXPECT_EQ(mci.Mode(), MciMode::Stopped);
  mci.Command(u"close");
}

}  // namespace
}  // namespace qtmediatest
