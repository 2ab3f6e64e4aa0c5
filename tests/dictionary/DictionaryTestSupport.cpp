/*
 * Builds index bytes for dictionary tests and serves a temporary folder as the dictionary disc.
 * Tests write files into the folder and pass its services() to the code under test, which then
 * finds the folder through LocateDataPath and opens files through openFile. A file named in
 * makeFaulty comes back as an in-memory copy whose seeks or reads can be made to fail. The
 * services point back at the folder, so it must outlive whatever uses them.
 */
#include "DictionaryTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dicttest {

QByteArray block(const std::vector<std::pair<std::uint32_t, std::string>>& entries)
{
    qmtest::Bytes bytes;
    for (const auto& [offset, word] : entries)
        bytes.u32le(offset).u8(static_cast<std::uint8_t>(word.size())).cstr(word.c_str());
    QByteArray data = bytes;
    // Pads the block with zeros to 512 bytes. Longer entries get no padding and give a longer
    // block.
    data.append(QByteArray(512 - data.size(), '\0'));
    return data;
}

QByteArray masterRecord(std::uint8_t prefix, const std::string& chars)
{
    QByteArray record(1, static_cast<char>(prefix));
    record.append(chars.c_str(), static_cast<qsizetype>(chars.size()));
    // A record is 6 bytes: prefix 2 with "gl" is followed by three zeros.
    record.append(QByteArray(6 - record.size(), '\0'));
    return record;
}

FaultyDevice::FaultyDevice(const QByteArray& bytes)
    : bytes_(bytes)
{
    // QBuffer refuses a new buffer once open, so this comes before open().
    setBuffer(&bytes_);
    open(QIODevice::ReadOnly);
}

bool FaultyDevice::seek(qint64 position)
{
    return !failSeeks && QBuffer::seek(position);
}

qint64 FaultyDevice::readData(char* data, qint64 maxSize)
{
    return failReads ? -1 : QBuffer::readData(data, maxSize);
}

DictionaryFolder::DictionaryFolder() = default;

void DictionaryFolder::write(const char* name, const QByteArray& bytes)
{
    qmtest::writeFile(QDir(dir_.path()).filePath(QString::fromLatin1(name)), bytes);
}

void DictionaryFolder::remove(const char* name)
{
    QFile::remove(QDir(dir_.path()).filePath(QString::fromLatin1(name)));
}

std::optional<QString> DictionaryFolder::LocateDataPath(DataDirType type, int disc, bool)
{
    if (!located || type != DATADIR_DICTIONARY || disc != 1)
        return std::nullopt;
    // The trailing slash lets a file name be appended directly.
    return dir_.path() + u'/';
}

void DictionaryFolder::makeFaulty(const char* name, std::function<void(FaultyDevice&)> configure)
{
    faultyName_ = QString::fromLatin1(name);
    configure_ = std::move(configure);
}

qm::dict::DictionaryServices DictionaryFolder::services()
{
    qm::dict::DictionaryServices services;
    services.folders = this;
    services.reports = &reports;
    services.openFile = [this](const QString& path) -> std::unique_ptr<QIODevice> {
        // Checked at each open, so makeFaulty also affects services handed out earlier.
        if (!faultyName_.isEmpty() && QFileInfo(path).fileName() == faultyName_) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return nullptr;
            auto device = std::make_unique<FaultyDevice>(file.readAll());
            configure_(*device);
            return device;
        }
        return qm::dict::openFileReadOnly(path);
    };
    return services;
}

} // namespace dicttest
