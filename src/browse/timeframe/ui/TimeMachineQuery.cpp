// The time machine panel's queries: the era file, GO, going to a date term and the navigation
// states they push.

#include "browse/timeframe/DateTerms.h"
#include "browse/timeframe/ui/CThumbView.h"
#include "browse/timeframe/ui/CTimeFrameChoiceWnd.h"
#include "browse/timeframe/ui/CTimeMachineWnd.h"
#include "browse/timeframe/ui/CTimeStatWnd.h"
#include "browse/timeframe/ui/TFStateObj.h"
#include "platform/Cp1252.h"
#include "platform/MessageIds.h"
#include "platform/PathResolver.h"
#include "search/SearchEngineSet.h"
#include "ui/AppServices.h"
#include "ui/FilterEdits.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QFile>

using namespace qm;
using namespace qm::timeframe;

namespace {

constexpr int kIndexFolder = 11; // the data folder of the index files

// ERASORT.dat from disc 1's index folder; nothing when the reader cancelled the disc prompt.
std::optional<std::string> readEraFileFromDisc()
{
    AppServices* app = appServices();
    QString folder;
    // Without application services the answer is the same as for a cancelled prompt.
    if (!app || !app->LocateDataPath(folder, kIndexFolder, 1, true))
        return std::nullopt;
    const auto path = resolvePathNoCase(folder, QStringLiteral("ERASORT.dat"));
    // The fallback name only gives the file object something to hold: when no path was found, the
    // test below throws before trying to open it.
    QFile file(path.value_or(folder + QStringLiteral("ERASORT.dat")));
    if (!path || !file.open(QIODevice::ReadOnly))
        throw EraFileError("ERASORT.dat cannot be opened in " + folder.toStdString());
    // One byte past the limit is enough to tell a file that is too long.
    const QByteArray bytes = file.read(qint64(CEraTable::kMaxFileBytes) + 1);
    // A failed read also returns an array, perhaps a short one, so only the file's error state
    // tells it from a complete file.
    if (file.error() != QFileDevice::NoError)
        throw EraFileError("ERASORT.dat cannot be read: " + file.errorString().toStdString());
    return bytes.toStdString();
}

void searchWithEngine(const QString& term, CReferenceList& results)
{
    // Without a search engine the results stay as they were passed in, and the query counts as one
    // without hits.
    AppServices* app = appServices();
    if (CSearchEngineSet* engine = app ? app->GetSearchEngine() : nullptr)
        engine->KeywordQuery(term, results);
}

} // namespace

// Fetching and parsing have separate try blocks because the same exception type leads to different
// ends: a failed fetch returns false, a failed parse returns true with an empty table.
bool CTimeMachineWnd::LoadEraFile()
{
    std::optional<std::string> bytes;
    try {
        bytes = eraSource_ ? eraSource_() : readEraFileFromDisc();
    } catch (const EraFileError& e) {
        uiKit().showMessage(QStringLiteral("Time Frame cannot open: ") +
                            QString::fromStdString(e.what()));
        return false;
    }
    if (!bytes)
        return false;
    try {
        eras_ = CEraTable::Parse(*bytes);
    } catch (const EraFileError& e) {
        // A damaged era file costs only the eras: years, decades and the rest still work.
        uiKit().showMessage(QStringLiteral("Time Frame opens without its eras: ") +
                            QString::fromStdString(e.what()));
        eras_ = CEraTable();
    }
    return true;
}

void CTimeMachineWnd::PushState()
{
    AppServices* app = appServices();
    postState(app ? app->GetBaseWindow() : nullptr, QMM_PUSHSTATE, restoring_ ? kRestoreOrigin : 0,
              std::make_unique<CTFStateObj>(selection_));
}

void CTimeMachineWnd::ShowResults(const CReferenceList& list)
{
    if (!grid_)
        return;
    grid_->SetResults(list);
    grid_->Layout();
    grid_->CreateVisibleThumbs(false);
}

