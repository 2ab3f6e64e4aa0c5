#include "shell/CQMApp.h"

#include "data/reference/ReferenceServices.h"
#include "online/CCloud.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "search/VmStore.h"
#include "shell/AppPalettes.h"
#include "shell/AppParts.h"
#include "shell/CBaseWindow.h"
#include "shell/FrameMenu.h"
#include "shell/FrameParts.h"
#include "shell/ResourceLibrary.h"
#include "shell/ScreenClass.h"
#include "shell/ShellHost.h"
#include "shell/SingleInstance.h"
#include "shell/UserDataFolder.h"
#include "shell/startmenu/CMainMenuWnd.h"
#include "ui/CQMMainWin.h"
#include "ui/CQMToolbar.h"
#include "ui/ScrollBarStyle.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <algorithm>
#include <new>

using namespace qm;

namespace {

/// The desktop entry the desktop matches the reader's windows with.
const QString kDesktopFileName = QStringLiteral("org.quillmark.Reader");
const QString kTextDiskAccess = QStringLiteral("Disk access failure.");
/// The program's icon in the program's own bundle.
constexpr int kProgramIconId = 31234;

/// A swap file of the keyword engine: "vm" (in either case) and six ASCII letters or digits.
bool isSwapFileName(const QString& name)
{
    const auto isLetterOrDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    };
    return name.size() == 8 && name.startsWith(QLatin1String("vm"), Qt::CaseInsensitive) &&
           std::all_of(name.begin() + 2, name.end(), isLetterOrDigit);
}
const QString kTextNoSpace =
    QStringLiteral("Your system cannot run Quillmark. Please delete some \nfiles to free hard "
                   "disk space and re-start Quillmark.");
const QString kTextColours = QStringLiteral(
    "Quillmark 2003 requires a minimum of 256 colors.\nPlease change the number of colors "
    "setting.");
const QString kTextPalettes = QStringLiteral("Bad Pallette Load Failed.");
const QString kTextResources =
    QStringLiteral("Cannot find appropriate resource .dll for this screen resolution.");
const QString kTextNoDisc = QStringLiteral("The Quillmark CD #1 could not be located.");
const QString kTextSearch = QStringLiteral("Search Engine Initialization Failure.");
const QString kTextNoMemory = QStringLiteral("Insufficient memory to run.");
const QString kTextUnknown =
    QStringLiteral("An unknown or unexpected error occurred during initialization.");

/// References find their data folders through the application.
class AppFolders : public DataFolderLocator {
public:
    explicit AppFolders(CQMApp& app)
        : app_(app)
    {
    }
    std::optional<QString> LocateDataPath(DataDirType type, int disc, bool prompt) override
    {
        QString folder;
        if (!app_.LocateDataPath(folder, type, disc, prompt))
            return std::nullopt;
        return folder;
    }

private:
    CQMApp& app_;
};

/// Start-up ends here without a message (the step reported its own failure, or none is due).
struct SilentStop {};

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

CQMApp::CQMApp(Options options, std::unique_ptr<ShellHost> host, std::unique_ptr<AppParts> parts)
    : options_(std::move(options))
    , host_(host ? std::move(host) : std::make_unique<DesktopHost>())
    , parts_(parts ? std::move(parts) : std::make_unique<ProgramParts>(*this))
{
    if (options_.programFile.isEmpty())
        options_.programFile = QCoreApplication::applicationFilePath();
    userDataDir_ = userDataFolderFor(GetProgramDir());
    // Windows shown without a title take the program's; the display name is not set, as the
    // platform would add it to every title.
    qApp->installEventFilter(&untitledWindows_);
    QApplication::setStyle(new ScrollBarStyle);
    QGuiApplication::setDesktopFileName(kDesktopFileName);
    idleTimer_.setInterval(0);
    connect(&idleTimer_, &QTimer::timeout, this, &CQMApp::RunIdle);
    setAppServices(this);
    setUiKitHost(this);
}

