// An article record (from the articles store or a ".rcv" file): decoded, listed as the
// document answers for it, and every table laid out.
#include "article/ArticleDoc.h"
#include "article/ArticleDump.h"
#include "article/table/ArticleTable.h"
#include "article/table/TableDump.h"
#include "article/table/TableFonts.h"
#include "platform/ByteReader.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    try {
        CArticleDoc doc;
        doc.Attach(ArticleControlRecord(std::vector<std::uint8_t>(data, data + size)));
        (void)qm::describeArticle(doc);
        const qm::FixedPitchTableFonts fonts;
        for (int t = 0; t < doc.GetTableCount() && t < 8; ++t) {
            try {
                const CArticleTable table(doc, static_cast<std::int16_t>(t), fonts);
                (void)qm::describeTableLayout(table, doc.GetTableTitle(t).value_or(""));
            } catch (const qm::FormatError&) {
            }
        }
    } catch (const qm::FormatError&) {
    }
    return 0;
}
