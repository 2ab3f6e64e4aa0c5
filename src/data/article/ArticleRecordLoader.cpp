/*
 * Fetches the raw bytes of one article from either of two sources. LoadArticleData picks the
 * source from the path alone: the store branch uses only the RIN, the file branch only the path
 * and block count. The store is opened on first need through the locator and then reused, while a
 * record file is opened anew for each call. Failures in both branches leave as ArticleLoadError.
 */
#include "data/article/ArticleRecordLoader.h"

#include "data/reference/DataDirType.h"
#include "data/reference/ReferenceServices.h"
#include "data/store/CompressedStore.h"

#include <QFile>

namespace qm {

namespace {

std::optional<QString> contentStoreOnDisc1()
{
    DataFolderLocator* folders = referenceServices().folders;
    if (folders == nullptr)
        return std::nullopt;
    const auto folder = folders->LocateDataPath(DATADIR_CONTENT, 1, true);
    if (!folder)
        return std::nullopt;
    // No separator is added, so the located folder has to end in one.
    return *folder + QLatin1String(kArticleStoreName);
}

} // namespace

// An empty std::function tests false, which is how the default argument selects the disc 1 lookup.
ArticleRecordLoader::ArticleRecordLoader(StoreLocator locator)
    : locator_(locator ? std::move(locator) : StoreLocator(contentStoreOnDisc1))
{
}

// Defined here because destroying the unique_ptr needs the complete CCompressedStore, which the
// header only declares.
ArticleRecordLoader::~ArticleRecordLoader() = default;

std::vector<std::uint8_t> ArticleRecordLoader::LoadArticleData(const QString& path,
                                                               std::uint32_t rin, int blockCount)
{
    if (path.contains(QLatin1String(kContentDataFileName), Qt::CaseInsensitive))
        return loadFromStore(rin);
    return loadFromFile(path, blockCount);
}

std::vector<std::uint8_t> ArticleRecordLoader::loadFromStore(std::uint32_t rin)
{
    // store_ stays null when the locator finds nothing, so the next request asks it again.
    if (!store_) {
        const auto base = locator_();
        if (!base)
            throw ArticleLoadError("the article store's disc cannot be located");
        store_ = std::make_unique<CCompressedStore>(*base);
    }
    auto record = store_->Lookup(rin);
    if (!record)
        throw ArticleLoadError("article " + std::to_string(rin) + " is not in the store");
    // 307,199 bytes is the largest size accepted; 307,200 is refused, as is an empty record.
    if (record->empty() || record->size() >= kArticleBufferSize)
        throw ArticleLoadError("article " + std::to_string(rin) + " has an impossible size of " +
                               std::to_string(record->size()) + " bytes");
    // The move matters: *record is not a plain local variable, so returning it without one would
    // copy the bytes.
    return std::move(*record);
}

std::vector<std::uint8_t> ArticleRecordLoader::loadFromFile(const QString& path, int blockCount)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ArticleLoadError(
            "cannot open " + path.toStdString() + ": " + file.errorString().toStdString(),
            QStringLiteral("Unable to access single article RCV file: %1").arg(path));
    }
    // A negative count becomes 0 and yields an empty result; 2 blocks ask for 1024 bytes, of which
    // a 700-byte file gives 700.
    const auto wanted = static_cast<std::size_t>(std::max(blockCount, 0)) * kRecordFileBlockSize;
    std::vector<std::uint8_t> bytes(wanted);
    const qint64 got =
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    if (got < 0) {
        throw ArticleLoadError("cannot read " + path.toStdString() + ": " +
                                   file.errorString().toStdString(),
                               QStringLiteral("Unable to READ single article RCV file"));
    }
    bytes.resize(static_cast<std::size_t>(got)); // a shorter file gives fewer bytes
    return bytes;
}

} // namespace qm
