// The database file, transactions and the recordset base: positions, parameters, editing.

#include "DbFixture.h"
#include "data/db/DatabaseError.h"
#include "data/db/FlagSet.h"
#include "data/db/TableSets.h"

#include <QDir>
#include <QFile>

namespace {

// The numbers are not padded, so text order equals number order only up to ten rows; the tests
// here add five at most.
void addItems(qm::ContentDatabaseWriter& w, int n)
{
    for (int i = 0; i < n; ++i)
        w.Add(qm::DuvErazuziRow{QStringLiteral("item %1").arg(i)});
}

// Starts from the first row wherever the set stood, and copies m_Item because each move refills
// it. The set is left at its end, so a caller must move before using its fields again.
std::vector<QString> readItems(COurCenturyListSet& set)
{
    std::vector<QString> items;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        items.push_back(set.m_Item);
    return items;
}

} // namespace

// Uses no fixture, since DbTest::build would create the very file that has to be absent. The
// reporter is set before OpenDatabase because the message arrives during that call.
TEST(DatabaseFile, MissingFileIsReportedByNameAndFails)
{
    QTemporaryDir dir;
    CQMDatabase db;
    QStringList reports;
    db.SetReporter([&](qm::ReportIcon icon, const QString& text) {
        EXPECT_EQ(icon, qm::ReportIcon::Warning);
        reports << text;
    });
    EXPECT_FALSE(db.OpenDatabase(dir.path()));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(reports, QStringList{QStringLiteral(
                           "The Quillmark database file \"qm03d2.mdb\" could not be found.")});
}

TEST_F(DbTest, ReadOnlyFileIsReportedWithItsFullPath)
{
    build([](qm::ContentDatabaseWriter&) {});
    // The file is closed before its permissions change, so the second open is the one that meets a
    // read-only file. The first open succeeded without a message, which leaves exactly one report.
    db.Close();
    QFile::setPermissions(dbPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(db.OpenDatabase(dir.path()));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], QStringLiteral("The Quillmark database file \"%1\" is read-only and "
                                         "cannot be opened properly.")
                              .arg(QDir::toNativeSeparators(dbPath())));
}

// build is not used, so the test checks the folder and sets the reporter itself. Closing the file
// flushes the 4096 bytes before the database reads them.
TEST_F(DbTest, FileThatIsNoDatabaseIsReportedAndFails)
{
    ASSERT_TRUE(dir.isValid());
    QFile file(dbPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    db.SetReporter([this](qm::ReportIcon, const QString& text) { reports << text; });
    EXPECT_FALSE(db.OpenDatabase(dir.path()));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QLatin1String("not a database"))) << reports[0].toStdString();
}

TEST_F(DbTest, OpensTheFileAndNamesIt)
{
    build([](qm::ContentDatabaseWriter& w) { addItems(w, 1); });
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(db.GetDatabaseName(), dbPath());
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(DbTest, TransactionsReportFailureOnlyByTheirResult)
{
    build([](qm::ContentDatabaseWriter& w) { addItems(w, 2); });
    EXPECT_FALSE(db.CommitTrans()); // none in progress
    EXPECT_FALSE(db.Rollback());

    ASSERT_TRUE(db.BeginTrans());
    EXPECT_FALSE(db.BeginTrans()); // no nesting
    COurCenturyListSet set(&db);
    set.OpenSet();
    set.Delete();
    // countRows reads through the same connection, so it sees the deletion before it is committed:
    // 1 of 2 rows. After the rollback both are back.
    EXPECT_EQ(countRows(QStringLiteral("Duv Erazuzi List")), 1);
    EXPECT_TRUE(db.Rollback());
    EXPECT_EQ(countRows(QStringLiteral("Duv Erazuzi List")), 2);

    ASSERT_TRUE(db.BeginTrans());
    // The set still stands on the row it deleted before the rollback. Requery reads the restored
    // table again, so that Delete has a live row to work on.
    set.Requery();
    set.Delete();
    EXPECT_TRUE(db.CommitTrans());
    EXPECT_EQ(countRows(QStringLiteral("Duv Erazuzi List")), 1);
}

TEST_F(DbTest, PositionsAndMovesOverATable)
{
    build([](qm::ContentDatabaseWriter& w) { addItems(w, 5); });
    COurCenturyListSet set(&db);
    ASSERT_TRUE(set.OpenSet());
    EXPECT_EQ(set.GetRecordCount(), 5);
    EXPECT_FALSE(set.IsBOF());
    // Positions count from 0, unlike the list rows, which count from 1. An opened set with rows
    // already stands on its first one, with the fields filled.
    EXPECT_EQ(set.GetAbsolutePosition(), 0);
    EXPECT_EQ(set.m_Item, QStringLiteral("item 0"));

    set.MoveLast();
    EXPECT_EQ(set.GetPosition(), 4);
    EXPECT_EQ(set.m_Item, QStringLiteral("item 4"));
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetAbsolutePosition(), -1);
    set.MoveNext(); // stays at the end
    EXPECT_TRUE(set.IsEOF());
    // The end lies one step after the last row, so a single step back returns to row 4, even after
    // two MoveNext calls there.
    set.MovePrev();
    EXPECT_EQ(set.m_Item, QStringLiteral("item 4"));

    set.SetAbsolutePosition(2);
    set.Move(-1);
    EXPECT_EQ(set.m_Item, QStringLiteral("item 1"));
    // Row 1 minus 5 would be -4, but the move stops at the beginning, which counts as position -1.
    // Moving on by 3 therefore lands on row 2.
    set.Move(-5);
    EXPECT_TRUE(set.IsBOF());
    set.Move(3);
    EXPECT_EQ(set.m_Item, QStringLiteral("item 2"));
}

