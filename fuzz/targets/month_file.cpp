// A month-in-brief file of the download folder (given its checksum trailer, so that it is
// read rather than deleted): its picture name and events read, each event's text balanced,
// the events document made and read by the events view's rich-text reader.
#include "data/disc/TextFile.h"
#include "online/MonthInBrief.h"
#include "online/ObjectName.h"
#include "online/ui/RtfDocument.h"
#include "support/FuzzSupport.h"
#include "support/GuiSupport.h"

#include <QTextDocument>
#include <cstdlib>

namespace {

/// Whether `text`'s braces (escaped ones aside) close every group they open and no more, and
/// it does not end in a lone backslash.
bool balanced(const QByteArray& text)
{
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (++i == text.size())
                return false;
        } else if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}' && --depth < 0) {
            return false;
        }
    }
    return depth == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    qmfuzz::ensureGuiApplication();
    const QByteArray file =
        WithChecksumTrailer(qmfuzz::bytesOf({reinterpret_cast<const char*>(data), size}));
    const QString path = qmfuzz::writeScratch(QStringLiteral("mb200301.001"),
                                              {file.constData(), std::size_t(file.size())});
    const qm::MonthFileContent content = qm::ReadMonthFileAt(path, false);
    if (!content.picture.isEmpty() && !qm::IsBareObjectName(content.picture))
        std::abort();
    for (const qm::MonthEvent& event : content.events)
        if (!balanced(qm::BalanceBraces(event.text)))
            std::abort();
    QTextDocument document;
    qm::SetRtfDocument(document, qm::EventsDocument(1, content.events));
    (void)document.toPlainText();
    return 0;
}
