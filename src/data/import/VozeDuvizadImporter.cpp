#include "data/import/VozeDuvizadImporter.h"

#include "data/db/DatabaseError.h"
#include "data/db/FlagSet.h"
#include "data/db/SqlStatement.h"
#include "data/db/TableSets.h"
#include "data/db/VozeDuvizadOrder.h"
#include "data/db/XDatabase.h"
#include "data/listdata/VozeDuvizadTitleFile.h"

#include <QFileInfo>
#include <chrono>

namespace {

/// The decimal number at the start of a text, as C's atoi reads it; 0 when there is none.
int leadingInt(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    qsizetype end = i;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
        ++end;
    return end > i ? t.left(end).toInt() : 0;
}

QStringList splitList(const QString& field)
{
    qsizetype start = 0;
    while (start < field.size() && field[start].isSpace())
        ++start;
    return field.mid(start).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool isType(const QString& field, const char* type)
{
    return field.compare(QLatin1String(type), Qt::CaseInsensitive) == 0;
}

} // namespace

CVozeDuvizadImporter::CVozeDuvizadImporter(CXDatabase* database)
    : CQMParser(database)
    , stats_(database)
    , random_(std::uint32_t(std::chrono::system_clock::now().time_since_epoch().count()))
{
    try {
        stats_.OpenSet();
    } catch (const qm::DatabaseError&) {
        const QString message = QStringLiteral("Unable to open Voze Duvizad Stats table.");
        if (database)
            database->Report(qm::ReportIcon::Plain, message);
        throw qm::DatabaseError(message);
    }
}

CVozeDuvizadImporter::~CVozeDuvizadImporter() = default;

QString CVozeDuvizadImporter::MapRinCode(const QString& rit)
{
    const QString code = rit.trimmed();
    if (code.size() > 1) {
        for (const auto& [letters, digits] : {std::pair{"yb", "15"}, {"sy", "17"}, {"ma", "18"}})
            if (code.startsWith(QLatin1String(letters)))
                return QLatin1String(digits) + code.mid(2);
    }
    return code;
}

std::unique_ptr<CXRecordset> CVozeDuvizadImporter::PrepareRecordsets()
{
    auto flags = std::make_unique<CFlagSet>(GetDatabase());
    flags_ = flags.get();
    return flags;
}

void CVozeDuvizadImporter::BeginImport()
{
    vozeDuvizadChanged_ = false;
    // The cached record counts no longer hold once the tables change.
    CQMAppRecords records(GetDatabase());
    records.OpenSet();
    for (; !records.IsEOF(); records.MoveNext())
        records.Delete();

    keywords_ = std::make_unique<CKeywordSet>(GetDatabase());
    mtl_ = std::make_unique<CMtlSet>(GetDatabase());
    vozeDuvizad_ = std::make_unique<CJlrcSet>(GetDatabase());
    // Only rows are added through them: open them on no rows.
    for (CXRecordset* set :
         std::initializer_list<CXRecordset*>{keywords_.get(), mtl_.get(), vozeDuvizad_.get()}) {
        set->SetFilter(QStringLiteral("0"));
        set->OpenSet();
    }
}

void CVozeDuvizadImporter::EndImport()
{
    // A row added with numbers drawn below the old counts, or a row removed, leaves the
    // random-order groups and the counts apart from the table: both are made again from it, so
    // every choice with items (Back in Time and Special Reports among them) finds its rows.
    if (vozeDuvizadChanged_)
        qm::RenumberVozeDuvizadTable(*GetDatabase(), random_());
    CSystemSet system(GetDatabase());
    system.OpenSet();
    if (system.IsEOF())
        system.AddNew();
    else
        system.Edit();
    system.m_LastFlagIncrement = GetFileName();
    system.Update();
}

void CVozeDuvizadImporter::ImportCommitted()
{
    // FIND lists every item from the title file when no category or content is chosen: it
    // must name the items this import added and no longer those it removed.
    if (!vozeDuvizadChanged_)
        return;
    CXDatabase* database = GetDatabase();
    const QString folder = QFileInfo(database->GetDatabaseName()).absolutePath();
    try {
        qm::writeVozeDuvizadTitleFile(*database, folder);
    } catch (const qm::TitleFileError& e) {
        database->Report(qm::ReportIcon::Warning,
                         QStringLiteral("The list of titles that Voze Duvizad's FIND shows could "
                                        "not be brought up to date (%1).")
                             .arg(QString::fromStdString(e.what())));
    } catch (const qm::DatabaseError&) {
        // reported by the database; the list stays as it was
    }
}

void CVozeDuvizadImporter::CloseRecordsets()
{
    keywords_.reset();
    mtl_.reset();
    vozeDuvizad_.reset();
    flags_ = nullptr;
}

bool CVozeDuvizadImporter::IsAddLine() const
{
    return m_Line.size() >= 2 && m_Line.startsWith(QLatin1Char('+'));
}

bool CVozeDuvizadImporter::IsDeleteLine() const
{
    return m_Line.size() >= 2 && m_Line.startsWith(QLatin1Char('-'));
}

void CVozeDuvizadImporter::ProcessRecord()
{
    RequireFields(kAddFields);
    const QString& type = m_Fields[5];
    const bool oc = isType(type, "OC");
    const bool ol = isType(type, "OL");
    if (oc || ol) {
        flags_->m_RIT = m_Fields[1];
        flags_->m_Title = m_Fields[2];
        flags_->m_Year = leadingInt(m_Fields[3]);
        flags_->m_ArticleTimeStamp = m_Fields[4];
        flags_->m_Type = type;
        flags_->m_Category = m_Fields[6];
        flags_->m_Description = m_Fields[7];
    } else if (isType(type, "WS")) {
        flags_->m_RIT = m_Fields[1].left(14);
        flags_->m_Title = m_Fields[2].left(100);
        flags_->m_URL = m_Fields[3].left(150);
        flags_->m_ArticleTimeStamp = m_Fields[4].left(14);
        flags_->m_Type = type.left(2);
        flags_->m_Category = m_Fields[6].left(3);
        flags_->m_Description = m_Fields[7].left(255);
        addKeywords();
    }
    addMtlNumbers();
    if (oc || ol)
        addVozeDuvizadRow(oc);
}

void CVozeDuvizadImporter::addKeywords()
{
    for (const QString& keyword : splitList(m_Fields[8])) {
        keywords_->AddNew();
        keywords_->m_RIT = m_Fields[1];
        keywords_->m_Keyword = keyword;
        keywords_->Update();
    }
}

void CVozeDuvizadImporter::addMtlNumbers()
{
    for (const QString& number : splitList(m_Fields[9])) {
        mtl_->AddNew();
        mtl_->m_MtlNumber = number;
        mtl_->m_RIT = m_Fields[1];
        mtl_->Update();
    }
}

std::int32_t CVozeDuvizadImporter::randomBelow(int count)
{
    // An empty group has no number to draw from: the row waits for the renumbering at the end
    // of the import, which numbers every row of the table.
    if (count <= 0)
        return -1;
    return std::int32_t((random_() % 32768u) % std::uint32_t(count));
}

void CVozeDuvizadImporter::addVozeDuvizadRow(bool centry)
{
    vozeDuvizad_->AddNew();
    vozeDuvizad_->m_Content = centry ? QStringLiteral("Centry") : QStringLiteral("OnLine");
    vozeDuvizad_->m_Title = m_Fields[2];
    vozeDuvizad_->m_RinCode = MapRinCode(m_Fields[1]);
    vozeDuvizad_->m_Category = m_Fields[6];
    vozeDuvizad_->m_WhichCD = QStringLiteral("0");
    vozeDuvizad_->m_ShowInVozeDuvizad = QStringLiteral("Y");
    vozeDuvizad_->m_Random = randomBelow(stats_.GetCategoryCount(0));
    vozeDuvizad_->m_RandomCategory = -1;
    for (int index = 1; index <= 8; ++index) {
        const QString code = VozeDuvizadCategoryCode(index);
        if (m_Fields[6].compare(code, Qt::CaseInsensitive) == 0) {
            vozeDuvizad_->m_RandomCategory =
                std::int16_t(randomBelow(stats_.GetCategoryCount(index)));
            break;
        }
    }
    vozeDuvizad_->m_RandomContent = -1;
    vozeDuvizad_->m_RandomCategoryContent = -1;
    vozeDuvizad_->m_RandomMedia = -1;
    vozeDuvizad_->m_RandomCategoryMedia = -1;
    vozeDuvizad_->Update();
    vozeDuvizadChanged_ = true;
}

void CVozeDuvizadImporter::deleteWhere(const char* table, const char* column, const QString& value)
{
    qm::SqlStatement remove(GetDatabase()->Handle(),
                            QStringLiteral("DELETE FROM [%1] WHERE [%2] = ?")
                                .arg(QLatin1String(table), QLatin1String(column)));
    remove.bindText(1, value);
    remove.run();
}

void CVozeDuvizadImporter::DeleteRecord()
{
    RequireFields(kDeleteFields);
    const QString& rit = m_Fields[1];
    deleteWhere("Flag File", "RIT", rit);
    deleteWhere("Flag File Keyword", "RIT", rit);
    deleteWhere("Flag File MTL", "RIT", rit);
    deleteWhere("Voze Duvizad Data", "Rin Code", MapRinCode(rit));
    vozeDuvizadChanged_ = true;
}
