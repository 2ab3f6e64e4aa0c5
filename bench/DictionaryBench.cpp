// The dictionary engine beside dictd over the same GCIDE data.
//
// The builder converts GCIDE's dictd files (Debian's dict-gcide) into the three dictionary
// files; the benchmark starts its own dictd (dictd package) on 127.0.0.1 with its own
// configuration and port over the same dictd files, and stops it at the end. One word list
// (common words, inflected words found after an ending is stripped, misses that fall to the
// nearest entry, 59-character words) is looked up, each round alternating the order of:
//   lookup        CDictionarySearchEngine::LookUp alone;
//   lookup+lines  LookUp, then the entry's lines (CDictionaryDoc::BuildDefinitionLines);
//   dictd         DEFINE over one open connection, up to its "250" or "552" line;
//   floor         STATUS over the same connection: the loopback round trip.
// The figure per word and way is the median in microseconds. The headwords found are
// compared (dictd finds only exact headwords, so inflections and misses answer "no match"
// there). Index sizes and build time are printed too.
//
// usage: dictionary_bench [--gcide FOLDER] [--rounds N] [--port N]

#include "builder/DictionaryWriter.h"
#include "builder/GcideReader.h"
#include "builder/OneFolderLocator.h"
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionarySearchEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

const std::vector<std::string> kWords = {
    // common words
    "glass",
    "water",
    "house",
    "time",
    "light",
    "run",
    "book",
    "king",
    "stone",
    "river",
    // found after an ending is stripped
    "glasses",
    "watches",
    "boxes",
    "walked",
    "walking",
    "faster",
    "fastest",
    "trees",
    // misses that fall to the nearest entry
    "glassware-ish",
    "qwertyuiop",
    "zzzzz",
    "photosynthesizers",
    // 25 letters: a miss of a long word, and one that is stripped of an ending first
    "transubstantiationalistic",
    "electroencephalographists",
    "qwertyuiopasdfghjklzxcvbn",
    // 59 characters
    std::string(59, 'a'),
    "antidisestablishmentarianism" + std::string(31, 's'),
};

/// A dictd of the benchmark's own on 127.0.0.1, stopped when this object goes.
class OwnDictd {
public:
    OwnDictd(const QString& gcideFolder, int port)
    {
        // dictd drops its privileges: its folder must be open to its own user.
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther);
        const QString config = dir_.filePath("dictd.conf");
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("global {\n  listen_to 127.0.0.1\n  port %1\n  pid_file %2\n}\n"
                                  "database gcide {\n  data \"%3/gcide.dict.dz\"\n"
                                  "  index \"%3/gcide.index\"\n}\n")
                       .arg(port)
                       .arg(dir_.filePath("dictd.pid"), gcideFolder)
                       .toUtf8());
        file.close();
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start("dictd", {"-c", config, "-d", "nodetach"});
        if (!process_.waitForStarted(5000))
            return;
        // dictd listens once it has loaded its index: try for up to ten seconds.
        for (int attempt = 0; attempt < 50; ++attempt) {
            socket_.abort();
            socket_.connectToHost("127.0.0.1", static_cast<quint16>(port));
            if (socket_.waitForConnected(200) && readLine().value_or("").rfind("220", 0) == 0)
                return;
            QThread::msleep(200);
        }
        socket_.abort();
    }
    ~OwnDictd()
    {
        if (connected()) {
            socket_.write("QUIT\r\n");
            socket_.waitForBytesWritten(1000);
            socket_.disconnectFromHost();
        }
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }

    /// DEFINE: the first headword found, empty for "no match".
    std::string define(const std::string& word)
    {
        send("DEFINE gcide \"" + word + "\"\r\n");
        std::string headword;
        while (const std::optional<std::string> line = readLine()) {
            if (line->rfind("151 ", 0) == 0 && headword.empty()) {
                const std::size_t open = line->find('"');
                headword = line->substr(open + 1, line->find('"', open + 1) - open - 1);
            }
            if (line->rfind("250", 0) == 0 || line->rfind("552", 0) == 0)
                break;
        }
        return headword;
    }
    void status()
    {
        send("STATUS\r\n");
        readLine();
    }

private:
    void send(const std::string& text)
    {
        socket_.write(text.data(), static_cast<qint64>(text.size()));
        socket_.flush();
    }
    /// The next line without its CR LF; nullopt when none comes within five seconds.
    std::optional<std::string> readLine()
    {
        while (!socket_.canReadLine()) {
            if (!socket_.waitForReadyRead(5000))
                return std::nullopt;
        }
        return socket_.readLine().trimmed().toStdString();
    }

    QTemporaryDir dir_;
    QProcess process_;
    QTcpSocket socket_;
};

std::string lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

/// The timings of one word, in microseconds, and the headwords each side found.
struct Figures {
    std::vector<double> lookUp, withLines, dictd, floor;
    std::string ours, theirs;
};

