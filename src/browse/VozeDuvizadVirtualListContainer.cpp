#include "browse/VozeDuvizadVirtualListContainer.h"

#include "data/db/DatabaseError.h"
#include "data/db/XDatabase.h"
#include "data/listdata/VozeDuvizadFileVirtualList.h"
#include "data/listdata/VozeDuvizadVirtualData.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/UiKit.h"

namespace {

// Notification codes of the list windows.
constexpr int kSelectionCode = 1;
constexpr int kFocusCode = 4;

} // namespace

VozeDuvizadVirtualListContainer::VozeDuvizadVirtualListContainer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VozeDuvizadVirtualListContainer"));
}

VozeDuvizadVirtualListContainer::~VozeDuvizadVirtualListContainer() = default;

bool VozeDuvizadVirtualListContainer::Create(const QRect& rect, QWidget* parent, int id)
{
    id_ = id;
    setParent(parent);
    setGeometry(rect);
    qm::AppServices* app = qm::appServices();
    CQMDatabase* database = app ? app->GetDatabase() : nullptr;
    if (!database) {
        qm::uiKit().showMessage(CVozeDuvizadVirtualData::NoDatabaseMessage());
        return false;
    }
    auto databaseData = std::make_unique<CVozeDuvizadVirtualData>(database);
    try {
        databaseData->OpenEmpty();
    } catch (const qm::DatabaseError&) {
        return false; // reported by the recordset; the box stays empty
    }
    databaseData_ = std::move(databaseData);
    fileData_ = openTitleFile();
    count_ = ReadIndexCount();

    fileList_ = makeList(fileData_.get());
    databaseList_ = makeList(databaseData_.get());
    databaseList_->hide();
    current_ = fileList_.get();
    currentData_ = fileData_.get();
    QWidget::show();
    return true;
}

std::unique_ptr<CVozeDuvizadTreeControl>
VozeDuvizadVirtualListContainer::makeList(CBaseListData* data)
{
    auto list = std::make_unique<CVozeDuvizadTreeControl>(data, this);
    list->SetFontPointSize(kListFontSize);
    list->Create(CQMVListWnd::WS_VISIBLE | CQMVListWnd::WS_VSCROLL, 0,
                 rect().adjusted(1, 1, -1, -1), this, id_);
    list->Relayout();
    connect(list.get(), &CQMVListWnd::command, this,
            &VozeDuvizadVirtualListContainer::onListCommand);
    return list;
}

void VozeDuvizadVirtualListContainer::show(CVozeDuvizadTreeControl* list, CBaseListData* data)
{
    if (!list)
        return;
    if (current_ && current_ != list)
        current_->hide();
    current_ = list;
    currentData_ = data;
    current_->show();
}

std::unique_ptr<CVozeDuvizadFileVirtualList> VozeDuvizadVirtualListContainer::openTitleFile()
{
    qm::AppServices* app = qm::appServices();
    return std::make_unique<CVozeDuvizadFileVirtualList>(app ? app->GetUserDataDir() : QString(),
                                                         QString::fromLatin1(kTitleFile));
}

void VozeDuvizadVirtualListContainer::Reload()
{
    if (!databaseData_)
        return;
    // The database view opens again at its next filter, which counts its rows afresh.
    try {
        databaseData_->OpenEmpty();
    } catch (const qm::DatabaseError&) {
        // reported by the recordset; the next filter tries again
    }
    // The title file was replaced: the file list reads the new one. The old list goes before
    // the data it shows.
    const bool fileCurrent = current_ == fileList_.get();
    fileList_.reset();
    fileData_ = openTitleFile();
    fileList_ = makeList(fileData_.get());
    if (fileCurrent) {
        current_ = nullptr;
        show(fileList_.get(), fileData_.get());
    } else {
        fileList_->hide();
    }
}

void VozeDuvizadVirtualListContainer::UseFileList()
{
    show(fileList_.get(), fileData_.get());
    if (fileList_)
        count_ = ReadIndexCount();
}

void VozeDuvizadVirtualListContainer::UseDatabaseList()
{
    show(databaseList_.get(), databaseData_.get());
}

int VozeDuvizadVirtualListContainer::SetFilter(int category, int content)
{
    if (!databaseData_)
        return 0;
    try {
        count_ = databaseData_->SetFilter(category, content);
    } catch (const qm::DatabaseError&) {
        count_ = 0; // reported by the recordset
    }
    if (count_ > 0) {
        databaseData_->LoadPage(1);
        if (current_)
            current_->SetTopIndex(0);
    }
    return count_;
}

int VozeDuvizadVirtualListContainer::ReadIndexCount()
{
    // The count of the index the file list read or built: the same file reread would be
    // missing whenever the program's folder kept it from being written.
    if (!fileData_ || (!fileData_->IndexOpened() && fileData_->GetCount() == 0)) {
        qm::uiKit().showMessage(QString::fromLatin1(kIndexMissing));
        return 0;
    }
    return fileData_->GetCount();
}

int VozeDuvizadVirtualListContainer::LoadPage(int row)
{
    return currentData_ ? currentData_->EnsureRowLoaded(row) : 0;
}

int VozeDuvizadVirtualListContainer::LoadChosenRow()
{
    if (!current_)
        return 0;
    // The title file's data takes record indexes from 0, so the list's own answer for its last
    // row would be "no such row": that row is loaded by its index and reported plus one.
    const int row = current_->selection();
    if (current_ == fileList_.get() && row >= 1 && row <= count_) {
        fileData_->EnsureRowLoaded(row - 1);
        return row + 1;
    }
    return current_->LoadSelectedRow();
}

void VozeDuvizadVirtualListContainer::onListCommand(int id, int code)
{
    if (id != id_ || !current_)
        return;
    if (code == kFocusCode) {
        raise();
        current_->setFocus();
    } else if (code == kSelectionCode || code == CQMVListWnd::kClickCode) {
        if (QWidget* target = parentWidget())
            qm::postMessage(target, qm::QMM_JLITEMCHOSEN, 0, LoadChosenRow());
    }
}

void VozeDuvizadVirtualListContainer::paintEvent(QPaintEvent*)
{
    CVozeDuvizadTreeControl::PaintBox(*this);
}

void VozeDuvizadVirtualListContainer::resizeEvent(QResizeEvent*)
{
    for (CVozeDuvizadTreeControl* list : {fileList_.get(), databaseList_.get()})
        CVozeDuvizadTreeControl::FitInBox(list, *this);
}
