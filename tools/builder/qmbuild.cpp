// qmbuild: builds the sample discs from the content folder, optionally with synthetic
// articles for benchmarks and load tests.
#include "builder/BuildFindings.h"
#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "builder/DiscChecker.h"
#include "builder/FittingScaleCorpus.h"
#include "builder/GcideReader.h"
#include "builder/OutputStage.h"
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

// The parts of the build its findings are counted in.
const QString kInContent = QStringLiteral("the content");
const QString kInSite = QStringLiteral("the site");
const QString kInCountries = QStringLiteral("the countries");
const QString kInGenerated = QStringLiteral("the generated articles");
const QString kInMaps = QStringLiteral("the maps");
const QString kInDiscs = QStringLiteral("the discs");
const QString kInReferences = QStringLiteral("the references");

// The encyclopedia of a content folder; none when it has faults, each then a finding of `part`.
std::optional<qm::content::Encyclopedia> readContent(const QString& folder, const QString& part,
                                                     qm::builder::BuildFindings& findings)
{
    try {
        return qm::content::ContentReader::readFolder(folder);
    } catch (const qm::content::ContentError& e) {
        QStringList lines;
        for (const std::string& fault : e.faults())
            lines << QString::fromStdString(fault).trimmed();
        findings.add(part, lines);
        return std::nullopt;
    }
}

// Adds the generated tier and the atlas; what the country checks find is a finding.
void addGeneratedContent(qm::content::Encyclopedia& book, bool coreOnly,
                         qm::builder::BuildFindings& findings)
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
    findings.add(kInCountries, atlas.faults);
}

// Checks that no generated article, read back from its record, names a former state as if it
// stood today; each that does is a finding.
void checkNamesAreOfToday(const qm::content::Encyclopedia& book,
                          qm::builder::BuildFindings& findings)
{
    const auto check = qm::generated::checkFormerStates(book);
    std::printf("%d generated articles read back: %lld mention%s of a former state as if it "
                "stood today\n",
                check.articles, static_cast<long long>(check.findings.size()),
                check.findings.size() == 1 ? "" : "s");
    findings.add(kInGenerated, check.findings);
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

// Writes the discs of `book` into `folder`, with the synthetic corpus when asked, and checks
// that every row of the map search opens on a map that shows its name. Returns the lines of
// the files written, none when the content cannot be written (a finding). The content and the
// builder are let go on return, so that the disc check that follows has their memory.
std::optional<QStringList> writeDiscs(qm::content::Encyclopedia book, const Options& options,
                                      const std::optional<qm::builder::ScaleOptions>& scale,
                                      const QString& folder, qm::builder::BuildFindings& findings)
{
    using qm::builder::DiscBuilder;
    addGeneratedContent(book, options.coreOnly, findings);
    checkNamesAreOfToday(book, findings);
    DiscBuilder builder(book, [](const QString& text) {
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
    });
    builder.setGcideFolder(options.gcide);
    try {
        // The synthetic corpus is made once the dictionary is written.
        const QStringList written = builder.write(folder, [&] {
            if (scale)
                addSyntheticArticles(book, *scale);
            std::printf("%zu articles, %zu pictures and maps\n", book.articles.size(),
                        book.pictures.size());
        });
        findings.add(kInMaps,
                     qm::builder::checkPlaceNames(book, DiscBuilder::dataFolder(folder, 1)));
        return written;
    } catch (const std::invalid_argument& e) {
        findings.add(kInContent, {QString::fromUtf8(e.what())});
        return std::nullopt;
    }
}

// The sample online site in `out`, served by `qmtool serve-site OUT/site`; its articles join
// the content database of disc 1 and its title file. Returns a line per file written.
QStringList writeSite(const qm::content::Encyclopedia& site, const QString& content,
                      const QString& out)
{
    const QString siteContent =
        QDir(content).filePath(QString::fromLatin1(qm::content::kSiteFolder));
    const QString database = QDir(qm::builder::DiscBuilder::dataFolder(out, 1))
                                 .filePath(QString::fromLatin1(qm::kDatabaseFileName));
    QStringList written;
    written << QStringLiteral("%1: %2 [Flag File] rows of the online site")
                   .arg(QDir::toNativeSeparators(database))
                   .arg(qm::builder::addSiteFlagRows(site, database));
    // The site's articles are Voze Duvizad items too: the title file lists them.
    written << qm::builder::writeVozeDuvizadTitleFile(database,
                                                      qm::builder::DiscBuilder::dataFolder(out, 1));
    written << qm::builder::writeSampleSite(site,
                                            QDir(siteContent).filePath(QStringLiteral("updates")),
                                            QDir(out).filePath(QStringLiteral("site")));
    return written;
}

// Checks the discs and the site in `out`, and every reference they hold.
void checkDiscs(const QString& out, qm::builder::BuildFindings& findings)
{
    using qm::builder::DiscBuilder;
    const QString site = QDir(out).filePath(QStringLiteral("site"));
    const auto check =
        qm::builder::checkDiscs(DiscBuilder::dataFolder(out, 1), DiscBuilder::dataFolder(out, 2),
                                QFileInfo(site).isDir() ? site : QString());
    for (const QString& line : check.summary)
        std::printf("%s\n", qPrintable(line));
    findings.add(kInDiscs, check.problems);
    findings.add(kInReferences, check.danglingTexts());
}

// Builds the discs and the site aside, checks them, and moves them into the output folder only
// when no check found a fault; every finding of the run is named, then counted. Returns the
// program's exit status: 0, 1 on a finding, 2 when the scale options are not sound.
int buildDiscs(const Options& options)
{
    std::optional<qm::builder::ScaleOptions> scale;
    if (options.scaleSet && !(scale = scaleOptions(options)))
        return 2;
    qm::builder::BuildFindings findings(
        [](const QString& line) { std::fprintf(stderr, "qmbuild: %s\n", qPrintable(line)); });
    qm::builder::OutputStage stage(options.out);
    auto book = readContent(options.content, kInContent, findings);
    const QString siteContent =
        QDir(options.content).filePath(QString::fromLatin1(qm::content::kSiteFolder));
    std::optional<qm::content::Encyclopedia> site;
    if (QFileInfo(siteContent).isDir())
        site = readContent(siteContent, kInSite, findings);

    std::optional<QStringList> written;
    if (book) {
        written = writeDiscs(std::move(*book), options, scale, stage.folder(), findings);
        book.reset();
    }
    if (written) {
#ifdef __GLIBC__
        // The content's and the builder's memory goes back to the system, so that the check
        // adds what it reads to what is left, not to the build's peak.
        malloc_trim(0);
#endif
        if (site)
            *written << writeSite(*site, options.content, stage.folder());
        checkDiscs(stage.folder(), findings);
    }
    if (!findings.isEmpty()) {
        const bool earlier =
            QFileInfo(qm::builder::DiscBuilder::dataFolder(options.out, 1)).isDir();
        std::fprintf(stderr, "qmbuild: %s; no discs written%s\n", qPrintable(findings.tally()),
                     earlier ? ", those already there left as they were" : "");
        return 1;
    }
    stage.moveIntoPlace(qm::builder::DiscBuilder::discFolders() << QStringLiteral("site"));
    for (QString line : *written)
        std::printf("%s\n", qPrintable(line.replace(QDir::toNativeSeparators(stage.folder()),
                                                    QDir::toNativeSeparators(options.out))));
    return 0;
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
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qmbuild: %s\n", e.what());
        return 1;
    }
    std::printf("done in %.1f s\n", static_cast<double>(timer.elapsed()) / 1000.0);
    return 0;
}