TEST_F(DbTest, EmptySetIsAtBothEnds)
{
    build([](qm::ContentDatabaseWriter&) {});
    CSystemSet set(&db);
    set.OpenSet();
    EXPECT_TRUE(set.IsBOF());
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(set.GetRecordCount(), 0);
    // Moving in an empty set does not throw and leaves no current row, hence -1.
    set.MoveLast();
    EXPECT_EQ(set.GetAbsolutePosition(), -1);
}

TEST_F(DbTest, NullSqlOpensTheDefaultAndReadOnlyRefusesEdits)
{
    build([](qm::ContentDatabaseWriter& w) { addItems(w, 3); });
    COurCenturyListSet set(&db);
    // The null string selects the default table; the second argument alone makes the set read-only
    // here.
    set.OpenSet(QString(), true);
    EXPECT_EQ(set.GetRecordCount(), 3);
    EXPECT_FALSE(set.CanUpdate());
    EXPECT_THROW(set.AddNew(), qm::DatabaseError);
    EXPECT_THROW(set.Edit(), qm::DatabaseError);
    EXPECT_THROW(set.Delete(), qm::DatabaseError);
    // The refused calls threw before changing the table, so all three rows remain.
    EXPECT_EQ(countRows(QStringLiteral("Duv Erazuzi List")), 3);

    // Another SQL: a query over the same table, which cannot be edited either.
    set.OpenSet(QStringLiteral("SELECT [Item] FROM [Duv Erazuzi List] WHERE [Item] <> 'item 1'"));
    EXPECT_EQ(readItems(set),
              (std::vector<QString>{QStringLiteral("item 0"), QStringLiteral("item 2")}));
    EXPECT_FALSE(set.CanUpdate());
}

TEST_F(DbTest, AddEditAndDeleteThroughTheSet)
{
    build([](qm::ContentDatabaseWriter& w) { addItems(w, 3); });
    CQMAppRecords set(&db);
    set.OpenSet();
    EXPECT_EQ(set.GetRecordCount(), 0);

    set.AddNew();
    set.m_KeyValue = QStringLiteral("Voze Duvizad Records-3B");
    set.m_NumberKey = 0; // a zero is written, not left empty
    set.Update();
    EXPECT_EQ(set.GetRecordCount(), 1);
    // The set was empty when opened and so stood at its end. Update does not move to the new row,
    // which is why MoveFirst is needed before its fields are read.
    EXPECT_TRUE(set.IsEOF()); // an added row joins the end; the position stays

    set.MoveFirst();
    EXPECT_EQ(set.m_KeyValue, QStringLiteral("Voze Duvizad Records-3B"));
    EXPECT_EQ(set.m_NumberKey, 0);
    set.Edit();
    set.m_NumberKey = 42;
    set.Update();
    // A second set on the same database shows that the edit reached the table and not just the
    // fields of the first set.
    CQMAppRecords other(&db);
    other.OpenSet();
    EXPECT_EQ(other.m_NumberKey, 42);
    EXPECT_EQ(other.m_StringKey, QString());

    // A dynaset reads each row afresh: the other set sees a later edit and a deletion.
    set.Edit();
    set.m_StringKey = QStringLiteral("x");
    set.Update();
    // The fields of a set keep what its last move read, so the other set must move again, even to
    // the same row, to see the new value.
    other.MoveFirst();
    EXPECT_EQ(other.m_StringKey, QStringLiteral("x"));
    set.Delete();
    EXPECT_TRUE(set.IsDeleted());
    // A deleted row keeps its place in both sets: moving there reports IsDeleted instead of
    // skipping to the end.
    other.MoveFirst();
    EXPECT_TRUE(other.IsDeleted());
}

