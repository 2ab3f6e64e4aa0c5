/*
 * A title number is also the slot at which the title's record starts, so a record is found by
 * multiplying its number by the slot size. For this, add reserves slots by the record's length and
 * write pads to exactly those positions. Both must therefore agree on the length of header, text
 * and closing line feed.
 */
#include "builder/TitleLinkWriter.h"

#include "search/TitleLinkFile.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

namespace qm {

std::uint16_t TitleLinkWriter::add(std::uint32_t rin, std::string_view title, std::uint16_t parent)
{
    if (rin > 0xFFFFFF)
        throw std::invalid_argument("title link: RIN " + std::to_string(rin) + " above 24 bits");
    if (title.size() > kMaxTitle ||
        title.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos)
        throw std::invalid_argument("title link: title \"" + std::string(title) +
                                    "\" too long or holds a line feed or NUL byte");
    const std::size_t bytes = kTitleLinkHeader + title.size() + 1;
    // Rounds up to whole slots: with 16-byte slots a 30-byte record takes (30 + 15) / 16 = 2, so
    // the next title's number is two higher.
    const std::uint32_t slotCount = std::uint32_t((bytes + kTitleLinkSlot - 1) / kTitleLinkSlot);
    // 0 ends a result's records and 0xFFFF marks an empty ranking entry: neither is a title.
    if (next_ >= 0xFFFF)
        throw std::invalid_argument("title link: more titles than title numbers");
    const auto number = std::uint16_t(next_);
    records_.push_back({number, rin, parent, std::string(title)});
    next_ += slotCount;
    return number;
}

void TitleLinkWriter::write(const QString& folder) const
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create " + folder.toStdString());
    // Slot 0 stays zero, as numbering starts at 1.
    QByteArray bytes(qsizetype(kTitleLinkSlot), '\0');
    for (const Record& r : records_) {
        // Pads with zeros up to this record's slot; the spacing set by add keeps this from cutting
        // the record before.
        bytes.resize(qsizetype(r.title) * qsizetype(kTitleLinkSlot), '\0');
        for (int i = 0; i < 4; ++i)
            bytes.append(char(r.rin >> (8 * i)));
        bytes.append(char(r.parent));
        bytes.append(char(r.parent >> 8));
        bytes.append(r.text.data(), qsizetype(r.text.size()));
        bytes.append('\n');
    }
    // The last record fills its slotCount, as every other does.
    bytes.resize((bytes.size() + qsizetype(kTitleLinkSlot) - 1) / qsizetype(kTitleLinkSlot) *
                     qsizetype(kTitleLinkSlot),
                 '\0');
    // QSaveFile replaces the target on commit, so a failed write leaves an existing file as it
    // was.
    QSaveFile file(folder + QLatin1Char('/') + QString::fromLatin1(kTitleLinkFile));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}

} // namespace qm
