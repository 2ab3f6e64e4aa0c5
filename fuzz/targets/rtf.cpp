// The restricted rich-text reader of Month in Brief's events view (RtfDocument.h): any bytes
// as the document, read into a text document and its text taken back.
#include "online/ui/RtfDocument.h"
#include "support/FuzzSupport.h"
#include "support/GuiSupport.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    qmfuzz::ensureGuiApplication();
    QTextDocument document;
    qm::SetRtfDocument(document, qmfuzz::bytesOf({reinterpret_cast<const char*>(data), size}));
    (void)document.toPlainText();
    return 0;
}
