// The results of Voze Duvizad: the random pick, results chosen from the FIND list, Clear, the
// navigation state, and what a click on a result opens.

#include "browse/CVozeDuvizadMainWin.h"
#include "browse/VozeDuvizadChoices.h"
#include "browse/VozeDuvizadControls.h"
#include "browse/VozeDuvizadVirtualListContainer.h"
#include "data/db/DatabaseError.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/listdata/BaseListData.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/reference/ReferenceList.h"
#include "data/rin/Rin.h"
#include "media/CMediaDisplayRef.h"
#include "media/ui/CThumbnail.h"
#include "media/ui/ThumbnailMaker.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/TimelineViewerRequest.h"
#include "ui/UiKit.h"
#include "ui/WaitCursor.h"

#include <algorithm>

using namespace qm;

namespace {

/// The reference of a result; none when the RIN names no item.
std::unique_ptr<CReference> makeReference(const CVozeDuvizadResult& result)
{
    // Stands in when there is no application object or it has no factory of its own, so a result
    // can still become a reference. It has to live until the call below returns.
    const CReferenceFactory fallback;
    auto* app = appServices();
    const CReferenceFactory* factory =
        app && app->GetReferenceFactory() ? app->GetReferenceFactory() : &fallback;
    try {
        return factory->CreateReference(result.rin, toCp1252(result.title),
                                        vd::CategoryBitOfCode(result.category));
    } catch (const std::exception&) {
        return nullptr; // a RIN of no kind, or refused: the slot keeps what it showed
    }
}

} // namespace

// The state gets its own copy of the results, so later changes to the slots leave it untouched.
// The title names `latest` when given, else the first result, else no result at all.
void CVozeDuvizadMainWin::PushState(const QString& latest)
{
    auto state = std::make_unique<CVozeDuvizadStateObj>(results_, content_, category_);
    const QString result = !latest.isEmpty()  ? latest
                           : results_.empty() ? QString()
                                              : results_.front().title;
    state->SetTitle(vd::StateTitle(category_, content_, result));
    postState(frame(), QMM_PUSHSTATE, 0, std::move(state));
}

// Picks first and replaces afterwards: a database error or an empty pick returns before `results_`
// is touched, so the old cards stay. The welcome, the open lists and `nextSlot_` are reset in
// either case.
void CVozeDuvizadMainWin::MakeRandomList()
{
    clearWelcome();
    WaitCursor wait;
    nextSlot_ = 0;
    hideDropDowns();
    HideFindList();
    std::optional<vd::RandomList> list;
    try {
        list = vd::PickRandomList(*stats_, *randomSet_, category_, slotCount_, *randomSource_);
    } catch (const DatabaseError&) {
        return; // reported by the recordset; the results stay as they were
    }
    if (!list) {
        // The wait cursor ends before the message box, which waits for the user.
        wait.end();
        uiKit().showMessage(QString::fromLatin1(kNoRandomList));
        return;
    }
    results_ = std::move(list->results);
    for (std::size_t i = 0; i < results_.size(); ++i)
        ShowResult(int(i), results_[i]);
    // ShowResult only grows the vector, so cards beyond a shorter pick must be dropped here: after
    // 12 results, a pick of 8 destroys the windows at 8 to 11.
    if (resultWindows_.size() > results_.size())
        resultWindows_.resize(results_.size());
    wait.end();
    PushState();
}

// Builds the reference and the thumbnail before touching the slot, so a failure of either leaves
// the old card in place. `results_` is the caller's to keep in step.
void CVozeDuvizadMainWin::ShowResult(int slot, const CVozeDuvizadResult& result)
{
    if (slot < 0)
        return;
    std::unique_ptr<CReference> reference = makeReference(result);
    if (!reference)
        return;
    qm::ThumbnailMaker& maker = makeThumbnail_ ? *makeThumbnail_ : qm::applicationThumbnailMaker();
    std::unique_ptr<CThumbnail> thumbnail = maker.MakeThumbnail(*reference);
    if (!thumbnail)
        return;
    // Slots skipped on the way stay null: slot 5 with three windows grows the vector to six, with
    // 3 and 4 empty. Code that walks the windows must check for null.
    if (std::size_t(slot) >= resultWindows_.size())
        resultWindows_.resize(std::size_t(slot) + 1);
    resultWindows_[std::size_t(slot)].reset();
    // The position is provisional; placeResultWindows moves the card once it is in the vector.
    thumbnail->CreateAt(this, 0, 0);
    resultWindows_[std::size_t(slot)] = std::move(thumbnail);
    placeResultWindows(); // its slot, clear of the device and the other cards
    update();
}

void CVozeDuvizadMainWin::AddChosenItem(int row)
{
    clearWelcome();
    // With neither filter set, row 7 reads item 6, and rows 1 and 2 both read item 1, as the
    // result never drops below 1.
    if (category_ == 0 && content_ == 0)
        row = std::max(row - 1, 1); // the title file's rows come one higher
    CBaseListData* data = titleList_->GetCurrentData();
    if (!data)
        return;
    ListItemInfo info;
    info.row = row;
    try {
        if (!data->GetItemInfo(info))
            return;
    } catch (const DatabaseError&) {
        return; // reported by the recordset
    }
    CVozeDuvizadResult result{info.value, info.text, QString()};
    while (result.title.endsWith(u' '))
        result.title.chop(1);
    // A title already shown is not added again: the list reports a double-click as more than
    // one choice of the same row.
    if (isShown(result.rin))
        return;
    // Erasing and then inserting at the same index replaces one result and keeps the others in
    // their slots. With 8 results and `nextSlot_` 2, only index 2 changes; past the end, the
    // result is appended.
    if (nextSlot_ < int(results_.size()))
        results_.erase(results_.begin() + nextSlot_);
    results_.insert(
        results_.begin() + std::min<std::size_t>(std::size_t(nextSlot_), results_.size()), result);
    ShowResult(nextSlot_, result);
    // Wraps round to overwrite the oldest choices: with 8 slots, the choice after slot 7 goes to
    // slot 0.
    if (++nextSlot_ >= slotCount_)
        nextSlot_ = 0;
    PushState(result.title);
}