CQMApp::~CQMApp()
{
    ExitInstance();
    if (appServices() == this)
        setAppServices(nullptr);
    if (&uiKit() == this)
        setUiKitHost(nullptr);
    if (folders_ && referenceServices().folders == folders_.get())
        setReferenceServices({});
}

// ---- Start-up ------------------------------------------------------------------------------

void CQMApp::Stop(const QString& message, bool warning)
{
    // Start-up ends here: a start made while the message is up waits for this one to end.
    StopTakingHandOvers();
    host_->ShowMessage(message, warning ? ShellHost::Icon::Warning : ShellHost::Icon::None);
    throw SilentStop{};
}

bool CQMApp::InitInstance()
{
    helpEnabled_ = true;
    if (options_.singleInstance) {
        instance_ =
            std::make_unique<SingleInstance>(QFileInfo(options_.programFile).absoluteFilePath());
        if (instance_->HandOverToRunningInstance())
            return false;
        connect(instance_.get(), &SingleInstance::activationRequested, this, &CQMApp::BringToFront);
    }
    try {
        return RunStartUp();
    } catch (const SilentStop&) {
        StopTakingHandOvers();
    } catch (const std::bad_alloc&) {
        StopTakingHandOvers();
        host_->ShowMessage(kTextNoMemory);
    } catch (const std::exception&) {
        StopTakingHandOvers();
        host_->ShowMessage(kTextUnknown);
    }
    parts_->CloseStartMenu();
    return false;
}

// From the moment the reader begins to end, a new start is no longer handed over to it: the
// new start would end with it and no reader would show.
void CQMApp::StopTakingHandOvers()
{
    if (instance_)
        instance_->StopListening();
}

bool CQMApp::RunStartUp()
{
    CheckMachine();
    SetUpSettings();
    LoadScreenResources();

    RemoveSwapFiles();
    if (GetProfileValue(settings::kSectionProduct, settings::kKeyLastUpdate).isEmpty())
        WriteProfileValue(settings::kSectionProduct, settings::kKeyLastUpdate,
                          QString::number(QDateTime::currentSecsSinceEpoch()));

    if (!parts_->LocateFirstDisc())
        Stop(kTextNoDisc);

    sounds_ = parts_->CreateSoundTable();
    parts_->InitMoviePlayer();
    moviePlayerStarted_ = true;
    parts_->ShowStartMenu();

    const StartChoice choice = CreateEnginesAndWaitForChoice();
    if (choice.choice == kChoiceExit) {
        StopTakingHandOvers();
        parts_->CloseStartMenu();
        exitCode_ = 0;
        return false;
    }
    OpenFrame(choice);
    return true;
}

// Stops start-up on a machine with too little free space or too few colours.
void CQMApp::CheckMachine()
{
    // An installed program keeps the reader's files in the user's data folder, made here.
    QDir().mkpath(userDataDir_);
    // Free space on the file system of the reader's files, counted in 64 bits.
    const auto freeBytes = host_->FreeBytes(GetUserDataDir());
    if (!freeBytes)
        Stop(kTextDiskAccess);
    if (*freeBytes < kMinFreeBytes)
        Stop(kTextNoSpace);

    const int colours = host_->ColourCount();
    if (colours < 20 && colours != 0 && colours != -1)
        Stop(kTextColours);
}

