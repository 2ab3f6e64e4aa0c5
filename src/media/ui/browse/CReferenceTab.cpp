/*
 * Runs a pane in which two lists share one area: a tree of copied references and the disc lists.
 * No member records the source; the checked radio button is the record, GetSource reads it and
 * showSource brings the matching list to the front. A double-click in either list ends in
 * OpenByKind, which posts a message to the frame instead of opening anything itself. The tree
 * items hold bare pointers into rows_, so the two must be changed together and in the right order.
 */
#include "media/ui/browse/CReferenceTab.h"

#include "ui/AppReferences.h"
#include "data/reference/Reference.h"
#include "data/reference/ReferenceList.h"
#include "media/CMediaDisplayRef.h"
#include "media/ui/CGrfQTWin.h"
#include "media/ui/browse/CBrowseMediaListBox.h"
#include "media/ui/browse/MediaPanes.h"
#include "media/ui/browse/ReferenceRows.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AtlasOverlayState.h"
#include "ui/CQMListWindow.h"
#include "ui/CRadioButton.h"

#include <QPainter>

namespace {

constexpr int kListLeftGap = 10;
constexpr int kListRightGap = 14;
constexpr int kListBottomGap = 10;
constexpr int kListTopWithoutSelector = 4;
constexpr unsigned kRadioFace = 509;
constexpr unsigned kRadioCheckedFace = 508;
constexpr int kSelectorLabelPixels = 10;

/// A rectangle of the client area (left, top, right, bottom, right and bottom outside).
QRect clientBox(const CGenericTabWin& tab, int left, int top, int right, int bottom)
{
    return QRect(tab.clientRect().topLeft() + QPoint(left, top), QSize(right - left, bottom - top));
}

} // namespace

CReferenceTab::CReferenceTab(QWidget* parent)
    : CGenericTabWin(parent)
{
}

CReferenceTab::~CReferenceTab() = default;

bool CReferenceTab::Create(const QString& title, int x, int y, QWidget* parent, int id,
                           const QString& programDir)
{
    // Without a parent the height is taken as 32767, so that in effect no parent edge limits the
    // pane.
    const int parentHeight = parent ? parent->height() : 0x7fff;
    const QRect rect = qm::mediaPaneRect(qm::currentScreenClass(), x, y, parentHeight);
    if (!CGenericTabWin::Create(title, rect, parent, id))
        return false;
    // Built before the lists, and only when the flag was set before this call; listArea reads the
    // same flag, so changing it later would move the list without adding or removing buttons.
    if (hasSelector_)
        makeSelector();

    list_ = std::make_unique<CQMListWindow>(this);
    if (!list_->Create(qm::WS_VISIBLE, listArea(), this, kListId))
        return false;
    connect(list_.get(), &CQMListWindow::dblClicked, this, [this] { OnListDoubleClick(); });
    connect(list_.get(), &CQMListWindow::selChanged, this,
            [this](const NMTreeView& notify) { OnListSelChanged(notify); });

    // Placed over the same area as the reference list and hidden until a disc source is chosen.
    browse_ = std::make_unique<CBrowseMediaListBox>(this);
    if (!browse_->Create(listArea(), this, kBrowseListId, programDir))
        return false;
    browse_->hide();
    // Both disc lists share one slot, which asks browse_ for the current list instead of looking
    // at the sender.
    for (CVozeDuvizadTreeControl* disc : {browse_->disc1List(), browse_->disc2List()})
        connect(disc, &CQMVListWnd::iconListDoubleClicked, this,
                &CReferenceTab::OnBrowseListDoubleClick);
    list_->show();
    return true;
}

