#pragma once

// Writes mono 16-bit PCM WAVE files, byte for byte the same on every run: the interface sounds
// the art tool builds and the clips of tests.

#include <QByteArray>
#include <QVector>

namespace qm {

/// A WAVE file of `samples` at `sampleRate` per second.
QByteArray waveFile(const QVector<qint16>& samples, int sampleRate);

/// `ms` milliseconds of a sine tone of `hz` at `amplitude` (0 to 32767), faded in and out over
/// the first and last 5 ms so that it starts and ends without a click.
QVector<qint16> sineTone(double hz, int ms, int amplitude, int sampleRate);

} // namespace qm
