#pragma once

// The pieces the application object builds at start-up and tears down at exit, each behind the
// little that start-up, idle time and shutdown need of it. AppParts makes them in the order the
// application asks; each subsystem plugs its real object in here, and tests record the order.
// ProgramParts makes the program's own.

#include <QString>
#include <memory>

class CBaseWindow;
class CQMApp;
class CSearchEngineSet;
class CThumbnailFactory;
class CReferenceFactory;
class CDictionarySearchEngine;
class CStickyRecordSet;
class CQMDatabase;
class CCloud;
class QEvent;
class QObject;
class QWidget;

namespace qm {

class AppPalettes;
class AppServices;
class DataLocator;
class FrameParts;
class ResourceLibrary;

/// Interface sounds.
class SoundTablePart {
public:
    virtual ~SoundTablePart() = default;
    virtual bool Play(int soundId, bool loop) = 0;
    virtual int Stop(int unused) = 0;
};

/// The thumbnail factory: releases its cached recordsets when the program is idle.
class ThumbnailPart {
public:
    virtual ~ThumbnailPart() = default;
    virtual int OnIdle(int count) = 0;
    virtual CThumbnailFactory* Get() { return nullptr; }
};

/// The search engine set: its index files must open.
class SearchPart {
public:
    virtual ~SearchPart() = default;
    virtual bool Initialize() = 0;
    virtual CSearchEngineSet* Get() { return nullptr; }
};

class ReferenceFactoryPart {
public:
    virtual ~ReferenceFactoryPart() = default;
    virtual CReferenceFactory* Get() { return nullptr; }
};

/// The dictionary engine: its index file is closed before it is deleted.
class DictionaryPart {
public:
    virtual ~DictionaryPart() = default;
    virtual bool IsIndexOpen() const = 0;
    virtual void CloseIndex() = 0;
    virtual CDictionarySearchEngine* Get() { return nullptr; }
};

/// The sticky-note store: saves its file when deleted, if the notes changed.
class StickyNotesPart {
public:
    virtual ~StickyNotesPart() = default;
    virtual CStickyRecordSet* Get() { return nullptr; }
};

/// The connection manager: its start-up result never stops the program.
class CloudPart {
public:
    virtual ~CloudPart() = default;
    virtual int Initialize() = 0;
    /// Computes the connection state again (the frame became active).
    virtual int RefreshState() { return 0; }
    virtual CCloud* Get() { return nullptr; }
};

/// The content database: reports its own error when it cannot be opened.
class DatabasePart {
public:
    virtual ~DatabasePart() = default;
    virtual bool OpenDatabase() = 0;
    virtual CQMDatabase* Get() { return nullptr; }
};

/// The start menu's answer: the choice (a feature id, 201 to 203, 9040, or 9004 to exit) and
/// an extra value passed on with it.
struct StartChoice {
    int choice = 0;
    int extra = 0;
};

class AppParts {
public:
    virtual ~AppParts() = default;

    // Screen, palettes, resource bundle and discs.
    virtual bool LoadPalettes() = 0;
    virtual bool LoadResourceBundle(int screenClass) = 0;
    virtual void FreeResourceBundle() = 0;
    /// Resolves a data folder (see AppServices::LocateDataPath).
    virtual bool LocateDataPath(QString& folder, int type, int disc, bool prompt) = 0;
    /// The start-up search for disc 1, with its prompts; false when the reader gave up.
    virtual bool LocateFirstDisc() = 0;
    /// The loaded resource bundles and palettes, which the window kit draws with; null while
    /// there are none.
    virtual const ResourceLibrary* GetResources() const { return nullptr; }
    virtual const AppPalettes* GetPalettes() const { return nullptr; }

    // Media.
    virtual std::unique_ptr<SoundTablePart> CreateSoundTable() = 0;
    virtual void InitMoviePlayer() = 0;
    virtual void ExitMoviePlayer() = 0;

    // Start menu.
    virtual void ShowStartMenu() = 0;
    virtual void FreeSplash() = 0;
    virtual void EndSplash() = 0;
    /// Runs until the reader picks a button.
    virtual StartChoice WaitForChoice() = 0;
    virtual void CloseStartMenu() = 0;
    /// The start menu's window while the menu is up, else null.
    virtual QWidget* StartMenuWindow() const { return nullptr; }
    /// True once Exit was chosen on a start menu opened over the frame.
    virtual bool StartMenuChoseExit() const { return false; }
    /// The start menu's look at every event first; true consumes it.
    virtual bool FilterStartMenuEvent(QObject* watched, QEvent* e) = 0;
    virtual void ShowNewEditionReminder() = 0;

    // Shared engines and stores, in the order start-up creates them.
    virtual std::unique_ptr<ThumbnailPart> CreateThumbnailFactory() = 0;
    virtual std::unique_ptr<SearchPart> CreateSearchEngines() = 0;
    virtual std::unique_ptr<ReferenceFactoryPart> CreateReferenceFactory() = 0;
    virtual std::unique_ptr<DictionaryPart> CreateDictionaryEngine() = 0;
    virtual std::unique_ptr<StickyNotesPart> CreateStickyNotes() = 0;
    virtual std::unique_ptr<CloudPart> CreateCloud() = 0;
    virtual std::unique_ptr<DatabasePart> CreateDatabase() = 0;

    // The frame's windows and the automation service.
    virtual std::unique_ptr<FrameParts> CreateFrameParts() = 0;
    virtual void RegisterAutomation(CBaseWindow& frame) = 0;
    virtual void RevokeAutomation() = 0;
};

/// The program's parts: palettes, resource bundles and the disc locator are the real ones;
/// the subsystems that have not arrived yet are stood in for by parts that succeed and do
/// nothing.
class ProgramParts : public AppParts {
public:
    explicit ProgramParts(CQMApp& app);
    ~ProgramParts() override;

    bool LoadPalettes() override;
    bool LoadResourceBundle(int screenClass) override;
    void FreeResourceBundle() override;
    bool LocateDataPath(QString& folder, int type, int disc, bool prompt) override;
    bool LocateFirstDisc() override;
    std::unique_ptr<SoundTablePart> CreateSoundTable() override;
    void InitMoviePlayer() override;
    void ExitMoviePlayer() override;
    void ShowStartMenu() override;
    void FreeSplash() override;
    void EndSplash() override;
    StartChoice WaitForChoice() override;
    void CloseStartMenu() override;
    QWidget* StartMenuWindow() const override;
    bool StartMenuChoseExit() const override;
    /// The start menu looks at the program's events itself while it exists.
    bool FilterStartMenuEvent(QObject*, QEvent*) override { return false; }
    void ShowNewEditionReminder() override;
    std::unique_ptr<ThumbnailPart> CreateThumbnailFactory() override;
    std::unique_ptr<SearchPart> CreateSearchEngines() override;
    std::unique_ptr<ReferenceFactoryPart> CreateReferenceFactory() override;
    std::unique_ptr<DictionaryPart> CreateDictionaryEngine() override;
    std::unique_ptr<StickyNotesPart> CreateStickyNotes() override;
    std::unique_ptr<CloudPart> CreateCloud() override;
    std::unique_ptr<DatabasePart> CreateDatabase() override;
    std::unique_ptr<FrameParts> CreateFrameParts() override;
    void RegisterAutomation(CBaseWindow& frame) override;
    void RevokeAutomation() override;

    const ResourceLibrary* GetResources() const override;
    const AppPalettes* GetPalettes() const override;

private:
    DataLocator& Locator();

    CQMApp& app_;
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace qm
