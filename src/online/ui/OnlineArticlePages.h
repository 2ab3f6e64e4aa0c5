#pragma once

// The Back in Time (child id 12) and Special Reports (child id 13) pages of What's Online: a
// page with its picture, title and description, and below it the panel of topics or
// categories with their online articles. The update processing posts each page its
// registered load message after importing new rows; the page passes it to its panel.

#include "online/ui/CQMPlusPageWnd.h"
#include "online/ui/OnlinePageServices.h"

class OnlineArticlePanel;

class OnlineArticlePage : public CQMPlusPageWnd {
    Q_OBJECT
public:
    OnlineArticlePanel* panel() const { return panel_; }

protected:
    struct Setup {
        int pageId;
        const char* title;
        const char* caption;
        const char* loadMessage;
        int minimumHeight; ///< the panel's least height below the description
    };
    OnlineArticlePage(const Setup& setup, QWidget* parent);
    /// Creates the panel; false when it cannot.
    bool CreatePanel(OnlineArticlePanel* panel);

    QPoint GetHeadingOrigin() const override { return {157, 11}; }
    void PaintBody(QPainter&, const QRect&) override {}
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Setup setup_;
    int loadMessage_;
    OnlineArticlePanel* panel_ = nullptr;
};

class OurCenturyWnd : public OnlineArticlePage {
    Q_OBJECT
public:
    static constexpr int kPageId = 12;
    /// Null when the panel cannot be made.
    static OurCenturyWnd* CreatePage(OnlinePageServices services, QWidget* parent);

protected:
    int GetBackgroundBitmapId() const override { return 230; }
    int GetTitleBitmapId() const override { return 616; }
    QString GetDescription() const override;

private:
    explicit OurCenturyWnd(QWidget* parent);
};

class OnlineLibraryWnd : public OnlineArticlePage {
    Q_OBJECT
public:
    static constexpr int kPageId = 13;
    static OnlineLibraryWnd* CreatePage(OnlinePageServices services, QWidget* parent);

protected:
    int GetBackgroundBitmapId() const override { return 361; }
    int GetTitleBitmapId() const override { return 321; }
    QString GetDescription() const override;

private:
    explicit OnlineLibraryWnd(QWidget* parent);
};
