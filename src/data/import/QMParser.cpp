#include "data/import/QMParser.h"

#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"
#include "data/db/XRecordset.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>

CQMParser::CQMParser(CXDatabase* database)
    : database_(database)
{
}

CQMParser::~CQMParser() = default;

bool CQMParser::openFile(const QString& path)
{
    // Update files are small; the whole file is read at once and split into lines here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data_ = file.readAll();
    pos_ = 0;
    lineNumber_ = 0;
    return file.error() == QFileDevice::NoError;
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
            database_->Report(qm::ReportIcon::Plain, message);
        return false;
    };

    if (window) {
        if (!percentOfBytes)
            window->SetProgress(0);
        window->SetComplete(false);
    }
    const auto finish = [this, window](bool result) {
        CloseRecordsets();
        main_.reset();
        data_.clear();
        if (window)
            window->SetComplete(true);
        return result;
    };

    if (!openFile(path))
        return finish(fail(QStringLiteral("The file \"%1\" could not be read.").arg(path)));
    if (!database_ || !database_->BeginTrans())
        return finish(fail(QStringLiteral("The import of \"%1\" could not start a transaction.")
                               .arg(fileName_)));
    try {
        main_ = PrepareRecordsets();
        main_->OpenSet();
        if (ShouldClearTable())
            ClearTable();
        BeginImport();
        while (ReadLine()) {
            ParseFields();
            if (IsAddLine())
                AddRecord();
            else if (IsDeleteLine())
                DeleteRecord();
            else
                OtherLine();
            if (window) {
                window->SetProgress(percentDone(percentOfBytes));
                if (window->PumpMessages()) {
                    stopped_ = true;
                    break;
                }
            }
        }
        if (!stopped_)
            EndImport();
    } catch (const LineError& e) {
        database_->Rollback();
        return finish(fail(QStringLiteral("Line %1 of \"%2\": %3")
                               .arg(lineNumber_)
                               .arg(fileName_, e.message_)));
    } catch (const qm::DatabaseError& e) {
        database_->Rollback();
        return finish(fail(QStringLiteral("Line %1 of \"%2\": %3")
                               .arg(lineNumber_)
                               .arg(fileName_, e.message())));
    }
    if (stopped_) {
        database_->Rollback();
        return finish(false);
    }
    if (!database_->CommitTrans()) {
        database_->Rollback();
        return finish(fail(QStringLiteral("The import of \"%1\" could not be committed.")
                               .arg(fileName_)));
    }
    if (window && !percentOfBytes) {
        window->SetProgress(99);
        window->SetProgress(100);
    }
    return finish(true);
}

int CQMParser::percentDone(const qm::PercentOfBytes& percentOfBytes) const
{
    if (percentOfBytes)
        return percentOfBytes(pos_);
    return data_.isEmpty() ? 100 : int(qint64(pos_) * 100 / data_.size());
}

bool CQMParser::onlyBlankLinesFollow() const
{
    for (qsizetype i = pos_; i < data_.size(); ++i) {
        const char c = data_[i];
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t')
            return false;
    }
    return true;
}

bool CQMParser::ReadLine()
{
    if (pos_ >= data_.size())
        return false;
    qsizetype end = pos_;
    while (end < data_.size() && data_[end] != '\r' && data_[end] != '\n')
        ++end;
    const QByteArray bytes = data_.mid(pos_, end - pos_);
    pos_ = end;
    if (pos_ < data_.size() && data_[pos_] == '\r')
        ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n' && (pos_ == end || data_[pos_ - 1] == '\r'))
        ++pos_;
    ++lineNumber_;
    m_Line = qm::fromCp1252(std::string_view(bytes.constData(), std::size_t(bytes.size())));

    if (bytes.startsWith("CHECKSUM"))
        return false;
    if (m_Line.trimmed().isEmpty()) {
        if (onlyBlankLinesFollow())
            return false;
        FailLine(QStringLiteral("a blank line comes before the end of the data."));
    }
    if (m_Line.size() < kMinLineLength && !m_Line.startsWith(QLatin1Char(';')))
        FailLine(QStringLiteral("the line \"%1\" is shorter than %2 characters.")
                     .arg(m_Line)
                     .arg(kMinLineLength));
    return true;
}

void CQMParser::ParseFields()
{
    // Fields are the runs between separators; consecutive separators make no empty field,
    // which is why the files write an empty value as one blank.
    for (QString& field : m_Fields)
        field.clear();
    fieldsFound_ = 0;
    const int limit = std::min(GetFieldCount(), kMaxFields);
    for (const QStringView token : QStringView(m_Line).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (fieldsFound_ == limit)
            break;
        m_Fields[std::size_t(fieldsFound_++)] = token.toString();
    }
}

void CQMParser::RequireFields(int count) const
{
    if (fieldsFound_ < count)
        FailLine(QStringLiteral("the line has %1 fields where %2 are needed.")
                     .arg(fieldsFound_)
                     .arg(count));
}

void CQMParser::FailLine(const QString& what) const
{
    throw LineError(what);
}

void CQMParser::AddRecord()
{
    main_->AddNew();
    ProcessRecord();
    main_->Update();
}

void CQMParser::ClearTable()
{
    main_->SetFilter(QString());
    main_->Requery();
    for (main_->MoveFirst(); !main_->IsEOF(); main_->MoveNext())
        main_->Delete();
}