void CReferenceTab::makeSelector()
{
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPixelSize(kSelectorLabelPixels);
    const auto make = [&](const char* text, QRect rect) {
        auto button = std::make_unique<CRadioButton>(this);
        button->Create(QString::fromLatin1(text), CRadioButton::kStyleAutoRadio, rect, this);
        button->LoadBitmaps(kRadioFace, kRadioCheckedFace);
        button->SetBkColor(GetBkColor());
        button->setFont(labelFont);
        button->show();
        return button;
    };
    current_ = make("CURRENT", clientBox(*this, 4, 5, 95, 20));
    allDisc1_ = make("ALL DISC 1", clientBox(*this, 4, 27, 90, 42));
    allDisc2_ = make("ALL DISC 2", clientBox(*this, 95, 27, 185, 42));
    // GetSource reads the buttons, so this check makes CURRENT the starting source.
    current_->SetCheck(true);
}

QRect CReferenceTab::listArea() const
{
    const QRect client = clientRect();
    const int top = hasSelector_ ? kSelectorHeight + 1 : kListTopWithoutSelector;
    // Built from two corner points, both of which belong to the rectangle. For a client area of
    // 200 by 300 at the origin with the selector, it runs from (10, 59) to (199 - 14, 299 - 10) =
    // (185, 289).
    return QRect(QPoint(client.left() + kListLeftGap, client.top() + top),
                 QPoint(client.right() - kListRightGap, client.bottom() - kListBottomGap));
}

// Null before Create and in a tab without the selector, so callers that use the result directly
// have to rule out both.
CRadioButton* CReferenceTab::sourceButton(int source) const
{
    switch (source) {
    case kAllDisc1:
        return allDisc1_.get();
    case kAllDisc2:
        return allDisc2_.get();
    default:
        return current_.get();
    }
}

// Falls back to kCurrent when no disc button is checked or none exists, so a tab without the
// selector always works on its reference list.
int CReferenceTab::GetSource() const
{
    if (allDisc1_ && allDisc1_->GetCheck())
        return kAllDisc1;
    if (allDisc2_ && allDisc2_->GetCheck())
        return kAllDisc2;
    return kCurrent;
}

void CReferenceTab::FillList(const CReferenceList* list)
{
    // A null list leaves the old rows standing; it does not clear them.
    if (!list || !list_)
        return;
    // The copies are made before the old rows go: `list` may be the tab's own.
    CReferenceList rows;
    list->CopyAll(&rows);
    // The old items go while rows_ still holds the references their parameters point to. Replacing
    // rows_ first would leave the tree with dangling pointers.
    list_->DeleteAllItems();
    rows_ = std::move(rows);
    for (int i = 0; i < rows_.GetCount(); ++i) {
        CReference* row = rows_.GetAt(i);
        // Changes the tab's copy only. The row text with the disc becomes the copy's title, and
        // listedReferences and the display reference built in OpenByKind carry that title too.
        row->SetTitle(qm::referenceRowText(row->GetTitle(), row->GetDisc()));
        TVInsertStruct insert;
        insert.hInsertAfter = insertPosition_;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM;
        insert.item.text = qm::fromCp1252(row->GetTitle());
        insert.item.image = qm::referenceRowIcon(row->GetMediaType());
        // Stored as a number and cast back by the double-click and row-search code. It stays valid
        // only as long as rows_ keeps this reference.
        insert.item.lParam = reinterpret_cast<std::uintptr_t>(row);
        list_->InsertItem(insert);
    }
}

// Needs Create to have run when the tab has a selector, since the buttons are used without a null
// test.
void CReferenceTab::SelectSource(int source)
{
    if (!hasSelector_)
        return;
    // All three are cleared before one is set, so exactly one stays checked for GetSource to find.
    // An unknown source ends on CURRENT through sourceButton's default.
    for (int s : {kCurrent, kAllDisc1, kAllDisc2})
        sourceButton(s)->SetCheck(false);
    sourceButton(source)->SetCheck(true);
    for (int s : {kCurrent, kAllDisc1, kAllDisc2})
        sourceButton(s)->update();
    showSource();
}

