/*
 * Works out which notes belong to the owner's item, answers with posted results and opens the
 * dialog on one note. A query sets the item's title and RIN, which a new note later takes over.
 * The current note lies either in the store or in unstored_, the one note this window owns; the
 * match list holds plain pointers into the store. Another window can delete those notes, so
 * forgetDeleted runs before a match is used by index and after each dialog.
 */
#include "notes/CStickyNoteWin.h"

#include "data/reference/Reference.h"
#include "notes/CStickyNoteDlg.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CQMMainWin.h"
#include "ui/UiKit.h"

#include <QMessageBox>
#include <algorithm>

using namespace qm;

CStickyNoteWin::CStickyNoteWin()
    : runner_([](CStickyNoteDlg& dialog) { return dialog.DoModal(); })
{
}

CStickyNoteWin::~CStickyNoteWin() = default;

// A store given through SetStore wins over the application's; without either the answer is null,
// which callers have to test.
CStickyRecordSet* CStickyNoteWin::Store() const
{
    if (store_)
        return store_;
    const AppServices* app = appServices();
    return app ? app->GetStickyNotes() : nullptr;
}

bool CStickyNoteWin::Create(QWidget* owner)
{
    listMode_ = owner == nullptr;
    if (listMode_) {
        const AppServices* app = appServices();
        CQMMainWin* current = app ? app->GetCurrentMainWin() : nullptr;
        // List mode tries the current main window, then the base window, and goes without an owner
        // when there is neither.
        owner = current ? static_cast<QWidget*>(current) : (app ? app->GetBaseWindow() : nullptr);
    }
    owner_ = owner;
    setParent(owner);
    setObjectName(QStringLiteral("Sticky Note"));
    setProperty("childId", kChildId);
    hide();
    // Tell the owner whether its item has notes (none is known yet: no item).
    currentIndex_ = FindNoteIndexForRin(itemRin_);
    postResult(currentIndex_ >= 0 ? 1 : 0);
    return true;
}

QRect CStickyNoteWin::PlacementRect() const
{
    if (!owner_)
        return QRect(QPoint(100, 100), kDialogSize);
    // For an owner of 800 x 600 at 0,0 the dialog's lower right corner goes to 771,569, so it
    // starts at 531,384. In list mode it is centred on the point a third of the way in, 266,200,
    // and starts at 146,108.
    const QRect r(owner_->mapToGlobal(QPoint(0, 0)), owner_->size());
    if (listMode_)
        return QRect(QPoint(r.left() + r.width() / 3 - kDialogSize.width() / 2,
                            r.top() + r.height() / 3 - kDialogSize.height() / 2),
                     kDialogSize);
    const int right = r.left() + r.width() - 29;
    const int bottom = r.top() + r.height() - 31;
    return QRect(QPoint(right - kDialogSize.width(), bottom - kDialogSize.height()), kDialogSize);
}

void CStickyNoteWin::postResult(qintptr wParam, std::unique_ptr<NotePositions> positions)
{
    if (positions)
        postMessage<NotePositions>(owner_, QMM_NOTERESULT, wParam, std::move(positions));
    else
        postMessage(owner_, QMM_NOTERESULT, wParam, 0);
}

int CStickyNoteWin::QueryNotesForRin(const std::string& title, std::uint32_t rin)
{
    // Stays set, so from now on storing an edit makes the dialog query again instead of posting a
    // bare 1.
    queried_ = true;
    itemTitle_ = title;
    itemRin_ = rin;
    DiscardUnstored();
    current_ = nullptr;
    matches_.clear();
    if (CStickyRecordSet* store = Store()) {
        for (int i = 0; i < store->GetSize(); ++i) {
            CStickyNote* note = store->GetAt(i);
            if (note->rin != rin)
                continue;
            // Before the first match it precedes; equal positions keep store order.
            const auto at =
                std::find_if(matches_.begin(), matches_.end(),
                             [note](const CStickyNote* m) { return note->Precedes(*m); });
            matches_.insert(at, note);
        }
    }
    const int count = static_cast<int>(matches_.size());
    if (count == 0) {
        postResult(0);
        return 0;
    }
    // The positions keep the order of matches_, so an index the owner takes from them fits
    // MoveNote and QMM_NOTEOPENINDEX until the next query.
    auto positions = std::make_unique<NotePositions>();
    for (const CStickyNote* note : matches_)
        positions->push_back(note->position);
    postResult(count, std::move(positions));
    return count;
}

