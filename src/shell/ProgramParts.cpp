/*
 * Connects the application object to the engines, dialogs and services behind it. Small adapter
 * classes own the engines and give them the abstract part types that the application holds, some
 * also turning engine reports into message boxes; the Create methods hand them over as unique
 * pointers. ProgramParts itself keeps the shared things: the resource library, the palettes, the
 * disc locator, the start menu's host and the automation objects, several of them built at first
 * use. The search, dictionary and sound parts borrow the locator or the library, so they must be
 * destroyed before ProgramParts is.
 */
#include "browse/CTimelineThumb.h"
#include "data/db/XDatabase.h"
#include "data/notes/StickyNotes.h"
#include "data/reference/ReferenceFactory.h"
#include "data/reference/ReferenceServices.h"
#include "dictionary/DictionarySearchEngine.h"
#include "media/MoviePlayer.h"
#include "media/SoundTable.h"
#include "media/ui/CThumbnailFactory.h"
#include "online/ui/CNewEditionReminderDlg.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "platform/VolumeProvider.h"
#include "search/SearchEngineSet.h"
#include "search/SearchMessages.h"
#include "search/subject/SearchHitQuery.h"
#include "shell/AppPalettes.h"
#include "shell/AppParts.h"
#include "shell/CQMApp.h"
#include "shell/CopyDllDialog.h"
#include "shell/DataLocator.h"
#include "shell/FrameParts.h"
#include "shell/MessageBoxDiscPrompt.h"
#include "shell/ProgramCloud.h"
#include "shell/ResourceLibrary.h"
#include "shell/UserDataFolder.h"
#include "shell/automation/AutomationBus.h"
#include "shell/automation/CQuillmarkApplication.h"
#include "shell/automation/FrameAutomationTarget.h"
#include "shell/options/COptionsDlg.h"
#include "shell/startmenu/AppStartMenuHost.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"

#include <QFileInfo>

namespace qm {

namespace {

/// The interface sounds of the program's bundle, played through the system's sound effects.
class ProgramSoundTable : public SoundTablePart {
public:
    // The lambda refers to the library object itself, so that library must outlive the table.
    explicit ProgramSoundTable(const ResourceLibrary& resources)
        : table_(
              [&resources](unsigned id) {
                  return resources.find(ResourceKind::Sound, static_cast<int>(id));
              },
              CreateSoundEffectSink())
    {
    }
    bool Play(int soundId, bool loop) override
    {
        // Ids of 0 and below are refused before the cast: -1 would otherwise turn into a huge
        // unsigned id.
        return soundId > 0 && table_.Play(static_cast<unsigned>(soundId), loop);
    }
    // Despite its name the argument is passed on to the table.
    int Stop(int unused) override { return table_.Stop(static_cast<unsigned>(unused)) ? 1 : 0; }

private:
    CSoundTable table_;
};

/// The thumbnail factory of the browsing windows and the article text, with timeline tiles
/// for timeline items. Its recordsets close at the end of each busy spell.
class ProgramThumbnails : public ThumbnailPart {
public:
    ProgramThumbnails() { factory_.SetTimelineThumbMaker(makeTimelineThumb); }
    int OnIdle(int) override { return factory_.OnIdle(); }
    CThumbnailFactory* Get() override { return &factory_; }

private:
    CThumbnailFactory factory_;
};

/// The search engine set over disc 1's index files and the title links beside the program.
/// The engines report in message boxes; once the set is ready, references take their
/// attributes from its RIN link table.
class ProgramSearch : public SearchPart, private SearchMessageSink {
public:
    // The temporary folder and the heap limit are read from the profile here, once, when the set
    // is built.
    ProgramSearch(CQMApp& app, DataFolderLocator& folders)
        : app_(app)
        , set_({&folders, app.GetUserDataDir(), [] { return std::make_unique<CSearchHitQuery>(); },
                VmStore::Config{
                    app.GetProfileValue(settings::kSectionProduct, settings::kKeyTempFolder),
                    VmStore::heapLimitFromSetting(
                        app.GetProfileValue(settings::kSectionProduct, settings::kKeySearchHeap))}})
    {
        // The sink is shared by the whole program, so the earlier one is kept for the destructor
        // to put back. Messages sent while set_ is being constructed still go to that earlier
        // sink.
        previousSink_ = setSearchMessageSink(this);
    }
    ~ProgramSearch() override
    {
        // Clears the link table only while it is still this set, so that a table installed by
        // someone else stays. Without this step the references would keep a pointer to a destroyed
        // set.
        if (referenceServices().romLinks == &set_) {
            ReferenceServices services = referenceServices();
            services.romLinks = nullptr;
            setReferenceServices(std::move(services));
        }
        setSearchMessageSink(previousSink_);
    }
    bool Initialize() override
    {
        if (!set_.Initialize())
            return false;
        // Changes one field of a copy and puts the whole back, so the other services stay as they
        // were. When the set fails to initialise, this is not reached and the references keep what
        // they had.
        ReferenceServices services = referenceServices();
        services.romLinks = &set_;
        setReferenceServices(std::move(services));
        return true;
    }
    CSearchEngineSet* Get() override { return &set_; }

private:
    void show(const QString& text) override
    {
        app_.GetHost().ShowMessage(text, ShellHost::Icon::None);
    }