void CTimeMachineWnd::RunQuery()
{
    // This test comes before the panel is hidden, since the year field can only take the focus
    // while it is on screen.
    if (YearStillToBeTyped())
        return;
    hide();
    if (strip_) {
        strip_->ShowAll();
        // The search below blocks the event loop, so the strip is painted at once instead of
        // waiting for the next paint event.
        strip_->repaint();
    }
    selection_.m_bIntro = 0;
    // An era query leaves the term empty, and GoToTerm reads an empty term as a request for the
    // selection's era.
    selection_.m_strTerm.clear();
    titleInProgress_.clear();
    if (grid_)
        grid_->Reset();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (selection_.m_bEraMode)
        RunEraQuery();
    else
        RunDateQuery();
    QApplication::restoreOverrideCursor();
    // Cleared only after the query, because PushState reads the flag while the query runs.
    restoring_ = false;
    FillStrip();
}

// Lists the section's slots from first to last, both included, so 10 to 12 gives three references.
// A slot without an entry still gets a reference, with number 0 and no title. The category plays
// no part here, and an unknown era shows an empty list.
void CTimeMachineWnd::RunEraQuery()
{
    CReferenceList list;
    if (const CEraSection* section = eras_.GetSection(selection_.m_nEra)) {
        for (int slot = section->first; slot <= section->last; ++slot) {
            const CEraEntry* entry = eras_.GetEntry(slot);
            auto reference =
                std::make_unique<CReference>(std::uint32_t(entry ? entry->rin : 0), std::string());
            reference->SetTitle(entry ? toCp1252(entry->name) : std::string());
            list.AddTail(std::move(reference));
        }
        titleInProgress_ = section->title;
        selection_.m_strTitle = section->title;
    }
    PushState();
    ShowResults(list);
}

void CTimeMachineWnd::RunDateQuery()
{
    // Must come before the text is read: the loop below takes characters 0 to 3 without checking
    // the length.
    NormaliseYearField(true);
    const QString year = yearField_->text();
    for (int i = 0; i < 4; ++i)
        selection_.m_nDigit[std::size_t(i)] = year[i].digitValue();
    const DateQuery query = BuildDateQuery(year, digitIndex_, selection_.m_bAD != 0);
    selection_.m_strTerm = query.term;
    titleInProgress_ = query.title;
    selection_.m_strTitle = query.title;
    // The state copies the selection, so term and title have to be set before it is pushed.
    PushState();

    // Only a new term searches the index; another category filters the hits kept.
    if (!lastResults_ || query.term != lastTerm_) {
        lastResults_ = std::make_unique<CReferenceList>();
        ++searches_;
        (search_ ? search_ : searchWithEngine)(query.term, *lastResults_);
        lastTerm_ = query.term;
    }
    // The choice is copied into a list of its own, so that the kept hits stay complete for the
    // next category. Category 0 means no filter.
    CReferenceList filtered;
    if (selection_.m_nCategory == 0)
        lastResults_->CopyAll(&filtered);
    else
        lastResults_->CopyByCategory(&filtered, CategoryMask(selection_.m_nCategory));
    ShowResults(filtered);
}

bool CTimeMachineWnd::GoToTerm(const QString& term, int origin)
{
    if (term.isEmpty()) {
        restoring_ = origin == kRestoreOrigin;
        OnCommand(kEra);
        RunQuery();
        return true;
    }
    // Parsed before anything is changed, so a rejected term leaves the selection and the panel as
    // they were.
    const std::optional<TermPeriod> period = ParseDateTerm(term);
    if (!period)
        return false;
    restoring_ = origin == kRestoreOrigin;
    // Indexed by the period's span, so the order must match it: 0 is a year, 3 a millennium.
    static constexpr std::array<int, 4> kCommands = {kYear, kDecade, kCentury, kMillennium};
    const int year = period->year;
    // Splits the year into its digits, thousands first: 1492 gives 1, 4, 9 and 2.
    selection_.m_nDigit = {year % 10000 / 1000, year % 1000 / 100, year % 100 / 10, year % 10};
    yearField_->SetValue(year);
    OnCommand(kCommands[std::size_t(period->span)]);
    OnCommand(period->ad ? kAD : kBC);
    // The year went in before the commands because a span button fills an empty field with "0000".
    // It is set again so that the query reads the period's year whatever the commands did to the
    // field.
    yearField_->SetValue(year);
    RunQuery();
    update();
    return true;
}
