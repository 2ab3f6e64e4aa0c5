// The browsing title file "Jlshow.dat" with its page index "Jlshow.ndx" and a type-ahead text
// (three parts): the index read (or rebuilt), rows paged in and the text looked for.
#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const auto parts = qmfuzz::splitParts(data, size, 3);
    qmfuzz::writeScratch(QStringLiteral("Jlshow.dat"), parts[0]);
    qmfuzz::writeScratch(QStringLiteral("Jlshow.ndx"), parts[1]);
    CVozeDuvizadFileVirtualList list(qmfuzz::scratchFolder(), QStringLiteral("Jlshow.dat"));
    const int count = list.GetCount();
    for (int row = 0; row <= count + 1 && row < 400; row += 7) {
        list.EnsureRowLoaded(row);
        (void)list.GetItemData(row);
        ListItemInfo item;
        item.row = row;
        (void)list.GetItemInfo(item);
    }
    (void)list.FindByText(QString::fromLatin1(parts[2].substr(0, 60)));
    (void)list.EnsureRowLoaded(count - 1);
    return 0;
}
