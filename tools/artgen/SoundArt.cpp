#include "artgen/SoundArt.h"

#include "media/WaveFile.h"

namespace qm::art {
namespace {

constexpr int kSampleRate = 22050;
constexpr int kAmplitude = 6000;

struct Tone {
    int id;
    double hz;     // first tone
    double nextHz; // second tone, 0 for none
    int ms;        // length of each tone
};

// Rolling sounds are short enough to loop; stops and clicks fall in pitch.
constexpr Tone kSounds[] = {
    {9026, 660, 0, 60}, {9027, 520, 0, 120},  {9028, 880, 660, 70}, {9029, 440, 330, 90},
    {9030, 990, 0, 40}, {9031, 587, 784, 80}, {9032, 784, 587, 80},
};

} // namespace

QByteArray interfaceSound(int id)
{
    for (const Tone& tone : kSounds) {
        if (tone.id != id)
            continue;
        QVector<qint16> samples = sineTone(tone.hz, tone.ms, kAmplitude, kSampleRate);
        if (tone.nextHz > 0)
            samples += sineTone(tone.nextHz, tone.ms, kAmplitude, kSampleRate);
        return waveFile(samples, kSampleRate);
    }
    return {};
}

} // namespace qm::art
