/*
 * Turns a tree of items into the flat rows of the base list. The tree under root_ owns the items,
 * items_ finds them by handle, and a row refers to its item only by that handle, so rows can be
 * thrown away and made anew without touching the items. Inserting and deleting patch the affected
 * rows directly, while expanding and collapsing go through RebuildRows. For heights the base asks
 * MeasureRow, which runs DrawNode without a painter and keeps the result in the item. Selections
 * and double-clicks arrive through the base's virtual methods and leave as signals.
 */
#include "ui/CQMListWindow.h"

#include "ui/CTreeViewItem.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {

int leadingBlanks(const QString& text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

// Case-insensitive order of the sorted inserts.
bool greaterText(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) > 0;
}

// Follows the last child down through expanded items to where the rows of the branch end; a
// collapsed or childless item is its own answer.
CTreeViewItem* lastShownDescendant(CTreeViewItem* item)
{
    while (item->expanded && !item->children.empty())
        item = item->children.back().get();
    return item;
}

} // namespace

CQMListWindow::CQMListWindow(QWidget* parent)
    : CQMListCtrl(parent)
    , root_(std::make_unique<CTreeViewItem>())
{
    // The root has no row but must count as expanded: isShown looks at every ancestor, so
    // top-level items would otherwise get no rows. Expand refuses kRootItem, so the flag stays
    // set.
    root_->expanded = true;
    qRegisterMetaType<NMTreeView>();
}

// Defined here because the header only declares CTreeViewItem, and unique_ptr needs the complete
// type to delete the root.
CQMListWindow::~CQMListWindow() = default;

bool CQMListWindow::Create(unsigned style, const QRect& rect, QWidget* parent, int id)
{
    sorted_ = (style & LBS_SORT) != 0;
    // setParent hides the widget, so show() has to come after it.
    setParent(parent);
    setChildId(id);
    setGeometry(rect);
    if (style & qm::WS_VISIBLE)
        show();
    return true;
}

void CQMListWindow::setMeasurer(qm::ListTextMeasurer* measurer)
{
    measurer_ = measurer;
    // Runs over the items rather than the rows, so that items inside collapsed branches lose their
    // old heights too; MeasureRow would otherwise go on returning them while the width is
    // unchanged.
    for (auto& [handle, item] : items_)
        item->height = -1;
    remeasureRows();
}

CTreeViewItem* CQMListWindow::itemOf(HTREEITEM handle) const
{
    if (handle == kRootItem)
        return root_.get();
    auto found = items_.find(handle);
    return found == items_.end() ? nullptr : found->second;
}

// The item's own expanded flag plays no part here, only those of its ancestors. The root, having
// no parent, gives false.
bool CQMListWindow::isShown(const CTreeViewItem& item) const
{
    for (const CTreeViewItem* p = item.parent; p; p = p->parent) {
        if (!p->expanded)
            return false;
    }
    return item.parent != nullptr;
}

int CQMListWindow::GetRowOfItem(HTREEITEM item) const
{
    return item == 0 ? -1 : findRowFromEnd(std::uintptr_t(item));
}

// The item must already stand among its parent's children and be shown. If its previous sibling is
// in row 4 with two shown children in rows 5 and 6, `before` is the item in row 6 and the new row
// is 7.
int CQMListWindow::rowForNewItem(const CTreeViewItem& item) const
{
    // The row after the item shown just before it: the last shown descendant of its previous
    // sibling, or its parent.
    const CTreeViewItem* parent = item.parent;
    const int index = parent->indexOf(&item);
    const CTreeViewItem* before =
        index > 0 ? lastShownDescendant(parent->children[std::size_t(index - 1)].get()) : parent;
    if (before == root_.get())
        return 0;
    return GetRowOfItem(before->handle) + 1;
}

