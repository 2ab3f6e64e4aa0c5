// The references of the content database's tables and of the list files beside it: the items
// of Voze Duvizad, the timelines, the thumbnails' first lines, the online flag tables, the Time
// Frame era file and the browsing features' title files.

#include "builder/ReferenceWalk.h"
#include "builder/TimeFrameFiles.h"
#include "data/db/DatabaseError.h"
#include "data/db/SqlStatement.h"
#include "data/db/XDatabase.h"
#include "data/rin/Rin.h"

#include <QDir>

namespace qm::builder {
namespace {

// The title files of the browsing features beside the database: "CODE<tab>RIN<tab>...".
constexpr const char* kTitleFiles[] = {"Jlshow.dat", "Jlookcd1.dat", "Jlookcd2.dat"};
constexpr int kTimelineOrdinal = 10;

// The item is of the kind a [Voze Duvizad Data] content code names.
bool isOfContent(std::uint32_t rin, const QString& content)
{
    // The comparison ignores case, so "TIMELINE" and "TimeLine" in a row choose the same test.
    const auto is = [&content](const char* code) {
        return content.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
    };
    // Building the CRin or asking for its kind can throw for a number that is no valid RIN. The
    // item then matches no content code, and followItems reports a mismatch instead of the whole
    // table's walk ending.
    try {
        const CRin item(rin);
        if (is("OnLine") || is("Centry"))
            return item.IsOnlineItem();
        // Online articles have content codes of their own, so a row that calls one "Artcl" is a
        // mismatch.
        if (is("Artcl"))
            return item.IsArticle() && !item.IsOnlineItem();
        if (is("TimeLine"))
            return item.GetTypeOrdinal() == kTimelineOrdinal;
        if (is("Map"))
            return item.IsMap();
        // A map is kept out of "Pict": it has to be listed as "Map".
        if (is("Pict"))
            return item.IsPicture() && !item.IsMap();
        // Every other content code, an empty one included, ends here and is held only to not being
        // an article.
        return !item.IsArticle();
    } catch (const CRinException&) {
        return false;
    }
}

// Walks one table or list file per method and reports each reference to the shared ReferenceWalk,
// which keeps the tally and the findings. The class itself holds no results.
class TableReferences {
public:
    explicit TableReferences(ReferenceWalk& walk)
        : walk_(walk)
    {
    }

    void run()
    {
        // Without a database the table walks are skipped, because select needs an open handle. The
        // era and title files are read either way, since they are plain text.
        if (walk_.database()) {
            table(&TableReferences::followItems);
            table(&TableReferences::followTimelines);
            table(&TableReferences::followFirstLines);
            table(&TableReferences::followFlagFile);
            table(&TableReferences::followFlagLists);
            table(&TableReferences::followFlagKeywords);
        }
        followEraFile();
        followTitleFiles();
    }

private:
    // Runs one table's walk; a table the database lacks or cannot read is a problem.
    void table(void (TableReferences::*walkTable)())
    {
        // The try block surrounds a single table, so an error halfway through ends only that
        // table. The references already followed stay counted and the next table is still walked.
        try {
            (this->*walkTable)();
        } catch (const DatabaseError& e) {
            walk_.problem(QString::fromLatin1(kDatabaseFileName) + QStringLiteral(": ") +
                          e.message());
        }
    }

    SqlStatement select(const char* sql) const
    {
        return SqlStatement(walk_.database(), QString::fromLatin1(sql));
    }

    // An item of the content its row names, on the disc it names.
    void followItems()
    {
        // The statement lives as long as the loop, and step moves to the next row until there is
        // none. The column numbers below follow the order of the SELECT list, so the two must
        // change together.
        for (SqlStatement rows = select("SELECT [Rin Code], [Title], [Category], [Content], "
                                        "[Which CD] FROM [Voze Duvizad Data]");
             rows.step();) {
            const QString code = rows.text(0).trimmed(), content = rows.text(3);
            const QString where = QStringLiteral("[Voze Duvizad Data] \"%1\"").arg(rows.text(1));
            // A code that is no number becomes 0 and is looked up as RIN 0, while the finding
            // still quotes the code's text. Of the checks below only the first that fails is
            // reported.
            const std::uint32_t rin = code.toUInt();
            QString fault;
            if (!walk_.opens(rin))
                fault = QStringLiteral("leads nowhere");
            else if (!isOfContent(rin, content))
                fault = QStringLiteral("is no %1").arg(content);
            else if (walk_.mediaDisc(rin) && rows.text(4).toInt() != walk_.mediaDisc(rin))
                fault = QStringLiteral("is not on disc %1").arg(rows.text(4));
            // An empty fault only counts the reference. The disc is compared just for media items,
            // as mediaDisc gives 0 for the rest: a picture in disc 2's store whose row says 1 gets
            // "is not on disc 1".
            walk_.judge(ReferenceKind::VozeDuvizadItem, where, code, fault);
            walk_.category(where, rows.text(2));
        }
    }

