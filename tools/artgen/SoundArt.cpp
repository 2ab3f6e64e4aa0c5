#include "artgen/SoundArt.h"

#include "media/WaveFile.h"

namespace qm::art {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kAmplitude = 6000;

struct SoundSpec {
    int id;
    double hz;     // first tone
    double nextHz; // second tone, 0 for none
    int ms;        // length of each tone
};

// Rolling sounds are short enough to loop; stops and clicks fall in pitch.
constexpr SoundSpec kSounds[] = {
    {9026, 660, 0, 60}, {9027, 520, 0, 120},  {9028, 880, 660, 70}, {9029, 440, 330, 90},
    {9030, 990, 0, 40}, {9031, 587, 784, 80}, {9032, 784, 587, 80},
};

} // namespace

QByteArray interfaceSound(int id)
{
    for (const SoundSpec& spec : kSounds) {
        if (spec.id != id)
            continue;
        QVector<qint16> samples = sineTone(spec.hz, spec.ms, kAmplitude, kSampleRate);
        if (spec.nextHz > 0)
            samples += sineTone(spec.nextHz, spec.ms, kAmplitude, kSampleRate);
        return waveFile(samples, kSampleRate);
    }
    return {};
}

} // namespace qm::art
