// The roads by which an article reaches the article window: opening a reference, search
// results, a restored state, a table of the article, the monthly feature; and the five
// recent articles kept in the settings.

#include "article/ArticleDoc.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleOutlineWin.h"
#include "article/ui/CArticleStateObj.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CRelatedArticlesWin.h"
#include "data/article/ArticleRecordLoader.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/OnlineReference.h"
#include "data/reference/ReferenceList.h"
#include "data/reference/ReferenceServices.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "ui/AppReferences.h"
#include "ui/AppServices.h"
#include "ui/CDib.h"
#include "ui/CGenericTabWin.h"
#include "ui/CQMToolbar.h"
#include "ui/CRollOverButton.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

using namespace qm;

namespace {

constexpr int kRecentMax = 5;
constexpr int kRestoreWParam = QMM_RESTORESTATE; // a push that keeps the forward list

bool isTableSection(const CReference& r)
{
    const CHitList* hits = r.GetHitList();
    return hits && hits->GetCount() > 0 &&
           static_cast<int>(hits->GetAt(0)->GetParagraph()) >= CArticleMainWin::kFirstTableSection;
}

/// Whether a recent-list entry and the shown article are one article: the same RIN, or the same
/// title up to case and spacing. The menu shows titles only, and one record can be reached under
/// two RINs (the monthly feature is also offered under its own online number), so entries of
/// equal title could not be told apart there.
bool sameRecentArticle(const CReference& entry, const CReference& shown)
{
    if (entry.GetRin() == shown.GetRin())
        return true;
    const QString title = fromCp1252(shown.GetTitle()).simplified();
    return !title.isEmpty() &&
           fromCp1252(entry.GetTitle()).simplified().compare(title, Qt::CaseInsensitive) == 0;
}

/// A copy of `r` whose hits are one position marker at the start of `section`.
void markPosition(CReference& r, int section)
{
    auto hits = std::make_unique<CHitList>();
    hits->Add(CHitLocation(static_cast<std::uint32_t>(section), 0, 0));
    r.SetHitList(std::move(hits));
    r.SetLinkString({});
}

} // namespace

// ---- Opening articles ----------------------------------------------------------------------

const CReference* CArticleMainWin::ShownReference() const
{
    return doc_ && doc_->IsLoaded() ? doc_->GetReference() : nullptr;
}

bool CArticleMainWin::SameArticleShown(const CReference& r) const
{
    const CReference* shown = ShownReference();
    return shown && shown->GetRin() == r.GetRin() && !isTableSection(r);
}

void CArticleMainWin::OnOpenReference(int mode, std::unique_ptr<CReference> r)
{
    OnStop();
    foundText_ = false;
    if (!r || opening_)
        return; // a request that arrives while an article loads is dropped with its reference

    if (mode == kModeFoundText) {
        foundText_ = true;
        if (ShownReference()) {
            // The found word shows: the selection goes (it would hide the red) and the view
            // moves to the first hit.
            doc_->SetReference(std::move(r));
            textWin_->Relayout(true);
            textWin_->ClearSelection();
        }
        return;
    }
    if (mode != kModeReload && SameArticleShown(*r)) {
        if (textWin_->isEnabled() && textWin_->isVisible()) {
            const CHitList* hits = r->GetHitList();
            const int section =
                hits && hits->GetCount() > 0 ? static_cast<int>(hits->GetAt(0)->GetParagraph()) : 0;
            markPosition(*r, doc_->MapSectionNumber(static_cast<std::uint8_t>(section)));
            doc_->SetReference(std::move(r));
            textWin_->Relayout(true);
            textWin_->Refresh();
        } else {
            OpenFeature(kFeatureArticle, 0);
        }
        return;
    }
    RememberPosition();
    OpenArticle(std::move(r), Road::Open, {}, *shownPosition_);
}

void CArticleMainWin::OnOpenWithHits(std::unique_ptr<CReference> r)
{
    OnStop();
    foundText_ = false;
    if (!r || opening_)
        return;
    RememberPosition();
    OpenArticle(std::move(r), Road::WithHits, {}, *shownPosition_);
}