void CReferenceTab::showSource()
{
    if (!list_ || !browse_)
        return;
    const int source = GetSource();
    if (source == kCurrent) {
        list_->setTopRow(0);
        list_->setGeometry(listArea());
        browse_->hide();
        list_->show();
        return;
    }
    if (source == kAllDisc1)
        browse_->ShowDisc1List();
    else
        browse_->ShowDisc2List();
    // The first row's data is requested before the list is shown. There may be no data for the
    // disc, and the list is shown even then.
    if (CBaseListData* data = browse_->GetCurrentData())
        data->EnsureRowLoaded(0);
    list_->hide();
    // Done on each switch because the two lists share one area, and the disc list has to be raised
    // and laid out for that area.
    placeBrowseList();
    browse_->show();
    browse_->update();
}

void CReferenceTab::ChooseItemRow(const CReference& item, const QString& title)
{
    if (!list_ || !browse_)
        return;
    if (GetSource() == kCurrent) {
        // Stays -1 when no row carries the RIN, and setCurrentRow then receives -1, so an earlier
        // choice is not left standing for the wrong item.
        int found = -1;
        for (int row = 0; row < list_->rowCount() && found < 0; ++row) {
            const auto* listed =
                reinterpret_cast<const CReference*>(list_->GetItemParam(list_->GetItemAtRow(row)));
            if (listed && listed->GetRin() == item.GetRin())
                found = row;
        }
        list_->setCurrentRow(found);
        return;
    }
    CVozeDuvizadTreeControl* shown = browse_->GetCurrentList();
    if (!shown)
        return;
    // Disc rows count from 1, so 0 can mean not found. The item's own title is tried first; the
    // caller's title helps when the item's differs from the text in the disc list.
    int row = findInDiscList(item.GetRin(), qm::fromCp1252(item.GetTitle()));
    if (row == 0)
        row = findInDiscList(item.GetRin(), title);
    shown->ChooseRow(row);
}

int CReferenceTab::findInDiscList(std::uint32_t rin, const QString& title) const
{
    // The disc lists are sorted by title: the item is among the rows of its title.
    CBaseListData* data = browse_->GetCurrentData();
    const QString wanted = title.trimmed();
    if (!data || wanted.isEmpty())
        return 0;
    const int count = data->GetCount();
    // Starts at the first candidate and walks through the rows with equal titles until the RIN
    // matches. If rows 40 to 42 share the title and row 42 has the RIN, three rows are read; a
    // different title in row 43 would end the search with 0. The lower bound of 1 keeps a failed
    // text search from asking for row 0.
    for (int row = std::max(1, data->FindByText(wanted)); row <= count; ++row) {
        ListItemInfo info;
        info.row = row;
        if (!data->GetItemInfo(info) || info.text.trimmed() != wanted)
            return 0;
        if (info.value == rin)
            return row;
    }
    return 0;
}

void CReferenceTab::placeBrowseList()
{
    browse_->setGeometry(listArea());
    browse_->raise();
    // Only the disc list on view is laid out again; the other gets its turn when showSource
    // switches to it.
    if (CVozeDuvizadTreeControl* shown = browse_->GetCurrentList())
        shown->Relayout();
}

void CReferenceTab::OnListDoubleClick()
{
    if (!list_)
        return;
    const HTREEITEM item = list_->GetSelectedItem();
    const auto* reference = reinterpret_cast<const CReference*>(list_->GetItemParam(item));
    // An empty selection, the root and an item without a reference open nothing, and they leave
    // the stored overlay title alone.
    if (item == 0 || item == kRootItem || !reference)
        return;
    // This state is shared with the atlas and is written for a row of any kind. The chosen flag is
    // cleared first, and OpenByKind sets it again only when the row turns out to be a map.
    qm::AtlasOverlayTitle() = list_->GetItemText(item);
    qm::AtlasOverlayChosen() = false;
    OpenByKind(*reference, true);
}