// The automation bus, the settings file and the services references call on.
void CQMApp::SetUpSettings()
{
    // Automation goes through the session bus; without one the program runs without it.
    automationBus_ = host_->AutomationBusAvailable();

    profile_ = std::make_unique<ProfileFile>(options_.settingsFile.isEmpty()
                                                 ? settingsPathForProgram(options_.programFile)
                                                 : options_.settingsFile);
    // A failure is told when it loses a change of the reader's (WriteSettings).
    profile_->setWriteFailureReport([this](const FileFailure& failure) {
        lostSettings_.FailureBegan(QDir::toNativeSeparators(profile_->path()), failure);
    });

    folders_ = std::make_unique<AppFolders>(*this);
    setReferenceServices(
        {nullptr, folders_.get(), [this] { return GetDownloadDir(); },
         [this](const QString& text) { host_->ShowMessage(text, ShellHost::Icon::Warning); },
         [this](const CReference& item) {
             CCloud* cloud = GetCloud();
             return cloud && cloud->DownloadOnlineItem(item);
         },
         [this](const CReference& item) {
             CCloud* cloud = GetCloud();
             return cloud ? cloud->RemoveDamagedDownload(item) : QFile::remove(item.GetFilePath());
         }});
}

// The palettes, the screen's size and class, the resource bundle of that class and the icon.
void CQMApp::LoadScreenResources()
{
    if (!parts_->LoadPalettes())
        Stop(kTextPalettes, true);

    const QSize screen = host_->ScreenSize();
    screenWidth_ = screen.width();
    screenHeight_ = screen.height();
    screenClass_ = screenClassForWidth(screenWidth_);

    resourceBundleLoaded_ = parts_->LoadResourceBundle(screenClass_);
    if (!resourceBundleLoaded_)
        Stop(kTextResources);
    // The program's icon for every window of it: the start menu, the frame, the dialogs.
    if (const ResourceLibrary* resources = parts_->GetResources()) {
        const QImage icon = resources->icon(kProgramIconId);
        if (!icon.isNull())
            QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
}

// Builds the engines and shared objects under the wait cursor while the start menu shows,
// opens the database, then waits for the user's choice on the start menu.
StartChoice CQMApp::CreateEnginesAndWaitForChoice()
{
    StartChoice choice;
    {
        WaitCursor wait;
        thumbnails_ = parts_->CreateThumbnailFactory();
        search_ = parts_->CreateSearchEngines();
        if (!search_ || !search_->Initialize())
            Stop(kTextSearch, true);
        referenceFactory_ = parts_->CreateReferenceFactory();
        dictionary_ = parts_->CreateDictionaryEngine();
        stickyNotes_ = parts_->CreateStickyNotes();

        cloud_ = parts_->CreateCloud();
        if (cloud_)
            cloud_->Initialize(); // the program runs whatever the connection manager says

        parts_->ShowNewEditionReminder();
        parts_->FreeSplash();

        database_ = parts_->CreateDatabase();
        if (!database_ || !database_->OpenDatabase())
            throw SilentStop{};
        parts_->EndSplash();
        wait.end();

        do {
            choice = parts_->WaitForChoice();
        } while (choice.choice == 0);
    }
    return choice;
}

// Creates and shows the frame, closes the start menu and opens the chosen feature in the frame.
void CQMApp::OpenFrame(const StartChoice& choice)
{
    WaitCursor wait;
    frame_ = std::make_unique<CBaseWindow>(*this, parts_->CreateFrameParts());
    if (!frame_->Create())
        throw SilentStop{};
    frame_->GetFrameMenu()->SetFirstDiscLocator([this] { return parts_->LocateFirstDisc(); });
    frame_->GetFrameMenu()->SetStartMenuQuery([] { return IsMainMenuUp(); });
    // Home opens the start menu over the frame; the menu hands the choice to the frame itself.
    connect(frame_.get(), &CBaseWindow::homeRequested, this, [] {
        ShowMainMenu(5, 15, 1);
        int extra = 0;
        WaitForMainMenuChoice(extra);
    });
    connect(frame_.get(), &CBaseWindow::endingBegun, this, &CQMApp::StopTakingHandOvers);
    connect(frame_.get(), &CBaseWindow::frameActivated, this, [this] {
        if (cloud_)
            cloud_->RefreshState();
    });
    if (automationBus_) {
        parts_->RegisterAutomation(*frame_);
        automationRegistered_ = true;
    }

    if (options_.startMinimized)
        frame_->showMinimized();
    else if (GetProfileInt(settings::kSectionScreen, settings::kKeyMax, settings::kDefaultMax))
        frame_->showMaximized();
    else
        frame_->showNormal();

    frame_->activateWindow();
    frame_->ShowClearWindow(CBaseWindow::kStartViewColour);
    frame_->update();
    parts_->CloseStartMenu();
    frame_->activateWindow();
    frame_->ShowClearWindow(CBaseWindow::kStartViewColour);
    frame_->update();

    if (options_.beforeChoice)
        options_.beforeChoice(frame_.get());
    sendMessage(frame_.get(), QMM_OPENFEATURE, choice.choice, choice.extra);
    frame_->update();
    postMessage(frame_.get(), QMM_ENABLESTOP, 0, 0);

    QCoreApplication::instance()->installEventFilter(this);
}

void CQMApp::RemoveSwapFiles()
{
    const QString folder =
        VmStore::swapFolder(GetProfileValue(settings::kSectionProduct, settings::kKeyTempFolder));
    // Only the keyword engine's own swap files ("vm" and six letters or digits): the folder may
    // be a temporary folder that other programs share. The names are checked by hand: no
    // regular expression (and its library) is brought in at start-up for them.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        if (isSwapFileName(entries.fileName()))
            QFile::remove(entries.filePath()); // one that cannot go is skipped
    }
}

