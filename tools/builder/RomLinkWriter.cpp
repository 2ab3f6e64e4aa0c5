/*
 * Collects link records by RIN in memory and writes them out as one text file. The add that takes
 * numbers checks their ranges, packs them into a record and passes it to the other add, which
 * checks its digits and stores it. Write then unpacks the stored records into lines, and every
 * failure is thrown as an exception.
 */
#include "builder/RomLinkWriter.h"

#include "search/RomLinkFile.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>
#include <string>

namespace qm {

namespace {

bool isDigitIn(char c, char last)
{
    return c >= '0' && c <= last;
}

} // namespace

void RomLinkWriter::add(std::uint32_t rin, int category, int kind, bool linked, int disc,
                        std::int32_t blockNumber, int blockCount)
{
    // Checked before packing, since each code must fit one digit, the block number 24 signed bits
    // and the count one byte.
    if (category < 0 || category > 8 || kind < 0 || kind > 9 || disc < 0 || disc > 9 ||
        blockNumber < -0x800000 || blockNumber > 0x7FFFFF || blockCount < 0 || blockCount > 255)
        throw std::invalid_argument("RIN link record out of range for RIN " + std::to_string(rin));
    RomLinkRecord r;
    r.rin = rin;
    r.category = char('0' + category);
    r.kind = char('0' + kind);
    r.link = linked ? '1' : '0';
    r.disc = char('0' + disc);
    // Block -2 with count 3 packs to 0x03FFFFFE.
    r.blocks = (std::uint32_t(blockNumber) & 0xFFFFFF) | std::uint32_t(blockCount) << 24;
    add(r);
}

void RomLinkWriter::add(const RomLinkRecord& record)
{
    if (!isDigitIn(record.category, '8') || !isDigitIn(record.kind, '9') ||
        !isDigitIn(record.link, '1') || !isDigitIn(record.disc, '9') || record.rin > 0x7FFFFFFF)
        throw std::invalid_argument("RIN link record out of range for RIN " +
                                    std::to_string(record.rin));
    // A second record for a RIN is refused and the first stays.
    if (!records_.emplace(record.rin, record).second)
        throw std::invalid_argument("RIN " + std::to_string(record.rin) + " added twice");
}

void RomLinkWriter::write(const QString& folder) const
{
    if (records_.size() > kMaxRomRecords)
        throw std::runtime_error("ROM_LINK.DAT: more than 40,000 records");
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    std::string text;
    for (const auto& [rin, r] : records_) {
        // Moving the low 24 bits to the top and back restores the sign: 0x03FFFFFE gives -2.
        const auto blockNumber = std::int32_t(r.blocks << 8) >> 8;
        text += std::to_string(rin) + '|' + r.category + '|' + r.kind + '|' + r.link + '|' +
                r.disc + '|' + std::to_string(blockNumber) + '|' + std::to_string(r.blocks >> 24) +
                "\r\n";
    }
    // QSaveFile replaces an existing file only on commit, so a failed write leaves the old one
    // intact.
    QSaveFile file(folder + QLatin1Char('/') + QString::fromLatin1(kRomLinkFile));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

} // namespace qm
