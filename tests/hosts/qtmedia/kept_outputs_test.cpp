// The outputs the process keeps, on the real sound server: an output left to
// play out sounds for its owner until its count of played time has reached
// what it was fed, and a lend stops it; a free output is lent again rather
// than a new one made.
#include <cmath>
#include <cstdint>
#include <memory>

#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include "fixture.h"
#include "qtmedia/kept_outputs.h"

namespace qtmediatest {
namespace {

using qtmedia::KeptOutputs;
using qtmedia::LendOutput;
using qtmedia::LetPlayOut;
using qtmedia::SoundingOutputs;

constexpr qint64 kSoundUs = 1'000'000;

class KeptOutputsTest : public ::testing::Test {
 protected:
  // A rate no other test plays at: the outputs of this format are the test's.
  KeptOutputsTest() {
    format_.setSampleRate(32000);
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::Int16);
  }
  // A second of a tone lent to `owner` and fed to it, handed over whole (the
  // output idle: it has all of it, the server plays it); the feed for
  // LetPlayOut.
  std::unique_ptr<QIODevice> PlayASecond(QAudioSink*& sink, const QObject& owner) {
    sink = LendOutput(QMediaDevices::defaultAudioOutput(), format_, &owner);
    QByteArray pcm(static_cast<qsizetype>(format_.bytesForDuration(kSoundUs)), '\0');
    auto* samples = reinterpret_cast<std::int16_t*>(pcm.data());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.0627));
    auto feed = std::make_unique<QBuffer>();
    feed->setData(pcm);
    feed->open(QIODevice::ReadOnly);
    sink->start(feed.get());
    EXPECT_NE(sink->state(), QAudio::StoppedState) << "the output did not start";
    EXPECT_TRUE(WaitFor([&] { return sink->state() == QAudio::IdleState; }, 3000)) << "the second was never handed over";
    return feed;
  }
  QAudioFormat format_;
  QObject owner_, other_;
};

// Left to play out with nearly all of its second still to be played, an
// output sounds for whom it was lent to, and for no one else; once its
// count of played time has reached the second it sounds no more, and it is
// the output lent to the next borrower of its format.
TEST_F(KeptOutputsTest, AnOutputLeftToPlayOutSoundsForItsOwnerUntilItHasPlayedItAll) {
  REQUIRE_AUDIO_OUTPUT();
  QAudioSink* sink = nullptr;
  auto feed = PlayASecond(sink, owner_);
  const int kept = KeptOutputs();
  EXPECT_EQ(SoundingOutputs(&owner_), 1) << "a sound handed over whole";
  LetPlayOut(sink, std::move(feed));
  const int sounding = SoundingOutputs(&owner_);
  // Read after the count, the server's figure was no higher at it.
  ASSERT_LT(sink->processedUSecs(), kSoundUs) << "the whole second was played before it was looked at";
  EXPECT_EQ(sounding, 1) << "an output left to play out with its sound still to be played is not counted";
  EXPECT_EQ(SoundingOutputs(&other_), 0);
  ASSERT_TRUE(WaitFor([&] { return SoundingOutputs(&owner_) == 0; }, 5000))
      << "still sounding long after its second: " << sink->processedUSecs() << " us played";
  EXPECT_EQ(LendOutput(QMediaDevices::defaultAudioOutput(), format_, &other_), sink);
  EXPECT_EQ(KeptOutputs(), kept);
  qtmedia::ReturnOutput(sink);
}

// An output still playing out for one owner is lent to another: what it
// played out is stopped, and it sounds for its last owner no more.
TEST_F(KeptOutputsTest, ALendStopsWhatAnOutputPlaysOut) {
  REQUIRE_AUDIO_OUTPUT();
  QAudioSink* sink = nullptr;
  auto feed = PlayASecond(sink, owner_);
  LetPlayOut(sink, std::move(feed));
  ASSERT_EQ(SoundingOutputs(&owner_), 1);
  EXPECT_EQ(LendOutput(QMediaDevices::defaultAudioOutput(), format_, &other_), sink);
  EXPECT_EQ(sink->state(), QAudio::StoppedState);
  EXPECT_EQ(SoundingOutputs(&owner_), 0) << "lent to another, it still sounds for its last owner";
  EXPECT_EQ(SoundingOutputs(&other_), 0) << "lent and not yet fed";
  qtmedia::ReturnOutput(sink);
}

}  // namespace
}  // namespace qtmediatest