HTREEITEM CQMListWindow::InsertItem(const TVInsertStruct& insert)
{
    const HTREEITEM parentHandle =
        insert.hParent == 0 || insert.hParent == TVI_ROOT ? kRootItem : insert.hParent;
    CTreeViewItem* parent = itemOf(parentHandle);
    if (!parent)
        return 0;

    auto owned = std::make_unique<CTreeViewItem>();
    CTreeViewItem* item = owned.get();
    const TVItem& fields = insert.item;
    if (fields.mask & TVIF_TEXT)
        item->text = fields.text;
    if (fields.mask & TVIF_IMAGE)
        item->image = fields.image;
    if (fields.mask & TVIF_PARAM)
        item->param = fields.lParam;
    if (fields.mask & TVIF_STATE)
        item->state = (item->state & ~fields.stateMask) | (fields.state & fields.stateMask);
    item->level = parent->level + 1;
    item->parent = parent;
    item->handle = nextHandle_++;

    auto& siblings = parent->children;
    auto where = siblings.end();
    if (insert.hInsertAfter == TVI_FIRST) {
        where = siblings.begin();
    } else if (insert.hInsertAfter == TVI_SORT) {
        where = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) {
            // Stopping at the first strictly greater text puts equal texts in order of insertion:
            // "beta" goes behind an earlier "Beta". The result is sorted only if the siblings were
            // sorted already.
            return greaterText(sibling->text, item->text);
        });
    } else if (insert.hInsertAfter != TVI_LAST && insert.hInsertAfter != 0) {
        auto after = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) {
            return sibling->handle == insert.hInsertAfter;
        });
        // A handle that is not among the siblings leaves `where` at the end, so the item is added
        // last.
        if (after != siblings.end())
            where = after + 1;
    }
    // The vector takes over ownership, and `item` stays valid because moving a unique_ptr does not
    // move its object. Both entries must exist before insertRow: rowForNewItem looks for the item
    // among its siblings, and MeasureRow looks its handle up in items_.
    siblings.insert(where, std::move(owned));
    items_.emplace(item->handle, item);

    if (isShown(*item)) {
        // While this is set RebuildRows returns at once, so the rows are not rebuilt in the middle
        // of a change.
        changingRows_ = true;
        insertRow(rowForNewItem(*item), std::uintptr_t(item->handle));
        changingRows_ = false;
    }
    return item->handle;
}

int CQMListWindow::AddString(const QString& text)
{
    TVInsertStruct insert;
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = sorted_ ? TVI_SORT : TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.text = text;
    return GetRowOfItem(InsertItem(insert));
}

// Counts the rows below the item's own: an expanded item with three children, one of them expanded
// with two childless ones, gives 5.
int CQMListWindow::shownDescendants(const CTreeViewItem& item) const
{
    if (!item.expanded)
        return 0;
    int n = 0;
    for (const auto& child : item.children)
        n += 1 + shownDescendants(*child);
    return n;
}

void CQMListWindow::forget(CTreeViewItem& item)
{
    for (auto& child : item.children)
        forget(*child);
    items_.erase(item.handle);
    if (notified_ == item.handle)
        notified_ = 0;
}

// The rows go first, while the subtree can still tell how many there are. Then forget() takes the
// handles out of the lookup, which needs the subtree alive, and only the erase from the parent's
// children frees the items.
bool CQMListWindow::DeleteItem(HTREEITEM handle)
{
    CTreeViewItem* item = handle == kRootItem ? nullptr : itemOf(handle);
    if (!item || !item->parent)
        return false;
    const int row = GetRowOfItem(handle);
    if (row >= 0) {
        changingRows_ = true;
        removeRows(row, 1 + shownDescendants(*item));
        changingRows_ = false;
    }
    forget(*item);
    CTreeViewItem* parent = item->parent;
    parent->children.erase(parent->children.begin() + parent->indexOf(item));
    return true;
}

// nextHandle_ is not reset, so handles kept from before the call do not come to name new items.
void CQMListWindow::DeleteAllItems()
{
    setRedraw(false);
    changingRows_ = true;
    clearRows();
    changingRows_ = false;
    root_->children.clear();
    items_.clear();
    notified_ = 0;
    setRedraw(true);
}

