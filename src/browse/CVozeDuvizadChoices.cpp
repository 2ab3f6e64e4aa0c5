// The device's choices: the category and content drop-downs, the FIND list and its type-ahead.

#include "browse/CVozeDuvizadMainWin.h"
#include "browse/VozeDuvizadChoices.h"
#include "browse/VozeDuvizadControls.h"
#include "browse/VozeDuvizadListWin.h"
#include "browse/VozeDuvizadVirtualListContainer.h"
#include "data/db/DatabaseError.h"
#include "data/db/VozeDuvizadSets.h"
#include "data/listdata/BaseListData.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/CDibButton.h"
#include "ui/UiKit.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QListWidget>

using namespace qm;

namespace {

/// The wait cursor for the lifetime of the object.

} // namespace

// Flips the category list and closes the content and FIND lists, so these three do not stay open
// over one another.
void CVozeDuvizadMainWin::ToggleCategoryList()
{
    categoryList_->setVisible(!categoryList_->isVisible());
    if (categoryList_->isVisible())
        categoryList_->raise();
    contentList_->hide();
    HideFindList();
}

void CVozeDuvizadMainWin::ToggleContentList()
{
    contentList_->setVisible(!contentList_->isVisible());
    if (contentList_->isVisible())
        contentList_->raise();
    categoryList_->hide();
    HideFindList();
}

void CVozeDuvizadMainWin::setCategory(int category)
{
    category_ = category;
    // UpdateLists reads the titles again when this flag or the content flag is set.
    categoryChanged_ = true;
    // An open random set is closed before its category changes, so that rows found for the old one
    // are not read on.
    if (randomSet_->IsOpen())
        randomSet_->Close();
    randomSet_->SetCategory(category);
}

void CVozeDuvizadMainWin::setContent(int content)
{
    content_ = content;
    contentChanged_ = true;
    // Unlike the category, the content also goes to the statistics set.
    stats_->SetContent(content);
    if (randomSet_->IsOpen())
        randomSet_->Close();
    randomSet_->SetContent(content);
}

void CVozeDuvizadMainWin::OnCategoryChanged()
{
    WaitCursor wait;
    HideFindList();
    categoryList_->hide();
    const int row = categoryList_->listBox()->currentRow();
    // The row is -1 when none is current. That, or picking the category already in force, clears
    // the flag, and UpdateLists then reads nothing unless the content flag is set.
    if (row >= 0 && row < vd::kCategoryCount && row != category_) {
        setCategory(row);
        allCategories_->SetCaption(vd::CategoryLabel(row));
        PushState();
    } else {
        categoryChanged_ = false;
    }
    UpdateLists();
}

void CVozeDuvizadMainWin::onContentSelChanged(const NMTreeView& notify)
{
    if (notify.code == TVN_SELCHANGED)
        OnContentChanged();
}

void CVozeDuvizadMainWin::OnContentChanged()
{
    WaitCursor wait;
    contentList_->hide();
    HideFindList();
    const HTREEITEM item = contentList_->GetSelectedItem();
    // With no real row selected the lists are closed but the titles stay as they are.
    if (item == kRootItem || item == 0)
        return;
    const int row = int(contentList_->GetItemParam(item));
    const int content = vd::ContentValueOfRow(row);
    // The comparison uses the content value mapped from the row, while the caption below goes by
    // the row itself.
    if (content != content_) {
        setContent(content);
        allContent_->SetCaption(vd::ContentRowText(row));
        PushState();
    } else {
        contentChanged_ = false;
    }
    UpdateLists();
}

