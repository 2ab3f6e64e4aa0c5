#include "media/SoundTable.h"

#include <QSoundEffect>
#include <QUrl>

namespace qm {
namespace {

// One QSoundEffect is the channel: a new source replaces the sound that played.
class SoundEffectSink : public SoundSink {
public:
    bool play(const QString& source, bool loop) override
    {
        effect_.stop();
        const QUrl url = source.startsWith(u':') ? QUrl(QStringLiteral("qrc") + source)
                                                 : QUrl::fromLocalFile(source);
        effect_.setSource(url);
        effect_.setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect_.play();
        return true;
    }
    bool stop() override
    {
        effect_.stop();
        return true;
    }

private:
    QSoundEffect effect_;
};

} // namespace

std::unique_ptr<SoundSink> CreateSoundEffectSink()
{
    return std::make_unique<SoundEffectSink>();
}

} // namespace qm