void CStickyNoteWin::QueryNoteAt(const std::string& title, std::uint32_t rin,
                                 const CStickyPosition& at)
{
    itemTitle_ = title;
    itemRin_ = rin;
    // Kept for later: HasNoteAtQuery asks about this place again, and QMM_NOTEOPENQUERIED puts a
    // new note here when there is no current one.
    queryPosition_ = at;
    DiscardUnstored();
    current_ = FindNoteAt(rin, at);
    postResult(current_ ? 1 : 0);
}

CStickyNote* CStickyNoteWin::FindNoteAt(std::uint32_t rin, const CStickyPosition& at) const
{
    if (CStickyRecordSet* store = Store()) {
        for (int i = 0; i < store->GetSize(); ++i) {
            CStickyNote* note = store->GetAt(i);
            if (note->rin == rin && note->position.IsSameAs(at))
                return note;
        }
    }
    return nullptr;
}

bool CStickyNoteWin::HasNoteAtQuery() const
{
    return FindNoteAt(itemRin_, queryPosition_) != nullptr;
}

bool CStickyNoteWin::QueryNoteForRef(const std::string& title, const CReference& reference)
{
    itemTitle_ = title;
    itemRin_ = reference.GetRin();
    DiscardUnstored();
    current_ = nullptr;
    // This is an index into the store, unlike the match index that MoveNote and QMM_NOTEOPENINDEX
    // leave in the same field.
    currentIndex_ = FindNoteIndexForRin(itemRin_);
    postResult(currentIndex_ >= 0 ? 1 : 0);
    return currentIndex_ >= 0;
}

int CStickyNoteWin::FindNoteIndexForRin(std::uint32_t rin) const
{
    const CStickyRecordSet* store = Store();
    for (int i = 0; store && i < store->GetSize(); ++i) {
        if (store->GetAt(i)->rin == rin)
            return i;
    }
    return -1;
}

CStickyNote* CStickyNoteWin::matchAt(int index)
{
    // Another note window (Tools > Sticky List) may have deleted notes since the query.
    forgetDeleted();
    return index >= 0 && index < static_cast<int>(matches_.size())
               ? matches_[static_cast<std::size_t>(index)]
               : nullptr;
}

void CStickyNoteWin::MoveNote(int index, const CStickyPosition& at)
{
    CStickyNote* note = matchAt(index);
    if (!note)
        return;
    DiscardUnstored();
    current_ = note;
    currentIndex_ = index;
    // The match list is not sorted again, so the owner's indices still hold although the positions
    // may now be out of order.
    current_->position = at;
    SaveStore();
}

std::unique_ptr<CStickyNote> CStickyNoteWin::TakeUnstored()
{
    // current_ still points at the note handed over, so the caller has to set the current note to
    // what the store answers.
    return std::move(unstored_);
}

void CStickyNoteWin::DiscardUnstored()
{
    // Cleared before the reset, or current_ would be left pointing at a deleted note.
    if (unstored_ && current_ == unstored_.get())
        current_ = nullptr;
    unstored_.reset();
}

void CStickyNoteWin::SetCurrent(CStickyNote* note)
{
    // Choosing another note, or none, drops the unstored one; choosing the unstored note itself
    // must not delete it.
    if (note != unstored_.get())
        DiscardUnstored();
    current_ = note;
}

void CStickyNoteWin::SaveStore()
{
    CStickyRecordSet* store = Store();
    // A mark moved to where it was, or an edit that changed nothing, leaves the file alone.
    if (!store || !store->HasChanges())
        return;
    if (const QString message = store->Save(); !message.isEmpty())
        showFailedSave(message);
}

