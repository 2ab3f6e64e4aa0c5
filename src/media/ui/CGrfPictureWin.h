#pragma once

// The picture window: the main picture of a picture document at its natural size in a scrolling
// child window, with the document's hot spots made live. The Browse Media window shows pictures
// in it ("Media Resource Picture Window"), the atlas its current map ("Big Map").
//
// Over a hot spot the pointer and the frame's status line change ("Link to article", "Link to
// map"); a click opens the link's target through the top-level window (QMM_OPENREFERENCE, or
// QMM_SHOWMEDIALIST for a picture), hangs a caption box (CDetailCaptionBox) under a caption
// spot, or plays the sound clip of a sound spot. The search hits of the document's reference
// act on the picture: field 220 frames hot spots start .. start + length - 1 in red, and the
// first hit of field 223 or more opens that caption when the document is loaded.
//
// Using it (the owner keeps the document alive while the window shows it):
//   auto* win = new CGrfPictureWin(CGrfPictureWin::kMediaBackground,
//                                  CGrfPictureWin::kMediaAccent);
//   win->Create(parent, width, height, &document, false, false); // not shown yet
//   const QSize size = win->CalcWindowSize(width, height);
//   win->resize(size);
//   win->show();
//   ...
//   win->LoadDocument(&nextDocument, true);  // another item, keeping the window's size
//   win->StopSound();                        // the toolbar's Stop (QMM_STOP)
//
// The window is a child with an optional one-pixel border and its own two scroll bars (line 10,
// page 100 pixels); its client area is ClientWidget(), where the picture, the caption box and
// the mouse live. Print and copy are for the owner's commands; the owner asks the document's
// CanPrint and CanCopy first.

#include "media/ui/MediaWindowKit.h"
#include "ui/CQMScrollWnd.h"
#include "ui/ColorResolver.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class CDetailCaptionBox;
class CDib;
class CGrfDocument;
class CQTAudioWin;
class CReference;
class QPainter;
class QPrinter;
class QScrollBar;

class CGrfPictureWin : public CQMScrollWnd {
    Q_OBJECT
public:
    /// The colours the atlas and the Browse Media window give (palette-relative RGB values).
    static constexpr qm::ColorRef kAtlasBackground = 0x02E7FFFF;
    static constexpr qm::ColorRef kAtlasAccent = 0x026CB0C3;
    static constexpr qm::ColorRef kMediaBackground = 0x02E3E8F0;
    static constexpr qm::ColorRef kMediaAccent = 0x02442850;

    /// Scroll steps in pixels.
    static constexpr int kLineStep = 10;
    static constexpr int kPageStep = 100;
    /// Print margins in layout units.
    static constexpr int kPrintMarginTop = 50;
    static constexpr int kPrintMarginSide = 100;

    /// Placeholder pictures: a sound item, and an item whose picture is missing.
    static constexpr int kSoundPlaceholderBitmap = 582;
    static constexpr int kMissingPictureBitmap = 234;
    /// Pointers: over an article link, a map link, any other hot spot, and while a clip plays.
    static constexpr int kArticleLinkCursor = 259;
    static constexpr int kMapLinkCursor = 318;
    static constexpr int kHotSpotCursor = 262;
    static constexpr int kSoundPlayingCursor = qm::kClipPlayingCursor;

    /// Window titles of the two modes.
    static const char* const kAtlasTitle;   ///< "Big Map"
    static const char* const kPictureTitle; ///< "Media Resource Picture Window"
    /// The document name of a printout.
    static const char* const kPrintDocumentName; ///< "Quillmark Atlas"

    /// Shows the print dialog for `printer`; true when the reader chose to print.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

    CGrfPictureWin(qm::ColorRef background, qm::ColorRef accent);
    /// Stops a playing clip and closes the caption box.
    ~CGrfPictureWin() override;

    QColor GetBkColor() const override;
    QColor GetAccentColor() const override;

