/*
 * Turns palettes, sounds and registered pictures into binary resource bundles in two phases.
 * writeBundles first stages all the entries as loose files through Bundle::add, then calls
 * Bundle::pack on each bundle, which lists the staged files in a .qrc, runs rcc on it and renames
 * the result into outDir. Since packing starts only after all staging has succeeded, a bad palette
 * or an unwritable entry leaves the bundles already in outDir as they were.
 */
#include "artgen/BundleWriter.h"

#include "artgen/ArtRegistry.h"
#include "artgen/PaletteSource.h"
#include "artgen/SoundArt.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <cstdio>

namespace qm::art {

namespace {

// Each id names both the source and the entry: 130 is read from 130.txt and stored as
// palette/130.pal.
const int kPaletteIds[] = {130, 131, 135};

QString folderOf(ArtKind kind)
{
    switch (kind) {
    case ArtKind::Bitmap:
        return QStringLiteral("bitmap");
    case ArtKind::Icon:
        return QStringLiteral("icon");
    case ArtKind::Cursor:
        return QStringLiteral("cursor");
    }
    return {};
}

// Returns false whatever happens, so callers can report and leave in one statement; a null error
// just drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file that commit() moves into place, so a failed open or a
    // short write returns false without leaving a partial file at path.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// One bundle being assembled in a staging folder: its entries, then the .qrc and rcc.
class Bundle {
public:
    Bundle(QString stage, QString name)
        : stage_(std::move(stage))
        , name_(std::move(name))
    {
        // The folder is emptied first, so each Bundle needs a stage of its own: a second one on
        // the same folder would delete the first one's files.
        QDir(stage_).removeRecursively();
        QDir().mkpath(stage_);
    }

    bool add(const QString& entry, const QByteArray& bytes)
    {
        const QString path = stage_ + u'/' + entry;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Recorded before the write is known to succeed; writeBundles gives up on the first false,
        // so a failed entry is never packed.
        entries_.push_back({entry, path});
        return writeBytes(path, bytes);
    }

    bool pack(const QString& rcc, const QString& outDir, QString* error) const
    {
        QByteArray qrc;
        QXmlStreamWriter xml(&qrc);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("RCC"));
        xml.writeStartElement(QStringLiteral("qresource"));
        xml.writeAttribute(QStringLiteral("prefix"), QStringLiteral("/"));
        for (const auto& [entry, path] : entries_) {
            xml.writeStartElement(QStringLiteral("file"));
            // The alias sets the name inside the bundle, so the program finds :/palette/130.pal;
            // without it the resource would be named after its staging path.
            xml.writeAttribute(QStringLiteral("alias"), entry);
            xml.writeCharacters(path);
            xml.writeEndElement();
        }
        // Also closes the qresource and RCC elements, which are still open here.
        xml.writeEndDocument();
        const QString qrcPath = stage_ + QStringLiteral("/bundle.qrc");
        if (!writeBytes(qrcPath, qrc))
            return fail(error, QStringLiteral("cannot write ") + qrcPath);

        // rcc truncates its output in place, and a running program maps the bundle it loaded:
        // the new bundle is written in the stage and then renamed over the old one, so that a
        // program still running keeps reading the file it mapped.
        const QString packed = stage_ + u'/' + name_;
        QProcess process;
        process.start(rcc, {QStringLiteral("--binary"), QStringLiteral("--no-compress"),
                            QStringLiteral("-o"), packed, qrcPath});
        // A run that cannot start, exceeds two minutes, crashes or exits with a nonzero code
        // counts as a failure.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return fail(error,
                        QStringLiteral("rcc failed for %1: %2")
                            .arg(name_, QString::fromLocal8Bit(process.readAllStandardError())));
        const QString output = outDir + u'/' + name_;
        // QFile::rename refuses a target that already exists, whereas a POSIX rename replaces it
        // in one step. That needs both paths on one file system, which is why the stage lies
        // inside outDir.
        if (std::rename(QFile::encodeName(packed).constData(),
                        QFile::encodeName(output).constData()) != 0)
            return fail(error, QStringLiteral("cannot replace ") + output);
        return true;
    }

private:
    QString stage_;
    QString name_;
    std::vector<std::pair<QString, QString>> entries_;
};

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is given by name because a buffer has no file suffix to take it from.
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

bool writeBundles(const BundleOptions& options, QString* error)
{
    // Checked before any folder is created or emptied.
    if (!ArtRegistry::instance().duplicates().empty())
        return fail(error, QStringLiteral("picture id %1 is registered twice")
                               .arg(ArtRegistry::instance().duplicates().front()));
    QDir().mkpath(options.outDir);
    const QString stageRoot = options.outDir + QStringLiteral("/artgen-stage");

    Bundle program(stageRoot + QStringLiteral("/app"), QStringLiteral("qm_app.rcc"));
    for (int id : kPaletteIds) {
        QFile source(QStringLiteral("%1/%2.txt").arg(options.paletteDir).arg(id));
        if (!source.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read ") + source.fileName());
        QString paletteError;
        const QByteArray bytes = compilePalette(QString::fromUtf8(source.readAll()), &paletteError);
        // An empty result is how a palette that did not compile is recognised; its message is then
        // prefixed with the file name.
        if (bytes.isEmpty())
            return fail(error, source.fileName() + QStringLiteral(": ") + paletteError);
        if (!program.add(QStringLiteral("palette/%1.pal").arg(id), bytes))
            return fail(error, QStringLiteral("cannot stage palette %1").arg(id));
    }

    for (int id : kInterfaceSoundIds) {
        if (!program.add(QStringLiteral("sound/%1.wav").arg(id), interfaceSound(id)))
            return fail(error, QStringLiteral("cannot stage sound %1").arg(id));
    }

    // The index is the screen class passed to render, so the order of these three matters.
    Bundle classes[3] = {{stageRoot + QStringLiteral("/res0"), QStringLiteral("qm_res0.rcc")},
                         {stageRoot + QStringLiteral("/res1"), QStringLiteral("qm_res1.rcc")},
                         {stageRoot + QStringLiteral("/res2"), QStringLiteral("qm_res2.rcc")}};
    for (const ArtPiece* piece : ArtRegistry::instance().pieces()) {
        const QString entry = QStringLiteral("%1/%2.png").arg(folderOf(piece->kind)).arg(piece->id);
        bool ok = true;
        // Program art and all icons and cursors are drawn once, at screen class 1: cursor 262
        // becomes cursor/262.png in the program bundle alone. Other bitmaps are drawn once per
        // class under the same entry name in each class bundle.
        if (isProgramArt(*piece) || piece->kind != ArtKind::Bitmap) {
            ok = program.add(entry, png(render(*piece, 1)));
        } else {
            for (int screenClass = 0; screenClass < 3 && ok; ++screenClass)
                ok = classes[screenClass].add(entry, png(render(*piece, screenClass)));
        }
        if (!ok)
            return fail(error, QStringLiteral("cannot stage picture %1").arg(piece->id));
    }

    if (!program.pack(options.rcc, options.outDir, error))
        return false;
    for (const Bundle& bundle : classes) {
        if (!bundle.pack(options.rcc, options.outDir, error))
            return false;
    }
    return true;
}

} // namespace qm::art
