/*
 * Prepares and runs the reader for benchmarks that measure it in child processes. A parent reads
 * its options with parseParentOptions, fills a folder with setUpProgramFolder and starts its own
 * program again through runOneChild, which passes on the clock reading and returns what the child
 * printed. The child builds CQMApp from readerOptions over that folder, has searchTopicsAtMenu
 * registered before start-up reaches the menu, and then opens the articles picked by
 * articlesToOpen.
 */
#include "ReaderProcess.h"

#include "builder/DiscBuilder.h"
#include "data/reference/Reference.h"
#include "data/rin/Rin.h"
#include "data/store/CompressedStore.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "shell/CBaseWindow.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "ui/AppReferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <string_view>

namespace qm::bench {

qint64 nowNs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

namespace {

/// A field of /proc/self/status in kilobytes, as megabytes (10^6 bytes).
double statusMegabytes(std::string_view field)
{
    // A line reads like "VmRSS:   250000 kB": stod skips the blanks and stops at the unit, giving
    // 250000 * 1024 / 1e6 = 256 MB. The field must include its colon, or stod would meet it and
    // throw. Without a matching line the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field))
            return std::stod(line.substr(field.size())) * 1024.0 / 1e6;
    }
    return 0;
}

} // namespace

double residentMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double anonymousMegabytes()
{
    return statusMegabytes("RssAnon:");
}

namespace {

bool copyFile(const QString& from, const QString& to)
{
    // QFile::copy refuses to overwrite, so an earlier copy in a kept folder has to go first.
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

bool setUpProgramFolder(const QString& dir, const QString& discs)
{
    const QString program = QStringLiteral(QM_PROGRAM_DIR);
    const QString info1 = qm::builder::DiscBuilder::dataFolder(discs, 1);
    const QString info2 = qm::builder::DiscBuilder::dataFolder(discs, 2);
    const QDir programDir(program);
    for (const QString& bundle : programDir.entryList({QStringLiteral("*.rcc")}))
        if (!copyFile(programDir.filePath(bundle), dir + u'/' + bundle))
            return false;
    for (const char* name : {"qm03d2.mdb", "TITLELNK.DAT", "Jlshow.dat", "Jlshow.ndx"})
        if (!copyFile(info1 + u'/' + QLatin1String(name), dir + u'/' + QLatin1String(name)))
            return false;
    qm::ProfileFile settings(dir + QStringLiteral("/quillmark.ini"));
    bool ok =
        settings.writeString(qm::settings::kSectionFiles, qm::settings::kKeyDataDir,
                             info1 + u'/') &&
        settings.writeString(qm::settings::kSectionFiles, qm::settings::kKeyCD2Dir, info2 + u'/');
    // Name filters ignore case by default, so SPLASH.BMP on the disc counts too. Only when disc 1
    // has none is the program folder's own picture named.
    if (QDir(info1).entryList({QStringLiteral("splash.bmp")}, QDir::Files).isEmpty())
        ok = ok && settings.writeString(qm::settings::kSectionFiles, qm::settings::kKeySplash,
                                        programDir.filePath(QStringLiteral("splash.bmp")));
    return ok;
}

std::optional<QString> runOneChild(const QStringList& arguments, const QString& platform)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    child.setProcessEnvironment(environment);
    QStringList args = arguments;
    // The clock is read just before the launch, so the child's figures include the cost of
    // creating the process.
    args << QStringLiteral("--start") << QString::number(nowNs());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    // Waits without a time limit. A child that cannot be started also ends here, since
    // waitForFinished then returns false.
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
}

CQMApp::Options readerOptions(const QString& programDir)
{
    CQMApp::Options options;
    options.programFile = programDir + QStringLiteral("/quillmark");
    options.singleInstance = false;
    return options;
}

void searchTopicsAtMenu(std::function<void()> atMenu)
{
    // The done flag lives in the stored callback and is set before atMenu runs, so later waits do
    // nothing. The timer sends the choice from the event loop, after this callback has returned
    // and the measurements are taken.
    qm::setMainMenuWaitObserver([atMenu = std::move(atMenu), done = false](bool waiting) mutable {
        if (!waiting || done)
            return;
        done = true;
        atMenu();
        QTimer::singleShot(0, [] { qm::sendMainMenuMessage(u"QM:MainMenu:SearchTopics"); });
    });
}

std::vector<std::uint32_t> articlesToOpen(const QString& discs, int count)
{
    const CCompressedStore store(qm::builder::DiscBuilder::dataFolder(discs, 1) +
                                 QStringLiteral("/CompressedArticles"));
    std::vector<std::uint32_t> all;
    for (const auto& entry : store.Entries())
        all.push_back(static_cast<std::uint32_t>(entry.key));
    std::vector<std::uint32_t> chosen;
    // With 50,000 entries and a count of 1,000 the step is 50. A store smaller than count gives
    // step 1 and all its entries. The count divides, so it must not be 0.
    const std::size_t step = std::max<std::size_t>(1, all.size() / std::size_t(count));
    for (std::size_t i = 0; i < all.size() && int(chosen.size()) < count; i += step)
        chosen.push_back(all[i]);
    return chosen;
}

ParentOptions parseParentOptions(const QStringList& args, const QString& countName, int count)
{
    ParentOptions o;
    o.count = count;
    o.x11 = args.contains(QStringLiteral("--x11"));
    // Options take a value and advance by 2, except "--x11", which advances by 1. A final "--x11"
    // is not visited, but contains has already found it.
    for (qsizetype i = 1; i + 1 < args.size(); i += args[i] == QStringLiteral("--x11") ? 1 : 2) {
        if (args[i] == QStringLiteral("--discs"))
            o.discs = args[i + 1];
        else if (args[i] == countName)
            o.count = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--articles"))
            o.articles = args[i + 1].toInt();
        else if (args[i] == QStringLiteral("--keep"))
            o.keep = args[i + 1];
    }
    return o;
}

void openArticles(CBaseWindow& frame, const std::vector<std::uint32_t>& rins, std::size_t from,
                  std::size_t to)
{
    // The range excludes `to`, so calls for 0 to 100 and 100 to the end open no article twice. A
    // `to` beyond the list is harmless.
    for (std::size_t i = from; i < to && i < rins.size(); ++i) {
        if (auto reference = qm::makeReference(rins[i], {}))
            qm::sendMessage<CReference>(&frame, qm::QMM_OPENREFERENCE, qm::kFeatureArticle,
                                        std::move(reference));
        QCoreApplication::processEvents();
    }
}

} // namespace qm::bench