void CStickyNoteWin::makeNewNote(const CStickyPosition& at)
{
    DiscardUnstored();
    unstored_ = std::make_unique<CStickyNote>();
    unstored_->title = itemTitle_;
    unstored_->rin = itemRin_;
    unstored_->position = at;
    current_ = unstored_.get();
}

void CStickyNoteWin::forgetDeleted()
{
    // Pointers are only compared here, never followed, until they are known to be stored.
    const CStickyRecordSet* store = Store();
    const auto gone = [store](const CStickyNote* note) {
        return !store || store->IndexOf(note) < 0;
    };
    // Emptied, not erased: the marks keep their indices until the owner asks again.
    for (CStickyNote*& match : matches_) {
        if (match && gone(match))
            match = nullptr;
    }
    // The unstored note is not in the store either, but it still exists, so it is exempt.
    if (current_ && current_ != unstored_.get() && gone(current_))
        current_ = nullptr;
}

int CStickyNoteWin::RunDialog()
{
    // The dialog may clear the current note, for instance through QueryNotesForRin after storing,
    // so the pointer is kept here and set again if its note still exists.
    CStickyNote* remembered = current_;
    CStickyNoteDlg dialog(*this);
    const int code = runner_(dialog);
    forgetDeleted();
    // The remembered note again, unless the dialog deleted it or stored it elsewhere.
    const CStickyRecordSet* store = Store();
    if (remembered && (remembered == unstored_.get() || (store && store->IndexOf(remembered) >= 0)))
        current_ = remembered;
    else
        current_ = unstored_ ? unstored_.get() : nullptr;
    return code;
}

void CStickyNoteWin::OnDisplayNote(qintptr wParam, const CStickyPosition* at)
{
    // 0xFFFF is -1 cut to sixteen bits, so both forms are taken as the same request.
    if (wParam != -1 && wParam != 0xFFFF) {
        uiKit().showMessage(QStringLiteral("You should never get to this part of OnDisplayNote"));
        if (current_)
            RunDialog();
        return;
    }
    CStickyRecordSet* store = Store();
    // A given position makes a new note even when the item already has one. Without a position the
    // item's first stored note opens, or a new one if it has none.
    if (at) {
        makeNewNote(*at);
    } else {
        CStickyNote* first = store ? store->FindByRin(itemRin_) : nullptr;
        if (first)
            SetCurrent(first);
        else
            makeNewNote(CStickyPosition());
    }
    RunDialog();
}

bool CStickyNoteWin::event(QEvent* event)
{
    if (event->type() != MessageEvent::eventType())
        return QWidget::event(event);
    auto* m = static_cast<MessageEvent*>(event);
    switch (m->id()) {
    case QMM_SHOWNOTE:
    case QMM_NOTEDISPLAY: {
        const std::unique_ptr<CStickyPosition> at = m->take<CStickyPosition>();
        OnDisplayNote(m->wParam(), at.get());
        m->setResult(1);
        return true;
    }
    // Posted again rather than run here, so this message is answered before the dialog opens.
    case QMM_NOTEREDISPLAY:
        if (auto at = m->take<CStickyPosition>())
            postMessage<CStickyPosition>(this, QMM_NOTEDISPLAY, -1, std::move(at));
        else
            postMessage(this, QMM_NOTEDISPLAY, -1, 0);
        break;
    case QMM_NOTEOPENINDEX:
        if (CStickyNote* note = matchAt(static_cast<int>(m->wParam()))) {
            SetCurrent(note);
            currentIndex_ = static_cast<int>(m->wParam());
            RunDialog();
        }
        break;
    case QMM_NOTEOPENQUERIED:
        // After QueryNoteAt the current note is the one found there; without one, a new note is
        // made at the queried place.
        if (!current_)
            makeNewNote(queryPosition_);
        RunDialog();
        break;
    default:
        return QWidget::event(event);
    }
    m->setResult(0);
    return true;
}
