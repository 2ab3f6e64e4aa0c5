#pragma once

// The article window in a real frame over the sample discs: application services with settings
// in a file that survives a "restart", the data folders of the discs built from content/, and
// the program's own pictures from the resource bundles beside the program.

#include "builder/ContentReader.h"
#include "builder/DiscBuilder.h"
#include "data/reference/ReferenceServices.h"
#include "data/reference/RomLink.h"
#include "platform/ProfileFile.h"
#include "shell/CBaseWindow.h"
#include "shell/FrameParts.h"
#include "shell/ResourceLibrary.h"
#include "support/AppServicesStub.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/UiKit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace articlewin {

/// Delivers posted messages, and those their handlers post in turn.
inline void drain()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::sendPostedEvents();
}

inline const qm::content::Encyclopedia& sampleBook()
{
    static const auto book =
        qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT));
    return book;
}

/// The sample discs, built once for the whole test program.
inline const QString& discRoot()
{
    static QTemporaryDir root;
    static const bool built = [] {
        qm::builder::DiscBuilder(sampleBook()).build(root.path());
        return true;
    }();
    (void)built;
    static const QString path = root.path();
    return path;
}

/// The RIN link records of the sample's articles: category, kind "article", disc 1.
inline const qm::RomLinkTable& sampleRomLinks()
{
    static const qm::RomLinkTable table = [] {
        static const char* const kCategories[] = {"GEO", "HIS", "HUM", "IND",
                                                  "LIF", "PHY", "REC", "SOC"};
        std::vector<qm::RomLinkRecord> records;
        for (const auto& [number, article] : sampleBook().articles) {
            qm::RomLinkRecord record;
            record.rin = number;
            for (char digit = '1'; digit <= '8'; ++digit) {
                if (article.category == kCategories[digit - '1'])
                    record.category = digit;
            }
            records.push_back(record);
        }
        return qm::RomLinkTable(std::move(records));
    }();
    return table;
}

/// The data folders of the sample discs; disc 0 (not known) is disc 1.
class DiscFolders : public qm::DataFolderLocator {
public:
    std::optional<QString> LocateDataPath(DataDirType, int disc, bool) override
    {
        if (disc == 0)
            disc = 1;
        if (disc < 1 || disc > 2)
            return std::nullopt;
        return qm::builder::DiscBuilder::dataFolder(discRoot(), disc) + u'/';
    }
};

/// Bitmaps from the bundles the build places beside the program.
class BundleKit : public qm::UiKitHost {
public:
    explicit BundleKit(int screenClass)
        : screen_(screenClass)
    {
        static qm::ResourceLibrary library;
        static const bool program = library.loadProgramResources(QStringLiteral(QM_BUNDLE_DIR "/"));
        (void)program;
        library.loadScreenBundle(screenClass, QStringLiteral(QM_BUNDLE_DIR "/"), {});
        library_ = &library;
        qm::setUiKitHost(this);
    }
    ~BundleKit() override { qm::setUiKitHost(nullptr); }
    QByteArray bitmapData(qm::ResourceModule, int id) override
    {
        return library_->data(qm::ResourceKind::Bitmap, id);
    }
    void showMessage(const QString& text) override { messages << text; }
    void showErrorMessage(const QString& text) override
    {
        messages << text;
        errorMessages << text;
    }
    int screenClass() override { return screen_; }

    QStringList messages;
    QStringList errorMessages; ///< those of them shown with the error icon

private:
    qm::ResourceLibrary* library_ = nullptr;
    int screen_;
};

/// Application services over a settings file that outlives the object.
class App : public qmtest::AppServicesStub {
public:
    App(const QString& settingsPath, int screenClass)
        : AppServicesStub(settingsPath)
        , screenClass_(screenClass)
    {
        qm::setAppServices(this);
        qm::setReferenceServices(
            {&sampleRomLinks(), &folders, [this] { return downloads.path() + u'/'; }});
    }
    ~App() override
    {
        frame.reset();
        qm::setReferenceServices({});
        qm::setAppServices(nullptr);
    }

    /// Makes and creates the frame with the program's own frame parts.
    CBaseWindow& MakeFrame()
    {
        frame = std::make_unique<CBaseWindow>(*this, std::make_unique<qm::DefaultFrameParts>());
        frame->Create();
        frame->resize(screen());
        return *frame;
    }
    QSize screen() const
    {
        static const QSize sizes[] = {{640, 480}, {800, 600}, {1024, 768}};
        return sizes[std::clamp(screenClass_, 0, 2)];
    }

    bool LocateDataPath(QString& folder, int type, int disc, bool prompt) override
    {
        if (type == DATADIR_CONTENT && !contentReachable)
            return false; // the disc is out
        const auto found = folders.LocateDataPath(static_cast<DataDirType>(type), disc, prompt);
        if (found)
            folder = *found;
        return found.has_value();
    }
    QString GetProgramDir() const override { return QStringLiteral(QM_BUNDLE_DIR "/"); }
    /// The reader's own files (highlights, notes) go beside the test's settings file, never
    /// beside the program that the reader itself runs from.
    QString GetUserDataDir() const override
    {
        return QFileInfo(profile.path()).absolutePath() + u'/';
    }
    int GetScreenClass() const override { return screenClass_; }
    int GetScreenWidth() const override { return screen().width(); }
    int GetScreenHeight() const override { return screen().height(); }
    QWidget* GetBaseWindow() const override { return frame.get(); }
    CThumbnailFactory* GetThumbnailFactory() const override { return thumbnails; }
    bool ShowMainWin(int id) override { return frame && frame->ShowMainWin(id); }
    CQMMainWin* GetCurrentMainWin() const override
    {
        return frame ? frame->GetCurrentMainWin() : nullptr;
    }

    DiscFolders folders;
    /// The thumbnails of the article's media rows; none unless a test gives a factory.
    CThumbnailFactory* thumbnails = nullptr;
    /// False while disc 1's content folder cannot be reached.
    bool contentReachable = true;
    /// The download folder, where articles delivered online lie as ".rcv" files.
    QTemporaryDir downloads;
    std::unique_ptr<CBaseWindow> frame;

private:
    int screenClass_;
};

} // namespace articlewin
