/*
 * Reads the content, adds the sample atlas, builds the discs in a temporary folder and parses disc
 * 1's link file back, in that order because each step needs the one before.
 */
#include "SampleAtlasDiscs.h"

#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/atlas/SampleAtlas.h"

#include <QFile>

namespace qmtest {

SampleAtlasDiscs::SampleAtlasDiscs()
    : book(qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT)))
{
    const auto atlas = qm::atlasdata::addSampleAtlas(book, {});
    complete = atlas.maps > 1;
    qm::builder::DiscBuilder(book).build(root.path());
    QFile links(qm::builder::DiscBuilder::dataFolder(root.path(), 1) + u'/' +
                QString::fromLatin1(qm::kRomLinkFile));
    links.open(QIODevice::ReadOnly);
    const QByteArray text = links.readAll();
    romLinks.emplace(
        qm::parseRomLinks(std::string_view(text.constData(), std::size_t(text.size()))));
}

std::optional<QString> SampleAtlasDiscs::LocateDataPath(DataDirType, int disc, bool)
{
    // Disc 2 has its own folder; every other number, 0 or 3 for example, leads to disc 1's.
    return qm::builder::DiscBuilder::dataFolder(root.path(), disc == 2 ? 2 : 1) + u'/';
}

SampleAtlasDiscs& sampleAtlasDiscs()
{
    static SampleAtlasDiscs built;
    return built;
}

} // namespace qmtest
