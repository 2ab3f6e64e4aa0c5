#pragma once

// The mini-article view: a short text in the mini-article markup (MiniMarkup.h) shown with its
// styles on a light background, wrapped to the view's width and scrolled by whole lines. It
// shows mini-articles and update notices in the article window's pane, picture captions
// (CDetailCaptionBox), the credits and the article window's pop-up texts.
//
// Using it:
//   auto* view = new CMiniArtThumb(&markup);        // markup in Windows-1252
//   view->CreateInRect(0, rect, parent, 0);         // a child with a vertical scroll bar
//   view->SetBackgroundColor(Qt::white);
//   view->SetMarkupText(&other, true, nullptr);     // new text, shrinking the view to it
//
// The reader selects words by dragging over them; a double-click looks the word under the
// pointer up in the dictionary tab, and a selection dragged onto the search or dictionary tab
// (or their toolbar buttons) is searched for or looked up there (ui/TabDropTargets.h; tests
// replace these through SetLookUpServices). The look-up text is the selection cut to at most
// 40 characters at a word break. A read-only view ignores the mouse.
//
// Frame kind 1 (panes, pop-ups) or 2 (caption boxes) draws a border kind + 1 pixels wide.

#include "media/MiniLayout.h"
#include "media/ui/CTextThumb.h"

#include <QColor>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QScrollBar;

class CMiniArtThumb : public CTextThumb {
    Q_OBJECT
public:
    /// WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL, the style 0 stands for.
    static constexpr unsigned kDefaultStyle = 0x56200000u;
    static constexpr unsigned kStyleVScroll = 0x00200000u;
    static constexpr unsigned kStyleVisible = 0x10000000u;
    static constexpr int kPopupWidth = 221;
    static constexpr int kPopupHeight = 201;
    static const QColor kDefaultBackground; ///< RGB(255, 255, 231)
    static const QColor kSelectionText;     ///< RGB(0, 0, 255)

    /// Where selected text goes; the defaults use the frame's tabs.
    struct LookUpServices {
        /// A look-up text dropped on `target`, the window under the pointer.
        std::function<bool(QWidget* target, const QString& text)> dropText;
        /// Whether a double-clicked word can be looked up (the dictionary tab exists).
        std::function<bool()> canLookUp;
        std::function<void(const QString& word)> lookUp;
    };

    /// The view of a mini-article reference: its markup is the reference's link text.
    explicit CMiniArtThumb(const CReference* item);
    /// An empty view; a non-zero `readOnly` makes it ignore the mouse.
    explicit CMiniArtThumb(int readOnly);
    /// A view of a copy of `markup` (none when null); a non-zero `readOnly` as above.
    explicit CMiniArtThumb(const std::string* markup, int readOnly = 0);
    ~CMiniArtThumb() override;

    /// Creates the view as a child of `parent` over `rect`, its height rounded down to whole
    /// lines; `style` 0 means kDefaultStyle. Parses and lays out the markup, shrinking the view
    /// to the text. `id` becomes the "childId" property.
    bool CreateInRect(unsigned style, const QRect& rect, QWidget* parent, int id);
    /// Creates a 221-pixel-wide view at (x, y) with frame kind 1, as tall as 201 pixels of
    /// whole lines plus 2.
    virtual bool CreatePopup(QWidget* parent, int x, int y);
    bool Create(QWidget* parent, const QRect& rect) override;

    void SetBackgroundColor(const QColor& color);
    QColor GetBkColor() const override { return background_; }
    /// 1 in panes and pop-ups, 2 in caption boxes; 0 draws no border.
    void SetFrameKind(int kind);
    int GetFrameKind() const { return frameKind_; }

    /// Clears the selection, loads `markup` (null keeps the current one), parses and lays it
    /// out for the view, or for `rect`'s right and bottom edges with shrinking on; `shrink`
    /// makes a view taller than its text as tall as the text. Returns the text height.
    int SetMarkupText(const std::string* markup, bool shrink, const QRect* rect);
    /// The line holding the closing tag of a bold title that opens the text; 0 otherwise.
    virtual int GetTitleEndLine() const;

    /// The width and height of the window.
    int GetTextWidth() const override { return width(); }
    int GetTextHeight() const override { return height(); }

    bool IsReadOnly() const { return readOnly_ != 0; }
    const std::string& GetMarkup() const { return markup_; }
    /// The selected text of a range of words, and the look-up text (Windows-1252).
    const std::string& GetSelectedText() const { return selectedText_; }
    const std::string& GetLookUpText() const { return lookUpText_; }
    void ClearSelection();

    // What the view shows now.
    const std::vector<qm::MiniRun>& Runs() const { return runs_; }
    const qm::MiniLayout& Lines() const { return layout_; }
    int FirstVisibleLine() const { return firstVisible_; }
    int LastVisibleLine() const { return lastVisible_; }
    int LineHeight() const { return layout_.lineHeight; }
    /// Scrolls by `lines` (negative: up) within the text.
    void ScrollLines(int lines);
    QScrollBar* VerticalScrollBar() const { return scrollBar_; }

    void SetLookUpServices(LookUpServices services) { services_ = std::move(services); }

    /// Draws the visible lines into `painter` over the text area.
    void DrawRuns(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void reset();
    void parse();
    /// Lays the runs out for a text area of `size`; returns the text height.
    int layoutLines(QSize size, bool shrink);
    QRect textArea() const;
    int border() const { return frameKind_ > 0 ? frameKind_ + 1 : 0; }
    void placeScrollBar();
    void onScrollValue(int value);
    /// The line under a point of the text area, -1 past the text.
    int lineAt(int y) const;
    int runAt(QPoint pos) const;
    void selectWordAt(QPoint pos);
    void extendSelectionTo(QPoint pos);
    void finishSelection(QPoint pos);
    void markRange(int from, int to);
    bool inSelection(int run) const;
    LookUpServices effectiveServices() const;

    std::string markup_;
    std::vector<qm::MiniRun> runs_;
    qm::MiniLayout layout_;
    std::unique_ptr<qm::TextMeasurer> measurer_;
    QScrollBar* scrollBar_ = nullptr;
    unsigned style_ = kDefaultStyle;
    int frameKind_ = 0;
    int readOnly_ = 0;
    int leftMargin_ = qm::kMiniLeftMargin;
    int firstVisible_ = 0;
    int lastVisible_ = 0;
    int viewWidth_ = 0;
    QSize laidOutFor_;
    QColor textColor_{0, 0, 0};
    QColor background_;
    // Selection.
    int markValue_ = 1;
    int clickedRun_ = 0;
    int anchor_ = -1;
    int end_ = 0;
    bool tracking_ = false;
    bool dragging_ = false;
    bool inLayout_ = false;
    std::string selectedText_;
    std::string lookUpText_;
    LookUpServices services_;
};
