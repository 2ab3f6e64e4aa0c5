#pragma once

// The title-file view of the Voze Duvizad FIND list: every title of "Jlshow.dat" in the
// program's folder, with its page index "Jlshow.ndx" beside it (built when missing).
//
// Title file: one record a line, four fields separated by tabs: a code of up to 3 characters,
// the item value in decimal (the item's RIN, up to 11 characters), a second code of up to 3
// characters and the title (up to 99 characters). Lines count up to 130 characters; fields
// longer than their limits are cut. The two codes are kept but used by nothing. A line of
// fewer than four fields is skipped; the lines after it are listed.

#include "data/listdata/QMVirtualData.h"

class CVozeDuvizadFileVirtualList : public CQMVirtualData {
public:
    static constexpr int kLineLimit = 130;

    /// Opens `fileName` in `programDir` and its index (the name with ".ndx"), both found
    /// without regard to the case of their names. A missing title file leaves the list empty.
    CVozeDuvizadFileVirtualList(const QString& programDir, const QString& fileName);
    ~CVozeDuvizadFileVirtualList() override;

    /// Whether the index was read or built and written.
    bool IndexOpened() const { return indexOpened_; }

    QString m_FirstCode;
    std::uint32_t m_ItemValue = 0;
    QString m_SecondCode;
    QString m_Title;

    qint64 ReadNextRecord(VirtualRecord& record) override;
    bool ParseLine(const QByteArray& line, VirtualRecord& record) override;
    qint64 SeekTo(qint64 position) override;

private:
    bool indexOpened_ = false;
};
