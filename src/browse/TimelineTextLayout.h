#pragma once

// The text of a timeline tile: the entry's title in bold, then, after a gap on the same run of
// text, "from the ... article." in the plain face, both word-wrapped into a rectangle. Pure
// layout over a measurer, so that tests can use fixed widths.

#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace qm::vd {

/// Widths of text in one font.
class TextWidths {
public:
    virtual ~TextWidths() = default;
    virtual int Width(const QString& text) const = 0;
};

struct WrappedPiece {
    QString text;
    QPoint at;          ///< top-left of the piece
    bool title = false; ///< drawn in the title's (bold) face
};

/// Word-wraps `text` from the pen position into `area`, appending what to draw to `pieces`
/// and leaving the pen after the last piece. A line that the area's height cannot hold is not
/// laid out. A word wider than a whole line is laid out alone on its line (and is clipped when
/// drawn); when such a word would start in mid-line, that line is left for the next.
void WrapText(QPoint& pen, const QRect& area, int lineHeight, QString text,
              const TextWidths& widths, bool title, std::vector<WrappedPiece>& pieces);

struct TimelineText {
    std::vector<WrappedPiece> pieces;
    int height = 0; ///< from the area's top to the bottom of the last line
};

/// The title, a gap of `gap` pixels, then the caption.
TimelineText LayOutTimelineText(const QString& title, const QString& caption, const QRect& area,
                                int lineHeight, int gap, const TextWidths& titleWidths,
                                const TextWidths& captionWidths);

} // namespace qm::vd
