#pragma once

// The article window in a frame over the sample discs, for the window's tests: the fixture that
// starts the reader at a screen class and opens articles, and panes that record what they are
// asked to print.

#include "ArticleWindowFixture.h"
#include "article/ArticleDoc.h"
#include "article/ui/CArticleMainWin.h"
#include "builder/ArticleRecordWriter.h"
#include "builder/ContentReader.h"
#include "builder/SiteWriter.h"
#include "data/reference/HitList.h"
#include "data/reference/Reference.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppReferences.h"
#include "ui/CGenericTabWin.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

/// The title of the sample discs' fallback article.
inline const QString kFallbackTitle = QStringLiteral("Welcome to Quillmark");

inline std::unique_ptr<CReference> article(std::uint32_t rin, std::vector<CHitLocation> hits = {})
{
    auto r = qm::makeReference(rin, {});
    if (!hits.empty()) {
        auto list = std::make_unique<CHitList>();
        for (const auto& h : hits)
            list->Add(h);
        r->SetHitList(std::move(list));
    }
    return r;
}

/// The sample online site, written afresh: a test puts its files in a download folder, as the
/// reader finds them there once it has downloaded them.
class SiteSpotlight {
public:
    SiteSpotlight()
    {
        qm::builder::writeSampleSite(
            qm::content::ContentReader::readFolder(QStringLiteral(QM_CONTENT_ROOT "/site")), {},
            site_.path());
        // Named for a month of a year from 2000 (the site's yb0 files are Back in Time
        // articles).
        const QStringList features = QDir(site_.path()).entryList({"yb2*.rcv"});
        if (features.size() == 1)
            file_ = QDir(site_.path()).filePath(features.front());
    }
    /// Puts the site's monthly feature there under this month's name.
    bool CopyTo(const QTemporaryDir& downloads) const
    {
        return !file_.isEmpty() &&
               QFile::copy(file_,
                           downloads.filePath(
                               CArticleMainWin::MonthlyFeatureCode(QDate::currentDate()) + ".rcv"));
    }
    /// Puts the site's file `name` there as it is.
    bool Deliver(const QString& name, const QTemporaryDir& downloads) const
    {
        return QFile::copy(QDir(site_.path()).filePath(name), downloads.filePath(name));
    }

private:
    QTemporaryDir site_;
    QString file_;
};

class ArticleWindow : public ::testing::Test {
protected:
    void SetUp() override { start(1); }

    /// Starts the reader afresh; `beforeFrame` runs once its folders exist and before the frame
    /// (and the article window, which shows its first article at once) is made.
    void start(int screenClass, const std::function<void()>& beforeFrame = {})
    {
        app.reset();
        kit.reset();
        kit = std::make_unique<articlewin::BundleKit>(screenClass);
        app = std::make_unique<articlewin::App>(settings.filePath("quillmark.ini"), screenClass);
        if (beforeFrame)
            beforeFrame();
        app->MakeFrame().show();
        articlewin::drain();
    }
    CBaseWindow& frame() { return *app->frame; }
    CArticleMainWin& win() { return *static_cast<CArticleMainWin*>(frame().GetArticleMainWin()); }

    void open(std::unique_ptr<CReference> r, int mode = qm::kFeatureArticle)
    {
        qm::postMessage<CReference>(&frame(), qm::QMM_OPENREFERENCE, mode, std::move(r));
        articlewin::drain();
    }
    QString title() const
    {
        auto* w = static_cast<CArticleMainWin*>(app->frame->GetArticleMainWin());
        return w->GetDocument() && w->GetDocument()->IsLoaded()
                   ? qm::fromCp1252(w->GetDocument()->GetTitle())
                   : QString();
    }
    /// Writes `record` into the download folder as `name`, as an article delivered online.
    bool saveOnline(const qm::builder::ArticleDraft& record, const char* name) const
    {
        const auto bytes = qm::builder::writeArticleRecord(record);
        QFile file(app->downloads.filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::WriteOnly) &&
               file.write(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    }
    QString recentKey(int key) const
    {
        return app->GetProfileValue(u"ARTICLES", QString::number(key), {});
    }

    QTemporaryDir settings;
    std::unique_ptr<articlewin::BundleKit> kit;
    std::unique_ptr<articlewin::App> app;
};

/// A pane that records what it is asked to print.
class RecordingPane : public CGenericTabWin {
public:
    std::vector<int>* log = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == qm::MessageEvent::eventType()) {
            log->push_back(static_cast<qm::MessageEvent*>(e)->lParam());
            return true;
        }
        return CGenericTabWin::event(e);
    }
};

/// Plugs an outline and a related-articles pane into the window, which owns them from then on.
inline std::pair<RecordingPane*, RecordingPane*> plugOutlineAndRelated(CArticleMainWin& win)
{
    auto* outline = new RecordingPane;
    outline->Create(QStringLiteral("ARTICLE OUTLINE"), {}, nullptr, 1);
    auto* related = new RecordingPane;
    related->Create(QStringLiteral("RELATED INFO: CD-ROM"), {}, nullptr, 2);
    win.SetPane(CArticleMainWin::kOutlinePane, outline);
    win.SetPane(CArticleMainWin::kRelatedPane, related);
    return {outline, related};
}