bool CArticleMainWin::LoadDocument(std::unique_ptr<CReference> r)
{
    // Nothing may keep pointing into the document that goes.
    if (textWin_) {
        textWin_->SetDocument(nullptr);
        textWin_->ResetArticle();
    }
    if (filmStrip_)
        filmStrip_->Fill(nullptr);
    if (CArticleOutlineWin* outline = GetOutline())
        outline->Build(nullptr);
    doc_.reset();
    auto doc = std::make_unique<CArticleDoc>(CArticleDoc::Services{
        loader_.get(), &referenceFactory(), referenceServices().downloadOnlineItem,
        referenceServices().removeDamagedDownload});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool loaded = doc->Open(std::move(r));
    QApplication::restoreOverrideCursor();
    doc_ = std::move(doc);
    return loaded;
}

bool CArticleMainWin::CanOpen(CReference& r, Road road)
{
    if (r.GetMediaType() != MEDIA_ARTICLE)
        return false;
    try {
        if (!r.IsAvailable()) {
            // An online article that was not downloaded is fetched first.
            const auto& download = referenceServices().downloadOnlineItem;
            if (!download || !download(r))
                return false;
        }
        if (road == Road::Open && !r.GetDirectory(true))
            return false;
        if (r.GetFilePath().size() < 6)
            return false;
    } catch (const NotSupportedError&) {
        return false;
    }
    return true;
}

void CArticleMainWin::OpenArticle(std::unique_ptr<CReference> r, Road road,
                                  std::optional<TextTop> startAt, std::optional<TextTop> previousAt)
{
    if (!CanOpen(*r, road)) {
        // A refused reference leaves the text live and at its place: a followed link made the
        // text busy and asked for its section.
        fromRelated_ = false;
        textWin_->ClearBusy();
        return;
    }

    opening_ = true;
    textWin_->setEnabled(false);
    if (ToolPalette* palette = frameToolPalette())
        palette->CloseNow();
    std::unique_ptr<CReference> previous = ShownReference() ? ShownReference()->Clone() : nullptr;
    if (!LoadDocument(std::move(r)))
        return ShowAfterFailedOpen(std::move(previous), previousAt);

    if (road == Road::Open && fromRelated_ && doc_->GetHitList()) {
        auto copy = doc_->GetReference()->Clone();
        markPosition(*copy,
                     doc_->MapSectionNumber(static_cast<std::uint8_t>(doc_->GetFirstHitSection())));
        doc_->SetReference(std::move(copy));
    }
    fromRelated_ = false;

    if (startAt)
        textWin_->GoToPosition(*startAt);
    const int updateToShow = RefillPanes(road);
    // The search pane stays beside an article opened from its results. A first hit in a
    // table opens the table window, which the pane would cover: the pane then goes with the
    // article, to be shown when the article is.
    if (road == Road::WithHits) {
        const bool tableFirst = doc_->GetFirstHitSection() >= kFirstTableSection;
        postMessage(Frame(), QMM_SHOWSEARCHTAB, tableFirst ? kSearchTabWithArticle : 0);
    }
    ShowOpenedArticle(road, updateToShow);
    opening_ = false;
    update();
    RaisePanes(true);
    if (road == Road::Open)
        postMessage(Frame(), QMM_ENABLESTOP, 0, 0);
}

void CArticleMainWin::ShowAfterFailedOpen(std::unique_ptr<CReference> previous,
                                          std::optional<TextTop> previousAt)
{
    // Show the previous article again where it was, or the fallback article, then what
    // went wrong. When that fails too the window keeps an empty document and still takes
    // the next request.
    const QString error = doc_ ? doc_->OpenError() : QString();
    const bool fault = doc_ && doc_->OpenErrorIsFault();
    const bool hadPrevious = previous != nullptr;
    auto fallback = previous ? std::move(previous) : makeReference(kFallbackArticle, {});
    if (fallback)
        LoadDocument(std::move(fallback));
    if (hadPrevious && previousAt)
        textWin_->GoToPosition(*previousAt);
    showDocument();
    textWin_->setEnabled(true);
    textWin_->Refresh();
    filmStrip_->Fill(doc_.get());
    opening_ = false;
    update();
    if (error.isEmpty())
        return;
    if (fault)
        uiKit().showErrorMessage(error);
    else
        uiKit().showMessage(error);
}

