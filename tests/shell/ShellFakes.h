#pragma once

// Fakes for the shell tests: an application-services fake with settings in a temporary file
// and a scripted disc locator, frame parts whose windows record what the frame does to them,
// navigation states and references that count their deletions.

#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/ProfileFile.h"
#include "shell/CBaseWindow.h"
#include "shell/FrameParts.h"
#include "shell/FramePlacement.h"
#include "support/AppServicesStub.h"
#include "support/PlainTabWin.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/CQMStateObj.h"
#include "ui/CQMToolbar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace shelltest {

/// Delivers posted messages, and those their handlers post in turn.
inline void drain()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::sendPostedEvents();
}

/// Runs the event loop until the frame's placement has settled after a show or a restore, as
/// it has before a person can move the window.
inline void settle(CBaseWindow& frame)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (frame.GetPlacement().IsSettling() && clock.elapsed() < 5000);
}

/// What happened, in order: "activate 8001 1", "idle 8004 3", "delete 8015", ...
inline QStringList& journal()
{
    static QStringList entries;
    return entries;
}

/// A reference as a content window would post it: the disc and data type it needs.
struct FakeReference {
    int disc = 1;
    int type = 1;
    static inline int deleted = 0;
    ~FakeReference() { ++deleted; }
};

inline std::unique_ptr<FakeReference> makeReference(int disc, int type)
{
    auto ref = std::make_unique<FakeReference>();
    ref->disc = disc;
    ref->type = type;
    return ref;
}

class TestState : public CQMStateObj {
public:
    TestState(int id, QString title, int disc = 1, int type = 1)
        : disc_(disc)
        , type_(type)
    {
        SetId(id);
        SetTitle(std::move(title));
    }
    TestState(const TestState&) = default;
    ~TestState() override { ++deleted; }
    int GetDisc() const override { return disc_; }
    int GetLocationIndex() const override { return type_; }
    std::unique_ptr<CQMStateObj> Clone() const override
    {
        return std::make_unique<TestState>(*this);
    }
    static inline int deleted = 0;

private:
    int disc_;
    int type_;
};

/// A feature window that records the frame's calls and answers like a real feature: it asks
/// for the disc of a FakeReference, takes references it is given and, after a restore, pushes
/// the restored state back with wParam QMM_RESTORESTATE.
class RecordingWin : public CQMMainWin {
public:
    explicit RecordingWin(int id)
        : id_(id)
    {
    }
    ~RecordingWin() override { journal() << QStringLiteral("delete %1").arg(id_); }
    bool CreateFeatureWindow(const QRect& rect, QWidget* parent) override
    {
        return Create(QStringLiteral("Feature %1").arg(id_), rect, parent, id_);
    }
    void Activate(bool on) override
    {
        journal() << QStringLiteral("activate %1 %2").arg(id_).arg(on ? 1 : 0);
    }
    int OnIdle(int count) override
    {
        journal() << QStringLiteral("idle %1 %2").arg(id_).arg(count);
        return moreIdle;
    }

    bool CanPrint() const override { return canPrint; }
    bool OnUpdateCopy() const override { return canCopy; }
    void Copy() override { journal() << QStringLiteral("copy %1").arg(id_); }

    int moreIdle = 0;
    bool canPrint = false;
    bool canCopy = false;
    qintptr openWParam = -1;
    bool monthlyMissing = false; ///< the monthly feature (QMM_ACTIVATE mode 1) cannot be read
    int referencesOffered = 0;   ///< references of the data layer offered to open
    std::unique_ptr<FakeReference> opened;
    std::vector<QString> restored;
    std::vector<std::pair<int, qintptr>> messages;

protected:
    bool OnPrivateMessage(qm::MessageEvent& m) override
    {
        messages.emplace_back(m.id(), m.lParam());
        switch (m.id()) {
        case qm::QMM_QUERYDISC:
            if (const auto* ref = m.peek<FakeReference>()) {
                m.setResult(qm::makeDiscAnswer(ref->disc, ref->type));
                return true;
            }
            break;
        case qm::QMM_OPENREFERENCE:
            openWParam = m.wParam();
            if (m.peek<CReference>())
                ++referencesOffered;
            opened = m.take<FakeReference>();
            m.setResult(1);
            return true;
        case qm::QMM_ACTIVATE:
            if (monthlyMissing && m.lParam() == 1) {
                m.setResult(0);
                return true;
            }
            break;
        case qm::QMM_RESTORESTATE: {
            auto state = m.take<CQMStateObj>();
            if (!state)
                return true;
            restored.push_back(state->GetTitle());
            OpenFeature(id_, 0);
            qm::postState(window(), qm::QMM_PUSHSTATE, qm::QMM_RESTORESTATE, std::move(state));
            return true;
        }
        default:
            break;
        }
        return CQMMainWin::OnPrivateMessage(m);
    }

private:
    int id_;
};

