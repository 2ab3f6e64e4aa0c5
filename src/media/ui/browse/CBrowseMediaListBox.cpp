/*
 * Builds two list controls over two data files and lets one of them be seen at a time. Create has
 * to run first: it makes the data objects, then the lists that are given plain pointers to them.
 * After that showList only swaps which list is visible and moves current_ and currentData_
 * together. A resize refits both lists, so the hidden one has the right size when it is switched
 * in.
 */
#include "media/ui/browse/CBrowseMediaListBox.h"

#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "ui/AppServices.h"

CBrowseMediaListBox::CBrowseMediaListBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BrowseMediaVirtualListBox"));
}

CBrowseMediaListBox::~CBrowseMediaListBox() = default;

bool CBrowseMediaListBox::Create(const QRect& rect, QWidget* parent, int id,
                                 const QString& programDir)
{
    id_ = id;
    setParent(parent);
    setGeometry(rect);
    QString folder = programDir;
    if (folder.isEmpty()) {
        const qm::AppServices* app = qm::appServices();
        // Without an application there is no folder to fall back on, so creation stops before any
        // list is made.
        if (!app)
            return false;
        folder = app->GetUserDataDir();
    }
    disc1Data_ =
        std::make_unique<CVozeDuvizadFileVirtualList>(folder, QString::fromLatin1(kDisc1File));
    disc2Data_ =
        std::make_unique<CVozeDuvizadFileVirtualList>(folder, QString::fromLatin1(kDisc2File));
    disc1List_ = makeList(disc1Data_.get(), true);
    disc2List_ = makeList(disc2Data_.get(), false);
    current_ = disc1List_.get();
    currentData_ = disc1Data_.get();
    QWidget::show();
    return true;
}

std::unique_ptr<CVozeDuvizadTreeControl> CBrowseMediaListBox::makeList(CBaseListData* data,
                                                                       bool visible)
{
    // The disc lists scroll with a bar of their own: without one, hundreds of rows could be
    // reached only with the wheel. Scrolling stops with the last row at the bottom.
    auto list = std::make_unique<CVozeDuvizadTreeControl>(data, this);
    list->SetFontPointSize(kListFontSize);
    // The rectangle is one pixel smaller than the box on each side, so the list does not cover the
    // box's outermost pixels.
    list->Create((visible ? CQMVListWnd::WS_VISIBLE : 0u) | CQMVListWnd::WS_VSCROLL,
                 CQMVListWnd::kFillLastPage | CQMVListWnd::kKeyboardChoice,
                 rect().adjusted(1, 1, -1, -1), this, id_);
    list->Relayout();
    if (!visible)
        list->hide();
    return list;
}

void CBrowseMediaListBox::showList(CVozeDuvizadTreeControl* list, CBaseListData* data)
{
    // The lists are null until Create has made them, so a switch before that changes nothing.
    if (!list)
        return;
    // Choosing the list already on view skips the hide, so it is not hidden only to be shown
    // again.
    if (current_ && current_ != list)
        current_->hide();
    current_ = list;
    currentData_ = data;
    current_->raise();
    current_->show();
}

void CBrowseMediaListBox::ShowDisc1List()
{
    showList(disc1List_.get(), disc1Data_.get());
}

void CBrowseMediaListBox::ShowDisc2List()
{
    showList(disc2List_.get(), disc2Data_.get());
}

void CBrowseMediaListBox::paintEvent(QPaintEvent*)
{
    CVozeDuvizadTreeControl::PaintBox(*this);
}

void CBrowseMediaListBox::resizeEvent(QResizeEvent*)
{
    for (CVozeDuvizadTreeControl* list : {disc1List_.get(), disc2List_.get()})
        CVozeDuvizadTreeControl::FitInBox(list, *this);
}