    CQMApp& app_;
    CSearchEngineSet set_;
    SearchMessageSink* previousSink_ = nullptr;
};

/// The application's one reference factory, which every window uses.
class ProgramReferenceFactory : public ReferenceFactoryPart {
public:
    CReferenceFactory* Get() override { return &factory_; }

private:
    CReferenceFactory factory_;
};

/// The dictionary engine over disc 1's dictionary folder. Its index errors go through the
/// search message box; the failures to open or read an index file in exclamation boxes.
class ProgramDictionary : public DictionaryPart, private dict::DictionaryReports {
public:
    ProgramDictionary(CQMApp& app, DataFolderLocator& folders)
        : app_(app)
        , engine_(dict::DictionaryServices{&folders, {}, this})
    {
    }
    bool IsIndexOpen() const override { return engine_.IsIndexOpen(); }
    void CloseIndex() override { engine_.CloseIndex(); }
    CDictionarySearchEngine* Get() override { return &engine_; }

private:
    // The qm:: is needed: the plain name would find this member, which would then call itself
    // without end.
    void searchMessage(const QString& text) override { qm::searchMessage(text); }
    void exclamation(const QString& text) override
    {
        app_.GetHost().ShowMessage(text, ShellHost::Icon::Warning);
    }

    // Declared before engine_, which receives this object for its reports: app_ is then set before
    // the engine is built and still there while it is destroyed.
    CQMApp& app_;
    CDictionarySearchEngine engine_;
};

/// The reader's notes, read at start-up and saved at exit when they changed, in the "SNL" folder
/// as it is then.
class ProgramStickyNotes : public StickyNotesPart {
public:
    explicit ProgramStickyNotes(CQMApp& app)
        : app_(app)
        , notes_(stickyNoteFilePath(QString::fromLatin1(CStickyRecordSet::kFileName)))
    {
        // The path given at construction is fixed at that moment; this function works it out again
        // whenever it is called. It is set before Load(), so it is in place for the first read as
        // well as for the save.
        notes_.SetPathSource(
            [] { return stickyNoteFilePath(QString::fromLatin1(CStickyRecordSet::kFileName)); });
        report(notes_.Load());
    }
    // Saving is part of destruction and may show a message box, so the application and its host
    // must still be alive at that point.
    ~ProgramStickyNotes() override { report(notes_.SaveChanges()); }
    CStickyRecordSet* Get() override { return &notes_; }

private:
    void report(const QString& text)
    {
        // An empty text means that there is nothing to report.
        if (!text.isEmpty())
            app_.GetHost().ShowMessage(text, ShellHost::Icon::Error);
    }