void CQMApp::BringToFront()
{
    // Exit chosen on the start menu over the frame: the menu fades out before the frame's
    // delayed exit begins, and the reader is ending already.
    if (parts_->StartMenuChoseExit()) {
        StopTakingHandOvers();
        return;
    }
    // The window the reader deals with now: a modal one, else the start menu (which runs its
    // own loop while start-up waits for the choice), else the frame.
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = parts_->StartMenuWindow();
    if (!window)
        window = frame_.get();
    if (!window)
        return;
    // Restored as it was before (a maximised frame stays maximised); a dialog minimised with
    // the frame brings the frame back too.
    for (QWidget* shown : {static_cast<QWidget*>(frame_.get()), window}) {
        if (shown && shown->isMinimized()) {
            shown->setWindowState(shown->windowState() & ~Qt::WindowMinimized);
            shown->show();
        }
    }
    window->raise();
    window->activateWindow();
}

void CQMApp::KeepPlaceUntilProcessEnds()
{
    if (instance_)
        instance_->KeepPlaceUntilProcessEnds();
}

// ---- Idle time and events ------------------------------------------------------------------

bool CQMApp::OnIdle(int /*count*/)
{
    if (idleStage_ == kIdleNotArmed) {
        idleStage_ = kIdleRunning;
        return true;
    }
    ++idleCounter_;
    if (!frame_)
        return false;
    if (idleStage_ == kIdleRunning) {
        int result = 0;
        for (CQMMainWin* win : frame_->IdleWindows())
            result |= win->OnIdle(idleCounter_);
        if (result == 0 && thumbnails_)
            result |= thumbnails_->OnIdle(idleCounter_);
        if (result == 0)
            idleStage_ = kIdleResting;
        return result != 0;
    }
    idleStage_ = kIdleRunning;
    return false;
}

void CQMApp::RunIdle()
{
    if (!OnIdle(0))
        idleTimer_.stop();
}

void CQMApp::ArmIdle()
{
    if (!idleTimer_.isActive() && !exited_)
        idleTimer_.start();
}

