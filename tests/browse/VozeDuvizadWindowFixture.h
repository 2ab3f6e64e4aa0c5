#pragma once

// The Voze Duvizad window offscreen over a small database: 30 articles in [Voze Duvizad Data]
// (RINs 101 to 130, every third GEO, the rest HIS) and a title file of 40 titles ("Title 10"
// to "Title 49", RINs 200 to 239); a frame that keeps what the window posts to it.

#include "browse/CVozeDuvizadMainWin.h"
#include "browse/VozeDuvizadRandomPick.h"
#include "builder/database/ContentDatabaseWriter.h"
#include "data/db/XDatabase.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "media/ui/ThumbnailMaker.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "support/AppServicesStub.h"
#include "support/TestData.h"
#include "ui/FakeKit.h"
#include "ui/TimelineViewerRequest.h"

#include <QCoreApplication>
#include <QDir>
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

/// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vdtest {

using namespace qm;

/// Answers from a script; a bound is checked against what the pick may ask.
class ScriptedRandom : public vd::RandomSource {
public:
    explicit ScriptedRandom(std::deque<std::uint32_t> answers = {})
        : answers_(std::move(answers))
    {
    }
    std::uint32_t Below(std::uint32_t bound) override
    {
        // Noted before the answer is chosen, so a test can check both how many numbers were asked
        // for and within which limits.
        bounds.push_back(bound);
        // An exhausted or empty script answers 0, which fits every bound except 0 itself; a bound
        // of 0 fails the check below.
        std::uint32_t value = 0;
        if (!answers_.empty()) {
            value = answers_.front();
            answers_.pop_front();
        }
        EXPECT_LT(value, bound);
        return value;
    }
    std::vector<std::uint32_t> bounds;

private:
    std::deque<std::uint32_t> answers_;
};

/// Keeps the private messages posted to it, with what they carry.
class FakeFrame : public QWidget {
public:
    // One private message with its payload unpacked. Fields keep their defaults when the message
    // carries nothing for them, and listCount starts at -1 so that an empty list, 0, can be told
    // from no list.
    struct Posted {
        int id = 0;
        qintptr wParam = 0;
        std::uint32_t rin = 0;
        std::uint32_t kind = 0;
        int listCount = -1;
        std::optional<TimelineViewerRequest> viewer;
        const CVozeDuvizadStateObj* state = nullptr;
    };
    std::vector<Posted> posted;
    // Owns the state objects that Posted::state points to. take() leaves them here, so those
    // pointers stay valid as long as the frame lives.
    std::vector<std::unique_ptr<CQMStateObj>> states;

    std::vector<Posted> take()
    {
        // Twice: what the window posts while handling a message arrives in a second pass.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        return std::exchange(posted, {});
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != MessageEvent::eventType())
            return QWidget::event(e);
        auto& m = static_cast<MessageEvent&>(*e);
        Posted p;
        p.id = m.id();
        p.wParam = m.wParam();
        // peek() only looks at the payload, so several types can be tried in turn; one that does
        // not match gives null.
        if (const auto* reference = m.peek<CReference>()) {
            p.rin = reference->GetRin();
            p.kind = reference->GetMediaType();
        }
        if (const auto* display = m.peek<CMediaDisplayRef>()) {
            p.rin = display->GetCurrent()->GetRin();
            p.listCount = display->GetMediaList()->GetCount();
        }
        if (const auto* request = m.peek<TimelineViewerRequest>())
            p.viewer = *request;
        // Ownership is taken from the event, which is deleted after delivery. The plain pointer is
        // read before the move, and is null if the state is of another class.
        if (auto state = m.take<CQMStateObj>()) {
            p.state = dynamic_cast<const CVozeDuvizadStateObj*>(state.get());
            states.push_back(std::move(state));
        }
        // Messages without a known payload are kept too, so tests can count them by id.
        posted.push_back(p);
        return true;
    }
};

class WindowServices : public qmtest::AppServicesStub {
public:
    bool LocateDataPath(QString&, int, int, bool) override { return false; }
    QString GetProgramDir() const override { return dir.path() + QLatin1Char('/'); }
    int GetScreenClass() const override { return 2; }
    int GetScreenWidth() const override { return 1024; }
    int GetScreenHeight() const override { return 768; }
    QWidget* GetBaseWindow() const override { return frame; }
    // Opens nothing: it notes the requested window and reports success, so the caller goes on as
    // if the window had come up.
    bool ShowMainWin(int id) override
    {
        shown.push_back(id);
        return true;
    }
    CQMMainWin* GetCurrentMainWin() const override { return nullptr; }
    CQMDatabase* GetDatabase() const override { return database; }

