// The "up" update files of the download folder: two months' files (each given its checksum
// trailer, so that the reader reads them rather than deleting them), read into the rows of
// Article Updates, and every row's target looked up.
#include "data/disc/TextFile.h"
#include "online/ArticleUpdates.h"
#include "support/FuzzSupport.h"

#include <QDir>
#include <QFile>

namespace {

void writeFile(const QDir& folder, const QString& name, std::string_view bytes)
{
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(WithChecksumTrailer(qmfuzz::bytesOf(bytes)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 2);
    const QDir folder(qmfuzz::scratchFolder() + QStringLiteral("/download"));
    folder.mkpath(QStringLiteral("."));
    writeFile(folder, QStringLiteral("up200212.001"), parts[0]);
    writeFile(folder, QStringLiteral("up200301.001"), parts[1]);
    const qm::ArticleUpdates updates = qm::ReadArticleUpdates(folder.path());
    for (int i = 0; i <= static_cast<int>(updates.rows.size()); ++i)
        (void)qm::TargetOfRow(updates.rows, i);
    return 0;
}
