/*
 * Connects the columns of the smaller tables to member variables, so that a row's values are read
 * from plain fields. Each constructor registers its columns with the base class by name and member
 * address, and the base class does the opening and moving. FirstLineOf shows the full cycle:
 * filter, parameter, open, test for a row, read the field.
 */
#include "data/db/TableSets.h"

FirstLineSet::FirstLineSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Rin Code]", &m_RinCode);
    BindText("[First Line]", &m_FirstLine);
}

QString FirstLineOf(CXDatabase* database, std::uint32_t rin)
{
    FirstLineSet set(database);
    set.SetFilter(QStringLiteral("[Rin Code] = :RinCode"));
    // Zero-padded to seven digits to match the stored text: 1234 becomes "0001234".
    set.SetParam(QStringLiteral("RinCode"), QStringLiteral("%1").arg(rin, 7, 10, QLatin1Char('0')));
    set.OpenSet(QString(), true);
    return set.IsEOF() ? QString() : set.m_FirstLine;
}

COurCenturyListSet::COurCenturyListSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Item]", &m_Item);
}

COurCenturyTopicSet::COurCenturyTopicSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Title]", &m_Title);
    // The filter uses a column that is not bound to a member.
    SetFilter(QStringLiteral("Type = 'OC'"));
}

CSystemSet::CSystemSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Last Flag Increment]", &m_LastFlagIncrement);
}

CTimelinesSet::CTimelinesSet(CXDatabase* database)
    : CXRecordset(database)
{
    BindLong("[RIN]", &m_RIN);
    BindText("[Title]", &m_Title);
    BindLong("[Article RIN]", &m_ArticleRIN);
    BindText("[Article Title]", &m_ArticleTitle);
}

CQMAppRecords::CQMAppRecords(CXDatabase* database)
    : CXRecordset(database)
{
    BindText("[Key Value]", &m_KeyValue);
    BindText("[String Key]", &m_StringKey);
    BindLong("[Number Key]", &m_NumberKey);
}
