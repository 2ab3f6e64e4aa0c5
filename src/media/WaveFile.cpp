/*
 * Computes tone samples and wraps a sample list in a 44-byte header, all in memory.
 */
#include "media/WaveFile.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <cmath>

namespace qm {

QByteArray waveFile(const QVector<qint16>& samples, int sampleRate)
{
    const auto dataBytes = quint32(samples.size() * 2);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // Counts the bytes after this field, 36 of header plus the data: 100 samples give 236.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(sampleRate) << quint32(sampleRate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 sample : samples)
        out << sample;
    return bytes;
}

QVector<qint16> sineTone(double hz, int ms, int amplitude, int sampleRate)
{
    const int count = sampleRate * ms / 1000;
    // At least 1, because a rate below 200 gives 0 here and edge divides by it.
    const int fade = std::max(1, sampleRate * 5 / 1000);
    QVector<qint16> samples(count);
    for (int i = 0; i < count; ++i) {
        // The first and last samples get 0; at 8000 per second fade is 40, so sample 20 of a long
        // tone gets half.
        const double edge = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        samples[i] =
            qint16(std::lround(amplitude * edge * std::sin(2 * M_PI * hz * i / sampleRate)));
    }
    return samples;
}

} // namespace qm
