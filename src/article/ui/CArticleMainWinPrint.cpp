// The article window's Print: the print choice dialog, offered what is available, then each
// chosen part printed in a fixed order by the window that shows it, all into one document.

#include "article/ArticleDoc.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CQMPrintChoiceDlg.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "ui/AppServices.h"
#include "ui/CGenericTabWin.h"
#include "ui/CRollOverButton.h"
#include "ui/PrintJob.h"

#include <QVariant>

using namespace qm;

namespace {

/// The frame's search or dictionary tab (by its feature id), wherever it is placed now.
QWidget* frameTab(QWidget* near, int id)
{
    auto* app = appServices();
    QWidget* frame = app ? app->GetBaseWindow() : nullptr;
    for (QWidget* root : {frame, near}) {
        if (!root)
            continue;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (w->property("tabId").toInt() == id)
                return w;
        }
    }
    return nullptr;
}

int runPrintChoiceDialog(const CArticleMainWin::PrintOffer& offer)
{
    CQMPrintChoiceDlg dialog;
    CQMPrintChoiceDlg::Availability available;
    available.relatedOnDisc = offer.related;
    available.relatedOnline = offer.online;
    available.selectedParagraphs = offer.selectedParagraphs;
    available.searchResults = offer.searchResults;
    available.dictionary = offer.dictionary;
    dialog.SetAvailability(available);
    return dialog.DoModal();
}

} // namespace

void CArticleMainWin::Print()
{
    PrintOffer offer;
    offer.related = buttons_[1] && buttons_[1]->isEnabled();
    offer.online = buttons_[2] && buttons_[2]->isEnabled();
    offer.selectedParagraphs = textWin_ && !textWin_->GetSelectedText().empty();
    QWidget* search = frameTab(this, kFeatureSearchTab);
    offer.searchResults =
        search && search->isVisible() && sendMessage(search, QMM_HASSEARCHRESULTS, 0, 0) != 0;
    QWidget* dictionary = frameTab(this, kFeatureDictionaryTab);
    offer.dictionary = dictionary && dictionary->isVisible();
    PrintChoices(printChooser_ ? printChooser_(offer) : runPrintChoiceDialog(offer));
}

void CArticleMainWin::PrintChoices(int choices)
{
    if (choices == 0 || choices == 2)
        return;
    // One choice, one document: the printer is asked for once and each part follows the
    // last on a new page. Printed to a file, it is proposed under the article's title.
    SharedPrintJob job(doc_ && doc_->IsLoaded() ? fromCp1252(doc_->GetTitle()) : QString());
    for (int bit :
         {kPrintEntireArticle, kPrintCurrentSection, kPrintCurrentPage, kPrintSelectedText}) {
        if (choices & bit)
            sendMessage(textWin_, QMM_PRINTARTICLETEXT, 0, bit);
    }
    // The panes print themselves when they are there; the search and dictionary tabs are
    // asked through their own entry points.
    const std::pair<int, Pane> panePrints[] = {
        {kPrintOutline, kOutlinePane}, {kPrintRelated, kRelatedPane}, {kPrintOnline, kOnlinePane}};
    for (const auto& [bit, pane] : panePrints) {
        if ((choices & bit) && GetPane(pane))
            sendMessage(GetPane(pane), QMM_PRINTARTICLETEXT, 0, bit);
    }
    if (choices & kPrintSearchResults) {
        if (QWidget* search = frameTab(this, kFeatureSearchTab))
            sendMessage(search, QMM_PRINTSEARCHRESULTS, 0, 0);
    }
    if (choices & kPrintDictionary) {
        if (QWidget* dictionary = frameTab(this, kFeatureDictionaryTab))
            QMetaObject::invokeMethod(dictionary, "PrintVisiblePane", Qt::DirectConnection);
    }
}
