#include "media/MediaModule.h"

#include "media/MediaModuleId.h"
#include "media/MoviePlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStringList>

namespace qm {
namespace {

// The module's player derives from MoviePlayer and takes its interface (meta-object, vtable)
// from the program (host-symbols.list): this reference links that interface into every program
// that loads the module, whether or not the program makes a player of its own.
[[gnu::used]] const QMetaObject* const kPlayerInterface = &MoviePlayer::staticMetaObject;

/// Where the module is looked for: beside the program, as installed and as the build puts it
/// beside the reader, then where the build made it (for the build's tests and tools).
QStringList moduleCandidates()
{
    QStringList paths;
    if (QCoreApplication::instance())
        paths << QCoreApplication::applicationDirPath() + u'/' +
                     QStringLiteral(QM_MEDIA_MODULE_FILE);
    paths << QStringLiteral(QM_MEDIA_MODULE_BUILD_PATH);
    return paths;
}

} // namespace

MediaModule* loadMediaModule(const QStringList& candidates)
{
    QStringList tried;
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        // Kept loaded: the players it makes run its code until the program ends.
        QPluginLoader loader(path);
        // Read from the file without loading it: a module of another build runs no code here.
        const QString iid = loader.metaData().value(QStringLiteral("IID")).toString();
        if (!iid.isEmpty() && iid != QLatin1String(QM_MEDIA_MODULE_IID)) {
            tried << QStringLiteral("%1 (made by another build of the reader: %2)").arg(path, iid);
            continue;
        }
        if (auto* module = qobject_cast<MediaModule*>(loader.instance()))
            return module;
        tried << QStringLiteral("%1 (%2)").arg(path, loader.errorString());
    }
    if (tried.isEmpty())
        qWarning("The movie and sound module is missing (looked for %s): movies and sounds do "
                 "not play.",
                 qPrintable(candidates.join(QStringLiteral(", "))));
    else
        qWarning("The movie and sound module could not be loaded: %s. Movies and sounds do not "
                 "play.",
                 qPrintable(tried.join(QStringLiteral(", "))));
    return nullptr;
}

namespace {

/// The interface-sound channel the program holds from start-up: the module's QSoundEffect,
/// made at the first sound.
class ModuleSoundSink : public SoundSink {
public:
    bool play(const QString& source, bool loop) override
    {
        if (!sink_) {
            MediaModule* module = mediaModule();
            if (!module)
                return false;
            sink_ = module->createSoundSink();
        }
        return sink_->play(source, loop);
    }
    bool stop() override { return !sink_ || sink_->stop(); }

private:
    std::unique_ptr<SoundSink> sink_;
};

} // namespace

MediaModule* mediaModule()
{
    static MediaModule* const module = loadMediaModule(moduleCandidates());
    return module;
}

std::unique_ptr<SoundSink> CreateSoundEffectSink()
{
    return std::make_unique<ModuleSoundSink>();
}

} // namespace qm
