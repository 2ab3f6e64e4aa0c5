#include "data/db/VozeDuvizadRecSet.h"

#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"

CVozeDuvizadRecSet::CVozeDuvizadRecSet(CXDatabase* database)
    : CQMRecordset(database)
{
    BindText("[Title]", &m_Title);
    BindText("[Rin Code]", &m_RinCode);
    BindText("[Category]", &m_Category);
    BindText("[Content]", &m_Content);
    BindText("[Which CD]", &m_WhichCD);
    BindText("[Show In VozeDuvizad]", &m_Show);
    SetSort(QStringLiteral("[Title]"));
}

bool CVozeDuvizadRecSet::OpenSet(const QString& sql, bool readOnly)
{
    cachedCount_ = 0;
    CQMRecordset::OpenSet(sql, readOnly);
    if (!(IsBOF() && IsEOF()))
        cachedCount_ = CountRecords();
    return true;
}

bool CVozeDuvizadRecSet::CopyRowFrom(const CQMRecordset& other)
{
    const auto* same = dynamic_cast<const CVozeDuvizadRecSet*>(&other);
    if (!same)
        return false;
    m_Title = same->m_Title;
    m_RinCode = same->m_RinCode;
    m_Category = same->m_Category;
    m_Content = same->m_Content;
    return true;
}

int CVozeDuvizadRecSet::GetRowValue() const
{
    bool ok = false;
    const int value = m_RinCode.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString CVozeDuvizadRecSet::CountKey() const
{
    // The disc selector would follow the two numbers, but it is always 0, which ends the key.
    return QStringLiteral("Voze Duvizad Records-") +
           QString::asprintf("%X%X", unsigned(m_CategoryValue), unsigned(m_ContentValue));
}

int CVozeDuvizadRecSet::CountRecords()
{
    CQMAppRecords records(GetDatabase());
    try {
        records.SetFilter(QStringLiteral("[Key Value] = :KeyParam"));
        records.SetParam(QStringLiteral("KeyParam"), CountKey());
        records.OpenSet();
        if (!records.IsEOF())
            return records.m_NumberKey;
    } catch (const qm::DatabaseError&) {
        // Reported by the open that failed; the count is found without the cache.
    }
    // The set is open, so its record count is exact: no walk over the rows is needed.
    const int count = IsOpen() ? int(GetRecordCount()) : 0;
    if (!records.IsOpen())
        return count;
    try {
        records.AddNew();
        records.m_KeyValue = CountKey();
        records.m_NumberKey = count;
        records.Update();
    } catch (const qm::DatabaseError& e) {
        ReportError(e.message());
    }
    return count;
}
