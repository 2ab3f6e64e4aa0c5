// qmtool define: looks a word up in the dictionary of a disc as the dictionary tab does, and
// prints the attempts the engine made, the offset it chose and the entry found there.

#include "Commands.h"
#include "SearchCommandSupport.h"
#include "builder/OneFolderLocator.h"
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionarySearchEngine.h"
#include "platform/Cp1252.h"

#include <QDir>
#include <cstdio>

namespace qmtool {

namespace {

/// Shows the dictionary's messages on standard error.
class StderrDictionaryReports : public qm::dict::DictionaryReports {
public:
    void searchMessage(const QString& text) override { show(text); }
    void exclamation(const QString& text) override { show(text); }

private:
    static void show(const QString& text)
    {
        std::fprintf(stderr, "%s\n", qPrintable(text.trimmed()));
    }
};

/// A line of the entry as text, without its markup bytes.
QString plainLine(const std::string& line)
{
    std::string text;
    for (char c : line) {
        if (!qm::dict::isMarkup(static_cast<std::uint8_t>(c)) && c != '\r')
            text += c;
    }
    return qm::fromCp1252(text);
}

} // namespace

int runDefine(const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: qmtool %s\n", kDefineUsage);
        return 2;
    }
    const QString disc = args.value(1, QStringLiteral("discs/disc1"));
    const QString data = discDataFolder(disc);
    if (!QDir(data).exists()) {
        std::fprintf(stderr, "qmtool: no folder \"%s\"\n", qPrintable(disc));
        return 1;
    }
    StderrDictionaryReports reports;
    qm::builder::OneFolderLocator folder(data + u'/');
    const qm::dict::DictionaryServices services{&folder, {}, &reports};

    CDictionarySearchEngine engine(services);
    const std::optional<std::uint32_t> offset = engine.LookUp(qm::toCp1252(args[0]));
    QStringList attempts;
    for (const std::string& attempt : engine.LastAttempts())
        attempts << QString::fromLatin1(attempt);
    std::printf("attempts: %s\n", qPrintable(attempts.join(QStringLiteral(", "))));
    engine.CloseIndex();
    if (!offset) {
        std::fprintf(stderr, "qmtool define: the look-up was abandoned\n");
        return 1;
    }
    std::printf("offset: %u\n\n", *offset);

    std::unique_ptr<CDictionaryDoc> doc = CDictionaryDoc::Create(services);
    if (!doc || !doc->IsOpen())
        return 1;
    doc->SetCurrentEntry(*offset);
    doc->SeekTo(*offset);
    int unused = 0;
    for (const std::string& line : doc->BuildDefinitionLines(false, false, unused).entryLines)
        std::printf("%s\n", qPrintable(plainLine(line)));
    doc->Close();
    return 0;
}

} // namespace qmtool
