/*
 * Gives the picture command the surroundings that the media code expects, working from a folder of
 * sample discs. The session reads the link table from disc 1 first and registers nothing if that
 * fails. Otherwise it hands out pointers to its own link table, folder finder, media stores and
 * interface host, and its destructor withdraws them. It must therefore outlive whatever uses those
 * services.
 */
#include "PictureDiscs.h"

#include "artgen/ArtRegistry.h"
#include "builder/DiscBuilder.h"
#include "media/MediaServices.h"
#include "platform/PathResolver.h"
#include "search/RomLinkFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace qmtool {

DiscFolders::DiscFolders(QString root)
    : root_(std::move(root))
{
}

// Disc 2 has its own folder and any other number falls back to disc 1. The kind of data makes no
// difference.
std::optional<QString> DiscFolders::LocateDataPath(DataDirType, int disc, bool)
{
    const QString folder = qm::builder::DiscBuilder::dataFolder(root_, disc == 2 ? 2 : 1);
    if (!QDir(folder).exists())
        return std::nullopt;
    return folder + u'/';
}

void ConsoleKit::showMessage(const QString& text)
{
    std::fprintf(stderr, "qmtool: %s\n", qPrintable(text));
}

// Draws the built-in piece with this id and encodes it as PNG in memory. An unknown id gives an
// empty array.
QByteArray ConsoleKit::bitmapData(qm::ResourceModule, int id)
{
    const qm::art::ArtPiece* piece = qm::art::ArtRegistry::instance().find(id);
    if (!piece)
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    qm::art::render(*piece, 1).save(&buffer, "PNG");
    return png;
}

namespace {

// Gives nothing when the folder or file is missing or cannot be opened. The file name is matched
// without regard to case.
std::optional<qm::RomLinkTable> readRomLinks(DiscFolders& folders)
{
    const std::optional<QString> folder = folders.LocateDataPath(DATADIR_SEARCH, 1, false);
    const auto path = folder ? qm::resolvePathNoCase(*folder, QString::fromLatin1(qm::kRomLinkFile))
                             : std::nullopt;
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    return qm::RomLinkTable(
        qm::parseRomLinks(std::string_view(text.constData(), std::size_t(text.size()))));
}

} // namespace

// The folder finder must be initialised before the link table, which is read through it.
PictureDiscSession::PictureDiscSession(const QString& root)
    : folders_(root)
    , romLinks_(readRomLinks(folders_))
{
    if (!romLinks_) {
        std::fprintf(stderr, "qmtool: no %s on disc 1 of %s\n", qm::kRomLinkFile, qPrintable(root));
        return;
    }
    qm::setReferenceServices({&*romLinks_, &folders_, [] { return QString(); }});
    // The callback holds this session's address, so the session must stay where it was built.
    stores_ = std::make_unique<CMediaStores>(
        [this](int disc) { return folders_.LocateDataPath(DATADIR_CONTENT, disc, false); });
    qm::setMediaServices({stores_.get(), nullptr, {}});
    qm::setUiKitHost(&kit_);
}

PictureDiscSession::~PictureDiscSession()
{
    // After a failed constructor nothing was registered, so there is nothing to withdraw.
    if (!romLinks_)
        return;
    qm::setUiKitHost(nullptr);
    qm::setMediaServices({});
    qm::setReferenceServices({});
}

} // namespace qmtool