    CQMApp& app_;
    CStickyRecordSet notes_;
};

// Takes the connection manager's place when there is no profile file; Initialize() does no work
// and returns 0.
class OfflineCloud : public CloudPart {
public:
    int Initialize() override { return 0; }
};

} // namespace

/// The content database beside the program; it reports its own failures to the reader.
class ProgramDatabase : public DatabasePart {
public:
    explicit ProgramDatabase(CQMApp& app)
        : app_(app)
    {
    }
    bool OpenDatabase() override
    {
        // Installed before the open below, so that failures during opening reach the reader too. A
        // failed save goes to a box of its own; of the other reports, only warnings carry an icon.
        db_.SetReporter([this](ReportIcon icon, const QString& text) {
            if (icon == ReportIcon::FailedSave)
                showFailedSave(text);
            else
                app_.GetHost().ShowMessage(text, icon == ReportIcon::Warning
                                                     ? ShellHost::Icon::Warning
                                                     : ShellHost::Icon::None);
        });
        return db_.OpenDatabase(app_.GetUserDataDir());
    }
    CQMDatabase* Get() override { return &db_; }

private:
    CQMApp& app_;
    CQMDatabase db_;
};

// The order of the members matters, because they are destroyed from last to first. The locator is
// built on volumes, prompt and clock and so goes before them, and the automation object goes
// before the target it was built on.
struct ProgramParts::Private {
    SystemVolumeProvider volumes;
    MessageBoxDiscPrompt prompt;
    EventLoopWaitClock clock;
    std::unique_ptr<DataLocator> locator;
    std::unique_ptr<ResourceLibrary> resources = std::make_unique<ResourceLibrary>();
    AppPalettes palettes;
    std::unique_ptr<AppStartMenuHost> startMenu;
    std::unique_ptr<AutomationBus> bus;
    std::unique_ptr<FrameAutomationTarget> automationTarget;
    std::unique_ptr<CQuillmarkApplication> automation;
};

ProgramParts::ProgramParts(CQMApp& app)
    : app_(app)
    , d_(std::make_unique<Private>())
{
}

ProgramParts::~ProgramParts()
{
    // Without a host no menu was shown from here, and nothing is to be undone. Otherwise the
    // global host pointer is cleared as well, before d_ frees the host it points to.
    if (d_->startMenu) {
        delete startMenu(); // the menu must not outlive its host
        setStartMenuHost(nullptr);
    }
}

const ResourceLibrary* ProgramParts::GetResources() const
{
    return d_->resources.get();
}

const AppPalettes* ProgramParts::GetPalettes() const
{
    return &d_->palettes;
}

// When the bundle cannot be registered, the palettes are not read at all and keep their present
// state.
bool ProgramParts::LoadPalettes()
{
    // The palettes are resources of the program's own bundle.
    return d_->resources->loadProgramResources(app_.GetProgramDir()) &&
           d_->palettes.load(*d_->resources);
}

bool ProgramParts::LoadResourceBundle(int screenClass)
{
    ResourceLibrary::LoadHooks hooks;
    hooks.locateResourceFolder = [this]() -> std::optional<QString> {
        // While disc 1 is not found the reader may tell where it is; Cancel gives up.
        QString folder;
        // Each accepted Options dialog leads to another search, so the loop ends only with a
        // folder or with Cancel.
        while (!LocateDataPath(folder, DATADIR_RESOURCE, 1, true)) {
            if (!RunOptionsDialog(app_, nullptr))
                return std::nullopt;
        }
        return folder;
    };
    // The dialog shows the bare file name, for example "qm_res2.rcc" for class 2.
    // loadScreenBundle() ignores the result returned here and checks the copied file instead.
    hooks.copy = [this](const QString& source, const QString& destination) {
        CCopyDLL copy(QFileInfo(destination).fileName(), source, destination, app_.GetBaseWindow());
        return copy.exec() == QDialog::Accepted;
    };
    hooks.reportError = [this](const QString& text) { app_.GetHost().ShowMessage(text); };
    return d_->resources->loadScreenBundle(screenClass, app_.GetProgramDir(), hooks);
}

void ProgramParts::FreeResourceBundle()
{
    // Destroying the old library unregisters both bundles, the program's own too. The new one is
    // empty, so LoadPalettes() and LoadResourceBundle() must run again before resources can be
    // found.
    d_->resources = std::make_unique<ResourceLibrary>();
}

// Builds the locator at the first call, which needs a profile file: the pointer is dereferenced
// unchecked. Callers get the same object each time, and it lives as long as ProgramParts.
DataLocator& ProgramParts::Locator()
{
    if (!d_->locator) {
        d_->locator = std::make_unique<DataLocator>(d_->volumes, *app_.GetProfileFile(),
                                                    app_.GetProgramDir(), d_->prompt, d_->clock);
        d_->locator->setCurrentMainWindow(
            [this]() -> QObject* { return app_.GetCurrentMainWin(); });
    }
    // Set at each call and not just at creation, so that the disc prompt belongs to the present
    // base window.
    d_->prompt.setParent(app_.GetBaseWindow());
    return *d_->locator;
}

// On failure `folder` comes back empty, whatever it held before.
bool ProgramParts::LocateDataPath(QString& folder, int type, int disc, bool prompt)
{
    folder.clear();
    if (!app_.GetProfileFile())
        return false; // the settings are not set up yet
    const auto found = Locator().LocateDataPath(static_cast<DataDirType>(type), disc, prompt);
    if (found)
        folder = *found;
    return found.has_value();
}

bool ProgramParts::LocateFirstDisc()
{
    if (!app_.GetProfileFile() ||
        !Locator().locateFirstDisc([this] { return RunOptionsDialog(app_, nullptr); }))
        return false;
    // An installed program reads disc 1's database and lists from the user's data folder.
    QString folder;
    // With both folders the same there is nothing to copy. The search for the data folder does not
    // prompt here, and failing to find it does not change the result: disc 1 itself was located.
    if (app_.GetUserDataDir() != app_.GetProgramDir() &&
        LocateDataPath(folder, DATADIR_DATA, 1, false))
        copyMissingDiscFiles(folder, app_.GetUserDataDir());
    return true;
}

void ProgramParts::InitMoviePlayer()
{
    // Qualified, since the plain name would call this method again.
    qm::InitMoviePlayer();
}

void ProgramParts::ExitMoviePlayer()
{
    qm::ExitMoviePlayer();
}

std::unique_ptr<SoundTablePart> ProgramParts::CreateSoundTable()
{
    // The table is tied to the library of this moment. FreeResourceBundle() replaces that object,
    // so the table must be gone before then.
    return std::make_unique<ProgramSoundTable>(*d_->resources);
}

void ProgramParts::ShowStartMenu()
{
    // The host is made once and registered before the menu is shown. Its lambda goes through d_ at
    // each call, so it draws from the current library even after FreeResourceBundle() has replaced
    // it.
    if (!d_->startMenu) {
        d_->startMenu = std::make_unique<AppStartMenuHost>(
            app_, [this](int id) { return d_->resources->bitmap(id); });
        setStartMenuHost(d_->startMenu.get());
    }
    // Other programs may choose a button from now on.
    if (app_.IsAutomationBusAvailable()) {
        // The bus object is shared with RegisterAutomation(); whichever runs first creates it. The
        // menu is shown below whether or not a bus is available.
        if (!d_->bus)
            d_->bus = std::make_unique<AutomationBus>();
        d_->bus->PublishMainMenu();
    }
    ShowMainMenu(5, 15, 0);
}

void ProgramParts::ShowNewEditionReminder()
{
    // Without a profile file there are no settings to judge by, and no reminder appears.
    if (ProfileFile* settings = app_.GetProfileFile()) {
        CNewEditionReminderDlg reminder(startMenu(), *settings);
        reminder.ShowIfDue();
    }
}

void ProgramParts::FreeSplash()
{
    sendMessage(startMenu(), QMM_FREESPLASH);
}

void ProgramParts::EndSplash()
{
    EndMainMenuSplash(false);
}

StartChoice ProgramParts::WaitForChoice()
{
    StartChoice choice;
    choice.choice = WaitForMainMenuChoice(choice.extra);
    return choice;
}

void ProgramParts::CloseStartMenu()
{
    // Closing goes through the same function as showing, with other arguments.
    ShowMainMenu(0, 15, 1);
}

QWidget* ProgramParts::StartMenuWindow() const
{
    // Gives null when the menu is not up, even if its window object still exists.
    return IsMainMenuUp() ? startMenu() : nullptr;
}

bool ProgramParts::StartMenuChoseExit() const
{
    return isMainMenuExitChosen();
}

// The target is made first because the automation object is built on it. The window passed in is
// not used.
void ProgramParts::RegisterAutomation(CBaseWindow&)
{
    if (!d_->bus)
        d_->bus = std::make_unique<AutomationBus>();
    d_->automationTarget = std::make_unique<FrameAutomationTarget>(app_);
    d_->automation = std::make_unique<CQuillmarkApplication>(*d_->automationTarget);
    d_->bus->PublishApplication(d_->automation.get()); // a failed registration is ignored
}

void ProgramParts::RevokeAutomation()
{
    // The bus gives up its pointer before the object behind it is freed, then the target follows.
    // The bus itself stays, and calling this without a registration does no harm.
    if (d_->bus)
        d_->bus->RevokeApplication();
    d_->automation.reset();
    d_->automationTarget.reset();
}

std::unique_ptr<ThumbnailPart> ProgramParts::CreateThumbnailFactory()
{
    return std::make_unique<ProgramThumbnails>();
}

std::unique_ptr<SearchPart> ProgramParts::CreateSearchEngines()
{
    // Locator() needs the profile file, so this must not be called before the settings are set up;
    // the same holds for CreateDictionaryEngine().
    return std::make_unique<ProgramSearch>(app_, Locator());
}

std::unique_ptr<ReferenceFactoryPart> ProgramParts::CreateReferenceFactory()
{
    return std::make_unique<ProgramReferenceFactory>();
}

std::unique_ptr<DictionaryPart> ProgramParts::CreateDictionaryEngine()
{
    return std::make_unique<ProgramDictionary>(app_, Locator());
}

std::unique_ptr<StickyNotesPart> ProgramParts::CreateStickyNotes()
{
    return std::make_unique<ProgramStickyNotes>(app_);
}

std::unique_ptr<CloudPart> ProgramParts::CreateCloud()
{
    if (!app_.GetProfileFile())
        return std::make_unique<OfflineCloud>();
    return CreateProgramCloud(app_);
}

std::unique_ptr<DatabasePart> ProgramParts::CreateDatabase()
{
    return std::make_unique<ProgramDatabase>(app_);
}

std::unique_ptr<FrameParts> ProgramParts::CreateFrameParts()
{
    return std::make_unique<DefaultFrameParts>();
}

} // namespace qm
