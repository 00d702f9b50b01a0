#include "qtmedia/kept_outputs.h"

#include <vector>

#include <QAudioSink>
#include <QIODevice>
#include <QObject>

namespace qtmedia {

namespace {

struct Kept {
  QAudioSink* sink;
  QByteArray deviceId;
  QAudioFormat format;
  // Whom it was lent to: while lent, or playing out for them; nullptr once
  // it was given back stopped.
  const QObject* owner;
  bool lent;
  // What an output playing out reads from: the output keeps a pointer to
  // it (its server thread asks whether it is at its end) until stopped.
  std::shared_ptr<QIODevice> feed;
};

// Never freed, on purpose (see the header): a process ending with outputs
// still held is what keeps the server's late answers harmless.
std::vector<Kept>& Outputs() {
  static auto* outputs = new std::vector<Kept>;
  return *outputs;
}

Kept* Find(const QAudioSink* sink) {
  for (Kept& k : Outputs())
    if (k.sink == sink) return &k;
  return nullptr;
}

bool Sounding(const Kept& k) {
  const QAudio::State state = k.sink->state();
  if (state != QAudio::ActiveState && state != QAudio::IdleState) return false;
  if (k.lent) return true;
  // Left to play out: sounding until its count of played time has reached
  // all it was fed.
  return k.feed != nullptr && k.sink->processedUSecs() < k.format.durationForBytes(k.feed->size());
}

void Stop(Kept& k) {
  k.sink->stop();
  k.owner = nullptr;
  k.feed.reset();
}

}  // namespace

QAudioSink* LendOutput(const QAudioDevice& device, const QAudioFormat& format, const QObject* owner) {
  for (Kept& k : Outputs()) {
    if (!k.lent && k.deviceId == device.id() && k.format == format) {
      Stop(k);
      k.owner = owner;
      k.lent = true;
      // As on a new output: one asks the server again for the buffer its
      // last stream was given, is given less each time, and ends with a
      // buffer smaller than what it feeds at once, which it then never does.
      k.sink->setBufferSize(0);
      return k.sink;
    }
  }
  auto* sink = new QAudioSink(device, format);
  Outputs().push_back({sink, device.id(), format, owner, true, nullptr});
  return sink;
}

void ReturnOutput(QAudioSink* sink) {
  Kept* k = Find(sink);
  if (k == nullptr) return;
  QObject::disconnect(sink, &QAudioSink::stateChanged, nullptr, nullptr);
  Stop(*k);
  k->lent = false;
}

void LetPlayOut(QAudioSink* sink, std::unique_ptr<QIODevice> feed) {
  Kept* k = Find(sink);
  if (k == nullptr) return;
  QObject::disconnect(sink, &QAudioSink::stateChanged, nullptr, nullptr);
  k->lent = false;
  k->feed = std::move(feed);
}

int SoundingOutputs(const QObject* owner) {
  int n = 0;
  for (const Kept& k : Outputs()) n += k.owner == owner && owner != nullptr && Sounding(k);
  return n;
}

int KeptOutputs() { return static_cast<int>(Outputs().size()); }

}  // namespace qtmedia
