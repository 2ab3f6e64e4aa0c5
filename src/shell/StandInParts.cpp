/*
 * Supplies the program with simple parts that do no work of their own: they report success,
 * failure or nothing to do, so the callers can run without the real subsystems. The real work here
 * is finding the data folders of the two discs from the settings. The frame's parts are the
 * exception, as DefaultFrameParts creates working windows.
 */
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "shell/AppParts.h"
#include "shell/FrameParts.h"
#include "ui/AppServices.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

namespace {

class SilentSoundTable : public SoundTablePart {
public:
    bool Play(int, bool) override { return false; }
    int Stop(int) override { return 0; }
};

class IdleThumbnails : public ThumbnailPart {
public:
    int OnIdle(int) override { return 0; }
};

class ReadySearch : public SearchPart {
public:
    bool Initialize() override { return true; }
};

class NoReferenceFactory : public ReferenceFactoryPart {};

class ClosedDictionary : public DictionaryPart {
public:
    bool IsIndexOpen() const override { return false; }
    void CloseIndex() override {}
};

class NoStickyNotes : public StickyNotesPart {};

class OfflineCloud : public CloudPart {
public:
    int Initialize() override { return 0; }
};

class ReadyDatabase : public DatabasePart {
public:
    bool OpenDatabase() override { return true; }
};

// An empty setting stays empty, which LocateDataPath relies on: turned into "/" it would pass for
// an existing folder, the root of the file system.
QString withSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

} // namespace

StandInParts::StandInParts(AppServices& app)
    : app_(app)
{
}

// Type 7 is the program's own Resource folder and type 0 the root of the disc. Other types use the
// data folder from the settings, and only when that setting is empty the info_dat folder under the
// disc's location. For example, type 5 on disc 2 with no data folder set and the location /mnt/cd2
// gives /mnt/cd2/info_dat/Photo/.
bool StandInParts::LocateDataPath(QString& folder, int type, int disc, bool /*prompt*/)
{
    using namespace settings;
    folder.clear();
    if (disc != 1 && disc != 2)
        return false;
    if (type == 7) {
        folder = app_.GetProgramDir() + QStringLiteral("Resource/");
        return true;
    }
    QString data;
    if (type != 0)
        data = withSeparator(
            app_.GetProfileValue(kSectionFiles, disc == 1 ? kKeyDataDir : kKeyCD2Dir));
    if (data.isEmpty()) {
        const QString root = withSeparator(app_.GetProfileValue(
            kSectionFileLocations, disc == 1 ? kKeyCD1Location : kKeyCD2Location));
        if (root.isEmpty() || !QFileInfo(root).isDir())
            return false;
        if (type == 0) {
            folder = root;
            return true;
        }
        data = root + QStringLiteral("info_dat/");
    }
    if (!QFileInfo(data).isDir())
        return false;
    // Indexed by type, so the order matters. Types 11 to 14 lie past the end of the table and get
    // the data folder itself; from 15 on the answer is false.
    static const char* const kSubfolders[] = {"", "", "", "Movies/", "Movies/", "Photo/",
                                              "Sound/", "", "Wizards/", "Chronicle/", "Sims/"};
    folder = data;
    if (type < static_cast<int>(std::size(kSubfolders)))
        folder += QString::fromLatin1(kSubfolders[type]);
    return type <= 14;
}

// A data folder named in the settings is enough, without a look at the disk. Otherwise type 1
// makes LocateDataPath check that info_dat exists under disc 1's location.
bool StandInParts::LocateFirstDisc()
{
    QString folder;
    return !app_.GetProfileValue(settings::kSectionFiles, settings::kKeyDataDir).isEmpty() ||
           LocateDataPath(folder, 1, 1, true);
}

std::unique_ptr<SoundTablePart> StandInParts::CreateSoundTable()
{
    return std::make_unique<SilentSoundTable>();
}

StartChoice StandInParts::WaitForChoice()
{
    return {kFeatureStartView, 0};
}

std::unique_ptr<ThumbnailPart> StandInParts::CreateThumbnailFactory()
{
    return std::make_unique<IdleThumbnails>();
}

std::unique_ptr<SearchPart> StandInParts::CreateSearchEngines()
{
    return std::make_unique<ReadySearch>();
}

std::unique_ptr<ReferenceFactoryPart> StandInParts::CreateReferenceFactory()
{
    return std::make_unique<NoReferenceFactory>();
}

std::unique_ptr<DictionaryPart> StandInParts::CreateDictionaryEngine()
{
    return std::make_unique<ClosedDictionary>();
}

std::unique_ptr<StickyNotesPart> StandInParts::CreateStickyNotes()
{
    return std::make_unique<NoStickyNotes>();
}

std::unique_ptr<CloudPart> StandInParts::CreateCloud()
{
    return std::make_unique<OfflineCloud>();
}

std::unique_ptr<DatabasePart> StandInParts::CreateDatabase()
{
    return std::make_unique<ReadyDatabase>();
}

std::unique_ptr<FrameParts> StandInParts::CreateFrameParts()
{
    return std::make_unique<DefaultFrameParts>();
}

} // namespace qm
