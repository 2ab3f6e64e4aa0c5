#pragma once

// What the media pane tests share: a feature window that records the private messages it
// receives (standing for the frame and the current main window), and application services with
// a program folder and a chosen screen class.

#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "data/reference/Reference.h"
#include "platform/Message.h"
#include "support/AppServicesStub.h"
#include "ui/CQMMainWin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qmtest {

class MessageRecorder : public CQMMainWin {
public:
    struct Received {
        int id;
        qintptr wParam;
        qintptr lParam;
        std::unique_ptr<CReference> reference;
        std::unique_ptr<CMediaDisplayRef> display;
    };
    std::vector<Received> received;

    bool CreateFeatureWindow(const QRect&, QWidget*) override { return true; }

    /// The messages of `id` received so far (posted ones delivered first).
    std::vector<const Received*> of(int id)
    {
        QCoreApplication::sendPostedEvents();
        std::vector<const Received*> found;
        for (const Received& r : received)
            if (r.id == id)
                found.push_back(&r);
        return found;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != qm::MessageEvent::eventType())
            return CQMMainWin::event(e);
        auto& message = static_cast<qm::MessageEvent&>(*e);
        Received r{message.id(), message.wParam(), message.lParam(), nullptr, nullptr};
        r.display = message.take<CMediaDisplayRef>();
        r.reference = message.take<CReference>();
        received.push_back(std::move(r));
        return true;
    }
};

class PaneServices : public AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return dir.path() + QLatin1Char('/'); }
    int GetScreenClass() const override { return screenClass; }
    int GetScreenWidth() const override { return 800; }
    int GetScreenHeight() const override { return 600; }
    QWidget* GetBaseWindow() const override { return frame; }
    bool ShowMainWin(int) override { return false; }
    CQMMainWin* GetCurrentMainWin() const override { return frame; }

    /// Writes a file of the program's folder.
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(QDir(dir.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    MessageRecorder* frame = nullptr;
    int screenClass = 1;
};

/// A test with the services installed and a shown recorder as the frame and feature window.
class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qm::setAppServices(&services);
        services.frame = &frame;
        frame.resize(800, 600);
        frame.show();
    }
    void TearDown() override { qm::setAppServices(nullptr); }

    PaneServices services;
    MessageRecorder frame;
};

inline std::unique_ptr<CReference> makeItem(std::uint32_t rin, std::uint32_t kind,
                                            const std::string& title, int disc = 1)
{
    auto ref = std::make_unique<CReference>();
    ref->SetRin(rin);
    ref->SetMediaType(kind);
    ref->SetTitle(title);
    ref->SetDisc(disc);
    return ref;
}

} // namespace qmtest
