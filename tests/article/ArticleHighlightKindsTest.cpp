// Highlighter marks on every kind of article the article window shows, reached on every road
// that shows one: two marks made one after the other are both kept, are in the highlights
// file, and show on the article again after a restart.

#include "ArticleMainWinFixture.h"
#include "article/ArticleSection.h"
#include "article/HiliteStore.h"
#include "article/ui/CArticleTextWin.h"
#include "data/rin/Rin.h"
#include "platform/SettingsKeys.h"
#include "shell/CBaseWindow.h"

#include <functional>

using namespace qm;
using articlewin::drain;

namespace {

/// The first section with room for two marks a few words apart.
int sectionWithText(const CArticleDoc& doc)
{
    for (int i = 0; i < doc.GetSectionCount(); ++i) {
        const auto section = doc.GetSection(i);
        if (section && section->GetText().size() > 40)
            return i;
    }
    return -1;
}

/// Marks characters from..to of `section` as a drag of the highlighter over them does.
void mark(CArticleTextWin& text, int section, int from, int to)
{
    text.SetHighlighterDrag({section, from, from, from}, {section, to, to, to}, false);
    text.CommitHighlight();
}

} // namespace

class ArticleHighlights : public ArticleWindow {
protected:
    /// A reader started afresh with its notes folder (where "hilite.dat" lives) at `notes`;
    /// `deliver` puts downloaded files in place before the frame is made.
    void startWithNotesIn(const QTemporaryDir& notes, const std::function<void()>& deliver)
    {
        start(1, [&] {
            app->WriteProfileValue(settings::kSectionProduct, settings::kKeyStickyNoteFolder,
                                   notes.path());
            deliver();
        });
    }
    std::vector<CStoredHilite> storedMarks(const QTemporaryDir& notes, std::uint32_t rin) const
    {
        CHiliteRecordSet file(notes.filePath(QStringLiteral("hilite.dat")));
        EXPECT_EQ(file.Load(), QString());
        const HiliteRecord* record = file.FindRecord(rin);
        return record ? record->marks : std::vector<CStoredHilite>{};
    }

    const SiteSpotlight site;
};

TEST_F(ArticleHighlights, TwoMarksAreKeptOnEveryKindOfArticleOnEveryRoad)
{
    const std::uint32_t spotlight =
        CRin(CArticleMainWin::MonthlyFeatureCode(QDate::currentDate()).toStdString(), true)
            .GetRin();
    const std::uint32_t backInTime = CRin("yb001927", true).GetRin();
    const std::uint32_t specialReport = CRin("sy000001", true).GetRin();
    const auto nothing = [] {};
    const auto withSpotlight = [this] { EXPECT_TRUE(site.CopyTo(app->downloads)); };
    const auto delivered = [this](const char* file) {
        return
            [this, file] { EXPECT_TRUE(site.Deliver(QString::fromLatin1(file), app->downloads)); };
    };
    const auto opened = [this](std::uint32_t rin) { return [this, rin] { open(article(rin)); }; };
    const auto articleButton = [this] { frame().FeatureCommand(kFeatureArticle, 0); };
    const auto monthlySpotlight = [this] { frame().OpenMonthlyFeature(); };
    struct Case {
        const char* what;
        std::uint32_t rin;
        std::function<void()> deliver; ///< before the reader starts
        std::function<void()> show;
    };
    const std::vector<Case> cases = {
        {"the month's feature the window opens with (Article button)", spotlight, withSpotlight,
         articleButton},
        {"the fallback article the window opens with", CArticleMainWin::kFallbackArticle, nothing,
         articleButton},
        {"the month's feature from Monthly Spotlight", spotlight, withSpotlight, monthlySpotlight},
        {"a disc article", 101, nothing, opened(101)},
        {"a disc article opened with its online update", 101, nothing,
         [&] {
             auto updated = article(101);
             updated->SetUpdateRin(CRin("up000101", true).GetRin());
             postMessage<CReference>(&frame(), QMM_OPENUPDATEDARTICLE, kFeatureArticle,
                                     std::move(updated));
         }},
        {"an article delivered online", 10'000'950, delivered("000950.rcv"), opened(10'000'950)},
        {"a Back in Time article", backInTime, delivered("yb001927.rcv"), opened(backInTime)},
        {"a Special Report", specialReport, delivered("sy000001.rcv"), opened(specialReport)},
        {"the month's feature come back by Back", spotlight, withSpotlight,
         [&] {
             monthlySpotlight();
             drain();
             open(article(102));
             frame().OnBack();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QTemporaryDir notes;
        startWithNotesIn(notes, c.deliver);
        c.show();
        drain();
        ASSERT_EQ(win().GetCurrentRin(), c.rin);
        const int section = sectionWithText(*win().GetDocument());
        ASSERT_GE(section, 0);
        const int stamp = win().GetDocument()->GetRevisionStamp();

        sendMessage(&win(), QMM_TOGGLEHIGHLIGHTER, -1, 0);
        CArticleTextWin& text = *win().GetTextWin();
        ASSERT_TRUE(text.IsHighlighterOn());
        mark(text, section, 0, 3);
        mark(text, section, 20, 25);
        EXPECT_TRUE(text.HasHighlights());
        const std::vector<CStoredHilite> both = {{section, 0, 3, stamp}, {section, 20, 5, stamp}};
        EXPECT_EQ(storedMarks(notes, c.rin), both) << "saved at each change";

        // A restart: the file keeps both and the article shows them again.
        startWithNotesIn(notes, c.deliver);
        EXPECT_EQ(storedMarks(notes, c.rin), both) << "kept at exit";
        c.show();
        drain();
        ASSERT_EQ(win().GetCurrentRin(), c.rin);
        EXPECT_TRUE(win().GetTextWin()->HasHighlights()) << "shown after the restart";
        EXPECT_EQ(storedMarks(notes, c.rin), both) << "not taken for an older revision";
    }
}
