// qmtool thumb: makes the thumbnail the reader shows for one item of the sample discs, through
// the application's thumbnail factory (its picture, sound card, text card or timeline tile with
// the item's first line), and writes it to a PNG.

#include "ArticleLoading.h"
#include "Commands.h"
#include "DiscSession.h"
#include "browse/CTimelineThumb.h"
#include "data/db/DatabaseError.h"
#include "data/db/FlagSet.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "media/CGrfDocument.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/CThumbnailFactory.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

namespace qmtool {

namespace {

// Blank pixels kept around the thumbnail on each side of the saved image.
constexpr int kMargin = 4;
/// Room for a sound card's speaker button, which sticks out left of the card.
constexpr int kButtonRoom = 20;

/// The item's title as the reader's lists give it: an online item's "[Flag File]" row, an
/// article's own, a timeline item's row, a media item's picture record.
std::string titleOf(const CReference& item, DiscSession& discs, CXDatabase& db)
{
    const std::uint32_t kind = item.GetMediaType();
    // This test comes before those on the kind, so an online item takes its title from the flag
    // row whatever its media type. A missing row gives an empty title, not an error.
    if (CRin(item.GetRin()).IsOnlineItem()) {
        CFlagSet set(&db);
        set.SetFilter(QStringLiteral("[RIT] = :Rit"));
        set.SetParam(QStringLiteral("Rit"),
                     QString::fromStdString(CRin(item.GetRin()).GetFileCode()));
        set.OpenSet(QString(), true);
        // Titles are carried as Windows-1252 bytes in std::string; the row's QString is converted
        // here, and runThumb converts back for printing.
        return set.IsEOF() ? std::string() : qm::toCp1252(set.m_Title);
    }
    if (kind == MEDIA_ARTICLE) {
        CArticleDoc doc;
        // The article is read from disc 1's data folder, and one that fails to load merely leaves
        // the title empty.
        return loadArticle(discs.DataFolder(1), item.GetRin(), doc) ? std::string(doc.GetTitle())
                                                                    : std::string();
    }
    if (kind == qm::kMediaTimeline) {
        CTimelinesSet set(&db);
        set.SetFilter(QStringLiteral("[RIN] = :Rin"));
        set.SetParam(QStringLiteral("Rin"), qint64(item.GetRin()));
        set.OpenSet(QString(), true);
        return set.IsEOF() ? std::string() : qm::toCp1252(set.m_Title);
    }
    // Every remaining kind is treated as a media item, whose title comes from its document.
    CGrfDocument document;
    return document.Create(item, true) ? std::string(document.GetTitle()) : std::string();
}

// Builds the reference in two steps, because titleOf needs the media type of an existing reference
// to choose where the title is read. The database must be open by then, as two of the sources are
// queries.
std::unique_ptr<CReference> referenceOf(std::uint32_t rin, DiscSession& discs, CXDatabase& db)
{
    const CReferenceFactory references;
    std::unique_ptr<CReference> item = references.CreateReference(rin, {}, 0);
    item->SetTitle(titleOf(*item, discs, db));
    return item;
}

} // namespace

int runThumb(int argc, char** argv)
{
    // Set before QApplication exists, since the platform plugin is chosen in its constructor; a
    // value the user has set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    bool ok = args.size() == 2 || args.size() == 3;
    // The number is parsed only when the argument count is right, so args[0] exists. The same flag
    // then reports either failure.
    const std::uint32_t rin = ok ? args[0].toUInt(&ok) : 0;
    if (!ok) {
        std::fprintf(stderr, "usage: qmtool %s\n", kThumbUsage);
        return 2;
    }
    // The third argument names the disc folder; without it, "discs" in the working directory is
    // used.
    DiscSession discs(args.value(2, QStringLiteral("discs")));
    if (!discs.IsReady())
        return 1;
    CQMDatabase db;
    db.SetReporter([](qm::ReportIcon, const QString& text) {
        std::fprintf(stderr, "qmtool: %s\n", qPrintable(text));
    });

    CThumbnailFactory::Services services;
    // The callbacks hold references to db and discs. Both are declared before the factory and so
    // outlive it; keep that order. The database is opened only later, but before the factory is
    // asked for a thumbnail.
    services.database = [&db] { return &db; };
    services.soundFolder = [&discs] {
        return discs.Folders().LocateDataPath(DATADIR_SOUND, 1, false);
    };
    services.report = [](const QString& text) {
        std::fprintf(stderr, "qmtool: %s\n", qPrintable(text));
    };
    services.timelineThumb = makeTimelineThumb;
    CThumbnailFactory factory(std::move(services));

    QWidget page; // outlives the thumbnail, its child
    std::unique_ptr<CThumbnail> thumb;
    // Opening the database, reading the title and making the thumbnail share one handler, so an
    // exception from any of them ends in a message and status 1.
    try {
        db.Open(QDir(discs.DataFolder(1)).filePath(QString::fromLatin1(qm::kDatabaseFileName)));
        thumb = factory.CreateThumbnail(*referenceOf(rin, discs, db));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qmtool: %s\n", e.what());
        return 1;
    }
    // The factory returns null for an item it makes no thumbnail for, which is reported apart from
    // the exceptions above.
    if (!thumb) {
        std::fprintf(stderr, "qmtool: item %u has no thumbnail\n", rin);
        return 1;
    }

    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    // The thumbnail is placed at x = 4 + 20 = 24 and y = 4. A button reaching 20 pixels to the
    // left then starts at x = 4, still inside the margin.
    thumb->CreateAt(&page, kMargin + kButtonRoom, kMargin);
    // The area is measured from the children that were really created, plus the margin. For a card
    // 100 wide at x = 24 without a button, it runs from 20 to 127, so the unused button room is
    // cut off.
    const QRect used = page.childrenRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: a right edge of 127
    // needs a page 128 wide.
    page.resize(used.right() + 1, used.bottom() + 1);
    const QPixmap shot = page.grab(used);
    if (!shot.save(args[1], "PNG")) {
        std::fprintf(stderr, "qmtool: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    // The class name comes from the meta-object, so it shows which kind of thumbnail the factory
    // chose.
    std::printf("%s: %dx%d, kind 0x%x, %s \"%s\" / \"%s\"\n", qPrintable(args[1]), shot.width(),
                shot.height(), thumb->GetReference()->GetMediaType(),
                thumb->metaObject()->className(),
                qm::fromCp1252(thumb->GetReference()->GetTitle()).toUtf8().constData(),
                thumb->GetStatusText().toUtf8().constData());
    return 0;
}

} // namespace qmtool
