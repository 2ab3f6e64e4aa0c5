/*
 * Registers two Qt resource bundles and finds bitmaps, sounds and other resources in them. The
 * program's bundle and that of the screen class are mounted under separate roots, so a lookup can
 * choose between them. A non-empty bundle path member means that this bundle is registered, and
 * the load methods and the destructor rely on it to unregister. Lookups go through find(), which
 * yields a path or an empty string, and the readers turn an empty path into an empty result.
 */
#include "shell/ResourceLibrary.h"

#include "platform/PathResolver.h"
#include "platform/SaveFile.h"
#include "platform/VolumeProvider.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

namespace qm {

namespace {

// Unregistering must name the same root as registering did, so both use these constants.
const QString kProgramRoot = QStringLiteral("/qm/app");
const QString kLibraryRoot = QStringLiteral("/qm/res");

QString entryName(ResourceKind kind, int id)
{
    switch (kind) {
    case ResourceKind::Bitmap:
        return QStringLiteral("bitmap/%1.png").arg(id);
    case ResourceKind::Palette:
        return QStringLiteral("palette/%1.pal").arg(id);
    case ResourceKind::Sound:
        return QStringLiteral("sound/%1.wav").arg(id);
    case ResourceKind::Cursor:
        return QStringLiteral("cursor/%1.png").arg(id);
    case ResourceKind::Icon:
        return QStringLiteral("icon/%1.png").arg(id);
    }
    return {};
}

QString existing(const QString& root, ResourceKind kind, int id)
{
    // The colon marks a Qt resource path: bitmap 7220 of the screen bundle becomes
    // ":/qm/res/bitmap/7220.png".
    const QString path = u':' + root + u'/' + entryName(kind, id);
    return QFileInfo::exists(path) ? path : QString();
}

bool isPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

} // namespace

const QString ResourceLibrary::kProgramBundle = QStringLiteral("qm_app.rcc");

QString ResourceLibrary::bundleName(int screenClass)
{
    return QStringLiteral("qm_res%1.rcc").arg(screenClass);
}

QString ResourceLibrary::unableToLoadMessage(const QString& path)
{
    return QStringLiteral("Unable to load:  %1.\n").arg(path) +
           QStringLiteral("The Quillmark program requires a minimum 16Mb of RAM to run "
                          "successfully.\n") +
           QStringLiteral("If you meet this minimum requirement,\n") +
           QStringLiteral("you may need to increase your virtual memory settings.");
}

ResourceLibrary::~ResourceLibrary()
{
    if (!screenBundle_.isEmpty())
        QResource::unregisterResource(screenBundle_, kLibraryRoot);
    if (!programBundle_.isEmpty())
        QResource::unregisterResource(programBundle_, kProgramRoot);
}

bool ResourceLibrary::loadProgramResources(const QString& programDir)
{
    const QString path = withTrailingSlash(programDir) + kProgramBundle;
    // The old bundle goes first, so a failed load leaves no program bundle registered, even if
    // there was one before.
    if (!programBundle_.isEmpty())
        QResource::unregisterResource(programBundle_, kProgramRoot);
    programBundle_.clear();
    if (!isPresent(path) || !QResource::registerResource(path, kProgramRoot))
        return false;
    programBundle_ = path;
    return true;
}

QString copyBundle(const QString& source, const QString& destination)
{
    const QString failed = QStringLiteral("Copy file failed:  %1").arg(source);
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed;
    const QByteArray bytes = in.readAll();
    // readAll() returns what it got even when reading breaks off, so the error state is checked
    // before anything is written. A true result from saveWhole() counts as failure; the text names
    // the source in either case.
    if (in.error() != QFileDevice::NoError || saveWhole(destination, bytes))
        return failed;
    return {};
}

bool ResourceLibrary::loadScreenBundle(int screenClass, const QString& programDir,
                                       const LoadHooks& hooks)
{
    const QString name = bundleName(screenClass);
    const QString path = withTrailingSlash(programDir) + name;
    auto report = [&](const QString& text) {
        if (hooks.reportError)
            hooks.reportError(text);
    };

    if (!isPresent(path)) {
        const std::optional<QString> folder =
            hooks.locateResourceFolder ? hooks.locateResourceFolder() : std::nullopt;
        // Giving up shows no message here and leaves a previously loaded screen bundle registered.
        if (!folder)
            return false;
        // Finds the file even if its name on the disc differs in case, such as "QM_RES2.RCC". If
        // nothing matches, the plain name is used and the copy fails on it.
        const QString source =
            resolvePathNoCase(*folder, name).value_or(withTrailingSlash(*folder) + name);
        if (hooks.copy) {
            hooks.copy(source, path);
        } else if (const QString error = copyBundle(source, path); !error.isEmpty()) {
            report(error);
        }
    }

    // All screen bundles share one root and the same entry names, so the old one is removed before
    // the next is registered.
    if (!screenBundle_.isEmpty())
        QResource::unregisterResource(screenBundle_, kLibraryRoot);
    screenBundle_.clear();
    // This check also settles how the copy went: after a cancelled or failed copy the file is
    // still absent, and loading ends here with the message.
    if (!isPresent(path) || !QResource::registerResource(path, kLibraryRoot)) {
        report(unableToLoadMessage(path));
        return false;
    }
    screenBundle_ = path;
    return true;
}

QString ResourceLibrary::find(ResourceKind kind, int id) const
{
    // Bitmaps have no fallback: 6999 is looked for only in the program's bundle, 7000 only in the
    // screen bundle.
    if (kind == ResourceKind::Bitmap)
        return existing(id < kFirstLibraryBitmap ? kProgramRoot : kLibraryRoot, kind, id);
    QString path = existing(kProgramRoot, kind, id);
    return path.isEmpty() ? existing(kLibraryRoot, kind, id) : path;
}

QByteArray ResourceLibrary::data(ResourceKind kind, int id) const
{
    const QString path = find(kind, id);
    if (path.isEmpty())
        return {};
    QFile file(path);
    // A resource that cannot be opened gives the same empty array as a missing one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage ResourceLibrary::bitmap(int id) const
{
    return picture(ResourceKind::Bitmap, id);
}

QImage ResourceLibrary::icon(int id) const
{
    return picture(ResourceKind::Icon, id);
}

QImage ResourceLibrary::picture(ResourceKind kind, int id) const
{
    const QString path = find(kind, id);
    if (path.isEmpty())
        return {};
    // The bundles' pictures are PNG files, read by Qt's own PNG reader: left to detect the
    // format, Qt would load every image plugin (and the libraries behind them) to ask each.
    QImageReader reader(path, "png");
    // With detection off, data that is not PNG gives a null image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace qm