// Closes the title list and its entry field; when a choice has changed, it also switches the title
// list to the source that answers the choices and starts the search afresh from the top.
void CVozeDuvizadMainWin::UpdateLists()
{
    searchEdit_->hide();
    titleList_->hide();
    if (!categoryChanged_ && !contentChanged_)
        return;
    // Zero for both means no restriction, so the index file serves; any other pair needs the
    // database filter. Either way listCount_ must be renewed, as RunTypeAhead does nothing while
    // it is zero.
    if (category_ == 0 && content_ == 0) {
        titleList_->UseFileList();
        listCount_ = titleList_->ReadIndexCount();
    } else {
        titleList_->UseDatabaseList();
        listCount_ = titleList_->SetFilter(category_, content_);
    }
    titleList_->raise();
    if (CVozeDuvizadTreeControl* list = titleList_->GetCurrentList()) {
        list->raise();
        list->Layout(1, true);
        list->OnVScroll(CQMVListWnd::SB_TOP);
    }
    // The field is emptied first, so the type-ahead run loads the first page and chooses row 0.
    searchEdit_->clear();
    RunTypeAhead();
}

void CVozeDuvizadMainWin::ShowFindList()
{
    hideDropDowns();
    if (titleList_->GetCount() == 0) {
        uiKit().showMessage(QString::fromLatin1(kNoItems));
        return;
    }
    titleList_->setVisible(true);
    titleList_->raise();
    if (CVozeDuvizadTreeControl* list = titleList_->GetCurrentList()) {
        list->show();
        list->raise();
    }
    searchEdit_->update();
    searchEdit_->show();
    searchEdit_->raise();
    // The field holds the focus while the list is open; the arrow keys are passed to the list by
    // onSearchKey.
    searchEdit_->setFocus();
    closeStrip_->show();
    closeStrip_->raise();
    close_->show();
    // Raised after the strip, so that the button lies above its panel.
    close_->raise();
}

void CVozeDuvizadMainWin::HideFindList()
{
    titleList_->hide();
    searchEdit_->hide();
    closeStrip_->hide();
    close_->hide();
}

void CVozeDuvizadMainWin::onSearchKey(int key)
{
    CVozeDuvizadTreeControl* list = titleList_->GetCurrentList();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Letters typed faster than the type-ahead's delay choose the row they lead to.
        runPendingTypeAhead();
        // The value returned by LoadChosenRow travels as lParam and reaches AddChosenItem through
        // OnPrivateMessage.
        if (list)
            postMessage(this, QMM_JLITEMCHOSEN, 0, titleList_->LoadChosenRow());
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The edit keeps the focus: its arrows choose the row above or below in the list.
        runPendingTypeAhead();
        if (list)
            list->ChooseByKey(key);
        return;
    default:
        // Each further key restarts the delay, so the search runs once after a burst of typing.
        searchTimer_.start(kTypeAheadDelayMs, this);
        return;
    }
}

void CVozeDuvizadMainWin::runPendingTypeAhead()
{
    // Without this check an arrow key would first jump back to the row the text leads to, and
    // repeated presses could not move on.
    if (!searchTimer_.isActive())
        return;
    searchTimer_.stop();
    RunTypeAhead();
}

void CVozeDuvizadMainWin::RunTypeAhead()
{
    searchEdit_->update();
    if (listCount_ <= 0)
        return;
    CVozeDuvizadTreeControl* list = titleList_->GetCurrentList();
    CBaseListData* data = titleList_->GetCurrentData();
    if (!data)
        return;
    const QString text = searchEdit_->text().left(99);
    try {
        // Empty text chooses row 0 below whatever FindByText returns, so the first page is loaded
        // for it.
        if (text.isEmpty())
            titleList_->LoadPage(0);
        const int row = data->FindByText(text);
        list->SetTopIndex(row);
        // The row the text leads to shows as chosen: it is the one Enter adds.
        list->ChooseRow(text.isEmpty() ? 0 : row);
    } catch (const DatabaseError&) {
        // reported by the recordset; the list stays where it was
    }
}

void CVozeDuvizadMainWin::ReloadTitles()
{
    titleList_->Reload();
    categoryChanged_ = true; // the lists are read again for the choices as they are
    UpdateLists();
    // Left set, the flag would make a later UpdateLists read the lists again although no choice
    // had changed.
    categoryChanged_ = false;
}
