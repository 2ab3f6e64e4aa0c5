/*
 * Computes positions from plain sizes, with no window handles or stored state. Each rule pairs a
 * value that follows the window's size with a fixed limit for small windows.
 */
#include "online/PlusLayout.h"

#include <algorithm>

namespace qm {

namespace {

constexpr int kUpdateNowMinLeft = 541;
constexpr int kRightMargin = 10;
constexpr int kWideDescriptionFrom = 620;
constexpr int kNarrowDescriptionEdge = 580;
constexpr int kDescriptionMargin = 40;
constexpr int kCaptionBand = 24;

} // namespace

int UpdateNowLeft(int clientWidth, int buttonWidth)
{
    // With an 80 pixel button, a client width of 640 gives 550; a width of 600 would give 510, so
    // 541 is used.
    return std::max(clientWidth - buttonWidth - kRightMargin, kUpdateNowMinLeft);
}

int DescriptionRightEdge(int pageWidth)
{
    return pageWidth >= kWideDescriptionFrom ? pageWidth - kDescriptionMargin
                                             : kNarrowDescriptionEdge;
}

QRect CaptionPanelClientRect(const QRect& window)
{
    // Edges as the window rectangle gives them: right and bottom lie one past the last pixel.
    const int left = window.left();
    const int top = window.top();
    const int right = window.left() + window.width();
    const int bottom = window.top() + window.height();
    const int innerLeft = std::min(left + 1, right - 1);
    const int innerTop = std::min(top + kCaptionBand, bottom - 1);
    const int innerRight = std::max(innerLeft + 1, right - 1);
    // The lower limits keep the rectangle from turning inside out. A window 30 pixels high at top
    // 0 has its inner top at 24 and its inner bottom at 48, not 29.
    const int innerBottom = std::max(innerTop + kCaptionBand, bottom - 1);
    return QRect(innerLeft, innerTop, innerRight - innerLeft, innerBottom - innerTop);
}

} // namespace qm
