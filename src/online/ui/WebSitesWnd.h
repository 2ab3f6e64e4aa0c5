#pragma once

// The Web Sites page of What's Online (child id 11): up to three words, joined by "and", "or"
// or "not", searched in the keywords of the selected web sites that arrive with the online
// updates. The search panel shows only its search row until the first search; a new sites
// list ("WebSitesWnd:LoadDAta") collapses it again and clears the results. A site's title opens
// the site in the web browser after the leave popup.

#include "online/ui/CQMPlusCaptionWnd.h"
#include "online/ui/CQMPlusPageWnd.h"
#include "online/ui/OnlinePageServices.h"

#include <QLineEdit>
#include <array>

class CDibButton;
class CWebSitesListWnd;
class QComboBox;

/// A search word box: letters, digits, '-', '\'' and '.' only.
class CWebSitesWordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CWebSitesWordEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

class CWebSitesSearchWnd : public CQMPlusCaptionWnd {
    Q_OBJECT
public:
    static constexpr int kCollapsedHeight = 76;
    static constexpr int kGoId = 105;

    explicit CWebSitesSearchWnd(OnlinePageServices services, QWidget* parent = nullptr);

    bool CreatePanel(const QString& caption, const QRect& rect, QWidget* parent, int id);
    /// The page's placement: remembered, and the height limited, while collapsed.
    void Place(const QRect& rect);
    /// Collapses the panel to its search row and clears the results (a new sites list).
    void Collapse();
    /// Runs the search of the three boxes (GO).
    void Search();
    /// Opens the site of `rin` after the leave popup (a title released in the list).
    void OpenSite(std::uint32_t rin);

    bool collapsed() const { return collapsed_; }
    CWebSitesWordEdit* wordEdit(int i) const { return edits_[static_cast<std::size_t>(i)]; }
    CDibButton* goButton() const { return go_; }
    CWebSitesListWnd* list() const { return list_; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Say(const QString& text) const;
    void LayOutList();

    OnlinePageServices services_;
    std::array<CWebSitesWordEdit*, 3> edits_{};
    std::array<QComboBox*, 2> joins_{};
    CDibButton* go_ = nullptr;
    CWebSitesListWnd* list_ = nullptr;
    bool collapsed_ = true;
    QSize savedSize_;
};

class WebSitesWnd : public CQMPlusPageWnd {
    Q_OBJECT
public:
    static constexpr int kPageId = 11;

    /// Null when the search panel cannot be made.
    static WebSitesWnd* CreatePage(OnlinePageServices services, QWidget* parent);
    static int LoadDataMessage();

    CWebSitesSearchWnd* panel() const { return panel_; }

protected:
    void PaintBody(QPainter&, const QRect&) override {}
    int GetBackgroundBitmapId() const override { return 248; }
    int GetTitleBitmapId() const override { return 577; }
    QString GetDescription() const override;

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit WebSitesWnd(QWidget* parent);

    CWebSitesSearchWnd* panel_ = nullptr;
};
