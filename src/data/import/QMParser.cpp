/*
 * Imports an update file into the database, all or nothing. Import opens the file and a
 * transaction, importLines prepares the recordsets and takes each line through ReadLine,
 * ParseFields and the subclass's add, delete or other hook, and commit ends the transaction.
 * Failures travel as exceptions up to importLines and as message strings from there on, an empty
 * string meaning none. When importLines or commit returns a message the rollback is already done;
 * after a stop it is left to Import.
 */
#include "data/import/QMParser.h"

#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"
#include "data/db/XRecordset.h"
#include "data/disc/TextFile.h"
#include "data/import/UpdateLines.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <QFileInfo>

CQMParser::CQMParser(CXDatabase* database)
    : database_(database)
{
}

// Defined here because the header only forward-declares the classes that its unique_ptr members
// delete.
CQMParser::~CQMParser() = default;

bool CQMParser::openFile(const QString& path)
{
    file_ = std::make_unique<CTextFile>();
    lineNumber_ = 0;
    length_ = QFileInfo(path).size();
    return file_->Open(path);
}

bool CQMParser::atEnd() const
{
    return file_->GetPosition() >= length_;
}

bool CQMParser::Import(const QString& path, qm::ImportProgress* window,
                       const qm::PercentOfBytes& percentOfBytes)
{
    path_ = path;
    fileName_ = QFileInfo(path).fileName();
    error_.clear();
    stopped_ = false;
    const auto fail = [this](const QString& message) {
        error_ = message;
        if (database_)
            database_->Report(qm::ReportIcon::FailedSave, message); // nothing was imported
        return false;
    };

    if (window) {
        // With percentOfBytes the caller owns the scale, so the bar is neither set to 0 here nor
        // pushed to 100 at the end.
        if (!percentOfBytes)
            window->SetProgress(0);
        window->SetComplete(false);
    }
    const auto finish = [this, window](bool result) {
        // Runs on early exits too, even before PrepareRecordsets was called, so overrides must
        // cope with recordsets that were never created.
        CloseRecordsets();
        main_.reset();
        file_.reset();
        if (window)
            window->SetComplete(true);
        return result;
    };

    if (!openFile(path))
        return finish(fail(QStringLiteral("The file \"%1\" could not be read.").arg(path)));
    if (!database_ || !database_->BeginTrans())
        return finish(fail(
            QStringLiteral("The import of \"%1\" could not start a transaction.").arg(fileName_)));
    QString failure = importLines(window, percentOfBytes);
    if (failure.isEmpty() && !stopped_)
        failure = commit();
    if (!failure.isEmpty())
        return finish(fail(failure));
    if (stopped_) {
        database_->Rollback();
        return finish(false);
    }
    // This is outside the handlers of importLines and after the commit: an exception from an
    // override would leave Import without passing through finish.
    ImportCommitted();
    if (window && !percentOfBytes) {
        window->SetProgress(99);
        window->SetProgress(100);
    }
    return finish(true);
}

QString CQMParser::importLines(qm::ImportProgress* window, const qm::PercentOfBytes& percentOfBytes)
{
    try {
        // Opening, clearing and the hooks up to EndImport run inside the transaction, so a
        // rollback also brings back the cleared rows.
        main_ = PrepareRecordsets();
        main_->OpenSet();
        if (ShouldClearTable())
            ClearTable();
        BeginImport();
        while (ReadLine()) {
            importLine();
            if (window && stopPressed(*window, percentOfBytes)) {
                stopped_ = true;
                break;
            }
        }
        if (!stopped_)
            EndImport();
    } catch (const LineError& e) {
        database_->Rollback();
        return lineFailure(e.message_);
    } catch (const qm::DatabaseError& e) {
        database_->Rollback();
        const QString cause = qm::WriteFailureCause(e);
        return cause.isEmpty() ? lineFailure(e.message()) : notSaved(cause);
    }
    return {};
}

void CQMParser::importLine()
{
    ParseFields();
    if (IsAddLine())
        AddRecord();
    else if (IsDeleteLine())
        DeleteRecord();
    else
        OtherLine();
}

