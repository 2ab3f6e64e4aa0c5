/*
 * Shrinks a caption step by step until its width or height fits or the sizes run out, then hands
 * back a size that later captions use without another search.
 */
#include "media/ui/browse/ShortCaptionFit.h"

namespace qm {
namespace {

constexpr int kFirstSize = 100;
constexpr int kSizeStep = 3;
constexpr int kSmallestSize = 60;

/// One measurement and its two tests; true when either passed.
bool measureOnce(CaptionMeasurer& measurer, const QString& caption, const QRect& rect, int size,
                 ShortCaptionFit& fit)
{
    const QSize measured = measurer.measure(caption, size);
    const bool heightFits = measured.height() <= rect.height();
    const bool widthFits = measured.width() <= rect.width();
    if (heightFits) {
        // Centred in the rectangle's height.
        const int top = rect.top() + (rect.height() - measured.height()) / 2;
        fit.titleRect.setTop(top);
        fit.titleRect.setHeight(measured.height());
    }
    if (widthFits) {
        fit.titleRect.setLeft(rect.left());
        fit.titleRect.setWidth(measured.width());
    }
    // A caption that fits in height alone ends the search, yet fits stays false.
    fit.fits = widthFits;
    return heightFits || widthFits;
}

} // namespace

ShortCaptionFit fitShortCaption(CaptionMeasurer& measurer, const QString& caption,
                                const QRect& rect, int fittedSize)
{
    ShortCaptionFit fit;
    fit.titleRect = rect;
    if (fittedSize > 0) {
        fit.fittedSize = fittedSize;
        measureOnce(measurer, caption, rect, fittedSize, fit);
        return fit;
    }
    int size = kFirstSize;
    // With nothing fitting, the sizes run 100, 97 and so on to 61, as 61 - 3 is not above 60; the
    // size kept is then 58.
    while (!measureOnce(measurer, caption, rect, size, fit) && size - kSizeStep > kSmallestSize)
        size -= kSizeStep;
    fit.fittedSize = size - kSizeStep;
    return fit;
}

} // namespace qm
