// The commands the frame passes to the article window: activation and idle time, copy and
// select all, Save As, stopping sounds, the text pane's pointing services, and the queries
// about the article on show.

#include "article/ArticleDoc.h"
#include "article/ArticleTextFind.h"
#include "article/ui/CArticleFilmStrip.h"
#include "article/ui/CArticleMainWin.h"
#include "article/ui/CArticleTextWin.h"
#include "article/ui/CMiniArticlePane.h"
#include "data/db/DatabaseError.h"
#include "data/db/TableSets.h"
#include "data/db/XDatabase.h"
#include "data/reference/HitList.h"
#include "data/reference/NotSupportedError.h"
#include "data/reference/ReferenceFactory.h"
#include "data/rin/Rin.h"
#include "platform/Cp1252.h"
#include "platform/Message.h"
#include "platform/MessageIds.h"
#include "platform/SettingsKeys.h"
#include "search/ui/SearchTabWin.h"
#include "ui/AppReferences.h"
#include "ui/AppServices.h"
#include "ui/CQMToolbar.h"
#include "ui/ClipboardText.h"
#include "ui/MessageBoxes.h"
#include "ui/SaveLocation.h"
#include "ui/TabDropTargets.h"
#include "ui/UiKit.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

using namespace qm;

// These handlers carry frame commands to whichever part of the window owns the work: the text
// pane, the film strip, a mini-article pane or the document. The queries keep no answers of their
// own; each works from the current document, panes and focus when it is called. The document and
// the text pane may both be missing, so the handlers test for them before use. In the other
// direction, pointingServices gives the text pane callbacks into the window, and through them a
// followed link or a dropped word leaves the pane.
void CArticleMainWin::SelectAll()
{
    if (textWin_ && doc_ && doc_->IsLoaded())
        textWin_->SelectAll();
}

void CArticleMainWin::Activate(bool becomingCurrent)
{
    // Without a loaded article neither branch runs, so the base class is not told of the change
    // either.
    if (!ShownReference())
        return;
    if (becomingCurrent) {
        CQMMainWin::Activate(true);
        postMessage(Frame(), QMM_SETSTATUSTEXT, 0, 0);
        repaint();
    } else {
        OnStop();
        // The position goes into the slot shared with the state last pushed, which OnRestoreState
        // reads to bring the reader back to the same place.
        RememberPosition();
        CQMMainWin::Activate(false);
    }
}

int CArticleMainWin::OnIdle(int count)
{
    return textWin_ && textWin_->LayOutNextSection(count) ? 1 : 0;
}

bool CArticleMainWin::CanSelectAll() const
{
    // The null test must come first, because textHasFocus uses textWin_ unchecked.
    return textWin_ && !textWin_->IsBusy() && textHasFocus();
}

// The caller must have made sure that textWin_ exists. Both tests are needed: isAncestorOf is
// false for the widget itself, and the focus may sit on a child of the pane.
bool CArticleMainWin::textHasFocus() const
{
    return textWin_->hasFocus() || textWin_->isAncestorOf(QApplication::focusWidget());
}

bool CArticleMainWin::HasHighlights() const
{
    return textWin_ && textWin_->HasHighlights();
}

CArticleTextWin::PointingServices CArticleMainWin::pointingServices()
{
    // Several of these callbacks hold a plain pointer to this window, so they must not be called
    // after it is destroyed.
    CArticleTextWin::PointingServices services;
    services.copy = [this] { Copy(); };
    // A followed link opens the article at the linked section.
    services.openLink = [this](int link) {
        // With fromRelated_ set, OpenArticle replaces the reference's hits with one marker at the
        // section of the first hit. It clears the flag after that, and also when it refuses the
        // reference.
        if (textWin_->OpenLink(link))
            fromRelated_ = true;
    };
    services.openLeadPicture = [this] { textWin_->OpenLeadPicture(); };
    services.openIconLine = [this](int line) { textWin_->OpenIconLine(line); };
    services.highlighterTip = [](bool on) {
        if (ToolPalette* palette = frameToolPalette())
            palette->SetHighlighterTip(on);
    };
    services.warn = [this](const QString& message) { qm::showWarningBox(this, message); };
    // A double-clicked word is looked up in the frame's dictionary tab, made on first use.
    services.lookUp = [](const QString& word) { lookUpInDictionaryTab(word, true); };
    // A selection dropped on the toolbar's Search or Dictionary button, or in the search or
    // dictionary tab, is searched for or looked up.
    services.dropText = [](QWidget* target, const QString& text) {
        return dropTextOnTabs(target, text);
    };
    services.linkStatus = [this](int link) { return LinkFirstLine(link); };
    return services;
}

