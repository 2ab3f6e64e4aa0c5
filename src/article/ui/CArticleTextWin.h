#pragma once

// The scrolling pane of the article window that lays the article body out and paints it: text
// in styled runs, inline pictures, thumbnails of media paragraphs, icon lines, search hits in
// red, links in blue, stored highlighter marks on yellow and the selection on lavender.
//
// Layout and painting happen when the view changes (an article, a size, a scroll, a font
// size), into an off-screen page of the client size; paintEvent only copies that page.

#include "article/ArticleLayout.h"
#include "article/ArticlePrintLayout.h"
#include "article/HiliteStore.h"
#include "article/LinkTable.h"
#include "article/ui/ArticleFonts.h"
#include "article/ui/SoundCaptionView.h"
#include "article/ui/TextTop.h"
#include "notes/CStickyNoteWin.h"
#include "ui/CQMScrollWnd.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class CArticleDoc;
class CArticleSection;
class CDib;
class CQTAudioWin;
class CReference;
class CDibButton;
class QScrollBar;

/// A position in the article text: section, character offset and the word around it.
struct TextPos {
    int section = -1;
    int offset = -1;
    int wordStart = 0;
    int wordEnd = 0;
    bool isSet() const { return section >= 0; }
};

class CArticleTextWin : public CQMScrollWnd {
    Q_OBJECT
public:
    /// Scroll requests, as the scroll bar and the keys make them.
    enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack };
    /// Items GoToItem finds.
    enum ItemKind {
        kItemSection = 0,
        kItemMedia = 1,
        kItemTable = 3,
        kItemInTextMedia = 4,
        kItemTimeFrame = 5
    };

    /// Makes a thumbnail window for a media item, child of the given pane; null when it
    /// cannot be made.
    using ThumbnailMaker = std::function<QWidget*(std::uint32_t rin, QWidget* parent)>;

    /// `fontSize` is the screen class: 0, 1 or 2.
    explicit CArticleTextWin(QWidget* parent = nullptr, int fontSize = 0);
    ~CArticleTextWin() override;

    /// The document on show (borrowed from the article window; null when none).
    void SetDocument(const CArticleDoc* doc) { doc_ = doc; }
    /// Where status-line messages go (the frame).
    void SetFrame(QObject* frame) { frame_ = frame; }
    void SetThumbnailMaker(ThumbnailMaker maker) { thumbnailMaker_ = std::move(maker); }
    /// Starts the opening sound of the article: the media RIN and the visible line.
    void SetAutoPlay(std::function<void(std::uint32_t rin, int line)> play)
    {
        autoPlay_ = std::move(play);
    }
    /// The page: cream.
    QColor GetBkColor() const override { return QColor(255, 255, 231); }

    /// Forgets the shown article before another one is loaded.
    void ResetArticle();
    /// Drops the lines; the next refresh lays the article out again.
    void Relayout(bool goToFirstHit);
    /// Makes the fonts of size 0, 1 or 2 (the caller relayouts).
    void SetFontSize(int size);
    /// Scrolls an item to a quarter of the view from the top.
    void GoToItem(int kind, long value);
    /// The idle step: one more section every tenth call. True while more calls are wanted.
    bool LayOutNextSection(int idleCount);
    void LayOutArticle(bool layOutSections, bool restoreTop, int sectionLimit);
    void OnVScroll(ScrollCode code, int pos = 0);
    /// The character of the line's section under x.
    int CharFromPoint(int line, int x);
    /// Stops a playing sound clip (the clip window goes) and hides its caption.
    void StopSound();
    /// Whether the content folder can be reached without a prompt; while it cannot, idle
    /// layout pauses until the next refresh.
    void SetContentCheck(std::function<bool()> available)
    {
        contentAvailable_ = std::move(available);
    }

    // What pointing and the highlighter set; painting shows it.
    void SetSelection(TextPos anchor, TextPos focus);
    /// Selects the whole article, laying every section out first; a second call clears the
    /// selection.
    void SelectAll();
    /// Forgets the selection.
    void ClearSelection();
    bool IsAllSelected() const { return allSelected_; }
    void SetHighlighterDrag(TextPos anchor, TextPos focus, bool erase);
    void SetStoredHighlights(std::vector<CStoredHilite> marks);
    /// The selected text (whole words, as painted), Windows-1252 bytes: paragraphs end in two
    /// CR LF pairs, a centred paragraph's part starts with 20 blanks; cut to `maxChars` when
    /// that is not -1. Empty without a selection.
    std::string GetSelectedText(int maxChars = -1) const;
    bool HasSelection() const { return selectionShown_; }
    void SetLinks(std::vector<LinkRecord> links);
    const std::vector<LinkRecord>& Links() const { return links_; }

    // Links and media launched from the text (CArticleTextWinLinks.cpp).
    /// Fills the link table for the loaded article; true when it holds a location.
    bool BuildLinkTable();
    /// Follows link number `link`: an item target opens in the article window (the window is
    /// busy until the next layout), a "tf:" target in Time Frame. True when an item reference
    /// was posted; a target that names nothing, or that the factory refuses, does nothing.
    bool OpenLink(int link);
    /// Opens the lead picture's item as a thumbnail click would.
    void OpenLeadPicture();
    /// Plays, opens or hands on the item of icon line `line`.
    void OpenIconLine(int line);
    /// QMM_THUMBCLICKED: opens the item by its kind. Returns 1.
    int OnThumbClicked(std::unique_ptr<CReference> item);
    /// Plays the sound clip of media RIN `rin` with its caption near visible line
    /// `visibleLine` (negative: the clip's icon line, when it is in view).
    void PlaySoundClip(long rin, int visibleLine);
    /// Hands time-frame item `item` (0-19) to the timeline viewer.
    void OpenTimeFrameItem(unsigned item);
    /// A picture caption as caption markup (Windows-1252 bytes).
    static std::string CaptionToMarkup(std::string_view caption);
    /// Replaces the caption view (a plain label until the mini-article view is given).
    void SetCaptionViewMaker(const SoundCaptionMaker& maker);
    SoundCaptionView* CaptionView() const { return caption_.get(); }
    bool IsSoundPlaying() const { return soundPlaying_; }
    /// MM_MCINOTIFY: the clip has ended.
    void OnMciNotify();
    /// The clip window while a clip plays, else null.
    CQTAudioWin* SoundClipWindow() const;

    /// Where the text is scrolled to (the saved place before the first layout).
    TextTop TopPosition() const;
    /// Brings that place to the top; before the article is laid out, the first layout starts
    /// there instead of at the first search hit.
    void GoToPosition(const TextTop& top);

    /// Moves the view to the next line holding the start of a search hit (Ctrl+N), from the
    /// top again past the last one; the status line says when it passed the end.
    void FindNext();
    /// Whether searching is available; the application's search engine set by default.
    void SetSearchCheck(std::function<bool()> available)
    {
        searchAvailable_ = std::move(available);
    }

    // Pointing (CArticleTextWinMouse.cpp).
    /// What pointing asks of the article window and the frame; each may be left empty.
    struct PointingServices {
        /// A selection dropped on `target` (the window under the pointer): true when the
        /// target took the text (a look-up or a search).
        std::function<bool(QWidget* target, const QString& text)> dropText;
        /// A double-clicked word for the dictionary; empty while there is no dictionary tab.
        std::function<void(const QString& word)> lookUp;
        /// The status text for a link that opens an item (its first line).
        std::function<QString(int link)> linkStatus;
        /// Opens a link (by its number), the lead picture's item or an icon line's item.
        std::function<void(int link)> openLink;
        std::function<void()> openLeadPicture;
        std::function<void(int line)> openIconLine;
        /// Ctrl+C.
        std::function<void()> copy;
        /// The tool palette's highlighter tip follows the highlighter (true: on).
        std::function<void(bool on)> highlighterTip;
        /// A message for the reader about the highlights file.
        std::function<void(const QString& message)> warn;
    };
    void SetPointingServices(PointingServices services) { pointing_ = std::move(services); }
    /// The link rectangle strictly holding the point: its link number, else -1.
    int HitTestLink(QPoint point) const;
    /// The visible icon line whose icon and title strictly hold the point; -1 when none.
    int HitTestIconLine(QPoint point) const;
    /// The width of an icon line's title in screen font 0; 0 for other lines.
    int GetIconLabelWidth(int line) const;
    void SelectWordAt(QPoint point);
    void ExtendSelection(QPoint point);
    bool IsPointInSelection(QPoint point);
    /// Whether (section, offset, length) meets the selection.
    bool IsInSelection(int section, int offset, int length) const;
    bool IsInHighlightDrag(int section, int offset, int length) const;
    bool IsSelecting() const { return selecting_; }

    // Sticky-note marks (CArticleTextWinNotes.cpp): one mark of 27 x 17 per note of the
    // article, at the left edge of the last empty line after the note's paragraph, in the
    // note's slot. The marks let the mouse through: the pane hit-tests them itself.
    static constexpr QSize kNoteMarkSize{27, 17};
    static constexpr int kMaxNotesPerParagraph = 11;
    static constexpr unsigned kNoteMarkBitmap = 239;
    CStickyNoteWin* GetStickyNoteWin() const { return stickyNoteWin_; }
    int GetNoteCount() const { return static_cast<int>(notePositions_.size()); }
    const CStickyPosition& GetNotePosition(int i) const { return notePositions_.at(i); }
    QWidget* GetNoteMark(int i) const;
    /// The marks for the notes the note window found (QMM_NOTERESULT).
    void OnNoteResult(int count, std::unique_ptr<qm::NotePositions> positions);
    /// Asks again when `rin` is the article's (QMM_NOTECHANGED).
    void OnNoteChanged(std::uint32_t rin);
    /// Asks the note window for the article's notes.
    void QueryNotes();
    /// Opens the dialog for a new note at the end of the first paragraph from the top line.
    void PlaceStickyNote();
    void PositionNoteMarks();
    void FreeNoteMarks();
    int HitTestNote(QPoint point);
    void MoveDraggedNote(QPoint point);
    /// Ends a mark's drag at `point`: opens the note, or moves it to the nearest paragraph.
    void DropDraggedNote(QPoint point);
    int NearestNoteLine(QPoint point) const;
    /// Gives the notes of (section, paragraph) the slots 0, 1, ... in mark order.
    int RenumberNotes(int section, int paragraph);
    bool IsDraggingNote() const { return draggedNote_ >= 0; }

    // The highlighter (CArticleTextWinHighlight.cpp).
    /// The store of marks (borrowed) and the RIN of the article on show.
    void SetHighlightStore(qm::CHiliteRecordSet* store, std::uint32_t rin);
    /// Takes the article's marks from the store; marks of another revision are all removed.
    void LoadHighlights();
    void ToggleHighlighter();
    bool IsHighlighterOn() const { return highlighterOn_; }
    bool HasHighlights() const { return hasHighlights_; }
    void BeginHighlight(QPoint point);
    void ExtendHighlight(QPoint point);
    /// Stores the drag's range as marks, one per section.
    void CommitHighlight();
    /// Cuts the drag's range out of every mark it meets.
    void EraseHighlight();
    void SelectionToHighlight();
    bool FindStoredHighlight(int section, int offset, int length, int& outStart, int& outLength,
                             bool remove);
    /// Removes the marks of `section` lying wholly inside offset..offset + length.
    void RemoveStoredHighlights(int section, int offset, int length);
    void ClearArticleHighlights();
    void ClearAllHighlights();
    bool IsDraggingSelection() const { return draggingSelection_; }

    // Printing (CArticleTextWinPrint.cpp).
    /// What a print choice (0x200, 0x100, 0x80 or 0x40) covers now; empty when nothing.
    qm::ArticlePrintRange PrintRange(int choice) const;
    /// QMM_PRINTARTICLETEXT: prints the choice on the printer the provider gives; returns
    /// the pages printed.
    int PrintArticleText(int choice);

    /// Lays out when needed and paints the visible lines into the page.
    void Refresh();
    /// The page as last painted.
    const QImage& Page() const { return page_; }

    const qm::ArticleLayout& Layout() const { return layout_; }
    int TopLine() const { return topLine_; }
    int ScrollPos() const { return scrollPos_; }
    int LineHeight() const { return lineHeight_; }
    int LineCount() const { return layout_.lineCount(); }
    bool IsBusy() const { return busy_; }
    /// The article window refused the item a followed link named: the text takes the mouse.
    void ClearBusy() { busy_ = false; }
    int ClientHeight() const;
    int ClientWidth() const;
    const std::vector<QRect>& LinkRects() const { return linkRects_; }
    const QRect& LeadPictureRect() const { return leadPictureRect_; }
    QWidget* Thumbnail(int slot) const { return thumbs_[static_cast<std::size_t>(slot)]; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class Host;
    struct Span {
        int start;
        int end;
    };
    enum class Pass { Plain, Links, Highlights, HighlighterDrag, Selection };
    /// What a chunk keeps of the text's own look under a later pass.
    struct ChunkLook {
        bool hit = false;  ///< inside a search hit: red
        bool link = false; ///< inside a link: blue, underlined
    };
    /// Whether a span holds `pos`; the first span start or end after `pos` (INT_MAX: none).
    static bool covers(const std::vector<Span>& spans, int pos);
    static int nextEdge(const std::vector<Span>& spans, int pos);

    void OnSize(int width);
    /// The line under y, optionally limited to the last line.
    int lineAt(int y, bool limit) const;
    /// The position and word under x on text line `i` (a line holding characters).
    TextPos wordAtPoint(int i, int x);
    /// SelectWordAt for a drag toward `towardY`: a point in the blank space between
    /// paragraphs takes the nearest text in that direction.
    void selectWordAt(QPoint point, int towardY);
    /// The nearest line holding characters below (or above) line `i`, over blank text lines
    /// only; -1 when a picture, an icon line or the end comes first.
    int nearestTextLine(int i, bool down) const;
    /// The hover step: cursor and status line for what lies under the point.
    void hover(QPoint point);
    void clearHoverStatus();
    void dropSelection(QPoint globalPoint);
    bool SearchAvailable() const;
    /// The focus under the point for extending a selection or a drag; false on a picture or
    /// an icon line.
    bool focusAt(QPoint point, int& focusLine, TextPos& focus);
    static bool inRange(const TextPos& anchor, const TextPos& focus, int section, int offset,
                        int length);
    /// Takes the marks from the store, saves it, repaints.
    void syncMarks();
    void forgetDrag();
    int sectionLength(int section) const;
    void postStatus(const QString& text);
    void firstLayout();
    /// The first line of `section` at `offset` or after it; -1 when none is laid out.
    int firstLineAt(int section, std::uint32_t offset) const;
    /// The line of the saved top position; -1 when it is not laid out.
    int savedTopLine() const;
    /// The top line that shows the first search hit whole, `v` lines in view of `count`.
    int firstHitTop(int v, int count) const;
    /// The layout's way to the window's pictures and thumbnails.
    qm::LayoutHost* layoutHost() const;
    /// Lays out every section that is not laid out yet; the view stays where it is.
    void layOutAll();
    /// The font a line's run is measured in (and its characters advance by).
    int measureFont(const qm::TextLine& rec, const CArticleSection& section, int run) const;
    void moveBy(int delta);
    void positionThumbnails();
    void destroyThumbnails();
    void postStatusClear();
    /// Where QMM_OPENREFERENCE and the other messages for the frame go.
    QObject* topFrame() const;
    /// The line index among the visible lines of the media icon line of `rin`; -1 if none.
    int visibleIconLineOf(std::uint32_t rin) const;
    void showSoundCaption(std::uint32_t rin, int visibleLine);
    int sectionOfLine(int line) const;
    int FindItemLine(int kind, long value, int inTextBefore) const;
    const qm::TextLine& line(int i) const { return layout_.lineAt(i); }

    void paintPage();
    void drawTextLine(QPainter& p, int i, int y, const CArticleSection& section);
    void drawPass(QPainter& p, Pass pass, int i, int y, const CArticleSection& section);
    /// Draws `chunk` of one style at (x, y) in the colours of `pass`, keeping `look`, and
    /// returns its width; `measureSlot` is the font the layout measured it in, so every
    /// character stands where it was measured.
    int drawChunk(QPainter& p, Pass pass, bool inside, ChunkLook look, int shownFont,
                  int measureSlot, std::string_view chunk, int x, int y);
    std::vector<Span> passSpans(Pass pass, const qm::TextLine& rec, int lineEnd) const;
    void addLinkRects(QPainter& p, int i, int y, const CArticleSection& section);
    /// The width of section characters from..to in the plain font.
    int widthOf(const qm::TextLine& rec, const CArticleSection& section, int from, int to) const;
    void drawPicture(QPainter& p, int i, int y);
    int DrawIconLine(QPainter& p, int i);
    /// Picture of the picture area, decoded once; null when it cannot be decoded.
    const CDib* picture(std::uint32_t offset, std::uint32_t length);
    /// Icon bitmap `id`, loaded once; null when the program has none.
    const CDib* icon(int id);

    const CArticleDoc* doc_ = nullptr;
    QObject* frame_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    qm::ArticleFonts fonts_;
    qm::QtTextMeasurer measurer_;
    std::unique_ptr<Host> host_;
    qm::ArticleLayout layout_;
    ThumbnailMaker thumbnailMaker_;
    std::function<void(std::uint32_t, int)> autoPlay_;
    std::function<bool()> contentAvailable_;
    std::array<QWidget*, qm::kMaxThumbnailSlots> thumbs_{};

    QImage page_;
    std::unordered_map<std::uint32_t, std::unique_ptr<CDib>> pictures_;
    std::unordered_map<int, std::unique_ptr<CDib>> icons_;
    bool laidOut_ = false; ///< the first layout of the article has run
    bool layoutInProgress_ = false;
    bool busy_ = true;
    bool goToFirstHit_ = true;
    /// The coming layout's first hit leaves the saved top where it shows the hit whole: Find
    /// in the article on show.
    bool keepTopForHit_ = false;
    /// The line of the hit that the first layout or Find Next showed last; -1 none.
    int foundLine_ = -1;
    bool scrollByProgram_ = false;
    bool autoPlayPending_ = true;
    int autoPlayLine_ = -1;
    bool contentUnavailable_ = false;
    bool soundPlaying_ = false;
    bool firstResetDone_ = false;
    int fontSize_ = 0;
    int topLine_ = 0;
    int scrollPos_ = 0;
    int shownScrollPos_ = 0;
    int lineHeight_ = qm::kMinLineHeight;
    int savedSection_ = 0;
    std::uint32_t savedOffset_ = 0;
    int savedLinesBelow_ = 0;
    int previousWidth_ = -1;

    TextPos selAnchor_, selFocus_, hlAnchor_, hlFocus_;
    bool selectionShown_ = false;
    bool allSelected_ = false;
    int wheelRemainder_ = 0; ///< eighths of a degree not yet turned into lines
    bool highlighting_ = false;
    bool eraseHighlight_ = false;
    std::vector<CStoredHilite> marks_;
    std::vector<LinkRecord> links_;
    std::vector<QRect> linkRects_;
    std::vector<int> linkRectLink_;
    QRect leadPictureRect_;

    PointingServices pointing_;
    std::unique_ptr<SoundCaptionView> caption_;
    QPointer<CQTAudioWin> soundClip_;
    std::function<bool()> searchAvailable_;
    qm::CHiliteRecordSet* hiliteStore_ = nullptr;
    std::uint32_t hiliteRin_ = 0;
    int dataStamp_ = 0;
    int hlLine_ = 0;
    bool highlighterOn_ = false;
    bool hasHighlights_ = false;
    int selLine_ = 0;
    bool selecting_ = false;
    bool moved_ = false;
    bool pressed_ = false; ///< the left button went down in the pane and is held
    QPoint pressPoint_;    ///< where it went down
    bool draggingSelection_ = false;

    // Sticky-note marks (CArticleTextWinNotes.cpp).
    CStickyNoteWin* stickyNoteWin_ = nullptr; ///< a child, never shown
    std::vector<CStickyPosition> notePositions_;
    std::vector<CDibButton*> noteButtons_; ///< children, one per position
    int draggedNote_ = -1;
};
