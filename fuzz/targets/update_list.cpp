// The update list "online.upd" as Update Now reads it: split into lines, fed to the parser up
// to its "Checksum" line, checked, and, when the checks pass, every name described, the
// flag-increment files planned and the superseded files of a folder holding the names found.
#include "online/UpdateList.h"
#include "support/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    qmfuzz::quietReports();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    qm::UpdateListParser parser;
    for (const QString& line : qm::UpdateListLines(qmfuzz::bytesOf(bytes))) {
        if (!parser.Feed(line))
            break;
    }
    const qm::UpdateList& list = parser.list();
    if (qm::CheckUpdateList(list))
        return 0;
    // A list that passed its checks has a size for every name and only names of their shape.
    if (list.up.size() != qsizetype(list.upsz.size()) ||
        list.mb.size() != qsizetype(list.mbsz.size()) ||
        list.mbgif.size() != qsizetype(list.mbgifsz.size()) ||
        list.so.size() != qsizetype(list.sosz.size()))
        std::abort();
    for (const QString& name : list.up)
        (void)qm::ArticleUpdateDescription(name);
    for (const QString& name : list.mb)
        (void)qm::MonthInBriefDescription(name);
    for (const QString& name : list.so)
        (void)qm::SpotlightDescription(name);
    (void)qm::UpdateNoticeLines(list.up, list.mb);
    for (const char* last : {"flg00000.inc", "flg00012.inc", ""}) {
        const qm::FlagIncrementPlan plan = qm::PlanFlagIncrements(QString::fromLatin1(last), list);
        for (const qm::FlagIncrementFile& file : plan.files)
            if (!qm::IsUpdateName(QStringLiteral("FL"), file.name))
                std::abort();
    }
    const QStringList folder = list.up + list.mb + list.mbgif + list.so;
    for (const QString& gone : qm::SupersededFiles(folder))
        if (!folder.contains(gone))
            std::abort();
    return 0;
}
