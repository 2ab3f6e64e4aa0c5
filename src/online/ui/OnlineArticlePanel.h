#pragma once

// The panel of the Back in Time and Special Reports pages: a drop-down list of topics or
// categories and, once the first is chosen, the list of its online articles. The panel starts
// collapsed to its drop-down row (at most 70 pixels high) and remembers the size the page
// gives it meanwhile; the first choice expands it. A double-click or Enter on a row opens the
// article in the article window, downloaded on first use.

#include "online/OnlinePages.h"
#include "online/ui/CQMPlusCaptionWnd.h"
#include "online/ui/OnlinePageServices.h"

class COnlineArticleListbox;
class QComboBox;

class OnlineArticlePanel : public CQMPlusCaptionWnd {
    Q_OBJECT
public:
    static constexpr int kCollapsedHeight = 70;
    static constexpr int kComboId = 1;
    static constexpr int kListId = 2;

    OnlineArticlePanel(OnlinePageServices services, QWidget* parent = nullptr);

    /// Makes the children and posts the load of the drop-down list to itself.
    bool CreatePanel(const QString& caption, const QRect& rect, QWidget* parent, int id);
    /// The page's placement: remembered, and the height limited, while collapsed.
    void Place(const QRect& rect);
    /// Fills the drop-down list.
    virtual void LoadTopicList() = 0;
    /// Lists the choice at `index` of the drop-down list; the same choice again does nothing.
    void Choose(int index);
    /// Opens the selected row's article.
    void OpenSelected();

    bool collapsed() const { return collapsed_; }
    QComboBox* combo() const { return combo_; }
    COnlineArticleListbox* list() const { return list_; }

    /// The registered message that loads the drop-down list.
    virtual int LoadTopicListMessage() const = 0;

protected:
    virtual QString ExpandedCaption() const = 0;
    /// The rows of the choice at `index`.
    virtual qm::OnlineArticleRows RowsOf(int index) const = 0;
    /// The report of a bad RIT, with "%1" for the code.
    virtual QString BadRitText() const = 0;
    /// The Special Reports select their first row; Back in Time leaves the selection.
    virtual bool SelectsFirstRow() const = 0;

    CXDatabase* Database() const;
    void Say(const QString& text) const;
    /// Opens the drop-down list when the page shows and gives it the focus.
    void OfferChoices();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OnlinePageServices services_;
    QComboBox* combo_ = nullptr;
    COnlineArticleListbox* list_ = nullptr;
    bool collapsed_ = true;
    QSize savedSize_;
    int lastIndex_ = -1;
};

/// The Back in Time panel: the topics of [Duv Erazuzi List] and their years.
class OurCenturyChildWnd : public OnlineArticlePanel {
    Q_OBJECT
public:
    using OnlineArticlePanel::OnlineArticlePanel;
    static int LoadTopicListId();
    void LoadTopicList() override;
    int LoadTopicListMessage() const override { return LoadTopicListId(); }

protected:
    QString ExpandedCaption() const override;
    qm::OnlineArticleRows RowsOf(int index) const override;
    QString BadRitText() const override;
    bool SelectsFirstRow() const override { return false; }
};

/// The Special Reports panel: the nine categories and their reports.
class OnlineLibraryChildWnd : public OnlineArticlePanel {
    Q_OBJECT
public:
    using OnlineArticlePanel::OnlineArticlePanel;
    static int LoadTopicListId();
    void LoadTopicList() override;
    int LoadTopicListMessage() const override { return LoadTopicListId(); }

protected:
    QString ExpandedCaption() const override;
    qm::OnlineArticleRows RowsOf(int index) const override;
    QString BadRitText() const override;
    bool SelectsFirstRow() const override { return true; }
};
