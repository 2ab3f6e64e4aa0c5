// The dictionary: dicmstr.ndx, dicmain.ndx, DICTDEFS.ROM and a word (four parts). The word is
// looked up, and the entries around the offset found are read as the panes read them. The
// three files are opened from memory through the dictionary's file opener, over the input's
// own bytes (no copy, so a read past a part's end is still caught).
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionarySearchEngine.h"
#include "support/FuzzSupport.h"

#include <QBuffer>

namespace {

// A folder that is not there, so that finding a name without regard to case ends at once.
const QString kFolder = QStringLiteral("/nonexistent-qmfuzz-dictionary/");

class MemoryFolder : public qm::DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType, int, bool) override { return kFolder; }
};

class QuietReports : public qm::dict::DictionaryReports {
public:
    void searchMessage(const QString&) override {}
    void exclamation(const QString&) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 4);
    const auto openPart = [&parts](const QString& path) -> std::unique_ptr<QIODevice> {
        const char* const names[] = {qm::dict::kMasterIndexName, qm::dict::kBlockIndexName,
                                     qm::dict::kDefinitionsName};
        for (std::size_t i = 0; i < 3; ++i) {
            if (path != kFolder + QLatin1String(names[i]))
                continue;
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(QByteArray::fromRawData(parts[i].data(), qsizetype(parts[i].size())));
            buffer->open(QIODevice::ReadOnly);
            return buffer;
        }
        return nullptr;
    };
    static MemoryFolder folder;
    static QuietReports reports;
    const qm::dict::DictionaryServices services{&folder, openPart, &reports};

    CDictionarySearchEngine engine(services);
    const std::optional<std::uint32_t> offset = engine.LookUp(parts[3].substr(0, 100));
    engine.CloseIndex();

    const std::unique_ptr<CDictionaryDoc> doc = CDictionaryDoc::Create(services);
    if (!doc || !doc->Open())
        return 0;
    doc->ReadWindow(offset.value_or(0));
    doc->SetCurrentEntry(offset.value_or(0));
    int insertAt = 0;
    for (int i = 0; i < 4 && !doc->IsAtEnd(); ++i)
        doc->BuildDefinitionLines(false, false, insertAt);
    CDictionaryDoc::FirstEntryLine(doc->DefinitionLines().paneLines, 1);
    doc->TakeHeadwordAt(doc->DefinitionLines().entry, CDictionaryDoc::kDefinitionStops);
    doc->TakeHeadwordAt(offset.value_or(0) + 1, CDictionaryDoc::kWordListStops);
    doc->MoveToPreviousEntry();
    doc->BuildDefinitionLines(true, true, insertAt);
    for (int i = 0; i < 4; ++i)
        doc->BuildWordListLine(i % 2 == 1);
    doc->JumpToFraction(1, 2);
    doc->BuildWordListLine(false);
    doc->JumpToFraction(1, 1);
    doc->BuildDefinitionLines(false, false, insertAt);
    return 0;
}
