#pragma once

// Measuring and word-wrapping the rows of the program's lists (the tree list and the virtual
// list). Text is measured through an interface so that layouts can be tested with a fake of
// fixed widths; the real measurer uses Liberation Sans, which has the metrics of "Arial".

#include <QPoint>
#include <QString>
#include <vector>

class QFont;
class QPainter;

namespace qm {

/// The font of a list row: "Arial" of a size in tenths of a point, regular or bold.
struct ListFont {
    int tenths = 110;
    bool bold = false;
    bool operator==(const ListFont&) const = default;
};

class ListTextMeasurer {
public:
    virtual ~ListTextMeasurer();
    /// Width in pixels of `text` on one line.
    virtual int textWidth(const ListFont& font, const QString& text) = 0;
    /// Height in pixels of one line of the font.
    virtual int lineHeight(const ListFont& font) = 0;
};

/// The font that stands for `font` on screen: Liberation Sans, sized at 96 pixels per inch.
QFont listQFont(const ListFont& font);

/// Measures with the real font (listQFont).
class FontListMeasurer : public ListTextMeasurer {
public:
    int textWidth(const ListFont& font, const QString& text) override;
    int lineHeight(const ListFont& font) override;
};

/// The measurer lists use unless they are given another.
ListTextMeasurer& defaultListMeasurer();

/// One line of wrapped text, placed relative to the wrapping rectangle's top-left corner.
struct WrappedLine {
    QString text;
    QPoint pos;
    int height = 0;
};

struct WrappedText {
    std::vector<WrappedLine> lines;
    QPoint markerPos; ///< right after the last line (used when a marker was asked for)
    int height = 0;   ///< the sum of the line heights
};

/// Wraps a list row's text into `width` pixels. The text is trimmed; each line is the rest of
/// the text, ended before its last blank, one word at a time, while it is wider than the room
/// from its start (a marker of `markerWidth` pixels counts only on the whole rest); a line
/// without blanks stays whole and overflows. Blanks after a line are skipped, and continuation
/// lines start `indent` pixels further right.
WrappedText wrapListText(const QString& text, int width, ListTextMeasurer& measurer,
                         const ListFont& font, int markerWidth, int indent);

/// Draws wrapped lines with the painter's pen at `origin` (the wrapping rectangle's corner).
void drawWrappedText(QPainter& painter, const WrappedText& wrapped, QPoint origin,
                     const ListFont& font);

} // namespace qm