void printTable(std::map<std::string, Figures>& figures, int rounds)
{
    std::printf("%-24s %9s %9s %9s %9s %7s  %-16s %-16s\n", "word (medians, us)", "lookup",
                "+lines", "dictd", "floor", "ratio", "ours", "dictd");
    int agree = 0, both = 0;
    for (const std::string& word : kWords) {
        const Figures& f = figures[word];
        const double ratio = median(f.withLines) / median(f.dictd);
        std::printf("%-24.24s %9.1f %9.1f %9.1f %9.1f %7.3f  %-16.16s %-16.16s\n", word.c_str(),
                    median(f.lookUp), median(f.withLines), median(f.dictd), median(f.floor), ratio,
                    f.ours.c_str(), f.theirs.empty() ? "(no match)" : f.theirs.c_str());
        if (!f.theirs.empty()) {
            ++both;
            agree += lowered(f.ours) == lowered(f.theirs);
        }
    }
    std::printf("\nheadwords agree on %d of the %d words dictd finds; %d rounds\n", agree, both,
                rounds);
}

// Each word looked up each way, the ways taking turns first round by round.
std::map<std::string, Figures> timeWords(CDictionarySearchEngine& engine, CDictionaryDoc& doc,
                                         OwnDictd& dictd, int rounds)
{
    std::map<std::string, Figures> figures;
    const std::vector<std::function<void(const std::string&, Figures&)>> ways = {
        [&](const std::string& word, Figures& f) {
            const auto start = Clock::now();
            engine.LookUp(word);
            f.lookUp.push_back(microsecondsSince(start));
        },
        [&](const std::string& word, Figures& f) {
            const auto start = Clock::now();
            const auto offset = engine.LookUp(word);
            doc.SeekTo(*offset);
            int index = 0;
            doc.BuildDefinitionLines(false, false, index);
            f.withLines.push_back(microsecondsSince(start));
            doc.TakeHeadwordAt(*offset, CDictionaryDoc::kDefinitionStops);
            f.ours = doc.CurrentHeadword();
            doc.DefinitionLines().paneLines.clear();
        },
        [&](const std::string& word, Figures& f) {
            const auto start = Clock::now();
            f.theirs = dictd.define(word);
            f.dictd.push_back(microsecondsSince(start));
        },
        [&](const std::string&, Figures& f) {
            const auto start = Clock::now();
            dictd.status();
            f.floor.push_back(microsecondsSince(start));
        },
    };
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& word : kWords) {
            for (std::size_t k = 0; k < ways.size(); ++k)
                ways[(k + static_cast<std::size_t>(round)) % ways.size()](word, figures[word]);
        }
    }

    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString gcide = QString::fromLatin1(qm::builder::kDefaultGcideFolder);
    int rounds = 200;
    int port = 26281;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--gcide")
            gcide = args[i + 1];
        else if (args[i] == "--rounds")
            rounds = args[i + 1].toInt();
        else if (args[i] == "--port")
            port = args[i + 1].toInt();
    }

    QTemporaryDir folder;
    const auto buildStart = Clock::now();
    const auto entries = qm::builder::readGcide(gcide);
    if (!entries) {
        std::fprintf(stderr, "dictionary_bench: no GCIDE dictd files in %s (dict-gcide)\n",
                     qPrintable(gcide));
        return 1;
    }
    qm::builder::writeDictionaryFiles(qm::builder::buildDictionaryFiles(*entries), folder.path());
    const double buildSeconds = microsecondsSince(buildStart) / 1e6;

    qm::builder::OneFolderLocator locator(folder.path() + u'/');
    const qm::dict::DictionaryServices services{&locator, {}, nullptr};
    CDictionarySearchEngine engine(services);
    auto doc = CDictionaryDoc::Create(services);
    OwnDictd dictd(gcide, port);
    if (!doc || !dictd.connected()) {
        std::fprintf(stderr, "dictionary_bench: %s\n",
                     doc ? "dictd did not start (package dictd)" : "the definitions do not open");
        return 1;
    }

    std::map<std::string, Figures> figures = timeWords(engine, *doc, dictd, rounds);

    std::printf("dictionary of %zu words built from GCIDE in %.2f s\n", entries->size(),
                buildSeconds);
    std::printf("index: dicmstr.ndx %lld + dicmain.ndx %lld bytes; dictd's gcide.index %lld\n",
                fileSize(folder.filePath("dicmstr.ndx")), fileSize(folder.filePath("dicmain.ndx")),
                fileSize(gcide + "/gcide.index"));
    std::printf("text: DICTDEFS.ROM %lld bytes; dictd's gcide.dict.dz %lld (compressed)\n\n",
                fileSize(folder.filePath("DICTDEFS.ROM")), fileSize(gcide + "/gcide.dict.dz"));
    printTable(figures, rounds);
    return 0;
}