class RecordingParts : public qm::FrameParts {
public:
    std::unique_ptr<CQMMainWin> CreateFeature(int id) override
    {
        if (id == 8007 || id == 8008 || id > 8015 || (id > 8009 && id < 8015))
            return nullptr;
        return std::make_unique<RecordingWin>(id);
    }
    QWidget* CreateTab(int id, const QPoint& pos, QWidget* parent) override
    {
        auto* tab = new PlainTabWin(id, id == 8007 ? "search" : "dictionary", parent);
        tab->move(pos);
        tab->resize(200, 300);
        return tab;
    }
    QWidget* CreateToolbar(qm::ToolbarHost& host, QWidget* parent) override
    {
        auto* toolbar = new CQMToolbar(host);
        toolbar->Create(parent);
        return toolbar;
    }
    void ShowMessage(const QString& text) override { messages << text; }
    qm::ArticleMenuState ArticleState(CQMMainWin*) override { return article; }
    std::unique_ptr<CReference> RunFindDialog(std::uint32_t rin, QWidget*) override
    {
        journal() << QStringLiteral("find dialog %1").arg(rin);
        return std::move(found);
    }
    bool RunOptionsDialog(QWidget*) override
    {
        journal() << QStringLiteral("options dialog");
        if (duringOptions)
            duringOptions();
        return optionsConfirmed;
    }
    void RunCreditsWindow(QWidget*) override { journal() << QStringLiteral("credits"); }
    void StopMediaForHome(CQMMainWin* article, CQMMainWin* media) override
    {
        homeStops.push_back({article, media});
    }
    void RunWizardChooser(QWidget*) override
    {
        journal() << QStringLiteral("wizard chooser");
        if (duringWizardChooser)
            duringWizardChooser();
    }

    QStringList& messages = journal();
    qm::ArticleMenuState article;
    std::unique_ptr<CReference> found;
    /// The article and media windows Home asked to stop their media, one pair a press.
    std::vector<std::pair<CQMMainWin*, CQMMainWin*>> homeStops;
    bool optionsConfirmed = false;
    std::function<void()> duringOptions;
    std::function<void()> duringWizardChooser;
};

/// Application services with settings in a temporary folder and a scripted disc locator.
class FakeApp : public qmtest::AppServicesStub {
public:
    FakeApp() { qm::setAppServices(this); }
    ~FakeApp() override { qm::setAppServices(nullptr); }

    bool LocateDataPath(QString& folder, int type, int disc, bool prompt) override
    {
        lookups.push_back({type, disc, prompt});
        journal() << QStringLiteral("locate %1 %2").arg(type).arg(disc);
        if (refusedDiscs.count(disc))
            return false;
        folder = folders.count(type) ? folders.at(type) : dir.path() + u'/';
        return true;
    }
    QString GetProgramDir() const override { return dir.path() + u'/'; }
    int GetScreenClass() const override { return screenClass; }
    int GetScreenWidth() const override { return screen.width(); }
    int GetScreenHeight() const override { return screen.height(); }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int id) override { return frame && frame->ShowMainWin(id); }
    CQMMainWin* GetCurrentMainWin() const override
    {
        return frame ? frame->GetCurrentMainWin() : nullptr;
    }

    struct Lookup {
        int type;
        int disc;
        bool prompt;
    };
    std::vector<Lookup> lookups;
    std::set<int> refusedDiscs;
    std::map<int, QString> folders; ///< data folders by type; the temporary folder otherwise
    int screenClass = 1;
    QSize screen{800, 600};
    CBaseWindow* frame = nullptr;
};

/// A frame over a FakeApp and RecordingParts, created and shown at 800 x 600, with the journal
/// cleared of what creation did.
class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        journal().clear();
        auto partsPtr = std::make_unique<RecordingParts>();
        parts = partsPtr.get();
        frame = std::make_unique<CBaseWindow>(app, std::move(partsPtr));
        app.frame = frame.get();
        ASSERT_TRUE(frame->Create());
        frame->resize(800, 600);
        frame->show();
        drain();
        journal().clear();
    }
    void TearDown() override
    {
        frame.reset();
        app.frame = nullptr;
    }
    RecordingWin* win(int id) { return static_cast<RecordingWin*>(frame->feature(id)); }

    FakeApp app;
    RecordingParts* parts = nullptr;
    std::unique_ptr<CBaseWindow> frame;
};

} // namespace shelltest