void CArticleMainWin::ShowOpenedArticle(Road road, int updateToShow)
{
    if (road == Road::Restore) {
        if (doc_->GetFirstHitSection() >= kFirstTableSection)
            OnOpenTable(1, doc_->GetFirstHitSection());
        else if (auto* app = appServices())
            app->ShowMainWin(kFeatureArticle);
    } else if (doc_->GetFirstHitSection() >= kFirstTableSection) {
        OnOpenTable(0, doc_->GetFirstHitSection());
    } else {
        RecordState(0);
        if (auto* app = appServices())
            app->ShowMainWin(kFeatureArticle);
        UpdateRecent();
        if (road == Road::Open && updateToShow >= 0)
            OpenOnlinePaneWithUpdate(updateToShow);
    }
}

int CArticleMainWin::RefillPanes(Road road)
{
    filmStrip_->hide();
    filmStrip_->Fill(doc_.get());
    if (CArticleOutlineWin* outline = GetOutline())
        outline->Build(doc_.get());
    showDocument();
    textWin_->setEnabled(true);
    textWin_->Refresh();
    if (buttons_[0])
        buttons_[0]->setEnabled(true);
    if (auto* related = qobject_cast<CRelatedArticlesWin*>(GetPane(kRelatedPane)))
        related->LoadForArticle(doc_.get());
    if (buttons_[1])
        buttons_[1]->setEnabled(doc_->GetRelatedCount() > 0);
    if (road != Road::WithHits) {
        if (openPane_ == kRelatedPane || openPane_ == kOnlinePane) {
            CloseAllPanes();
            OnPaneButton(kOutlinePane);
        } else if (openPane_ == kNoPane) {
            textWin_->setFocus();
        }
    } // search results keep the panes and the focus where they are
    const int updateToShow = LoadOnlineExtras();
    return road == Road::Open ? updateToShow : -1;
}

void CArticleMainWin::RecordState(qintptr wParam)
{
    const CReference* shown = ShownReference();
    if (!shown)
        return;
    PushState(wParam, std::make_unique<CArticleStateObj>(shown->Clone()));
}

void CArticleMainWin::PushState(qintptr wParam, std::unique_ptr<CArticleStateObj> state)
{
    shownPosition_ = state->GetPosition();
    postState(Frame(), QMM_PUSHSTATE, wParam, std::move(state));
}

void CArticleMainWin::RememberPosition()
{
    if (!textWin_ || !ShownReference())
        return;
    *shownPosition_ = textWin_->TopPosition();
}

void CArticleMainWin::UpdateRecent(bool chosen)
{
    if (AddToRecent(chosen))
        postMessage<QStringList>(Frame(), QMM_RECENTLIST, GetRecentCount(),
                                 std::make_unique<QStringList>(GetRecentTitles()));
}

void CArticleMainWin::OnRestoreState(std::unique_ptr<CArticleStateObj> state)
{
    if (!state || !state->GetReference() || opening_)
        return;
    auto copy = state->GetReference()->Clone();
    RememberPosition();
    const std::optional<TextTop> startAt = *state->GetPosition();
    if (SameArticleShown(*copy)) {
        if (startAt)
            textWin_->GoToPosition(*startAt);
        OpenFeature(kFeatureArticle, kRestoreWParam);
        return;
    }
    UpdateRecent();
    const std::optional<TextTop> previousAt = *shownPosition_;
    PushState(kRestoreWParam, std::move(state));
    OnStop();
    OpenArticle(std::move(copy), Road::Restore, startAt, previousAt);
}

