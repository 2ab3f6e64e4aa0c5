/*
 * Shows and edits the notes of a CStickyNoteWin, which holds the current note and gives access to
 * the store. InitDialog builds the controls once, fills the list and picks the view; the handlers
 * then work on the store through the window, and those that close the dialog end it with 1, or
 * with 2 for cancel or nothing to open. List rows carry raw pointers to the store's notes, so rows
 * and notes must go together, and the store takes its order from the rows.
 */
#include "notes/CStickyNoteDlg.h"

#include "data/notes/StickyNotes.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "notes/CStickyNoteWin.h"
#include "notes/NoteEdits.h"
#include "notes/OpenNoteItem.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CDibButton.h"
#include "ui/CQMListWindow.h"
#include "ui/UiKit.h"
#include "ui/WindowStyles.h"

#include <QPainter>

using namespace qm;

namespace {

// One row per button. A row's index in the table is also the button's index in buttons_, so both
// must keep the same order and count.
struct ButtonInfo {
    int id;
    const char* text;
    bool visible;
    unsigned normal, pressed;
    const char* label; ///< shown when the faces are missing
};

// Delete, Delete All, Okay, List, Place, Cancel.
constexpr std::array<ButtonInfo, 6> kButtons = {{
    {CStickyNoteDlg::kDelete, "SN Delete", true, 344, 342, "Delete"},
    {CStickyNoteDlg::kDeleteAll, "SN DeleteAll", false, 354, 353, "Delete All"},
    {CStickyNoteDlg::kOkay, "SN Okay", false, 356, 355, "Okay"},
    {CStickyNoteDlg::kList, "SN List", true, 348, 347, "List"},
    {CStickyNoteDlg::kPlace, "SN Place", true, 346, 345, "Place"},
    {CStickyNoteDlg::kCancelButton, "SN Cancel", true, 350, 349, "Cancel"},
}};

// The buttons of each view, left to right.
constexpr std::array<int, 4> kEditRow = {CStickyNoteDlg::kDelete, CStickyNoteDlg::kList,
                                         CStickyNoteDlg::kPlace, CStickyNoteDlg::kCancelButton};
constexpr std::array<int, 4> kListRow = {CStickyNoteDlg::kDelete, CStickyNoteDlg::kDeleteAll,
                                         CStickyNoteDlg::kOkay, CStickyNoteDlg::kCancelButton};

constexpr int kTitleHeight = 23;
constexpr int kTitleGap = CStickyNoteDlg::kMargin; ///< between the title and the text edit

const char* const kEditCaption = "STICKY NOTE";
const char* const kListCaption = "STICKY LIST";

} // namespace

CStickyNoteDlg::CStickyNoteDlg(CStickyNoteWin& window)
    : CGenericTabWinDialog(QString::fromLatin1(kEditCaption))
    , window_(window)
{
}

CStickyNoteDlg::~CStickyNoteDlg() = default;

// Answers null for an id that is not in the table, and for every id until createControls has run.
// The layout and view code use the result unchecked, so an id listed for a view must also be in
// kButtons.
CDibButton* CStickyNoteDlg::Button(int id) const
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        if (kButtons[i].id == id)
            return buttons_[i];
    }
    return nullptr;
}

void CStickyNoteDlg::createControls()
{
    for (std::size_t i = 0; i < kButtons.size(); ++i) {
        const ButtonInfo& info = kButtons[i];
        auto* button = new CDibButton(info.id, this);
        button->setObjectName(QString::fromLatin1(info.text));
        if (button->LoadBitmaps(info.normal, info.pressed))
            button->SizeToBitmap();
        else
            button->setText(QString::fromLatin1(info.label));
        button->setVisible(info.visible);
        const int id = info.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            switch (id) {
            case kDelete:
                OnDelete();
                break;
            case kDeleteAll:
                OnDeleteAll();
                break;
            case kOkay:
                OnOpenSelected();
                break;
            case kList:
                OnList();
                break;
            case kPlace:
                OnPlace();
                break;
            default:
                OnCancelButton();
                break;
            }
        });
        buttons_[i] = button;
    }
    list_ = new CQMListWindow(this);
    list_->Create(WS_VSCROLL | CQMListWindow::LBS_SORT, QRect(), this, kNoteList);
    list_->hide();
    connect(list_, &CQMListWindow::dblClicked, this,
            [this](const NMTreeView&) { OnOpenSelected(); });
    title_ = new NoteTitleEdit(this);
    text_ = new NoteTextEdit(this);
    placeControls();
}

