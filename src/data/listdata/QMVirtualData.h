#pragma once

// List data over a sorted text data file with a side index, read in pages of 100 records.
// The subclass knows the record format: it reads records (ReadNextRecord, ParseLine) and finds
// where a record starts (SeekTo). This class keeps the index, the current page and the
// type-ahead search.
//
// Index file (text, every line ended by a line feed):
//   line 1      the number of records, in decimal
//   then, for records 0, 100, 200, ...:
//               the record's file position in decimal, one blank, and the first four
//               characters of its text without the text's last character, padded with
//               blanks to four characters
// A missing or unreadable index, or one whose line count does not fit its record count or
// whose positions are not record starts of the data file, is rebuilt from the data file.
// The data file must be open before the index.
//
// Rows: GetItemInfo, GetItemData, GetRowRecord, FindByText and isTitleInBuffer count rows
// from 1 (row 1 is record 0). EnsureRowLoaded takes a record index counted from 0 and returns
// its row (index + 1), 0 when there is no such record.

#include "data/listdata/BaseListData.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <vector>

/// One record of a page.
struct VirtualRecord {
    std::uint32_t value = 0;      ///< the record's value (item data)
    std::array<int, 3> numbers{}; ///< further numbers the subclass reads
    QString text;                 ///< the text the list shows
    QString second;               ///< the three-string form's further texts
    QString third;
    int row = 0;          ///< the record's row, from 1
    qint64 position = -1; ///< the record's file position
};

class CQMVirtualData : public CBaseListData {
public:
    static constexpr int kPageSize = 100;

    /// `threeStrings`: the records carry the second and third texts as well.
    explicit CQMVirtualData(bool threeStrings);
    ~CQMVirtualData() override;

    bool OpenDataFile(const QString& path);
    /// Loads the index at `path`, building it (and writing it there) when it cannot be used.
    /// False when the index had to be built and could not be written; the list still works
    /// from the index built in memory.
    bool OpenIndexFile(const QString& path);
    /// Closes the data file, keeping its position; ReopenFiles opens it again there.
    void CloseFiles();
    bool ReopenFiles();
    bool FilesOpen() const { return data_.isOpen(); }

    /// Loads up to 100 records from the record at file position `position`; their number.
    int LoadPage(qint64 position);
    /// Copies the record of `row` (from 1) into `record`, loading its page first; returns its
    /// value, 0 (and `record` untouched) when the row does not exist.
    std::uint32_t GetRowRecord(int row, VirtualRecord& record);
    std::uint32_t GetRowRecordEx(int row, VirtualRecord& record)
    {
        return GetRowRecord(row, record);
    }
    /// Whether `text` falls within the loaded page (see FindByText); `row` receives its row.
    bool isTitleInBuffer(const QString& text, int& row, bool prefix) const;

    int GetCount() override { return count_; }
    bool GetItemInfo(ListItemInfo& item) override;
    std::uint32_t GetItemData(int row) override;
    int EnsureRowLoaded(int index) override;
    /// The row of the first record whose text starts with `text` (trailing blanks removed),
    /// compared by CompareKey without regard to case; 1 for an empty text; the last row of the
    /// page where the search ended when no record does.
    int FindByText(const QString& text) override;

    int GetPageFirstRow() const { return firstRow_; }
    int GetPageRecordCount() const { return int(page_.size()); }
    static QString GetDefaultText() { return QStringLiteral("Unselected"); }

protected:
    /// Reads every record from the start and writes the index; false when it cannot be
    /// written (the index is kept in memory all the same).
    virtual bool BuildIndexFile(const QString& indexPath);
    /// Reads the record at the data file's position into `record` (value, numbers, texts);
    /// returns its file position, -1 at the end of the file.
    virtual qint64 ReadNextRecord(VirtualRecord& record) = 0;
    /// Splits one line of the data file into the record's fields; false for a line that is
    /// no record.
    virtual bool ParseLine(const QByteArray& line, VirtualRecord& record) = 0;
    /// Positions the data file at the first record that starts after `position` (at the start
    /// for 0); returns the new position, -1 when there is none.
    virtual qint64 SeekTo(qint64 position) = 0;
    /// The 0-based index of the record at `position`, 0 when there is none.
    virtual int RowOfPosition(qint64 position);
    /// A record's text (or a typed one) as the search compares it, without regard to case; a
    /// list sorted by another rule (the atlas's places ignore accents too) gives its own.
    virtual QString CompareKey(const QString& text) const { return text; }

    /// SeekTo for files of one record a line: the start for 0, else the line after the one
    /// holding `position`; -1 when nothing could be read there.
    qint64 SeekPastLine(qint64 position);

    /// The data file's read position.
    qint64 DataPosition() const { return dataPos_; }
    /// Moves the data file's read position; false when the file is not open or the position
    /// is negative.
    bool SeekData(qint64 position);
    /// The data file's next line with its line end, as QIODevice::readLine() gives it (empty
    /// at the end of the file). The bytes stay valid until the next call.
    QByteArray ReadDataLine();

    bool ThreeStrings() const { return threeStrings_; }

private:
    struct IndexLine {
        qint64 position;
        QString key;
    };

    bool readIndex(const QString& path);
    /// The record of `row` (from 1) with its page loaded, null when there is none.
    const VirtualRecord* recordOfRow(int row);
    qint64 findPageByPrefix(const QString& text) const;
    int pageIndexOf(qint64 position) const;

    bool threeStrings_;
    std::vector<VirtualRecord> page_;
    int firstRow_ = 0; ///< row of the page's first record, from 1; 0 when none is loaded
    bool pageAtEnd_ = false;
    int count_ = 0;
    std::vector<IndexLine> index_;
    /// Reads the stretch of the data file from dataPos_ into dataBuffer_; false at its end.
    bool fillDataBuffer();
    void dropDataBuffer();

    // The data file is opened unbuffered and read through a buffer of its own: seeking back
    // and forth within a page (which the records' reads and SeekTo do all the time) costs no
    // system call, and no buffer is freed and allocated again at every seek.
    QFile data_;
    QByteArray dataBuffer_; ///< bytes of the data file from dataBufferStart_
    qint64 dataBufferStart_ = 0;
    qint64 dataPos_ = 0;    ///< where the next read starts
    qint64 dataSize_ = 0;   ///< the data file's size when it was opened
    QByteArray lineBuffer_; ///< the last line read, kept for its room
    QString dataPath_;
    QString indexPath_;
    qint64 savedPosition_ = 0;
};