bool CQMApp::eventFilter(QObject* watched, QEvent* e)
{
    if (parts_->FilterStartMenuEvent(watched, e))
        return false;
    const auto type = e->type();
    if (type == MessageEvent::eventType() || isInputEvent(type))
        ArmIdle();
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) {
            if (!helpEnabled_)
                return true; // swallowed; nothing else in the queue is touched
            // The key passes here again for each parent it propagates to: one request.
            CBaseWindow* frame = frame_.get();
            if (frame && !helpQueued_) {
                helpQueued_ = true;
                QMetaObject::invokeMethod(
                    frame,
                    [this, frame] {
                        helpQueued_ = false;
                        emit frame->contextHelpRequested();
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return QObject::eventFilter(watched, e);
}

// ---- Shutdown ------------------------------------------------------------------------------

int CQMApp::ExitInstance()
{
    if (exited_)
        return exitCode_;
    exited_ = true;
    StopTakingHandOvers();
    idleTimer_.stop();
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
        // The quit posted when the last window closed comes after the loop it would end; let
        // through, it would end every later loop at once, and the shutdown's messages (a
        // save that failed) would close unseen.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
        QCoreApplication::sendPostedEvents();
    }
    frame_.reset();

    cloud_.reset();
    thumbnails_.reset();
    search_.reset();
    referenceFactory_.reset();
    if (dictionary_ && dictionary_->IsIndexOpen())
        dictionary_->CloseIndex();
    dictionary_.reset();
    sounds_.reset();
    stickyNotes_.reset();
    // Beside the notes and highlights it could not save, the settings changes it could not.
    if (const QString lost = lostSettings_.AtExit(); !lost.isEmpty())
        host_->ShowMessage(lost, ShellHost::Icon::Error);
    database_.reset();
    if (moviePlayerStarted_)
        parts_->ExitMoviePlayer();
    moviePlayerStarted_ = false;

    WriteProfileValue(settings::kSectionCleanUp, settings::kKeyNormalExit,
                      settings::kNormalExitValue.toString());
    if (automationRegistered_)
        parts_->RevokeAutomation();
    automationRegistered_ = false;
    if (resourceBundleLoaded_)
        parts_->FreeResourceBundle();
    resourceBundleLoaded_ = false;
    return exitCode_;
}

// ---- Services ------------------------------------------------------------------------------

QString CQMApp::GetProfileValue(QStringView section, QStringView key, const QString& def) const
{
    return profile_ ? profile_->getString(section, key, def) : def;
}

bool CQMApp::WriteProfileValue(QStringView section, QStringView key, std::optional<QString> value)
{
    return WriteProfileValues(section, {{key.toString(), std::move(value)}});
}

bool CQMApp::WriteProfileValues(QStringView section, const ProfileChanges& changes)
{
    return WriteSettings(section, changes, true);
}

bool CQMApp::WriteUnchosenProfileValues(QStringView section, const ProfileChanges& changes)
{
    return WriteSettings(section, changes, false);
}

bool CQMApp::WriteSettings(QStringView section, const ProfileChanges& changes, bool chosen)
{
    if (!profile_)
        return false;
    // The keys whose value changes: those are lost when the write fails.
    const QString missing(QChar(0));
    QStringList written, changed;
    for (const auto& [key, value] : changes) {
        written << key;
        if (profile_->getString(section, key, missing) != value.value_or(missing))
            changed << key;
    }
    const bool saved = profile_->writeStrings(section, changes);
    if (const QString tell = lostSettings_.Written(section, written, changed, saved, chosen);
        !tell.isEmpty())
        showFailedSave(tell);
    return saved;
}

int CQMApp::GetProfileInt(QStringView section, QStringView key, int def) const
{
    return profile_ ? profile_->getInt(section, key, def) : def;
}

bool CQMApp::WriteProfileInt(QStringView section, QStringView key, int value)
{
    return WriteProfileValue(section, key, QString::number(value));
}

bool CQMApp::LocateDataPath(QString& folder, int type, int disc, bool prompt)
{
    return parts_->LocateDataPath(folder, type, disc, prompt);
}

QString CQMApp::GetProgramDir() const
{
    return QFileInfo(options_.programFile).absolutePath() + u'/';
}

QString CQMApp::GetDownloadDir() const
{
    QString folder = GetProfileValue(settings::kSectionOnline, settings::kKeyDownload);
    if (folder.isEmpty())
        folder = GetUserDataDir() + settings::kDefaultDownloadFolder.toString();
    if (!folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

void CQMApp::SetDownloadDir(const QString& folder)
{
    WriteProfileValue(settings::kSectionOnline, settings::kKeyDownload, folder);
}

CBaseWindow* CQMApp::GetFrame() const
{
    return frame_.get();
}

QWidget* CQMApp::GetBaseWindow() const
{
    return frame_.get();
}

bool CQMApp::ShowMainWin(int featureId)
{
    return frame_ && frame_->ShowMainWin(featureId);
}

CQMMainWin* CQMApp::GetCurrentMainWin() const
{
    return frame_ ? frame_->GetCurrentMainWin() : nullptr;
}

CSearchEngineSet* CQMApp::GetSearchEngine() const
{
    return search_ ? search_->Get() : nullptr;
}

CThumbnailFactory* CQMApp::GetThumbnailFactory() const
{
    return thumbnails_ ? thumbnails_->Get() : nullptr;
}

CReferenceFactory* CQMApp::GetReferenceFactory() const
{
    return referenceFactory_ ? referenceFactory_->Get() : nullptr;
}

CDictionarySearchEngine* CQMApp::GetDictionaryEngine() const
{
    return dictionary_ ? dictionary_->Get() : nullptr;
}

CStickyRecordSet* CQMApp::GetStickyNotes() const
{
    return stickyNotes_ ? stickyNotes_->Get() : nullptr;
}

CQMDatabase* CQMApp::GetDatabase() const
{
    return database_ ? database_->Get() : nullptr;
}

CCloud* CQMApp::GetCloud() const
{
    return cloud_ ? cloud_->Get() : nullptr;
}

bool CQMApp::PlaySound(int soundId, bool loop)
{
    return sounds_ && sounds_->Play(soundId, loop);
}

int CQMApp::StopSound(int unused)
{
    return sounds_ ? sounds_->Stop(unused) : 0;
}

// ---- The window kit's host -----------------------------------------------------------------

QByteArray CQMApp::bitmapData(ResourceModule, int id)
{
    // The id says which bundle holds the bitmap: below 7000 the program's, else the screen's.
    const ResourceLibrary* resources = parts_->GetResources();
    return resources ? resources->data(ResourceKind::Bitmap, id) : QByteArray();
}

QColor CQMApp::paletteColor(int index)
{
    const AppPalettes* palettes = parts_->GetPalettes();
    if (!palettes || palettes->palette().isEmpty())
        return UiKitHost::paletteColor(index);
    return ColorResolver(palettes->palette()).resolve(paletteIndex(index));
}

QColor CQMApp::secondPaletteColor(int index)
{
    const AppPalettes* palettes = parts_->GetPalettes();
    if (!palettes || palettes->secondPalette().isEmpty())
        return UiKitHost::secondPaletteColor(index);
    return ColorResolver(palettes->secondPalette()).resolve(paletteIndex(index));
}

QWidget* CQMApp::mainWindow()
{
    return frame_.get();
}

void CQMApp::showMessage(const QString& text)
{
    host_->ShowMessage(text);
}

void CQMApp::showErrorMessage(const QString& text)
{
    host_->ShowMessage(text, ShellHost::Icon::Error);
}

void CQMApp::showWarningMessage(const QString& text)
{
    host_->ShowMessage(text, ShellHost::Icon::Warning);
}

void CQMApp::retractToolPalette()
{
    if (ToolPalette* palette = frame_ ? frame_->GetToolkit() : nullptr)
        palette->CloseNow();
}

bool CQMApp::showActivity()
{
    return GetProfileValue(settings::kSectionOnline, settings::kKeyShowActivity,
                           settings::kDefaultShowActivity.toString())
               .compare(u"TRUE", Qt::CaseInsensitive) == 0;
}
