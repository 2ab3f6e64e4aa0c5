// qmtool mib: a month-in-brief file's events document as RTF, then as the Month in Brief page
// shows it once converted.
#include "Commands.h"
#include "online/MonthInBrief.h"
#include "online/ui/RtfDocument.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

namespace qmtool {

// Checks the name, reads the file, then prints the same events twice: as raw RTF and as the plain
// text left after conversion. Returns 2 for a wrong argument or name and 1 when the file cannot be
// read or fails its checksum.
int runMonthInBrief(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(2);
    if (args.size() != 1 || !QFileInfo(args[0]).isFile()) {
        std::fprintf(stderr, "usage: qmtool %s\n", kMonthInBriefUsage);
        return 2;
    }
    // The month is the two characters after the first six of the bare file name: a name like
    // "abcdef07.xyz" gives 7. A shorter name, or one without digits there, converts to 0 and is
    // turned away by the range check.
    const int month = QFileInfo(args[0]).fileName().mid(6, 2).toInt();
    if (month < 1 || month > 12) {
        std::fprintf(stderr, "not a month-in-brief name: %s\n", qPrintable(args[0]));
        return 2;
    }
    const qm::MonthFileContent content = qm::ReadMonthFileAt(args[0], false);
    if (content.status != qm::MonthFileContent::Status::Ok) {
        std::fprintf(stderr, "%s\n",
                     content.status == qm::MonthFileContent::Status::Corrupted
                         ? "the file fails its checksum (the reader deletes it)"
                         : "the file cannot be read");
        return 1;
    }
    const QByteArray rtf = qm::EventsDocument(month, content.events);
    std::printf("picture: %s\n\n%s\n\n", qPrintable(content.picture), rtf.constData());
    QTextDocument document;
    qm::SetRtfDocument(document, rtf);
    std::printf("%s\n", qPrintable(document.toPlainText()));
    return 0;
}

} // namespace qmtool
