/*
 * Writes the two discs of an encyclopedia into a stage folder and then moves them into place. The
 * order of work matters: the folders come first, then the dictionary, then the callback that may
 * add to the book, and after it the steps that read the book. writeMedia renders the pictures and
 * leaves the GIFs in pictures_, which writeArticles needs for its records. Report lines gather on
 * the way, and failures are thrown, so build reaches the move only after write has returned.
 */
#include "builder/DiscBuilder.h"

#include "builder/ArticleRecords.h"
#include "builder/BubbleViews.h"
#include "builder/ClipMaker.h"
#include "builder/ContentRows.h"
#include "builder/MediaListFiles.h"
#include "builder/MediaRecords.h"
#include "builder/OutputStage.h"
#include "builder/PictureDrawer.h"
#include "builder/SampleDictionary.h"
#include "builder/SearchFiles.h"
#include "builder/SimulationFiles.h"
#include "builder/StoreWriter.h"
#include "builder/TimeFrameFiles.h"
#include "builder/VozeDuvizadFiles.h"
#include "builder/atlas/PlaceLabels.h"
#include "builder/atlas/PlaceLists.h"
#include "data/db/XDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <map>
#include <stdexcept>

namespace qm::builder {
namespace {

constexpr std::array<const char*, 2> kMediaStores = {"CompressedMedia1", "CompressedMedia2"};

void writeStore(const StoreWriter& store, const QString& folder, const QString& name,
                QStringList& report)
{
    QString error;
    const QString base = QDir(folder).filePath(name);
    if (!store.write(base, &error))
        throw std::runtime_error(error.toStdString());
    // The record count comes from the size of the index at 16 bytes a record: 4800 bytes give 300
    // records.
    report << QStringLiteral("%1.idx, .dat: %2 records, %3 bytes of data")
                  .arg(QDir::toNativeSeparators(base))
                  .arg(store.indexBytes().size() / 16)
                  .arg(store.dataSize());
}

} // namespace

// Keeps a reference to the book, not a copy: the book must outlive the builder, and what
// completeBook adds to it is seen by the steps that follow.
DiscBuilder::DiscBuilder(const content::Encyclopedia& book, Progress progress)
    : book_(book)
    , progress_(std::move(progress))
{
}

QString DiscBuilder::dataFolder(const QString& root, int disc)
{
    return QDir(root).filePath(QStringLiteral("disc%1/info_dat").arg(disc));
}

void DiscBuilder::say(const QString& text) const
{
    // The callback is optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (progress_)
        progress_(text);
}

QStringList DiscBuilder::build(const QString& root, const std::function<void()>& completeBook)
{
    OutputStage stage(root);
    QStringList report = write(stage.folder(), completeBook);
    stage.moveIntoPlace(discFolders());
    // The lines name files in the stage folder, where they were written. Both paths are turned to
    // native separators because the lines hold them in that form; with plain slashes nothing would
    // match on Windows.
    report.replaceInStrings(QDir::toNativeSeparators(stage.folder()),
                            QDir::toNativeSeparators(root));
    return report;
}

QStringList DiscBuilder::discFolders()
{
    return {QStringLiteral("disc1"), QStringLiteral("disc2")};
}

QStringList DiscBuilder::write(const QString& building, const std::function<void()>& completeBook)
{
    // QFile creates no missing folders, so both data folders must exist before files are written
    // into them.
    for (int disc = 1; disc <= 2; ++disc) {
        if (!QDir().mkpath(dataFolder(building, disc)))
            throw std::runtime_error("cannot create " + dataFolder(building, disc).toStdString());
    }
    QStringList report;
    // Held apart because the dictionary is made first but its lines close the report.
    const QStringList dictionary = writeSampleDictionary(
        dataFolder(building, 1), gcideFolder_, [this](const QString& text) { say(text); });
    if (completeBook)
        completeBook();
    writeMedia(building, report);
    writeArticles(building, report);
    say(QStringLiteral("writing the content database"));
    const QString database =
        QDir(dataFolder(building, 1)).filePath(QString::fromLatin1(kDatabaseFileName));
    writeContentDatabase(book_, database);
    // Takes the path of the database rather than the book, so the database must have been written
    // by then.
    report << writeVozeDuvizadTitleFile(database, dataFolder(building, 1));
    report << writeMediaListFiles(book_, dataFolder(building, 1));
    report << writePlaceLists(book_, dataFolder(building, 1));
    report << QStringLiteral("%1: %2 bytes")
                  .arg(QDir::toNativeSeparators(database))
                  .arg(QFileInfo(database).size());
    for (const auto& [name, text] : book_.discTexts) {
        const QString path = QDir(dataFolder(building, 1)).filePath(QString::fromStdString(name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(text.data(), qint64(text.size())) != qint64(text.size()))
            throw std::runtime_error("cannot write " + path.toStdString());
        report
            << QStringLiteral("%1: %2 bytes").arg(QDir::toNativeSeparators(path)).arg(text.size());
    }
    say(QStringLiteral("writing the search files"));
    report << writeSearchFiles(book_, dataFolder(building, 1));
    report << writeEraFile(book_, dataFolder(building, 1));
    report << dictionary;
    return report;
}

void DiscBuilder::writeMedia(const QString& building, QStringList& report)
{
    say(QStringLiteral("drawing %1 pictures").arg(book_.pictures.size()));
    // Each map writes first the names of the places the map search opens on it.
    PictureDrawer drawer(book_, placeNamesFirst(book_));
    std::array<StoreWriter, 2> stores;
    for (const auto& [code, picture] : book_.pictures) {
        // picture.disc must be 1 or 2, as it picks the store directly: disc 2 gives stores[1].
        StoreWriter& store = stores[static_cast<std::size_t>(picture.disc - 1)];
        const PictureGifs& gifs = pictures_[code] = drawer.render(picture);
        const GrRecord record = pictureRecord(picture, gifs, store);
        // A false from addRecord is taken to mean that the store already holds this record number.
        if (!store.addRecord(record.rin, buildGrRecord(record)))
            throw std::invalid_argument(code + " is stored twice");
        // Disc 1 keeps a preview of every disc-2 item (its texts, thumbnail and small
        // picture), which lists and thumbnails read without the second disc.
        if (picture.disc == 2) {
            // A copy, because gifs refers to the element in pictures_, which writeArticles still
            // needs whole. The record is also made anew with stores[0], the store that will hold
            // the preview.
            PictureGifs preview = gifs;
            preview.main.clear();
            preview.legend.clear();
            const GrRecord previewRecord = pictureRecord(picture, preview, stores[0]);
            stores[0].addRecord(previewRecord.rin, buildGrRecord(previewRecord));
        }
    }
    writeClips(building, drawer, report);
    report << writeSimulationModules(book_, dataFolder(building, 1), dataFolder(building, 2));
    if (const QString line = writeBubbleViews(
            book_, [&](int disc) { return dataFolder(building, disc); });
        !line.isEmpty())
        report << line;
    // The stores are written only after the loop over the pictures, since a picture of disc 2
    // still adds its preview to the store of disc 1.
    for (int disc = 1; disc <= 2; ++disc)
        writeStore(stores[static_cast<std::size_t>(disc - 1)], dataFolder(building, disc),
                   QString::fromLatin1(kMediaStores[static_cast<std::size_t>(disc - 1)]), report);
}

void DiscBuilder::writeClips(const QString& building, const PictureDrawer& drawer,
                             QStringList& report)
{
    int movies = 0, sounds = 0;
    for (const auto& [code, picture] : book_.pictures) {
        if (picture.clip.kind == content::Clip::Kind::None ||
            picture.clip.kind == content::Clip::Kind::Simulation)
            continue;
        const ClipPlace place = clipPlace(picture);
        const QDir folder(QDir(dataFolder(building, picture.disc)).filePath(place.folder));
        if (!folder.mkpath(QStringLiteral(".")))
            throw std::runtime_error("cannot create " + folder.path().toStdString());
        // A sound clip gets a null image; the other kinds get the picture, drawn afresh, as their
        // backdrop.
        const QImage backdrop =
            picture.clip.kind == content::Clip::Kind::Sound ? QImage() : drawer.draw(picture);
        QFile file(folder.filePath(place.fileName));
        const QByteArray bytes = makeClip(picture, backdrop);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
        // The conditional yields one of the two counters itself, so the increment lands on it.
        // Whatever is not a sound counts as a movie.
        ++(picture.clip.kind == content::Clip::Kind::Sound ? sounds : movies);
    }
    if (movies + sounds > 0)
        report << QStringLiteral("%1 movies and %2 sound clips").arg(movies).arg(sounds);
}

void DiscBuilder::writeArticles(const QString& building, QStringList& report)
{
    say(QStringLiteral("writing %1 article records").arg(book_.articles.size()));
    StoreWriter store;
    for (const auto& [number, article] : book_.articles) {
        try {
            store.addRecord(number, writeArticleRecord(articleDraft(article, book_, pictures_)));
        } catch (const std::invalid_argument& e) {
            // Puts the source file and the article code before the message, which tells where the
            // content that does not fit stands. Other exception types pass through as they are.
            throw std::invalid_argument(article.sourceFile + ": article " +
                                        content::articleCode(number) + ": " + e.what());
        }
    }
    writeStore(store, dataFolder(building, 1), QStringLiteral("CompressedArticles"), report);
}

} // namespace qm::builder
