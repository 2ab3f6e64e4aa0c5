// qmtool hilite and qmtool sticky: print the reader's highlights file and its notes file.
#include "Commands.h"

#include "article/HiliteStore.h"
#include "data/notes/StickyNotes.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <cstdio>

namespace qmtool {

namespace {

// Reports a file that cannot be opened itself, so callers only return 1. An empty file is a
// success with no bytes, and on failure the caller's array is left as it was.
bool readFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qmtool: cannot read %s\n", qPrintable(path));
        return false;
    }
    bytes = file.readAll();
    return true;
}

/// Prints a Windows-1252 text in quotes, with line breaks shown as \n.
void printText(const char* label, const std::string& text)
{
    QString shown = qm::fromCp1252(text);
    // The pairs go first: replacing single line feeds first would leave a stray carriage return in
    // front of each \n.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\\n")).replace(u'\n', QStringLiteral("\\n"));
    std::printf("  %s \"%s\"\n", label, shown.toUtf8().constData());
}

} // namespace

// Returns 2 for wrong arguments, 1 for an unreadable or damaged file, and 0 otherwise.
int runHilite(const QStringList& args)
{
    QByteArray bytes;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: qmtool %s\n", kHiliteUsage);
        return 2;
    }
    if (!readFile(args[0], bytes))
        return 1;
    const qm::HiliteParse parsed = qm::parseHiliteFile(bytes);
    std::printf("%zu records\n", parsed.records.size());
    for (const qm::HiliteRecord& record : parsed.records) {
        std::printf("rin %u: %zu marks\n", record.rin, record.marks.size());
        for (const CStoredHilite& m : record.marks)
            std::printf("  section %d start %d length %d stamp %d\n", m.section, m.start,
                        m.length, m.dataStamp);
    }
    // Damage is reported only after the loop, so the records parsed before it are still printed
    // even though the command fails.
    if (parsed.damaged) {
        std::printf("damaged after the records above\n");
        return 1;
    }
    return 0;
}

// Uses the same exit codes as runHilite, and likewise prints the notes that could be parsed before
// it reports damage.
int runSticky(const QStringList& args)
{
    QByteArray bytes;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: qmtool %s\n", kStickyUsage);
        return 2;
    }
    if (!readFile(args[0], bytes))
        return 1;
    const qm::StickyParse parsed = qm::parseStickyFile(bytes);
    std::printf("%zu notes\n", parsed.notes.size());
    for (const CStickyNote& note : parsed.notes) {
        const CStickyPosition& p = note.position;
        std::printf("rin %u at %u %u %u %u\n", note.rin, p.GetPara(), p.GetOffset(), p.GetSlot(),
                    p.GetExtra());
        printText("title", note.title);
        printText("text", note.text);
        // The reserved text gets a line only when a note has one, so ordinary notes show just
        // title and text.
        if (!note.reserved.empty())
            printText("reserved", note.reserved);
    }
    if (parsed.damaged) {
        std::printf("damaged after the notes above\n");
        return 1;
    }
    return 0;
}

} // namespace qmtool