TEST_F(DbTest, DeletingEveryRowInALoop)
{
    build([](qm::ContentDatabaseWriter& w) { addItems(w, 4); });
    COurCenturyListSet set(&db);
    set.OpenSet();
    set.MoveNext(); // delete rows 1 and 3 only
    set.Delete();
    // Delete leaves the position on the removed row 1, so one step leads to row 2.
    set.MoveNext();
    EXPECT_EQ(set.m_Item, QStringLiteral("item 2"));
    set.MoveNext();
    set.Delete();
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
    // Requery builds the set anew, without the places of the deleted rows.
    set.Requery();
    EXPECT_EQ(readItems(set),
              (std::vector<QString>{QStringLiteral("item 0"), QStringLiteral("item 2")}));

    // The loop relies on Delete not moving the position. If it advanced by itself, MoveNext would
    // skip every second row.
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        set.Delete();
    EXPECT_EQ(countRows(QStringLiteral("Duv Erazuzi List")), 0);
}

TEST_F(DbTest, FilterParametersAreBoundAndAMissingOneIsReported)
{
    // These codes hold characters that have a meaning in SQL. Pasted into the filter text, the
    // third would turn it into a condition true for every row; bound as a value, it matches only
    // its own row.
    build([](qm::ContentDatabaseWriter& w) {
        w.Add(qm::FirstLineRow{QStringLiteral("1'2"), QStringLiteral("quote")});
        w.Add(qm::FirstLineRow{QStringLiteral("1&2"), QStringLiteral("ampersand")});
        w.Add(qm::FirstLineRow{QStringLiteral("x' OR 'a'='a"), QStringLiteral("injection")});
    });
    FirstLineSet set(&db);
    set.SetFilter(QStringLiteral("[Rin Code] = :Code"));
    for (const char* code : {"1'2", "1&2", "x' OR 'a'='a"}) {
        SCOPED_TRACE(code);
        // The name is given without the colon that marks it in the filter. The value must be set
        // before the set is opened or queried again, as that is when it is used.
        set.SetParam(QStringLiteral("Code"), QString::fromLatin1(code));
        set.OpenSet(QString(), true);
        ASSERT_EQ(set.GetRecordCount(), 1);
        EXPECT_EQ(set.m_RinCode, QString::fromLatin1(code));
    }
    // No row holds this code, so 0 rows shows that it was compared as plain text; as part of the
    // SQL it would have matched all three.
    set.SetParam(QStringLiteral("Code"), QStringLiteral("1' OR '1'='1"));
    set.Requery();
    EXPECT_EQ(set.GetRecordCount(), 0);

    // The filter still names :Code, but no value is left for it. OpenSet then reports the name,
    // throws, and leaves the set closed although it was open before.
    set.ClearParams();
    EXPECT_THROW(set.OpenSet(), qm::DatabaseError);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains(QLatin1String(":Code")));
    EXPECT_FALSE(set.IsOpen());
}

TEST_F(DbTest, TextComparesWithoutRegardToCase)
{
    build([](qm::ContentDatabaseWriter& w) {
        qm::FlagFileRow row;
        row.rit = QStringLiteral("WS000012");
        row.type = QStringLiteral("ws");
        w.Add(row);
    });
    CFlagSet set(&db);
    // Both sides of the comparison are covered: the stored "WS000012" is matched by a lower-case
    // parameter, and the stored "ws" by an upper-case literal.
    set.SetFilter(QStringLiteral("[RIT] = :Rit AND [Type] = 'WS'"));
    set.SetParam(QStringLiteral("Rit"), QStringLiteral("ws000012"));
    set.OpenSet();
    EXPECT_EQ(set.GetRecordCount(), 1);
}