bool CQMParser::stopPressed(qm::ImportProgress& window, const qm::PercentOfBytes& percentOfBytes)
{
    window.SetProgress(percentDone(percentOfBytes));
    return window.PumpMessages();
}

QString CQMParser::commit()
{
    if (database_->CommitTrans())
        return {};
    // Fetched before Rollback so that it still describes the failed commit.
    const QString cause = database_->LastWriteFailureCause();
    database_->Rollback();
    return cause.isEmpty()
               ? QStringLiteral("The import of \"%1\" could not be committed.").arg(fileName_)
               : notSaved(cause);
}

QString CQMParser::lineFailure(const QString& what) const
{
    // Both strings go in with one arg call, so a "%3" in the file name is not taken for a
    // placeholder.
    return QStringLiteral("Line %1 of \"%2\": %3").arg(lineNumber_).arg(fileName_, what);
}

QString CQMParser::notSaved(const QString& cause) const
{
    return QStringLiteral("The update \"%1\" could not be saved in the content database \"%2\": "
                          "%3.  Nothing of it was imported; the next Update Now tries again.")
        .arg(fileName_, QDir::toNativeSeparators(database_->GetDatabaseName()), cause);
}

int CQMParser::percentDone(const qm::PercentOfBytes& percentOfBytes) const
{
    const qint64 position = file_->GetPosition();
    if (percentOfBytes)
        return percentOfBytes(position);
    // 5,000 of 20,000 bytes give 25; an empty file counts as done, which avoids dividing by zero.
    return length_ <= 0 ? 100 : int(position * 100 / length_);
}

bool CQMParser::onlyBlankLinesFollow()
{
    // Reads ahead without going back or counting lines. Either answer ends the reading in
    // ReadLine, and the failure names the first blank line, not a later one.
    std::string line;
    while (!atEnd()) {
        file_->ReadString(line);
        if (!qm::isBlankUpdateLine(qm::fromCp1252(line)))
            return false;
    }
    return true;
}

bool CQMParser::ReadLine()
{
    if (atEnd())
        return false;
    std::string bytes;
    file_->ReadString(bytes);
    ++lineNumber_;
    m_Line = qm::fromCp1252(bytes);

    if (qm::isUpdateTrailer(m_Line))
        return false;
    if (qm::isBlankUpdateLine(m_Line)) {
        if (onlyBlankLinesFollow())
            return false;
        FailLine(qm::blankUpdateLineFault());
    }
    if (const QString fault = qm::shortUpdateLineFault(m_Line); !fault.isEmpty())
        FailLine(fault);
    return true;
}

void CQMParser::ParseFields()
{
    // Fields are the runs between separators; consecutive separators make no empty field,
    // which is why the files write an empty value as one blank.
    for (QString& field : m_Fields)
        field.clear();
    fieldsFound_ = 0;
    // "A|| |x" gives "A", " " and "x". The limit keeps writes inside m_Fields even if a subclass
    // asks for more than 20 fields; further tokens are dropped.
    const int limit = std::min(GetFieldCount(), kMaxFields);
    for (const QStringView token :
         QStringView(m_Line).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (fieldsFound_ == limit)
            break;
        m_Fields[std::size_t(fieldsFound_++)] = token.toString();
    }
}

void CQMParser::RequireFields(int count) const
{
    if (const QString fault = qm::updateFieldCountFault(fieldsFound_, count); !fault.isEmpty())
        FailLine(fault);
}

void CQMParser::FailLine(const QString& what) const
{
    throw LineError(what);
}

void CQMParser::AddRecord()
{
    // AddNew resets the bound fields, so nothing carries over from the previous line; if
    // ProcessRecord throws, Update is not reached and the row is not written.
    main_->AddNew();
    ProcessRecord();
    main_->Update();
}

void CQMParser::ClearTable()
{
    // A filter left on the set would spare rows, so it is removed and the query run again before
    // deleting.
    main_->SetFilter(QString());
    main_->Requery();
    for (main_->MoveFirst(); !main_->IsEOF(); main_->MoveNext())
        main_->Delete();
}
