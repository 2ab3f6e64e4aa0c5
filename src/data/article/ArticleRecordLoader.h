#pragma once

// Finds an article record and reads it into memory.
//
// An article lives either in the "CompressedArticles" store of disc 1, keyed by its RIN, or -
// for an article delivered online - in a single record file (".rcv") in the download folder.
// A path that names the content data file "qm.dat" means the store, whatever else it says;
// any other path is the record file itself. The bytes are returned undecoded.
//
// Failures are reported by ArticleLoadError: a RIN missing from the store, or a record of an
// impossible size, carries no message (the open is abandoned quietly); a record file that
// cannot be opened or read carries the message to show the reader.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class CCompressedStore;

namespace qm {

/// The largest article record is one byte below this size.
inline constexpr std::size_t kArticleBufferSize = 307'200;
/// A record file is read in blocks of this size (the reference's block count).
inline constexpr std::size_t kRecordFileBlockSize = 512;
/// A reference without a block count reads this many blocks of a record file.
inline constexpr int kDefaultRecordFileBlocks = 255;

inline constexpr const char* kArticleStoreName = "CompressedArticles";
inline constexpr const char* kContentDataFileName = "qm.dat";

class ArticleLoadError : public std::runtime_error {
public:
    ArticleLoadError(const std::string& detail, QString userMessage = {})
        : std::runtime_error(detail)
        , userMessage_(std::move(userMessage))
    {
    }
    /// The text to show the reader; empty when the failure is reported without a message.
    const QString& userMessage() const { return userMessage_; }

private:
    QString userMessage_;
};

class ArticleRecordLoader {
public:
    /// Gives the store's base path (folder plus store name, no extension) on disc 1, nullopt
    /// when disc 1 cannot be located.
    using StoreLocator = std::function<std::optional<QString>()>;

    /// Without a locator, the content folder of disc 1 from the reference services is used.
    explicit ArticleRecordLoader(StoreLocator locator = {});
    ~ArticleRecordLoader();
    ArticleRecordLoader(const ArticleRecordLoader&) = delete;
    ArticleRecordLoader& operator=(const ArticleRecordLoader&) = delete;

    /// The record of `rin` from the store when `path` names "qm.dat" (without regard to case),
    /// else the first `blockCount` x 512 bytes of the record file at `path`. Throws
    /// ArticleLoadError.
    std::vector<std::uint8_t> LoadArticleData(const QString& path, std::uint32_t rin,
                                              int blockCount);

private:
    std::vector<std::uint8_t> loadFromStore(std::uint32_t rin);
    static std::vector<std::uint8_t> loadFromFile(const QString& path, int blockCount);

    StoreLocator locator_;
    /// Made on the first store read and kept for the rest of the run.
    std::unique_ptr<CCompressedStore> store_;
};

} // namespace qm