bool CQMListWindow::Expand(HTREEITEM handle, int code)
{
    CTreeViewItem* item = handle == kRootItem ? nullptr : itemOf(handle);
    if (!item || code < TVE_COLLAPSE || code > TVE_TOGGLE)
        return false;
    const bool expanded = code == TVE_COLLAPSE ? false
                          : code == TVE_EXPAND ? true
                                               : !item->expanded;
    // The flag is set before RebuildRows because addShownRows reads it. An item already in the
    // wanted state needs no work and still gives true.
    if (expanded != item->expanded) {
        item->expanded = expanded;
        if (!item->children.empty())
            RebuildRows();
        else
            viewport()->update(); // the heading's image may change
    }
    return true;
}

void CQMListWindow::CheckOnlineItem(HTREEITEM handle)
{
    CTreeViewItem* item = handle == kRootItem ? nullptr : itemOf(handle);
    if (!item)
        return;
    item->onlineTested = true;
    item->onlineAvailable = !qm::isOnlineArticleMissing(std::uint32_t(item->param));
    // The marker takes room after the text and may change the wrapping, so the kept height is
    // dropped and the next MeasureRow of the item works it out again.
    item->height = -1;
}

bool CQMListWindow::ShowsOnlineMarker(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item && item->onlineTested && !item->onlineAvailable;
}

void CQMListWindow::addShownRows(const CTreeViewItem& item)
{
    for (const auto& child : item.children) {
        insertRow(rowCount(), std::uintptr_t(child->handle));
        if (child->expanded)
            addShownRows(*child);
    }
}

void CQMListWindow::RebuildRows()
{
    if (changingRows_)
        return;
    changingRows_ = true;
    // The selection is remembered by handle, since row numbers shift. Redraw is off to spare a
    // refresh for each inserted row. setCurrentRow may scroll, so setTopRow comes after it and
    // puts the old position back, or the last possible one if the list has become too short.
    const int top = topRow();
    const HTREEITEM selected = GetItemAtRow(currentRow());
    setRedraw(false);
    clearRows();
    addShownRows(*root_);
    // The selection stays on its item; when that item is no longer shown, nothing is selected.
    setCurrentRow(GetRowOfItem(selected));
    setTopRow(top);
    setRedraw(true);
    changingRows_ = false;
}

// Gives the first top-level item, not the invisible root.
HTREEITEM CQMListWindow::GetRootItem() const
{
    return root_->children.empty() ? 0 : root_->children.front()->handle;
}

HTREEITEM CQMListWindow::GetChildItem(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item && !item->children.empty() ? item->children.front()->handle : 0;
}

HTREEITEM CQMListWindow::GetNextSiblingItem(HTREEITEM handle) const
{
    const CTreeViewItem* item = handle == kRootItem ? nullptr : itemOf(handle);
    if (!item || !item->parent)
        return 0;
    const auto& siblings = item->parent->children;
    const int index = item->parent->indexOf(item);
    return index + 1 < int(siblings.size()) ? siblings[std::size_t(index + 1)]->handle : 0;
}

HTREEITEM CQMListWindow::GetNextItem(HTREEITEM handle, int code) const
{
    const CTreeViewItem* item = handle == kRootItem ? nullptr : itemOf(handle);
    if (!item || code != TVGN_PARENT)
        return 0;
    return item->parent->handle;
}

bool CQMListWindow::ItemHasChildren(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item && !item->children.empty();
}

bool CQMListWindow::IsExpanded(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item && item->expanded;
}

QString CQMListWindow::GetItemText(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item ? item->text : QString();
}

int CQMListWindow::GetItemImage(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item ? item->image : 0;
}

std::uintptr_t CQMListWindow::GetItemParam(HTREEITEM handle) const
{
    const CTreeViewItem* item = itemOf(handle);
    return item ? item->param : 0;
}

bool CQMListWindow::SetItemParam(HTREEITEM handle, std::uintptr_t value)
{
    CTreeViewItem* item = handle == kRootItem ? nullptr : itemOf(handle);
    if (!item)
        return false;
    item->param = value;
    return true;
}