void CStickyNoteDlg::placeControls()
{
    // Each view's buttons stand in one row along the bottom, the first and the last a margin
    // from the sides and the space between them shared out evenly; the edits and the list
    // fill the room above, a margin from every edge.
    const QRect client = clientRect();
    int rowHeight = 0;
    for (CDibButton* button : buttons_)
        rowHeight = std::max(rowHeight, button->height());
    // QRect::bottom() is the last line inside, hence the + 1: in a client area 185 high from 0,
    // with buttons 20 high, the row starts at 184 + 1 - 4 - 20 = 161.
    const int rowTop = client.bottom() + 1 - kMargin - rowHeight;
    for (const auto& row : {kEditRow, kListRow}) {
        int widths = 0;
        for (int id : row)
            widths += Button(id)->width();
        const int space = client.width() - 2 * kMargin - widths;
        const int gaps = static_cast<int>(row.size()) - 1;
        int x = client.left() + kMargin;
        for (int i = 0; i <= gaps; ++i) {
            CDibButton* button = Button(row[static_cast<std::size_t>(i)]);
            button->move(x, rowTop + (rowHeight - button->height()) / 2);
            // Differences of running quotients add up to exactly the whole space: 100 over 3 gaps
            // gives 33, 33 and 34, so the last button ends a margin from the right side without a
            // rounding error.
            x += button->width() + (i < gaps ? space * (i + 1) / gaps - space * i / gaps : 0);
        }
    }
    const QRect above(client.left() + kMargin, client.top() + kMargin, client.width() - 2 * kMargin,
                      rowTop - kMargin - (client.top() + kMargin));
    list_->setGeometry(above);
    title_->setGeometry(QRect(above.topLeft(), QSize(above.width(), kTitleHeight)));
    text_->setGeometry(above.adjusted(0, kTitleHeight + kTitleGap, 0, 0));
}

bool CStickyNoteDlg::InitDialog()
{
    CGenericTabWinDialog::InitDialog();
    // Set before createControls, because the layout is worked out from the client area.
    setGeometry(window_.PlacementRect());
    if (!list_)
        createControls();
    const CStickyNote* note = window_.CurrentNote();
    if (!window_.IsListMode()) {
        showView(false);
        raise();
        title_->setNote(note ? note->title : std::string());
        text_->setNote(note ? note->text : std::string());
        // The list is filled even while hidden: OnDelete looks for the current note's row in it,
        // rebuildStore takes the order from it, and OnList shows it without filling it again.
        fillList();
        text_->setFocus();
        return true;
    }
    fillList();
    // listView_ must be true before OnList runs: the title edit is not given the note here, so
    // OnList could take the difference for typing and store it.
    showView(true);
    text_->setNote(note ? note->text : std::string());
    OnList();
    return true;
}

void CStickyNoteDlg::fillList()
{
    list_->DeleteAllItems();
    const CStickyRecordSet* store = window_.Store();
    for (int i = 0; store && i < store->GetSize(); ++i) {
        CStickyNote* note = store->GetAt(i);
        // The list sorts, so a title lands at the row AddString answers, not at the end; the
        // note's pointer is attached through that row.
        const int row = list_->AddString(fromCp1252(note->title));
        list_->SetItemParam(list_->GetItemAtRow(row), reinterpret_cast<std::uintptr_t>(note));
    }
}

CStickyNote* CStickyNoteDlg::noteOfRow(int row) const
{
    const HTREEITEM item = list_->GetItemAtRow(row);
    return item ? reinterpret_cast<CStickyNote*>(list_->GetItemParam(item)) : nullptr;
}

void CStickyNoteDlg::showView(bool list)
{
    listView_ = list;
    const int shownInEdit[] = {kDelete, kList, kPlace, kCancelButton};
    const int shownInList[] = {kDelete, kDeleteAll, kOkay, kCancelButton};
    for (const ButtonInfo& info : kButtons) {
        const auto& shown = list ? shownInList : shownInEdit;
        const bool on = std::find(std::begin(shown), std::end(shown), info.id) != std::end(shown);
        Button(info.id)->setVisible(on);
        Button(info.id)->setEnabled(on);
    }
    for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(text_)}) {
        w->setVisible(!list);
        w->setEnabled(!list);
    }
    list_->setVisible(list);
    list_->setEnabled(list);
    // The first row is selected so that Delete and Okay have a target at once.
    if (list && list_->GetCount() > 0)
        list_->SelectItem(list_->GetItemAtRow(0));
}

// Reads the notes off the rows from top to bottom and passes that order on. Rows without a note
// are skipped, and nothing is saved here, so callers follow with SaveStore.
void CStickyNoteDlg::rebuildStore()
{
    std::vector<const CStickyNote*> order;
    for (int row = 0; row < list_->GetCount(); ++row) {
        if (const CStickyNote* note = noteOfRow(row))
            order.push_back(note);
    }
    if (CStickyRecordSet* store = window_.Store())
        store->Reorder(order);
}

void CStickyNoteDlg::OnPlace()
{
    storeNote();
    EndDialog(1);
}

bool CStickyNoteDlg::IsEdited() const
{
    const CStickyNote* note = window_.CurrentNote();
    return note && (title_->note() != note->title || text_->note() != note->text);
}

