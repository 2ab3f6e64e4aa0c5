#pragma once

// Writes QuickTime movie files (".mov") of uncompressed pictures and sound: a video track of
// 32-bit ARGB frames ("raw ") and a sound track of 16-bit little-endian mono samples ("sowt"),
// either or both. The bytes depend on the input alone, so a build writes the same file every
// time. Every decoder of the QuickTime container plays them.

#include <QByteArray>
#include <QImage>
#include <QVector>
#include <vector>

namespace qm::builder {

struct QuickTimeClip {
    /// Frames of one size; none for a sound clip.
    std::vector<QImage> frames;
    /// Frames a second; must divide 600 (the movie's time scale).
    int framesPerSecond = 10;
    /// Mono samples; none for a silent movie.
    QVector<qint16> samples;
    int sampleRate = 22050;
};

/// The file of `clip`. Throws std::invalid_argument when the clip holds nothing, its frames
/// differ in size or its frame rate does not divide 600.
QByteArray writeQuickTime(const QuickTimeClip& clip);

} // namespace qm::builder
