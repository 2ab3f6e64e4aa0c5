#pragma once

// The base of every thumbnail: a small child window previewing one content item. It owns a
// copy of the item's reference, puts its status text on the frame's status line while the
// pointer is over it, shows the pointing hand (cursor 262) or, for an online item not yet
// downloaded, cursor 260, and tells its parent window of a left-button press
// (QMM_THUMBCLICKED) and release (QMM_THUMBRELEASED), each message carrying its own copy of the
// reference. It paints nothing itself; subclasses draw their faces.
//
// One thumbnail in the program is the hovered one: the last to put its text on the status
// line. The text is cleared when the pointer leaves it and when it is destroyed; another
// thumbnail taking over replaces the text at once.
//
// A release within a second of the previous one is delivered when that second is over, so a
// double click still gives two presses and two releases without the program ever waiting.

#include "ui/CQMScrollWnd.h"

#include <memory>

class CReference;

class CThumbnail : public CQMScrollWnd {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 140;
    static constexpr int kDefaultHeight = 105;
    static constexpr int kHandCursor = 262;
    static constexpr int kUnavailableCursor = 260;
    /// Releases closer together than this are spaced out to it.
    static constexpr int kReleaseSpacingMs = 1000;

    CThumbnail();
    ~CThumbnail() override;

    /// Makes this a visible child of `parent` over `rect` (parent coordinates).
    virtual bool Create(QWidget* parent, const QRect& rect);
    /// Create at (x, y) with the default size of 140 x 105.
    virtual bool CreateAt(QWidget* parent, int x, int y);
    /// The width and height of the thumbnail's content.
    virtual int GetTextWidth() const = 0;
    virtual int GetTextHeight() const = 0;
    /// Moves and resizes the window to `rect` and repaints it.
    virtual void Move(const QRect& rect);

    /// A new copy of the reference, none when the thumbnail has no item.
    std::unique_ptr<CReference> CloneReference() const;
    const CReference* GetReference() const { return reference_.get(); }
    void SetReference(std::unique_ptr<CReference> reference);

    const QString& GetStatusText() const { return statusText_; }
    void SetStatusText(const QString& text) { statusText_ = text; }

    /// The cursor resource the thumbnail shows: 262, or 260 for an item not available yet.
    int CursorId() const;

    /// The thumbnail whose text is on the status line, or none.
    static CThumbnail* HoveredThumbnail();

protected:
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void hover();
    void unhover();
    void postReleased();
    void updateCursor();

    std::unique_ptr<CReference> reference_;
    QString statusText_;
};