QString CArticleMainWin::LinkFirstLine(int link) const
{
    // Read from the database's first lines until the thumbnail factory serves them.
    auto* app = appServices();
    CQMDatabase* database = app ? app->GetDatabase() : nullptr;
    const auto targets = doc_ ? doc_->GetLinkTargets() : std::nullopt;
    // The index is checked against the list before it is cast to an unsigned type; with 3 targets
    // only links 0 to 2 pass.
    if (!database || !targets || link < 0 || link >= static_cast<int>(targets->size()))
        return {};
    // A link that can't be resolved or read gives an empty line, the same as one out of range, so
    // callers need not handle these three exceptions.
    try {
        const auto reference =
            referenceFactory().CreateReferenceFromLink((*targets)[static_cast<std::size_t>(link)]);
        return reference ? FirstLineOf(database, reference->GetRin()) : QString();
    } catch (const NotSupportedError&) {
    } catch (const CRinException&) {
    } catch (const DatabaseError&) {
    }
    return {};
}

CMiniArticlePane* CArticleMainWin::FocusedMiniArticlePane() const
{
    QWidget* focus = QApplication::focusWidget();
    for (CMiniArticlePane* pane : findChildren<CMiniArticlePane*>()) {
        // The pane is compared with the focus widget as well, since a pane does not count as its
        // own ancestor.
        if (pane->isVisible() && focus && (pane == focus || pane->isAncestorOf(focus)))
            return pane;
    }
    return nullptr;
}

void CArticleMainWin::Copy()
{
    // A mini-article pane with the focus copies its own selection.
    if (CMiniArticlePane* pane = FocusedMiniArticlePane(); pane && pane->HasText()) {
        pane->CopyText();
        return;
    }
    // Otherwise only the text pane's selection, and only while the focus is there: the panes
    // and tabs that hold the focus copy their own.
    if (!textWin_ || !textHasFocus())
        return;
    const std::string text = textWin_->GetSelectedText();
    // Leaving here keeps what the clipboard already holds when nothing is selected.
    if (text.empty())
        return;
    copyToClipboard(text);
}

bool CArticleMainWin::OnUpdateCopy() const
{
    if (CMiniArticlePane* pane = FocusedMiniArticlePane(); pane && pane->HasText())
        return true;
    return textWin_ && textWin_->HasSelection();
}

QString CArticleMainWin::SaveAsName(const QString& title)
{
    return fileNameOfTitle(title, QStringLiteral(".txt"), QStringLiteral("article"));
}

namespace {

QString chooseSaveAsFile(QWidget* parent, const QString& proposed)
{
    QFileDialog dialog(parent, QString(), proposed, QStringLiteral("Text file (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one, so "notes" is saved as "notes.txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

} // namespace

void CArticleMainWin::OnSaveAs()
{
    if (!doc_ || !doc_->IsLoaded())
        return;
    const QString proposed = QDir(keptFolder(settings::kKeySaveAsFolder))
                                 .filePath(SaveAsName(fromCp1252(doc_->GetTitle())));
    // A chooser that has been set takes the place of the dialog; from either, an empty path means
    // that nothing is saved.
    const QString path =
        saveAsChooser_ ? saveAsChooser_(proposed) : chooseSaveAsFile(this, proposed);
    if (path.isEmpty())
        return;
    // SaveAsText returns a value only on failure. The folder is kept after a successful save
    // alone, so a failed or cancelled one leaves the next proposal unchanged.
    if (const auto failure = doc_->SaveAsText(path)) {
        showFailedSave(failure->withCause(QStringLiteral("Error writing file.  File not saved.")));
        return;
    }
    keepFolder(settings::kKeySaveAsFolder, path);
}

void CArticleMainWin::OnStop()
{
    if (textWin_)
        textWin_->StopSound();
    if (filmStrip_)
        filmStrip_->Stop();
}

std::uint32_t CArticleMainWin::GetCurrentRin() const
{
    // Unlike ShownReference, this does not ask whether the document is loaded.
    const CReference* r = doc_ ? doc_->GetReference() : nullptr;
    return r ? r->GetRin() : 0;
}

std::uint32_t CArticleMainWin::GetCurrentArticleNumber() const
{
    const std::uint32_t rin = GetCurrentRin();
    // Numbers from kOnlineRinMark upwards give 0, which is also the answer when there is no
    // article.
    return rin < kOnlineRinMark ? rin : 0;
}

bool CArticleMainWin::HasFindableText() const
{
    if (!doc_ || !doc_->IsLoaded() || !doc_->GetReference())
        return false;
    for (int i = 0; i < doc_->GetSectionCount(); ++i) {
        const auto section = doc_->GetSection(i);
        // The first section with text settles the answer; a section that can't be had is passed
        // over.
        if (section && !section->GetText().empty())
            return true;
    }
    return false;
}

std::unique_ptr<CReference> CArticleMainWin::FindInShownText(const QString& word) const
{
    // This check also guarantees the document and the reference that are used unchecked below.
    if (!HasFindableText())
        return nullptr;
    std::unique_ptr<CHitList> hits = findWordInArticle(*doc_, toCp1252(word));
    if (!hits)
        return nullptr;
    // The hits go on a copy that the caller owns, so the document's own reference and hit list
    // stay as they were.
    auto found = doc_->GetReference()->Clone();
    found->SetHitList(std::move(hits));
    return found;
}