void CReferenceTab::OnBrowseListDoubleClick()
{
    if (!browse_ || !browse_->isVisible())
        return;
    CVozeDuvizadTreeControl* shown = browse_->GetCurrentList();
    CBaseListData* data = browse_->GetCurrentData();
    if (!shown || !data)
        return;
    // The selection is the row number (from 1); the provider loads its page.
    ListItemInfo info;
    info.row = shown->selection();
    if (info.row <= 0 || !data->GetItemInfo(info))
        return;
    // Disc rows hold no reference objects, so a temporary one is made from the row's RIN and
    // trimmed title. When none can be made, nothing opens.
    if (std::unique_ptr<CReference> item =
            qm::makeReference(info.value, qm::toCp1252(info.text.trimmed())))
        OpenByKind(*item, false);
}

// Kinds without a feature post nothing. The later test of feature asks whether a value is present,
// not whether it is nonzero, so a feature numbered 0 would still be posted.
void CReferenceTab::OpenByKind(const CReference& item, bool rowIsOverlayTitle)
{
    QObject* frame = qm::mediaPaneFrame();
    const std::optional<int> feature = CGrfQTWin::FeatureForKind(item.GetMediaType());
    if (feature == qm::kFeatureMedia) {
        // The tab shows its list already; the state carries it for the history.
        auto display = std::make_unique<CMediaDisplayRef>(&item, &rows_, 1);
        qm::postMessage<CMediaDisplayRef>(frame, qm::QMM_SHOWMEDIALIST, qm::kFeatureMedia,
                                          std::move(display));
    } else if (feature) {
        // A disc list's row stores no overlay title: the title the map before left there
        // must not name this map's overlay ("Population density" over a political map).
        if (feature == qm::kFeatureAtlas)
            qm::AtlasOverlayChosen() = rowIsOverlayTitle;
        // Posted as a clone because the message is handled after this call returns, when a
        // temporary reference from a disc list is already gone.
        qm::postMessage<CReference>(frame, qm::QMM_OPENREFERENCE, *feature, item.Clone());
    }
}

bool CReferenceTab::event(QEvent* event)
{
    // The message carries no source that is used here; showSource reads the buttons, which must
    // already show the new check when it arrives.
    if (event->type() == qm::MessageEvent::eventType() &&
        static_cast<qm::MessageEvent*>(event)->id() == qm::QMM_RADIOCHECKED) {
        showSource();
        return true;
    }
    return CGenericTabWin::event(event);
}

void CReferenceTab::paintEvent(QPaintEvent* event)
{
    CGenericTabWin::paintEvent(event);
    QPainter painter(this);
    // GetBkColor is virtual, so a derived tab's colour fills the client area painted by the base
    // class.
    painter.fillRect(clientRect(), qm::kitColor(GetBkColor()));
}

void CReferenceTab::resizeEvent(QResizeEvent* event)
{
    CGenericTabWin::resizeEvent(event);
    // A resize can come before Create has made both lists; they get their geometry from Create in
    // that case.
    if (!list_ || !browse_)
        return;
    list_->setGeometry(listArea());
    list_->raise();
    // Raised last, so the disc list lies above the reference list whenever it is visible.
    placeBrowseList();
}

// Shown or hidden, the tab keeps the source it shows: the reader comes back to the list he left.
void CReferenceTab::showEvent(QShowEvent* event)
{
    CGenericTabWin::showEvent(event);
    reportVisibility(true);
}

void CReferenceTab::hideEvent(QHideEvent* event)
{
    CGenericTabWin::hideEvent(event);
    reportVisibility(false);
}

void CReferenceTab::mousePressEvent(QMouseEvent* event)
{
    if (reportsVisibility_)
        qm::postTabVisible(this, 1); // the tab became the active pane
    CGenericTabWin::mousePressEvent(event);
}

void CReferenceTab::reportVisibility(bool shown)
{
    const QWidget* parent = parentWidget();
    // The parent test keeps the tab silent while the window around it is not visible, so a change
    // made then is not reported as the reader's choice of pane. The click handler posts without
    // this test.
    if (reportsVisibility_ && parent && parent->isVisible())
        qm::postTabVisible(this, shown ? 1 : 0);
}