int CArticleMainWin::OnShowContributors(qintptr page)
{
    if (page < 1 || page > 4)
        return 1;
    const auto rin = kFirstContributorsPage + static_cast<std::uint32_t>(page - 1);
    auto reference = makeReference(rin, {});
    if (!reference)
        return 0;
    special_ = reference->Clone();
    OnOpenReference(kModeOpen, std::move(reference));
    return 0;
}

void CArticleMainWin::OnOpenRecent(qintptr index)
{
    const int count = recent_->GetCount();
    if (index < 0 || index >= count)
        return; // no such entry: the menu and the list disagree
    const CReference* entry = recent_->GetAt(count - 1 - static_cast<int>(index));
    if (entry)
        postMessage<CReference>(Frame(), QMM_OPENREFERENCE, kFeatureArticle, entry->Clone());
}

void CArticleMainWin::OnOpenTable(qintptr w, qintptr n)
{
    if (!doc_ || !doc_->IsLoaded())
        return;
    const int count = doc_->GetTableCount();
    int index = 0;
    if (n >= 230) {
        index = count;
        const auto* record = doc_->GetRecord();
        for (int i = 0; i < count; ++i) {
            if (record->tableEntries()[static_cast<std::size_t>(i)].number == n - 230)
                index = i;
        }
    } else if (n >= kFirstTableSection) {
        index = static_cast<int>(n - kFirstTableSection);
    } else {
        index = doc_->MapTableNumber(static_cast<int>(n));
    }
    if (count == 0 || index < 0 || index >= count)
        return;
    doc_->SetCurrentTable(index);
    if (w == 0) {
        auto copy = doc_->GetReference()->Clone();
        markPosition(*copy, kFirstTableSection + index);
        const auto title = doc_->GetTableTitle(index);
        copy->SetTitle(title ? std::string(title->substr(0, 63)) : std::string("Table"));
        PushState(0, std::make_unique<CArticleStateObj>(std::move(copy)));
        UpdateRecent();
    }
    // The table window reads the document's current table while the message is delivered.
    sendMessage(Frame(), QMM_OPENREFERENCE, kFeatureTable, reinterpret_cast<qintptr>(doc_.get()));
}

int CArticleMainWin::OpenFeature(int /*featureId*/, int mode)
{
    foundText_ = false;
    if (mode == 1) {
        auto previous = ShownReference() ? ShownReference()->Clone() : nullptr;
        LoadMonthlyFeature();
        firstActivation_ = false;
        if (!ShownReference()) {
            // Neither the month's feature nor the fallback article could be read: the article
            // shown before comes back, and 0 tells the caller so.
            if (previous)
                OnOpenReference(kModeReload, std::move(previous));
            return 0;
        }
        OnOpenReference(kModeReload, ShownReference()->Clone());
        return 1;
    }
    const CReference* shown = ShownReference();
    if (!shown) {
        // Nothing could be loaded yet: the window is shown empty and waits for a request.
        if (auto* app = appServices())
            app->ShowMainWin(kFeatureArticle);
        firstActivation_ = false;
        return 1;
    }
    auto* app = appServices();
    if (firstActivation_) {
        if (app)
            app->ShowMainWin(kFeatureArticle);
        update();
    } else {
        if (ToolPalette* palette = frameToolPalette())
            palette->CloseNow();
        filmStrip_->hide();
        if (textWin_->IsHighlighterOn())
            textWin_->ToggleHighlighter();
    }
    enablePaletteTools();
    auto copy = shown->Clone();
    if (!firstActivation_ && isTableSection(*copy))
        copy->SetHitList(nullptr);
    PushState(mode, std::make_unique<CArticleStateObj>(std::move(copy)));
    if (!firstActivation_) {
        if (app)
            app->ShowMainWin(kFeatureArticle);
        RaisePanes(true);
    }
    // The article was listed when it was opened; at the first showing the window opened it on
    // its own.
    UpdateRecent(false);
    firstActivation_ = false;
    textWin_->update();
    textWin_->setEnabled(true);
    return 1;
}

