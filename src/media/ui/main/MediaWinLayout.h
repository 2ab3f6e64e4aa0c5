#pragma once

// The geometry and the item rules of the Browse Media window, free of widgets: the screen-class
// values, the button slots, the pane rectangles, fitting a side pane above the caption, the
// shrink-and-grow memory of the side panes, the picture's place, the title-size search, the
// data folder of each media kind and the reader's restrictions on videos and sounds.

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace qm::media {

/// Values that depend on the screen class (0, 1 or 2).
struct ScreenValues {
    int band;          ///< height of a band (A)
    int button;        ///< height of a top button (B)
    int gap;           ///< gap under the button row (J)
    int captionHeight; ///< height of the caption pane (D)
    int captionWidth;  ///< width of the caption pane less 10 (E)
    int paneRight;     ///< right edge of the side panes (F)
    int frameOffset;   ///< start layout only (G)
    int viewingLeft;   ///< left edge of a movie at creation (H)
    int centreBelow;   ///< what the picture's centring leaves below it (K; 0 on class 0)
    int heightLoss;    ///< what the available height loses beyond the bands
};
const ScreenValues& screenValues(int screenClass);

/// Top buttons by slot: 1 Overlay, 2 Browse Media, 3 Goto Article, 4 Caption, 5 Instructions,
/// 6 Enlarge and Reduce (empty on class 0).
QRect buttonSlot(int screenClass, int slot);

/// The top of the side panes: A+B+J.
int paneTop(int screenClass);
/// List, instructions and overlays panes in a client area of `clientHeight`.
QRect sidePaneRect(int screenClass, int clientHeight);
/// The caption pane's height in a client area of `clientHeight`: D, but while a side pane is
/// open above it no more than two fifths of the left column, so that the pane keeps room in a
/// short window; with none open, no more than the whole column.
int captionPaneHeight(int screenClass, int clientHeight, bool sidePaneOpen = true);
/// The caption pane in a client area of `clientHeight`.
QRect captionPaneRect(int screenClass, int clientHeight, bool sidePaneOpen = true);

/// A visible side pane that reaches below the caption's top while its left edge lies at or
/// left of F+10 ends 10 pixels above the caption; any other pane keeps its rectangle.
QRect fitAboveCaption(int screenClass, const QRect& pane, const QRect& caption);
/// Once the caption is closed, a side pane whose left edge lies at or left of F+10 ends 10
/// pixels above the client bottom again; any other pane keeps its rectangle.
QRect growIntoCaptionRoom(int screenClass, const QRect& pane, int clientHeight);

/// The height a side pane had before the window shrank under it (0: none).
struct PaneMemory {
    int height = 0;
};
/// A side pane kept inside a client area of `clientHeight` after the window became shorter or
/// taller; `memory` remembers the height it had. nullopt: the pane stays as it is.
std::optional<QRect> keepPaneInside(int screenClass, const QRect& pane, int clientHeight,
                                    bool shorter, bool taller, PaneMemory& memory);

/// The room a viewer may take in a window of `size`.
QSize availableRoom(int screenClass, QSize size);

/// Where a picture window of `picture` size goes in a window of `size`.
QRect placePicture(int screenClass, QSize size, QSize picture);

/// Measures a title at a size in tenths of a point.
class TitleMeasurer {
public:
    virtual ~TitleMeasurer() = default;
    /// The width of `text` on one line.
    virtual int lineWidth(const QString& text, int tenths) = 0;
    /// The height of one line.
    virtual int lineHeight(int tenths) = 0;
};

enum TitleAlign { TitleLeft = 0, TitleRight = 1, TitleWrapped = 2 };

struct TitleFit {
    int tenths = 0;
    int align = TitleLeft;
};
/// The title's size and alignment between `viewerLeft` and x = 1014 in a band of height A.
/// With `chosen` set, only the alignment is measured again at that size; `previous` is kept
/// when nothing fits.
TitleFit fitTitle(int screenClass, const QString& title, int viewerLeft, TitleMeasurer& measure,
                  std::optional<int> chosen, int previousAlign);

/// The data folder an item of `kind` needs; nullopt for a kind outside the table.
std::optional<int> folderForKind(std::uint32_t kind);

/// The refusal of an item of `kind` under the "DVA" and "DSC" settings; empty when it may show.
QString restrictionMessage(std::uint32_t kind, const QString& dva, const QString& dsc);

/// A sound clip's RIN lies from 6,000,000 to 6,999,999.
bool isSoundClip(std::uint32_t rin);
/// The clip file of a sound-clip RIN in `folder`.
QString soundClipPath(const QString& folder, std::uint32_t rin);

/// The instruction topic command for `kind`; 0 for none.
int instructionTopic(std::uint32_t kind);

} // namespace qm::media
