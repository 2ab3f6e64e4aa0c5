#pragma once

// The line-by-line importer of update data files. A file is read line by line; each line is
// split into fields at "|" and dispatched to the subclass as an add line, a delete line or any
// other line.
//
// An import runs in one transaction: it is committed only when every line was imported. Stop,
// a database error or a malformed line rolls it back, so the database stays as it was, and the
// failure is reported with the line it happened on; a database file that cannot be written (a
// full disc) is reported in the system's words, without the statement.
//
// Lines end with CR, LF or CR LF; where the data ends and which lines are errors is said in
// data/import/UpdateLines.h.

#include "data/import/ImportProgress.h"

#include <QString>
#include <array>
#include <memory>
#include <stdexcept>

class CTextFile;
class CXDatabase;
class CXRecordset;

class CQMParser {
public:
    static constexpr int kMaxFields = 20;

    explicit CQMParser(CXDatabase* database);
    virtual ~CQMParser();
    CQMParser(const CQMParser&) = delete;
    CQMParser& operator=(const CQMParser&) = delete;

    /// Imports the file at `path`. True when every line was imported and committed; false when
    /// the file cannot be read, a line or the database fails (reported), or Stop was pressed
    /// (not reported). Nothing of a failed or stopped import stays in the database.
    bool Import(const QString& path, qm::ImportProgress* window = nullptr,
                const qm::PercentOfBytes& percentOfBytes = {});

    bool WasStopped() const { return stopped_; }
    /// The failure of the last import, empty when it succeeded or was stopped.
    const QString& GetError() const { return error_; }
    /// The file's name with its extension.
    const QString& GetFileName() const { return fileName_; }

protected:
    /// A malformed line; the import reports it with the line number and rolls back.
    class LineError : public std::runtime_error {
    public:
        explicit LineError(const QString& message)
            : std::runtime_error(message.toStdString())
            , message_(message)
        {
        }
        QString message_;
    };

    /// AddNew on the main recordset, ProcessRecord, Update.
    virtual void AddRecord();
    virtual void DeleteRecord() = 0;
    /// Splits the current line at "|" into the fields; the fields not present are empty.
    virtual void ParseFields();
    /// Deletes every row of the main recordset.
    virtual void ClearTable();
    /// Reads the next line; false at the end of the data (see above).
    virtual bool ReadLine();
    virtual void ProcessRecord() = 0;
    virtual bool IsAddLine() const = 0;
    virtual bool IsDeleteLine() const = 0;
    virtual void OtherLine() = 0;
    /// Creates the main recordset (not yet open).
    virtual std::unique_ptr<CXRecordset> PrepareRecordsets() = 0;
    virtual int GetFieldCount() const = 0;
    virtual bool ShouldClearTable() const = 0;
    /// Opens the other recordsets, inside the transaction.
    virtual void BeginImport() {}
    /// The last step inside the transaction, after every line was imported.
    virtual void EndImport() {}
    /// The first step after the import was committed: what lives beside the database follows
    /// it. Reports its own failures; the import stands.
    virtual void ImportCommitted() {}
    /// Closes the other recordsets, after the import ended in any way.
    virtual void CloseRecordsets() {}

    /// Fails the line unless it has at least `count` fields.
    void RequireFields(int count) const;
    [[noreturn]] void FailLine(const QString& what) const;

    CXDatabase* GetDatabase() const { return database_; }

    /// The fields of the current line, decoded; fields beyond GetFieldsFound() are empty.
    std::array<QString, kMaxFields> m_Fields;
    /// The current line, decoded.
    QString m_Line;

private:
    bool openFile(const QString& path);
    /// Imports every line inside the transaction, stopping when Stop is pressed; the failure
    /// (rolled back), or empty.
    QString importLines(qm::ImportProgress* window, const qm::PercentOfBytes& percentOfBytes);
    /// Dispatches the current line as an add line, a delete line or any other line.
    void importLine();
    /// Shows the progress and lets the window run; true when Stop was pressed.
    bool stopPressed(qm::ImportProgress& window, const qm::PercentOfBytes& percentOfBytes);
    /// Commits the transaction; the failure (rolled back), or empty.
    QString commit();
    /// The failure of the current line, with its number and the file's name.
    QString lineFailure(const QString& what) const;
    bool atEnd() const;
    bool onlyBlankLinesFollow();
    int percentDone(const qm::PercentOfBytes& percentOfBytes) const;
    /// The failure of an import the database file could not take (a full disc), in plain words.
    QString notSaved(const QString& cause) const;

    CXDatabase* database_;
    std::unique_ptr<CXRecordset> main_;
    std::unique_ptr<CTextFile> file_;
    qint64 length_ = 0;
    int lineNumber_ = 0;
    int fieldsFound_ = 0;
    QString path_;
    QString fileName_;
    QString error_;
    bool stopped_ = false;
};