    /// Creates the (hidden) child window at (0, 0, width, height) of `parent`, titled "Big Map"
    /// when `atlas` is set and "Media Resource Picture Window" otherwise, with a one-pixel
    /// border unless `noBorder`; then loads `document` (not owned) without keeping the size,
    /// which sizes the window to the picture. The owner sizes it (CalcWindowSize) and shows it.
    bool Create(QWidget* parent, int width, int height, CGrfDocument* document, bool atlas,
                bool noBorder);

    /// Shows `document` (not owned; null shows nothing). A sound item (RIN 6,000,000 to
    /// 6,999,999) shows placeholder 582 without live hot spots; a document without a picture
    /// says "Missed picture for resource %i" and shows placeholder 234. Unless `keepSize`, the
    /// window takes the picture's size. Scrolls to the top left, closes the caption box, and
    /// applies the reference's hits (ApplyHits) once the current turn of the event loop is
    /// over, so the caption box they open is placed in the client area the owner's layout
    /// leaves.
    void LoadDocument(CGrfDocument* document, bool keepSize);
    /// Reads the document's hit list again: repaints the red frames of field 220 and opens the
    /// caption named by the first hit of field 223 or more. The place marked is scrolled into
    /// view: the caption's hot spot with its box hung below it, else the framed hot spots.
    void ApplyHits();
    /// Opens the picture document of `item` itself and shows it as LoadDocument does; the
    /// window keeps that document until the next load. False when the document does not open
    /// (the document has said why).
    bool LoadItem(const CReference& item, bool keepSize);

    /// The window size to use for a proposed size: the picture with border and the scroll bars
    /// it needs, never more than proposed. The proposed size when there is no picture.
    QSize CalcWindowSize(int width, int height) const;

    /// Runs the print dialog and prints the picture on one page; false when the reader cancels
    /// or nothing could be printed.
    bool Print();
    /// Prints on `printer` without a dialog; false when nothing could be printed.
    bool PrintTo(QPrinter& printer);
    /// Replaces the print dialog (tests); an empty runner restores QPrintDialog.
    void SetPrintDialogRunner(PrintDialogRunner runner) { printDialog_ = std::move(runner); }
    /// Lays out and draws one printed page: title, picture, legend, caption (or credit) and the
    /// rights notice. `page` is the whole printable page in the painter's units, of which
    /// `dpiY` make an inch (PrintTo lays out at 300); the layout keeps the print margins inside
    /// it. The printed fonts are made for that resolution.
    void PrintLayout(QPainter& painter, const QRect& page, int dpiX, int dpiY);
    /// The printed size of a `picture` in a layout `width` wide with `heightLeft` for it: the
    /// picture scaled by a whole percentage so that it fits both (never below 0).
    static QSize FitRect(QSize picture, int width, int heightLeft);

    /// The picture with a white band under it holding the rights notice, three spaces and the
    /// credit (style bytes 128 to 130 removed); a null image without a picture.
    QImage ClipboardImage() const;
    /// The band's text: the rights notice, three spaces and the credit of `document` (none
    /// when null), without the style bytes 128 to 130.
    static QString CreditLine(const CGrfDocument* document);
    /// Puts ClipboardImage() on the clipboard; false without a picture or clipboard.
    bool CopyToClipboard();

    /// Stops a playing clip (the owner calls it for QMM_STOP).
    void StopSound();
    /// The picture's palette: its colour table (256 entries, then black); empty without one.
    QVector<QRgb> CreatePalette() const;

    // Scrolling. Codes are the scroll-bar codes of qm::ScrollBarCode (line, page, thumb
    // position and track, top/left, bottom/right, end); `thumb` is the position for the thumb
    // codes. Positions stay between 0 and the greatest position.
    void OnVScroll(int code, int thumb = 0);
    void OnHScroll(int code, int thumb = 0);
    void SetVScrollPos(int position);
    void SetHScrollPos(int position);
    /// The scroll position (x, y): the picture point at the client area's top left.
    QPoint ScrollPosition() const { return QPoint(-xOffset_, -yOffset_); }
    /// The greatest scroll positions (0 when the picture fits).
    int GetHScrollMax() const { return hMax_; }
    int GetVScrollMax() const { return vMax_; }

