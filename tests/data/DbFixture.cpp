/*
 * Gives the tests a real database file: build fills it through the content writer, then opens it
 * from the same folder, and TitleSet binds the three columns that the list and search tests read.
 */
#include "DbFixture.h"

#include "data/db/SqlStatement.h"

void DbTest::build(const std::function<void(qm::ContentDatabaseWriter&)>& fill)
{
    // A failed ASSERT_TRUE returns from build only; the calling test runs on.
    ASSERT_TRUE(dir.isValid());
    {
        // The inner scope destroys the writer before OpenDatabase reaches the same file.
        qm::ContentDatabaseWriter writer(dbPath());
        fill(writer);
        writer.Finish();
    }
    db.SetReporter([this](qm::ReportIcon, const QString& text) { reports << text; });
    ASSERT_TRUE(db.OpenDatabase(dir.path())) << reports.join(QLatin1Char('\n')).toStdString();
}

QString DbTest::dbPath() const
{
    return dir.filePath(QString::fromLatin1(qm::kDatabaseFileName));
}

int DbTest::countRows(const QString& table)
{
    qm::SqlStatement count(db.Handle(), QStringLiteral("SELECT count(*) FROM [%1]").arg(table));
    count.step();
    return int(count.int64(0));
}

TitleSet::TitleSet(CXDatabase* database)
    : CQMRecordset(database)
{
    BindText("[Title]", &m_Title);
    BindText("[Rin Code]", &m_RinCode);
    BindText("[Content]", &m_Content);
    SetSQL(QStringLiteral("[Voze Duvizad Data]"));
    SetSort(QStringLiteral("[Title]"));
}

bool TitleSet::CopyRowFrom(const CQMRecordset& other)
{
    // A set of another type is refused before any field changes.
    const auto* same = dynamic_cast<const TitleSet*>(&other);
    if (!same)
        return false;
    m_Title = same->m_Title;
    m_RinCode = same->m_RinCode;
    m_Content = same->m_Content;
    return true;
}
