#pragma once

// The What's Online page of article updates (child id 9): every article that downloaded
// "up" files update, followed by its updates; a double-click opens the article in the article
// window with the chosen update. The page reloads on its registered message
// "ArticleUpdatesWnd:LoadData", which it posts to itself when made and which Update Now posts
// after downloading an update file.

#include "online/ArticleUpdates.h"
#include "online/ui/CQMPlusPageWnd.h"

#include <QListWidget>
#include <functional>

/// The list of articles and their updates: update rows are indented behind a bullet, every
/// row wraps its text.
class CArticleUpdatesList : public QListWidget {
    Q_OBJECT
public:
    explicit CArticleUpdatesList(QWidget* parent = nullptr);

    void Fill(const std::vector<qm::ArticleUpdateRow>& rows);
    const std::vector<qm::ArticleUpdateRow>& rows() const { return rows_; }

    /// The text rectangle of a row `width` wide: 15 pixels in, 12 more for an update, 20 from
    /// the right.
    static QRect TextRect(const QRect& item, bool update);

private:
    std::vector<qm::ArticleUpdateRow> rows_;
};

class ArticleUpdatesWnd : public CQMPlusPageWnd {
    Q_OBJECT
public:
    static constexpr int kPageId = 9;
    static constexpr int kListId = 1;

    struct Services {
        std::function<QString()> downloadFolder;
        /// Receives QMM_OPENUPDATEDARTICLE.
        std::function<QObject*()> mainWindow;
        std::function<void(const QString&)> warn;
    };

    ArticleUpdatesWnd(Services services, QWidget* parent = nullptr);

    /// The id of "ArticleUpdatesWnd:LoadData".
    static int LoadDataMessage();

    CArticleUpdatesList* list() const { return list_; }
    /// Reloads the list from the download folder.
    void LoadData();
    /// Opens the article of the selected row (a double-click).
    void OpenSelected();

protected:
    QPoint GetHeadingOrigin() const override { return {160, 4}; }
    void PaintBody(QPainter& painter, const QRect& area) override;
    int GetBackgroundBitmapId() const override { return 222; }
    int GetTitleBitmapId() const override { return 575; }
    QString GetDescription() const override;

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Services services_;
    CArticleUpdatesList* list_ = nullptr;
};
