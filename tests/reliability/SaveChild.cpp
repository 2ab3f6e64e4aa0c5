// The child the crash-safety tests kill: it saves as the reader saves, over and over, and the
// test kills it at chosen moments.
//
//   qm_save_child settings FILE ROUNDS   writes the long value of state 1, 0, 1, ... into FILE
//   qm_save_child hilite FILE ROUNDS     saves the highlight records of state 1, 0, 1, ...
//   qm_save_child sticky FILE ROUNDS     saves the sticky notes of state 1, 0, 1, ...
//   qm_save_child import FOLDER FILE     imports update FILE into the database in FOLDER
//
// It prints "ready" before its first save and exits with 0 when every save is done.

#include "SaveStates.h"
#include "data/db/XDatabase.h"
#include "data/import/VozeDuvizadImporter.h"
#include "platform/ProfileFile.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

int saveSettings(const QString& path, int rounds)
{
    qm::ProfileFile file(path);
    for (int i = 0; i < rounds; ++i)
        if (!file.writeString(u"Big", u"Value", qmtest::saves::settingsValue((i + 1) % 2)))
            return 1;
    return 0;
}

int saveHighlights(const QString& path, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        qm::CHiliteRecordSet set(path);
        set.Load();
        set.DeleteAll();
        for (const qm::HiliteRecord& record : qmtest::saves::hiliteRecords((i + 1) % 2))
            for (const CStoredHilite& m : record.marks)
                set.GetListFor(record.rin).push_back(m);
        if (!set.Save().isEmpty())
            return 1;
    }
    return 0;
}

int saveStickyNotes(const QString& path, int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        CStickyRecordSet set(path);
        if (!set.Load().isEmpty())
            return 1;
        while (set.GetSize() > 0)
            set.RemoveAt(0);
        for (const CStickyNote& note : qmtest::saves::stickyNotes((i + 1) % 2))
            set.Add(std::make_unique<CStickyNote>(note));
        if (!set.Save().isEmpty())
            return 1;
    }
    return 0;
}

int importUpdate(const QString& folder, const QString& file)
{
    CQMDatabase db;
    if (!db.OpenDatabase(folder))
        return 1;
    CVozeDuvizadImporter importer(&db);
    return importer.Import(file) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    std::puts("ready");
    std::fflush(stdout);
    if (args[1] == QLatin1String("settings"))
        return saveSettings(args[2], args[3].toInt());
    if (args[1] == QLatin1String("hilite"))
        return saveHighlights(args[2], args[3].toInt());
    if (args[1] == QLatin1String("sticky"))
        return saveStickyNotes(args[2], args[3].toInt());
    if (args[1] == QLatin1String("import"))
        return importUpdate(args[2], args[3]);
    return 2;
}