HTREEITEM CQMListWindow::GetSelectedItem() const
{
    const HTREEITEM item = GetItemAtRow(currentRow());
    return item ? item : kRootItem;
}

HTREEITEM CQMListWindow::GetItemAtRow(int row) const
{
    return row >= 0 && row < rowCount() ? HTREEITEM(rowData(row)) : 0;
}

// An item inside a collapsed branch has no row and is refused; the branches above it are not
// opened.
bool CQMListWindow::SelectItem(HTREEITEM handle)
{
    const int row = GetRowOfItem(handle);
    if (row < 0)
        return false;
    setCurrentRow(row);
    return true;
}

// Measuring and drawing share this path, so the row's height and the lines drawn in it come from
// the same wrapping. A change that affects the layout must not depend on `painter`.
int CQMListWindow::DrawNode(QPainter* painter, HTREEITEM handle, const QRect& rect, bool selected)
{
    const CTreeViewItem* item = itemOf(handle);
    if (!item || item == root_.get())
        return 0;
    qm::ListTextMeasurer& measurer = measurer_ ? *measurer_ : qm::defaultListMeasurer();
    const bool bold = (item->state & TVIS_BOLD) != 0;
    const qm::ListFont font{bold ? fontSize_ - 1 : fontSize_, bold};

    // In a row 200 wide at x 0, with indentation level 1 and an icon, the text starts at 2 + 16 +
    // 17 = 35. The inner right edge is 198, which leaves 198 + 1 - 35 = 164 pixels for the text.
    const QRect inner = rect.adjusted(kRowInsetLeft, 1, -kRowInsetRight, 0);
    const RowIndent indent = rowIndent(*item);
    int x = inner.left() + indent.level * kIndentPerLevel;
    if (indent.image != 0) {
        if (painter) {
            const QPixmap& icon = icons_.icon(indent.image);
            if (!icon.isNull())
                painter->drawPixmap(x, inner.top(), qm::kListIconSize, qm::kListIconSize, icon);
        }
        x += kIconAdvance;
    }

    const bool marker = item->onlineTested && !item->onlineAvailable;
    const int markerId = selected ? qm::kOnlineMarkerSelected : qm::kOnlineMarker;
    // The unselected marker's width is used in both states, so selecting a row does not change the
    // wrapping its height was measured with.
    const int markerWidth = marker ? icons_.width(qm::kOnlineMarker) : 0;
    const qm::WrappedText wrapped = qm::wrapListText(item->text, inner.right() + 1 - x, measurer,
                                                     font, markerWidth, kContinuationIndent);
    const int textHeight = std::max(wrapped.height, measurer.lineHeight(font));
    if (painter) {
        const QPoint origin(x, inner.top());
        qm::drawWrappedText(*painter, wrapped, origin, font);
        if (marker) {
            const QPixmap& bitmap = icons_.icon(markerId);
            if (!bitmap.isNull())
                painter->drawPixmap(origin + wrapped.markerPos + QPoint(0, 2), bitmap);
        }
    }
    return 1 + textHeight + 1;
}

// Level 1 with three leading blanks gives 1 + 3 / 2 = 2, and image 323 brings that back to 1. The
// open heading appears only in the result; the item keeps its image 138.
CQMListWindow::RowIndent CQMListWindow::rowIndent(const CTreeViewItem& item)
{
    RowIndent indent{item.level + leadingBlanks(item.text) / 2, item.image};
    if (indent.image == kImageHeading && item.expanded)
        indent.image = kImageHeadingOpen;
    if (indent.image == kImageOutdent && indent.level > 0)
        --indent.level;
    return indent;
}