    // Hot spots.
    /// Opens the target of a link by its kind, through the top-level window; takes `target`.
    void OpenHotSpotTarget(std::unique_ptr<CReference> target);
    /// Plays sound clip `sound` from disc 1's sound folder; true when it plays.
    bool PlaySound(int sound);
    /// Opens the caption box of caption field `captionId` (223 + n: caption hot spot n) under
    /// its hot spot; false when there is no such hot spot.
    bool ShowCaption(int captionId);
    /// Closes the caption box.
    void CloseCaption();

    // What the window shows.
    CGrfDocument* GetDocument() const { return document_; }
    /// The picture shown (a placeholder included), or null.
    const CDib* GetPicture() const { return picture_.get(); }
    bool IsPlaceholder() const { return placeholder_; }
    bool IsSoundPlaying() const { return soundPlaying_; }
    bool IsAtlas() const { return atlas_; }
    bool HasBorder() const { return !noBorder_; }
    CDetailCaptionBox* GetCaptionBox() const { return captionBox_; }
    /// The number of the hot spot under the pointer (from 1; 0 none).
    int GetHotSpotUnderPointer() const { return hotSpot_; }
    /// The client area: the picture's viewport inside the border and the scroll bars.
    QWidget* ClientWidget() const;
    QScrollBar* HorizontalScrollBar() const { return hBar_; }
    QScrollBar* VerticalScrollBar() const { return vBar_; }

signals:
    /// A click reached live hot spot `hotSpot` (from 1), before the window acts on it.
    void hotSpotActivated(int hotSpot);
    /// The scroll position changed.
    void scrollPositionChanged(QPoint position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Client;

    void paintClient(QPainter& painter);
    void onMouseMove(QPoint pos);
    void onMouseLeave();
    void onButtonDown(QPoint pos);
    void onClipEnded();
    void setStatusText(const QString* text);
    void layoutScrollBars();
    void placeCaptionBox(int captionId);
    void applyHitsLater();
    /// The hot spots the hits of field 220 frame, in picture pixels (right and bottom included).
    std::vector<QRect> framedHotSpots() const;
    /// Brings `area` (picture pixels) into the client area (media/PictureViewPlacement.h).
    void scrollIntoView(const QRect& area);
    int border() const { return noBorder_ ? 0 : 1; }
    QSize pictureSize() const;
    QSize clientSize() const;
    int scrollTarget(int code, int current, int greatest, int thumb) const;
    void connectBar(QScrollBar* bar, Qt::Orientation along);
    void scroll(Qt::Orientation along, int code, int thumb);
    void setScrollPos(Qt::Orientation along, int position);
    int greatestPosition(Qt::Orientation along) const;

    qm::ColorRef background_;
    qm::ColorRef accent_;
    std::unique_ptr<CDib> picture_;
    QVector<QRgb> palette_;
    int xOffset_ = 0;
    int yOffset_ = 0;
    int hMax_ = 0;
    int vMax_ = 0;
    bool keepSize_ = true;
    CGrfDocument* document_ = nullptr;
    std::unique_ptr<CGrfDocument> ownDocument_; // LoadItem's
    int hotSpot_ = 0;
    std::unique_ptr<CQTAudioWin> clip_;
    bool soundPlaying_ = false;
    bool atlas_ = false;
    bool noBorder_ = false;
    CDetailCaptionBox* captionBox_ = nullptr; // a child of the client area
    bool placeholder_ = false;
    QSize lastClientSize_;
    bool statusCleared_ = false;
    bool stopping_ = false;
    bool layingOut_ = false;
    bool hitsPending_ = false; // ApplyHits is posted for the document on show
    PrintDialogRunner printDialog_;
    Client* client_ = nullptr;
    QScrollBar* hBar_ = nullptr;
    QScrollBar* vBar_ = nullptr;
};
