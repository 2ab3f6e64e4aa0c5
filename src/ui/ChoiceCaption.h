#pragma once

// The caption of a drop-down tile: a white label whose right edge holds the drop-down arrow.
// A caption is centred across the whole tile while it stays clear of the arrow; a wider one is
// centred in the room left of the arrow, then drawn a little smaller, and only when even that
// does not fit is it cut with "..." (the tile then shows the whole caption as its tooltip).

#include <QFont>
#include <QRect>
#include <QStringList>

class QPainter;

namespace qm {

struct FittedCaption {
    QFont font;
    /// The caption's lines (a line feed starts a new one), cut where they did not fit.
    QStringList lines;
    /// Where the lines are centred, in tile coordinates.
    QRect area;
    bool cut = false;
};

/// Fits `caption` into a tile of `tileSize` whose right `arrowWidth` pixels hold the arrow.
FittedCaption fitChoiceCaption(const QString& caption, const QFont& font, QSize tileSize,
                               int arrowWidth);

/// Draws the fitted caption in the painter's pen.
void drawChoiceCaption(QPainter& painter, const FittedCaption& fitted);

/// The tooltip a tile shows: the whole caption on one line when it was cut, else none.
QString choiceCaptionTip(const QString& caption, const FittedCaption& fitted);

} // namespace qm