int CQMListWindow::WidthForOneLineRows()
{
    qm::ListTextMeasurer& measurer = measurer_ ? *measurer_ : qm::defaultListMeasurer();
    int widest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        const CTreeViewItem* item = itemOf(GetItemAtRow(row));
        if (!item)
            continue;
        const bool bold = (item->state & TVIS_BOLD) != 0;
        const qm::ListFont font{bold ? fontSize_ - 1 : fontSize_, bold};
        const RowIndent indent = rowIndent(*item);
        const bool marker = item->onlineTested && !item->onlineAvailable;
        // These must stay the same parts that DrawNode sets side by side; one left out here would
        // let a row wrap at the returned width.
        const int text = indent.level * kIndentPerLevel + (indent.image ? kIconAdvance : 0) +
                         measurer.textWidth(font, item->text.trimmed()) +
                         (marker ? icons_.width(qm::kOnlineMarker) : 0);
        widest = std::max(widest, text);
    }
    // The rows' insets, the scroll bar's room and the frame.
    return widest + kRowInsetLeft + kRowInsetRight + GetVScrollWidth() +
           (width() - contentsRect().width());
}

int CQMListWindow::HeightForAllRows()
{
    // Measured here: a hidden list hears of a new width only when it is shown.
    const int width = rowWidth();
    int total = height() - contentsRect().height();
    for (int row = 0; row < rowCount(); ++row)
        total += MeasureRow(row, width);
    return total;
}

int CQMListWindow::MeasureRow(int row, int width)
{
    CTreeViewItem* item = itemOf(GetItemAtRow(row));
    if (!item)
        return 0;
    // An item keeps the height for one width only, since another width may wrap the text
    // differently; a negative height means there is none to reuse.
    if (item->height < 0 || item->measuredWidth != width) {
        item->height = DrawNode(nullptr, item->handle, QRect(0, 0, width, 1), false);
        item->measuredWidth = width;
    }
    return item->height;
}

void CQMListWindow::DrawRow(QPainter& painter, int row, const QRect& rect, bool selected)
{
    DrawNode(&painter, GetItemAtRow(row), rect, selected);
}

NMTreeView CQMListWindow::notifyRecord(int code, const QPoint& point) const
{
    NMTreeView record;
    record.code = code;
    record.idFrom = childId();
    record.item = GetItemAtRow(currentRow());
    // With nothing selected the item is 0 and is not found, so state and lParam keep their
    // defaults. TVIS_SELECTED goes into the record only, not into the item's own state.
    if (const CTreeViewItem* item = itemOf(record.item)) {
        record.state = item->state | TVIS_SELECTED;
        record.lParam = item->param;
    }
    record.point = point;
    return record;
}

void CQMListWindow::OnCurrentRowChanged(int, int current)
{
    // Every change to another item is reported, the first selection of row 0 as well; a
    // rebuild that keeps the item selected reports nothing.
    const HTREEITEM item = GetItemAtRow(current);
    if (item == 0 || item == notified_)
        return;
    // Set before the signal, so a handler that changes the list finds it up to date. A current row
    // of -1 does not reach this line: clearRows within RebuildRows passes -1, and the same item
    // selected again afterwards is not reported twice.
    notified_ = item;
    emit selChanged(notifyRecord(TVN_SELCHANGED, QPoint()));
}

void CQMListWindow::OnDoubleClick(const QPoint& pos)
{
    const int row = rowAt(pos);
    if (row >= 0)
        setCurrentRow(row);
    const HTREEITEM selected = GetItemAtRow(currentRow());
    if (selected == 0)
        return;
    // Toggling first lets the handlers of dblClicked see the new state. RebuildRows keeps the
    // selection on its item, so the record below still names it.
    if (expandOnDoubleClick_)
        Expand(selected, TVE_TOGGLE);
    emit dblClicked(notifyRecord(NM_DBLCLK, pos));
}

void CQMListWindow::resizeEvent(QResizeEvent* event)
{
    CQMListCtrl::resizeEvent(event);
    // Row heights depend on the width only; a change of height re-measures nothing.
    const int width = rowWidth();
    if (width != lastWidth_) {
        // Stored before remeasureRows, whose refresh may show or hide the scroll bar and so resize
        // the viewport again; a nested call then finds the width unchanged and stops.
        lastWidth_ = width;
        remeasureRows();
    }
}

void CQMListWindow::SetFontPointSize(int tenths)
{
    fontSize_ = tenths;
    remeasureRows();
    update();
}
