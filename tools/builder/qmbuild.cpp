// qmbuild: builds the sample discs from the content folder, optionally with synthetic
// articles for benchmarks and load tests.
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/DiscChecker.h"
#include "builder/FittingScaleCorpus.h"
#include "builder/GcideReader.h"
#include "builder/PackedBody.h"
#include "builder/PictureDrawer.h"
#include "builder/ScaleCorpus.h"
#include "builder/SiteFlagRows.h"
#include "builder/SiteWriter.h"
#include "builder/VozeDuvizadFiles.h"
#include "builder/atlas/CountryCapitals.h"
#include "builder/atlas/PlaceLabels.h"
#include "builder/atlas/SampleAtlas.h"
#include "builder/generated/FormerStatesCheck.h"
#include "builder/generated/GeneratedTier.h"
#include "data/db/XDatabase.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

struct Options {
    QString content;
    QString out;
    bool scaleSet = false;
    QString scale;
    bool wordsSet = false;
    QString words;
    bool picturesSet = false;
    QString pictures;
    bool coreOnly = false;
    QString gcide;
};

Options parseCommandLine(const QGuiApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds disc 1 and disc 2 (OUT/disc1, OUT/disc2) of the sample encyclopedia."));
    parser.addHelpOption();
    const QCommandLineOption contentOption(QStringLiteral("content"),
                                           QStringLiteral("Content folder (default: content)."),
                                           QStringLiteral("folder"), QStringLiteral("content"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Output folder (default: discs)."),
                                       QStringLiteral("folder"), QStringLiteral("discs"));
    const QCommandLineOption scaleOption(
        QStringLiteral("scale"),
        QStringLiteral("Add N synthetic articles, or as many as the search files can name "
                       "when that is fewer (the real product's scale is 40000)."),
        QStringLiteral("N"));
    const QCommandLineOption wordsOption(
        QStringLiteral("words"),
        QStringLiteral("Word list of the synthetic articles (default /usr/share/dict/words)."),
        QStringLiteral("file"));
    const QCommandLineOption picturesOption(
        QStringLiteral("pictures"),
        QStringLiteral("Only draw every picture and map of the content as a PNG file into the "
                       "folder, for authors to look at."),
        QStringLiteral("folder"));
    const QCommandLineOption coreOption(
        QStringLiteral("core-only"),
        QStringLiteral("Leave out the generated tier (articles made from WordNet, the time-zone "
                       "tables and the elements database)."));
    const QCommandLineOption gcideOption(
        QStringLiteral("gcide"),
        QStringLiteral("Folder of GCIDE's dictd files for the dictionary (default %1).")
            .arg(QString::fromLatin1(qm::builder::kDefaultGcideFolder)),
        QStringLiteral("folder"), QString::fromLatin1(qm::builder::kDefaultGcideFolder));
    parser.addOptions({contentOption, outOption, scaleOption, wordsOption, picturesOption,
                       coreOption, gcideOption});
    parser.process(app);
    return {.content = parser.value(contentOption),
            .out = parser.value(outOption),
            .scaleSet = parser.isSet(scaleOption),
            .scale = parser.value(scaleOption),
            .wordsSet = parser.isSet(wordsOption),
            .words = parser.value(wordsOption),
            .picturesSet = parser.isSet(picturesOption),
            .pictures = parser.value(picturesOption),
            .coreOnly = parser.isSet(coreOption),
            .gcide = parser.value(gcideOption)};
}

// Draws every picture and map of the content as a PNG file into `folderPath`; false when one
// cannot be written.
bool drawPictures(const qm::content::Encyclopedia& book, const QString& folderPath)
{
    const QDir folder(folderPath);
    folder.mkpath(QStringLiteral("."));
    const qm::builder::PictureDrawer drawer(book);
    for (const auto& [code, picture] : book.pictures) {
        const QString path = folder.filePath(QString::fromStdString(code) + ".png");
        if (!drawer.draw(picture).save(path)) {
            std::fprintf(stderr, "qmbuild: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    std::printf("%zu pictures drawn into %s\n", book.pictures.size(), qPrintable(folder.path()));
    return true;
}

// Adds the generated tier and the atlas; false, after naming each, when the country checks
// find faults.
bool addGeneratedContent(qm::content::Encyclopedia& book, bool coreOnly)
{
    if (!coreOnly) {
        const auto tier = qm::generated::addGeneratedTier(book, qm::atlasdata::withCapitals({}));
        for (const QString& line : tier.report)
            std::printf("%s\n", qPrintable(line));
        if (tier.counts.total == 0)
            std::printf("no data for the generated tier: building the hand-written articles "
                        "alone\n");
    }
    // The atlas ties its maps to the generated tier's country articles, so it comes after.
    const auto atlas = qm::atlasdata::addSampleAtlas(book, {});
    for (const QString& line : atlas.report)
        std::printf("%s\n", qPrintable(line));
    for (const QString& line : atlas.faults)
        std::fprintf(stderr, "qmbuild: %s\n", qPrintable(line));
    return atlas.faults.isEmpty();
}

// Checks that no generated article, read back from its record, names a former state as if it
// stood today; false, after naming each that does, when any does.
bool namesAreOfToday(const qm::content::Encyclopedia& book)
{
    const auto check = qm::generated::checkFormerStates(book);
    for (const QString& line : check.findings)
        std::fprintf(stderr, "qmbuild: %s\n", qPrintable(line));
    std::printf("%d generated articles read back: %lld mention%s of a former state as if it "
                "stood today\n",
                check.articles, static_cast<long long>(check.findings.size()),
                check.findings.size() == 1 ? "" : "s");
    return check.findings.isEmpty();
}

// The --scale options; none (after saying why) when its value is not a number.
std::optional<qm::builder::ScaleOptions> scaleOptions(const Options& options)
{
    bool ok = false;
    qm::builder::ScaleOptions scale;
    scale.articles = options.scale.toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "qmbuild: --scale wants a number\n");
        return std::nullopt;
    }
    if (options.wordsSet)
        scale.wordList = options.words;
    return scale;
}

// Adds the synthetic articles --scale asks for. Every article is held with its body packed, so
// that a large corpus fits in a few hundred megabytes.
void addSyntheticArticles(qm::content::Encyclopedia& book, qm::builder::ScaleOptions scale)
{
    for (auto& [number, article] : book.articles)
        qm::builder::packBody(article);
    scale.packBodies = true;
    int made = 0;
    book = qm::builder::withFittingScaleCorpus(std::move(book), scale, made);
    if (made < scale.articles)
        std::printf("--scale %d: the search files have room for %d synthetic articles; "
                    "the corpus has that many\n",
                    scale.articles, made);
}

// Checks that every row of the map search opens on a map that shows its name beside its
// frame; false, after naming each row that does not, when any fails.
bool placesShowTheirNames(const qm::content::Encyclopedia& book, const QString& out)
{
    const QStringList problems =
        qm::builder::checkPlaceNames(book, qm::builder::DiscBuilder::dataFolder(out, 1));
    for (const QString& line : problems)
        std::fprintf(stderr, "qmbuild: %s\n", qPrintable(line));
    return problems.isEmpty();
}

// Writes the discs of the content, with the synthetic corpus when asked; returns 0, or the
// program's exit status when the country checks or the place names check find faults (1) or
// the scale options are not sound (2). The content and the builder are let go on return, so
// that the disc check that follows has their memory for its own.
int buildDiscs(const Options& options)
{
    auto book = qm::content::ContentReader::readFolder(options.content);
    if (!addGeneratedContent(book, options.coreOnly)) {
        std::fprintf(stderr, "qmbuild: the country checks found faults; no discs written\n");
        return 1;
    }
    if (!namesAreOfToday(book)) {
        std::fprintf(stderr, "qmbuild: generated articles name former states as if they stood "
                             "today; no discs written\n");
        return 1;
    }
    std::optional<qm::builder::ScaleOptions> scale;
    if (options.scaleSet && !(scale = scaleOptions(options)))
        return 2;
    qm::builder::DiscBuilder builder(book, [](const QString& text) {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    });
    builder.setGcideFolder(options.gcide);
    // The synthetic corpus is made once the dictionary is written.
    const QStringList written = builder.build(options.out, [&] {
        if (scale)
            addSyntheticArticles(book, *scale);
        std::printf("%zu articles, %zu pictures and maps\n", book.articles.size(),
                    book.pictures.size());
    });
    for (const QString& line : written)
        std::printf("%s\n", qPrintable(line));
    return placesShowTheirNames(book, options.out) ? 0 : 1;
}

// The sample online site, served by `qmtool serve-site OUT/site`.
void buildSite(const QString& content, const QString& out)
{
    const QString siteContent =
        QDir(content).filePath(QString::fromLatin1(qm::content::kSiteFolder));
    if (!QFileInfo(siteContent).isDir())
        return;
    const auto site = qm::content::ContentReader::readFolder(siteContent);
    const QString database = QDir(qm::builder::DiscBuilder::dataFolder(out, 1))
                                 .filePath(QString::fromLatin1(qm::kDatabaseFileName));
    std::printf("%s: %d [Flag File] rows of the online site\n", qPrintable(database),
                qm::builder::addSiteFlagRows(site, database));
    // The site's articles are Voze Duvizad items too: the title file lists them.
    std::printf("%s\n", qPrintable(qm::builder::writeVozeDuvizadTitleFile(
                            database, qm::builder::DiscBuilder::dataFolder(out, 1))));
    for (const QString& line :
         qm::builder::writeSampleSite(site, QDir(siteContent).filePath(QStringLiteral("updates")),
                                      QDir(out).filePath(QStringLiteral("site"))))
        std::printf("%s\n", qPrintable(line));
}

// Checks the discs and the site just built, and every reference they hold; false, after
// naming each finding, when there is any.
bool discsAreSound(const QString& out)
{
    using qm::builder::DiscBuilder;
    const QString site = QDir(out).filePath(QStringLiteral("site"));
    const auto check =
        qm::builder::checkDiscs(DiscBuilder::dataFolder(out, 1), DiscBuilder::dataFolder(out, 2),
                                QFileInfo(site).isDir() ? site : QString());
    for (const QString& line : check.summary)
        std::printf("%s\n", qPrintable(line));
    const QStringList findings = check.findings();
    for (const QString& line : findings)
        std::fprintf(stderr, "qmbuild: %s\n", qPrintable(line));
    if (findings.isEmpty())
        return true;
    std::fprintf(stderr, "qmbuild: the disc check found %lld faults\n",
                 static_cast<long long>(findings.size()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Pictures are drawn with fonts, which need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Options options = parseCommandLine(app);

    QElapsedTimer timer;
    timer.start();
    try {
        if (options.picturesSet)
            return drawPictures(qm::content::ContentReader::readFolder(options.content),
                                options.pictures)
                       ? 0
                       : 1;
        if (const int status = buildDiscs(options))
            return status;
#ifdef __GLIBC__
        // The content's and the builder's memory goes back to the system, so that the check
        // adds what it reads to what is left, not to the build's peak.
        malloc_trim(0);
#endif
        buildSite(options.content, options.out);
        if (!discsAreSound(options.out))
            return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qmbuild: %s\n", e.what());
        return 1;
    }
    std::printf("done in %.1f s\n", static_cast<double>(timer.elapsed()) / 1000.0);
    return 0;
}
