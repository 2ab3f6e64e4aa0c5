/*
 * Puts one process-wide set of reader services over a folder of discs for as long as a DiscSession
 * lives. The constructor finds disc 1's data folder, parses the link table there, then hands out
 * pointers to its own members: table, folders, media stores and message kit. If the table cannot
 * be read it stops early, and the destructor uses that same empty table to tell that there is
 * nothing to take down.
 */
#include "DiscSession.h"

#include "builder/DiscBuilder.h"
#include "media/MediaServices.h"
#include "platform/PathResolver.h"
#include "search/RomLinkFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace qmtool {

DiscFolders::DiscFolders(QString root)
    : root_(std::move(root))
{
}

std::optional<QString> DiscFolders::LocateDataPath(DataDirType, int disc, bool)
{
    // Disc 2 has its own folder; every other number, such as 0 or 3, falls back to disc 1.
    const QString folder = qm::builder::DiscBuilder::dataFolder(root_, disc == 2 ? 2 : 1);
    if (!QDir(folder).exists())
        return std::nullopt;
    return folder + u'/';
}

void DiscSession::ConsoleKit::showMessage(const QString& text)
{
    std::fprintf(stderr, "qmtool: %s\n", qPrintable(text));
}

DiscSession::DiscSession(const QString& discs)
    : folders_(discs)
{
    const std::optional<QString> folder = folders_.LocateDataPath(DATADIR_SEARCH, 1, false);
    const auto path = folder ? qm::resolvePathNoCase(*folder, QString::fromLatin1(qm::kRomLinkFile))
                             : std::nullopt;
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.readAll();
    romLinks_.emplace(
        qm::parseRomLinks(std::string_view(text.constData(), std::size_t(text.size()))));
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
    // Cleared before the members are destroyed, because the installed services point into them.
    qm::setUiKitHost(nullptr);
    qm::setMediaServices({});
    qm::setReferenceServices({});
}

} // namespace qmtool
