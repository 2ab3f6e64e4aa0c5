// What a disc build tells at its end and what it leaves in its output folder.
#include "builder/BuildFindings.h"
#include "builder/OutputStage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::builder::BuildFindings;
using qm::builder::OutputStage;

namespace {

// Parent folders are made first, because QFile creates a file but not the folders above it. The
// helper returns void since ASSERT_TRUE needs that. A failed open leaves only this helper, so the
// calling test runs on and fails at its later checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An unreadable file gives the text "(missing)" instead of empty bytes, so a failed comparison
// shows that the file was absent. Nothing these tests write equals that text.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

// The closing count reads as plain words, whatever the number of faults and parts.
TEST(BuildReport, CountsTheFaultsInPlainWords)
{
    struct Case {
        std::vector<std::pair<QString, int>> found; ///< part, faults added
        QString tally;
    };
    // The fifth case adds to one part twice and to another with nothing: 1 + 1 in the content and
    // 2 in the site make 4, and the maps, with 0, go unnamed.
    const Case cases[] = {
        {{}, "no faults"},
        {{{"the references", 1}}, "1 fault in the references"},
        {{{"the references", 3}}, "3 faults in the references"},
        {{{"the content", 1}, {"the site", 2}}, "3 faults: 1 in the content and 2 in the site"},
        {{{"the content", 1}, {"the maps", 0}, {"the site", 2}, {"the content", 1}},
         "4 faults: 2 in the content and 2 in the site"},
        {{{"the content", 1}, {"the maps", 2}, {"the references", 3}},
         "6 faults: 1 in the content, 2 in the maps and 3 in the references"},
    };
    for (const Case& c : cases) {
        BuildFindings findings;
        for (const auto& [part, n] : c.found) {
            QStringList lines;
            for (int i = 0; i < n; ++i)
                lines << QStringLiteral("fault %1").arg(i);
            findings.add(part, lines);
        }
        EXPECT_EQ(findings.tally(), c.tally);
        EXPECT_EQ(findings.isEmpty(), c.tally == "no faults") << c.tally.toStdString();
    }
}

TEST(BuildReport, TellsEveryFindingAsItIsFound)
{
    QStringList told;
    BuildFindings findings([&told](const QString& line) { told << line; });
    findings.add("the content", {"a.txt:3: article without a title"});
    findings.add("the site", {"s.txt: link to missing article 000999", "flg00001.inc: short"});
    EXPECT_EQ(told, QStringList({"a.txt:3: article without a title",
                                 "s.txt: link to missing article 000999", "flg00001.inc: short"}));
    // The count is of lines, not of calls or parts: one line from the first call and two from the
    // second.
    EXPECT_EQ(findings.count(), 3);
}

// A build is made aside: left there, the output folder keeps the earlier build as it was;
// moved into place, the output holds this build alone.
TEST(BuildOutput, AnEarlierBuildStaysUntilTheNewOneIsMovedIntoPlace)
{
    QTemporaryDir root;
    const QDir out(root.path());
    writeFile(out.filePath("disc1/info_dat/store.dat"), "earlier");
    writeFile(out.filePath("site/online.upd"), "earlier site");
    writeFile(out.filePath("notes.txt"), "not the build's");
    {
        // The inner scope matters: the stage is destroyed at the closing brace without a move, and
        // the checks after it look at what that leaves behind.
        const OutputStage refused(root.path());
        writeFile(QDir(refused.folder()).filePath("disc1/info_dat/store.dat"), "refused");
        writeFile(QDir(refused.folder()).filePath("disc2/info_dat/store.dat"), "refused");
    }
    EXPECT_EQ(readFile(out.filePath("disc1/info_dat/store.dat")), "earlier");
    EXPECT_FALSE(out.exists("disc2")) << "half a refused build";
    EXPECT_FALSE(out.exists(".building"));

    {
        OutputStage passed(root.path());
        writeFile(QDir(passed.folder()).filePath("disc1/info_dat/store.dat"), "new");
        writeFile(QDir(passed.folder()).filePath("disc2/info_dat/store.dat"), "new 2");
        // The site is named although this build made none, which is what makes the earlier one go.
        // notes.txt is not named and so stays.
        passed.moveIntoPlace({"disc1", "disc2", "site"});
    }
    EXPECT_EQ(readFile(out.filePath("disc1/info_dat/store.dat")), "new");
    EXPECT_EQ(readFile(out.filePath("disc2/info_dat/store.dat")), "new 2");
    EXPECT_FALSE(out.exists("site")) << "an earlier build's site beside discs without one";
    EXPECT_EQ(readFile(out.filePath("notes.txt")), "not the build's");
    // Hidden entries are listed too, otherwise a leftover ".building" would escape the comparison.
    // QDir sorts by name by default, so the expected list is in that order.
    EXPECT_EQ(out.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"disc1", "disc2", "notes.txt"}));
}
