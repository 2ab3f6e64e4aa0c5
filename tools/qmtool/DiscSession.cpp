#include "DiscSession.h"

#include "artgen/ArtRegistry.h"
#include "builder/DiscBuilder.h"
#include "media/MediaServices.h"
#include "platform/PathResolver.h"
#include "search/RomLinkFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace qmtool {

namespace {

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

QByteArray ConsoleKit::bitmapData(qm::ResourceModule, int id)
{
    constexpr int kScreenClass = 1;
    return qm::art::renderPng(id, kScreenClass);
}

DiscSession::DiscSession(const QString& root)
    : folders_(root)
    , romLinks_(readRomLinks(folders_))
{
    if (!romLinks_) {
        std::fprintf(stderr, "qmtool: no %s on disc 1 of %s\n", qm::kRomLinkFile, qPrintable(root));
        return;
    }
    qm::setReferenceServices({&*romLinks_, &folders_, [] { return QString(); }});
    stores_ = std::make_unique<CMediaStores>(
        [this](int disc) { return folders_.LocateDataPath(DATADIR_CONTENT, disc, false); });
    qm::setMediaServices({stores_.get(), nullptr, {}});
    qm::setUiKitHost(&kit_);
}

DiscSession::~DiscSession()
{
    if (!romLinks_)
        return;
    qm::setUiKitHost(nullptr);
    qm::setMediaServices({});
    qm::setReferenceServices({});
}

QString DiscSession::DataFolder(int disc)
{
    return folders_.LocateDataPath(DATADIR_DATA, disc, false).value_or(QString());
}

} // namespace qmtool
