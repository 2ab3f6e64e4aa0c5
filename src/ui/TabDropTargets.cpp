/*
 * Takes text dropped or sent from elsewhere to the search or dictionary tab. The frame window is
 * looked up afresh on each call and used through its ToolbarHost side; without one, each request
 * returns false. dropTextOnTabs only decides where the text goes, and the two request functions it
 * calls open a tab where needed and pass the text on.
 */
#include "ui/TabDropTargets.h"

#include "ui/AppServices.h"
#include "ui/CQMToolbar.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

namespace qm {

namespace {

QWidget* frameWindow()
{
    auto* app = appServices();
    return app ? app->GetBaseWindow() : nullptr;
}

ToolbarHost* toolbarHost()
{
    // A null frame window, or one that is no ToolbarHost, gives null.
    return dynamic_cast<ToolbarHost*>(frameWindow());
}

bool holds(QWidget* tab, QWidget* target)
{
    return tab && target && tab->isVisible() && (tab == target || tab->isAncestorOf(target));
}

} // namespace

bool dictionaryTabExists()
{
    ToolbarHost* host = toolbarHost();
    return host && host->dictionaryTab();
}

// Trims at the ends only: "(well-known)," becomes "well-known", and text without a letter or digit
// becomes empty.
QString lookUpText(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (end > first && !text[end - 1].isLetterOrNumber())
        --end;
    while (first < end && !text[first].isLetterOrNumber())
        ++first;
    return text.mid(first, end - first);
}

bool lookUpInDictionaryTab(const QString& text, bool openTab)
{
    ToolbarHost* host = toolbarHost();
    const QString word = lookUpText(text);
    if (!host || word.isEmpty())
        return false;
    QWidget* tab = host->dictionaryTab();
    if (!tab && openTab) {
        host->runCommand(CQMToolbar::kCmdDictionaryTab);
        // Asked for again, since the command may have created the tab; it can still be null.
        tab = host->dictionaryTab();
    }
    if (!tab)
        return false;
    // Called by name, so the tab's method must be invokable under exactly this name and take a
    // QString.
    QMetaObject::invokeMethod(tab, "LookUpWord", Q_ARG(QString, word));
    return true;
}

bool searchInSearchTab(const QString& text)
{
    ToolbarHost* host = toolbarHost();
    if (!host)
        return false;
    QWidget* tab = host->searchTab();
    if (!tab) {
        host->runCommand(CQMToolbar::kCmdSearchTab);
        tab = host->searchTab();
    }
    if (!tab)
        return false;
    // Unlike a dictionary word, the text goes over untrimmed.
    QMetaObject::invokeMethod(tab, "SearchForText", Q_ARG(QString, text));
    return true;
}

bool dropTextOnTabs(QWidget* target, const QString& text)
{
    ToolbarHost* host = toolbarHost();
    if (!host || !target || text.isEmpty())
        return false;
    if (holds(host->searchTab(), target))
        return searchInSearchTab(text);
    // The tab is already there and visible, so it need not be opened.
    if (holds(host->dictionaryTab(), target))
        return lookUpInDictionaryTab(text, false);
    // The frame window cannot be null here, as `host` was cast from it.
    auto* toolbar = frameWindow()->findChild<CQMToolbar*>();
    // Without a toolbar the -1 falls to the default, and the drop is refused.
    switch (toolbar ? toolbar->HitTestDropTarget(target) : -1) {
    case 1:
        return lookUpInDictionaryTab(text, true);
    case 2:
        return searchInSearchTab(text);
    default:
        return false;
    }
}

} // namespace qm
