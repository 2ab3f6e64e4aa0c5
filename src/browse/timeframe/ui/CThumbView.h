#pragma once

// Time Frame's result grid ("Thumbnail View"), below the status strip. Before the first query
// it shows the welcome text over its corner picture. A query hands it a list of references: it
// keeps copies of the media items and the articles (other kinds are not shown), at most 100 of
// them, places them in cells where the two kinds alternate, scrolls vertically (the scroll bar
// shows only when there is something to scroll), and makes each item's thumbnail only when
// its cell first comes near the view. Scrolling moves the thumbnails made so far;
// it never makes them again. A click on a thumbnail opens its item: an article in the article
// window, a map in the atlas, a media item in the Browse Media window with every media result
// of the query beside it.

#include "browse/timeframe/ThumbGrid.h"
#include "data/reference/ReferenceList.h"
#include "ui/CDib.h"
#include "ui/CQMScrollWnd.h"

#include <memory>
#include <optional>
#include <vector>

class CThumbnail;
class QScrollBar;

namespace qm {
class MessageEvent;
class ThumbnailMaker;
} // namespace qm

class CThumbView : public CQMScrollWnd {
    Q_OBJECT
public:
    static constexpr int kBackgroundBitmap = 234;

    struct Slot {
        std::unique_ptr<CThumbnail> thumb;     ///< null until made
        const CReference* reference = nullptr; ///< borrowed from the grid's list
        QPoint pos;                            ///< content coordinates
    };

    explicit CThumbView(QWidget* parent = nullptr);
    ~CThumbView() override;

    bool Create(QWidget* parent, const QRect& rect);
    /// The maker of thumbnails (not owned); null uses the application's thumbnail factory.
    void SetThumbnailMaker(qm::ThumbnailMaker* maker) { maker_ = maker; }

    /// Replaces the shown results with copies of the media items and articles of `list`.
    void SetResults(const CReferenceList& list);
    /// Places the slots and sets the scroll range.
    void Layout();
    /// Makes the thumbnails of slots near the view; with `move`, also moves the ones made.
    void CreateVisibleThumbs(bool move);
    /// Destroys every thumbnail and frees both slot arrays.
    void ClearThumbs();
    /// A query starts: no thumbnails, scroll position 0, repainted at once.
    void Reset();
    /// Back to the welcome text.
    void ShowIntro();
    /// One scroll bar action (a ScrollCode); `thumb` for kThumbPosition.
    void OnVScroll(int code, int thumb = 0);

    bool IsIntro() const { return intro_; }
    int GetScrollMax() const { return scrollMax_; }
    const std::vector<Slot>& MediaSlots() const { return media_; }
    const std::vector<Slot>& ArticleSlots() const { return articles_; }
    /// Thumbnails made since the window was built.
    int ThumbnailsMade() const { return made_; }
    /// The width the cells are laid out in: the window less its scroll bar, when shown.
    int ClientWidth() const;
    /// Whether the scroll bar shows: only when the results are taller than the view.
    bool HasScrollBar() const;

    QColor GetBkColor() const override { return QColor(255, 249, 224); }
    QColor GetAccentColor() const override { return QColor(255, 238, 166); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void OnThumbClicked(qm::MessageEvent& message);
    void DrawWelcome(QPainter& painter);
    void SetScrollRange(int maximum);
    void PlaceThumb(Slot& slot, bool create, bool move, bool& waiting);

    std::unique_ptr<CReferenceList> mediaList_;
    std::unique_ptr<CReferenceList> articleList_;
    std::vector<Slot> media_;
    std::vector<Slot> articles_;
    bool intro_ = true;
    int scrollMax_ = 0;
    int scrollPos_ = 0;
    int lastDelta_ = 0;
    int made_ = 0;
    QScrollBar* bar_ = nullptr;
    std::optional<CDib> background_;
    qm::ThumbnailMaker* maker_ = nullptr;
};
