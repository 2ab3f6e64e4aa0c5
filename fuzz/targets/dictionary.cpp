// The dictionary: dicmstr.ndx, dicmain.ndx, DICTDEFS.ROM and a word (four parts). The word is
// looked up, and the entries around the offset found are read as the panes read them.
#include "dictionary/DictionaryDoc.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/DictionarySearchEngine.h"
#include "support/FuzzSupport.h"

namespace {

class ScratchFolder : public qm::DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType, int, bool) override
    {
        return qmfuzz::scratchFolder() + QLatin1Char('/');
    }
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
    qmfuzz::writeScratch(QString::fromLatin1(qm::dict::kMasterIndexName), parts[0]);
    qmfuzz::writeScratch(QString::fromLatin1(qm::dict::kBlockIndexName), parts[1]);
    qmfuzz::writeScratch(QString::fromLatin1(qm::dict::kDefinitionsName), parts[2]);
    static ScratchFolder folder;
    static QuietReports reports;
    const qm::dict::DictionaryServices services{&folder, {}, &reports};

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
    doc->TakeHeadwordFromLines(doc->DefinitionLines().paneLines, 0,
                               CDictionaryDoc::kDefinitionStops);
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
