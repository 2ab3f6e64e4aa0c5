// qmtool check: checks disc 1 and disc 2 as the reader will meet them.
#include "Commands.h"
#include "builder/DiscChecker.h"
#include "platform/PathResolver.h"

#include <QDir>
#include <cstdio>

namespace qmtool {
namespace {

// The data folder below a disc root, found without regard to case.
QString dataFolder(const QString& discRoot)
{
    return qm::resolvePathNoCase(discRoot, QStringLiteral("info_dat")).value_or(QString());
}

} // namespace

int runCheck(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: qmtool check DISCS | check DISC1 DISC2\n"
                             "  DISCS holds disc1/, disc2/ and site/ (as qmbuild writes them);\n"
                             "  DISC1 and DISC2 are disc roots holding info_dat/\n");
        return 2;
    }
    QString disc1 = args[0], disc2 = args.value(1);
    if (args.size() == 1) {
        disc1 = QDir(args[0]).filePath(QStringLiteral("disc1"));
        disc2 = QDir(args[0]).filePath(QStringLiteral("disc2"));
    }
    const QString data1 = dataFolder(disc1), data2 = dataFolder(disc2);
    if (data1.isEmpty() || data2.isEmpty()) {
        std::fprintf(stderr, "qmtool check: no info_dat folder in %s\n",
                     qPrintable(data1.isEmpty() ? disc1 : disc2));
        return 1;
    }
    // The sample site beside the discs, when there, serves their online items.
    const QString site =
        args.size() == 1 ? QDir(args[0]).filePath(QStringLiteral("site")) : QString();
    const qm::builder::DiscCheck result =
        qm::builder::checkDiscs(data1, data2, QDir(site).exists() ? site : QString());
    const QStringList findings = result.findings();
    for (const QString& line : result.summary)
        std::printf("%s\n", qPrintable(line));
    for (const QString& line : findings)
        std::printf("problem: %s\n", qPrintable(line));
    std::printf("%s\n", findings.isEmpty()
                            ? "the discs are sound"
                            : qPrintable(QStringLiteral("%1 problems").arg(findings.size())));
    return findings.isEmpty() ? 0 : 1;
}

} // namespace qmtool
