#pragma once
// Audio outputs kept for the life of the process and lent out one sound at a
// time. An output is never deleted: the sound server's thread may still call
// one back after it was stopped (the answer to a drain it asked for when its
// sound ran out comes on that thread, with no way to cancel it), and an
// output freed under that answer takes the program down. An output that is
// not lent is kept for the next sound of its device and format, so the
// outputs stay as few as the sounds that ever play at once.
//
// Lives on the GUI thread, as the outputs do.
#include <memory>

#include <QAudioDevice>
#include <QAudioFormat>

class QAudioSink;
class QIODevice;
class QObject;

namespace qtmedia {

// An output for `format` on `device`, lent to `owner` (a tag for
// SoundingOutputs(), never dereferenced): one that is not lent, stopped if it
// still played out a sound, else a new one. The borrower connects to it as it
// likes and gives it back with ReturnOutput() or LetPlayOut().
QAudioSink* LendOutput(const QAudioDevice& device, const QAudioFormat& format, const QObject* owner);
// Stops the output now (a sound cut), drops every connection to its state,
// and keeps it. The data it played may be deleted once this returns.
void ReturnOutput(QAudioSink* sink);
// Gives back an output whose sound is handed over whole but may still be
// on its way to the speaker: it plays out what it holds, from `feed`, which
// is kept with it, and is stopped only when it is lent again. Until its
// count of played time has reached what it was fed, it still sounds for the
// owner it was lent to.
void LetPlayOut(QAudioSink* sink, std::unique_ptr<QIODevice> feed);
// How many outputs lent to `owner` are sounding: fed, or left to play out
// what they were fed and not yet through it by their count of played time.
int SoundingOutputs(const QObject* owner);
// How many outputs the process keeps, lent or not.
int KeptOutputs();

}  // namespace qtmedia
