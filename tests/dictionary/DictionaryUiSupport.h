#pragma once

// What the dictionary window tests share: a small dictionary written by the builder into a
// temporary folder, the engine over it, application services that find it, a frame, and a
// toolbar that records the messages it is sent.

#include "DictionaryTestSupport.h"
#include "dictionary/DictionarySearchEngine.h"
#include "platform/Message.h"
#include "support/AppServicesStub.h"

#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

namespace dicttest {

/// Records the private messages it receives as (id, lParam).
class MessageRecorder : public QWidget {
public:
    std::vector<std::pair<int, qintptr>> messages;

protected:
    bool event(QEvent* event) override;
};

/// Application services over a dictionary folder: its engine (made by `OpenEngine`) and a
/// frame that records messages.
class FolderApp : public qmtest::AppServicesStub {
public:
    FolderApp();
    ~FolderApp() override;

    /// The engine over the folder's files, written by then; the services point here.
    void OpenEngine();
    QString FolderPath();

    bool LocateDataPath(QString& path, int type, int disc, bool prompt) override;
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame.get(); }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    CDictionarySearchEngine* GetDictionaryEngine() const override { return engine.get(); }

    DictionaryFolder folder;
    std::unique_ptr<CDictionarySearchEngine> engine;
    std::unique_ptr<MessageRecorder> frame;
};

/// The test dictionary: "a", "apple", "glass", "word100" to "word159", "zebra".
class DictionaryApp : public FolderApp {
public:
    DictionaryApp();
};

} // namespace dicttest
