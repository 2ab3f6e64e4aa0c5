#pragma once

// Fitting a short picture caption into the title rectangle of the Browse Media window, on one
// line, over a text-measuring interface (no widgets). The first fit tries 10 points and then
// 0.3 points less each time, while the size stays above 6 points and the text fits neither the
// rectangle's height nor its width; the size kept is 0.3 points below the last one tried, and
// later captions are measured once at that size.

#include <QRect>
#include <QString>

namespace qm {

/// Measures a line of text at a size in tenths of a point.
class CaptionMeasurer {
public:
    virtual ~CaptionMeasurer() = default;
    virtual QSize measure(const QString& text, int tenths) = 0;
};

struct ShortCaptionFit {
    bool fits = false;  ///< the caption is drawn in the title rectangle
    QRect titleRect;    ///< where it is drawn
    int fittedSize = 0; ///< tenths of a point; kept for later captions
};

/// Fits `caption` into `rect`; `fittedSize` is the size kept from earlier captions (0 none).
ShortCaptionFit fitShortCaption(CaptionMeasurer& measurer, const QString& caption,
                                const QRect& rect, int fittedSize);

} // namespace qm
