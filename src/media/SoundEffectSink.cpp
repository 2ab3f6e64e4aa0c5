#include "media/SoundTable.h"

#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace qm {
namespace {

// One QSoundEffect is the channel: a new source replaces the sound that played. It is made
// for the first sound: making it starts the system's audio service and loads its libraries
// (megabytes of memory and some milliseconds), which a reader who hears nothing never needs.
class SoundEffectSink : public SoundSink {
public:
    bool play(const QString& source, bool loop) override
    {
        if (!effect_)
            effect_ = std::make_unique<QSoundEffect>();
        effect_->stop();
        const QUrl url = source.startsWith(u':') ? QUrl(QStringLiteral("qrc") + source)
                                                 : QUrl::fromLocalFile(source);
        effect_->setSource(url);
        effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect_->play();
        return true;
    }
    bool stop() override
    {
        if (effect_)
            effect_->stop();
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace

std::unique_ptr<SoundSink> CreateSoundEffectSink()
{
    return std::make_unique<SoundEffectSink>();
}

} // namespace qm
