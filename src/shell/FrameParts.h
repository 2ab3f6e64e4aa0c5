#pragma once

// What the frame builds but does not define: the feature main windows, the two tab windows and
// the toolbar, made by id, and the dialogs and article-window facts its menu commands need. The
// frame asks these through one object so that each subsystem can plug its window in and tests
// can record what happens. DefaultFrameParts (DefaultFrameParts.cpp) makes the program's windows
// and runs its dialogs; an id with no window gets none.

#include "data/reference/Reference.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>

class CQMMainWin;
class QWidget;

namespace qm {

class ToolbarHost;

/// What the menu's rules need to know of the article window.
struct ArticleMenuState {
    bool canSelectAll = false;
    std::uint32_t articleNumber = 0; ///< the article on show; 0 for none
    std::uint32_t rin = 0;           ///< the item on show; 0 for none
    bool hasHighlights = false;
    bool openedFromFind = false; ///< the article on show was opened from Find
    bool hasText = false;        ///< the article on show has text to find words in
};

class FrameParts {
public:
    virtual ~FrameParts() = default;
    /// A new, not yet created, feature window for `featureId`; null for an id without one.
    virtual std::unique_ptr<CQMMainWin> CreateFeature(int featureId) = 0;
    /// The search (8007) or dictionary (8008) tab window, created hidden at `pos` in `parent`;
    /// null when it cannot be created.
    virtual QWidget* CreateTab(int tabId, const QPoint& pos, QWidget* parent) = 0;
    /// The main toolbar, created as a child of `parent` and reaching the frame through `host`;
    /// null when it cannot be created.
    virtual QWidget* CreateToolbar(ToolbarHost& host, QWidget* parent) = 0;
    /// Shows a plain message box.
    virtual void ShowMessage(const QString& text) = 0;

    // The menu's view of the article window and the dialogs its commands run modally.
    virtual ArticleMenuState ArticleState(CQMMainWin* /*article*/) { return {}; }
    /// The toolbar's Home, before the start menu: the media window's media stops, the article
    /// window's media strip rolls back up at once and its sound clip stops. Either window may
    /// be null (not made yet).
    virtual void StopMediaForHome(CQMMainWin* /*article*/, CQMMainWin* /*media*/) {}
    /// The frame is minimised while the atlas is current: it remembers where its floating
    /// children and its map are, to put them back at the next layout.
    virtual void SaveAtlasChildPositions(CQMMainWin* /*atlas*/) {}
    /// The frame is activated while the atlas is current: its distance calculator's restore
    /// flag is set.
    virtual void SetAtlasCalculatorRestoreFlag(CQMMainWin* /*atlas*/) {}
    /// The find dialog over item `rin`: the reference to what it found (the hits in the
    /// article), or null when it was cancelled or found nothing.
    virtual std::unique_ptr<CReference> RunFindDialog(std::uint32_t /*rin*/, QWidget* /*parent*/)
    {
        return nullptr;
    }
    /// The Options dialog; true when the reader confirmed it.
    virtual bool RunOptionsDialog(QWidget* /*parent*/) { return false; }
    /// The credits window, run modally.
    virtual void RunCreditsWindow(QWidget* /*parent*/) {}
    /// The wizard chooser, whose buttons post the five wizard messages to the frame.
    virtual void RunWizardChooser(QWidget* /*parent*/) {}
};

class DefaultFrameParts : public FrameParts {
public:
    std::unique_ptr<CQMMainWin> CreateFeature(int featureId) override;
    QWidget* CreateTab(int tabId, const QPoint& pos, QWidget* parent) override;
    QWidget* CreateToolbar(ToolbarHost& host, QWidget* parent) override;
    void ShowMessage(const QString& text) override;
    ArticleMenuState ArticleState(CQMMainWin* article) override;
    void StopMediaForHome(CQMMainWin* article, CQMMainWin* media) override;
    void SaveAtlasChildPositions(CQMMainWin* atlas) override;
    void SetAtlasCalculatorRestoreFlag(CQMMainWin* atlas) override;
    bool RunOptionsDialog(QWidget* parent) override;
    std::unique_ptr<CReference> RunFindDialog(std::uint32_t rin, QWidget* parent) override;
    void RunCreditsWindow(QWidget* parent) override;
    /// Runs "Select a Wizard" modally.
    void RunWizardChooser(QWidget* parent) override;
};

} // namespace qm
