#pragma once

// What the search window tests share: a small disc with a keyword index, a subject index,
// title links and a RIN link table, the engine set over it; a widget that records the private
// messages the windows post to their frame; and a driver that acts on modal dialogs.

#include "RecordingSink.h"
#include "builder/KeywordIndexWriter.h"
#include "builder/RomLinkWriter.h"
#include "builder/SubjectIndexWriter.h"
#include "builder/TitleLinkWriter.h"
#include "data/reference/ReferenceServices.h"
#include "search/SearchEngineSet.h"
#include "support/AppServicesStub.h"
#include "ui/AppServices.h"
#include "ui/CQMListWindow.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qmtest {

/// Every data folder is one folder.
class OneFolder : public qm::DataFolderLocator {
public:
    explicit OneFolder(QString folder)
        : folder_(std::move(folder))
    {
    }
    std::optional<QString> LocateDataPath(DataDirType, int, bool) override { return folder_; }

private:
    QString folder_;
};

/// RIN-link kind digits.
enum Kind { kArticle = 0, kAnimation = 1, kVideo = 2, kPicture = 3, kMap = 6 };

struct SearchDisc {
    QTemporaryDir dir;
    qm::KeywordIndexWriter index;
    qm::TitleLinkWriter titles;
    qm::RomLinkWriter romLinks;
    qm::SubjectIndexWriter subjects;
    std::map<std::string, std::uint16_t> number; // title -> title number
    std::map<std::string, std::uint32_t> rins;   // title -> RIN

    SearchDisc();
    /// An article, or (with a parent) a media item shown by that article.
    void item(std::uint32_t rin, const std::string& title, Kind kind = kArticle,
              const std::string& parent = {});
    /// `count` occurrences of `word` (upper case) in `title`, each in its own paragraph.
    void hits(const char* word, const std::string& title, int count);
    /// A subject heading listing the given titles.
    void topic(const std::string& heading, const std::vector<std::string>& entries);
    QString folder() const { return dir.path() + "/info_dat"; }

    /// Writes the files and opens an engine set over them (with the subject index as its topic
    /// engine); null (with a test failure) when it does not open.
    std::unique_ptr<CSearchEngineSet> open();

    RecordingSink sink;
    std::unique_ptr<OneFolder> locator;
};

/// The sample disc most tests use: planets, dogs and cats, maps, videos and years.
void fillSample(SearchDisc& disc);

/// The results tree as text: one line per item, the children of a top-level item indented by
/// two blanks, whether their heading is open or not.
std::vector<std::string> resultRows(const CQMListWindow& list);

/// Application services for the search windows: settings in a private file; the engine set,
/// frame, data folders and feature switching the tests give. Installed while it lives.
class SearchApp : public AppServicesStub {
public:
    SearchApp()
    {
        helpEnabled = false;
        qm::setAppServices(this);
    }
    ~SearchApp() override { qm::setAppServices(nullptr); }

    bool LocateDataPath(QString& folder, int type, int disc, bool prompt) override
    {
        const auto found =
            folders ? folders->LocateDataPath(DataDirType(type), disc, prompt) : std::nullopt;
        if (found)
            folder = *found;
        return found.has_value();
    }
    QString GetProgramDir() const override { return programDir; }
    /// The reader's own files (highlights, notes) go to the private folder, never beside the
    /// program the tests borrow.
    QString GetUserDataDir() const override { return dir.path() + u'/'; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int id) override { return showMainWin && showMainWin(id); }
    CQMMainWin* GetCurrentMainWin() const override
    {
        return currentMainWin ? currentMainWin() : nullptr;
    }
    CSearchEngineSet* GetSearchEngine() const override { return engines; }

    CSearchEngineSet* engines = nullptr;
    QWidget* frame = nullptr;
    qm::DataFolderLocator* folders = nullptr;
    QString programDir;
    std::function<bool(int)> showMainWin;
    std::function<CQMMainWin*()> currentMainWin;
};

/// One private message as it reached the recorder.
struct Posted {
    int id = 0;
    qintptr wParam = 0;
    std::string title; ///< of the reference it carried, when it carried one
    std::uint32_t rin = 0;
    int hits = -1;   ///< hits of that reference; -1 without a hit list
    int listed = -1; ///< a media display's list of items beside the reference; -1 for none
};

/// A top-level widget that records the private messages sent or posted to it.
class FrameRecorder : public QWidget {
public:
    std::vector<Posted> messages;
    /// Messages with this id, in order.
    std::vector<Posted> with(int id) const;

protected:
    bool event(QEvent* event) override;
};

/// Acts on the modal dialogs that a test runs into, in order: each queued action waits for the
/// next visible top-level widget of its class.
class DialogDriver : public QObject {
public:
    DialogDriver();
    template <class T> void onNext(std::function<void(T&)> act)
    {
        queue_.push_back([act](QWidget* w) {
            auto* dialog = qobject_cast<T*>(w);
            if (!dialog)
                return false;
            act(*dialog);
            return true;
        });
    }
    /// Actions still waiting for their dialog.
    std::size_t pending() const { return queue_.size(); }

private:
    void poll();
    std::vector<std::function<bool(QWidget*)>> queue_;
    QTimer timer_;
    bool acting_ = false;
};

} // namespace qmtest
