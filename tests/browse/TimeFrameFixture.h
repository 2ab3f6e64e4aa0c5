/*
 * Puts a Time Frame window into a controlled setting and keeps what it does for the test to read.
 * SetUp installs the services and sizes the frame; a test then calls Build, which must come before
 * any use of win, drives the window, and calls Deliver to run posted events. Searches are answered
 * from results, which Fill stocks. The outcome is read from terms, frame, services.shown and
 * kit.shownMessages.
 */
#pragma once

// What the Time Frame window tests share: a frame that records the messages it is sent, the
// application services around it, generated art and a small era file.

#include "browse/timeframe/ui/CTimeFrameMainWin.h"
#include "browse/timeframe/ui/TFStateObj.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/ReferenceList.h"
#include "platform/Message.h"
#include "support/AppServicesStub.h"
#include "support/ArtKitHost.h"
#include "support/RecordingFrame.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace tftest {

using Posted = qmtest::Posted;
using RecordingFrame = qmtest::RecordingFrame;

class Services : public qmtest::AppServicesStub {
public:
    // Not owned; SetUp points it at the fixture's frame.
    RecordingFrame* frame = nullptr;
    int shown = 0;
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return {}; }
    int GetScreenClass() const override { return 1; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int id) override
    {
        // Counts requests for window 8006; other ids succeed without being counted.
        shown += id == 8006;
        return true;
    }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
};

class Kit : public qmtest::ArtKitHost {
public:
    QStringList shownMessages;
    void showMessage(const QString& text) override { shownMessages << text; }
};

// The colon in the second title lets tests tell the plain title from the caption broken over two
// lines.
inline const char kEraFile[] = "[Stone Age]\r\n1000101|Flint tools\r\n1000102|Fire\r\n"
                               "[Space Age: The Moon]\r\n1000103|Apollo\r\n";

/// A reference of `kind` and category bits `category`.
inline std::unique_ptr<CReference> item(std::uint32_t rin, std::uint32_t kind,
                                        std::uint32_t category, const std::string& title)
{
    auto r = std::make_unique<CReference>(rin, title);
    r->SetMediaType(kind);
    r->SetCategory(category);
    return r;
}

class TimeFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qm::setAppServices(&services);
        services.frame = &frame;
        frame.resize(800, 600);
    }
    void TearDown() override
    {
        // The window goes first, while the services and the frame it was created with still exist.
        // The global pointer is then cleared before the services object dies with the fixture.
        win.reset();
        qm::setAppServices(nullptr);
    }

    /// Builds the window at `size`; false when its creation failed.
    bool Build(QSize size = {760, 520}, std::string eras = kEraFile)
    {
        // On a repeated call the new window is constructed before the old one is destroyed.
        win = std::make_unique<CTimeFrameMainWin>();
        CTimeFrameMainWin::Options options;
        // The list is read when a search runs, so Fill works before or after Build. Clones are
        // handed out so that results keeps its own items for the next search.
        options.keywordSearch = [this](const QString& term, CReferenceList& out) {
            terms << term;
            for (int i = 0; i < results.GetCount(); ++i)
                out.AddTail(results.GetAt(i)->Clone());
        };
        // The text is copied into the lambda, which can outlive this call's parameter.
        options.eraSource = [eras] { return std::optional<std::string>(eras); };
        win->SetOptions(std::move(options));
        if (!win->CreateFeatureWindow(QRect(QPoint(0, 0), size), &frame))
            return false;
        win->show();
        frame.show();
        return true;
    }
    void Deliver() { QCoreApplication::sendPostedEvents(); }
    /// The results of every search: `media` pictures and `articles` articles.
    void Fill(int media, int articles, std::uint32_t category = 2)
    {
        // Replaces the earlier hits. Pictures count up from RIN 3000000 and articles from 1000,
        // which keeps the two kinds apart.
        results.DeleteAll();
        for (int i = 0; i < media; ++i)
            results.AddTail(item(3000000 + i, 0x800, category, "Picture " + std::to_string(i)));
        for (int i = 0; i < articles; ++i)
            results.AddTail(item(1000 + i, 0x100, category, "Article " + std::to_string(i)));
    }

    Kit kit;
    Services services;
    RecordingFrame frame;
    std::unique_ptr<CTimeFrameMainWin> win;
    CReferenceList results;
    // Each term searched, in order; an unchanged list shows that no query ran.
    QStringList terms;
};

} // namespace tftest