bool CVozeDuvizadMainWin::isShown(std::uint32_t rin) const
{
    // There can be more results than slots, and those beyond the slots don't count as shown. A
    // negative slot count is raised to 0 first, since converting it to an unsigned size would give
    // a huge number.
    const std::size_t shown = std::min(results_.size(), std::size_t(std::max(slotCount_, 0)));
    return std::any_of(results_.begin(), results_.begin() + std::ptrdiff_t(shown),
                       [rin](const CVozeDuvizadResult& r) { return r.rin == rin; });
}

void CVozeDuvizadMainWin::ClearResults()
{
    results_.clear();
    DeleteResultWindows();
    hideDropDowns();
    HideFindList();
}

// Leaves `results_` alone, so callers clear or replace it themselves. The next FIND choice starts
// again at slot 0.
void CVozeDuvizadMainWin::DeleteResultWindows()
{
    while (!resultWindows_.empty())
        resultWindows_.pop_back();
    nextSlot_ = 0;
}

// Posts no new state, so going back or forward doesn't itself add to the history. The filters are
// set before UpdateLists runs, because the lists depend on them.
void CVozeDuvizadMainWin::RestoreState(const CVozeDuvizadStateObj& state)
{
    WaitCursor wait;
    if (state.category() != category_) {
        setCategory(state.category());
        allCategories_->SetCaption(vd::CategoryText(state.category()));
    } else {
        // The choice is the same as before, so a change still marked as pending is dropped.
        categoryChanged_ = false;
    }
    if (state.content() != content_) {
        setContent(state.content());
        allContent_->SetCaption(vd::ContentRowText(vd::ContentRowOfValue(state.content())));
    } else {
        contentChanged_ = false;
    }
    DeleteResultWindows();
    results_ = state.results();
    for (std::size_t i = 0; i < results_.size(); ++i)
        ShowResult(int(i), results_[i]);
    if (resultWindows_.size() > results_.size())
        resultWindows_.resize(results_.size());
    UpdateLists();
    HideFindList();
    hideDropDowns();
    wait.end();
    if (auto* app = appServices())
        app->ShowMainWin(kFeatureVozeDuvizad);
}

// Opens everything but timelines, which wait for onThumbReleased; that handler ignores all other
// types, so one click never opens a result twice.
void CVozeDuvizadMainWin::onThumbClicked(std::unique_ptr<CReference> reference)
{
    if (!reference)
        return;
    switch (reference->GetMediaType()) {
    case MEDIA_ARTICLE:
    case MEDIA_TABLE:
        postMessage(frame(), QMM_OPENREFERENCE, kFeatureArticle, std::move(reference));
        return;
    case MEDIA_MAP:
        postMessage(frame(), QMM_OPENREFERENCE, kFeatureAtlas, std::move(reference));
        return;
    case MEDIA_ANIMATION:
    case MEDIA_VIDEO:
    case MEDIA_PICTURE:
    case MEDIA_PICTUREANDSOUND:
    case MEDIA_SIMULATION:
    case MEDIA_QTVR:
    case MEDIA_SOUND:
    case kMediaNoFile:
    case MEDIA_PHOTOBUBBLES:
        sendMediaList(std::move(reference));
        return;
    case kMediaTimeline:
        return; // the release starts the viewer
    default:
        uiKit().showErrorMessage(QString::fromLatin1(kBadMediaType) +
                                 fromCp1252(reference->GetLinkString()));
    }
}

void CVozeDuvizadMainWin::sendMediaList(std::unique_ptr<CReference> clicked)
{
    // Every result shown, in slot order, is the list the media window steps through.
    CReferenceList list;
    // Empty slots are skipped, so a position in the list can be lower than the slot number.
    for (const auto& window : resultWindows_)
        if (window)
            if (auto copy = window->CloneReference())
                list.AddTail(std::move(copy));
    auto display = std::make_unique<CMediaDisplayRef>(clicked.get(), &list, 0);
    postMessage(frame(), QMM_SHOWMEDIALIST, kFeatureMedia, std::move(display));
}

void CVozeDuvizadMainWin::onThumbReleased(std::unique_ptr<CReference> reference)
{
    if (!reference || reference->GetMediaType() != kMediaTimeline)
        return;
    QString name;
    try {
        name = QString::fromStdString(CRin(reference->GetRin()).GetFileCode()).toUpper();
    } catch (const CRinException&) {
        return; // not a timeline RIN: nothing to show
    }
    // frameGeometry is in the parent's coordinates and must be mapped through the parent to reach
    // the screen; without a parent, pos() is already a screen position.
    const QPoint topLeft =
        parentWidget() ? parentWidget()->mapToGlobal(frameGeometry().topLeft()) : pos();
    auto request = std::make_unique<TimelineViewerRequest>(
        timelineViewerOver(topLeft, size(), std::move(name)));
    postMessage(frame(), QMM_LAUNCHTIMELINEVIEWER, 3, std::move(request));
}
