/*
 * Plays one interface sound at a time through a single QSoundEffect that lives as long as the
 * sink.
 */
#include "media/player/SoundEffectSink.h"

#include <QSoundEffect>
#include <QUrl>

namespace qm {

SoundEffectSink::SoundEffectSink()
    : effect_(std::make_unique<QSoundEffect>())
{
}

SoundEffectSink::~SoundEffectSink() = default;

bool SoundEffectSink::play(const QString& source, bool loop)
{
    effect_->stop();
    // A source starting with ':' is a Qt resource path: ":/a.wav" becomes "qrc:/a.wav".
    const QUrl url = source.startsWith(u':') ? QUrl(QStringLiteral("qrc") + source)
                                             : QUrl::fromLocalFile(source);
    effect_->setSource(url);
    effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    effect_->play();
    return true;
}

bool SoundEffectSink::stop()
{
    effect_->stop();
    return true;
}

} // namespace qm