void CArticleMainWin::LoadMonthlyFeature()
{
    const QString code = MonthlyFeatureCode(QDate::currentDate());
    std::unique_ptr<CReference> reference;
    try {
        const CRin rin(code.toStdString(), true);
        QString fileName = code + QStringLiteral(".rcv");
        const QString folder =
            referenceServices().downloadFolder ? referenceServices().downloadFolder() : QString();
        if (!folder.isEmpty()) {
            const QStringList found =
                QDir(folder).entryList({code + QStringLiteral(".*")}, QDir::Files, QDir::Name);
            if (!found.isEmpty())
                fileName = found.front();
        }
        auto online = std::make_unique<COnlineReference>(rin, fileName);
        online->SetMediaType(MEDIA_ARTICLE);
        special_ = online->Clone();
        if (online->IsAvailable())
            reference = std::move(online);
    } catch (const CRinException&) {
    }
    if (!reference) {
        reference = makeReference(kFallbackArticle, {});
        postMessage(Frame(), QMM_ENABLESTOP, 0, 0);
    }
    if (reference)
        LoadDocument(std::move(reference));
    if (textWin_) {
        showDocument();
        textWin_->Refresh();
    }
}

// ---- Recent articles -----------------------------------------------------------------------

void CArticleMainWin::LoadRecentArticles()
{
    auto* app = appServices();
    if (!app)
        return;
    for (int key = kRecentMax; key >= 1; --key) {
        const QString value =
            app->GetProfileValue(settings::kSectionArticles, QString::number(key));
        const qsizetype space = value.indexOf(QLatin1Char(' '));
        if (value.isEmpty() || space < 0)
            continue;
        bool ok = false;
        const long number = value.left(space).toLong(&ok);
        if (!ok || number <= 0)
            continue;
        if (auto reference =
                makeReference(static_cast<std::uint32_t>(number), toCp1252(value.mid(space + 1))))
            recent_->AddTail(std::move(reference));
    }
}

bool CArticleMainWin::AddToRecent(bool chosen)
{
    const CReference* shown = ShownReference();
    if (!shown || !recent_)
        return false;
    // Every earlier entry of the same article goes, so it is listed once, as the newest.
    for (int i = recent_->GetCount() - 1; i >= 0; --i) {
        if (sameRecentArticle(*recent_->GetAt(i), *shown))
            recent_->DeleteAt(i);
    }
    if (recent_->GetCount() >= kRecentMax)
        recent_->DeleteAt(0);
    recent_->AddTail(shown->Clone());

    auto* app = appServices();
    if (!app)
        return true;
    // The five keys change together, in one write of the settings file. Every entry the menu
    // shows is kept, those delivered online (the Monthly Spotlight) too, so all come back.
    AppServices::ProfileChanges changes;
    int key = 1;
    for (int i = recent_->GetCount() - 1; i >= 0; --i) {
        const CReference* entry = recent_->GetAt(i);
        const QString value =
            QStringLiteral("%1 %2").arg(entry->GetRin()).arg(fromCp1252(entry->GetTitle()));
        changes.emplace_back(QString::number(key++), value);
    }
    for (; key <= kRecentMax; ++key)
        changes.emplace_back(QString::number(key), QString());
    if (chosen)
        app->WriteProfileValues(settings::kSectionArticles, changes);
    else
        app->WriteUnchosenProfileValues(settings::kSectionArticles, changes);
    return true;
}

int CArticleMainWin::GetRecentCount() const
{
    return recent_ ? recent_->GetCount() : 0;
}

QStringList CArticleMainWin::GetRecentTitles() const
{
    QStringList titles;
    if (!ShownReference() || !recent_)
        return titles;
    for (int i = recent_->GetCount() - 1; i >= 0; --i)
        titles.push_back(fromCp1252(recent_->GetAt(i)->GetTitle()));
    return titles;
}
