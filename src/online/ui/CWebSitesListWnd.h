#pragma once

// The result list of the Web Sites page: each site's title as a blue underlined link followed
// by "  -  " and its description, wrapped to the list's width. The list scrolls by entries.
// Pressing a title draws it red; releasing the button over it posts
// "CWebSitesListWnd:SiteSelected" (wParam the entry's index, lParam its RIN) to the notify
// target. Without entries the list says that nothing was found.

#include "online/OnlinePages.h"

#include <QFrame>
#include <QPointer>
#include <cstdint>
#include <vector>

class QScrollBar;

class CWebSitesListWnd : public QFrame {
    Q_OBJECT
public:
    static constexpr int kId = 106;
    static constexpr int kTextLeft = 10;
    static constexpr int kHandCursor = 262;

    CWebSitesListWnd(QObject* notify, QWidget* parent = nullptr);

    static int SiteSelectedMessage();

    void AddEntry(std::uint32_t rin, const QString& title, const QString& description);
    void Clear();
    int entryCount() const { return int(entries_.size()); }
    QScrollBar* scrollBar() const { return scroll_; }

    /// The text width the entries wrap to.
    int WrapWidth() const;
    /// The title lines of entry `index` laid out from `top`, in list coordinates.
    std::vector<QRect> TitleLineRects(int index, int top) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Entry {
        QString title;
        QString description;
        int height = 0;
        std::uint32_t rin = 0;
    };

    QFont listFont() const;
    qm::TextWidth measure() const;
    int lineHeight() const;
    QRect textArea() const;
    bool overRects(const std::vector<QRect>& rects, QPoint point) const;
    void setPressedDrawn(bool drawn);
    void scrollTo(int first);
    void onScrollAction(int action);

    QPointer<QObject> notify_;
    QScrollBar* scroll_;
    std::vector<Entry> entries_;
    int first_ = 0;
    int pressed_ = -1;
    std::vector<QRect> pressedRects_;
    bool pressedDrawn_ = false;
    bool capturing_ = false;
    std::vector<QRect> paintedTitleRects_;
};