    CQMDatabase* database = nullptr;
    QWidget* frame = nullptr;
    std::vector<int> shown;
};

constexpr int kArticles = 30; // RINs 101 to 130; 10 of them GEO, the rest HIS

class VozeDuvizadWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString folder = services.dir.path();
        {
            ContentDatabaseWriter w(QDir(folder).filePath(kDatabaseFileName));
            int geo = 0, his = 0;
            for (int i = 0; i < kArticles; ++i) {
                VozeDuvizadDataRow row;
                const bool isGeo = i % 3 == 0;
                row.title = QStringLiteral("Article %1").arg(i, 2, 10, QLatin1Char('0'));
                row.rinCode = QString::number(101 + i);
                row.category = isGeo ? QStringLiteral("GEO") : QStringLiteral("HIS");
                row.content = QStringLiteral("Artcl");
                row.random = i;
                row.randomContent = i;
                // Numbers each category from 0 without gaps. Rows 0, 3 and 6 are GEO 0, 1 and 2,
                // while rows 1, 2 and 4 are HIS 0, 1 and 2.
                row.randomCategory = std::int16_t(isGeo ? geo++ : his++);
                // Every row is an article, so numbering within category and content is the same as
                // within category alone.
                row.randomCategoryContent = row.randomCategory;
                w.Add(row);
            }
            // The totals must agree with the rows written above: 10 GEO and 20 HIS make the 30
            // articles.
            w.Add(
                VozeDuvizadStatsRow{QStringLiteral("All"), kArticles, {10, 20, 0, 0, 0, 0, 0, 0}});
            w.Add(VozeDuvizadStatsRow{
                QStringLiteral("Artcl"), kArticles, {10, 20, 0, 0, 0, 0, 0, 0}});
            w.Add(VozeDuvizadStatsRow{QStringLiteral("Pict"), 0, {}});
            w.Finish();
        }
        db.SetReporter([this](ReportIcon, const QString& text) { kit.messages << text; });
        ASSERT_TRUE(db.OpenDatabase(folder));
        QByteArray titles;
        for (int i = 0; i < 40; ++i)
            titles += "GEO\t" + QByteArray::number(200 + i) + "\t1\tTitle " +
                      QByteArray::number(10 + i) + "\n";
        qmtest::writeFile(QDir(folder).filePath(QStringLiteral("Jlshow.dat")), titles);
        services.database = &db;
        services.frame = &frame;
        setAppServices(&services);
    }
    void TearDown() override
    {
        // Destroyed first, so that anything the window asks of the services while closing still
        // finds them.
        window.reset();
        setAppServices(nullptr);
    }

    /// A window of `size` with text cards for every result and the generator `random`.
    CVozeDuvizadMainWin& open(QSize size, std::deque<std::uint32_t> random = {})
    {
        window = std::make_unique<CVozeDuvizadMainWin>();
        // Set before the window is created, so that numbers drawn during creation already come
        // from the script.
        window->SetRandomSource(std::make_unique<ScriptedRandom>(std::move(random)));
        window->SetThumbnailMaker(&textCards);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(window->CreateFeatureWindow(QRect(QPoint(), size), &frame));
        frame.resize(size); // every point of the window can be clicked
        frame.show();
        window->show();
        // Throws away what creating and showing the window posted, so the test's next take()
        // starts empty.
        frame.take();
        return *window;
    }

    static std::vector<std::uint32_t> rins(const VozeDuvizadResults& results)
    {
        std::vector<std::uint32_t> out;
        for (const auto& result : results)
            out.push_back(result.rin);
        return out;
    }

    qmtest::FakeKit kit;
    // The window is given only a pointer to this, so it is declared before the window and outlives
    // it.
    qm::TextCardMaker textCards;
    WindowServices services;
    CQMDatabase db;
    FakeFrame frame;
    std::unique_ptr<CVozeDuvizadMainWin> window;
};

} // namespace vdtest