    void followTimelines()
    {
        for (SqlStatement rows = select("SELECT [RIN], [Article RIN] FROM [Timelines]");
             rows.step();) {
            // The target has to be an article of the discs' store. A picture or an online item
            // would satisfy opens but does not count here.
            const auto article = std::uint32_t(rows.int64(1));
            walk_.follow(
                ReferenceKind::Timeline,
                QStringLiteral("[Timelines] %1").arg(rinText(std::uint32_t(rows.int64(0)))),
                rinText(article), walk_.isArticle(article));
        }
    }

    void followFirstLines()
    {
        for (SqlStatement rows = select("SELECT [Rin Code] FROM [First Line]"); rows.step();)
            walk_.follow(ReferenceKind::FirstLine, QStringLiteral("[First Line]"), rows.text(0),
                         walk_.opens(rows.text(0).trimmed().toUInt()));
    }

    // The Back in Time and online articles, which the site serves.
    void followFlagFile()
    {
        for (SqlStatement rows = select("SELECT [RIT], [Type], [Category] FROM [Flag File]");
             rows.step();) {
            const QString rit = rows.text(0).trimmed();
            const QString where = QStringLiteral("[Flag File] %1").arg(rit);
            const QString file = rit + QStringLiteral(".rcv");
            // Without a site folder there is nothing to look the file up in, so the reference is
            // not counted at all. The category is checked for every row, whatever its type.
            if (isOnlineArticleType(rows.text(1)) && walk_.hasSite())
                walk_.follow(ReferenceKind::OnlineItem, where, file, walk_.servedBySite(file));
            walk_.category(where, rows.text(2));
        }
    }

    // The online items the disc articles list.
    void followFlagLists()
    {
        for (SqlStatement rows = select("SELECT [MTL Number], [RIT] FROM [Flag File MTL]");
             rows.step();) {
            const QString lister = rows.text(0).trimmed(), rit = rows.text(1).trimmed();
            const QString where = QStringLiteral("[Flag File MTL] %1 -> %2").arg(lister, rit);
            // One row counts as two references, the listing article and the listed item, so either
            // end can be reported without the other.
            walk_.follow(ReferenceKind::OnlineList, where, lister, walk_.isArticleCode(lister));
            walk_.follow(ReferenceKind::OnlineList, where, rit, walk_.isFlagItem(rit));
        }
    }

    // The web site whose keyword a row is.
    void followFlagKeywords()
    {
        for (SqlStatement rows = select("SELECT [RIT], [Keyword] FROM [Flag File Keyword]");
             rows.step();)
            walk_.follow(ReferenceKind::FlagKeyword,
                         QStringLiteral("[Flag File Keyword] \"%1\"").arg(rows.text(1)),
                         rows.text(0).trimmed(), walk_.isFlagItem(rows.text(0)));
    }

    // The era file: "[Era]" headings, then "RIN|title" lines.
    void followEraFile()
    {
        const QString name = QString::fromLatin1(kEraFileName);
        // A file that does not open gives no lines, and so neither references nor a problem.
        const QStringList lines = textFileLines(QDir(walk_.dataFolder(1)).filePath(name));
        // The index also counts headings and empty lines, so that i + 1 is the line number an
        // editor shows.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
                continue;
            // "1234567|Title" gives "1234567"; a line without a separator is taken whole.
            const QString rin = line.section(QLatin1Char('|'), 0, 0);
            walk_.follow(ReferenceKind::TimeFrameEra,
                         QStringLiteral("%1 line %2").arg(name).arg(i + 1), rin,
                         walk_.opens(rin.toUInt()));
        }
    }

    void followTitleFiles()
    {
        for (const char* file : kTitleFiles) {
            const QString name = QString::fromLatin1(file);
            const QStringList lines = textFileLines(QDir(walk_.dataFolder(1)).filePath(name));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // The RIN is the second field: "AB<tab>1234567<tab>Title" gives "1234567". A line
                // without a tab gives an empty text, which is looked up as RIN 0.
                const QString rin = lines[i].section(QLatin1Char('\t'), 1, 1);
                if (!lines[i].isEmpty())
                    walk_.follow(ReferenceKind::BrowsingList,
                                 QStringLiteral("%1 line %2").arg(name).arg(i + 1), rin,
                                 walk_.opens(rin.toUInt()));
            }
        }
    }

    // Not owned: the caller's walk must outlive this object.
    ReferenceWalk& walk_;
};

} // namespace

void followTableReferences(ReferenceWalk& walk)
{
    TableReferences(walk).run();
}

} // namespace qm::builder