void CStickyNoteDlg::storeNote()
{
    CStickyNote* note = window_.CurrentNote();
    CStickyRecordSet* store = window_.Store();
    if (!note || !store)
        return;
    note->text = text_->note();
    note->title = title_->note();
    // A new note moves from the window into the store, and the pointer Add answers is used from
    // then on, as current note and as row parameter.
    if (!window_.IsCurrentStored()) {
        note = store->Add(window_.TakeUnstored());
        window_.SetCurrent(note);
        const int row = list_->AddString(fromCp1252(note->title));
        list_->SetItemParam(list_->GetItemAtRow(row), reinterpret_cast<std::uintptr_t>(note));
    } else {
        // A changed title takes its sorted place in the list.
        fillList();
    }
    rebuildStore();
    window_.SaveStore();
    // Once QueryNotesForRin has been used it is run again, so the owner gets the new count and
    // positions. That call also clears the current note, so nothing after it may count on
    // CurrentNote.
    if (!window_.WasQueried())
        postMessage(window_.Owner(), QMM_NOTERESULT, 1, 0);
    else
        window_.QueryNotesForRin(window_.ItemTitle(), window_.ItemRin());
}

std::uint32_t CStickyNoteDlg::deleteRow(int row)
{
    CStickyNote* note = noteOfRow(row);
    list_->DeleteItem(list_->GetItemAtRow(row));
    // Read before Remove, after which the note may no longer be followed.
    const std::uint32_t rin = note ? note->rin : 0;
    if (CStickyRecordSet* store = window_.Store())
        store->Remove(note); // the note goes with its row, whatever its RIN
    return rin;
}

void CStickyNoteDlg::notifyDeleted(std::uint32_t rin)
{
    if (rin == 0)
        return;
    const auto reference = NoteItemReference(rin);
    if (reference && reference->GetMediaType() == MEDIA_ARTICLE)
        postMessage(window_.Owner(), QMM_NOTECHANGED, 0, static_cast<qintptr>(rin));
    else
        postMessage(window_.Owner(), QMM_NOTERESULT, 0, 0);
}

void CStickyNoteDlg::OnDelete()
{
    // In the edit view a note that was never stored has no row, so row stays -1 and the dialog
    // ends with the store untouched.
    int row = -1;
    if (listView_) {
        row = list_->GetRowOfItem(list_->GetSelectedItem());
    } else if (window_.IsCurrentStored()) {
        for (int r = 0; r < list_->GetCount() && row < 0; ++r) {
            if (noteOfRow(r) == window_.CurrentNote())
                row = r;
        }
    }
    if (row >= 0) {
        // Cleared first, so the current note does not point at what deleteRow removes; the match
        // list is cleaned when RunDialog calls forgetDeleted.
        window_.SetCurrent(nullptr);
        const std::uint32_t rin = deleteRow(row);
        rebuildStore();
        window_.SaveStore();
        notifyDeleted(rin);
    }
    EndDialog(1);
}

void CStickyNoteDlg::OnDeleteAll()
{
    window_.SetCurrent(nullptr);
    // Row 0 goes until none is left. The owner is told note by note but the file is written once:
    // three notes with a nonzero RIN give three messages and one save.
    while (list_->GetCount() > 0) {
        const std::uint32_t rin = deleteRow(0);
        rebuildStore();
        notifyDeleted(rin);
    }
    window_.SaveStore();
    EndDialog(1);
}

void CStickyNoteDlg::OnList()
{
    // What the reader typed into the note is kept: the note is placed as Place places it.
    if (!listView_ && IsEdited())
        storeNote();
    setWindowTitle(QString::fromLatin1(kListCaption));
    RedrawCaption();
    showView(true);
    // A note stored above has already left the unstored slot, so this drops only a new note in
    // which nothing was changed.
    window_.DiscardUnstored();
    update();
}

void CStickyNoteDlg::OnCancelButton()
{
    // Edits to a stored note need no undoing, since only storeNote writes them; a new note is
    // dropped.
    if (!listView_)
        window_.DiscardUnstored();
    EndDialog(2);
}

void CStickyNoteDlg::OnOpenSelected()
{
    if (list_->GetCount() == 0) {
        EndDialog(2);
        return;
    }
    // The chosen row's own note, whatever its place in the store.
    CStickyNote* note = noteOfRow(std::max(0, list_->GetRowOfItem(list_->GetSelectedItem())));
    if (!note) {
        EndDialog(2);
        return;
    }
    window_.SetCurrent(note);
    const AppServices* app = appServices();
    QObject* frame = app ? app->GetBaseWindow() : window_.Owner();
    if (const QString message = OpenNoteItem(*note, frame); !message.isEmpty())
        uiKit().showErrorMessage(message);
    EndDialog(1);
}

void CStickyNoteDlg::paintEvent(QPaintEvent* event)
{
    CGenericTabWinDialog::paintEvent(event);
    QPainter painter(this);
    const QRect client = clientRect();
    painter.fillRect(client, uiKit().paletteColor(56));
    painter.setPen(Qt::black);
    // With a thin pen drawRect covers one pixel more than the size given, so the frame is shrunk
    // by 1: 239 x 184 outlines an area of 240 x 185.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
}
