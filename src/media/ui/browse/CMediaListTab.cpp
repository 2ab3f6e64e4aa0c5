/*
 * Fills a reference tab with the media kinds of a given list, and turns closing into a command or
 * a plain hide.
 */
#include "media/ui/browse/CMediaListTab.h"

#include "media/CMediaDisplayRef.h"

#include <QCloseEvent>

CMediaListTab::CMediaListTab(QWidget* parent)
    : CReferenceTab(parent)
{
    SetInsertPosition(TVI_SORT);
    SetReportsVisibility(true);
}

CMediaListTab::~CMediaListTab() = default;

void CMediaListTab::SetMediaList(const CReferenceList* list)
{
    // A null list leaves the present contents as they are.
    if (!list)
        return;
    media_ = std::make_unique<CReferenceList>();
    list->CopyByType(media_.get(), CMediaDisplayRef::kMediaKinds);
    FillList(media_.get());
}

void CMediaListTab::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (closeCommand_)
        closeCommand_();
    else
        hide();
}

